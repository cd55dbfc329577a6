#pragma once

#include "app/Controls.h"
#include "evaluation/TicketCheck.h"
#include "generation/Ticket.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tarvik::app {

// The ticket beyond its fields (which are controls): the row locks, the tally of the ticket check
// and the lucky number.
struct TicketState {
    bool CheckEnabled = false; // the ticket check runs when a field changes
    HitTallyTable HitTally{};
    std::array<bool, TicketRows> locked{};
    std::optional<std::int32_t>
        luckyNumber; // the lucky number the user set last (the printed sheet shows it)

    // The controls of the ticket rows, found once: the ticket check and the analyses reach them
    // for every draw.
    struct RowHandles {
        std::array<ControlHandle, 5> numbers;
        ControlHandle powerball, extra, hitLabel, crossSumLabel;
    };
    std::array<RowHandles, TicketRows> rows{};
};

} // namespace tarvik::app
