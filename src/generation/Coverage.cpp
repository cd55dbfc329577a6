#include "generation/Coverage.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace tarvik {
namespace {

constexpr std::uint64_t AllPowerballs = ((std::uint64_t{1} << 46) - 1) & ~std::uint64_t{1}; // bits 1..45

std::uint64_t bitOf(int number) {
    return std::uint64_t{1} << number;
}

std::uint32_t filterBit(RowFilter f) {
    return std::uint32_t{1} << static_cast<unsigned>(f);
}

// The selection pool leaves out the numbers of a recent draw whose maximum is 0, and the row
// search's test then lets every row pass: together, a maximum of 0 keeps rows without such a number.
bool poolKeeps(RowFilter f, const CandidateRow& row, const CoverageWindow& window,
               const TGenerationSettings& s) {
    const auto excluded = [&](std::size_t k, bool on, int maximum) {
        return on && maximum <= 0 && hitsWith(row, window.recentDraws[k]) > 0;
    };
    switch (f) {
    case RowFilter::LastDraw:
        return !excluded(0, s.limitLastDraw, s.maxLastDraw);
    case RowFilter::SecondLastDraw:
        return !excluded(1, s.limitSecondLastDraw, s.maxSecondLastDraw);
    case RowFilter::ThirdLastDraw:
        return !excluded(2, s.limitThirdLastDraw, s.maxThirdLastDraw);
    default:
        return true;
    }
}

// Binomial coefficients C(n, k) for n <= 45, k <= 5.
struct Binomials {
    std::array<std::array<std::uint32_t, 6>, 46> c{};
    Binomials() {
        for (std::size_t n = 0; n <= 45; ++n) {
            c[n][0] = 1;
            for (std::size_t k = 1; k <= 5; ++k)
                c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
        }
    }
    std::uint32_t operator()(int n, int k) const {
        return c[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
    }
};
const Binomials Choose;

// The combinations are numbered in colex order: {x1 < ... < xj} (values 0..44, number - 1) has the
// rank C(x1,1) + C(x2,2) + ... + C(xj,j). Five nested loops with the smallest value innermost visit
// the combinations of five in rank order.

// A table over the subsets of one size (0..5): the Powerballs (bits 1..45) for which a row holding
// the subset fails. The subsets of a combination give its failing Powerballs.
struct SubsetTable {
    int level = 0;
    std::vector<std::uint64_t> bad;
};

// The positions (bit i = the i-th smallest of five values) of every subset of a given size.
std::vector<unsigned> subsetPatterns(int level) {
    std::vector<unsigned> patterns;
    for (unsigned p = 0; p < 32; ++p)
        if (std::popcount(p) == level) patterns.push_back(p);
    return patterns;
}

std::uint32_t subsetRank(const std::array<int, 5>& values, unsigned pattern) {
    std::uint32_t rank = 0;
    int k = 0;
    for (std::size_t i = 0; i < 5; ++i)
        if (pattern & (1u << i)) rank += Choose(values[i], ++k);
    return rank;
}

// out[rank of a combination] |= the table's entries of all its subsets.
void orOverSubsets(const SubsetTable& table, std::vector<std::uint64_t>& out) {
    const auto patterns = subsetPatterns(table.level);
    std::vector<std::uint32_t> bases; // subsets holding the smallest value: rank = that value + base
    bases.reserve(patterns.size());
    const std::uint64_t* bad = table.bad.data();
    for (int e = 4; e < 45; ++e)
        for (int d = 3; d < e; ++d)
            for (int c = 2; c < d; ++c)
                for (int b = 1; b < c; ++b) {
                    const std::array<int, 5> values = {0, b, c, d, e};
                    std::uint64_t fixed = 0;
                    bases.clear();
                    for (unsigned p : patterns) {
                        if (p & 1u)
                            bases.push_back(subsetRank(values, p)); // the smallest value 0 adds C(0,1) = 0
                        else
                            fixed |= bad[subsetRank(values, p)];
                    }
                    const std::uint32_t first = Choose(b, 2) + Choose(c, 3) + Choose(d, 4) + Choose(e, 5);
                    std::uint64_t* target = out.data() + first;
                    for (int a = 0; a < b; ++a) {
                        std::uint64_t m = fixed;
                        for (std::uint32_t base : bases)
                            m |= bad[base + static_cast<std::uint32_t>(a)];
                        target[a] |= m;
                    }
                }
}

// The Powerballs each combination fails with under one history filter: a draw of the window whose
// score (main hits, plus 1 for an equal Powerball when it counts) reaches `size`.
std::vector<std::uint64_t> historyFailures(const DrawList& draws, double after, double upTo, int size,
                                           bool powerballCounts) {
    std::vector<std::uint64_t> failures(MainCombinationCount, 0);
    // Hits >= size fails every Powerball; hits >= size - 1 fails the draw's Powerball.
    const int allLevel = std::max(size, 0);
    const int powerballLevel = std::max(size - 1, 0);
    SubsetTable all{allLevel, {}}, single{powerballLevel, {}};
    if (allLevel <= 5) all.bad.assign(Choose(45, allLevel), 0);
    if (powerballCounts && powerballLevel <= 5) single.bad.assign(Choose(45, powerballLevel), 0);
    const auto allPatterns = subsetPatterns(allLevel);
    const auto singlePatterns = subsetPatterns(powerballLevel);

    struct OddDraw {
        std::array<int, 46> count{}; // how often each number 1..45 is among its main-number bytes
        std::uint64_t powerball = 0;
    };
    std::vector<OddDraw> oddDraws;
    for (const TDrawRecord& draw : draws) {
        if (!(draw.Date > after && draw.Date <= upTo)) continue;
        const int pb = draw.powerball();
        const std::uint64_t powerball = pb >= 1 && pb <= 45 ? bitOf(pb) : 0;
        std::array<int, 5> values{};
        std::uint64_t mask = 0;
        bool wellFormed = true;
        for (int p = 1; p <= 5; ++p) {
            const int v = draw.number(p);
            if (v < 1 || v > 45 || (mask & bitOf(v)) != 0) wellFormed = false;
            if (v >= 1 && v <= 45) mask |= bitOf(v);
            values[static_cast<std::size_t>(p - 1)] = v - 1;
        }
        if (!wellFormed) {
            // Repeated numbers count once per repetition, bytes outside 1..45 never: scored one by one.
            OddDraw odd;
            for (int p = 1; p <= 5; ++p) {
                const int v = draw.number(p);
                if (v >= 1 && v <= 45) ++odd.count[static_cast<std::size_t>(v)];
            }
            odd.powerball = powerball;
            oddDraws.push_back(odd);
            continue;
        }
        std::sort(values.begin(), values.end());
        if (!all.bad.empty())
            for (unsigned p : allPatterns)
                all.bad[subsetRank(values, p)] = AllPowerballs;
        if (!single.bad.empty())
            for (unsigned p : singlePatterns)
                single.bad[subsetRank(values, p)] |= powerball;
    }
    if (!all.bad.empty()) orOverSubsets(all, failures);
    if (!single.bad.empty()) orOverSubsets(single, failures);

    if (!oddDraws.empty()) {
        std::size_t rank = 0;
        for (int e = 5; e <= 45; ++e)
            for (int d = 4; d < e; ++d)
                for (int c = 3; c < d; ++c)
                    for (int b = 2; b < c; ++b)
                        for (int a = 1; a < b; ++a, ++rank)
                            for (const OddDraw& odd : oddDraws) {
                                const auto& n = odd.count;
                                const int hits =
                                    n[static_cast<std::size_t>(a)] + n[static_cast<std::size_t>(b)] +
                                    n[static_cast<std::size_t>(c)] + n[static_cast<std::size_t>(d)] +
                                    n[static_cast<std::size_t>(e)];
                                if (hits >= size) failures[rank] |= AllPowerballs;
                                if (powerballCounts && hits >= size - 1) failures[rank] |= odd.powerball;
                            }
    }
    return failures;
}

std::uint64_t setOf(const std::array<int, 5>& numbers) {
    std::uint64_t mask = 0;
    for (int n : numbers)
        if (n >= 1 && n <= 45) mask |= bitOf(n);
    return mask;
}

void addFilterResults(CoverageCount& count, std::uint32_t bits, std::uint32_t active) {
    for (std::size_t f = 0; f < RowFilterCount; ++f)
        if (bits & (1u << f)) ++count.kept[f];
    if ((bits & active) == active) ++count.allKept;
    ++count.total;
}

std::uint32_t activeFilters(const TGenerationSettings& s) {
    std::uint32_t active = 0;
    for (std::size_t f = 0; f < RowFilterCount; ++f)
        if (coverageFilterActive(static_cast<RowFilter>(f), s)) active |= 1u << f;
    return active;
}

// The numbers 1..45 by kind, as bit sets.
struct NumberClasses {
    std::uint64_t even = 0, odd = 0, primes = 0;
};

NumberClasses numberClasses() {
    NumberClasses classes;
    for (int n = 1; n <= 45; ++n) {
        (n % 2 == 0 ? classes.even : classes.odd) |= bitOf(n);
        CandidateRow single{{4, 6, 8, 9, 10}, n, 0}; // no prime but the Powerball
        TGenerationSettings one;
        one.minPrimesOn = true;
        one.minPrimes = 1;
        if (passesPrimes(single, one)) classes.primes |= bitOf(n);
    }
    return classes;
}

// The Powerballs that pass the prime filter, by the number of primes among the main numbers.
std::array<std::uint64_t, 6> powerballsPassingPrimes(const TGenerationSettings& s, std::uint64_t primes) {
    std::array<std::uint64_t, 6> balls{};
    for (int k = 0; k <= 5; ++k)
        balls[static_cast<std::size_t>(k)] = !s.minPrimesOn || k >= s.minPrimes ? AllPowerballs
                                             : k + 1 >= s.minPrimes             ? primes & AllPowerballs
                                                                                : 0;
    return balls;
}

// The limits on the numbers shared with the last three draws.
struct RecentLimit {
    bool on;
    int maximum;
    std::uint64_t mask; // the draw's numbers
};

std::array<RecentLimit, 3> recentLimits(const CoverageWindow& window, const TGenerationSettings& s) {
    return {RecentLimit{s.limitLastDraw, s.maxLastDraw, setOf(window.recentDraws[0])},
            RecentLimit{s.limitSecondLastDraw, s.maxSecondLastDraw, setOf(window.recentDraws[1])},
            RecentLimit{s.limitThirdLastDraw, s.maxThirdLastDraw, setOf(window.recentDraws[2])}};
}

} // namespace

std::string_view coverageFilterControl(RowFilter f) {
    static constexpr std::array<std::string_view, RowFilterCount> names = {
        "CheckBox8",  "CheckBox18", "UpDown1",   "CheckBox4",  "CheckBox5", "CheckBox23",
        "CheckBox25", "CheckBox26", "CheckBox9", "CheckBox28", "CheckBox22"};
    return names[static_cast<std::size_t>(f)];
}

bool coverageFilterActive(RowFilter f, const TGenerationSettings& s) {
    switch (f) {
    case RowFilter::Pair:
        return s.forcePair;
    case RowFilter::NoGroups:
        return s.noGroups;
    case RowFilter::CrossSum:
        return true;
    case RowFilter::LastDraw:
        return s.limitLastDraw;
    case RowFilter::SecondLastDraw:
        return s.limitSecondLastDraw;
    case RowFilter::ThirdLastDraw:
        return s.limitThirdLastDraw;
    case RowFilter::Even:
        return s.minEvenOn;
    case RowFilter::Odd:
        return s.minOddOn;
    case RowFilter::History:
        return s.noHistoryHit;
    case RowFilter::RecentDraws:
        return s.noRecentHit;
    case RowFilter::Primes:
        return s.minPrimesOn;
    }
    return false;
}

CoverageWindow computationWindow(const DrawList& draws, double startDate, double endDate) {
    CoverageWindow window;
    window.startDate = startDate;
    window.endDate = endDate;
    if (draws.empty()) return window;
    std::size_t shown = draws.size() - 1;
    for (std::size_t i = 0; i < draws.size(); ++i)
        if (draws[i].Date >= endDate) {
            shown = i;
            break;
        }
    // Stepping back from the first draw stays on it.
    for (std::size_t k = 0; k < 3; ++k) {
        const TDrawRecord& draw = draws[shown >= k ? shown - k : 0];
        for (std::size_t p = 0; p < 5; ++p)
            window.recentDraws[k][p] = draw.Numbers[p];
    }
    return window;
}

std::uint32_t coverageFilterResults(const CandidateRow& row, const HistoryIndex& history,
                                    const CoverageWindow& window, const TGenerationSettings& s) {
    const RowFilterContext context{{}, window.recentDraws, history, window.startDate, window.endDate};
    std::uint32_t bits = 0;
    for (std::size_t f = 0; f < RowFilterCount; ++f) {
        const auto filter = static_cast<RowFilter>(f);
        if (poolKeeps(filter, row, window, s) && passesRowFilter(filter, row, context, s))
            bits |= filterBit(filter);
    }
    return bits;
}

bool passesCoverageFilters(const CandidateRow& row, const HistoryIndex& history, const CoverageWindow& window,
                           const TGenerationSettings& s) {
    const std::uint32_t active = activeFilters(s);
    return (coverageFilterResults(row, history, window, s) & active) == active;
}

CoverageCount countCombinations(const DrawList& draws, const CoverageWindow& window,
                                const TGenerationSettings& s) {
    // The Powerball matters only to the history filters and the primes; everything else is decided
    // once per combination of main numbers and holds for all 45 Powerballs.
    std::vector<std::uint64_t> historyBad, recentBad;
    if (s.noHistoryHit)
        historyBad =
            historyFailures(draws, window.startDate, window.endDate, s.historyHitSize, s.powerballInOverlap);
    if (s.noRecentHit)
        recentBad = historyFailures(draws, window.endDate - 7.0 * s.recentDraws, window.endDate,
                                    s.recentHitSize, s.powerballInOverlap);

    const NumberClasses classes = numberClasses();
    const std::uint64_t even = classes.even, odd = classes.odd, primes = classes.primes;
    const std::array<std::uint64_t, 6> primeBalls = powerballsPassingPrimes(s, primes);
    const std::array<RecentLimit, 3> recent = recentLimits(window, s);

    std::array<std::uint64_t, RowFilterCount> kept{};
    std::uint64_t allKept = 0;
    std::size_t rank = 0;
    for (int e = 5; e <= 45; ++e)
        for (int d = 4; d < e; ++d)
            for (int c = 3; c < d; ++c)
                for (int b = 2; b < c; ++b) {
                    const std::uint64_t upper = bitOf(b) | bitOf(c) | bitOf(d) | bitOf(e);
                    const int upperSum = b + c + d + e;
                    for (int a = 1; a < b; ++a, ++rank) {
                        const std::uint64_t m = upper | bitOf(a);
                        const int sum = upperSum + a;
                        bool mainPass = true;
                        const auto mainFilter = [&](RowFilter f, bool passes) {
                            if (passes)
                                kept[static_cast<std::size_t>(f)] += 45;
                            else
                                mainPass = false;
                        };
                        mainFilter(RowFilter::Pair, !s.forcePair || (m & (m >> 1)) != 0);
                        mainFilter(RowFilter::NoGroups, !s.noGroups || (m & (m >> 1) & (m >> 2)) == 0);
                        mainFilter(RowFilter::CrossSum, sum >= s.crossSumMin && sum <= s.crossSumMax);
                        for (std::size_t k = 0; k < 3; ++k)
                            mainFilter(
                                static_cast<RowFilter>(static_cast<std::size_t>(RowFilter::LastDraw) + k),
                                !recent[k].on ||
                                    std::popcount(m & recent[k].mask) <= std::max(recent[k].maximum, 0));
                        mainFilter(RowFilter::Even, !s.minEvenOn || std::popcount(m & even) >= s.minEven);
                        mainFilter(RowFilter::Odd, !s.minOddOn || std::popcount(m & odd) >= s.minOdd);

                        const std::uint64_t history =
                            historyBad.empty() ? AllPowerballs : AllPowerballs & ~historyBad[rank];
                        const std::uint64_t recentOk =
                            recentBad.empty() ? AllPowerballs : AllPowerballs & ~recentBad[rank];
                        const std::uint64_t prime =
                            primeBalls[static_cast<std::size_t>(std::popcount(m & primes))];
                        kept[static_cast<std::size_t>(RowFilter::History)] +=
                            static_cast<std::uint64_t>(std::popcount(history));
                        kept[static_cast<std::size_t>(RowFilter::RecentDraws)] +=
                            static_cast<std::uint64_t>(std::popcount(recentOk));
                        kept[static_cast<std::size_t>(RowFilter::Primes)] +=
                            static_cast<std::uint64_t>(std::popcount(prime));
                        if (mainPass)
                            allKept += static_cast<std::uint64_t>(std::popcount(history & recentOk & prime));
                    }
                }
    CoverageCount count;
    count.kept = kept;
    count.allKept = allKept;
    count.total = MainCombinationCount * 45;
    return count;
}

CoverageCount countDraws(const DrawList& draws, double startDate, double endDate,
                         const TGenerationSettings& s) {
    const HistoryIndex history(draws);
    const std::uint32_t active = activeFilters(s);
    CoverageCount count;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const TDrawRecord& draw = draws[i];
        if (!(draw.Date > startDate && draw.Date <= endDate)) continue;
        CoverageWindow window;
        window.startDate = startDate;
        window.endDate = draw.Date - 1; // computed the day before the draw
        for (std::size_t k = 0; k < 3; ++k)
            if (i > k)
                for (std::size_t p = 0; p < 5; ++p)
                    window.recentDraws[k][p] = draws[i - 1 - k].Numbers[p];
        CandidateRow row;
        for (std::size_t p = 0; p < 5; ++p) {
            row.numbers[p] = draw.Numbers[p];
            row.crossSum += row.numbers[p];
        }
        std::sort(row.numbers.begin(), row.numbers.end());
        row.powerball = draw.powerball();
        addFilterResults(count, coverageFilterResults(row, history, window, s), active);
    }
    return count;
}

FilterCoverage filterCoverage(const DrawList& draws, double startDate, double endDate,
                              const TGenerationSettings& s) {
    return {countCombinations(draws, computationWindow(draws, startDate, endDate), s),
            countDraws(draws, startDate, endDate, s)};
}

} // namespace tarvik
