#pragma once

#include "generation/Ticket.h"

#include <string>
#include <string_view>

namespace tarvik {

// One ticket row as a ticket-file line (without the line end): the five main numbers and the
// Powerball, each followed by a comma, then the extra field: "3,12,19,27,33,7,".
std::string formatTicketLine(const RowTexts& row);

// Splits a line the same way: each of the first six fields is the text before the first comma
// (empty when there is no comma left, the line then stays as it is); the extra field is the rest.
RowTexts parseTicketLine(std::string_view line);

} // namespace tarvik
