#pragma once

#include "games/Game.h"
#include "stats/Binomial.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

// Every combination of k main numbers of 1..N, visited in order, for counting what a set of row
// constraints keeps: of all combinations of a game's matrix, and of its real draws.
namespace tarvik {

// A set of numbers 0..127 as bits (bit n for the number n): the main numbers of any matrix.
struct NumberSet {
    std::array<std::uint64_t, 2> words{};

    bool contains(int n) const { return (words[static_cast<std::size_t>(n >> 6)] >> (n & 63)) & 1u; }
    void insert(int n) { words[static_cast<std::size_t>(n >> 6)] |= std::uint64_t{1} << (n & 63); }
    int size() const { return std::popcount(words[0]) + std::popcount(words[1]); }
    // How many numbers the two sets share.
    int shared(const NumberSet& other) const {
        return std::popcount(words[0] & other.words[0]) + std::popcount(words[1] & other.words[1]);
    }
    friend bool operator==(const NumberSet&, const NumberSet&) = default;
};

// One combination as a constraint sees it: its numbers, their cross sum, and its rank in the visit
// order (colex: {x1 < ... < xk} has the rank C(x1-1,1) + C(x2-1,2) + ... + C(xk-1,k)), which
// indexes tables built per combination.
struct GameCombination {
    NumberSet numbers;
    int crossSum = 0;
    std::uint64_t rank = 0;
};

// Why k of 1..N cannot be enumerated (k outside 1..7, N outside k..90), or nothing.
std::optional<std::string> combinationProblem(int n, int k);

// The combination of the given main numbers (1..90); its rank is left 0.
GameCombination gameCombinationOf(std::span<const std::uint8_t> main);

// The combinations that share their k - 1 larger numbers: those numbers ascending in
// values[1..k-1] (values[0] is left 1), their set and sum, and the rank of the first of them; the
// smallest number runs over 1..top.
struct GameCombinationBlock {
    std::array<int, MaxMainNumbers> values{};
    NumberSet upper;
    int upperSum = 0;
    int top = 0;
    std::uint64_t firstRank = 0;
};

// Calls visit(const GameCombinationBlock&) for every block of the k-subsets of 1..N, in rank order;
// a visit that returns false ends the walk. Throws std::invalid_argument where combinationProblem
// names a problem.
template <class Visit> void forEachGameCombinationBlock(int n, int k, Visit&& visit) {
    if (k < 1 || k > MaxMainNumbers || n < k || n > MaxMainRange)
        throw std::invalid_argument(combinationProblem(n, k).value_or(""));
    constexpr std::size_t Levels = MaxMainNumbers + 1;
    // x[0] < x[1] < ... < x[k-1], and x[k] = n + 1 above them all; upper[i] and upperSum[i] hold
    // x[i..k-1].
    std::array<int, Levels> x{};
    std::array<NumberSet, Levels> upper{};
    std::array<int, Levels> upperSum{};
    const auto level = [](int i) { return static_cast<std::size_t>(i); };
    for (int i = 0; i < k; ++i)
        x[level(i)] = i + 1;
    x[level(k)] = n + 1;
    const auto refresh = [&](int from) {
        for (int i = from; i >= 1; --i) {
            upper[level(i)] = upper[level(i + 1)];
            upper[level(i)].insert(x[level(i)]);
            upperSum[level(i)] = upperSum[level(i + 1)] + x[level(i)];
        }
    };
    refresh(k - 1);
    GameCombinationBlock block;
    block.values[0] = 1;
    for (;;) {
        for (int i = 1; i < k; ++i)
            block.values[level(i)] = x[level(i)];
        block.upper = upper[1];
        block.upperSum = upperSum[1];
        block.top = x[1] - 1;
        if (!visit(static_cast<const GameCombinationBlock&>(block))) return;
        block.firstRank += static_cast<std::uint64_t>(block.top);
        // The lowest of the larger numbers that can grow does; those below it start over.
        int i = 1;
        while (i < k && x[level(i)] + 1 == x[level(i + 1)])
            ++i;
        if (i >= k) return;
        ++x[level(i)];
        for (int j = 0; j < i; ++j)
            x[level(j)] = j + 1;
        refresh(i);
    }
}

// Calls visit(const GameCombination&) for every k-subset of 1..N, in rank order; a visit that
// returns a bool ends the walk with false. The k - 1 larger numbers change rarely: their set and
// sum are kept per block, so each visit costs one bit and one addition. Throws
// std::invalid_argument where combinationProblem names a problem.
template <class Visit> void forEachGameCombination(int n, int k, Visit&& visit) {
    GameCombination c;
    forEachGameCombinationBlock(n, k, [&](const GameCombinationBlock& block) {
        c.rank = block.firstRank;
        for (int a = 1; a <= block.top; ++a) {
            c.numbers = block.upper;
            c.numbers.insert(a);
            c.crossSum = block.upperSum + a;
            if constexpr (std::is_same_v<std::invoke_result_t<Visit&, const GameCombination&>, bool>) {
                if (!visit(static_cast<const GameCombination&>(c))) return false;
            } else {
                visit(static_cast<const GameCombination&>(c));
            }
            ++c.rank;
        }
        return true;
    });
}

// How many of the k-subsets of 1..N keep(const GameCombination&) keeps.
template <class Keep> std::uint64_t countKeptCombinations(int n, int k, Keep&& keep) {
    std::uint64_t kept = 0;
    forEachGameCombination(n, k, [&](const GameCombination& c) { kept += keep(c) ? 1u : 0u; });
    return kept;
}

// The outcomes of the bonus numbers the player picks (the pools of a drum of their own): each main
// combination goes with all of them. 1 when the player picks none.
std::uint64_t pickedBonusOutcomes(const GameEra& era);

// Whether the draw is of the era's matrix: on or after its first day, its k main numbers different
// and from 1..N.
bool drawFitsEra(const GameEra& era, const GameDraw& draw);

// The draws of the game's current era: those on or after the newest era's first day (the draws in
// date order).
std::span<const GameDraw> currentEraDraws(const Game& game, std::span<const GameDraw> draws);

// What a set of constraints on the main numbers keeps: of the era's main combinations (each goes
// with `bonusOutcomes` picked bonus outcomes, so the game's combinations are these times that), and
// of the real draws given that fit the era's matrix.
struct GameCoverageCount {
    std::uint64_t combinationsKept = 0;
    std::uint64_t combinations = 0; // C(N, k)
    std::uint64_t bonusOutcomes = 1;
    std::uint64_t drawsKept = 0;
    std::uint64_t draws = 0;
};

// The counts for one constraint on the combinations, keep(const GameCombination&), and one on the
// draws, keepDraw(const GameCombination&, std::size_t index in `draws`), which may look at what came
// before the draw. Draws whose date is before the era or whose main numbers do not fit it are left
// out.
template <class Keep, class KeepDraw>
GameCoverageCount gameCoverage(const GameEra& era, std::span<const GameDraw> draws, Keep&& keep,
                               KeepDraw&& keepDraw) {
    GameCoverageCount count;
    count.combinations = binomial(era.mainHigh, era.mainCount);
    count.bonusOutcomes = pickedBonusOutcomes(era);
    count.combinationsKept = countKeptCombinations(era.mainHigh, era.mainCount, keep);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const GameDraw& draw = draws[i];
        if (!drawFitsEra(era, draw)) continue;
        ++count.draws;
        if (keepDraw(gameCombinationOf(draw.mainNumbers()), i)) ++count.drawsKept;
    }
    return count;
}

// The same constraint for the combinations and the draws.
template <class Keep>
GameCoverageCount gameCoverage(const GameEra& era, std::span<const GameDraw> draws, Keep&& keep) {
    return gameCoverage(era, draws, keep, [&](const GameCombination& c, std::size_t) { return keep(c); });
}

} // namespace tarvik
