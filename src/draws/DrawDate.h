#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// Dates are day counts since 30 December 1899 (day 0), as stored in the draw file.
struct CivilDate {
    int year = 1899;
    int month = 12;
    int day = 30;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

std::int32_t serialFromCivil(const CivilDate& date);
CivilDate civilFromSerial(std::int32_t serial);
bool isValidCivil(const CivilDate& date);

// 0 = Sunday ... 6 = Saturday.
int weekdayOfSerial(std::int32_t serial);

// Real day counts become whole days by rounding to the nearest integer, halves to even; a count
// that is not a number or lies outside the 32-bit range gives day 0.
std::int32_t wholeDay(double dayCount);

// A day count as "yyyymmdd": the date of a request to the draw server and the date part of the
// names of ticket files and filled scripts.
std::string compactDate(std::int32_t serial);

// "yyyy-mm-dd" <-> serial.
std::optional<std::int32_t> parseIsoDate(std::string_view text);
std::string formatIsoDate(std::int32_t serial);

// The first draw of the game: Thursday 23 May 1996, also the minimum of the date pickers.
inline constexpr std::int32_t FirstDrawSerial = 35208;

} // namespace tarvik
