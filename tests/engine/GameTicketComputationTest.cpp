// The ticket computation for the other games: US Powerball on its real history, the failure
// rules, and the bonus numbers each pool gives.
#include "engine/GameTicketComputation.h"

#include "draws/DrawFile.h"
#include "engine/TicketComputation.h"
#include "games/GameHistory.h"
#include "games/GameImport.h"
#include "games/Popularity.h"
#include "support/EngineInputs.h"
#include "support/Sanitizers.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The file is read once, into this static, and every fixture and test here shares the list.
const GameDrawList& usPowerballDraws() {
    static const GameDrawList draws =
        readResultFile(builtInGame("us-powerball"),
                       std::filesystem::path(TARVIK_TEST_DATA_DIR) / "games" / "us-powerball-2010-2026.csv")
            .draws;
    return draws;
}

// Each test gets the newest US Powerball era over the whole real history, from the era's start to
// the last draw's date, with the default run limit.
class GameComputationFixture : public ::testing::Test {
  protected:
    GameComputationFixture() {
        input.era = builtInGame("us-powerball").newestEra();
        input.draws = usPowerballDraws();
        input.from = input.era.from;
        input.to = usPowerballDraws().back().date;
        input.runLimit = input.settings.runLimitThousands * 1000;
    }

    // A fresh generator on every call lets the same seed reproduce a ticket within one test.
    GameComputationResult compute(std::uint32_t seed) {
        RandomGenerator rng;
        rng.seed = seed;
        return computeGameTicket(input, rng);
    }

    GameComputationInput input;
};

TEST_F(GameComputationFixture, TwelveSoundRowsPassTheActiveFiltersAndTheSeedRepeatsThem) {
    input.settings.minEvenOn = true;
    input.settings.forcePair = true;
    const GameComputationResult result = compute(4711);
    ASSERT_EQ(result.status, GameComputationStatus::Complete);
    ASSERT_EQ(result.rows.size(), 12u);
    // Found before the search loosens a filter, so the settings below are those it used.
    EXPECT_LT(result.runs, input.runLimit / 2);

    // Each row checked again from outside the search: its numbers, then the whole filter chain with
    // the rows before it, the three newest draws and the era's history.
    std::vector<GameDraw> era;
    // Keeps only the draws dated from the era's start, the same span the computation was given.
    for (const GameDraw& d : usPowerballDraws())
        if (d.date >= input.era.from) era.push_back(d);
    const GameHistoryIndex history(input.era, era);
    // The three newest draws, newest first.
    const std::array<GameNumberSet, 3> recent = {
        mainNumberSet(era.back()), mainNumberSet(era[era.size() - 2]), mainNumberSet(era[era.size() - 3])};
    const GameFilterSettings filters = gameFilterSettings(input.era, input.settings);
    std::vector<GameNumberSet> earlier;
    for (const GameRow& row : result.rows) {
        // Writing the row as text and parsing it back must give the row unchanged, which also
        // validates its numbers against the era.
        const GameRowParse parsed = parseGameRow(input.era, gameRowText(row));
        ASSERT_TRUE(parsed.row) << gameRowText(row) << ": " << parsed.problem;
        EXPECT_EQ(*parsed.row, row);
        const GameCandidate c = gameCandidate(row);
        // The earlier rows grow as the loop goes, so each row is filtered against exactly the rows
        // found before it.
        EXPECT_TRUE(passesGameRowFilters(c, {earlier, recent, &history}, filters)) << gameRowText(row);
        earlier.push_back(c.main);
    }
    EXPECT_EQ(compute(4711).rows, result.rows);
    // A different seed must change the ticket, so the seed really drives the search.
    EXPECT_NE(compute(4712).rows, result.rows);
}

// With the limit, no row is more popular than it; the limit is what changes the rows.
TEST_F(GameComputationFixture, TheSearchAvoidsRowsMorePopularThanTheLimit) {
    // A run without the limit, on the same seed, measures the most popular row with the newest
    // draw taken as the last one played.
    const GameComputationResult free = compute(4711);
    double highest = 0;
    for (const GameRow& row : free.rows)
        highest = std::max(highest, rowPopularity(input.era, row, &usPowerballDraws().back()));
    // Half the highest popularity leaves at least one of the free rows over the limit.
    input.popularityLimit = highest / 2;
    const GameComputationResult avoiding = compute(4711);
    ASSERT_EQ(avoiding.status, GameComputationStatus::Complete);
    for (const GameRow& row : avoiding.rows)
        EXPECT_LE(rowPopularity(input.era, row, &usPowerballDraws().back()), input.popularityLimit)
            << gameRowText(row);
    EXPECT_NE(avoiding.rows, free.rows);

    // The stored setting asks for the same limit as the caller's.
    const double limit = std::max(1.0, std::floor(highest / 2));
    input.popularityLimit = limit;
    const GameComputationResult byCaller = compute(4711);
    // The caller's limit is cleared so the stored setting alone supplies the limit.
    input.popularityLimit = 0;
    input.settings.avoidPopular = true;
    input.settings.popularityLimit = static_cast<int>(limit);
    EXPECT_EQ(compute(4711).rows, byCaller.rows);
}

// Each case changes a copy of the fixture's input and states the expected status, how many of the
// 12 slots get a row, and whether the runs reach the limit.
TEST_F(GameComputationFixture, TheFailureRulesLeaveRowsEmpty) {
    struct Case {
        const char* what;
        void (*change)(GameComputationInput&);
        GameComputationStatus status;
        std::size_t rowsFound;
        bool runsToTheLimit;
    } cases[] = {
        {"no row passes",
         [](GameComputationInput& i) { i.settings.crossSumMin = 210, i.settings.crossSumMax = 60; },
         GameComputationStatus::RunLimitReached, 0, true},
        {"an empty pool",
         [](GameComputationInput& i) {
             // Asking for only preferred numbers while the overdue preference is off leaves the
             // pool empty.
             i.settings.onlyPreferred = true;
             i.settings.preferOverdue = false;
         },
         GameComputationStatus::PoolTooSmall, 0, true},
        {"three rows asked for", [](GameComputationInput& i) { i.rowsToCompute = 3; },
         GameComputationStatus::Complete, 3, false},
    };
    for (const Case& c : cases) {
        // A copy per case keeps one case's change from leaking into the next.
        GameComputationInput changed = input;
        c.change(changed);
        RandomGenerator rng;
        rng.seed = 99;
        const GameComputationResult result = computeGameTicket(changed, rng);
        EXPECT_EQ(result.status, c.status) << c.what;
        // The result always has 12 slots, filled or not.
        ASSERT_EQ(result.rows.size(), 12u);
        const auto found = std::count_if(result.rows.begin(), result.rows.end(),
                                         [](const GameRow& r) { return !r.main.empty(); });
        EXPECT_EQ(static_cast<std::size_t>(found), c.rowsFound) << c.what;
        EXPECT_EQ(result.runs == changed.runLimit, c.runsToTheLimit) << c.what;
    }
}

TEST(GameBonusChooserTest, EachPoolOfItsOwnDrumGivesItsNumbersByTheRule) {
    // A made-up era with two Lucky Stars from 1..12 beside five main numbers from 1..50.
    GameEra stars;
    stars.mainCount = 5;
    stars.mainHigh = 50;
    stars.bonus = {{"Lucky Stars", 2, false, 1, 12}};
    // Stars 7..12 never drawn; 1 and 2 in the newest draw; 3 and 4 the draw before; 5 and 6 the first.
    const std::vector<GameDraw> draws = {
        {.date = 1, .mainCount = 5, .bonusCount = 2, .main = {1, 2, 3, 4, 5}, .bonus = {5, 6}},
        {.date = 2, .mainCount = 5, .bonusCount = 2, .main = {1, 2, 3, 4, 5}, .bonus = {3, 4}},
        {.date = 3, .mainCount = 5, .bonusCount = 2, .main = {1, 2, 3, 4, 5}, .bonus = {1, 2}},
    };
    const GameStatistics stats = gameStatistics(stars, draws, 0, 3);
    TGenerationSettings s;
    s.powerballNotRecent = false;
    RandomGenerator rng;
    // Stars 7..12 have never been drawn, which ties them as rarest; the rule takes the highest
    // first, giving 11 and 12.
    s.powerballMode = PowerballMode::Rarest; // never drawn: 7..12, the highest first
    EXPECT_EQ(GameBonusChooser(stars, stats, s).choose(rng), (std::vector<int>{11, 12}));
    // The never-drawn stars also wait longest, so the same two are chosen.
    s.powerballMode = PowerballMode::LongestOverdue;
    EXPECT_EQ(GameBonusChooser(stars, stats, s).choose(rng), (std::vector<int>{11, 12}));
    s.powerballNotRecent = true;
    // As the original's rule: a number waiting fewer draws than that is refused, so 1 and 2 (overdue 1)
    // and 3 and 4 (overdue 2) are.
    s.powerballRecentDraws = 3;
    s.powerballMode = PowerballMode::Random;
    // Stars 1..4 are refused, so every random pick is two ascending numbers of 5 or more.
    for (int i = 0; i < 50; ++i) {
        const std::vector<int> picked = GameBonusChooser(stars, stats, s).choose(rng);
        ASSERT_EQ(picked.size(), 2u);
        EXPECT_LT(picked[0], picked[1]);
        EXPECT_GE(picked[0], 5);
    }

    GameEra supplementary = stars;
    // The test expects a chooser for this pool to give no numbers, here with statistics over no
    // draws.
    supplementary.bonus = {{"Supplementary", 2, true}};
    EXPECT_TRUE(
        GameBonusChooser(supplementary, gameStatistics(supplementary, {}, 0, 2), s).choose(rng).empty());
}

// One engine, grown from both: the games' computation over the original's matrix, draws and window
// gives the ticket the original's computation gives, row by row, for these settings and seeds.
TEST(GameTicketComputationTest, TheOriginalsMatrixComputesTheOriginalsTicket) {
    test::TempDir dir;
    ComputationInput original;
    test::startOnRealHistory(original);
    // The original's history is written in its own file format to a temporary folder and read back
    // as game draws, with INT32_MAX as the date cap.
    DrawHistory((dir / "Powerball.dat").string()).rewrite(*original.draws);
    const GameDrawList draws = readGameHistory(dir.path(), originalGame(), INT32_MAX);
    const MessageTable messages;
    original.messages = &messages;

    // Variant 0 keeps the default settings, and each of the other nine turns on one rule or a set
    // of related rules.
    std::vector<TGenerationSettings> variants(10);
    variants[1].powerballMode = PowerballMode::Rarest;
    variants[2].forcePair = true;
    variants[2].minEvenOn = true;
    variants[2].minEven = 3;
    variants[3].preferFrequent = true;
    variants[4].preferPairs = true;
    variants[5].preferRare = true;
    variants[5].preferOverdue = false;
    variants[6].preferTriples = true;
    variants[6].preferQuads = true;
    variants[7].powerballMode = PowerballMode::LongestOverdue;
    variants[8].preferNeighbours = true; // of the Powerball too, a number of the main numbers' range
    variants[9].minPrimesOn = true;      // the Powerball counts among the primes
    // Sanitized builds run one seed to keep the test's run time down.
    const std::vector<std::uint32_t> seeds =
        test::Sanitized ? std::vector<std::uint32_t>{4711} : std::vector<std::uint32_t>{1, 99, 4711, 12345};
    for (std::size_t v = 0; v < variants.size(); ++v)
        for (const std::uint32_t seed : seeds) {
            original.settings = variants[v];
            // Even variants ask for 6 rows and odd ones for 12, so both counts are compared.
            original.rowsToCompute = v % 2 == 0 ? 6 : 12;
            original.runLimit = original.settings.runLimitThousands * 1000;
            // Fresh caches for each run keep statistics from carrying over between variants and
            // seeds.
            CarriedStatistics carried;
            PowerballStatistics powerball;
            ComputationCaches caches{carried, powerball};
            RandomGenerator rng;
            rng.seed = seed;
            ComputationEvents quiet;
            const ComputationResult expected = computeTicket(original, caches, rng, quiet);

            // The games' computation gets the original's first era with the same window, settings,
            // row count and run limit.
            const GameComputationInput input{originalGame().eras.front(),
                                             draws,
                                             static_cast<std::int32_t>(original.window.start),
                                             static_cast<std::int32_t>(original.window.end),
                                             original.settings,
                                             original.rowsToCompute,
                                             original.runLimit};
            // Its own generator with the same seed, so both engines start from the same random
            // state.
            RandomGenerator gameRng;
            gameRng.seed = seed;
            const GameComputationResult games = computeGameTicket(input, gameRng);
            ASSERT_TRUE(expected.withinRunLimit()) << "settings " << v << ", seed " << seed;
            for (std::size_t r = 0; r < static_cast<std::size_t>(original.rowsToCompute); ++r) {
                const CandidateRow& row = expected.rows[r];
                // A first number above zero shows that the original actually found this row.
                ASSERT_GT(row.numbers[0], 0) << "settings " << v << ", seed " << seed << ", row " << r + 1;
                std::string text;
                // Builds "n1,n2,n3,n4,n5,pb", the form gameRowText is expected to give, e.g.
                // "3,14,25,36,47,8".
                for (const int n : row.numbers)
                    text += std::to_string(n) + ",";
                EXPECT_EQ(gameRowText(games.rows[r]), text + std::to_string(row.powerball))
                    << "settings " << v << ", seed " << seed << ", row " << r + 1;
            }
        }
}

} // namespace
} // namespace tarvik
