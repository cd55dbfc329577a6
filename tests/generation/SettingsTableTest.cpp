#include "generation/SettingsTable.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace tarvik {
namespace {

// What --set takes: names by meaning checked against the table, the control names of earlier
// versions as before (an unknown one is refused later, by the program that knows its controls).
TEST(SettingsTable, AssignmentsByNameAndByKey) {
    struct Case {
        const char* text;
        const char* key; // nullptr: refused
        int value;
    };
    const Case cases[] = {
        {"maxOverlap=3", "UpDown3", 3},
        {"MAXOVERLAP=0", "UpDown3", 0},
        {"maxOverlap=6", nullptr, 0}, // out of its range 0..5
        {"maxOverlap=", nullptr, 0},
        {"noGroups=off", "CheckBox18", 0},
        {"noGroups=1", "CheckBox18", 1},
        {"noGroups=maybe", nullptr, 0},
        {"minEven=on", "CheckBox25", 1},
        {"minEvenCount=4", "UpDown15", 4},
        {"powerballMode=rarest", "RadioButton2", 1},
        {"powerballMode=overdue", "RadioButton3", 1},
        {"powerballMode=3", nullptr, 0},
        {"rows=12", "UpDown8", 12},
        {"rows=13", nullptr, 0},
        {"CheckBox8=1", "CheckBox8", 1},
        {"UpDown7=99999", "UpDown7", 99999}, // a control name's spin is taken into its range later
        {"RadioButton2=1", "RadioButton2", 1},
        {"UpDown99=1", "UpDown99", 1},
        {"CheckBox1=yes", nullptr, 0}, // a control name takes a whole number, as it always did
        {"noGroups", nullptr, 0},
        {"noSuchThing=1", nullptr, 0}, // neither a name nor a control name
    };
    for (const Case& c : cases) {
        const SettingParse parsed = parseSettingAssignment(c.text);
        if (!c.key) {
            EXPECT_FALSE(parsed.assignment) << c.text;
            EXPECT_NE(parsed.error.find(c.text), std::string::npos) << parsed.error;
            continue;
        }
        ASSERT_TRUE(parsed.assignment) << c.text << ": " << parsed.error;
        EXPECT_EQ(parsed.assignment->key, c.key) << c.text;
        EXPECT_EQ(parsed.assignment->value, c.value) << c.text;
    }
}

// Each setting is one field of the computation's settings (or of the window), under a name and a
// key of its own, with its default inside its range.
TEST(SettingsTable, NamesKeysAndFieldsAreEachUsedOnce) {
    std::set<std::string> names, keys;
    std::set<const void*> fields;
    TGenerationSettings probe;
    for (const SettingDefinition& s : settingTable()) {
        EXPECT_TRUE(names.insert(std::string(s.name)).second) << s.name;
        EXPECT_TRUE(keys.insert(std::string(s.key)).second) << s.key;
        if (s.flag) {
            EXPECT_TRUE(fields.insert(&(probe.*s.flag)).second) << s.name;
        }
        if (s.number) {
            EXPECT_TRUE(fields.insert(&(probe.*s.number)).second) << s.name;
        }
        EXPECT_GE(s.defaultValue(), s.minimum) << s.name;
        EXPECT_LE(s.defaultValue(), s.maximum) << s.name;
        EXPECT_EQ(findSetting(s.name), &s);
        EXPECT_EQ(findSetting(s.key), &s);
        EXPECT_EQ(settingName(s.key), s.name);
    }
    EXPECT_EQ(findSetting("RadioButton3"), findSetting("powerballMode"));
    EXPECT_EQ(settingName("Edit1"), "Edit1");
}

} // namespace
} // namespace tarvik
