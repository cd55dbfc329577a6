#pragma once

#include "games/Game.h"
#include "games/GameEvaluation.h"
#include "games/GameRowFilters.h"
#include "generation/GenerationSettings.h"
#include "generation/Random.h"
#include "generation/Ticket.h"

#include <cstdint>
#include <span>
#include <vector>

// The ticket computation for a game other than the original one: the selection pool from the
// game's statistics, the seeded row search through the game's row filters, and the bonus numbers
// of each pool of a drum of its own from that pool's statistics.
namespace tarvik {

// Everything the computation works with: the era, the game's draws in date order and the window
// of them it counts (the draws of the era from `from` up to and including `to`), the settings of
// the original's computation, how many rows it computes and how many candidates it may try.
struct GameComputationInput {
    GameEra era;
    std::span<const GameDraw> draws;
    std::int32_t from = 0;
    std::int32_t to = 0;
    TGenerationSettings settings;
    std::int32_t rowsToCompute = TicketRows;
    std::int32_t runLimit = 0; // candidates at most, over all rows
    // Rows more popular than this (rowPopularity, 1 for an average row) are refused, so that a win
    // is shared with fewer players; 0 leaves it to the settings (avoidPopular, popularityLimit),
    // which are off by default: fixed-seed tickets stay what they are.
    double popularityLimit = 0;
};

// Whether every row asked for was found (`Complete`), or why the search ended early.
enum class GameComputationStatus { Complete, RunLimitReached, PoolTooSmall, Stopped };

struct GameComputationResult {
    std::vector<GameRow> rows; // TicketRows of them; a row without numbers where none was found
    GameComputationStatus status = GameComputationStatus::Complete;
    std::int32_t runs = 0; // candidates tried
};

// The selection pool for the era: the preferred numbers of the settings (frequent, rare and
// overdue numbers, numbers of frequent or rare runs of two, three and four, neighbours of the last
// draw) with extra entries, every number once unless only the preferred ones are wanted, then the
// numbers the settings leave out (the recent draws' whose limit is 0, months, days). `window` is
// the draws the statistics count, in date order.
std::vector<std::uint8_t> buildGamePool(const GameEra& era, std::span<const GameDraw> window,
                                        const TGenerationSettings& settings,
                                        const GameFilterSettings& filters);

// The bonus numbers of the pools the player picks, by the settings' Powerball rule (random, the
// rarest, the longest overdue; numbers drawn within the recent draws refused while others are
// left), each pool from its own statistics.
class GameBonusChooser {
  public:
    GameBonusChooser(const GameEra& era, const GameStatistics& stats, const TGenerationSettings& settings);
    // The picked bonus numbers, pool by pool, each pool's ascending.
    std::vector<int> choose(RandomGenerator& rng) const;

  private:
    struct Pool {
        int count = 1;
        int low = 1, high = 1;    // the drum's numbers
        std::vector<int> allowed; // random mode: the numbers it accepts
        std::vector<int> ranked;  // the other modes: the numbers best first
    };
    std::vector<Pool> pools_;
    bool random_ = true;
};

// Something that may stop the computation; asked before each candidate.
class GameComputationEvents {
  public:
    virtual ~GameComputationEvents() = default;
    virtual bool stopRequested() { return false; }
};

// Computes the rows: deterministic for the generator's seed.
GameComputationResult computeGameTicket(const GameComputationInput& input, RandomGenerator& rng,
                                        GameComputationEvents& events);
GameComputationResult computeGameTicket(const GameComputationInput& input, RandomGenerator& rng);

} // namespace tarvik
