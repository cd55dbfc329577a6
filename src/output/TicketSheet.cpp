/*
 * Builds the printed ticket sheet: composeTicketSheet turns a ticket's rows into text lines,
 * formatSheetDate writes the date in its title, and encodeTicketSheet and writeTicketSheet turn
 * the lines into file bytes and write them through writeFileReplacing. Dates are fractional day
 * serials: the whole part is the day, the fraction the time of day. SheetRowError carries the row
 * and field of the first bad field that composeTicketSheet meets.
 */
#include "output/TicketSheet.h"

#include "draws/DrawDate.h"
#include "i18n/Formats.h"
#include "i18n/MessageTable.h"
#include "i18n/TextCodec.h"
#include "output/FileAccess.h"

#include <cmath>
#include <cstdio>

namespace tarvik {

namespace {

constexpr int Thursday = 4;

std::string twoColumns(std::int32_t value) {
    char buffer[16];
    // "%2d" pads to two columns so that one-digit numbers line up: 7 gives " 7". A number of three
    // or more digits takes more columns and shifts the rest of the line.
    std::snprintf(buffer, sizeof buffer, "%2d", value);
    return buffer;
}

} // namespace

SheetRowError::SheetRowError(int row, int field, const MessageTable& messages)
    : std::runtime_error(messages.Get(Msg::PrintRow) + std::to_string(row) + messages.Get(Msg::PrintField) +
                         std::to_string(field) + messages.Get(Msg::PrintNotWholeNumber)),
      row_(row), field_(field) {}

double nextDrawDate(double shownDrawDate) {
    // The draw day after the shown draw's day: the game is drawn on Thursdays.
    const auto day = static_cast<std::int32_t>(std::floor(std::isfinite(shownDrawDate) ? shownDrawDate : 0));
    std::int32_t next = day + 1;
    // Starting at day + 1 makes a shown Thursday move on a full week: 100.25 on a Thursday gives
    // 107.25.
    while (weekdayOfSerial(next) != Thursday)
        ++next;
    return shownDrawDate + (next - day);
}

std::string formatSheetDate(double date) {
    if (!std::isfinite(date)) date = 0;
    double day = std::floor(date);
    // The time of day to the millisecond, as the date type holds it.
    auto millis = static_cast<std::int64_t>(std::llround((date - day) * 86'400'000.0));
    if (millis >= 86'400'000) {
        day += 1;
        millis = 0;
    }
    std::string text = formats::formatDate(static_cast<std::int32_t>(day));
    // Exactly midnight prints the date alone.
    if (millis == 0) return text;
    const auto seconds = millis / 1000;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, " %02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text + buffer;
}

std::vector<std::string> composeTicketSheet(const TicketTexts& rows, double nextDraw,
                                            const MessageTable& messages) {
    std::vector<std::string> lines;
    lines.push_back(messages.Get(Msg::SheetTitle) + " " + formatSheetDate(nextDraw));
    lines.emplace_back(46, '~');
    lines.emplace_back();
    // Every row is scanned, but only printed rows are checked. The first bad field throws, and
    // because the lines are returned only on success, no sheet is written.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const RowTexts& row = rows[r];
        if (row[0].empty()) continue;
        const int rowNumber = static_cast<int>(r) + 1;
        std::int32_t values[6];
        for (std::size_t i = 0; i < 6; ++i) {
            const auto value = formats::parseWholeNumber(row[i]);
            if (!value) throw SheetRowError(rowNumber, static_cast<int>(i) + 1, messages);
            values[i] = *value;
        }
        std::string line = twoColumns(rowNumber) + ". " + messages.Get(Msg::Row) + ": ";
        for (std::size_t i = 0; i < 5; ++i)
            line += (i == 0 ? "" : "   ") + twoColumns(values[i]);
        line += "   PowerBall: " + twoColumns(values[5]);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string encodeTicketSheet(const std::vector<std::string>& lines) {
    std::string bytes(text::Utf8Bom);
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

void writeTicketSheet(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    writeFileReplacing(file, encodeTicketSheet(lines));
}

} // namespace tarvik
