#pragma once

#include "generation/GenerationSettings.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tarvik {

// The settings a player chooses, declared once: each by its name (what it means, as the command
// line's --set and the reports give it), its kind, its default and range, and its key (the
// control that shows it, which the settings store and the language files keep it under).
// The defaults of the computation's settings are those of TGenerationSettings.
enum class SettingKind {
    Switch, // on or off (a check box)
    Number, // a whole number within the range (a spin)
    Choice, // one of a few named values, each with a key of its own (radio buttons)
};

struct SettingChoice {
    std::string_view name; // "rarest"
    std::string_view key;  // "RadioButton2"
    PowerballMode value;
};

struct SettingDefinition {
    std::string_view name; // "maxOverlap"
    std::string_view key;  // "UpDown3"
    SettingKind kind = SettingKind::Switch;
    // The field of the computation's settings; none for a setting of the window alone (the
    // ticket's row count, the replay's chance comparison).
    bool TGenerationSettings::*flag = nullptr;
    int TGenerationSettings::*number = nullptr;
    int minimum = 0;
    int maximum = 1;
    int fallback = 0; // the default of a setting without a field
    std::span<const SettingChoice> choices{};
    std::string_view meaning; // one line for the command line's help

    // The default of a fresh installation.
    int defaultValue() const;
    // Its value in the settings (a choice's index); the fallback for a setting without a field.
    int valueIn(const TGenerationSettings& settings) const;
    // A value as --set takes it and the settings list shows it: "on", "12", "rarest".
    std::string text(int value) const;
};

// Every setting, in the order of the settings pages.
std::span<const SettingDefinition> settingTable();

// The setting with this name, or whose key (or, for a choice, one of whose keys) it is.
const SettingDefinition* findSetting(std::string_view nameOrKey);
// The setting whose key is `key` (a choice's first key stands for it); none for another control.
const SettingDefinition* settingByKey(std::string_view key);

// The name by meaning of a control that shows a setting; the control's own name otherwise.
std::string_view settingName(std::string_view key);

// A NAME=VALUE of the command line as the key and value the settings store takes: a name by
// meaning with its value checked against the range ("maxOverlap=3", "powerballMode=rarest",
// "noGroups=off"), or a key with a whole number as before ("CheckBox8=1", "RadioButton2=1",
// "UpDown7=60", a spin's value taken into its range later). The error says what is wrong.
struct SettingAssignment {
    std::string key;
    int value = 0;
};
struct SettingParse {
    std::optional<SettingAssignment> assignment;
    std::string error;
};
SettingParse parseSettingAssignment(std::string_view text);

} // namespace tarvik
