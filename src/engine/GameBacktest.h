#pragma once

#include "engine/Analyses.h"
#include "engine/GameTicketComputation.h"
#include "games/Game.h"
#include "games/GameEvaluation.h"
#include "generation/GenerationSettings.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The replay of the settings over the past draws of a game other than the original one, beside
// random tickets of as many rows over the same draws: did the settings do better than chance?
namespace tarvik {

struct GameBacktestInput {
    GameEra era;
    std::span<const GameDraw> draws; // the game's draws in date order
    std::int32_t start = 0;          // the statistics count the era's draws from here on
    std::int32_t from = 0;           // the first draw replayed (at least the era's second draw)
    TGenerationSettings settings;
    std::int32_t rowsToCompute = TicketRows;
    std::int32_t runLimit = 0;
    std::uint32_t seed = 0; // the ticket for the n-th draw replayed (from 0) starts from seed + n
    int repetitions = 200;  // random tickets over all the draws, this many times
};

// One hit class: the rows the settings had in it, and what the repetitions of random tickets had:
// their mean and the range that holds 95 % of them (the 2.5th to the 97.5th percentile).
struct GameBacktestClass {
    GameHitClass hits;
    long long settings = 0;
    double chanceMean = 0;
    long long chanceLow = 0;
    long long chanceHigh = 0;
};

struct GameBacktest {
    std::size_t draws = 0; // the draws replayed
    std::int32_t firstDate = 0;
    std::int32_t lastDate = 0;
    long long rows = 0; // the rows checked, each draw's as many as its ticket had
    int repetitions = 0;
    std::vector<GameBacktestClass> classes; // the era's paid classes, best first
    GameBacktestClass anyPrize;             // the rows in any of them (its `hits` unused)
};

// For each draw of the era from `from` on: the ticket computed over the draws before it, checked
// against it; then the same draws with random tickets (rows drawn uniformly from the matrix, as
// many as each draw's ticket had), `repetitions` times from the seed. Deterministic for the seed.
GameBacktest replayGameSettings(const GameBacktestInput& input, GameComputationEvents& events);
GameBacktest replayGameSettings(const GameBacktestInput& input);

// The chance block alone: random rows (uniform over the era's matrix), as many for each draw as
// `rowsPerDraw` gives, checked against the draws, `backtest.repetitions` times from the seed; fills
// the chance figures of each class of `backtest.classes` and of `anyPrize` (whose `settings` counts
// the caller gives).
void compareWithChance(const GameEra& era, std::span<const GameDraw> draws, std::span<const int> rowsPerDraw,
                       std::uint32_t seed, GameBacktest& backtest);

// The words of the chance comparison, English unless a caller gives its language's; %1, %2 ...
// stand for the values, "|" in the table's head for a column break.
struct ChanceTexts {
    // Another game's backtest: its title (the game, the matrix), and its draws (the count, the first
    // and the last date, the rows checked) or that there were none.
    std::string title = "Backtest of the settings for %1 (%2)";
    std::string noDraw = "No draw to replay.";
    std::string replayed =
        "%1 draws from %2 to %3, each checked against the ticket computed from the draws before it: %4 rows";
    std::string heading = "Chance: random tickets of as many rows over the same draws, %1 times";
    // The original game's: repetitions, draws, rows, seed.
    std::string originalHeading =
        "Chance: %1 random tickets of as many rows over the same %2 draws (%3 rows, seed %4)";
    std::string tableHead = "class|settings|chance mean|chance 95 %|verdict";
    std::string above = "above chance";
    std::string below = "below chance";
    std::string within = "within chance";
    std::string anyPrize = "any prize";
    std::string range = "%1 to %2";
    std::string nothingDrawn = "No random tickets were drawn: there is nothing to compare with.";
    // The winning rows and the range.
    std::string better =
        "The settings did better than chance: %1 winning rows, more than 95 % of random tickets have (%2).";
    std::string worse =
        "The settings did worse than chance: %1 winning rows, fewer than 95 % of random tickets have (%2).";
    std::string same =
        "The settings did no better than chance: %1 winning rows, within what random tickets have (%2).";
    std::string warning = "Beware: whoever tries many settings finds one that beats chance by luck alone; "
                          "about 1 in 40 worthless settings lands above this range. Only a result that "
                          "holds on later draws means anything.";
};

// The comparison's lines: the class table (each class named by `className`), the verdict and the
// warning that trying many settings finds a lucky one by accident.
std::vector<std::string>
chanceComparisonLines(const GameBacktest& backtest,
                      const std::function<std::string(const GameHitClass&)>& className,
                      const ChanceTexts& texts = {});

// The report: per class the settings' rows beside chance's mean and range, a plain verdict, and
// the warning that trying many settings finds a lucky one by accident.
std::vector<std::string> gameBacktestReport(const Game& game, const GameEra& era,
                                            const GameBacktest& backtest, const ChanceTexts& texts = {});

// The original game's replay beside `repetitions` random tickets of as many rows over the same
// draws (seeded): the settings' rows per class from the replay's tally, chance's from the repetitions.
GameBacktest originalChanceBaseline(const BacktestOutcome& outcome, int repetitions, std::uint32_t seed);
// Its lines, to follow the replay's report.
std::vector<std::string> originalBaselineLines(const GameBacktest& baseline, std::uint32_t seed,
                                               const ChanceTexts& texts = {});

} // namespace tarvik
