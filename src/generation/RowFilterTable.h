#pragma once

// The row filters of the search, declared once: each row of RowFilterTable says what the filter
// is called, which controls switch it on and set it, how the search tests a candidate with it and
// how the filter coverage counts it over every combination. The search, the coverage count, the
// coverage panel and `tarvik-cli coverage` all go through this table in its order.

#include "generation/GenerationSettings.h"
#include "generation/RowFilters.h"
#include "i18n/MessageTable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace tarvik {

// The filters by name, in the order of the table (and of the search).
enum class RowFilter {
    Pair,
    NoGroups,
    CrossSum,
    LastDraw,
    SecondLastDraw,
    ThirdLastDraw,
    Even,
    Odd,
    History,
    RecentDraws,
    Primes,
};

// The Powerballs 1..45 as bits.
inline constexpr std::uint64_t AllPowerballs = ((std::uint64_t{1} << 46) - 1) & ~std::uint64_t{1};

// One combination of five main numbers as the coverage count visits them.
struct MainCombination {
    std::uint64_t numbers = 0; // bits 1..45
    int crossSum = 0;
    std::size_t rank = 0; // its place among the combinations of five, in colex order
};

// What the coverage count compares a combination with besides the settings: the main numbers of
// the three recent draws as bits 1..45.
struct CoverageContext {
    std::array<std::uint64_t, 3> recentDraws{};
};

// What a filter against the draw history compares a candidate with: the draws dated after `after`
// up to and including `upTo`, none of which may reach the score `size` (main numbers in common,
// plus 1 for an equal Powerball when `powerballCounts`).
struct HistoryLimit {
    double after = 0;
    double upTo = 0;
    int size = 0;
    bool powerballCounts = false;
};

// One filter. It gives either `passes` and one of the two coverage tests, or `history` alone.
// How the coverage count tests a filter: on the main numbers alone, by the Powerballs it keeps
// with them, or against the draw history. Said explicitly, so that the choice is made at compile
// time without comparing the tests' addresses (which sanitized builds do not take as constant).
enum class RowFilterCoverage { Main, Powerballs, History };

struct RowFilterEntry {
    RowFilter id;
    // Its name by meaning, as `tarvik-cli coverage` and the reports give it: the name of the setting
    // that switches it on (tarvik-cli --set NAME=0 turns it off); the cross sum is always on.
    std::string_view name;
    RowFilterCoverage coverage = RowFilterCoverage::Main;
    bool pooled = false; // it has a part in the selection pool (`poolKeeps`)
    Msg message;         // its name in the coverage panel
    // The check box that switches it on; a filter that is always on gives its first spin instead.
    std::string_view control;
    std::array<std::string_view, 3> reads{}; // the other controls whose settings it reads
    bool (*active)(const TGenerationSettings&) = nullptr;

    // The search's test of a candidate; a filter that is off passes every row.
    bool (*passes)(const CandidateRow&, const RowFilterContext&, const TGenerationSettings&) = nullptr;
    // The rows the selection pool never offers, which `passes` then need not reject; the coverage
    // counts them as rejected by the filter. None when null.
    bool (*poolKeeps)(const CandidateRow&, const RowFilterContext&, const TGenerationSettings&) = nullptr;
    // The coverage count's test of a combination of main numbers when they decide alone: true
    // keeps the combination with every Powerball ...
    bool (*mainKeeps)(const MainCombination&, const CoverageContext&, const TGenerationSettings&) = nullptr;
    // ... or, when the Powerball matters, the Powerballs it keeps with the combination.
    std::uint64_t (*powerballsKept)(const MainCombination&, const CoverageContext&,
                                    const TGenerationSettings&) = nullptr;

    // A filter against the draw history: its draws and limit for an analysis window. The search
    // tests a candidate with the history index, the coverage with each combination's subsets.
    HistoryLimit (*history)(const TGenerationSettings&, double startDate, double endDate) = nullptr;
};

namespace row_filter_detail {

constexpr std::uint64_t numbersWhere(bool (*property)(int)) {
    std::uint64_t set = 0;
    for (int n = 1; n <= 45; ++n)
        if (property(n)) set |= std::uint64_t{1} << n;
    return set;
}
inline constexpr std::uint64_t EvenNumbers = numbersWhere([](int n) { return n % 2 == 0; });
inline constexpr std::uint64_t OddNumbers = numbersWhere([](int n) { return n % 2 != 0; });
inline constexpr std::uint64_t PrimeNumbers = numbersWhere(isPrimeNumber);

// A limit on the numbers a candidate shares with one of the three recent draws. A maximum of 0
// leaves the draw's numbers out of the selection pool instead.
template <std::size_t Draw, bool TGenerationSettings::*On, int TGenerationSettings::*Maximum>
constexpr RowFilterEntry recentDrawFilter(RowFilter id, std::string_view name, Msg message,
                                          std::string_view control, std::string_view spin) {
    return {
        .id = id,
        .name = name,
        .pooled = true,
        .message = message,
        .control = control,
        .reads = {spin},
        .active = [](const TGenerationSettings& s) { return s.*On; },
        .passes =
            [](const CandidateRow& c, const RowFilterContext& x, const TGenerationSettings& s) {
                return passesRecentDraw(c, x.recentDraws[Draw], s.*On, s.*Maximum);
            },
        .poolKeeps =
            [](const CandidateRow& c, const RowFilterContext& x, const TGenerationSettings& s) {
                return !(s.*On && s.*Maximum <= 0 && hitsWith(c, x.recentDraws[Draw]) > 0);
            },
        .mainKeeps =
            [](const MainCombination& m, const CoverageContext& x, const TGenerationSettings& s) {
                return !(s.*On) || std::popcount(m.numbers & x.recentDraws[Draw]) <= std::max(s.*Maximum, 0);
            },
    };
}

} // namespace row_filter_detail

inline constexpr std::array RowFilterTable = {
    RowFilterEntry{
        .id = RowFilter::Pair,
        .name = "forcePair",
        .message = Msg::FilterPair,
        .control = "CheckBox8",
        .active = [](const TGenerationSettings& s) { return s.forcePair; },
        .passes = [](const CandidateRow& c, const RowFilterContext&,
                     const TGenerationSettings& s) { return passesForcedPair(c, s); },
        .mainKeeps =
            [](const MainCombination& m, const CoverageContext&, const TGenerationSettings& s) {
                return !s.forcePair || (m.numbers & (m.numbers >> 1)) != 0;
            },
    },
    RowFilterEntry{
        .id = RowFilter::NoGroups,
        .name = "noGroups",
        .message = Msg::FilterNoGroups,
        .control = "CheckBox18",
        .active = [](const TGenerationSettings& s) { return s.noGroups; },
        .passes = [](const CandidateRow& c, const RowFilterContext&,
                     const TGenerationSettings& s) { return passesNoGroups(c, s); },
        .mainKeeps =
            [](const MainCombination& m, const CoverageContext&, const TGenerationSettings& s) {
                return !s.noGroups || (m.numbers & (m.numbers >> 1) & (m.numbers >> 2)) == 0;
            },
    },
    RowFilterEntry{
        .id = RowFilter::CrossSum,
        .name = "crossSum",
        .message = Msg::FilterCrossSum,
        .control = "UpDown1",
        .reads = {"UpDown2"},
        .active = [](const TGenerationSettings&) { return true; },
        .passes = [](const CandidateRow& c, const RowFilterContext&,
                     const TGenerationSettings& s) { return passesCrossSum(c, s); },
        .mainKeeps =
            [](const MainCombination& m, const CoverageContext&, const TGenerationSettings& s) {
                return m.crossSum >= s.crossSumMin && m.crossSum <= s.crossSumMax;
            },
    },
    row_filter_detail::recentDrawFilter<0, &TGenerationSettings::limitLastDraw,
                                        &TGenerationSettings::maxLastDraw>(
        RowFilter::LastDraw, "limitLastDraw", Msg::FilterLastDraw, "CheckBox4", "UpDown4"),
    row_filter_detail::recentDrawFilter<1, &TGenerationSettings::limitSecondLastDraw,
                                        &TGenerationSettings::maxSecondLastDraw>(
        RowFilter::SecondLastDraw, "limitSecondLastDraw", Msg::FilterSecondLastDraw, "CheckBox5", "UpDown5"),
    row_filter_detail::recentDrawFilter<2, &TGenerationSettings::limitThirdLastDraw,
                                        &TGenerationSettings::maxThirdLastDraw>(
        RowFilter::ThirdLastDraw, "limitThirdLastDraw", Msg::FilterThirdLastDraw, "CheckBox23", "UpDown11"),
    RowFilterEntry{
        .id = RowFilter::Even,
        .name = "minEven",
        .message = Msg::FilterEven,
        .control = "CheckBox25",
        .reads = {"UpDown15"},
        .active = [](const TGenerationSettings& s) { return s.minEvenOn; },
        .passes = [](const CandidateRow& c, const RowFilterContext&,
                     const TGenerationSettings& s) { return passesEven(c, s); },
        .mainKeeps =
            [](const MainCombination& m, const CoverageContext&, const TGenerationSettings& s) {
                return !s.minEvenOn || std::popcount(m.numbers & row_filter_detail::EvenNumbers) >= s.minEven;
            },
    },
    RowFilterEntry{
        .id = RowFilter::Odd,
        .name = "minOdd",
        .message = Msg::FilterOdd,
        .control = "CheckBox26",
        .reads = {"UpDown16"},
        .active = [](const TGenerationSettings& s) { return s.minOddOn; },
        .passes = [](const CandidateRow& c, const RowFilterContext&,
                     const TGenerationSettings& s) { return passesOdd(c, s); },
        .mainKeeps =
            [](const MainCombination& m, const CoverageContext&, const TGenerationSettings& s) {
                return !s.minOddOn || std::popcount(m.numbers & row_filter_detail::OddNumbers) >= s.minOdd;
            },
    },
    RowFilterEntry{
        .id = RowFilter::History,
        .name = "noHistoryHit",
        .coverage = RowFilterCoverage::History,
        .message = Msg::FilterHistory,
        .control = "CheckBox9",
        .reads = {"UpDown6", "CheckBox31"},
        .active = [](const TGenerationSettings& s) { return s.noHistoryHit; },
        .history =
            [](const TGenerationSettings& s, double startDate, double endDate) {
                return HistoryLimit{startDate, endDate, s.historyHitSize, s.powerballInOverlap};
            },
    },
    RowFilterEntry{
        .id = RowFilter::RecentDraws,
        .name = "noRecentHit",
        .coverage = RowFilterCoverage::History,
        .message = Msg::FilterRecentDraws,
        .control = "CheckBox28",
        .reads = {"UpDown17", "UpDown18", "CheckBox31"},
        .active = [](const TGenerationSettings& s) { return s.noRecentHit; },
        .history =
            [](const TGenerationSettings& s, double, double endDate) {
                return HistoryLimit{endDate - 7.0 * s.recentDraws, endDate, s.recentHitSize,
                                    s.powerballInOverlap};
            },
    },
    RowFilterEntry{
        .id = RowFilter::Primes,
        .name = "minPrimes",
        .coverage = RowFilterCoverage::Powerballs,
        .message = Msg::FilterPrimes,
        .control = "CheckBox22",
        .reads = {"UpDown10"},
        .active = [](const TGenerationSettings& s) { return s.minPrimesOn; },
        .passes = [](const CandidateRow& c, const RowFilterContext&,
                     const TGenerationSettings& s) { return passesPrimes(c, s); },
        // The Powerball counts as one more prime when it is one.
        .powerballsKept =
            [](const MainCombination& m, const CoverageContext&, const TGenerationSettings& s) {
                const int primes = std::popcount(m.numbers & row_filter_detail::PrimeNumbers);
                return !s.minPrimesOn || primes >= s.minPrimes ? AllPowerballs
                       : primes + 1 >= s.minPrimes ? row_filter_detail::PrimeNumbers & AllPowerballs
                                                   : 0;
            },
    },
};

inline constexpr std::size_t RowFilterCount = RowFilterTable.size();

constexpr const RowFilterEntry& rowFilter(RowFilter f) {
    return RowFilterTable[static_cast<std::size_t>(f)];
}

// The table is complete and in the order of its names (that each gives the tests its coverage
// kind needs is checked by a test).
static_assert([] {
    for (std::size_t f = 0; f < RowFilterCount; ++f) {
        const RowFilterEntry& e = RowFilterTable[f];
        if (static_cast<std::size_t>(e.id) != f || e.control.empty() || e.name.empty()) return false;
    }
    return true;
}());

// Calls visit(std::integral_constant<std::size_t, F>{}) for each filter F of the table, in its
// order: the filter's tests are then known at compile time and called directly.
template <class Visit> constexpr void forEachRowFilter(Visit&& visit) {
    [&]<std::size_t... F>(std::index_sequence<F...>) {
        (visit(std::integral_constant<std::size_t, F>{}), ...);
    }
    (std::make_index_sequence<RowFilterCount>{});
}

// The search's test of filter F, with the selection pool's part when `withPool`.
template <std::size_t F, bool withPool = false>
bool rowFilterPasses(const CandidateRow& c, const RowFilterContext& x, const TGenerationSettings& s) {
    constexpr RowFilterEntry filter = RowFilterTable[F];
    if constexpr (filter.coverage == RowFilterCoverage::History) {
        if (!filter.active(s)) return true;
        const HistoryLimit limit = filter.history(s, x.startDate, x.endDate);
        return x.history.passes(c, limit.after, limit.upTo, limit.size, limit.powerballCounts);
    } else {
        if constexpr (withPool && filter.pooled)
            if (!filter.poolKeeps(c, x, s)) return false;
        return filter.passes(c, x, s);
    }
}

} // namespace tarvik
