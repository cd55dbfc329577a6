// The settings store: restored in groups at start-up, written in one pass when the window closes,
// both from the table of stored settings.
#include "app/StoredChoices.h"
#include "app/StoredSettings.h"
#include "app/TForm1.h"
#include "draws/DrawDate.h"
#include "generation/Ticket.h"

#include <bit>

namespace tarvik::app {

namespace {

// Ends a group at the first value that exists but cannot be read.
struct GroupEnded {};

template <typename T> T need(std::optional<T> value) {
    if (!value) throw GroupEnded{};
    return *value;
}

std::vector<std::uint8_t> dateBytes(double date) {
    const auto bits = std::bit_cast<std::uint64_t>(date);
    std::vector<std::uint8_t> bytes(8);
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
    return bytes;
}

} // namespace

namespace {

// Puts a date picker's stored day back; a value that is no date, or one before the picker's
// minimum, gives the minimum.
void restoreDate(ControlSet& controls, SettingsStore& store, const StoredSetting& setting) {
    const std::int32_t minimum = controls[setting.control].minimum;
    const auto bytes = store.readBinary(setting.name);
    if (bytes && bytes->size() == 8) {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<std::uint64_t>((*bytes)[static_cast<std::size_t>(i)]) << (8 * i);
        if (!setPickerDay(controls, setting.control, std::bit_cast<double>(bits)))
            setPickerDay(controls, setting.control, minimum);
    } else {
        setPickerDay(controls, setting.control, minimum);
    }
}

void restoreSetting(ControlSet& controls, SettingsStore& store, WindowState& window,
                    const StoredSetting& setting) {
    const std::string& key = setting.name;
    const bool present = store.contains(key);
    switch (setting.kind) {
    case StoredKind::Bool:
    case StoredKind::Position:
        if (!restoreChoice(controls, store, setting)) throw GroupEnded{};
        break;
    case StoredKind::Field:
        // A ticket field takes its text through the field rule.
        if (present) controls.setCaption(setting.control, normalizeTicketField(need(store.readText(key))));
        break;
    case StoredKind::Text:
        if (present) controls.setCaption(setting.control, need(store.readText(key)));
        break;
    case StoredKind::Date:
        if (present) restoreDate(controls, store, setting);
        break;
    case StoredKind::WindowHeight:
        if (present) window.Height = need(store.readInteger(key));
        break;
    case StoredKind::WindowWidth:
        if (present) window.Width = need(store.readInteger(key));
        break;
    case StoredKind::Language:
        window.LanguageIndex = present ? need(store.readInteger(key)) : 2;
        break;
    }
}

} // namespace

bool setPickerDay(ControlSet& controls, const std::string& picker, double date) {
    if (!(date > -1e9 && date < 1e9)) return false; // also refuses NaN
    return controls.setValue(picker, wholeDay(date));
}

void restoreStoredValues(ControlSet& controls, SettingsStore& store, WindowState& window, int first, int last,
                         std::int32_t today) {
    const std::vector<StoredSetting> order = storedSettings(controls);
    for (int group = first; group <= last; ++group) {
        // The language stays unchosen when its group ends before it.
        if (group == 1) window.LanguageIndex = 0;
        try {
            for (const StoredSetting& setting : order)
                if (setting.group == group) restoreSetting(controls, store, window, setting);
        } catch (const GroupEnded&) {
            // The rest of the group keeps what it held.
        }
        if (group == 4 && controls.value("DateTimePicker2") > today - 7)
            setPickerDay(controls, "DateTimePicker2", controls["DateTimePicker2"].minimum);
    }
    if (last >= 4 && controls.caption("ProxyHostEdit").empty()) controls.setCaption("ProxyPortEdit", "80");
}

void TForm1::restoreGroups(int first, int last) {
    restoreStoredValues(Controls, ports_.settings, window, first, last, ports_.clock.today());
}

void TForm1::SaveSettings() {
    SettingsStore& store = ports_.settings;
    try {
        for (const StoredSetting& setting : storedSettingsInSaveOrder(Controls)) {
            if (!setting.saved) continue;
            const std::string& key = setting.name;
            switch (setting.kind) {
            case StoredKind::Bool:
                store.writeBool(key, Controls.checked(setting.control));
                break;
            case StoredKind::Position:
                if (Controls.contains(setting.control))
                    store.writeInteger(key, Controls.value(setting.control));
                break;
            case StoredKind::Field:
            case StoredKind::Text:
                store.writeText(key, Controls.caption(setting.control));
                break;
            case StoredKind::Date:
                store.writeBinary(key, dateBytes(static_cast<double>(Controls.value(setting.control))));
                break;
            case StoredKind::WindowHeight:
                if (window.NormalState) store.writeInteger(key, window.Height);
                break;
            case StoredKind::WindowWidth:
                if (window.NormalState) store.writeInteger(key, window.Width);
                break;
            case StoredKind::Language:
                store.writeInteger(key, window.LanguageIndex);
                break;
            }
        }
        store.sync();
    } catch (const std::exception&) {
        // A store that cannot be written ends the pass silently; what was written stays.
    }
}

} // namespace tarvik::app
