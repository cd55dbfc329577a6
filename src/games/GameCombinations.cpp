/*
 * Answers small questions about a game's main-number matrix and its draws: whether k of N can be
 * enumerated, a combination built from drawn numbers, whether a draw fits an era, how many
 * picked-bonus outcomes go with each main combination, and which draws belong to the newest era.
 */
#include "games/GameCombinations.h"

#include <algorithm>

namespace tarvik {

// k is checked first, so for a bad k the message names only k's limits.
std::optional<std::string> combinationProblem(int n, int k) {
    if (k < 1 || k > MaxMainNumbers)
        return "combinations of " + std::to_string(k) + " numbers: only 1 to " +
               std::to_string(MaxMainNumbers);
    if (n < k || n > MaxMainRange)
        return "combinations of " + std::to_string(k) + " of " + std::to_string(n) + ": the range is " +
               std::to_string(k) + " to " + std::to_string(MaxMainRange) + " numbers";
    return std::nullopt;
}

GameCombination gameCombinationOf(std::span<const std::uint8_t> main) {
    GameCombination c;
    for (const std::uint8_t n : main) {
        // A repeated number sets its bit once but adds to the sum each time.
        c.numbers.insert(n);
        c.crossSum += n;
    }
    return c;
}

bool drawFitsEra(const GameEra& era, const GameDraw& draw) {
    if (draw.date < era.from || draw.mainCount != era.mainCount) return false;
    NumberSet seen;
    for (const std::uint8_t n : draw.mainNumbers()) {
        // `seen` refuses a number drawn twice; 0 is refused too.
        if (n < 1 || n > era.mainHigh || seen.contains(n)) return false;
        seen.insert(n);
    }
    return true;
}

std::uint64_t pickedBonusOutcomes(const GameEra& era) {
    std::uint64_t outcomes = 1;
    for (const BonusPool& pool : era.bonus)
        if (!pool.sameDrum) outcomes *= binomial(pool.high - pool.low + 1, pool.count);
    return outcomes;
}

std::span<const GameDraw> currentEraDraws(const Game& game, std::span<const GameDraw> draws) {
    const std::int32_t from = game.newestEra().from;
    // lower_bound needs the draws in date order. It finds the first draw on or after `from`, or
    // the end, which leaves an empty span.
    const auto first =
        std::lower_bound(draws.begin(), draws.end(), from,
                         [](const GameDraw& draw, std::int32_t day) { return draw.date < day; });
    return draws.subspan(static_cast<std::size_t>(first - draws.begin()));
}

} // namespace tarvik
