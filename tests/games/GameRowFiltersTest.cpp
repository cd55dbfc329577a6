// The row filters for any matrix: the settings carried over to k of N, what each filter keeps
// and rejects, and the filters a matrix leaves without a meaning.
#include "games/GameRowFilters.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Builds a k-of-N era with the given bonus pools and leaves every other field at its default.
GameEra era(int k, int n, std::vector<BonusPool> bonus = {}) {
    GameEra e;
    e.mainCount = k;
    e.mainHigh = n;
    e.bonus = std::move(bonus);
    return e;
}

// Goes through gameCandidate, which fills the fields the filters read, such as main and crossSum.
GameCandidate candidate(std::vector<int> main, std::vector<int> bonus = {}) {
    return gameCandidate(GameRow{std::move(main), std::move(bonus)});
}

GameNumberSet setOf(std::initializer_list<int> numbers) {
    GameNumberSet set;
    for (const int n : numbers)
        set.add(n);
    return set;
}

// The expected bounds were counted apart from this code, from the exact cross-sum distributions.
TEST(GameRowFiltersTest, CrossSumBoundsKeepTheirShareOfTheCombinations) {
    // For 5 of 45 the bounds come back unchanged except 239, above the largest sum 41 + 42 + 43 +
    // 44 + 45 = 215, which becomes 215. For 4 of 15 it becomes 54 = 12 + 13 + 14 + 15.
    struct Case {
        int k, n, min, max, mappedMin, mappedMax;
    } cases[] = {
        {5, 45, 50, 200, 50, 200}, {5, 45, 21, 239, 21, 215}, {5, 45, 100, 130, 100, 130},
        {5, 69, 50, 200, 74, 308}, {6, 49, 50, 200, 73, 253}, {6, 49, 100, 130, 133, 167},
        {7, 47, 50, 200, 89, 274}, {7, 47, 21, 239, 47, 308}, {4, 15, 21, 239, 11, 54},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mappedCrossSumMin(c.k, c.n, c.min), c.mappedMin) << c.k << " of " << c.n;
        EXPECT_EQ(mappedCrossSumMax(c.k, c.n, c.max), c.mappedMax) << c.k << " of " << c.n;
    }
}

TEST(GameRowFiltersTest, CrossSumCountsAgreeWithEveryCombination) {
    // Counts by brute force, indexed by the sum. The largest sum of five from 1..20 is 16 + 17 +
    // 18 + 19 + 20 = 90, so 91 entries remain: indices 0..90, with zeros below the smallest sum,
    // 15.
    std::vector<std::uint64_t> counted(5 * 20);
    for (int a = 1; a <= 20; ++a)
        for (int b = a + 1; b <= 20; ++b)
            for (int c = b + 1; c <= 20; ++c)
                for (int d = c + 1; d <= 20; ++d)
                    for (int e = d + 1; e <= 20; ++e)
                        ++counted[static_cast<std::size_t>(a + b + c + d + e)];
    counted.resize(5 * 20 - 10 + 1);
    EXPECT_EQ(crossSumCounts(5, 20), counted);
}

TEST(GameRowFiltersTest, TheOriginalsSettingsCarryOverToEachMatrix) {
    TGenerationSettings s;
    s.maxOverlap = 2, s.minOverlap = 1, s.minEven = 2, s.minOdd = 3, s.minPrimes = 2;
    s.historyHitSize = 4, s.recentHitSize = 3;
    struct Case {
        GameEra era;
        int overlapMax, overlapMin, even, odd, primes, history, recent;
        bool bonusCounts;
    } cases[] = {
        {era(5, 69, {{"Powerball", 1, false, 1, 26}}), 2, 1, 2, 3, 2, 4, 3, true},
        {era(6, 49, {{"Supplementary", 1, true}}), 2, 1, 2, 4, 2, 5, 4, false},
        {era(7, 47, {{"Supplementary", 3, true}}), 3, 1, 3, 4, 2, 6, 5, false},
    };
    for (const Case& c : cases) {
        // For 5 of 69 the settings stay as set. Six numbers raise minOdd and both hit sizes by
        // one, and seven also raise maxOverlap and minEven. Only the Powerball pool, whose third
        // field is false, counts in the overlap, and maxRecent stays zero because no last-draw
        // limit is set.
        const GameFilterSettings g = gameFilterSettings(c.era, s);
        EXPECT_EQ(g.maxOverlap, c.overlapMax) << eraText(c.era);
        EXPECT_EQ(g.minOverlap, c.overlapMin) << eraText(c.era);
        EXPECT_EQ(g.minEven, c.even) << eraText(c.era);
        EXPECT_EQ(g.minOdd, c.odd) << eraText(c.era);
        EXPECT_EQ(g.minPrimes, c.primes) << eraText(c.era);
        EXPECT_EQ(g.historyHitSize, c.history) << eraText(c.era);
        EXPECT_EQ(g.recentHitSize, c.recent) << eraText(c.era);
        EXPECT_EQ(g.bonusInOverlap, c.bonusCounts) << eraText(c.era);
        EXPECT_EQ(g.maxRecent, (std::array<int, 3>{0, 0, 0}));
    }
}

// Six of 49 with every main-number filter on: a table of rows kept and rejected.
TEST(GameRowFiltersTest, EachFilterKeepsAndRejectsRowsOfSixOf49) {
    TGenerationSettings s;
    s.forcePair = true, s.noGroups = true, s.minEvenOn = true, s.minOddOn = true, s.minPrimesOn = true;
    s.minEven = 2, s.minOdd = 2, s.minPrimes = 2; // six numbers: 2, 2 and 2
    s.maxLastDraw = 1, s.maxSecondLastDraw = 2, s.maxThirdLastDraw = 0;
    const GameFilterSettings g = gameFilterSettings(era(6, 49), s); // cross sum 73..253
    // LastDraw checks against 1..6 with at most 1 shared, SecondLastDraw against 40..45 with at
    // most 2, and ThirdLastDraw against 49 with none.
    const std::array<GameNumberSet, 3> recent = {setOf({1, 2, 3, 4, 5, 6}), setOf({40, 41, 42, 43, 44, 45}),
                                                 setOf({49})};
    // Pair needs two consecutive numbers, so 20 21 or 48 49 keep a row. NoGroups rejects three in
    // a row, such as 12 13 14. Even needs 2 even numbers, so a row whose only even number is 10 is
    // rejected. Primes needs 2 primes, so a row whose only prime is 47 is rejected, since 1 is not
    // prime. 36 + 38 + 42 + 45 + 46 + 47 = 254 is above 253.
    struct Case {
        RowFilter filter;
        std::vector<int> row;
        bool kept;
    } cases[] = {
        {RowFilter::Pair, {3, 10, 20, 30, 40, 47}, false},
        {RowFilter::Pair, {3, 10, 20, 21, 40, 47}, true},
        {RowFilter::Pair, {3, 10, 20, 30, 48, 49}, true},
        {RowFilter::NoGroups, {12, 13, 14, 30, 40, 45}, false},
        {RowFilter::NoGroups, {12, 13, 20, 30, 31, 45}, true},
        {RowFilter::NoGroups, {10, 20, 30, 47, 48, 49}, false},
        {RowFilter::CrossSum, {1, 2, 10, 11, 20, 28}, false}, // 72
        {RowFilter::CrossSum, {1, 2, 10, 11, 20, 29}, true},  // 73
        {RowFilter::CrossSum, {36, 38, 42, 45, 46, 47}, false},
        {RowFilter::LastDraw, {1, 20, 21, 30, 31, 49}, true},
        {RowFilter::LastDraw, {1, 2, 21, 30, 31, 49}, false},
        {RowFilter::SecondLastDraw, {1, 20, 40, 41, 31, 49}, true},
        {RowFilter::SecondLastDraw, {1, 20, 40, 41, 42, 49}, false},
        {RowFilter::ThirdLastDraw, {1, 20, 40, 41, 42, 49}, false},
        {RowFilter::Even, {1, 3, 5, 7, 9, 10}, false},
        {RowFilter::Even, {1, 3, 5, 7, 8, 10}, true},
        {RowFilter::Odd, {2, 4, 6, 8, 10, 11}, false},
        {RowFilter::Odd, {2, 4, 6, 8, 11, 13}, true},
        {RowFilter::Primes, {1, 4, 6, 8, 10, 47}, false},
        {RowFilter::Primes, {1, 4, 6, 8, 43, 47}, true},
    };
    for (const Case& c : cases) {
        const GameCandidate row = candidate(c.row);
        // The main-number check and the full filter must agree for each case. The context carries
        // the recent draws and no history index.
        EXPECT_EQ(gameMainKeeps(c.filter, row.main, row.crossSum, recent, g), c.kept)
            << rowFilter(c.filter).control << ' ' << gameRowText({c.row, {}});
        const GameFilterContext context{{}, recent, nullptr};
        EXPECT_EQ(passesGameFilter(c.filter, row, context, g), c.kept);
    }
}

TEST(GameRowFiltersTest, TheHistoryFiltersCountMainNumbersAndEqualPickedBonusNumbers) {
    const GameEra stars = era(5, 50, {{"Lucky Stars", 2, false, 1, 12}});
    GameDraw old{.date = 1, .mainCount = 5, .bonusCount = 2, .main = {1, 2, 3, 4, 5}, .bonus = {7, 9}};
    GameDraw newest{
        .date = 2, .mainCount = 5, .bonusCount = 2, .main = {10, 20, 30, 40, 50}, .bonus = {1, 2}};
    const std::vector<GameDraw> draws = {old, newest};
    // The index covers both draws, with the older one at index 0.
    const GameHistoryIndex history(stars, draws);
    const GameCandidate threeAndBothStars = candidate({1, 2, 3, 11, 12}, {7, 9});
    // The row shares 1 2 3 with the old draw and both stars 7 9. Without the bonus that is 3 hits,
    // under 4, so it is kept. With the bonus it is 5 hits, rejected at size 5 and kept at 6. From
    // index 1 it has no hits.
    EXPECT_TRUE(history.passes(threeAndBothStars, 0, 4, false));
    EXPECT_FALSE(history.passes(threeAndBothStars, 0, 5, true));
    EXPECT_TRUE(history.passes(threeAndBothStars, 0, 6, true));
    EXPECT_TRUE(history.passes(threeAndBothStars, 1, 3, true)); // the newest draw alone
    // 10 20 30 plus star 1, equal to the newest draw's, make 4 hits and reach size 4.
    EXPECT_FALSE(history.passes(candidate({10, 20, 30, 11, 12}, {1, 9}), 1, 4, true));

    TGenerationSettings s;
    s.recentDraws = 1;
    s.recentHitSize = 2; // five numbers: three with the stars
    const GameFilterSettings g = gameFilterSettings(stars, s);
    const GameFilterContext context{{}, {}, &history};
    // RecentDraws with one recent draw checks only the newest, where there are no hits. History
    // checks both draws, and the five hits with the older draw reject the row.
    EXPECT_TRUE(passesGameFilter(RowFilter::RecentDraws, threeAndBothStars, context, g));
    EXPECT_FALSE(passesGameFilter(RowFilter::History, threeAndBothStars, context, g));
}

TEST(GameRowFiltersTest, TheTicketOverlapCountsSharedMainNumbersWithEachEarlierRow) {
    TGenerationSettings s;                                          // at most 2, at least 1, per row
    const GameFilterSettings g = gameFilterSettings(era(7, 47), s); // at most 3, at least 1
    const std::vector<GameNumberSet> earlier = {setOf({1, 2, 3, 4, 5, 6, 7}),
                                                setOf({10, 11, 12, 13, 14, 15, 16})};
    // The first row shares 3 with the first earlier row and 1 with the second, so it passes. The
    // next shares 4, above the maximum of 3. The last shares none with the second, below the
    // minimum of 1.
    EXPECT_TRUE(passesGameTicketOverlap(candidate({1, 2, 3, 10, 20, 30, 40}), earlier, g));
    EXPECT_FALSE(passesGameTicketOverlap(candidate({1, 2, 3, 4, 10, 30, 40}), earlier, g));
    EXPECT_FALSE(passesGameTicketOverlap(candidate({1, 2, 3, 20, 30, 40, 41}), earlier, g));
}

TEST(GameRowFiltersTest, AMatrixTooSmallForTheRecentDrawsSwitchesThemOffAndSaysWhy) {
    // Each filter has one rule. In 1..15 only the three recent-draw filters are off, and index 3
    // is one of them.
    const std::vector<GameFilterRule> small = gameFilterRules(era(4, 15));
    ASSERT_EQ(small.size(), RowFilterCount);
    for (const GameFilterRule& rule : small) {
        const bool recent = rule.filter == RowFilter::LastDraw || rule.filter == RowFilter::SecondLastDraw ||
                            rule.filter == RowFilter::ThirdLastDraw;
        EXPECT_EQ(rule.offReason.has_value(), recent) << rule.meaning;
    }
    EXPECT_NE(small[3].offReason->find("1..15 is too small"), std::string::npos);
    const GameFilterSettings g = gameFilterSettings(era(4, 15), TGenerationSettings{});
    // With default settings LastDraw is inactive because it is switched off for this matrix, while
    // NoGroups stays active.
    EXPECT_FALSE(gameFilterActive(RowFilter::LastDraw, g));
    EXPECT_TRUE(gameFilterActive(RowFilter::NoGroups, g));
    // With 5 of 69 and a Powerball, no filter is switched off.
    for (const GameFilterRule& rule : gameFilterRules(era(5, 69, {{"Powerball", 1, false, 1, 26}})))
        EXPECT_FALSE(rule.offReason) << rule.meaning;
}

} // namespace
} // namespace tarvik
