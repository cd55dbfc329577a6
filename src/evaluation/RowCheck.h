#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tarvik {

// The numbers of the shown draw: positions 1..8 at index 0..7 (five main numbers, the sixth-number
// slot, the Powerball, the extra value).
using DrawNumbers = std::array<std::int32_t, 8>;

struct RowCheckResult {
    std::int32_t HitCount = 0;
    std::array<bool, 5> HitFlags{};
    bool PowerballHit = false;
    bool ExtraHit = false; // set by nothing; kept for the hit-class tally
};

// Scores one row, given as texts (five main numbers, Powerball, extra), against a draw. Every
// pair of equal values between the row's numbers and the draw's main numbers is a hit. A text
// that is not a whole number ends the check silently where it is converted: the hits counted
// up to that point stay.
RowCheckResult Zettelcheck(const std::array<std::string_view, 7>& texts, const DrawNumbers& draw);

} // namespace tarvik
