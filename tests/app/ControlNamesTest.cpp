#include "app/Languages.h"
#include "app/SettingsControls.h"
#include "app/ShellControls.h"
#include "app/TForm1.h"
#include "support/FakePorts.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tarvik::app {
namespace {

// Every list that names controls names only declared ones, so that a renamed or removed control
// cannot leave a list behind silently.
TEST(ControlNames, EveryListedNameIsDeclared) {
    test::TempDir dir;
    test::FakePorts fakes;
    TForm1 model{fakes.ports(), dir.folder()};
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
TEST(ControlNames, EveryLongCommandHasAStopControl) {
    test::TempDir dir;
    test::FakePorts fakes;
    TForm1 model{fakes.ports(), dir.folder()};
    for (LongCommand kind : {LongCommand::Computation, LongCommand::Update, LongCommand::Analysis}) {
        const auto& names = model.Controls.names();
        EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            return model.Controls[name].stops == kind;
        })) << static_cast<int>(kind);
    }
}

} // namespace
} // namespace tarvik::app
