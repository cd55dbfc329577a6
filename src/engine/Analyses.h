#pragma once

#include "engine/DrawLookup.h"
#include "engine/TicketComputation.h"
#include "evaluation/RowCheck.h"
#include "generation/Ticket.h"
#include "i18n/MessageTable.h"
#include "output/TicketFile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarvik {

// ---- The replay of the settings over past draws ----

// What the replay adds up: the ticket check's tally of every pass (by hits, without and with the
// Powerball), and the passes.
struct BacktestTally {
    std::array<std::array<long long, 3>, 6> sums{};
    long long passes = 0;
};

struct BacktestInput {
    // The computation of every pass (settings, draws, history index, the window's start date, the
    // history filters' end date, locked rows, rows, run limit, messages). The window's end date,
    // the recent draws and the filters' end date follow the passes.
    ComputationInput computation;
    TicketTexts ticket{};   // the ticket as it stands: the report gives its odds when no pass ran
    double from = 0;        // the date chosen: the first pass computes the ticket for its draw
    double today = 0;       // a replay from today runs no pass
    std::int32_t lucky = 0; // every pass's computation starts from this lucky number
    DisplayedDraw shown;    // the draw on display, as the lookup of `from` left it
    EndDatePicker end;      // the end date, as that lookup moved it
};

// What happens while the settings are replayed. Every member has a default that does nothing.
class BacktestEvents {
  public:
    virtual ~BacktestEvents() = default;
    // Asked before every pass: true ends the replay with the passes done so far.
    virtual bool stopRequested() { return false; }
    // Pass `pass` begins; its computation reports to the sink returned.
    virtual ComputationEvents& passStarting(long long pass) {
        (void)pass;
        return quiet_;
    }
    // The end date (at `target`) was looked up: the pass's draw before its computation, the draw
    // after it once the end date moved a week on.
    virtual void drawLookedUp(double target, const DrawLookup& lookup) { (void)target, (void)lookup; }
    // The pass's computation is about to run on `input`, which the caller may bring up to date
    // (settings, locked rows, rows and run limit changed meanwhile).
    virtual void computationStarting(ComputationInput& input) { (void)input; }
    virtual void passComputed(const ComputationResult& result) { (void)result; }
    // Pass `pass` of about `estimate` is done: its ticket was checked against the next draw.
    virtual void passFinished(long long pass, long long estimate) { (void)pass, (void)estimate; }

  private:
    ComputationEvents quiet_;
};

// A draw a pass checked its ticket against, and the rows it checked.
struct BacktestCheckedDraw {
    DrawNumbers numbers{};
    int rows = 0;
};

struct BacktestOutcome {
    BacktestTally tally;
    std::vector<BacktestCheckedDraw> checked; // pass by pass
    TicketTexts ticket{};                     // the ticket of the last pass, as its check left it
    std::vector<std::string> report;          // the lines of the report
};

// Replays the settings from the chosen date on: each pass computes a ticket from the lucky number
// for the end date's draw, moves the end date a week on, looks up its draw and checks the ticket
// against it. The passes go on while the end date moves.
BacktestOutcome replaySettings(const BacktestInput& input, ComputationCaches& caches, RandomGenerator& rng,
                               BacktestEvents& events);

// The replay's report: the tally, what chance gives as many rows, the odds of the ticket.
std::vector<std::string> backtestReport(const BacktestTally& tally, std::int32_t rowsPerPass,
                                        const TicketTexts& ticket, const MessageTable& messages);

// ---- The similarity of draws with the earlier and the next draws ----

// Draws counted by the hits a row has in them, 0..6.
using HitCounts = std::array<long long, 7>;

struct SimilarityInput {
    std::shared_ptr<const DrawList> draws;
    // The earlier draws a step compares: from `start` on, before `end`; the end follows the steps.
    AnalysisWindow window;
    DisplayedDraw shown; // the draw on display: the first step compares it
    EndDatePicker end;   // the end date, at the shown draw
    // The steps go on while the shown draw is before this date; after the first step, before the
    // last record's date.
    double until = 0;
    int threshold = 5;    // an earlier draw sharing this many numbers is reported
    TicketTexts ticket{}; // as the ticket check left it
    std::array<bool, TicketRows> locked{};
    std::int32_t hitCount = 0; // the hits of the row the ticket check scored last
    const MessageTable* messages = nullptr;
};

class SimilarityEvents {
  public:
    virtual ~SimilarityEvents() = default;
    // Asked before every step: true ends the analysis with the steps done so far.
    virtual bool stopRequested() { return false; }
    // A step begins: the ticket's unlocked rows are cleared and the shown draw becomes row 1
    // (`row`, its fields); the steps go on until `until`.
    virtual void stepStarting(const DisplayedDraw& shown, const RowTexts& row, double until) {
        (void)shown, (void)row, (void)until;
    }
    // An earlier draw shares `threshold` numbers or more with row 1 (`check`): false ends the
    // analysis without a report.
    virtual bool hitReached(const TDrawRecord& draw, const RowCheckResult& check) {
        (void)draw, (void)check;
        return true;
    }
    // The earlier draws were compared: the last of them is on display with row 1's check.
    virtual void earlierDrawsChecked(const DisplayedDraw& shown, const RowCheckResult& check) {
        (void)shown, (void)check;
    }
    // The next draw is shown (with the end date at it) and the ticket checked against it.
    virtual void stepped(const DisplayedDraw& shown) { (void)shown; }
};

struct SimilarityOutcome {
    bool completed = false; // false: ended at a hit, without a report
    HitCounts earlier{}, next{};
    std::vector<std::string> report;
};

// Compares each draw from the shown one on with the earlier draws of the window (the shared
// numbers of each, a question at the threshold) and with the next draw.
SimilarityOutcome compareDraws(const SimilarityInput& input, CarriedStatistics& carried,
                               SimilarityEvents& events);

std::vector<std::string> similarityReport(const HitCounts& earlier, const HitCounts& next,
                                          const MessageTable& messages);

} // namespace tarvik
