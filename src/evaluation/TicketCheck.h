#pragma once

#include "evaluation/RowCheck.h"
#include "generation/RowFilters.h"
#include "generation/Ticket.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvik {

// Rows scored per hit count (0..6) and class: column 0 without a Powerball hit, column 1 with a
// Powerball (or extra) hit, column 2 with both.
using HitTallyTable = std::array<std::array<std::int32_t, 3>, 7>;

// What the ticket check does to one row's controls.
struct TicketRowOutcome {
    bool abandoned = false; // a main number was not a whole number
    RowTexts texts;         // the field texts after the check (sorted main numbers); empty when abandoned
    std::optional<std::string> crossSum; // new cross-sum text; none: keep what is shown
    std::string hitLabel;                // hit count with the Powerball mark, empty when abandoned
    bool hitLabelRed = false;
    std::array<bool, 5> numberLime{}; // hit fields; the others get the window colour
    bool powerballRed = false;
    bool playSound = false;
    RowCheckResult result;
};

struct TicketCheckOutcome {
    std::array<TicketRowOutcome, TicketRows> rows;
    HitTallyTable HitTally{};
    std::optional<RowCheckResult> last; // the row check of the last row that got that far
};

// Scores all twelve rows against the draw: converts the main numbers to bytes, writes the cross
// sum, sorts the row ascending (the texts written back follow the field rule), runs the row check
// and works out colours, labels and the tally.
TicketCheckOutcome checkTicket(const std::array<RowTexts, TicketRows>& rows, const DrawNumbers& draw);
// The same on the fields' texts where they are kept.
using RowTextViews = std::array<std::string_view, 7>;
TicketCheckOutcome checkTicket(const std::array<RowTextViews, TicketRows>& rows, const DrawNumbers& draw);

// The check of rows given as numbers, as `checkTicket` checks them once they are written into the
// fields (a number outside 1..45 leaves its field empty, and such a row is not checked): the tally,
// and the hits of the last row checked. Made without the texts, for checks of many tickets.
struct RowsCheck {
    HitTallyTable tally{};
    std::optional<std::int32_t> lastHits; // none when no row was complete
};
RowsCheck checkRows(std::span<const CandidateRow> rows, const DrawNumbers& draw);

// " + BP" for rows 1, 2, 5 and 6, " + PB" for the others.
const char* powerballMark(int row);

} // namespace tarvik
