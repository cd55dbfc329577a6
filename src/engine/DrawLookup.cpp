// The lookup of the end date's draw, shared by the window and the analyses that step through the
// history.
#include "engine/DrawLookup.h"

#include <algorithm>

namespace tarvik {

void DisplayedDraw::load(const TDrawRecord& record) {
    date = record.Date;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = record.Numbers[i];
}

bool EndDatePicker::set(double date) {
    if (!(date > -1e9 && date < 1e9)) return false; // also refuses NaN
    return setDay(wholeDay(date));
}

bool EndDatePicker::setDay(std::int32_t value) {
    if (value < minimum || value > maximum) return false;
    day = value;
    return true;
}

DrawLookup lookUpDraw(const DrawList& draws, bool sorted, double target) {
    DrawLookup lookup;
    if (draws.empty()) return lookup;
    std::size_t stop = 0;
    if (sorted) {
        stop = static_cast<std::size_t>(
            std::lower_bound(draws.begin(), draws.end(), target,
                             [](const TDrawRecord& r, double date) { return r.Date < date; }) -
            draws.begin());
        stop = std::min(stop, draws.size() - 1);
    } else {
        while (stop + 1 < draws.size() && target > draws[stop].Date)
            ++stop;
    }
    lookup.index = static_cast<std::int32_t>(stop);
    const double date = draws[stop].Date;
    // The last record is shown whenever its date is set; another only when it is not before the target.
    if (stop + 1 == draws.size() && date > 0)
        lookup.line = DrawLineKind::Last;
    else if (date >= target)
        lookup.line = stop == 0 ? DrawLineKind::First : DrawLineKind::Later;
    return lookup;
}

void showLookedUpDraw(const DrawList& draws, const DrawLookup& lookup, DisplayedDraw& shown,
                      EndDatePicker& end) {
    shown.index = lookup.index;
    if (lookup.line != DrawLineKind::Unchanged) shown.load(draws[static_cast<std::size_t>(lookup.index)]);
    end.set(shown.date); // a date the picker refuses leaves it where it is
}

} // namespace tarvik
