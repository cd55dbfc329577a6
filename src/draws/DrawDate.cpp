/*
 * Converts between calendar dates and the day counts the draw file stores, and reads and writes
 * those counts as text. Conversions go through a count of days since 1 January 1970: daysFromCivil
 * produces it, and civilFromSerial undoes it with the same 400-year-cycle arithmetic, so a valid
 * date survives the round trip. parseIsoDate checks the text with isValidCivil before converting,
 * and wholeDay makes a stored real count into a whole day.
 */
#include "draws/DrawDate.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace tarvik {
namespace {

// Days between 30 December 1899 and 1 January 1970.
constexpr std::int64_t UnixEpochSerial = 25569;

// Counts years from March, so a leap day is the last day of its year. Example: 1970-01-01 gives
// y=1969, era=4, yoe=369, doy=306, doe=135080, and 4*146097+135080-719468 = 0.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

} // namespace

// 1970-01-01 gives 0 + 25569 = 25569.
std::int32_t serialFromCivil(const CivilDate& date) {
    return static_cast<std::int32_t>(
        daysFromCivil(date.year, static_cast<unsigned>(date.month), static_cast<unsigned>(date.day)) +
        UnixEpochSerial);
}

CivilDate civilFromSerial(std::int32_t serial) {
    std::int64_t z = static_cast<std::int64_t>(serial) - UnixEpochSerial + 719468;
    // Floor division, so negative counts fall into the earlier 400-year era.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March; 10 and 11 are January and February, which belong to the next
    // year.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return CivilDate{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool isValidCivil(const CivilDate& date) {
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1) return false;
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    const int days = date.month == 2 && leap ? 29 : monthDays[date.month - 1];
    return date.day <= days;
}

// Serial 25569 (1970-01-01) gives 25575 % 7 = 4, Thursday.
int weekdayOfSerial(std::int32_t serial) {
    // Day 0 (30 December 1899) was a Saturday.
    const int w = static_cast<int>((static_cast<std::int64_t>(serial) + 6) % 7);
    // % keeps the sign of a negative serial, so the result is moved back into 0..6.
    return w < 0 ? w + 7 : w;
}

std::int32_t wholeDay(double dayCount) {
    // Any 8 bytes can stand in a damaged file: a count that is no number or lies outside the
    // 32-bit range becomes day 0, which no check takes for a draw.
    const double rounded = std::nearbyint(dayCount);
    // Written as a negated range test so that NaN, which fails every comparison, also gives 0.
    if (!(rounded >= static_cast<double>(INT32_MIN) && rounded <= static_cast<double>(INT32_MAX))) return 0;
    return static_cast<std::int32_t>(rounded);
}

std::optional<std::int32_t> parseIsoDate(std::string_view text) {
    // Exactly ten characters, so signs, spaces and five-digit years never get through.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto digits = [&](std::size_t from, std::size_t count) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    if (!y || !m || !d) return std::nullopt;
    const CivilDate date{*y, *m, *d};
    // Rejects impossible days such as "2023-02-29" and the year 0000.
    if (!isValidCivil(date)) return std::nullopt;
    return serialFromCivil(date);
}

std::string compactDate(std::int32_t serial) {
    const CivilDate c = civilFromSerial(serial);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", c.year, c.month, c.day);
    return buffer;
}

std::string formatIsoDate(std::int32_t serial) {
    const CivilDate c = civilFromSerial(serial);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", c.year, c.month, c.day);
    return buffer;
}

} // namespace tarvik
