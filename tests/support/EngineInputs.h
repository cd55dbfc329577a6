#pragma once

#include "engine/TicketComputation.h"
#include "support/Draws.h"

#include <memory>

namespace tarvik::test {

// Starts an engine's input on the real history: its index, the design analysis window up to the
// last draw, and the last draw with the two before it as the recent draws.
template <class Input> void startOnRealHistory(Input& input) {
    input.draws = std::make_shared<const DrawList>(realHistory());
    input.history = std::make_shared<const HistoryIndex>(*input.draws);
    input.window = {static_cast<double>(serialFromCivil({1997, 11, 5})),
                    static_cast<double>(serialFromCivil({2013, 3, 7}))};
    input.filterEnd = input.window.end;
    RecentDraw shown;
    for (std::size_t k = 0; k < 5; ++k)
        shown.numbers[k] = input.draws->back().Numbers[k];
    shown.powerball = input.draws->back().Numbers[6];
    input.recent = recentDrawsAt(*input.draws, static_cast<std::int32_t>(input.draws->size() - 1), shown);
}

} // namespace tarvik::test
