#pragma once

#include "games/Game.h"
#include "games/GameEvaluation.h"
#include "generation/Wheel.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Wheels for any game: the fewest rows of k numbers over the player's numbers that guarantee
// "t if m" (whenever m of the k drawn main numbers are among the player's numbers, at least one row
// holds t of them, 1 <= t <= m <= k). The search is the original game's (searchWheelRows in
// generation/Wheel.h) for rows of the era's k numbers: a greedy cover, then simulated annealing
// within a budget of work units (the same seed gives the same wheel), then an exact check of every
// m-subset.
namespace tarvik {

// The most m-subsets a wheel may have to cover: the search keeps three counters for each.
inline constexpr std::int64_t GameWheelMaxSubsets = 3'000'000;

// "T/M" with 1 <= T <= M <= k, as the command line writes it; nothing otherwise.
std::optional<WheelClass> parseGameWheelClass(const std::string& text, int k);

// Why rows of k numbers over v numbers cannot be searched for the class (k outside 4..7, fewer
// than k or more than 45 numbers, a class outside 1/1 .. k/k, too many m-subsets, more rows than
// WheelMaxRows), or nothing; in the language of the messages.
std::optional<std::string> gameWheelProblem(int v, int k, WheelClass g,
                                            const MessageTable& messages = englishMessages());

// Schönheim's bound when t = m, otherwise the m-subsets divided by the most one row covers
// (rounded up). Throws std::invalid_argument where gameWheelProblem names a problem.
std::int64_t gameWheelLowerBound(int v, int k, WheelClass g);

// How many m-subsets of the v numbers no row covers (0: the guarantee holds); every m-subset is
// visited.
std::int64_t uncoveredGameWheelSubsets(int v, WheelClass g, std::span<const WheelMask> rows);

// The plain greedy cover (the row that covers most uncovered m-subsets, ties to the first row).
std::vector<WheelMask> greedyGameWheel(int v, int k, WheelClass g);

// The search. Throws std::invalid_argument where gameWheelProblem names a problem.
WheelResult searchGameWheel(int v, int k, WheelClass g, const WheelOptions& options = {});

// The player's numbers of one row, ascending; `numbers` ascending, as many as the wheel's v.
std::vector<int> gameWheelRowNumbers(WheelMask row, std::span<const int> numbers);

// A wheel for the era's matrix. It covers the main numbers only: every row plays the same bonus
// numbers, those the player gave or, without them, the lowest of each pool of its own drum.
struct GameWheel {
    std::vector<int> numbers; // the player's main numbers, ascending
    WheelClass guarantee;
    std::vector<int> bonus;   // the bonus numbers every row plays, in pool order
    bool lowestBonus = false; // the player gave none: the lowest of each pool
    WheelResult search;
    std::vector<GameRow> rows;
};

// Why the numbers, the class or the bonus numbers (empty: the lowest of each pool) make no wheel
// for the era (a number outside 1..N or given twice, gameWheelProblem, bonus numbers that no row
// of the era could play), or nothing; in the language of the messages.
std::optional<std::string> gameWheelInputProblem(const GameEra& era, const std::vector<int>& numbers,
                                                 WheelClass g, const std::vector<int>& bonus,
                                                 const MessageTable& messages = englishMessages());

// Throws std::invalid_argument with gameWheelInputProblem's text.
GameWheel gameWheel(const GameEra& era, std::vector<int> numbers, WheelClass g, std::vector<int> bonus,
                    const WheelOptions& options = {});

} // namespace tarvik
