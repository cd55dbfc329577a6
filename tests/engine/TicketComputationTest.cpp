// The ticket computation without a window: its inputs are values, its outcome rows and events.
#include "engine/TicketComputation.h"

#include "games/Popularity.h"
#include "support/Draws.h"
#include "support/EngineInputs.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace tarvik {
namespace {

class ComputationFixture : public ::testing::Test {
  protected:
    ComputationFixture() {
        test::startOnRealHistory(input);
        input.runLimit = input.settings.runLimitThousands * 1000;
        input.messages = &messages;
    }

    ComputationResult compute(std::uint32_t seed, ComputationEvents& events) {
        RandomGenerator rng;
        rng.seed = seed;
        ComputationCaches caches{carried, powerball};
        return computeTicket(input, caches, rng, events);
    }
    ComputationResult compute(std::uint32_t seed) {
        ComputationEvents quiet;
        return compute(seed, quiet);
    }

    MessageTable messages;
    CarriedStatistics carried;
    PowerballStatistics powerball;
    ComputationInput input;
};

TEST_F(ComputationFixture, TheSameInputsGiveTheSameTicketAndEveryRowPassesTheFilters) {
    const ComputationResult first = compute(4711);
    ASSERT_TRUE(first.withinRunLimit());
    const ComputationResult again = compute(4711);
    for (std::size_t r = 0; r < TicketRows; ++r) {
        EXPECT_EQ(first.rows[r].numbers, again.rows[r].numbers) << r;
        EXPECT_EQ(first.rows[r].powerball, again.rows[r].powerball) << r;
    }
    EXPECT_NE(compute(4712).rows[0].numbers, first.rows[0].numbers);

    // Each row, checked against the rows before it, the recent draws and the history.
    std::vector<std::array<int, 5>> earlier;
    for (const CandidateRow& row : first.rows) {
        EXPECT_TRUE(std::is_sorted(row.numbers.begin(), row.numbers.end()));
        EXPECT_EQ(std::set<int>(row.numbers.begin(), row.numbers.end()).size(), 5u);
        EXPECT_GE(row.powerball, 1);
        EXPECT_LE(row.powerball, 45);
        CandidateRow tested = row;
        tested.crossSum = 0;
        for (int n : row.numbers)
            tested.crossSum += n;
        const RowFilterContext context{
            earlier,
            {input.recent[0].numbers, input.recent[1].numbers, input.recent[2].numbers},
            *input.history,
            input.window.start,
            input.filterEnd};
        EXPECT_TRUE(passesRowFilters(tested, context, input.settings));
        earlier.push_back(row.numbers);
    }
}

// Records what a computation reports and answers as a window would.
struct Recorder : ComputationEvents {
    std::vector<ComputationStatistic> statistics;
    std::vector<int> finished;
    std::vector<std::int32_t> relaxedAt;
    std::int32_t stopAfter = -1; // candidates, then the stop is asked for
    std::int32_t candidates = 0;
    int keepNumbers = 0; // the number list leaves the pool with the numbers 1..keepNumbers
    bool declineList = false;

    void statistic(ComputationStatistic which, const StatResult&, const AnalysisWindow&,
                   const std::optional<std::array<std::uint8_t, 8>>&) override {
        statistics.push_back(which);
    }
    bool numberList(TSelectionPool& pool) override {
        if (keepNumbers > 0) {
            pool.entries.clear();
            for (int n = 1; n <= keepNumbers; ++n)
                pool.entries.push_back(static_cast<std::uint8_t>(n));
        }
        return !declineList;
    }
    bool stopRequested() override { return stopAfter >= 0 && candidates >= stopAfter; }
    void relaxed(const Relaxation&, std::int32_t runs) override { relaxedAt.push_back(runs); }
    void candidate(int, const CandidateRow&, std::int32_t) override { ++candidates; }
    void rowFinished(int row, const CandidateRow&, int, bool) override { finished.push_back(row); }
};

TEST_F(ComputationFixture, ThePoolsStatisticsComeFirstAndThePowerballFrequencyStaysOnTheChart) {
    input.settings.preferPairs = true;
    input.settings.preferFrequent = true;
    Recorder events;
    const ComputationResult result = compute(5, events);
    ASSERT_GE(events.statistics.size(), 3u);
    EXPECT_EQ(events.statistics.front(), ComputationStatistic::Pairs);
    EXPECT_EQ(events.statistics.back(), ComputationStatistic::PowerballFrequency);
    // The frequent numbers' distribution sets the end of the filters' window.
    ASSERT_TRUE(result.endLeft.has_value());
    EXPECT_EQ(*result.endLeft, input.window.end);
    EXPECT_EQ(*result.startLeft, input.window.start);
    EXPECT_EQ(events.finished, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(ComputationFixture, LockedRowsAreKeptAndTheOthersKeepTheirDistanceFromThem) {
    input.locked[0] = LockedRow{{1, 2, 3, 4, 5}, 6, 7};
    input.settings.limitMaxOverlap = true;
    input.settings.maxOverlap = 1;
    const ComputationResult result = compute(17);
    EXPECT_EQ(result.rows[0].numbers, (std::array<int, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(result.extras[0], 7);
    for (std::size_t r = 1; r < TicketRows; ++r) {
        if (result.rows[r].powerball != 0) {
            EXPECT_LE(rowOverlap(result.rows[r].numbers, result.rows[0].numbers), 1);
        }
    }
}

TEST_F(ComputationFixture, HowAComputationEndsEarly) {
    {
        // Stopped: the rows after the stop stay empty.
        Recorder events;
        events.stopAfter = 3;
        const ComputationResult result = compute(1, events);
        EXPECT_EQ(result.rows[11].powerball, 0);
        EXPECT_EQ(result.rows[11].numbers, (std::array<int, 5>{}));
    }
    {
        // The number list cancelled: no row is written.
        Recorder events;
        events.declineList = true;
        input.settings.showNumberList = true;
        const ComputationResult result = compute(1, events);
        EXPECT_TRUE(result.declined);
        EXPECT_FALSE(result.withinRunLimit());
        EXPECT_TRUE(events.finished.empty());
    }
    {
        // Fewer than five different numbers can never make a row: the runs are used up at once.
        Recorder events;
        events.keepNumbers = 4;
        input.settings.showNumberList = true;
        const ComputationResult result = compute(1, events);
        EXPECT_EQ(result.runs, input.runLimit);
        EXPECT_FALSE(result.withinRunLimit());
        EXPECT_EQ(events.candidates, 0);
        for (const CandidateRow& row : result.rows)
            EXPECT_EQ(row.powerball, 0);
    }
}

TEST_F(ComputationFixture, TheSearchLoosensItsFiltersAsTheRunsRunOut) {
    // No row can pass: every run is used, and the relaxations come at their runs.
    input.settings.crossSumMin = 250;
    input.settings.crossSumMax = 260;
    input.settings.forcePair = true;
    input.runLimit = 50000;
    input.rowsToCompute = 3;
    Recorder events;
    const ComputationResult result = compute(2, events);
    EXPECT_EQ(result.runs, 50000);
    EXPECT_EQ(events.relaxedAt, (std::vector<std::int32_t>{25000}));
    // Row 3 is searched only when the runs are not used up by then: lock rows 1 and 2.
    input.locked[0] = LockedRow{{1, 2, 3, 4, 5}, 1, 0};
    input.locked[1] = LockedRow{{6, 7, 8, 9, 10}, 1, 0};
    Recorder later;
    compute(2, later);
    EXPECT_EQ(later.relaxedAt, (std::vector<std::int32_t>{25000, 30000, 40000, 45000}));
}

// Asked to avoid popular rows, by the settings or by the caller, the search refuses every row more
// popular than the limit (the shown draw counting as the last one played again).
TEST_F(ComputationFixture, TheSearchAvoidsRowsMorePopularThanTheLimit) {
    const GameEra& era = originalGame().newestEra();
    GameDraw last;
    last.mainCount = 5;
    last.bonusCount = 1;
    for (std::size_t k = 0; k < 5; ++k)
        last.main[k] = static_cast<std::uint8_t>(input.recent[0].numbers[k]);
    const auto popularity = [&](const CandidateRow& row) {
        return rowPopularity(era, GameRow{{row.numbers.begin(), row.numbers.end()}, {}}, &last);
    };
    const ComputationResult free = compute(4711);
    ASSERT_TRUE(std::any_of(free.rows.begin(), free.rows.end(),
                            [&](const CandidateRow& row) { return popularity(row) > 1; }));

    input.settings.avoidPopular = true;
    input.settings.popularityLimit = 1;
    const ComputationResult bySettings = compute(4711);
    input.settings.avoidPopular = false;
    input.popularityLimit = 1;
    const ComputationResult byCaller = compute(4711);
    ASSERT_TRUE(bySettings.withinRunLimit());
    for (std::size_t r = 0; r < TicketRows; ++r) {
        EXPECT_LE(popularity(bySettings.rows[r]), 1.0) << r;
        EXPECT_EQ(bySettings.rows[r].numbers, byCaller.rows[r].numbers) << r;
    }
}

TEST(RecentDraws, StepBackFromTheShownDrawAndStayOnTheFirst) {
    const DrawList draws = {test::draw({2000, 1, 6}, {1, 2, 3, 4, 5, 0, 6, 0}),
                            test::draw({2000, 1, 13}, {7, 8, 9, 10, 11, 0, 12, 0})};
    const RecentDraw shown{{7, 8, 9, 10, 11}, 12};
    const auto recent = recentDrawsAt(draws, 1, shown);
    EXPECT_EQ(recent[0].numbers, shown.numbers);
    EXPECT_EQ(recent[1].numbers, (std::array<int, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(recent[2].numbers, (std::array<int, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(recent[2].powerball, 6);
    const auto none = recentDrawsAt({}, 0, shown);
    EXPECT_EQ(none[1].numbers, (std::array<int, 5>{}));
}

} // namespace
} // namespace tarvik
