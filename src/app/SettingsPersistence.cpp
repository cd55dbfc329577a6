// The settings store: restored in groups at start-up, written in one pass when the window closes.
#include "app/TForm1.h"
#include "draws/DrawDate.h"

#include <bit>
#include <cstring>

namespace tarvik::app {

namespace {

// The check boxes that are stored: 1..31 without 17 and 21, under the stored spelling "Chekcbox".
std::vector<int> storedCheckBoxes() {
    std::vector<int> numbers;
    for (int n = 1; n <= 31; ++n)
        if (n != 17 && n != 21) numbers.push_back(n);
    return numbers;
}

// The ticket edits in the order they are restored.
std::vector<std::string> ticketEditsInRestoreOrder() {
    std::vector<std::string> names;
    auto range = [&](int from, int to) {
        for (int n = from; n <= to; ++n)
            names.push_back("Edit" + std::to_string(n));
    };
    range(1, 36);
    range(43, 54);
    range(56, 79);
    range(93, 104);
    return names;
}

// The order they are written in: the first two rows' first fields interleaved as the window always did.
std::vector<std::string> ticketEditsInSaveOrder() {
    std::vector<std::string> names = {"Edit1", "Edit2", "Edit3", "Edit7", "Edit8",
                                      "Edit9", "Edit4", "Edit5", "Edit6"};
    auto range = [&](int from, int to) {
        for (int n = from; n <= to; ++n)
            names.push_back("Edit" + std::to_string(n));
    };
    range(10, 36);
    range(43, 54);
    range(56, 79);
    range(93, 104);
    return names;
}

// Ends a group at the first value that exists but cannot be read.
struct GroupEnded {};

} // namespace

template <typename T> static T need(std::optional<T> value) {
    if (!value) throw GroupEnded{};
    return *value;
}

void TForm1::restoreGroups(int first, int last) {
    SettingsStore& store = ports_.settings;
    auto group = [&](int number, const std::function<void()>& body) {
        if (number < first || number > last) return;
        try {
            body();
        } catch (const GroupEnded&) {
            // The rest of the group keeps what it held.
        }
    };
    group(0, [&] {
        if (store.contains("Losnummer")) Controls.setCaption("Losnummer", need(store.readText("Losnummer")));
    });
    group(1, [&] {
        LanguageIndex = 0;
        for (int n : storedCheckBoxes()) {
            const std::string key = "Chekcbox" + std::to_string(n);
            if (store.contains(key))
                Controls.setChecked("CheckBox" + std::to_string(n), need(store.readBool(key)));
        }
        // The history hit size may reach 7 only when the Powerball counts in the overlap.
        Controls.setRange("UpDown6", Controls["UpDown6"].minimum, Controls.checked("CheckBox31") ? 7 : 5);
        for (const char* radio : {"RadioButton1", "RadioButton2", "RadioButton3"})
            if (store.contains(radio)) Controls.setChecked(radio, need(store.readBool(radio)));
        if (store.contains("height")) WindowHeight = need(store.readInteger("height"));
        if (store.contains("width")) WindowWidth = need(store.readInteger("width"));
        LanguageIndex = store.contains("Sprache") ? need(store.readInteger("Sprache")) : 2;
    });
    group(2, [&] {
        for (int n = 1; n <= 19; ++n) {
            const std::string key = "UpDown" + std::to_string(n);
            if (!store.contains(key) || !Controls.contains(key)) continue;
            // Positions are 16-bit values; one outside the range ends at the nearer end.
            setPosition(key, static_cast<std::int16_t>(need(store.readInteger(key))));
        }
        for (const auto& edit : ticketEditsInRestoreOrder())
            if (store.contains(edit)) setTicketField(edit, need(store.readText(edit)));
    });
    group(3, [&] {
        for (const char* edit : {"ProxyHostEdit", "ProxyPortEdit"})
            if (store.contains(edit)) Controls.setCaption(edit, need(store.readText(edit)));
        for (const auto& name : extraTextSettings())
            if (store.contains(name)) Controls.setCaption(name, need(store.readText(name)));
    });
    group(4, [&] {
        const std::int32_t minimum = Controls["DateTimePicker2"].minimum;
        if (store.contains("DateTimePicker2")) {
            const auto bytes = store.readBinary("DateTimePicker2");
            if (bytes && bytes->size() == 8) {
                std::uint64_t bits = 0;
                for (int i = 0; i < 8; ++i)
                    bits |= static_cast<std::uint64_t>((*bytes)[static_cast<std::size_t>(i)]) << (8 * i);
                if (!setPickerDate("DateTimePicker2", std::bit_cast<double>(bits)))
                    setPickerDate("DateTimePicker2", minimum);
            } else {
                setPickerDate("DateTimePicker2", minimum);
            }
        }
        if (Controls.value("DateTimePicker2") > ports_.clock.today() - 7)
            setPickerDate("DateTimePicker2", minimum);
    });
    if (last >= 4 && Controls.caption("ProxyHostEdit").empty()) Controls.setCaption("ProxyPortEdit", "80");
}

void TForm1::SaveSettings() {
    SettingsStore& store = ports_.settings;
    try {
        for (int n : storedCheckBoxes())
            store.writeBool("Chekcbox" + std::to_string(n), Controls.checked("CheckBox" + std::to_string(n)));
        for (const char* radio : {"RadioButton1", "RadioButton2", "RadioButton3"})
            store.writeBool(radio, Controls.checked(radio));
        if (WindowNormalState) {
            store.writeInteger("height", WindowHeight);
            store.writeInteger("width", WindowWidth);
        }
        store.writeInteger("Sprache", LanguageIndex);
        for (int n = 1; n <= 19; ++n) {
            const std::string key = "UpDown" + std::to_string(n);
            if (Controls.contains(key)) store.writeInteger(key, Controls.value(key));
        }
        for (const auto& edit : ticketEditsInSaveOrder())
            store.writeText(edit, Controls.caption(edit));
        store.writeText("ProxyHostEdit", Controls.caption("ProxyHostEdit"));
        store.writeText("ProxyPortEdit", Controls.caption("ProxyPortEdit"));
        const auto bits =
            std::bit_cast<std::uint64_t>(static_cast<double>(Controls.value("DateTimePicker2")));
        std::vector<std::uint8_t> bytes(8);
        for (int i = 0; i < 8; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
        store.writeBinary("DateTimePicker2", bytes);
        for (const auto& name : extraTextSettings())
            store.writeText(name, Controls.caption(name));
        store.sync();
    } catch (const std::exception&) {
        // A store that cannot be written ends the pass silently; what was written stays.
    }
}

const std::vector<std::string>& TForm1::extraTextSettings() {
    // Settings added beside the proxy: the addresses of the draw server and the script server.
    static const std::vector<std::string> names = {"ZiehungsServerEdit", "ScriptServerEdit"};
    return names;
}

} // namespace tarvik::app
