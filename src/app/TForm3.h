#pragma once

#include "app/Controls.h"

#include <array>
#include <cstdint>
#include <string>

namespace tarvik::app {

// The draw-entry dialog's values: the date and the eight number positions. Positions 1-5 and 7
// are shown with spins 1..45; the sixth and the eighth ("PP:") are hidden and carried through as
// they came.
struct TForm3 {
    std::string caption = "Zahlen der Ziehung eingeben";
    std::int32_t date = 0;
    std::array<std::int32_t, 8> values{};
    const ControlSet* texts = nullptr; // the dialog's captions and hints in the current language

    static constexpr bool visible(int position) { return position != 6 && position != 8; }
    static constexpr std::int32_t minimum(int position) { return position == 8 ? 0 : 1; }
    static constexpr std::int32_t maximum(int) { return 45; }
};

} // namespace tarvik::app
