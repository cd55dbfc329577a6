// The analyses without a window: the replay of the settings and the similarity of draws on values,
// with what they report on the way.
#include "engine/Analyses.h"

#include "i18n/LanguageFile.h"
#include "support/Draws.h"

#include <fstream>
#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The report the command line gives for `command` on the real history, as pinned.
std::vector<std::string> pinnedReport(const std::string& command) {
    std::ifstream in(TARVIK_TEST_DATA_DIR "/pins/real-history.txt");
    std::vector<std::string> lines;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (inside && line.rfind("rc=", 0) == 0) break;
        if (inside) lines.push_back(line);
        inside = inside || line == "$ " + command;
    }
    return lines;
}

class AnalysesFixture : public ::testing::Test {
  protected:
    // The window of the design settings on the real history, with the end date at the draw of
    // `from` as its lookup leaves it.
    void start(CivilDate from, DisplayedDraw& shown, EndDatePicker& end) const {
        end.set(serialFromCivil(from));
        showLookedUpDraw(*draws, lookUpDraw(*draws, true, end.day), shown, end);
    }

    BacktestInput backtest(CivilDate from, std::int32_t lucky) const {
        BacktestInput input;
        ComputationInput& computation = input.computation;
        computation.draws = draws;
        computation.history = std::make_shared<const HistoryIndex>(*draws);
        computation.window.start = DesignStart;
        computation.runLimit = computation.settings.runLimitThousands * 1000;
        computation.rowsToCompute = 6;
        computation.messages = &messages;
        input.from = serialFromCivil(from);
        input.today = serialFromCivil({2013, 3, 10});
        input.lucky = lucky;
        start(from, input.shown, input.end);
        computation.filterEnd = input.end.day; // as the statistic run before the passes left it
        return input;
    }

    SimilarityInput similarity(CivilDate from, int threshold) const {
        SimilarityInput input;
        input.draws = draws;
        start(from, input.shown, input.end);
        input.window = {DesignStart, static_cast<double>(input.end.day)};
        input.until = input.end.day + 10.0;
        input.threshold = threshold;
        input.messages = &messages;
        return input;
    }

    BacktestOutcome replay(const BacktestInput& input, BacktestEvents& events) {
        RandomGenerator rng;
        ComputationCaches caches{carried, powerball};
        return replaySettings(input, caches, rng, events);
    }

    const double DesignStart = serialFromCivil({1997, 11, 5});
    const std::shared_ptr<const DrawList> draws = std::make_shared<const DrawList>(test::realHistory());
    MessageTable messages;
    CarriedStatistics carried;
    PowerballStatistics powerball;
};

TEST_F(AnalysesFixture, TheReplayGivesThePinnedReport) {
    BacktestEvents quiet;
    EXPECT_EQ(replay(backtest({1997, 1, 2}, 4711), quiet).report,
              pinnedReport("backtest --from 1997-01-02 --seed 4711"));
}

// Records the replay's events and asks it to stop once two passes are done.
struct StoppingReplay : BacktestEvents {
    bool stopRequested() override { return finished.size() == 2; }
    ComputationEvents& passStarting(long long pass) override {
        said.push_back("pass " + std::to_string(pass));
        return computation;
    }
    void drawLookedUp(double target, const DrawLookup& lookup) override {
        said.push_back("look up " + std::to_string(static_cast<int>(target)) + " at " +
                       std::to_string(lookup.index));
    }
    void computationStarting(ComputationInput& input) override {
        said.push_back("compute for " + std::to_string(static_cast<int>(input.window.end)));
    }
    void passComputed(const ComputationResult&) override { said.push_back("computed"); }
    void passFinished(long long pass, long long estimate) override { finished.emplace_back(pass, estimate); }

    ComputationEvents computation;
    std::vector<std::string> said;
    std::vector<std::pair<long long, long long>> finished;
};

TEST_F(AnalysesFixture, AStopEndsTheReplayAfterThePassThatRuns) {
    const BacktestInput input = backtest({2012, 6, 7}, 99);
    StoppingReplay events;
    const BacktestOutcome outcome = replay(input, events);
    EXPECT_EQ(outcome.tally.passes, 2);
    EXPECT_EQ(outcome.report[10], "Ziehungen: 2mit je 6Tipp => 12 Reihen");
    // 38 draws after 7 June 2012, and the last one again.
    const std::vector<std::pair<long long, long long>> finished = {{1, 39}, {2, 39}};
    EXPECT_EQ(events.finished, finished);
    // Each pass computes for the end date's draw, then looks up the draw a week later.
    const int day = input.end.day;
    const auto at = std::to_string(input.shown.index);
    const auto next = std::to_string(input.shown.index + 1);
    const std::vector<std::string> said = {
        "pass 1",
        "look up " + std::to_string(day) + " at " + at,
        "compute for " + std::to_string(day),
        "computed",
        "look up " + std::to_string(day + 7) + " at " + next,
        "pass 2",
        "look up " + std::to_string(day + 7) + " at " + next,
        "compute for " + std::to_string(day + 7),
        "computed",
        "look up " + std::to_string(day + 14) + " at " + std::to_string(input.shown.index + 2),
    };
    EXPECT_EQ(events.said, said);
    // Every pass starts from the lucky number: the two tickets' checks add up to twelve rows.
    long long rows = 0;
    for (const auto& counts : outcome.tally.sums)
        rows += counts[0] + counts[1] + counts[2];
    EXPECT_EQ(rows, 12);
}

TEST_F(AnalysesFixture, TheSimilarityGivesThePinnedReport) {
    SimilarityEvents quiet;
    const SimilarityOutcome outcome = compareDraws(similarity({1997, 1, 2}, 5), carried, quiet);
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.report, pinnedReport("similarity --from 1997-01-02"));
}

// Records the draws that reach the threshold; the answer to the `stopAt`th question is No.
struct HitQuestions : SimilarityEvents {
    bool hitReached(const TDrawRecord& draw, const RowCheckResult& check) override {
        hits.emplace_back(draw.Date, check.HitCount);
        return hits.size() != stopAt;
    }
    std::size_t stopAt = 0;
    std::vector<std::pair<double, int>> hits;
};

TEST_F(AnalysesFixture, EveryEarlierDrawAtTheThresholdIsReportedAndNoEndsWithoutAReport) {
    const SimilarityInput input = similarity({2011, 6, 2}, 4);
    HitQuestions all;
    const SimilarityOutcome outcome = compareDraws(input, carried, all);
    ASSERT_TRUE(outcome.completed);
    ASSERT_FALSE(all.hits.empty());
    EXPECT_EQ(static_cast<long long>(all.hits.size()), outcome.earlier[4] + outcome.earlier[5]);
    for (const auto& [date, hits] : all.hits) {
        EXPECT_GE(date, DesignStart);
        EXPECT_GE(hits, 4);
    }

    HitQuestions second;
    second.stopAt = 2;
    const SimilarityOutcome ended = compareDraws(input, carried, second);
    EXPECT_FALSE(ended.completed);
    EXPECT_TRUE(ended.report.empty());
    EXPECT_EQ(second.hits.size(), 2u);
    EXPECT_EQ(second.hits[1], all.hits[1]);
}

// The report counts the passes and their rows with each language's blanks and the number of its
// words; German as its table has always composed the line.
TEST(BacktestReport, CountsPassesAndRowsInEachLanguage) {
    const struct {
        const char* language;
        long long passes;
        std::int32_t rows;
        const char* line;
    } cases[] = {
        {"de", 2, 6, "Ziehungen: 2mit je 6Tipp => 12 Reihen"},
        {"en", 2, 6, "Draws: 2 with 6 rows each => 12 rows"},
        {"en", 1, 1, "Draws: 1 with 1 row each => 1 row"},
        {"fr", 0, 12, "Tirages : 0, 12 grilles par tirage => 0 grilles"},
        {"ru", 1, 2, "Тиражей: 1, 2 комбинации за тираж => 2 комбинации"},
        {"cn", 3, 1, "期数：3，每期 1 注 => 3 注"},
    };
    for (const auto& c : cases) {
        std::ifstream file(std::string(TARVIK_SOURCE_DIR "/data/land/Power_") + c.language + ".txt.meld",
                           std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        MessageTable messages;
        messages.Replace(readTextFileLines(bytes));
        BacktestTally tally;
        tally.passes = c.passes;
        EXPECT_EQ(backtestReport(tally, c.rows, TicketTexts{}, messages)[10], c.line) << c.language;
    }
}

} // namespace
} // namespace tarvik
