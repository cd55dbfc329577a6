/*
 * Tracks nested long commands in a shared LongCommandState: each scope raises its kind's count and
 * the nesting depth when built and lowers both when destroyed. Only the outermost scope turns the
 * busy-off controls off and back on.
 */
#include "app/LongCommand.h"

#include "app/Controls.h"

#include <algorithm>

namespace tarvik::app {

LongCommandScope::LongCommandScope(LongCommandState& state, ControlSet& controls, LongCommand kind,
                                   std::vector<LongCommand> liveStops, std::function<void()> putBack)
    : state_(state), controls_(controls), kind_(kind), putBack_(std::move(putBack)) {
    const std::size_t k = LongCommandState::index(kind);
    ++state_.count_[k];
    state_.stop_[k] = false;
    // The depth is raised after it is tested, so only the scope that finds it at zero touches the
    // controls; nested scopes keep what the outer one set.
    if (state_.depth_++ > 0) return;
    for (const auto& name : controls_.names()) {
        const Control& control = controls_[name];
        const bool live =
            control.stops && std::find(liveStops.begin(), liveStops.end(), *control.stops) != liveStops.end();
        if (control.offWhileBusy && !live) controls_.setEnabled(name, false);
    }
}

LongCommandScope::~LongCommandScope() {
    const std::size_t k = LongCommandState::index(kind_);
    // A stop request is dropped only when the last running scope of this kind ends.
    if (--state_.count_[k] == 0) state_.stop_[k] = false;
    if (kind_ == LongCommand::Computation && state_.count_[k] == 0) state_.computing_ = false;
    if (--state_.depth_ == 0) {
        for (const auto& name : controls_.names())
            if (controls_[name].offWhileBusy) controls_.setEnabled(name, true);
    }
    if (putBack_) putBack_();
}

} // namespace tarvik::app
