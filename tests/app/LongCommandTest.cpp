#include "app/LongCommand.h"

#include "app/Controls.h"

#include <gtest/gtest.h>

namespace tarvik::app {
namespace {

struct LongCommandFixture : ::testing::Test {
    ControlSet controls;
    LongCommandState state;
    const std::vector<std::string> busy{"Start", "Stop", "Other"};

    LongCommandFixture() {
        for (const char* name : {"Start", "Stop", "Other"})
            controls.declare({name, ControlKind::Button});
    }
    bool enabled(const char* name) const { return controls[name].enabled; }
};

TEST_F(LongCommandFixture, AnInnerCommandKeepsTheOuterOnesControlsAndEachEndsOnItsOwn) {
    bool putBackSawTheEnd = false;
    {
        const LongCommandScope outer(state, controls, LongCommand::Analysis, busy, {"Stop"},
                                     [&] { putBackSawTheEnd = !state.running(); });
        EXPECT_FALSE(enabled("Start"));
        EXPECT_TRUE(enabled("Stop"));
        {
            LongCommandScope inner(state, controls, LongCommand::Computation, busy, {"Start"});
            inner.startRowPhase();
            EXPECT_TRUE(state.computing());
            EXPECT_FALSE(enabled("Start")); // still as the outer command set it
            state.requestStop(LongCommand::Computation);
            EXPECT_FALSE(state.stopRequested(LongCommand::Analysis));
        }
        EXPECT_FALSE(state.computing());
        EXPECT_FALSE(state.stopRequested(LongCommand::Computation));
        EXPECT_TRUE(state.runs(LongCommand::Analysis));
        EXPECT_FALSE(enabled("Other"));
    }
    EXPECT_FALSE(state.running());
    EXPECT_TRUE(putBackSawTheEnd);
    EXPECT_TRUE(enabled("Start") && enabled("Stop") && enabled("Other"));
}

TEST_F(LongCommandFixture, AStopAskedWhileNothingRunsIsForgotten) {
    state.requestStopAll();
    state.requestStop(LongCommand::Update);
    const LongCommandScope update(state, controls, LongCommand::Update, busy, {"Stop"});
    EXPECT_FALSE(state.stopRequested(LongCommand::Update));
    state.requestStopAll();
    EXPECT_TRUE(state.stopRequested(LongCommand::Update));
    EXPECT_FALSE(state.stopRequested(LongCommand::Computation));
}

TEST_F(LongCommandFixture, AnErrorStillEndsTheCommand) {
    try {
        const LongCommandScope computation(state, controls, LongCommand::Computation, busy, {"Stop"});
        throw std::runtime_error("broken");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(state.running());
    EXPECT_TRUE(enabled("Other"));
}

} // namespace
} // namespace tarvik::app
