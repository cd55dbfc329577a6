/*
 * Checks the wheel search against slow, list-based counting. A wheel is a set of rows, each a bit
 * mask over the numbers 0..v-1. For a class g, every g.m-subset of the numbers must share at least
 * g.t numbers with some row. The helpers subsets and asList turn ranges and masks into ascending
 * lists, so bruteForceUncovered can recount what uncoveredSubsets counts. fixedBudget pins the
 * seed and a work count so that runs repeat exactly.
 */
#include "generation/Wheel.h"

#include "generation/WheelDesigns.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tarvik {
namespace {

using Numbers = std::vector<int>;

// Every size-subset of 0..v-1, written out as lists.
void subsets(int v, int size, Numbers& current, int from, std::vector<Numbers>& out) {
    // A full list is copied out. Because each deeper call starts above the last pick, every subset
    // appears once, in ascending order; for v=3 and size=2 this gives {0,1}, {0,2}, {1,2}.
    if (static_cast<int>(current.size()) == size) {
        out.push_back(current);
        return;
    }
    // Starting at from keeps each list ascending, which std::set_intersection in
    // bruteForceUncovered requires.
    for (int i = from; i < v; ++i) {
        current.push_back(i);
        subsets(v, size, current, i + 1, out);
        current.pop_back();
    }
}

// Bit i set means number i is in the row; for example, 0b1011 gives {0,1,3}.
Numbers asList(WheelMask row) {
    Numbers list;
    for (int i = 0; i < 64; ++i)
        if (row >> i & 1) list.push_back(i);
    return list;
}

// The guarantee checked the slow way: every m-subset against every row, as lists.
long long bruteForceUncovered(int v, WheelClass g, const std::vector<WheelMask>& rows) {
    std::vector<Numbers> all;
    Numbers current;
    subsets(v, g.m, current, 0, all);
    long long uncovered = 0;
    for (const Numbers& drawn : all) {
        bool covered = false;
        for (WheelMask row : rows) {
            const Numbers played = asList(row);
            Numbers shared;
            // Both lists are ascending by construction, so the intersection holds exactly the
            // shared numbers.
            std::set_intersection(drawn.begin(), drawn.end(), played.begin(), played.end(),
                                  std::back_inserter(shared));
            // Every row is checked with no early exit; a subset counts as covered if any row
            // shares g.t numbers with it.
            covered = covered || static_cast<int>(shared.size()) >= g.t;
        }
        uncovered += !covered;
    }
    return uncovered;
}

// The search is stopped by a work count instead of the clock, so a given seed yields the same run
// on any machine.
WheelOptions fixedBudget(std::uint64_t seed, std::int64_t work) {
    WheelOptions options;
    options.seed = seed;
    options.workBudget = work;
    options.seconds = 600; // the clock never cuts these short
    return options;
}

// Every class here has t not above m, and the rows are of five numbers over 5, 7 or 9 numbers, so
// even the slow count finishes quickly.
TEST(Wheel, VerificationAgreesWithBruteForce) {
    const WheelClass classes[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {2, 3}, {3, 4}, {2, 5}, {4, 5}};
    for (int v : {5, 7, 9}) {
        for (WheelClass g : classes) {
            SCOPED_TRACE(std::to_string(v) + " numbers, " + formatWheelClass(g));
            const WheelResult wheel = searchWheel(v, g, fixedBudget(3, 200'000));
            ASSERT_TRUE(wheel.verified);
            EXPECT_EQ(bruteForceUncovered(v, g, wheel.rows), 0);
            EXPECT_EQ(uncoveredSubsets(v, g, wheel.rows), 0);
            // A few rows less, and an arbitrary handful of rows, count the same as the slow way.
            std::vector<WheelMask> fewer(wheel.rows.begin(),
                                         wheel.rows.begin() + (wheel.rows.size() + 1) / 2);
            // Half of a verified wheel usually leaves subsets open, so this compares nonzero
            // counts as well, not just zero.
            EXPECT_EQ(uncoveredSubsets(v, g, fewer), bruteForceUncovered(v, g, fewer));
            // The rows need not hold five numbers. For v=5, the second mask is cut to 0b10001 and
            // then becomes 0b10011, that is {0,1,4}.
            const std::vector<WheelMask> some = {0b11111, (0b1011010001 & ((WheelMask{1} << v) - 1)) | 0b11};
            EXPECT_EQ(uncoveredSubsets(v, g, some), bruteForceUncovered(v, g, some));
        }
    }
}

// A wheel of 20 rows, against the lower bound of 18 asserted in LowerBounds, is minimal when
// dropping any single row uncovers something.
TEST(Wheel, AMinimalWheelFailsWithoutAnyOfItsRows) {
    // "4 if 4" over 8 numbers needs 20 rows; the search finds such a wheel, and each row is needed.
    const WheelResult wheel = searchWheel(8, {4, 4}, fixedBudget(1, 20'000'000));
    ASSERT_TRUE(wheel.verified);
    ASSERT_EQ(wheel.rows.size(), 20u);
    // Each copy drops one row, and both counters must then report a positive number of uncovered
    // subsets.
    for (std::size_t i = 0; i < wheel.rows.size(); ++i) {
        std::vector<WheelMask> rows = wheel.rows;
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
        EXPECT_GT(bruteForceUncovered(8, {4, 4}, rows), 0);
        EXPECT_GT(uncoveredSubsets(8, {4, 4}, rows), 0);
    }
}

// With the same seed and the same work budget, the wheel and the number of moves must match,
// including for the harder 4/4 class.
TEST(Wheel, SameSeedSameWheel) {
    for (WheelClass g : {WheelClass{3, 4}, WheelClass{4, 4}}) {
        const WheelResult a = searchWheel(11, g, fixedBudget(42, 3'000'000));
        const WheelResult b = searchWheel(11, g, fixedBudget(42, 3'000'000));
        EXPECT_EQ(a.rows, b.rows);
        EXPECT_EQ(a.moves, b.moves);
    }
}

// The result must lie between the lower bound and the greedy cover's size, and greedyRows must
// equal what greedyWheel builds on its own.
TEST(Wheel, RowsAreDistinctFivesNeverMoreThanGreedy) {
    const WheelResult wheel = searchWheel(12, {3, 4}, fixedBudget(7, 2'000'000));
    EXPECT_TRUE(wheel.verified);
    EXPECT_LE(static_cast<int>(wheel.rows.size()), wheel.greedyRows);
    EXPECT_EQ(wheel.greedyRows, static_cast<int>(greedyWheel(12, {3, 4}).size()));
    EXPECT_GE(static_cast<std::int64_t>(wheel.rows.size()), wheel.bound);
    for (WheelMask row : wheel.rows) {
        EXPECT_EQ(std::popcount(row), 5);
        EXPECT_LT(row, WheelMask{1} << 12);
    }
    // Rows are ordered by their number lists, not by mask value. For example, {0,1,2,3,11} (mask
    // 2063) comes before {1,2,3,4,5} (mask 62).
    EXPECT_TRUE(std::is_sorted(wheel.rows.begin(), wheel.rows.end(),
                               [](WheelMask a, WheelMask b) { return asList(a) < asList(b); }));
    // Once the rows are sorted, equal rows would sit next to each other, so finding no adjacent
    // pair proves there are no duplicates.
    EXPECT_EQ(std::adjacent_find(wheel.rows.begin(), wheel.rows.end()), wheel.rows.end());
}

// poll answers true on its third call. The search then stops, still returns a verified wheel, and
// does not poll again, so the count stays at 3.
TEST(Wheel, StopsWhenPolledToAndKeepsTheBestWheel) {
    WheelOptions options = fixedBudget(5, 1'000'000'000);
    int polls = 0;
    options.poll = [&] { return ++polls == 3; };
    const WheelResult wheel = searchWheel(15, {3, 3}, options);
    EXPECT_TRUE(wheel.stopped);
    EXPECT_TRUE(wheel.verified);
    EXPECT_EQ(polls, 3);
}

// What the window's callbacks throw reaches the caller, from the search's hottest loop too.
TEST(Wheel, AnExceptionOfTheCallbacksReachesTheCaller) {
    WheelOptions options = fixedBudget(5, 1'000'000'000);
    int polls = 0;
    options.poll = [&] {
        if (++polls == 2) throw std::runtime_error("the window closed");
        return false;
    };
    EXPECT_THROW(searchWheel(15, {3, 3}, options), std::runtime_error);
}

// Worked cases: 7 numbers, 2/2 has 21 pairs and each row of five holds 10, so at least 3 rows; 12
// numbers, 1/1 needs ceil(12/5) = 3 rows.
TEST(Wheel, LowerBounds) {
    struct Case {
        int v;
        WheelClass g;
        std::int64_t bound;
    };
    const Case cases[] = {
        {8, {4, 4}, 18},  {9, {4, 4}, 26}, {10, {4, 4}, 50}, {11, {4, 4}, 66}, // Schönheim
        {10, {3, 3}, 14}, {7, {2, 2}, 3},  {12, {1, 1}, 3},  {9, {5, 5}, 126}, // 126 = all rows
        {10, {3, 4}, 4},  {6, {2, 5}, 1},                                      // counting
    };
    for (const Case& c : cases)
        EXPECT_EQ(wheelLowerBound(c.v, c.g), c.bound) << c.v << " " << formatWheelClass(c.g);
}

// A class is read only as "t/m" with t at most m, both from 1 to 5, and with no extra characters.
TEST(Wheel, ClassesAndArguments) {
    EXPECT_EQ(parseWheelClass("3/4"), (WheelClass{3, 4}));
    for (const char* bad : {"4/3", "0/2", "3/6", "34", "3/4 ", "a/b", ""})
        EXPECT_FALSE(parseWheelClass(bad)) << bad;
    // Counts of 4 and 46 numbers are refused, as is a class whose t exceeds its m.
    EXPECT_THROW(searchWheel(4, {2, 2}), std::invalid_argument);
    EXPECT_THROW(searchWheel(46, {2, 2}), std::invalid_argument);
    EXPECT_THROW(wheelLowerBound(10, {3, 2}), std::invalid_argument);

    const auto ten = sensibleWheelClasses(10);
    EXPECT_NE(std::find(ten.begin(), ten.end(), WheelClass{3, 4}), ten.end());
    // For 10 numbers, 5/5 means every one of the C(10,5) = 252 rows. It is not offered for 30
    // numbers, where it would need all 142506.
    EXPECT_NE(std::find(ten.begin(), ten.end(), WheelClass{5, 5}), ten.end()); // all 252 rows
    const auto many = sensibleWheelClasses(30);
    EXPECT_EQ(std::find(many.begin(), many.end(), WheelClass{5, 5}), many.end());
}

// These runs use the default time budget, so they take longer than the fixed-work tests.
TEST(Wheel, ReachesTheBestKnownSizes) {
    // Proven minimums, in the budget of the default seconds; the inversive plane gives 68 for 17.
    struct Case {
        int v;
        WheelClass g;
        std::size_t rows;
    };
    for (const Case c : {Case{8, {4, 4}, 20}, Case{9, {4, 4}, 30}, Case{10, {4, 4}, 51}, Case{11, {4, 4}, 66},
                         Case{12, {4, 4}, 113}, Case{17, {3, 3}, 68}}) {
        SCOPED_TRACE(std::to_string(c.v) + " numbers, " + formatWheelClass(c.g));
        // The table entry for rows of five must equal the expected size, and the search must reach
        // exactly that size.
        EXPECT_EQ(bestKnownWheelRows(c.v, 5, c.g), static_cast<int>(c.rows));
        const WheelResult wheel = searchWheel(c.v, c.g);
        EXPECT_TRUE(wheel.verified);
        EXPECT_EQ(wheel.bestKnown, static_cast<int>(c.rows));
        EXPECT_EQ(wheel.rows.size(), c.rows);
    }
    // Classes with no record give an empty optional, not zero.
    EXPECT_FALSE(bestKnownWheelRows(17, 5, {3, 4}));
    EXPECT_FALSE(bestKnownWheelRows(26, 6, {3, 3}));
    // The shipped table: records of rows of six too, and whether they are proven.
    EXPECT_EQ(bestKnownWheelRows(20, 6, {4, 4}), 382);
    // A record can be listed without being proven minimal; 12 numbers, 4/4 with rows of five is
    // marked proven.
    EXPECT_FALSE(bestKnownWheelRowsProven(20, 6, {4, 4}));
    EXPECT_TRUE(bestKnownWheelRowsProven(12, 5, {4, 4}));
}

// Known wheels a cyclic shift maps onto themselves: the search finds the records of rows of six,
// "4 if 4", for 16 to 18 numbers (152, 188, 236: 10 to 23 % below what it found before).
TEST(Wheel, CyclicWheelsReachTheRecordsOfSixNumbersFourIfFour) {
    // searchWheelRows takes the row length, here six, where searchWheel always builds rows of
    // five.
    for (const auto& [v, rows] : {std::pair{16, 152u}, std::pair{18, 236u}}) {
        SCOPED_TRACE(std::to_string(v) + " numbers");
        const WheelResult wheel = searchWheelRows(v, 6, {4, 4});
        EXPECT_TRUE(wheel.verified);
        EXPECT_EQ(wheel.rows.size(), rows);
        EXPECT_EQ(uncoveredSubsets(v, {4, 4}, wheel.rows), 0);
    }
}

// 68 rows of five hold 68 × C(5,3) = 680 triples, which is exactly C(17,3). So every triple in
// exactly one row is the same as no triple repeated.
TEST(Wheel, TheInversivePlaneHoldsEveryThreeOfSeventeenNumbersOnce) {
    const auto design = knownWheelDesign(17, 5, {3, 3});
    ASSERT_TRUE(design);
    ASSERT_EQ(design->size(), 68u);
    // The counts are indexed by the triple's mask, so 2^17 entries cover every subset of 17
    // numbers.
    std::vector<int> times(1u << 17, 0);
    for (const WheelMask row : *design) {
        ASSERT_EQ(std::popcount(row), 5);
        // The 10 position triples of a row are mapped through asList onto that row's actual
        // numbers.
        for (const Numbers& three : [&] {
                 std::vector<Numbers> all;
                 Numbers current;
                 subsets(5, 3, current, 0, all);
                 return all;
             }()) {
            const Numbers numbers = asList(row);
            WheelMask mask = 0;
            for (int i : three)
                mask |= WheelMask{1} << numbers[static_cast<std::size_t>(i)];
            ++times[mask];
        }
    }
    std::size_t triples = 0;
    for (std::size_t mask = 0; mask < times.size(); ++mask) {
        if (std::popcount(mask) != 3) continue;
        ++triples;
        EXPECT_EQ(times[mask], 1) << mask;
    }
    EXPECT_EQ(triples, 680u);
    // Cut down to fewer numbers and completed past 17, it still starts wheels that hold.
    for (int v : {9, 16, 18}) {
        const WheelResult wheel = searchWheel(v, {3, 3}, fixedBudget(2, 1'000'000));
        EXPECT_TRUE(wheel.verified) << v;
        EXPECT_EQ(bruteForceUncovered(v, {3, 3}, wheel.rows), 0) << v;
    }
}

// The same rows and moves alone and under load can hold only if the budget in seconds becomes a
// fixed amount of work, not a reading of the clock.
TEST(Wheel, TheSameSecondsGiveTheSameWheelHoweverBusyTheMachine) {
    // A budget of seconds, not a fixed work count: alone, then twice at once beside a busy thread.
    WheelOptions options;
    options.seed = 11;
    options.seconds = 0.05;
    const WheelResult alone = searchWheel(20, {3, 3}, options);
    ASSERT_GT(alone.moves, 0);
    WheelResult first, second;
    std::atomic<bool> done{false};
    std::thread busy([&] {
        volatile std::uint64_t x = 0;
        while (!done)
            x = x + 1;
    });
    std::thread a([&] { first = searchWheel(20, {3, 3}, options); });
    std::thread b([&] { second = searchWheel(20, {3, 3}, options); });
    a.join();
    b.join();
    done = true;
    busy.join();
    EXPECT_EQ(first.rows, alone.rows);
    EXPECT_EQ(second.rows, alone.rows);
    EXPECT_EQ(first.moves, alone.moves);
}

TEST(Wheel, TheBudgetBoundsTheWholeSearchOfALargeWheel) {
    // 45 numbers "4 if 5": over a million 5-subsets and some 19,600 rows. A second's budget holds
    // the cover, the local search and the exact check.
    WheelOptions options;
    options.seconds = 1;
    const WheelResult wheel = searchWheel(45, {4, 5}, options);
    EXPECT_TRUE(wheel.verified);
    // One second of budget must stay within WheelWorkPerSecond units of work, counting the cover,
    // the local search and the exact check.
    EXPECT_LE(wheel.work, static_cast<std::int64_t>(WheelWorkPerSecond));
    EXPECT_LE(static_cast<int>(wheel.rows.size()), wheel.greedyRows);
    EXPECT_LE(static_cast<std::int64_t>(wheel.rows.size()), WheelMaxRows * 2);
    // A budget too small for anything but the cover and the check leaves the cover as it is.
    const WheelResult least = searchWheel(20, {3, 4}, fixedBudget(1, 1000));
    EXPECT_TRUE(least.verified);
    EXPECT_EQ(least.moves, 0);
}

TEST(Wheel, AWheelAboveTheMostRowsIsRefusedWithItsSize) {
    // 5/5 over 45 numbers needs all C(45,5) = 1221759 rows, far above the limit, while 4/5 stays
    // within it.
    EXPECT_EQ(wheelRowsProblem(45, 5, {5, 5}).value_or("none"),
              "45 numbers need at least 1221759 rows for 5/5, more than the 10000 a wheel may have");
    EXPECT_FALSE(wheelRowsProblem(45, 5, {4, 5}));
    EXPECT_THROW(searchWheel(45, {5, 5}), std::invalid_argument);
    // Even with a large second argument, a class above the row limit is not offered.
    const auto offered = sensibleWheelClasses(45, 1'000'000'000);
    EXPECT_EQ(std::find(offered.begin(), offered.end(), WheelClass{5, 5}), offered.end());
}

TEST(Wheel, RowNumbersComeFromThePlayersNumbers) {
    const std::vector<int> numbers = {3, 8, 12, 19, 27, 33, 41};
    // The set bits 0, 1, 2, 4 and 6 pick those positions from the player's list, giving 3, 8, 12,
    // 27 and 41.
    EXPECT_EQ(wheelRowNumbers(0b1010111, numbers), (std::array<int, 5>{3, 8, 12, 27, 41}));
}

} // namespace
} // namespace tarvik
