#pragma once

#include <functional>
#include <utility>

namespace tarvik::app {

// Runs its action when it goes out of scope, however the scope is left: the commands use it to put
// the window back the same way after a normal end, a stop or an error.
class [[nodiscard]] ScopeGuard {
  public:
    explicit ScopeGuard(std::function<void()> onExit) : onExit_(std::move(onExit)) {}
    ~ScopeGuard() {
        if (onExit_) onExit_();
    }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

  private:
    std::function<void()> onExit_;
};

} // namespace tarvik::app
