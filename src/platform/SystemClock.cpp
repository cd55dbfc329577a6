#include "platform/SystemClock.h"

#include "draws/DrawDate.h"

#include <QDate>
#include <chrono>

namespace tarvik::platform {

std::int32_t SystemClock::today() {
    if (fixed_) return fixedToday_;
    const QDate date = QDate::currentDate();
    return serialFromCivil({date.year(), date.month(), date.day()});
}

std::uint64_t SystemClock::counter() {
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

} // namespace tarvik::platform
