#pragma once

#include <string>
#include <vector>

namespace tarvik::app {

// How a value of the settings store is kept and put back.
enum class StoredKind {
    Bool,         // a check box or radio button
    Position,     // a spin position: a 16-bit value, taken to the nearer end of the spin's range
    Field,        // a ticket field, through the field rule
    Text,         // an edit's text as it is
    Date,         // a date picker: the 8 bytes of its day number
    WindowHeight, // the window's size, kept only in the normal state
    WindowWidth,
    Language, // the language index
};

// A value of the settings store: its stored name, its control (none for the window's own values),
// the group of the start-up restore that reads it, and how it is kept. Unsaved values are only
// read.
struct StoredSetting {
    std::string name;
    std::string control;
    int group;
    StoredKind kind;
    bool saved = true;
};

// Every value of the settings store, in the order the closing writes them and, group by group,
// the start-up reads them. The controls' defaults and ranges are those of their declarations.
const std::vector<StoredSetting>& storedSettings();

// The order of the closing: the same, but with the first fields of the first two rows
// interleaved as the window always wrote them.
std::vector<StoredSetting> storedSettingsInSaveOrder();

} // namespace tarvik::app
