/*
 * Tests buildSelectionPool, which turns settings, the last three draws and statistic bars fetched
 * through callbacks into a list of number entries, one entry per unit of weight. It reports its
 * progress as status texts. Preference stages append entries, removals take out last-draw and day
 * or month numbers while keeping the rest in order, and the base entries close the list. Also
 * covers rebuilding the pool from ticked numbers and typed weights, and the half-even rounding
 * behind the stages' bounds.
 */
#include "generation/SelectionPool.h"

#include "stats/Statistics.h"

#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace tarvik {
namespace {

using Entries = std::vector<std::uint8_t>;

// Inclusive at both ends: range(32, 45) holds the 14 numbers 32 to 45.
Entries range(int from, int to) {
    Entries e;
    for (int n = from; n <= to; ++n)
        e.push_back(static_cast<std::uint8_t>(n));
    return e;
}

Entries concat(std::initializer_list<Entries> parts) {
    Entries all;
    for (const Entries& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Settings with every preference, every removal and the base entries off.
TGenerationSettings nothingOn() {
    TGenerationSettings s;
    s.preferOverdue = false;
    s.limitLastDraw = s.limitSecondLastDraw = s.limitThirdLastDraw = false;
    // onlyPreferred is what leaves out the base entries; tests that want them clear it.
    s.onlyPreferred = true;
    return s;
}

// Statistic callbacks over fixed bars; records the status texts and how often each statistic ran.
struct FakeStatistics {
    std::map<PoolStatistic, std::vector<double>> bars;
    std::map<PoolStatistic, int> runs;
    std::vector<std::string> status;

    PoolCallbacks callbacks() {
        return {[this](PoolStatistic kind) {
                    ++runs[kind];
                    // at throws std::out_of_range for a statistic without bars, so a stage asking
                    // for one the test did not set fails loudly.
                    return bars.at(kind);
                },
                [this](const std::string& text) { status.push_back(text); }};
    }
};

TDrawRecord draw(double date, std::array<std::uint8_t, 5> numbers) {
    TDrawRecord r;
    r.Date = date;
    for (int p = 1; p <= 5; ++p)
        r.setNumber(p, numbers[static_cast<std::size_t>(p - 1)]);
    // Every draw here gets Powerball 1 in slot 7.
    r.setNumber(7, 1);
    return r;
}

RecentDraw recentOf(const TDrawRecord& r) {
    return {{r.number(1), r.number(2), r.number(3), r.number(4), r.number(5)}, r.powerball()};
}

// Default settings over six draws with the real overdue statistic: overdue 7 (never drawn) and 6
// lie in the top 15 % of the range 1..7, overdue 5 in the top 30 %.
TEST(SelectionPool, DefaultSettingsPreferOverdueNumbersAndDropTheLastThreeDraws) {
    // The six draws cover 1 to 30 in blocks of five; 31 to 45 are never drawn.
    const DrawList draws = {draw(1, {1, 2, 3, 4, 5}),      draw(2, {6, 7, 8, 9, 10}),
                            draw(3, {11, 12, 13, 14, 15}), draw(4, {16, 17, 18, 19, 20}),
                            draw(5, {21, 22, 23, 24, 25}), draw(6, {26, 27, 28, 29, 30})};
    const MessageTable messages;
    FakeStatistics stats;
    for (const StatBar& bar : overdueNumbers(draws, 0, 6, messages).Bars)
        stats.bars[PoolStatistic::Overdue].push_back(bar.Y);

    // Recent draws go newest first: the draws dated 6, 5 and 4.
    const TSelectionPool pool = buildSelectionPool(
        TGenerationSettings{}, {recentOf(draws[5]), recentOf(draws[4]), recentOf(draws[3])}, messages,
        stats.callbacks());

    EXPECT_EQ(stats.status, (std::vector<std::string>{"Berechnung der aussehenden Zahlen", "Min: 5 Max: 7  0",
                                                      "Min: 6  Max: 7  50"}));
    for (int n = 1; n <= 45; ++n) {
        // 16 to 30 come from the last three draws and are removed. The base holds number 1 twice
        // (46 entries in all), which is why 1 counts one more than 2 to 5.
        const int expected = n == 1 ? 5 : n <= 5 ? 4 : n <= 10 ? 3 : n <= 15 ? 1 : n <= 30 ? 0 : 4;
        EXPECT_EQ(pool.count(n), expected) << n;
    }
}

// max 10, min 0, 30 %: the passes take lo = nearest(7) = 7 and lo = nearest(8.5) = 8. The removals
// (the last draw's numbers, then the first entry of each day number) keep the rest in order.
TEST(SelectionPool, FrequentNumbersWithHalvesAndRemovalsKeepTheOrder) {
    TGenerationSettings s = nothingOn();
    s.preferFrequent = true;
    s.onlyPreferred = false;
    s.limitLastDraw = true;
    s.weakenDays = true;
    FakeStatistics stats;
    std::vector<double> distribution(45, 0);
    distribution[2] = 10;  // number 3: both passes
    distribution[6] = 8;   // number 7: both passes (8 is the second bound)
    distribution[39] = 10; // number 40: both passes
    stats.bars[PoolStatistic::Distribution] = distribution;

    // The last draw holds 3, so the last-draw removal takes out every 3. Numbers 20 to 23 fall
    // among the days 2 to 31 that weakenDays drops from the base.
    const TSelectionPool pool = buildSelectionPool(s, {RecentDraw{{3, 20, 21, 22, 23}, 9}, {}, {}},
                                                   MessageTable{}, stats.callbacks());

    EXPECT_EQ(stats.status, (std::vector<std::string>{"Berechnung der Zahlenverteilung", "Min: 7  Max: 10  0",
                                                      "Min: 8  Max: 10  6"}));
    // Preferred entries come first, then base 32 to 45, then 1's second base entry.
    EXPECT_EQ(pool.entries, concat({{7, 40, 40, 7, 40, 7}, range(32, 45), {1}}));
}

TEST(SelectionPool, FrequentAndRareNumbersShareOneDistribution) {
    TGenerationSettings s = nothingOn();
    s.preferFrequent = true; // 30 %
    s.preferRare = true;     // 20 %
    FakeStatistics stats;
    // The bars equal the numbers, so the range is 44. Frequent bounds are 45 − 0.30·44 = 31.8 → 32
    // and 45 − 0.15·44 = 38.4 → 38. Rare bounds are 1 + 0.20·44 = 9.8 → 10 and 1 + 0.10·44 = 5.4 →
    // 5, matching the status texts.
    for (int n = 1; n <= 45; ++n)
        stats.bars[PoolStatistic::Distribution].push_back(n);

    const TSelectionPool pool = buildSelectionPool(s, {}, MessageTable{}, stats.callbacks());

    EXPECT_EQ(stats.runs[PoolStatistic::Distribution], 1);
    EXPECT_EQ(stats.status, (std::vector<std::string>{"Berechnung der Zahlenverteilung",
                                                      "Min: 32  Max: 45  0", "Min: 38  Max: 45  28",
                                                      "Min: 1  Max: 10  36", "Min: 1  Max: 5  56"}));
    for (int n = 1; n <= 45; ++n) {
        // A number inside both bounds of a stage gets one more entry than one inside only the
        // first.
        const int expected = n <= 5 ? 3 : n <= 10 ? 2 : n < 32 ? 0 : n < 38 ? 2 : 3;
        EXPECT_EQ(pool.count(n), expected) << n;
    }
}

// Frequent groups take bars above the 30 % bound, rarest groups non-zero bars up to it; the last
// one (pairs) or three (triples, quadruples) bars are never looked at.
TEST(SelectionPool, GroupStagesLookOnlyAtTheirBarsAndReuseTheStatistic) {
    TGenerationSettings s = nothingOn();
    s.preferPairs = s.preferRarePairs = true;
    s.preferTriples = true;
    s.preferRareQuads = true;
    FakeStatistics stats;
    // Pair bar i stands for numbers i + 1 and i + 2, triple bar i for i + 1 to i + 3, and
    // quadruple bar i for i + 1 to i + 4.
    std::vector<double> pairs(44, 5);
    pairs[0] = 10;  // 1-2, frequent
    pairs[5] = 0;   // 6-7, a zero is never rare
    pairs[6] = 1;   // 7-8, rarest
    pairs[43] = 10; // 44-45, not looked at
    std::vector<double> triples(43, 2);
    triples[40] = triples[41] = triples[42] = 9; // only 41-43 is looked at
    std::vector<double> quads(45, 4);
    quads[41] = 1; // 42-45
    quads[42] = quads[43] = quads[44] = 0;
    stats.bars = {
        {PoolStatistic::Pairs, pairs}, {PoolStatistic::Triples, triples}, {PoolStatistic::Quadruples, quads}};

    // Pair bars span 0 to 10, giving 10 − 3 = 7 for frequent and 0 + 3 = 3 for rare, so 1-2 and
    // 7-8 enter. Triples over 2 to 9 give 9 − 2.1 = 6.9 → 7. Rare quadruples over 0 to 4 give 1.2
    // → 1, taking 42-45.
    const TSelectionPool pool = buildSelectionPool(s, {}, MessageTable{}, stats.callbacks());

    EXPECT_EQ(pool.entries, (Entries{1, 2, 7, 8, 41, 42, 43, 42, 43, 44, 45}));
    EXPECT_EQ(stats.status, (std::vector<std::string>{
                                "Berechnung der Paarbildung", "Min: 7  Max: 10  0", "Min: 0  Max: 3  2",
                                "Berechnung der Dreiergruppenbildung", "Min: 7  Max: 9  4",
                                "Berechnung der Vierergruppenbildung", "Min: 0 Max: 1  7"}));
    // Both pair stages read the one Pairs run.
    EXPECT_EQ(stats.runs[PoolStatistic::Pairs], 1);
}

TEST(SelectionPool, NeighboursOfTheLastDrawStayWithinTheGame) {
    struct Case {
        RecentDraw last;
        Entries expected;
    };
    // Each neighbour enters four times in a row.
    const auto four = [](std::initializer_list<int> numbers) {
        Entries e;
        for (int n : numbers)
            e.insert(e.end(), 4, static_cast<std::uint8_t>(n));
        return e;
    };
    // The neighbours of 1 and 45 are only 2 and 44, and Powerball 44 adds 43 and 45.
    const Case cases[] = {
        {{{1, 10, 20, 30, 45}, 44}, four({2, 9, 11, 19, 21, 29, 31, 44, 43, 45})},
        // A stored Powerball byte above the game's range has no neighbour that could be drawn.
        {{{5, 6, 7, 8, 9}, 47}, four({4, 6, 5, 7, 6, 8, 7, 9, 8, 10})},
    };
    for (const Case& c : cases) {
        TGenerationSettings s = nothingOn();
        s.preferNeighbours = true;
        FakeStatistics stats;
        const TSelectionPool pool =
            buildSelectionPool(s, {c.last, {}, {}}, MessageTable{}, stats.callbacks());
        EXPECT_EQ(pool.entries, c.expected);
        EXPECT_EQ(stats.status, std::vector<std::string>{"Berechnung der Nachbarzahlen der letzten Ziehung"});
    }
}

TEST(SelectionPool, MonthAndDayNumbersOnTheBaseEntries) {
    struct Case {
        bool avoidMonths;
        bool weakenDays;
        Entries expected;
    };
    // avoidMonths removes 1 to 12 outright, while weakenDays removes only the first entry of each
    // of 1 to 31. Since the base holds 1 twice, one 1 survives unless months are avoided too.
    const Case cases[] = {
        {false, true, concat({range(32, 45), {1}})}, // 2-31 gone, 1 keeps its second entry
        {true, false, range(13, 45)},
        {true, true, range(32, 45)},
    };
    for (const Case& c : cases) {
        TGenerationSettings s = nothingOn();
        s.onlyPreferred = false;
        s.avoidMonths = c.avoidMonths;
        s.weakenDays = c.weakenDays;
        FakeStatistics stats;
        EXPECT_EQ(buildSelectionPool(s, {}, MessageTable{}, stats.callbacks()).entries, c.expected)
            << c.avoidMonths << c.weakenDays;
    }
}

// With no draws the statistics are flat: every number gets all its extra entries, and far more
// than 501 entries are kept.
TEST(SelectionPool, NothingAppendedIsLost) {
    TGenerationSettings s = nothingOn();
    s.onlyPreferred = false;
    s.preferFrequent = s.preferRare = s.preferOverdue = s.preferNeighbours = true;
    s.preferPairs = s.preferRareTriples = true;
    FakeStatistics stats;
    std::vector<double> triples(43, 1);
    triples[0] = 5;
    stats.bars = {{PoolStatistic::Distribution, std::vector<double>(45, 0)},
                  {PoolStatistic::Overdue, std::vector<double>(45, 1)},
                  {PoolStatistic::Pairs, std::vector<double>(44, 0)},
                  {PoolStatistic::Triples, triples}};

    const TSelectionPool pool = buildSelectionPool(s, {RecentDraw{{10, 20, 30, 40, 41}, 5}, {}, {}},
                                                   MessageTable{}, stats.callbacks());

    // triples 40 x 3, three number stages 3 x 135, neighbours 6 x 8, base 46
    EXPECT_EQ(pool.entries.size(), 619u);
    EXPECT_EQ(pool.count(45), 10);
    // The base's second 1 still closes the pool after everything appended before it.
    EXPECT_EQ(pool.entries.back(), 1);
    EXPECT_EQ(pool.distinctNumbers(), 45);
}

TEST(SelectionPool, RebuildFromWeightedList) {
    // Both arrays are indexed by number, with slot 0 unused.
    std::array<bool, 46> ticked{};
    std::array<std::string, 46> weights{};
    ticked[3] = true; // empty weight: one entry
    ticked[9] = true;
    weights[9] = "0"; // one entry
    ticked[12] = true;
    weights[12] = "3";
    ticked[20] = true;
    weights[20] = "-2"; // none
    weights[30] = "5";  // not ticked
    // The old entries {44, 44} are replaced, not added to.
    TSelectionPool pool{{44, 44}};

    EXPECT_EQ(rebuildSelectionPool(pool, ticked, weights), std::nullopt);
    EXPECT_EQ(pool.entries, (Entries{3, 9, 12, 12, 12}));
    EXPECT_EQ(pool.distinctNumbers(), 3);

    // Each bad text is refused: letters, a leading space, 100001. Number 41's "y" is bad too, but
    // the error names 40, the lower of the two.
    for (const std::string& bad : {std::string("x"), std::string(" 4"), std::string("100001")}) {
        weights[40] = bad;
        ticked[40] = ticked[41] = true;
        weights[41] = "y";
        const auto error = rebuildSelectionPool(pool, ticked, weights);
        ASSERT_TRUE(error.has_value()) << bad;
        EXPECT_EQ(error->number, 40);
        EXPECT_EQ(error->weight, bad);
        EXPECT_EQ(pool.entries, (Entries{3, 9, 12, 12, 12})); // left as it was
    }
}

TEST(SelectionPool, NearestHalfEven) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t numerator, denominator, expected;
    };
    // Ties round to the even neighbour: 2.5 → 2, 3.5 → 4, −2.5 → −2, while 1715/200 = 8.575 → 9.
    // At the int64 ends, min/max lies just below −1 and gives −1. max/2 over max lies just below a
    // half and gives 0, and one more lies just above and gives 1.
    for (const Case& c :
         {Case{25, 10, 2}, Case{35, 10, 4}, Case{85, 10, 8}, Case{14, 10, 1}, Case{16, 10, 2},
          Case{-25, 10, -2}, Case{-35, 10, -4}, Case{-14, 10, -1}, Case{-16, 10, -2}, Case{0, 7, 0},
          Case{1715, 200, 9}, Case{max, 1, max}, Case{min, 2, min / 2}, Case{max, max, 1},
          Case{max / 2 + 1, max, 1}, Case{max / 2, max, 0}, Case{min, max, -1}})
        EXPECT_EQ(nearestHalfEven(c.numerator, c.denominator), c.expected)
            << c.numerator << "/" << c.denominator;
}

} // namespace
} // namespace tarvik
