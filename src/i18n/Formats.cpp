/*
 * Turns day serials into "dd.mm.yyyy" text and back through civil dates, and writes integers and
 * decimals with an optional thousands separator. Numbers are formatted by the standard library
 * first; groupDigits then splits the whole part into threes from the right.
 */
#include "i18n/Formats.h"

#include "draws/DrawDate.h"

#include <cmath>
#include <cstdio>

namespace tarvik::formats {
namespace {

std::string groupDigits(std::string digits) {
    std::string out;
    const std::size_t n = digits.size();
    // A separator goes before each digit that has a multiple of three digits to its right, so
    // "1234567" becomes 1, 234, 567 with the separator between the groups.
    for (std::size_t i = 0; i < n; ++i) {
        if (i != 0 && (n - i) % 3 == 0) out += ThousandsSeparator;
        out += digits[i];
    }
    return out;
}

} // namespace

std::string formatDate(std::int32_t serial) {
    const CivilDate c = civilFromSerial(serial);
    if (c.year >= 0 && c.year <= 9999) {
        std::string text = "00.00.0000";
        putDigits(text.data(), c.day, 2);
        putDigits(text.data() + 3, c.month, 2);
        putDigits(text.data() + 6, c.year, 4);
        return text;
    }
    // Years outside 0..9999 do not fit the fixed four places, so snprintf writes them at whatever
    // width they need.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", c.day, c.month, c.year);
    return buffer;
}

std::optional<std::int32_t> parseDate(std::string_view text) {
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    for (char ch : text) {
        if (ch == DateSeparator) {
            if (++part > 2) return std::nullopt;
        } else if (ch >= '0' && ch <= '9') {
            if (++digits[part] > 4) return std::nullopt;
            parts[part] = parts[part] * 10 + (ch - '0');
        } else {
            return std::nullopt;
        }
    }
    // Exactly two separators are needed, day and month need at least one digit and the year
    // exactly four: "1.2.2024" parses, "01.02.24" does not.
    if (part != 2 || digits[0] == 0 || digits[1] == 0 || digits[2] != 4) return std::nullopt;
    const CivilDate date{parts[2], parts[1], parts[0]};
    if (!isValidCivil(date)) return std::nullopt;
    return serialFromCivil(date);
}

std::string formatInteger(std::int64_t value, bool groupThousands) {
    const bool negative = value < 0;
    std::string digits = std::to_string(value);
    // The minus sign is taken off so that grouping counts only digits.
    if (negative) digits.erase(0, 1);
    if (groupThousands) digits = groupDigits(digits);
    return negative ? "-" + digits : digits;
}

std::string formatDecimal(double value, int decimals, bool groupThousands) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals < 0 ? 0 : decimals, value);
    std::string text = buffer;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    // Only the whole part before the '.' is grouped; the fraction is joined back after
    // DecimalSeparator.
    const auto point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (groupThousands) whole = groupDigits(whole);
    std::string out = negative ? "-" + whole : whole;
    if (!fraction.empty()) out += DecimalSeparator + fraction;
    return out;
}

} // namespace tarvik::formats
