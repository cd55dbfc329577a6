#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvik {

inline constexpr int TicketRows = 12;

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

// The field rule: a text that is a whole number from 1 to 45 becomes its plain decimal form
// ("07" -> "7"); anything else becomes the empty text.
std::string normalizeTicketField(std::string_view text);

// One row as values: 0 means an empty field.
struct TTipRow {
    std::array<std::uint8_t, 5> numbers{};
    std::uint8_t powerball = 0;
    std::uint8_t extra = 0;
    bool locked = false;
};

struct TTicket {
    std::array<TTipRow, TicketRows> rows{};
};

// The seven field texts of a row: five main numbers, the Powerball, the extra field.
using RowTexts = std::array<std::string, 7>;

} // namespace tarvik
