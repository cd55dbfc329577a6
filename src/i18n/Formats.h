#pragma once

#include "draws/TextFields.h"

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

// `digits` decimal digits of a value from 0 to 10^digits - 1, with leading zeros, at `out`.
inline void putDigits(char* out, int value, int digits) {
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        out[i] = static_cast<char>('0' + value % 10);
}

// A whole number (see draws/TextFields.h), among the program's fixed formats.
using tarvik::parseWholeNumber;

} // namespace tarvik::formats
