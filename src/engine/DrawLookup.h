#pragma once

#include "draws/DrawDate.h"
#include "draws/DrawFile.h"
#include "evaluation/RowCheck.h"

#include <cstdint>

namespace tarvik {

// The draw on display: its date, its eight number positions as the commands left them (a group
// statistic writes the last draw it counted into them) and its place in the history, which the
// steps to the previous and next draw start from.
struct DisplayedDraw {
    double date = 0;
    DrawNumbers numbers{};
    std::int32_t index = 0;

    void load(const TDrawRecord& record); // date and numbers; the place stays
};

// The last day the date pickers take: 31 December 9999.
inline constexpr std::int32_t LastPickerDay = 2958465;

// The analysis end date as its picker keeps it: a whole day from `minimum` to `maximum`. A date
// outside is refused, and the day stays.
struct EndDatePicker {
    std::int32_t day = 0;
    std::int32_t minimum = FirstDrawSerial;
    std::int32_t maximum = LastPickerDay;

    bool set(double date); // rounded to a whole day; not a number or far outside: refused
    bool setDay(std::int32_t value);
};

// How the draw line shows the draw a lookup found: the first draw of the history, one after it,
// or the last one; `Unchanged` when the lookup loaded no draw and the shown one stays.
enum class DrawLineKind { Unchanged, First, Later, Last };

struct DrawLookup {
    std::int32_t index = 0; // where the lookup stopped: the shown draw's place from now on
    DrawLineKind line = DrawLineKind::Unchanged;
};

// Looks up the draw of `target` as the end date's lookup reads the history: from the first record
// on up to the first whose date is not before the target, or the last record. `sorted` (the dates
// ascend, all of them numbers) lets it search by halves with the same result.
DrawLookup lookUpDraw(const DrawList& draws, bool sorted, double target);

// The lookup's outcome on display: the draw it found (if it loaded one) with its place, and the
// end date moved to the shown draw's date where the picker takes it.
void showLookedUpDraw(const DrawList& draws, const DrawLookup& lookup, DisplayedDraw& shown,
                      EndDatePicker& end);

} // namespace tarvik
