#include "games/GameFilterCoverage.h"

#include "draws/DrawDate.h"
#include "draws/DrawFile.h"
#include "games/GameCombinations.h"
#include "games/GameHistory.h"
#include "games/GameRowFilters.h"
#include "generation/Coverage.h"
#include "support/Draws.h"
#include "support/Sanitizers.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace tarvik {
namespace {

GameEra era(int k, int n, std::vector<BonusPool> bonus = {}) {
    GameEra e;
    e.mainCount = k;
    e.mainHigh = n;
    e.bonus = std::move(bonus);
    return e;
}

BonusPool ownDrum(int count, int high) {
    BonusPool pool;
    pool.count = count;
    pool.high = high;
    return pool;
}

GameDraw draw(std::int32_t date, std::vector<int> main, std::vector<int> bonus = {}) {
    GameDraw d;
    d.date = date;
    for (const int n : main)
        d.main[d.mainCount++] = static_cast<std::uint8_t>(n);
    for (const int b : bonus)
        d.bonus[d.bonusCount++] = static_cast<std::uint8_t>(b);
    return d;
}

// Draws of the era from a fixed linear congruential sequence, one a day from day 1.
GameDrawList someDraws(const GameEra& e, int count) {
    std::uint32_t x = 12345;
    const auto next = [&](int high) {
        x = x * 1103515245u + 12345u;
        return static_cast<int>((x >> 16) % static_cast<std::uint32_t>(high)) + 1;
    };
    GameDrawList draws;
    for (int i = 0; i < count; ++i) {
        GameDraw d;
        d.date = i + 1;
        GameNumberSet seen;
        while (d.mainCount < e.mainCount) {
            const int n = next(e.mainHigh);
            if (seen.has(n)) continue;
            seen.add(n);
            d.main[d.mainCount++] = static_cast<std::uint8_t>(n);
        }
        for (const BonusPool& pool : e.bonus) {
            const int first = d.bonusCount;
            while (d.bonusCount < first + pool.count) {
                const int b = next(pool.high);
                if (std::find(d.bonus.begin() + first, d.bonus.begin() + d.bonusCount, b) ==
                    d.bonus.begin() + d.bonusCount)
                    d.bonus[d.bonusCount++] = static_cast<std::uint8_t>(b);
            }
        }
        sortGameDraw(d, e);
        draws.push_back(d);
    }
    return draws;
}

// Every filter on, with values that keep a fair part of a small matrix.
GameFilterSettings everyFilter(int k, int n) {
    GameFilterSettings s;
    s.mainCount = k;
    s.usable.fill(true);
    s.forcePair = true;
    s.noGroups = true;
    s.crossSumMin = k * (n + 1) / 2 - 12;
    s.crossSumMax = k * (n + 1) / 2 + 15;
    s.limitRecent = {true, true, true};
    s.maxRecent = {1, 2, 0};
    s.minEvenOn = s.minOddOn = true;
    s.minEven = 2;
    s.minOdd = 1;
    s.noHistoryHit = true;
    s.historyHitSize = k - 2;
    s.noRecentHit = true;
    s.recentHitSize = k - 3;
    s.recentDraws = 6;
    s.minPrimesOn = true;
    s.minPrimes = 1;
    return s;
}

// What the computation's own filter chain keeps of every combination with every bonus outcome.
GameFilterCoverage bruteForce(const GameEra& e, const GameDrawList& window, const GameFilterSettings& s) {
    GameFilterCoverage count;
    std::vector<std::vector<int>> outcomes{{}};
    for (const BonusPool& pool : e.bonus) {
        std::vector<std::vector<int>> grown;
        for (const auto& o : outcomes)
            forEachGameCombination(pool.high, pool.count, [&](const GameCombination& c) {
                auto more = o;
                for (int b = 1; b <= pool.high; ++b)
                    if (c.numbers.contains(b)) more.push_back(b);
                grown.push_back(more);
            });
        outcomes = grown;
    }
    const GameHistoryIndex history(e, window);
    GameFilterContext context;
    for (std::size_t d = 0; d < 3 && d < window.size(); ++d)
        context.recentDraws[d] = mainNumberSet(window[window.size() - 1 - d]);
    context.history = &history;
    forEachGameCombination(e.mainHigh, e.mainCount, [&](const GameCombination& c) {
        std::vector<int> main;
        for (int n = 1; n <= e.mainHigh; ++n)
            if (c.numbers.contains(n)) main.push_back(n);
        for (const auto& o : outcomes) {
            const GameCandidate candidate = gameCandidate(GameRow{main, o});
            bool all = true;
            for (const RowFilterEntry& entry : RowFilterTable) {
                const bool kept = passesGameFilter(entry.id, candidate, context, s);
                count.combinationsKept[static_cast<std::size_t>(entry.id)] += kept ? 1 : 0;
                all = all && kept;
            }
            count.allCombinationsKept += all ? 1 : 0;
            ++count.combinations;
        }
    });
    return count;
}

TEST(GameFilterCoverageTest, CountsWhatTheFiltersKeepOfEveryCombination) {
    struct Case {
        const char* name;
        GameEra era;
        std::function<void(GameFilterSettings&)> change;
        std::function<void(GameDrawList&)> damage = [](GameDrawList&) {};
    };
    // Smaller matrices under the sanitizers.
    const int five = test::Sanitized ? 12 : 20;
    const int six = test::Sanitized ? 14 : 25;
    const std::vector<Case> cases = {
        {"5 of N + 1 of 5", era(5, five, {ownDrum(1, 5)}), [](GameFilterSettings&) {}},
        {"5 of N + 1 of 5, bonus counts", era(5, five, {ownDrum(1, 5)}),
         [](GameFilterSettings& s) { s.bonusInOverlap = true; }},
        {"5 of N + 1 of 5, full matches and the newest two draws", era(5, five, {ownDrum(1, 5)}),
         [](GameFilterSettings& s) {
             s.bonusInOverlap = true;
             s.historyHitSize = 5;
             s.recentHitSize = 2;
             s.recentDraws = 2;
         }},
        {"5 of N + 1 of 5, nothing kept", era(5, five, {ownDrum(1, 5)}),
         [](GameFilterSettings& s) { s.recentHitSize = 0; }},
        {"5 of N + 2 of 6, bonus counts", era(5, five, {ownDrum(2, 6)}),
         [](GameFilterSettings& s) {
             s.bonusInOverlap = true;
             s.historyHitSize = 4;
         }},
        {"6 of N", era(6, six), [](GameFilterSettings&) {}},
        {"6 of N, history off, a bonus that does not count", era(6, six),
         [](GameFilterSettings& s) {
             s.noHistoryHit = false;
             s.bonusInOverlap = true;
             s.maxRecent = {0, 0, 1};
         }},
        {"6 of N, more even and prime numbers, looser recent limits", era(6, six),
         [](GameFilterSettings& s) {
             s.minEven = 3;
             s.minPrimes = 2;
             s.maxRecent = {0, 1, 2};
         }},
        // A draw of a repeated number is compared number by number.
        {"5 of N + 1 of 5, a draw with a repeated number", era(5, five, {ownDrum(1, 5)}),
         [](GameFilterSettings& s) { s.bonusInOverlap = true; },
         [](GameDrawList& draws) { draws[10].main[1] = draws[10].main[0]; }},
        {"6 of N, a draw with a repeated number", era(6, six), [](GameFilterSettings&) {},
         [](GameDrawList& draws) { draws[12].main[2] = draws[12].main[3]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFilterSettings s = everyFilter(c.era.mainCount, c.era.mainHigh);
        c.change(s);
        GameDrawList draws = someDraws(c.era, 30);
        c.damage(draws);
        // The computation counts the draws from day 5 to day 28.
        const GameDrawList window = gameWindowDraws(c.era, draws, 5, 28);
        ASSERT_EQ(window.size(), 24u);
        const GameFilterCoverage coverage = gameFilterCoverage(c.era, draws, 5, 28, s);
        const GameFilterCoverage expected = bruteForce(c.era, window, s);
        EXPECT_EQ(coverage.combinations, expected.combinations);
        EXPECT_EQ(coverage.combinationsKept, expected.combinationsKept);
        EXPECT_EQ(coverage.allCombinationsKept, expected.allCombinationsKept);
        // The full cases keep something, so the brute force compares more than zeros; the
        // sanitizers' small matrices may leave nothing.
        if (!test::Sanitized) {
            EXPECT_GT(coverage.allCombinationsKept + (s.recentHitSize == 0 ? 1 : 0), 0u);
        }
    }
}

// Each draw is tested as the computation the day before it would test it.
TEST(GameFilterCoverageTest, TestsEachDrawAgainstTheDrawsBeforeIt) {
    const GameEra e = era(5, 20, {ownDrum(1, 5)});
    const GameDrawList draws = {
        draw(1, {1, 2, 3, 4, 5}, {1}),      draw(2, {4, 5, 8, 9, 10}, {1}),   draw(3, {1, 2, 3, 11, 12}, {3}),
        draw(4, {12, 14, 15, 16, 17}, {1}), draw(5, {6, 7, 13, 18, 19}, {2}),
    };
    GameFilterSettings s;
    s.mainCount = 5;
    s.usable.fill(true);
    s.crossSumMin = 15;
    s.crossSumMax = 90;
    s.noHistoryHit = true;
    s.historyHitSize = 3; // the third draw shares 1, 2, 3 with the first
    s.limitRecent[0] = true;
    s.maxRecent[0] = 1; // the second draw shares 4 and 5 with the first
    const auto cross = static_cast<std::size_t>(RowFilter::CrossSum);
    const auto history = static_cast<std::size_t>(RowFilter::History);
    const auto last = static_cast<std::size_t>(RowFilter::LastDraw);

    GameFilterCoverage coverage = gameFilterCoverage(e, draws, 0, 4, s);
    EXPECT_EQ(coverage.draws, 4u);
    EXPECT_EQ(coverage.drawsKept[cross], 4u);
    EXPECT_EQ(coverage.drawsKept[history], 3u);
    EXPECT_EQ(coverage.drawsKept[last], 3u);
    EXPECT_EQ(coverage.allDrawsKept, 2u);

    // With the bonus number counted, the second draw's 4, 5 and its Powerball 1 reach three too.
    s.bonusInOverlap = true;
    coverage = gameFilterCoverage(e, draws, 0, 4, s);
    EXPECT_EQ(coverage.drawsKept[history], 2u);
    EXPECT_EQ(coverage.allDrawsKept, 2u);

    // A window from day 2 leaves the first draw out of the history and of the draws, but not out of
    // the draws before the window's first one: the second draw's last draw is still the first.
    coverage = gameFilterCoverage(e, draws, 2, 5, s);
    EXPECT_EQ(coverage.draws, 4u);
    EXPECT_EQ(coverage.drawsKept[history], 4u);
    EXPECT_EQ(coverage.drawsKept[last], 3u);
}

// The games' count, over the original game's matrix and draws, is the original's count: every
// filter's combinations and draws, for the design settings and with more filters on.
TEST(GameFilterCoverageTest, TheOriginalGamesMatrixCountsAsTheOriginalDoes) {
    test::TempDir dir;
    const DrawList history = test::realHistory();
    DrawHistory((dir / "Powerball.dat").string()).rewrite(history);
    const GameDrawList draws = readGameHistory(dir.path(), originalGame(), INT32_MAX);
    const GameEra& era = originalGame().eras.front();
    const std::int32_t start = serialFromCivil({2004, 1, 1}), end = serialFromCivil({2013, 2, 28});
    TGenerationSettings more;
    more.forcePair = true;
    more.minEvenOn = true;
    more.minEven = 3;
    more.maxLastDraw = 1;
    more.recentDraws = 20;
    more.historyHitSize = 3;
    // The original counts its Powerball among the primes: a bonus number of the main range does.
    TGenerationSettings primes;
    primes.minPrimesOn = true;
    primes.minPrimes = 3;
    primes.powerballInOverlap = false;
    for (const TGenerationSettings& settings : {TGenerationSettings{}, more, primes}) {
        const FilterCoverage original = filterCoverage(history, start, end, settings);
        // The original's window holds the draws after its start day.
        const GameFilterCoverage games =
            gameFilterCoverage(era, draws, start + 1, end, gameFilterSettings(era, settings));
        EXPECT_EQ(games.combinations, original.combinations.total);
        EXPECT_EQ(games.draws, original.draws.total);
        for (std::size_t f = 0; f < RowFilterCount; ++f) {
            if (!RowFilterTable[f].active(settings)) continue;
            EXPECT_EQ(games.combinationsKept[f], original.combinations.kept[f]) << RowFilterTable[f].name;
            EXPECT_EQ(games.drawsKept[f], original.draws.kept[f]) << RowFilterTable[f].name;
        }
        EXPECT_EQ(games.allCombinationsKept, original.combinations.allKept);
        EXPECT_EQ(games.allDrawsKept, original.draws.allKept);
    }
}

} // namespace
} // namespace tarvik
