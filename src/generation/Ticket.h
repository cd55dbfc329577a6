#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvik {

inline constexpr int TicketRows = 12;

// The field rule: a text that is a whole number from 1 to 45 becomes its plain decimal form
// ("07" -> "7"); anything else becomes the empty text.
std::string normalizeTicketField(std::string_view text);

// The seven field texts of a row: five main numbers, the Powerball, the extra field.
using RowTexts = std::array<std::string, 7>;

// The texts a row's numbers are written as, through the field rule: 0 (no number) as an empty field.
RowTexts fieldTexts(const std::array<int, 5>& numbers, int powerball, int extra);

} // namespace tarvik
