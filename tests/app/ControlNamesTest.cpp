#include "app/Languages.h"
#include "app/SettingsControls.h"
#include "app/ShellControls.h"
#include "app/StoredSettings.h"
#include "app/TForm1.h"
#include "support/FakePorts.h"
#include "support/TempDir.h"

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
    for (const StoredSetting& setting : storedSettings())
        if (!setting.control.empty()) listed.push_back(setting.control);
    for (const auto& name : hintDisplayControls())
        listed.push_back(name);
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

} // namespace
} // namespace tarvik::app
