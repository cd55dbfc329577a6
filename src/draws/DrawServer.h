#pragma once

#include "draws/DrawCsv.h"
#include "draws/DrawRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The draw server's address for the draw of a day (a day count); trailing slashes of the server
// are dropped.
std::string drawRequestUrl(std::string_view server, std::int32_t day);

// A line of the draw server's answer: seven whole numbers separated by six commas, blanks allowed
// around each. No value when the line is not in that form.
std::optional<std::array<std::int32_t, 7>> parseDrawLine(std::string_view line);

// The most draw lines an answer for one week may hold: one for each day. A longer answer is
// refused whole.
inline constexpr std::size_t MaxAnswerLines = 7;

// Why a draw line cannot be stored, by the rules of the CSV import: the five main numbers and the
// Powerball are whole numbers from 1 to 45, the main numbers distinct, and the last value fits a
// byte. No value: the line is a draw. The rejection's line number is left 0.
std::optional<CsvRejection> drawLineRejection(const std::array<std::int32_t, 7>& line);

// The record a line of the answer stores: the record stored before it, with the day and the
// line's five main numbers, Powerball and eighth value (each kept to a byte); position 6 empty.
TDrawRecord drawFromLine(const TDrawRecord& previous, std::int32_t day,
                         const std::array<std::int32_t, 7>& line);

} // namespace tarvik
