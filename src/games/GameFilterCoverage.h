#pragma once

#include "games/Game.h"
#include "games/GameRowFilters.h"
#include "generation/RowFilterTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

// The filter coverage of a game of any matrix: how much of the matrix, and of the real draws of its
// era, the row filters of the ticket computation keep, each alone and all of them together. The
// ticket overlap depends on the other rows and is left out, as in the original game's coverage.
namespace tarvik {

struct GameFilterCoverage {
    std::array<bool, RowFilterCount> active{}; // the filters that are on and have a meaning here
    // Of every combination of the matrix: C(N, k) main combinations, each with every outcome of
    // the bonus numbers the player picks.
    std::array<std::uint64_t, RowFilterCount> combinationsKept{};
    std::uint64_t allCombinationsKept = 0;
    std::uint64_t combinations = 0;
    std::uint64_t bonusOutcomes = 1;
    // Of the era's draws of the window, each tested as a row computed the day before it.
    std::array<std::uint64_t, RowFilterCount> drawsKept{};
    std::uint64_t allDrawsKept = 0;
    std::uint64_t draws = 0;
};

// The most combinations (main combinations times the outcomes of the bonus numbers picked) a
// coverage counts: some two billion, about a minute; a larger matrix (7 of 90) is refused up front.
inline constexpr std::uint64_t MaxCoverageCombinations = std::uint64_t{1} << 31;
// The combinations the coverage of the era counts.
std::uint64_t gameCoverageCombinations(const GameEra& era);

// The coverage for a computation of the era over the days from..to (`draws` in date order):
//  - the combinations are tested as that computation tests a row: against the last three draws of
//    the window and, for the history filters, its draws (the recent-hit filter: its newest ones);
//  - each draw of the window is tested as the computation the day before it would test it: the
//    three draws before it are its recent draws, and the history filters see the window's draws
//    before it only. Its picked bonus numbers are the row's.
GameFilterCoverage gameFilterCoverage(const GameEra& era, std::span<const GameDraw> draws, std::int32_t from,
                                      std::int32_t to, const GameFilterSettings& s);
// The same, given up (nothing) as soon as the stop is asked for: the window counts anew after each
// change of the settings and drops the count it no longer needs.
std::optional<GameFilterCoverage> gameFilterCoverage(const GameEra& era, std::span<const GameDraw> draws,
                                                     std::int32_t from, std::int32_t to,
                                                     const GameFilterSettings& s, std::stop_token stop);

} // namespace tarvik
