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

// `digits` decimal digits of a value from 0 to 10^digits - 1, with leading zeros, at `out`.
inline void putDigits(char* out, int value, int digits) {
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        out[i] = static_cast<char>('0' + value % 10);
}

// A whole number: an optional sign and decimal digits within the 32-bit signed range, nothing else.
// Inline: the ticket's fields are parsed many times per step of an analysis.
inline std::optional<std::int32_t> parseWholeNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + (ch - '0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL || value < -2147483648LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace tarvik::formats
