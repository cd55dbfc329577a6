/*
 * Tests how LongCommandScope marks a long command as running in a shared LongCommandState and
 * switches controls while it lasts. A control declared offWhileBusy is disabled during a command
 * unless the kind it stops is among the kinds the scope makes stoppable, and the other controls
 * stay on. An inner scope leaves the outer scope's control settings in place. Leaving a scope,
 * also through an exception, ends its command and drops its stop request.
 */
#include "app/LongCommand.h"

#include "app/Controls.h"

#include <gtest/gtest.h>

namespace tarvik::app {
namespace {

struct LongCommandFixture : ::testing::Test {
    ControlSet controls;
    LongCommandState state;
    LongCommandFixture() {
        // Start stops a computation, Stop an analysis or an update; Live is on all the time.
        controls.declare({.name = "Start", .offWhileBusy = true, .stops = LongCommand::Computation});
        controls.declare({.name = "Stop", .offWhileBusy = true, .stops = LongCommand::Analysis});
        controls.declare({.name = "Other", .offWhileBusy = true});
        controls.declare({.name = "Live"});
    }
    bool enabled(const char* name) const { return controls[name].enabled; }
};

TEST_F(LongCommandFixture, AnInnerCommandKeepsTheOuterOnesControlsAndEachEndsOnItsOwn) {
    bool putBackSawTheEnd = false;
    {
        // The callback runs as the outer scope ends and records whether the state had already
        // stopped running by then.
        const LongCommandScope outer(state, controls, LongCommand::Analysis, {LongCommand::Analysis},
                                     [&] { putBackSawTheEnd = !state.running(); });
        EXPECT_FALSE(enabled("Start"));
        EXPECT_TRUE(enabled("Stop"));
        EXPECT_TRUE(enabled("Live"));
        {
            LongCommandScope inner(state, controls, LongCommand::Computation, {LongCommand::Computation});
            inner.startRowPhase();
            EXPECT_TRUE(state.computing());
            EXPECT_FALSE(enabled("Start")); // still as the outer command set it
            state.requestStop(LongCommand::Computation);
            EXPECT_FALSE(state.stopRequested(LongCommand::Analysis));
        }
        EXPECT_FALSE(state.computing());
        // Ending the inner scope drops its Computation stop request, while the outer Analysis
        // keeps running and Other stays off.
        EXPECT_FALSE(state.stopRequested(LongCommand::Computation));
        EXPECT_TRUE(state.runs(LongCommand::Analysis));
        EXPECT_FALSE(enabled("Other"));
    }
    EXPECT_FALSE(state.running());
    EXPECT_TRUE(putBackSawTheEnd);
    EXPECT_TRUE(enabled("Start") && enabled("Stop") && enabled("Other"));
}

TEST_F(LongCommandFixture, AStopAskedWhileNothingRunsIsForgotten) {
    // Both requests come while nothing runs, so the Update scope starts with no stop pending; the
    // later requestStopAll reaches only the kind that is running.
    state.requestStopAll();
    state.requestStop(LongCommand::Update);
    const LongCommandScope update(state, controls, LongCommand::Update, {LongCommand::Update});
    EXPECT_FALSE(state.stopRequested(LongCommand::Update));
    state.requestStopAll();
    EXPECT_TRUE(state.stopRequested(LongCommand::Update));
    EXPECT_FALSE(state.stopRequested(LongCommand::Computation));
}

TEST_F(LongCommandFixture, AnErrorStillEndsTheCommand) {
    try {
        const LongCommandScope computation(state, controls, LongCommand::Computation,
                                           {LongCommand::Computation, LongCommand::Analysis});
        // Both kinds are stoppable here, so Start and Stop both stay on.
        EXPECT_TRUE(enabled("Start") && enabled("Stop"));
        throw std::runtime_error("broken");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(state.running());
    EXPECT_TRUE(enabled("Other"));
}

} // namespace
} // namespace tarvik::app
