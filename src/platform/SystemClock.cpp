#include "platform/SystemClock.h"

#include "draws/DrawDate.h"

#include <QDate>
#include <QTime>
#include <chrono>

namespace tarvik::platform {

std::int32_t SystemClock::today() {
    if (fixed_) return fixedToday_;
    const QDate date = QDate::currentDate();
    return serialFromCivil({date.year(), date.month(), date.day()});
}

std::optional<int> SystemClock::minuteOfDay() {
    if (fixed_) return std::nullopt; // a day given on the command line has no time of its own
    const QTime now = QTime::currentTime();
    return now.hour() * 60 + now.minute();
}

std::uint64_t SystemClock::counter() {
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

} // namespace tarvik::platform
