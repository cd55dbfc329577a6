#pragma once

#include "app/Ports.h"

namespace tarvik::platform {

// Today from the system, or a fixed date (for the command line's --today).
class SystemClock : public app::Clock {
  public:
    SystemClock() = default;
    explicit SystemClock(std::int32_t fixedToday) : fixedToday_(fixedToday), fixed_(true) {}

    std::int32_t today() override;
    std::uint64_t counter() override;
    std::optional<int> minuteOfDay() override;

  private:
    std::int32_t fixedToday_ = 0;
    bool fixed_ = false;
};

} // namespace tarvik::platform
