#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace tarvik::app {

class ControlSet;

// The commands that run for a long time and process window events as they go. While one runs the
// other commands are off; its stop controls, the settings, the row locks, the pages and the hints
// stay live, and closing the window asks it to stop first.
enum class LongCommand : std::uint8_t {
    Computation, // the ticket computation and the wheel search: the compute button stops them
    Update,      // the Internet update: its stop button
    Analysis,    // the replay and the similarity analyses: their stop button
};

// Which long command runs and whether it was asked to stop. A command run by another (the
// computation of an analysis pass) runs inside the outer one: the controls stay as the outer one
// set them, and each is stopped on its own.
class LongCommandState {
  public:
    bool running() const { return depth_ > 0; }
    bool runs(LongCommand kind) const { return count_[index(kind)] > 0; }
    // `computing`: the row phase of a computation, from its first row to its end. The compute
    // button stops it, and the statistics it runs leave the page in front alone.
    bool computing() const { return computing_; }
    bool stopRequested(LongCommand kind) const { return stop_[index(kind)]; }
    // A stop asked of a command that does not run is forgotten.
    void requestStop(LongCommand kind) {
        if (runs(kind)) stop_[index(kind)] = true;
    }
    void requestStopAll() {
        for (std::size_t k = 0; k < KindCount; ++k)
            if (count_[k] > 0) stop_[k] = true;
    }

  private:
    friend class LongCommandScope;
    static constexpr std::size_t KindCount = 3;
    static std::size_t index(LongCommand kind) { return static_cast<std::size_t>(kind); }
    int depth_ = 0;
    std::array<int, KindCount> count_{};
    std::array<bool, KindCount> stop_{};
    bool computing_ = false;
};

// A long command for as long as it lives: the outermost one turns the controls declared
// `offWhileBusy` off, except those that stop a kind in `liveStops` (normally its own kind), and
// back on at its end. However the command ends (done, stopped, an error), the end runs, then
// `putBack`, which restores what the command changed in the window.
class [[nodiscard]] LongCommandScope {
  public:
    LongCommandScope(LongCommandState& state, ControlSet& controls, LongCommand kind,
                     std::vector<LongCommand> liveStops, std::function<void()> putBack = {});
    ~LongCommandScope();
    LongCommandScope(const LongCommandScope&) = delete;
    LongCommandScope& operator=(const LongCommandScope&) = delete;

    // A computation's rows are being searched (`computing`).
    void startRowPhase() { state_.computing_ = true; }

  private:
    LongCommandState& state_;
    ControlSet& controls_;
    LongCommand kind_;
    std::function<void()> putBack_;
};

} // namespace tarvik::app
