// The settings store: restored in groups at start-up, written in one pass when the window closes,
// both from the table of stored settings.
#include "app/StoredChoices.h"
#include "app/StoredSettings.h"
#include "app/TForm1.h"
#include "draws/DrawDate.h"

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

void TForm1::restoreGroups(int first, int last) {
    for (int group = first; group <= last; ++group) {
        // The language stays unchosen when its group ends before it.
        if (group == 1) window.LanguageIndex = 0;
        try {
            for (const StoredSetting& setting : storedSettings(Controls))
                if (setting.group == group) restoreSetting(setting);
        } catch (const GroupEnded&) {
            // The rest of the group keeps what it held.
        }
        if (group == 4 && Controls.value("DateTimePicker2") > ports_.clock.today() - 7)
            setPickerDate("DateTimePicker2", Controls["DateTimePicker2"].minimum);
    }
    if (last >= 4 && Controls.caption("ProxyHostEdit").empty()) Controls.setCaption("ProxyPortEdit", "80");
}

void TForm1::restoreSetting(const StoredSetting& setting) {
    SettingsStore& store = ports_.settings;
    const std::string& key = setting.name;
    const bool present = store.contains(key);
    switch (setting.kind) {
    case StoredKind::Bool:
    case StoredKind::Position:
        // The settings' switches and spins, read as the command line reads them.
        if (!restoreChoice(Controls, store, setting)) throw GroupEnded{};
        break;
    case StoredKind::Field:
        if (present) setTicketField(setting.control, need(store.readText(key)));
        break;
    case StoredKind::Text:
        if (present) Controls.setCaption(setting.control, need(store.readText(key)));
        break;
    case StoredKind::Date:
        if (present) restoreDate(setting);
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

void TForm1::restoreDate(const StoredSetting& setting) {
    // A value that is no date, or one before the picker's minimum, gives the minimum.
    const std::int32_t minimum = Controls[setting.control].minimum;
    const auto bytes = ports_.settings.readBinary(setting.name);
    if (bytes && bytes->size() == 8) {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= static_cast<std::uint64_t>((*bytes)[static_cast<std::size_t>(i)]) << (8 * i);
        if (!setPickerDate(setting.control, std::bit_cast<double>(bits)))
            setPickerDate(setting.control, minimum);
    } else {
        setPickerDate(setting.control, minimum);
    }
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
