#pragma once

#include "engine/TicketComputation.h"
#include "generation/Wheel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tarvik {

// A wheel with what the computation makes of it: its rows with their Powerballs, and what the
// row filters leave of its guarantee.
struct WheelOutcome {
    std::vector<int> numbers; // the player's numbers, ascending
    WheelClass guarantee;
    WheelResult search;
    std::vector<CandidateRow> rows;       // the wheel's rows with their Powerballs
    int refused = 0;                      // rows the active row filters refuse
    std::int64_t subsets = 0;             // the m-subsets of the numbers
    std::int64_t coveredAfterFilters = 0; // of those, covered by the rows the filters keep
};

// The player's numbers ascending, when they make a wheel of the class: 5 to 45 different numbers
// from 1 to 45 and 1 <= t <= m <= 5, for a wheel of at most WheelMaxRows rows (by its lower
// bound). Throws std::invalid_argument otherwise.
std::vector<int> checkedWheelNumbers(std::vector<int> numbers, WheelClass guarantee);

// What happens while a wheel is computed. Every member has a default that does nothing.
class WheelEvents {
  public:
    virtual ~WheelEvents() = default;
    // The search holds a complete wheel of `rows` rows: each time it found a smaller one, and
    // once more when it ended.
    virtual void rowsFound(int rows) { (void)rows; }
    // Asked now and then while the search runs; true ends it with the smallest wheel found so far.
    virtual bool stopRequested() { return false; }
    // The settings as they stand when the search ended (the user may have changed them while it
    // ran): the Powerball rule and the row filters use them. None: the input's settings.
    virtual std::optional<TGenerationSettings> currentSettings() { return std::nullopt; }
    // The Powerball frequency over `window` the Powerball rule chooses from, to be put on the
    // chart before the first row gets its Powerball.
    virtual void powerballFrequency(const StatResult& frequency, const AnalysisWindow& window) {
        (void)frequency, (void)window;
    }
};

// Everything a wheel is computed from, given explicitly.
struct WheelInput {
    std::vector<int> numbers;
    WheelClass guarantee;
    // The seed and time budget of the search; its poll and improvement report are the events'.
    WheelOptions search;
    TGenerationSettings settings; // unless the events give newer ones when the search ended
    std::shared_ptr<const DrawList> draws;
    std::shared_ptr<const HistoryIndex> history; // the history filter's index of `draws`
    AnalysisWindow window;                       // the Powerball rule's window; its start the filters'
    double filterEnd = 0; // the end of the history filters' window, as the statistics run before left it
    std::array<RecentDraw, 3> recent{};
    const MessageTable* messages = nullptr;
};

// A wheel over `numbers` on what a ticket computation would work with: its settings, draws,
// analysis window and recent draws.
WheelInput wheelInput(const ComputationInput& computation, std::vector<int> numbers, WheelClass guarantee,
                      const WheelOptions& search);

// Searches the fewest rows over the numbers that guarantee the class, gives every row a Powerball
// by the settings' Powerball rule and runs the row filters over each row on its own (the rows of
// a wheel share numbers by design, so the overlap between rows is not held against them).
// Throws std::invalid_argument as checkedWheelNumbers does.
WheelOutcome computeWheel(const WheelInput& input, ComputationCaches& caches, RandomGenerator& rng,
                          WheelEvents& events);

} // namespace tarvik
