#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvik::app {

class ControlSet;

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

// How the settings store keeps a control's value, declared with the control: its stored name,
// the group of the start-up restore that reads it, how it is kept, and its place in the stored
// order. A control without a stored name is not kept. Unsaved values are only read.
struct StoredAs {
    std::string name;
    int group = 0;
    StoredKind kind = StoredKind::Text;
    int order = 0;
    bool saved = true;
};

// The stored order in ranges of places: the closing writes the values in this order and the
// start-up reads each group in it. A new value takes the next free place of its range.
namespace storedOrder {
inline constexpr int Losnummer = 0;
inline constexpr int CheckBoxes = 100;   // + the check box's number
inline constexpr int RadioButtons = 200; // + the radio button's number
inline constexpr int Window = 300;       // height, width, language
inline constexpr int UpDowns = 400;      // + the spin's number
inline constexpr int TicketFields = 500; // + 6 x (row - 1) + the field's place in its row
inline constexpr int HiddenFields = 600; // + the row
inline constexpr int Proxy = 700;
inline constexpr int StartDate = 800;
inline constexpr int Servers = 900;
} // namespace storedOrder

// The number a control name ends in ("CheckBox12": 12; none: 0), its place within its range.
int numberOf(std::string_view name);

// A value of the settings store: its stored name, its control (none for the window's own values),
// the group of the start-up restore that reads it, and how it is kept.
struct StoredSetting {
    std::string name;
    std::string control;
    int group;
    StoredKind kind;
    bool saved = true;
};

// Every value of the settings store, in the stored order: the declared controls' values and the
// window's own. The controls' defaults and ranges are those of their declarations.
std::vector<StoredSetting> storedSettings(const ControlSet& controls);

// The order of the closing: the same, but with the first fields of the first two rows
// interleaved as the window always wrote them.
std::vector<StoredSetting> storedSettingsInSaveOrder(const ControlSet& controls);

} // namespace tarvik::app
