#pragma once

#include "evaluation/RowCheck.h"

#include <array>
#include <cstdint>

namespace tarvik::app {

// The draw the window shows, and how the row checked last fares against it.
struct ShownDrawState {
    struct TShownDraw {
        double Date = 0;
        DrawNumbers Numbers{}; // positions 1..8 at index 0..7
    };
    TShownDraw ShownDraw;
    std::int32_t ShownIndex = 0;

    // The row check against the shown draw.
    std::int32_t HitCount = 0;
    std::array<bool, 5> HitFlags{};
    bool PowerballHit = false;
    bool ExtraHit = false;
};

} // namespace tarvik::app
