#include "generation/RowFilterTable.h"

#include "app/SettingsControls.h"
#include "support/Candidates.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <string_view>

namespace tarvik::app {
namespace {

// Each filter of the table is named by a message of its own, and its controls are settings: its
// check box switches it on and off (a filter without one is always on), and each control it reads
// changes the settings.
TEST(RowFilterTable, EveryFilterHasItsOwnNameAndControls) {
    ControlSet controls;
    declareSettingsControls(controls);
    const MessageTable messages;
    std::set<std::string> names = {messages.Get(Msg::FiltersAll)};
    std::set<std::string_view> switches;
    for (const RowFilterEntry& filter : RowFilterTable) {
        SCOPED_TRACE(filter.control);
        EXPECT_TRUE(names.insert(messages.Get(filter.message)).second) << messages.Get(filter.message);
        EXPECT_TRUE(switches.insert(filter.control).second);
        ASSERT_TRUE(controls.contains(filter.control));
        const std::string control(filter.control);
        if (controls[control].kind == ControlKind::CheckBox) {
            setSettingByName(controls, control, 1);
            EXPECT_TRUE(filter.active(readGenerationSettings(controls)));
            setSettingByName(controls, control, 0);
            EXPECT_FALSE(filter.active(readGenerationSettings(controls)));
        } else {
            EXPECT_EQ(controls[control].kind, ControlKind::UpDown);
            EXPECT_TRUE(filter.active(readGenerationSettings(controls)));
        }
        for (const std::string_view read : filter.reads) {
            if (read.empty()) continue;
            ASSERT_TRUE(controls.contains(read)) << read;
            const Control& c = controls[read];
            const TGenerationSettings before = readGenerationSettings(controls);
            setSettingByName(controls, std::string(read),
                             c.kind == ControlKind::CheckBox ? !c.checked
                             : c.value == c.minimum          ? c.maximum
                                                             : c.minimum);
            EXPECT_FALSE(readGenerationSettings(controls) == before) << read;
        }
    }
}

// The coverage count's test of a filter on the main numbers as bits gives what its row test (with
// the selection pool's part) gives the same row, for settings drawn at random from its controls'
// ranges. The history filters share one count, checked against the search in CoverageTest.
// Each filter gives the tests its kind is counted by, and only those.
TEST(RowFilterTable, EachFilterGivesTheTestsOfItsKind) {
    for (const RowFilterEntry& filter : RowFilterTable) {
        SCOPED_TRACE(filter.control);
        EXPECT_NE(filter.active, nullptr);
        const bool history = filter.coverage == RowFilterCoverage::History;
        EXPECT_EQ(filter.history != nullptr, history);
        EXPECT_EQ(filter.passes != nullptr, !history);
        EXPECT_EQ(filter.mainKeeps != nullptr, filter.coverage == RowFilterCoverage::Main);
        EXPECT_EQ(filter.powerballsKept != nullptr, filter.coverage == RowFilterCoverage::Powerballs);
        EXPECT_EQ(filter.poolKeeps != nullptr, filter.pooled);
    }
}

TEST(RowFilterTable, EachCoverageTestAgreesWithTheRowTest) {
    std::mt19937 rng(23);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    const auto randomRow = [&] { return test::randomCandidate(pick); };
    const DrawList noDraws;
    const HistoryIndex history(noDraws);
    for (const RowFilterEntry& filter : RowFilterTable) {
        if (filter.history) continue;
        SCOPED_TRACE(filter.control);
        for (int round = 0; round < 40; ++round) {
            ControlSet controls;
            declareSettingsControls(controls);
            setSettingByName(controls, std::string(filter.control), 1);
            std::vector<std::string_view> randomized(filter.reads.begin(), filter.reads.end());
            randomized.push_back(filter.control);
            for (const std::string_view name : randomized) {
                if (name.empty() || controls[name].kind != ControlKind::UpDown) continue;
                setSettingByName(controls, std::string(name),
                                 pick(controls[name].minimum, controls[name].maximum));
            }
            const TGenerationSettings s = readGenerationSettings(controls);
            RowFilterContext context{{}, {}, history, 0, 0};
            CoverageContext coverage;
            for (std::size_t k = 0; k < 3; ++k) {
                const auto [draw, numbers] = randomRow();
                context.recentDraws[k] = draw.numbers;
                coverage.recentDraws[k] = numbers;
            }
            for (int r = 0; r < 500; ++r) {
                const auto [row, numbers] = randomRow();
                const bool search = (!filter.poolKeeps || filter.poolKeeps(row, context, s)) &&
                                    filter.passes(row, context, s);
                const MainCombination combination{numbers, row.crossSum, 0};
                const bool counted =
                    filter.mainKeeps
                        ? filter.mainKeeps(combination, coverage, s)
                        : ((filter.powerballsKept(combination, coverage, s) >> row.powerball) & 1) != 0;
                ASSERT_EQ(counted, search) << "round " << round << " row " << r;
            }
        }
    }
}

} // namespace
} // namespace tarvik::app
