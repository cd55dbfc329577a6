#include "platform/SystemClock.h"

#include "draws/DrawDate.h"

#include <QDate>
#include <QLocale>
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

std::string SystemClock::shortDayName(int weekday) {
    // Qt counts Monday as 1 and Sunday as 7.
    QString name = QLocale::system().dayName(weekday == 0 ? 7 : weekday, QLocale::ShortFormat);
    if (name.endsWith('.')) name.chop(1);
    return name.toStdString();
}

} // namespace tarvik::platform
