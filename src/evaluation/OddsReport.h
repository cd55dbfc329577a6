#pragma once

#include "evaluation/TicketOdds.h"
#include "generation/Ticket.h"
#include "i18n/MessageTable.h"

#include <span>
#include <string>
#include <vector>

namespace tarvik {

// The ticket's complete rows (five different numbers 1..45 and a Powerball 1..45); others are left out.
std::vector<OddsRow> ticketOddsRows(std::span<const RowTexts> rows);

// A heading, then one line per class: the class, "1 zu X" and the fraction, separated by tabs.
std::vector<std::string> oddsLines(const TicketOdds& odds, const MessageTable& messages);

} // namespace tarvik
