#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik::formats {

// The program's fixed formats, whatever the user's locale: dates "dd.mm.yyyy", decimal comma,
// "." as thousands separator, times "hh:mm".
inline constexpr char DateSeparator = '.';
inline constexpr char DecimalSeparator = ',';
inline constexpr char ThousandsSeparator = '.';

std::string formatDate(std::int32_t serial);                  // dd.mm.yyyy
std::optional<std::int32_t> parseDate(std::string_view text); // d.m.yyyy, leading zeros optional
std::string formatDecimal(double value, int decimals, bool groupThousands = false);
std::string formatInteger(std::int64_t value, bool groupThousands = false);

// A whole number: an optional sign and decimal digits within the 32-bit signed range, nothing else.
std::optional<std::int32_t> parseWholeNumber(std::string_view text);

} // namespace tarvik::formats
