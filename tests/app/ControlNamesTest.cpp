#include "app/Languages.h"
#include "app/SettingsControls.h"
#include "app/ShellControls.h"
#include "app/TForm1.h"
#include "support/ModelFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tarvik::app {
namespace {

struct ControlNames : ::testing::Test, test::ModelFixture {};

// Every list that names controls names only declared ones, so that a renamed or removed control
// cannot leave a list behind silently.
TEST_F(ControlNames, EveryListedNameIsDeclared) {
    std::vector<std::string> listed;
    for (const SettingsPageItem& item : settingsPageLayout()) {
        listed.push_back(item.page);
        listed.push_back(item.control);
        listed.insert(listed.end(), item.spins.begin(), item.spins.end());
    }
    for (const Language& language : languages())
        listed.emplace_back(language.control);
    for (const auto& row : ticketRowControls()) {
        listed.insert(listed.end(), row.numbers.begin(), row.numbers.end());
        listed.insert(listed.end(),
                      {row.label, row.powerball, row.extra, row.editButton, row.hitLabel, row.crossSumLabel});
    }
    for (const auto& name : listed)
        EXPECT_TRUE(model.Controls.contains(name)) << name;
}

// Every long command leaves a declared control live to stop it.
TEST_F(ControlNames, EveryLongCommandHasAStopControl) {
    for (LongCommand kind : {LongCommand::Computation, LongCommand::Update, LongCommand::Analysis}) {
        const auto& names = model.Controls.names();
        EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            return model.Controls[name].stops == kind;
        })) << static_cast<int>(kind);
    }
}

} // namespace
} // namespace tarvik::app
