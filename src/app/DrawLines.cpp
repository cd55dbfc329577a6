/*
 * Builds the display text for draws of the original game: a weekday-and-date prefix, the numbers,
 * a cross-sum line, and the message that names a damaged draw file. drawLineDate fills a fixed
 * template in place, and both storedDrawLine and drawLineTexts start from it. drawLineStyle picks
 * the separator, marker and cross-sum width for each lookup kind, and drawLineTexts lays the line
 * out from that style. drawProblemText first asks findDrawProblem; only when that finds nothing
 * does it look for a record cut short at the end.
 */
#include "app/DrawLines.h"

#include "app/Languages.h"
#include "draws/DrawCheck.h"
#include "draws/DrawDate.h"
#include "i18n/Formats.h"

#include <map>

namespace tarvik::app {

std::string drawLineDate(double date, int languageIndex) {
    // The one whole-day serial drives both the calendar date and the weekday, so the two always
    // agree.
    const std::int32_t day = wholeDay(date);
    const CivilDate c = civilFromSerial(day);
    std::string text = weekdayAbbreviation(languageIndex, weekdayOfSerial(day)) + " 00.00.00";
    // The template " 00.00.00" is the last eight characters, and digits points at its first one.
    // Day goes to offsets 0–1, month to 3–4 and year to 6–7, which leaves the dots in place.
    char* digits = text.data() + text.size() - 8;
    formats::putDigits(digits, c.day, 2);
    formats::putDigits(digits + 3, c.month, 2);
    // The year keeps its last two digits, shifted into 0..99 even when negative: 2024 gives 24,
    // and -1 gives ((-1 % 100) + 100) % 100 = 99.
    formats::putDigits(digits + 6, ((c.year % 100) + 100) % 100, 2);
    return text;
}

std::string storedDrawLine(const TDrawRecord& record, int languageIndex) {
    std::string line = drawLineDate(record.Date, languageIndex) + "   ";
    // Positions are 1-based here (1..5), each number follows two spaces, and a stored line carries
    // no Powerball.
    for (int p = 1; p <= 5; ++p)
        line += "  " + std::to_string(record.number(p));
    return line;
}

DrawLineStyle drawLineStyle(DrawLineKind kind) {
    switch (kind) {
    // First draws get a three-space separator and a cross sum of five positions. Later draws and
    // every other kind use two spaces and six positions, and other kinds also get the wider "
    // PB: " marker.
    case DrawLineKind::First:
        return {"   ", " PB:", 5};
    case DrawLineKind::Later:
        return {"  ", " PB:", 6};
    default:
        return {"  ", "   PB: ", 6};
    }
}

DrawLineTexts drawLineTexts(double date, const DrawNumbers& numbers, DrawLineStyle style, int languageIndex,
                            const MessageTable& messages) {
    std::string line = drawLineDate(date, languageIndex) + style.separator;
    // Entries 0..4 are the five numbers shown on the line, and entry 6 follows the marker. The
    // cross sum adds entries 0 to crossSumPositions-1, so a six-position style also adds entry 5.
    for (std::size_t i = 0; i < 5; ++i)
        line += "  " + std::to_string(numbers[i]);
    line += style.marker + std::to_string(numbers[6]);
    std::int64_t sum = 0;
    for (int i = 0; i < style.crossSumPositions; ++i)
        sum += numbers[static_cast<std::size_t>(i)];
    return {line, messages.Get(Msg::CrossSum) + ": " + std::to_string(sum)};
}

std::string drawProblemText(const std::string& path, const DrawList& records, std::int32_t today,
                            const MessageTable& messages) {
    const std::string file = messages.Get(Msg::DrawFileBefore) + "\"" + path + "\"";
    const auto problem = findDrawProblem(records, today);
    // Only when no record is faulty is the file's tail measured, so a faulty record is always
    // reported first.
    if (!problem) {
        // A record cut short at the end is left out by every reader; the repair removes it.
        const std::uintmax_t partial = partialRecordBytes(path);
        // Neither a faulty record nor a partial tail was found: the empty string means the history
        // is sound.
        if (partial == 0) return {};
        return file + fillPlaceholders(messages.Get(Msg::DrawFilePartialRecord), {std::to_string(partial)});
    }
    // The map is built once. at() throws for a fault that is not listed here.
    static const std::map<DrawFault, Msg> reasons = {
        {DrawFault::OutOfOrder, Msg::DrawOutOfOrder},
        {DrawFault::DateOutOfRange, Msg::DrawDateOutOfRange},
        {DrawFault::NumberOutOfRange, Msg::DrawNumberOutOfRange},
        {DrawFault::RepeatedNumber, Msg::DrawRepeatedNumber},
        {DrawFault::DuplicateRecord, Msg::DrawDuplicateRecord},
        {DrawFault::SecondOfDate, Msg::DrawSecondOfDate},
    };
    // The record index is shown 1-based: index 0 is reported as record 1.
    return file + messages.Get(Msg::DrawFileDamagedRecord) + std::to_string(problem->index + 1) +
           messages.Get(reasons.at(problem->fault));
}

} // namespace tarvik::app
