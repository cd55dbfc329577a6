#include "games/GameCombinations.h"

#include "draws/DrawDate.h"

#include <gtest/gtest.h>
#include <vector>

namespace tarvik {
namespace {

// The next mask with the same number of bits (Gosper): the k-subsets in colex order.
std::uint64_t nextSubset(std::uint64_t x) {
    const std::uint64_t lowest = x & (~x + 1);
    const std::uint64_t ripple = x + lowest;
    return (((ripple ^ x) >> 2) / lowest) | ripple;
}

// Checks against the brute force over every k-subset mask of 1..n: each combination visited once,
// in colex order, with its numbers, sum and rank; and the count a constraint keeps.
// Returns how many the constraint keeps.
std::uint64_t checkAgainstBruteForce(int n, int k) {
    SCOPED_TRACE(std::to_string(k) + " of " + std::to_string(n));
    std::vector<GameCombination> visited;
    forEachGameCombination(n, k, [&](const GameCombination& c) { visited.push_back(c); });
    EXPECT_EQ(visited.size(), binomial(n, k));
    if (visited.size() != binomial(n, k)) return 0;

    // Some constraints: a cross-sum band, no two neighbours, at most three numbers of one decade.
    const auto keep = [](const GameCombination& c) {
        const std::uint64_t w = c.numbers.words[0];
        int mostInDecade = 0;
        for (int d = 0; d < 3; ++d)
            mostInDecade = std::max(mostInDecade, std::popcount(w & (std::uint64_t{0x3FF} << (10 * d + 1))));
        return c.crossSum >= 40 && c.crossSum <= 70 && (w & (w << 1)) == 0 && mostInDecade <= 3;
    };
    std::uint64_t bruteKept = 0;
    std::size_t i = 0, wrong = visited.size();
    for (std::uint64_t mask = (std::uint64_t{1} << k) - 1; mask < std::uint64_t{1} << n;
         mask = nextSubset(mask), ++i) {
        const std::uint64_t numbers = mask << 1; // bit n for the number n
        int sum = 0;
        for (int b = 1; b <= n; ++b)
            if (numbers >> b & 1u) sum += b;
        const GameCombination& c = visited[i];
        if (wrong == visited.size() &&
            (c.numbers.words[0] != numbers || c.numbers.words[1] != 0 || c.crossSum != sum || c.rank != i))
            wrong = i;
        GameCombination brute;
        brute.numbers.words[0] = numbers;
        brute.crossSum = sum;
        bruteKept += keep(brute);
    }
    EXPECT_EQ(wrong, visited.size()) << "the first combination visited wrongly";
    EXPECT_EQ(countKeptCombinations(n, k, keep), bruteKept);
    return bruteKept;
}

TEST(GameCombinations, VisitsEveryCombinationOnceInColexOrder) {
    EXPECT_GT(checkAgainstBruteForce(20, 5), 0u);
    EXPECT_GT(checkAgainstBruteForce(25, 6), 0u);
    checkAgainstBruteForce(9, 7);
    checkAgainstBruteForce(7, 1);
}

TEST(GameCombinations, NumbersAbove63LandInTheSecondWord) {
    std::uint64_t all = 0, with70 = 0, with63And64 = 0, sums = 0;
    forEachGameCombination(70, 4, [&](const GameCombination& c) {
        ++all;
        with70 += c.numbers.contains(70);
        with63And64 += c.numbers.contains(63) && c.numbers.contains(64);
        sums += static_cast<std::uint64_t>(c.crossSum);
        EXPECT_EQ(c.numbers.size(), 4);
    });
    EXPECT_EQ(all, binomial(70, 4));
    EXPECT_EQ(with70, binomial(69, 3));
    EXPECT_EQ(with63And64, binomial(68, 2));
    EXPECT_EQ(sums, binomial(69, 3) * (70 * 71 / 2)); // each number is in C(69,3) combinations
    EXPECT_EQ(countKeptCombinations(90, 2, [](const GameCombination& c) { return c.numbers.contains(90); }),
              89u);
}

TEST(GameCombinations, RefusesMatricesOutOfRange) {
    EXPECT_THROW(forEachGameCombination(91, 5, [](const GameCombination&) {}), std::invalid_argument);
    EXPECT_THROW(forEachGameCombination(45, 8, [](const GameCombination&) {}), std::invalid_argument);
    EXPECT_THROW(forEachGameCombination(4, 5, [](const GameCombination&) {}), std::invalid_argument);
}

GameDraw draw(const char* date, std::vector<int> main) {
    GameDraw d;
    d.date = *parseIsoDate(date);
    d.mainCount = static_cast<std::uint8_t>(main.size());
    for (std::size_t i = 0; i < main.size(); ++i)
        d.main[i] = static_cast<std::uint8_t>(main[i]);
    return d;
}

TEST(GameCombinations, CoverageCountsTheCombinationsAndTheDrawsOfTheCurrentEra) {
    const Game* euromillions = &builtInGame("euromillions");
    const GameEra& era = euromillions->newestEra(); // 5 of 50 + 2 of 12, from 2016-09-27
    const std::vector<GameDraw> draws = {
        draw("2016-09-23", {1, 2, 3, 4, 5}),      // the era before
        draw("2016-09-27", {1, 2, 3, 4, 5}),      // kept: sum 15
        draw("2016-09-30", {10, 20, 30, 40, 50}), // refused: sum 150
        draw("2016-10-04", {1, 2, 3, 4, 51}),     // does not fit the matrix
        draw("2016-10-07", {2, 3, 4, 5, 6}),      // kept: sum 20
    };
    const auto current = currentEraDraws(*euromillions, draws);
    ASSERT_EQ(current.size(), 4u);
    EXPECT_EQ(current.front().date, draws[1].date);

    const auto lowSums = [](const GameCombination& c) { return c.crossSum <= 20; };
    const GameCoverageCount count = gameCoverage(era, current, lowSums);
    EXPECT_EQ(count.combinations, 2'118'760u);
    EXPECT_EQ(count.bonusOutcomes, 66u);
    // Five different numbers summing to 15 + j: the partitions of j into at most five parts.
    EXPECT_EQ(count.combinationsKept, 1u + 1 + 2 + 3 + 5 + 7);
    EXPECT_EQ(count.draws, 3u);
    EXPECT_EQ(count.drawsKept, 2u);

    // The draws' own constraint is told where each draw stands.
    std::vector<std::size_t> seen;
    gameCoverage(era, std::span<const GameDraw>(draws), lowSums, [&](const GameCombination&, std::size_t i) {
        seen.push_back(i);
        return true;
    });
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2, 4}));
    EXPECT_EQ(pickedBonusOutcomes(builtInGame("au-oz-lotto").newestEra()), 1u);
}

} // namespace
} // namespace tarvik
