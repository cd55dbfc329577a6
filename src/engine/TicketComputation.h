#pragma once

#include "draws/DrawFile.h"
#include "generation/GenerationSettings.h"
#include "generation/PowerballChoice.h"
#include "generation/Random.h"
#include "generation/RowFilters.h"
#include "generation/SelectionPool.h"
#include "generation/Ticket.h"
#include "i18n/MessageTable.h"
#include "stats/Statistics.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tarvik {

// The analysis window as a value: the statistics count the draws after `start` up to `end`, the
// history filter the same draws, the recent-hit filter the draws before `end`.
struct AnalysisWindow {
    double start = 0;
    double end = 0;
};

// The draw of the end date and the two before it, as the computation compares candidates with
// them: `at` is the position of the end date's draw (the shown draw), `shown` its numbers as they
// stand. An empty history gives zeros for the earlier two.
std::array<RecentDraw, 3> recentDrawsAt(const DrawList& draws, std::int32_t at, const RecentDraw& shown);

// The statistics a computation runs, in the order it runs them; the last one stays on the chart.
enum class ComputationStatistic { Pairs, Triples, Quadruples, Distribution, Overdue, PowerballFrequency };

// The Powerball statistics of one snapshot and window: they cannot change while both stay the
// same, so they are made once and kept between computations.
struct PowerballStatistics {
    std::shared_ptr<const DrawList> draws;
    AnalysisWindow window;
    StatResult frequency; // the Powerball frequency as the chart shows it
    PowerballChooser chooser;
    bool onChart = false; // the frequency was shown since the statistics were made or the run began
};

// What a computation keeps between runs: the window statistics and the Powerball statistics.
struct ComputationCaches {
    CarriedStatistics& carried;
    PowerballStatistics& powerball;
};

// Chooses a candidate's Powerball by the settings' Powerball rule, from the Powerball statistics
// of the window (made again when the snapshot or the window changed). `showFrequency` is true
// when the Powerball frequency is to be put on the chart (the first choice of a run).
struct PowerballPick {
    int powerball = 0;
    bool showFrequency = false;
};
PowerballPick choosePowerballIn(ComputationCaches& caches, const std::shared_ptr<const DrawList>& draws,
                                const AnalysisWindow& window, const TGenerationSettings& settings,
                                const MessageTable& messages, RandomGenerator& rng);

// What the search loosens as its runs run out: half way the forced pair goes; near the end of the
// runs of rows 3 to 12 the history and recent-draw limits, step by step.
struct Relaxation {
    bool forcePairOff = false;
    std::optional<int> historyHitSize, maxLastDraw, maxSecondLastDraw;
    void applyTo(TGenerationSettings& settings) const;
};

// What happens while a ticket is computed, for the one who runs it to show or to act on. Every
// member has a default that does nothing, so a caller without a window overrides none.
class ComputationEvents {
  public:
    virtual ~ComputationEvents() = default;
    // A progress text of the selection pool's stages.
    virtual void status(const std::string& text) { (void)text; }
    // A statistic the pool or the Powerball rule ran over `window`; the group statistics give the
    // numbers of the last draw they counted.
    virtual void statistic(ComputationStatistic which, const StatResult& result, const AnalysisWindow& window,
                           const std::optional<std::array<std::uint8_t, 8>>& lastCounted) {
        (void)which, (void)result, (void)window, (void)lastCounted;
    }
    // The selection pool before the rows are searched, for the player to change; false ends the
    // computation before any row is written.
    virtual bool numberList(TSelectionPool& pool) {
        (void)pool;
        return true;
    }
    // The search's pause points: every `idleEvery()` candidates and after each row, with the
    // candidates tried so far. True when the caller let the user act (the settings may have
    // changed since).
    virtual int idleEvery() const { return 16; }
    virtual bool idle(std::int32_t runs) {
        (void)runs;
        return false;
    }
    virtual bool stopRequested() { return false; }
    // The settings as they stand now, read at the pause points that let the user act and after the
    // search relaxed a filter; none: the computation goes on with its own.
    virtual std::optional<TGenerationSettings> currentSettings() { return std::nullopt; }
    // The search relaxed its filters; the computation's own settings have the new values already.
    virtual void relaxed(const Relaxation& relaxation, std::int32_t runs) { (void)relaxation, (void)runs; }
    // The pool is made (and the number list closed): the rows are searched next.
    virtual void searchStarting() {}
    // A candidate for row 1..12 that is about to be tested, the `runs`th of the computation.
    virtual void candidate(int row, const CandidateRow& candidate, std::int32_t runs) {
        (void)row, (void)candidate, (void)runs;
    }
    // Row 1..12 is finished: its numbers ascending with its Powerball (zeros when none was found).
    virtual void rowFinished(int row, const CandidateRow& result, int extra, bool locked) {
        (void)row, (void)result, (void)extra, (void)locked;
    }
};

// A row of the ticket the player locked: it keeps its numbers, and later rows are compared with it.
struct LockedRow {
    std::array<int, 5> numbers{};
    int powerball = 0;
    int extra = 0;
};

// Everything a computation works with, given explicitly.
struct ComputationInput {
    TGenerationSettings settings;
    std::shared_ptr<const DrawList> draws;
    std::shared_ptr<const HistoryIndex> history; // the history filter's index of `draws`
    AnalysisWindow window;                       // the window chosen for the statistics
    // The end of the window the history filters use until a statistic of this computation sets it:
    // the one the statistics run before left.
    double filterEnd = 0;
    std::array<RecentDraw, 3> recent{};
    std::array<std::optional<LockedRow>, TicketRows> locked{};
    std::int32_t rowsToCompute = TicketRows;
    std::int32_t runLimit = 0; // candidates at most, over all rows
    const MessageTable* messages = nullptr;
    // Rows more popular than this are refused whatever the settings say; 0 leaves it to them.
    double popularityLimit = 0;
};

struct ComputationResult {
    std::array<CandidateRow, TicketRows> rows{}; // numbers ascending; zeros where none was found
    std::array<int, TicketRows> extras{};        // the locked rows' extra numbers
    std::int32_t runs = 0;                       // candidates tried
    bool declined = false;                       // the number list was cancelled: no row was written
    // True when the search ended before its run limit (done or stopped, not given up).
    bool withinRunLimit() const { return !declined && runs < runLimit; }
    std::int32_t runLimit = 0;
    // The window the statistics of the computation leave for those that come after it; a date no
    // statistic set has no value.
    std::optional<double> startLeft, endLeft;
};

// Computes a ticket: builds the selection pool from the statistics the settings prefer, then
// searches each unlocked row among random candidates until one passes the row filters, relaxing
// the filters as the runs run out.
ComputationResult computeTicket(const ComputationInput& input, ComputationCaches& caches,
                                RandomGenerator& rng, ComputationEvents& events);

} // namespace tarvik
