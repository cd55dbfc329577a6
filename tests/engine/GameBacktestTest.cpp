// The replay of a game's settings and the random tickets beside it.
#include "engine/GameBacktest.h"

#include "draws/DrawDate.h"
#include "games/ExpectedValue.h"
#include "games/GameImport.h"

#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <random>

namespace tarvik {
namespace {

// Finds the built-in game by its id and throws if the list has no such game, so a test never runs
// against a wrong game.
const Game& usPowerball() {
    for (const Game& game : builtInGames())
        if (game.id == "us-powerball") return game;
    throw std::runtime_error("no US Powerball");
}

// The function-local static reads the result file once, on the first call, and every later test in
// this file gets that same list.
const GameDrawList& usPowerballDraws() {
    static const GameDrawList draws =
        readResultFile(usPowerball(),
                       std::filesystem::path(TARVIK_TEST_DATA_DIR) / "games" / "us-powerball-2010-2026.csv")
            .draws;
    return draws;
}

// Builds a draw of five main numbers and one Powerball; the counts are set by hand because the
// copied arrays alone do not say how many entries are used.
GameDraw draw(std::int32_t date, std::array<std::uint8_t, 5> main, std::uint8_t powerball) {
    GameDraw d;
    d.date = date;
    d.mainCount = 5;
    d.bonusCount = 1;
    std::copy(main.begin(), main.end(), d.main.begin());
    d.bonus[0] = powerball;
    return d;
}

// The replay starts at the newest era's own first draw, while `from` picks the first draw to be
// checked; the run limit is kept in thousands, so the default is multiplied by 1000.
GameBacktestInput inputFor(std::span<const GameDraw> draws, std::int32_t from, std::uint32_t seed) {
    GameBacktestInput input;
    input.era = usPowerball().newestEra();
    input.draws = draws;
    input.start = input.era.from;
    input.from = from;
    input.runLimit = input.settings.runLimitThousands * 1000;
    input.seed = seed;
    return input;
}

TEST(GameBacktest, EachDrawIsCheckedAgainstTheTicketOfTheDrawsBeforeIt) {
    // Six draws of the era (and one of the matrix before it, which no pass counts); the replay
    // from the fourth checks three tickets of two rows.
    const std::int32_t d0 = usPowerball().newestEra().from;
    // The draw at d0 - 4 lies before the era. From d0 + 10 the checked draws are d0 + 10, d0 + 14
    // and d0 + 17, which gives 3 draws, and 3 tickets of 2 rows give 6 rows.
    const GameDrawList draws = {
        draw(d0 - 4, {1, 2, 3, 4, 5}, 1),      draw(d0, {3, 14, 25, 36, 47}, 8),
        draw(d0 + 3, {3, 14, 25, 40, 69}, 8),  draw(d0 + 7, {5, 14, 25, 36, 60}, 2),
        draw(d0 + 10, {3, 14, 30, 36, 47}, 8), draw(d0 + 14, {11, 22, 33, 44, 55}, 26),
        draw(d0 + 17, {3, 14, 25, 36, 47}, 8)};
    GameBacktestInput input = inputFor(draws, d0 + 10, 77);
    input.rowsToCompute = 2;
    // With zero repetitions the test compares only the settings' own counts.
    input.repetitions = 0;
    const GameBacktest backtest = replayGameSettings(input);
    EXPECT_EQ(backtest.draws, 3u);
    EXPECT_EQ(backtest.firstDate, d0 + 10);
    EXPECT_EQ(backtest.lastDate, d0 + 17);
    EXPECT_EQ(backtest.rows, 6);

    // The same tickets by hand: pass n from seed + n over the era's draws up to the one before.
    const GameDrawList era(draws.begin() + 1, draws.end());
    std::map<std::pair<int, int>, long long> expected;
    // Pass 0 computes from draws up to era[2] (d0 + 7) and is checked against era[3] (d0 + 10).
    // Pass 1 uses draws to d0 + 10 and checks d0 + 14, and pass 2 uses draws to d0 + 14 and checks
    // d0 + 17.
    for (std::size_t pass = 0; pass < 3; ++pass) {
        const GameComputationInput computation{input.era,     era, d0, era[pass + 2].date, input.settings, 2,
                                               input.runLimit};
        RandomGenerator rng;
        // Each pass gets its own seed, 77, 78 and 79, just as the replay derives seed + n.
        rng.seed = 77 + static_cast<std::uint32_t>(pass);
        for (const GameRow& row : computeGameTicket(computation, rng).rows)
            if (!row.main.empty()) {
                const GameHitClass hits = checkGameRow(input.era, row, era[pass + 3]).hits;
                // The tally is keyed by (main hits, bonus hits), the same pair the backtest's
                // classes carry.
                ++expected[{hits.main, hits.bonus}];
            }
    }
    long long prizes = 0;
    // Every class's settings count must match the hand tally, and these counts summed must give
    // the any-prize total.
    for (const GameBacktestClass& c : backtest.classes) {
        EXPECT_EQ(c.settings, (expected[{c.hits.main, c.hits.bonus}])) << gameHitClassName(input.era, c.hits);
        prizes += c.settings;
    }
    EXPECT_EQ(backtest.anyPrize.settings, prizes);
}

TEST(GameBacktest, TheSeedRepeatsTheWholeReportAndChanceCentresOnTheExactOdds) {
    // The data file reaches well past this date, so the replay covers more than a hundred draws.
    const std::int32_t from = *parseIsoDate("2025-01-01");
    GameBacktestInput input = inputFor(usPowerballDraws(), from, 4711);
    const GameBacktest first = replayGameSettings(input);
    const GameBacktest again = replayGameSettings(input);
    const Game& game = usPowerball();
    // Two runs on the same input and seed must produce an identical report, line for line.
    EXPECT_EQ(gameBacktestReport(game, input.era, first), gameBacktestReport(game, input.era, again));
    ASSERT_GT(first.draws, 100u);
    // inputFor never sets the repetitions, so 200 is the input's default.
    EXPECT_EQ(first.repetitions, 200);

    // The random tickets' mean lies near what the exact odds of one row give as many rows, and
    // their range holds it.
    const GameRow row{{1, 2, 3, 4, 5}, {1}};
    const GameTicketOdds odds = gameTicketOdds(input.era, std::span(&row, 1));
    double anyPrize = 0;
    for (const GameClassOdds& c : odds.classes)
        anyPrize += c.probability();
    const double expected = anyPrize * static_cast<double>(first.rows);
    EXPECT_NEAR(first.anyPrize.chanceMean, expected, 0.05 * expected);
    // The chance bounds are whole counts, so the expectation is truncated before it is compared.
    EXPECT_LE(first.anyPrize.chanceLow, static_cast<long long>(expected));
    EXPECT_GE(first.anyPrize.chanceHigh, static_cast<long long>(expected));

    const std::vector<std::string> report = gameBacktestReport(game, input.era, first);
    // rfind with position 0 serves as a prefix test.
    EXPECT_NE(std::find_if(report.begin(), report.end(),
                           [](const std::string& l) { return l.rfind("The settings did ", 0) == 0; }),
              report.end());
    EXPECT_NE(report.back().find("by luck alone"), std::string::npos);
}

// The original game's random baseline over the draws a replay checked: its 95 % range holds the
// exact expectation, and about 95 % of single random tickets of as many rows.
TEST(GameBacktest, TheOriginalsChanceBaselineCoversWhatChanceGives) {
    BacktestOutcome outcome;
    // The fixed seed makes the 300 synthetic draws the same on every run.
    std::mt19937 draws(7);
    for (int d = 0; d < 300; ++d) {
        BacktestCheckedDraw checked;
        // Shuffling 1..45 and taking the first five gives five distinct main numbers. The bonus at
        // index 6 is drawn on its own from 1..45, and index 5 is left as it is.
        std::vector<int> drum(45);
        std::iota(drum.begin(), drum.end(), 1);
        std::shuffle(drum.begin(), drum.end(), draws);
        for (std::size_t k = 0; k < 5; ++k)
            checked.numbers[k] = drum[k];
        checked.numbers[6] = std::uniform_int_distribution<int>(1, 45)(draws);
        // Twelve rows per draw over 300 draws gives the 3600 rows expected below.
        checked.rows = 12;
        outcome.checked.push_back(checked);
    }
    // sums[5][1] is five main hits plus the bonus, the class that the report's third line names
    // 5+PB.
    outcome.tally.sums[5][1] = 1; // the settings hit the jackpot once
    const GameBacktest baseline = originalChanceBaseline(outcome, 400, 4711);
    EXPECT_EQ(baseline.draws, 300u);
    EXPECT_EQ(baseline.rows, 3600);
    const GameEra& era = originalGame().newestEra();
    double paid = 0;
    // A row counts as paid when it has three or more main hits or any bonus hit.
    for (const ClassChance& c : rowClassChances(era))
        if (c.hits.main >= 3 || c.hits.bonus >= 1) paid += c.probability;
    const double expected = 3600 * paid;
    EXPECT_LE(baseline.anyPrize.chanceLow, expected);
    EXPECT_GE(baseline.anyPrize.chanceHigh, expected);
    // The mean of 400 tickets, each with a count near Poisson(expected), has a standard deviation
    // of about sqrt(expected / 400), so three of those is a wide margin.
    EXPECT_NEAR(baseline.anyPrize.chanceMean, expected, 3 * std::sqrt(expected / 400));
    EXPECT_EQ(baseline.anyPrize.settings, 1);
    EXPECT_EQ(baseline.classes.front().settings, 1);

    int covered = 0;
    // Seeds 1000 to 1099 each give a single random ticket. A 95 % range should hold about 95 of
    // them, and at least 85 is required to leave room for chance.
    for (std::uint32_t trial = 0; trial < 100; ++trial) {
        const double single = originalChanceBaseline(outcome, 1, 1000 + trial).anyPrize.chanceMean;
        covered += single >= static_cast<double>(baseline.anyPrize.chanceLow) &&
                           single <= static_cast<double>(baseline.anyPrize.chanceHigh)
                       ? 1
                       : 0;
    }
    EXPECT_GE(covered, 85);

    const std::vector<std::string> lines = originalBaselineLines(baseline, 4711);
    EXPECT_EQ(lines[1],
              "Chance: 400 random tickets of as many rows over the same 300 draws (3600 rows, seed 4711)");
    EXPECT_EQ(lines[3].rfind("5+PB\t1\t", 0), 0u) << lines[3];
    EXPECT_EQ(lines.back().rfind("Beware: whoever tries many settings", 0), 0u);
}

} // namespace
} // namespace tarvik
