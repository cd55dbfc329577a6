#pragma once

#include "app/Controls.h"
#include "generation/Ticket.h"
#include "output/TicketFile.h"

#include <array>
#include <string_view>

namespace tarvik::app {

// The controls that hold one ticket row on the ticket page. Their names are also the keys under
// which the row is stored and translated.
struct TicketRowControls {
    const char* label;                  // row label, click toggles the lock
    std::array<const char*, 5> numbers; // main-number fields
    const char* powerball;              // Powerball field
    const char* extra;                  // hidden seventh field
    const char* editButton;             // opens the row in the number-selection dialog
    const char* hitLabel;               // hits against the shown draw
    const char* crossSumLabel;          // sum of the five main numbers
};

// Rows 1..12 at index 0..11.
const std::array<TicketRowControls, TicketRows>& ticketRowControls();

// The row (1..12) whose field, label or display has this name, or 0.
int ticketRowOfControl(std::string_view name);
bool isTicketField(std::string_view name);

// The ticket grid, the rows-to-compute spin and the shown-draw controls.
void declareTicketControls(ControlSet& controls);

// The texts of the ticket's fields, row by row: five numbers, the Powerball and the extra field.
TicketTexts ticketFieldTexts(const ControlSet& controls);

} // namespace tarvik::app
