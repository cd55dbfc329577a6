/*
 * Tests the filters that accept or refuse a candidate row: the single-row conditions on runs,
 * forced pairs, cross sum and even, odd and prime counts, hits with the last draw, overlap with
 * the ticket's earlier rows, and the status text for a candidate. HistoryIndex refuses a candidate
 * that reaches a given hit count with any draw dated inside a window. It is compared round by
 * round with a reference built on Zettelcheck, over a real CSV history, a damaged copy and
 * hand-made odd draws. The last test runs the whole chain through passesRowFilters with a
 * RowFilterContext.
 */
#include "generation/RowFilters.h"

#include "draws/DrawCsv.h"
#include "evaluation/RowCheck.h"
#include "generation/Random.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <numeric>
#include <sstream>

namespace tarvik {
namespace {

using Row = std::array<int, 5>;

// The third field is the cross sum of the five numbers, e.g. {1, 2, 4, 5, 38} gives 50; the
// Powerball is not added.
CandidateRow candidate(Row numbers, int powerball = 0) {
    return {numbers, powerball, std::accumulate(numbers.begin(), numbers.end(), 0)};
}

using Filter = bool (*)(const CandidateRow&, const TGenerationSettings&);
using Tweak = void (*)(TGenerationSettings&);

TEST(RowFilters, SingleRowConditions) {
    struct Case {
        const char* what;
        Filter filter;
        Tweak tweak;
        Row numbers;
        int powerball;
        bool passes;
    };
    // Default settings already refuse runs of three, as the first case shows; groupsAllowed turns
    // that off.
    const Tweak defaults = [](TGenerationSettings&) {};
    const Tweak groupsAllowed = [](TGenerationSettings& s) { s.noGroups = false; };
    const Tweak pairForced = [](TGenerationSettings& s) { s.forcePair = true; };
    const Tweak sumsCrossed = [](TGenerationSettings& s) {
        s.crossSumMin = 150;
        s.crossSumMax = 100;
    };
    const Tweak threeEven = [](TGenerationSettings& s) {
        s.minEvenOn = true;
        s.minEven = 3;
    };
    const Tweak threeOdd = [](TGenerationSettings& s) {
        s.minOddOn = true;
        s.minOdd = 3;
    };
    const Tweak threePrimes = [](TGenerationSettings& s) {
        s.minPrimesOn = true;
        s.minPrimes = 3;
    };
    // Per the cases, default cross sums from 50 to 200 pass with both ends included, and a minimum
    // above the maximum refuses every row. Prime counts include the Powerball, even 47, while odd
    // counts leave it out ("two odd" fails with Powerball 1). Neither 1 nor 45 counts as prime.
    const Case cases[] = {
        {"run of three", passesNoGroups, defaults, {12, 13, 14, 30, 40}, 1, false},
        {"two pairs", passesNoGroups, defaults, {12, 13, 20, 30, 31}, 1, true},
        {"run at the top", passesNoGroups, defaults, {1, 40, 43, 44, 45}, 1, false},
        {"runs allowed", passesNoGroups, groupsAllowed, {12, 13, 14, 30, 40}, 1, true},
        {"pair present", passesForcedPair, pairForced, {12, 13, 20, 30, 40}, 1, true},
        {"no pair", passesForcedPair, pairForced, {2, 4, 6, 8, 10}, 1, false},
        {"pair not forced", passesForcedPair, defaults, {2, 4, 6, 8, 10}, 1, true},
        {"sum 50", passesCrossSum, defaults, {1, 2, 4, 5, 38}, 1, true},
        {"sum 49", passesCrossSum, defaults, {1, 2, 4, 5, 37}, 1, false},
        {"sum 200", passesCrossSum, defaults, {34, 40, 41, 42, 43}, 1, true},
        {"sum 201", passesCrossSum, defaults, {35, 40, 41, 42, 43}, 1, false},
        {"min above max", passesCrossSum, sumsCrossed, {20, 21, 23, 30, 31}, 1, false},
        {"three even", passesEven, threeEven, {2, 4, 6, 7, 9}, 1, true},
        {"two even", passesEven, threeEven, {2, 4, 7, 9, 11}, 1, false},
        {"even off", passesEven, defaults, {1, 3, 5, 7, 9}, 1, true},
        {"three odd", passesOdd, threeOdd, {1, 3, 5, 8, 10}, 2, true},
        {"two odd", passesOdd, threeOdd, {1, 3, 6, 8, 10}, 1, false},
        {"odd off", passesOdd, defaults, {2, 4, 6, 8, 10}, 1, true},
        {"Powerball is the third prime", passesPrimes, threePrimes, {2, 3, 4, 6, 8}, 5, true},
        {"two primes", passesPrimes, threePrimes, {2, 3, 4, 6, 8}, 4, false},
        {"Powerball 47 counts", passesPrimes, threePrimes, {2, 3, 4, 6, 8}, 47, true},
        {"41 and 43, not 1 or 45", passesPrimes, threePrimes, {1, 41, 43, 44, 45}, 1, false},
        {"primes off", passesPrimes, defaults, {1, 4, 6, 8, 9}, 0, true},
    };
    for (const Case& c : cases) {
        // Fresh defaults per case, so one tweak never leaks into the next.
        TGenerationSettings s;
        c.tweak(s);
        EXPECT_EQ(c.filter(candidate(c.numbers, c.powerball), s), c.passes) << c.what;
    }
}

TEST(RowFilters, RecentDrawLimit) {
    const Row last = {3, 12, 19, 27, 33};
    // Shares 3 and 12 with the last draw, which makes two hits.
    const CandidateRow two = candidate({3, 12, 20, 28, 40});
    // Two hits exceed a limit of one; a limit of two allows them, and with the rule switched off
    // anything passes.
    EXPECT_FALSE(passesRecentDraw(two, last, true, 1));
    EXPECT_TRUE(passesRecentDraw(two, last, true, 2));
    EXPECT_TRUE(passesRecentDraw(two, last, false, 1));
    EXPECT_TRUE(passesRecentDraw(two, last, true, 0)); // those numbers are kept out of the pool instead
    // Hits are the candidate's numbers found in the draw: a repeated draw number adds nothing.
    EXPECT_EQ(hitsWith(two, {3, 3, 12, 0, 0}), 2);
}

TEST(RowFilters, TicketOverlap) {
    const Row first = {1, 2, 3, 4, 5};
    const Row second = {10, 11, 12, 13, 14};
    const Row empty = {0, 0, 0, 0, 0};
    struct Case {
        const char* what;
        bool perRow, limitMax;
        int maxOverlap;
        bool limitMin;
        int minOverlap;
        Row numbers;
        std::vector<Row> earlier;
        bool passes;
    };
    // Per row, every earlier row's overlap must lie within the limits that are on, and a row
    // sharing nothing fails even with both limits off. For the whole ticket, the maximum bounds
    // the smallest overlap (3 and 2 give 2: within 2, above 1). The minimum asks that some row
    // reach it (3 and 0 pass a minimum of 1). Overlaps count every repetition on either side, and
    // with no earlier rows anything passes.
    const Case cases[] = {
        {"2 and 1 within 1..2", true, true, 2, true, 1, {1, 2, 10, 20, 30}, {first, second}, true},
        {"3 above the maximum", true, true, 2, true, 1, {1, 2, 3, 20, 30}, {first, second}, false},
        {"whole ticket: one row shares enough",
         false,
         true,
         2,
         true,
         1,
         {1, 2, 3, 20, 30},
         {first, second},
         true},
        {"whole ticket: hmin 2 within 2", false, true, 2, false, 1, {1, 2, 3, 11, 12}, {first, second}, true},
        {"whole ticket: hmin 2 above 1", false, true, 1, false, 1, {1, 2, 3, 11, 12}, {first, second}, false},
        {"whole ticket: no row shares one",
         false,
         false,
         2,
         true,
         1,
         {20, 21, 30, 31, 40},
         {first, second},
         false},
        {"no rule on", false, false, 2, false, 1, {20, 21, 30, 31, 40}, {first, second}, true},
        {"per row without the limits",
         true,
         false,
         2,
         false,
         1,
         {20, 21, 30, 31, 40},
         {first, second},
         false},
        {"an empty row shares nothing", true, false, 5, false, 1, {1, 2, 20, 30, 40}, {first, empty}, false},
        {"empty row, whole ticket", false, true, 2, true, 1, {1, 2, 20, 30, 40}, {first, empty}, true},
        {"row 1 has nothing to overlap", true, true, 0, true, 5, {1, 2, 3, 4, 5}, {}, true},
        // Rows typed in by hand may repeat a number or hold any whole number.
        {"a repeated number counts each time",
         true,
         true,
         2,
         false,
         1,
         {5, 6, 7, 8, 9},
         {{5, 5, 5, 1, 2}},
         false},
        {"numbers beyond 63 match nothing",
         true,
         true,
         2,
         true,
         2,
         {1, 2, 3, 4, 5},
         {{64, 65, -1, 1, 2}},
         true},
        {"a candidate's repeated 0 pairs twice",
         true,
         true,
         1,
         false,
         1,
         {0, 0, 1, 2, 3},
         {{0, 9, 9, 9, 9}},
         false},
    };
    for (const Case& c : cases) {
        // Each case sets all five overlap fields on fresh defaults.
        TGenerationSettings s;
        s.overlapPerRow = c.perRow;
        s.limitMaxOverlap = c.limitMax;
        s.maxOverlap = c.maxOverlap;
        s.limitMinOverlap = c.limitMin;
        s.minOverlap = c.minOverlap;
        EXPECT_EQ(passesTicketOverlap(candidate(c.numbers), c.earlier, s), c.passes) << c.what;
    }
}

TEST(CandidateStatus, RowsSpaceTheirTextsDifferently) {
    // 3 + 12 + 19 + 27 + 33 = 94 is the cross sum shown after "CS:".
    const CandidateRow c = candidate({3, 12, 19, 27, 33}, 7);
    const MessageTable messages;
    // The gap before "CS:" depends on the row index: two spaces for rows 1 and 12, three for 2 and
    // 4, four for 3. Rows 7 and 9 show the Powerball 7 before it instead.
    EXPECT_EQ(candidateStatusText(1, c, messages), "1.Tipp:  3 12  19  27  33  CS: 94");
    EXPECT_EQ(candidateStatusText(2, c, messages), "2.Tipp:  3 12  19  27  33   CS: 94");
    EXPECT_EQ(candidateStatusText(3, c, messages), "3.Tipp:  3 12  19  27  33    CS: 94");
    EXPECT_EQ(candidateStatusText(4, c, messages), "4.Tipp:  3 12  19  27  33   CS: 94");
    EXPECT_EQ(candidateStatusText(7, c, messages), "7.Tipp:  3 12  19  27  33  7  CS: 94");
    EXPECT_EQ(candidateStatusText(9, c, messages), "9.Tipp:  3 12  19  27  33  7  CS: 94");
    EXPECT_EQ(candidateStatusText(12, c, messages), "12.Tipp:  3 12  19  27  33  CS: 94");
}

// The reference: the row check of the ticket, draw by draw, exactly as the history filter scores.
bool passesByRowCheck(const DrawList& draws, const CandidateRow& c, double after, double upTo, int size,
                      bool powerballCounts) {
    // Zettelcheck takes seven text fields: the five numbers, the Powerball and a final "0".
    std::array<std::string, 7> texts;
    for (std::size_t k = 0; k < 5; ++k)
        texts[k] = std::to_string(c.numbers[k]);
    texts[5] = std::to_string(c.powerball);
    texts[6] = "0";
    const std::array<std::string_view, 7> views = {texts[0], texts[1], texts[2], texts[3],
                                                   texts[4], texts[5], texts[6]};
    for (const TDrawRecord& d : draws) {
        // The lower bound is excluded and upTo included. A NaN date fails both comparisons and is
        // skipped, and a NaN bound skips every draw.
        if (!(d.Date > after && d.Date <= upTo)) continue;
        DrawNumbers numbers{};
        // Copies all eight number slots of the draw as they are stored.
        for (int p = 1; p <= 8; ++p)
            numbers[static_cast<std::size_t>(p - 1)] = d.number(p);
        const RowCheckResult r = Zettelcheck(views, numbers);
        // The first draw whose hits reach size refuses the candidate; a Powerball hit adds one
        // when that is switched on. Size 0 refuses on any draw in the window.
        if (r.HitCount + (powerballCounts && r.PowerballHit ? 1 : 0) >= size) return false;
    }
    return true;
}

// Five distinct numbers 1..45, starting with those of `start` that qualify, the rest at random.
CandidateRow randomCandidate(RandomGenerator& rng, const std::array<std::uint8_t, 5>& start = {}) {
    Row numbers{};
    std::size_t k = 0;
    // add drops numbers outside 1..45 and repeats, so a start with zeros or duplicates is topped
    // up at random.
    const auto add = [&](int n) {
        if (n < 1 || n > 45 || std::find(numbers.begin(), numbers.end(), n) != numbers.end()) return;
        numbers[k++] = n;
    };
    for (std::uint8_t n : start)
        add(n);
    while (k < 5)
        add(rng.Random(45) + 1);
    // The five numbers are sorted; the Powerball is drawn afterwards from 1..45 and may equal one
    // of them.
    std::sort(numbers.begin(), numbers.end());
    return candidate(numbers, rng.Random(45) + 1);
}

// Random candidates, windows, sizes and Powerball rule, checked against the row check. Every
// third round the candidate copies the draw on a bound of its window, so that the bound decides.
void expectSameAsRowCheck(const DrawList& draws, int rounds, int smallestSize) {
    // The index is built once and queried every round, while the reference scans all draws each
    // time.
    const HistoryIndex index(draws);
    RandomGenerator rng{2024};
    const auto randomDraw = [&]() -> const TDrawRecord& {
        return draws[static_cast<std::size_t>(rng.Random(static_cast<std::int32_t>(draws.size())))];
    };
    int passed = 0;
    for (int i = 0; i < rounds; ++i) {
        CandidateRow c = randomCandidate(rng);
        // Both bounds are random draw dates, so after may exceed upTo and leave the window empty.
        double after = randomDraw().Date;
        double upTo = randomDraw().Date;
        // Every seventh round the window holds every draw.
        if (i % 7 == 0) {
            after = -1;
            upTo = 1e9;
        } else if (i % 3 == 1) {
            // On rounds with i % 3 == 1, the candidate copies a draw. That draw becomes the
            // excluded lower bound on even rounds and the included upper bound on odd ones: round
            // 4 sets after, round 1 sets upTo.
            const TDrawRecord& onBound = randomDraw();
            c = randomCandidate(rng, {onBound.number(1), onBound.number(2), onBound.number(3),
                                      onBound.number(4), onBound.number(5)});
            c.powerball = onBound.powerball();
            (i % 2 == 0 ? after : upTo) = onBound.Date;
        }
        // Size runs from smallestSize to smallestSize + 3.
        const int size = smallestSize + rng.Random(4);
        const bool powerballCounts = rng.Random(2) == 1;
        const bool expected = passesByRowCheck(draws, c, after, upTo, size, powerballCounts);
        ASSERT_EQ(index.passes(c, after, upTo, size, powerballCounts), expected)
            << i << ": " << c.numbers[0] << " " << c.numbers[1] << " " << c.numbers[2] << " " << c.numbers[3]
            << " " << c.numbers[4] << " PB " << c.powerball << " window " << after << ".." << upTo << " size "
            << size;
        passed += expected ? 1 : 0;
    }
    // Both outcomes occur, so the comparison means something.
    EXPECT_GT(passed, rounds / 10);
    // With 3000 rounds, this asks for more than 300 and fewer than 2700 passes.
    EXPECT_LT(passed, rounds - rounds / 10);
}

TEST(HistoryIndex, ScoresTheRealHistoryLikeTheRowCheck) {
    // The data directory macro and the file name join by string literal concatenation.
    std::ifstream in(TARVIK_TEST_DATA_DIR "/au-powerball-1996-2013.csv");
    std::stringstream text;
    text << in.rdbuf();
    const DrawList draws = parseDrawCsv(text.str()).draws;
    // Confirms the whole file parsed before any comparison relies on it.
    ASSERT_EQ(draws.size(), 876u);
    // Sizes 0 to 6: from "every draw counts" to all five numbers and the Powerball.
    for (const int smallestSize : {0, 2, 3})
        expectSameAsRowCheck(draws, 3000, smallestSize);
    // Damaged draws among sound ones, in date order.
    DrawList damaged = draws;
    // Every 37th draw repeats its first number in the second slot. The draw after it gets a fifth
    // number of 0 or 200, alternating with i's parity. The last i is 851, so i + 1 stays inside
    // the 876 draws.
    for (std::size_t i = 0; i < damaged.size(); i += 37) {
        damaged[i].setNumber(2, damaged[i].number(1));
        damaged[i + 1].setNumber(5, i % 2 == 0 ? 0 : 200);
    }
    expectSameAsRowCheck(damaged, 3000, 2);
    const HistoryIndex index(draws);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Size 0 with every draw inside the window refuses the candidate.
    EXPECT_FALSE(index.passes(candidate({1, 2, 3, 4, 5}, 1), 0, 1e9, 0, true));
    // A NaN upper bound matches no date, so the window is empty and the candidate passes.
    EXPECT_TRUE(index.passes(candidate({1, 2, 3, 4, 5}, 1), 0, nan, 0, true));
}

// Only slots 1 to 5 and the Powerball's slot 7 are set; the other slots keep the record's
// defaults.
TDrawRecord oddDraw(double date, std::array<std::uint8_t, 5> numbers, std::uint8_t powerball) {
    TDrawRecord r;
    r.Date = date;
    for (int p = 1; p <= 5; ++p)
        r.setNumber(p, numbers[static_cast<std::size_t>(p - 1)]);
    r.setNumber(7, powerball);
    return r;
}

// Repeated numbers, zeros, bytes above 45 (63 and 64 lie at the edge of a 64-bit mask) and dates
// out of order.
const DrawList& oddDraws() {
    // The NaN-dated draw stands last, so dropping the final element removes it.
    static const DrawList draws = {
        oddDraw(10, {5, 5, 7, 8, 9}, 7),
        oddDraw(30, {0, 0, 12, 13, 14}, 0),
        oddDraw(20, {200, 46, 63, 64, 45}, 200),
        oddDraw(40, {1, 2, 3, 4, 5}, 1),
        oddDraw(35, {9, 9, 9, 9, 9}, 9),
        oddDraw(50, {45, 44, 43, 42, 41}, 45),
        oddDraw(std::numeric_limits<double>::quiet_NaN(), {1, 2, 3, 4, 5}, 1),
    };
    return draws;
}

TEST(HistoryIndex, ScoresOddDrawsLikeTheRowCheck) {
    const HistoryIndex index(oddDraws());
    // A repeated draw number counts once per repetition: 5 twice, 7, 8, 9.
    EXPECT_FALSE(index.passes(candidate({5, 7, 8, 9, 10}, 1), 0, 15, 5, false));
    // Date 10 is the excluded lower bound, and the draws dated 20 and 30 give fewer than five
    // hits.
    EXPECT_TRUE(index.passes(candidate({5, 7, 8, 9, 10}, 1), 10, 30, 5, false));
    // The draw of five 9s gives the candidate's single 9 five hits.
    EXPECT_FALSE(index.passes(candidate({9, 20, 21, 22, 23}, 1), 0, 60, 5, false));
    // Reversed order still matches all five numbers. The shared Powerball 45 makes six only when
    // it counts.
    EXPECT_FALSE(index.passes(candidate({41, 42, 43, 44, 45}, 45), 0, 60, 6, true));
    EXPECT_TRUE(index.passes(candidate({41, 42, 43, 44, 45}, 45), 0, 60, 6, false));
    // Candidates outside the drawn kind (a 0 matches the zero bytes) are still counted exactly.
    for (const Row& odd : {Row{0, 12, 13, 14, 15}, Row{5, 5, 7, 1, 2}, Row{0, 0, 9, 9, 1}})
        for (int size = 1; size <= 7; ++size)
            for (const bool powerballCounts : {false, true})
                EXPECT_EQ(index.passes(candidate(odd, 0), 0, 60, size, powerballCounts),
                          passesByRowCheck(oddDraws(), candidate(odd, 0), 0, 60, size, powerballCounts))
                    << odd[0] << " " << size;
    // Out of date order (scanned whole) and in date order (window found by search).
    DrawList draws(oddDraws().begin(), oddDraws().end() - 1);
    expectSameAsRowCheck(draws, 2000, 1);
    std::sort(draws.begin(), draws.end(),
              [](const TDrawRecord& a, const TDrawRecord& b) { return a.Date < b.Date; });
    expectSameAsRowCheck(draws, 2000, 1);
}

// The whole chain as the row search and other callers run it: each filter sees its own part of
// the context.
TEST(RowFilters, ChainUsesEachPartOfTheContext) {
    const Row none = {0, 0, 0, 0, 0};
    const Row sharesTwo = {7, 14, 1, 2, 3}; // two of the candidate's numbers
    // The draw at 500 shares four numbers and the Powerball 9 with the candidate; the draw at 1000
    // shares none.
    const DrawList draws = {oddDraw(500, {7, 14, 21, 33, 2}, 9), oddDraw(1000, {40, 41, 42, 43, 44}, 1)};
    const HistoryIndex history(draws);
    const CandidateRow c = candidate({7, 14, 21, 33, 38}, 9);
    struct Case {
        const char* what;
        std::vector<Row> earlier;
        std::array<Row, 3> recent;
        double start, end;
        void (*tweak)(TGenerationSettings&);
        bool passes;
    };
    const auto keep = [](TGenerationSettings&) {};
    const auto secondLastOne = [](TGenerationSettings& s) { s.maxSecondLastDraw = 1; };
    const auto noRecentHit = [](TGenerationSettings& s) { s.noRecentHit = false; };
    const auto manyRecentDraws = [](TGenerationSettings& s) { s.recentDraws = 128; }; // 896 days
    // With noRecentHit cleared, a window from 400 includes the draw at 500 and refuses the
    // candidate, while a window from 500 leaves it out. Raising recentDraws to 128 refuses it
    // again with that same start, which the default setting does not.
    const Case cases[] = {
        {"row 1, nothing near", {}, {none, none, none}, 600, 1000, keep, true},
        {"shares two with an earlier row", {sharesTwo}, {none, none, none}, 600, 1000, keep, true},
        {"shares two with one row, none with another",
         {sharesTwo, none},
         {none, none, none},
         600,
         1000,
         keep,
         false},
        {"two hits in the second-last draw, one allowed",
         {},
         {none, sharesTwo, none},
         600,
         1000,
         secondLastOne,
         false},
        {"two hits in the third-last draw", {}, {none, none, sharesTwo}, 600, 1000, secondLastOne, true},
        {"a drawn row inside the history window", {}, {none, none, none}, 400, 1000, noRecentHit, false},
        {"the drawn row is the window's lower bound", {}, {none, none, none}, 500, 1000, noRecentHit, true},
        {"a drawn row among the recent draws", {}, {none, none, none}, 500, 1000, manyRecentDraws, false},
        {"the drawn row before the recent draws", {}, {none, none, none}, 500, 1000, keep, true},
    };
    for (const Case& k : cases) {
        TGenerationSettings s;
        k.tweak(s);
        // Fresh settings and context per case, while the history index is shared.
        const RowFilterContext context{k.earlier, k.recent, history, k.start, k.end};
        EXPECT_EQ(passesRowFilters(c, context, s), k.passes) << k.what;
    }
}

} // namespace
} // namespace tarvik
