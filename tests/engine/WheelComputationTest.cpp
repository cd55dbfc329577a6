// Wheels without a window: the search, the rows' Powerballs and the filters on explicit inputs.
#include "engine/WheelComputation.h"

#include "support/Draws.h"
#include "support/EngineInputs.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace tarvik {
namespace {

// Each test starts from the real history and then bounds the search by a work budget of 200,000
// and 600 seconds, so the computations stay short.
class WheelComputationFixture : public ::testing::Test {
  protected:
    WheelComputationFixture() {
        test::startOnRealHistory(input);
        input.search.workBudget = 200'000;
        input.search.seconds = 600;
        // The input keeps a pointer to the fixture's own message table, so both must live as long
        // as the fixture.
        input.messages = &messages;
    }

    // Each call builds a fresh generator seeded with the given value (4711 by default). Two calls
    // with the same seed and input therefore draw the same random stream. The caches are rebuilt
    // over the fixture's shared carried and Powerball statistics.
    WheelOutcome compute(WheelEvents& events, std::uint32_t seed = 4711) {
        RandomGenerator rng;
        rng.seed = seed;
        ComputationCaches caches{carried, powerball};
        return computeWheel(input, caches, rng, events);
    }

    MessageTable messages;
    CarriedStatistics carried;
    PowerballStatistics powerball;
    WheelInput input;
};

// Records what a wheel reports and answers as a window would.
struct Recorder : WheelEvents {
    // Every row count the wheel reports, in the order it reports them.
    std::vector<int> found;
    int frequencies = 0;
    bool stop = false;
    std::optional<TGenerationSettings> settings;

    void rowsFound(int rows) override { found.push_back(rows); }
    bool stopRequested() override { return stop; }
    // An empty optional gives no window settings, so the filters use the input's own, as the
    // second test relies on.
    std::optional<TGenerationSettings> currentSettings() override { return settings; }
    void powerballFrequency(const StatResult&, const AnalysisWindow&) override { ++frequencies; }
};

TEST_F(WheelComputationFixture, TheSameSeedGivesTheSameWheelAndItsRowsHoldTheGuarantee) {
    input.numbers = {44, 2, 9, 5, 14, 17, 23, 28, 31, 38};
    input.guarantee = {3, 4};
    Recorder events;
    const WheelOutcome outcome = compute(events);

    EXPECT_EQ(outcome.numbers, (std::vector<int>{2, 5, 9, 14, 17, 23, 28, 31, 38, 44}));
    ASSERT_TRUE(outcome.search.verified);
    EXPECT_EQ(uncoveredSubsets(10, {3, 4}, outcome.search.rows), 0);
    ASSERT_EQ(outcome.rows.size(), outcome.search.rows.size());
    // 210 is C(10,4), the 4-subsets of the ten numbers.
    EXPECT_EQ(outcome.subsets, 210);
    for (std::size_t i = 0; i < outcome.rows.size(); ++i) {
        // Each row's numbers must be what wheelRowNumbers derives from its search row and the
        // sorted numbers.
        EXPECT_EQ(outcome.rows[i].numbers, wheelRowNumbers(outcome.search.rows[i], outcome.numbers));
        EXPECT_GE(outcome.rows[i].powerball, 1);
        EXPECT_LE(outcome.rows[i].powerball, 45);
    }
    // The status follows the search down to the wheel it returns; the chart shows one frequency.
    ASSERT_FALSE(events.found.empty());
    // Read from the back, sorted means each report is at most the one before it, e.g. 30, 28, 28,
    // 25.
    EXPECT_TRUE(std::is_sorted(events.found.rbegin(), events.found.rend()));
    EXPECT_EQ(events.found.back(), static_cast<int>(outcome.rows.size()));
    EXPECT_EQ(events.frequencies, 1);

    // A second run on a fresh recorder with the same default seed must repeat the rows, their
    // Powerballs and both filter counts.
    Recorder again;
    const WheelOutcome repeated = compute(again);
    EXPECT_EQ(repeated.search.rows, outcome.search.rows);
    for (std::size_t i = 0; i < outcome.rows.size(); ++i)
        EXPECT_EQ(repeated.rows[i].powerball, outcome.rows[i].powerball) << i;
    EXPECT_EQ(repeated.refused, outcome.refused);
    EXPECT_EQ(repeated.coveredAfterFilters, outcome.coveredAfterFilters);
}

TEST_F(WheelComputationFixture, TheFiltersAsTheSearchEndsJudgeEachRowOnItsOwn) {
    // The last draw's numbers and one more: every row of "5 if 5" repeats four of them.
    input.numbers.assign(input.recent[0].numbers.begin(), input.recent[0].numbers.end());
    // Adds the smallest number from 1 upward that the draw lacks; if the draw holds 1, the sixth
    // number is 2.
    for (int n = 1; input.numbers.size() < 6; ++n)
        if (std::find(input.numbers.begin(), input.numbers.end(), n) == input.numbers.end())
            input.numbers.push_back(n);
    input.guarantee = {5, 5};

    // This recorder gives no settings, so the input's filters judge every row and all six are
    // refused.
    Recorder limits; // the input's settings: no number of the last draw again
    const WheelOutcome refused = compute(limits);
    EXPECT_EQ(refused.rows.size(), 6u);
    EXPECT_EQ(refused.refused, 6);
    // With six numbers and "5 if 5" there are C(6,5) = 6 subsets, one row each.
    EXPECT_EQ(refused.subsets, 6);
    EXPECT_EQ(refused.coveredAfterFilters, 0);

    // The user turned the filters off while the search ran: every row stays.
    TGenerationSettings off;
    off.limitLastDraw = off.limitSecondLastDraw = off.limitThirdLastDraw = false;
    off.noHistoryHit = off.noRecentHit = off.noGroups = false;
    // The cross-sum band is set to 21..279 along with every limit turned off. currentSettings
    // hands these over when the search ends, and the test expects no row refused.
    off.crossSumMin = 21;
    off.crossSumMax = 279;
    Recorder changed;
    changed.settings = off;
    const WheelOutcome kept = compute(changed);
    EXPECT_EQ(kept.refused, 0);
    EXPECT_EQ(kept.coveredAfterFilters, 6);
}

TEST_F(WheelComputationFixture, AStopEndsTheSearchWithAWheelThatHolds) {
    input.numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    input.guarantee = {3, 3};
    // The budget is raised to 10^12 so it does not end the search. Because stop is true from the
    // start, every stopRequested answer asks to stop, and the returned wheel must still be
    // verified.
    input.search.workBudget = 1'000'000'000'000;
    Recorder events;
    events.stop = true;
    const WheelOutcome outcome = compute(events);
    EXPECT_TRUE(outcome.search.stopped);
    EXPECT_TRUE(outcome.search.verified);
    EXPECT_EQ(events.found.back(), static_cast<int>(outcome.rows.size()));
}

// Duplicate numbers, 0 or 46, and the classes {3,2}, {0,2} and {2,6} must each throw
// invalid_argument before any row count is reported.
TEST_F(WheelComputationFixture, NumbersAndClassesThatMakeNoWheelAreRefused) {
    const struct {
        std::vector<int> numbers;
        WheelClass guarantee;
    } cases[] = {
        {{1, 2, 3, 4}, {2, 2}},       {{1, 2, 3, 4, 4}, {2, 2}}, {{0, 1, 2, 3, 4}, {2, 2}},
        {{1, 2, 3, 4, 46}, {2, 2}},   {{1, 2, 3, 4, 5}, {3, 2}}, {{1, 2, 3, 4, 5}, {0, 2}},
        {{1, 2, 3, 4, 5, 6}, {2, 6}},
    };
    for (const auto& c : cases) {
        input.numbers = c.numbers;
        input.guarantee = c.guarantee;
        Recorder events;
        EXPECT_THROW(compute(events), std::invalid_argument) << c.numbers.size();
        EXPECT_TRUE(events.found.empty());
    }
}

} // namespace
} // namespace tarvik
