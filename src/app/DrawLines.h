#pragma once

#include "draws/DrawFile.h"
#include "engine/DrawLookup.h"
#include "evaluation/RowCheck.h"
#include "i18n/MessageTable.h"

#include <cstdint>
#include <string>

namespace tarvik::app {

// "DDD dd.mm.yy": the short weekday name in the language and the date, as draw lines begin.
std::string drawLineDate(double date, int languageIndex);

// How a draw line is laid out: what stands between the date and the numbers, the Powerball's
// marker, and how many of the eight positions the cross sum adds up.
struct DrawLineStyle {
    const char* separator;
    const char* marker;
    int crossSumPositions;
};
// The style of the draw a lookup found (its first, a later or the last draw); the steps to the
// previous and next draw show theirs as the last.
DrawLineStyle drawLineStyle(DrawLineKind kind);

// The shown draw's line and its cross-sum line ("Quersumme: 123").
struct DrawLineTexts {
    std::string draw;
    std::string crossSum;
};
DrawLineTexts drawLineTexts(double date, const DrawNumbers& numbers, DrawLineStyle style, int languageIndex,
                            const MessageTable& messages);

// The line for a draw the update stored: "DDD dd.mm.yy" and the five numbers.
std::string storedDrawLine(const TDrawRecord& record, int languageIndex);

// What the lookup of a draw says when there is no draw file yet (it makes an empty one).
inline constexpr const char* NoDrawFileYet = "Lesen Sie zuerst die Daten der Ziehungen ein";

// The message naming the draw file and its first bad record (or a record cut short at its end);
// empty for a sound history.
std::string drawProblemText(const std::string& path, const DrawList& records, std::int32_t today,
                            const MessageTable& messages);

} // namespace tarvik::app
