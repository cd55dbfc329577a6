#include "app/StoredSettings.h"

#include "app/TicketControls.h"

#include <algorithm>

namespace tarvik::app {

const std::vector<StoredSetting>& storedSettings() {
    using K = StoredKind;
    static const std::vector<StoredSetting> table = [] {
        std::vector<StoredSetting> t = {
            {"Losnummer", "Losnummer", 0, K::Text, false},
            // The check boxes, under the stored spelling "Chekcbox".
            {"Chekcbox1", "CheckBox1", 1, K::Bool},
            {"Chekcbox2", "CheckBox2", 1, K::Bool},
            {"Chekcbox3", "CheckBox3", 1, K::Bool},
            {"Chekcbox4", "CheckBox4", 1, K::Bool},
            {"Chekcbox5", "CheckBox5", 1, K::Bool},
            {"Chekcbox6", "CheckBox6", 1, K::Bool},
            {"Chekcbox7", "CheckBox7", 1, K::Bool},
            {"Chekcbox8", "CheckBox8", 1, K::Bool},
            {"Chekcbox9", "CheckBox9", 1, K::Bool},
            {"Chekcbox10", "CheckBox10", 1, K::Bool},
            {"Chekcbox11", "CheckBox11", 1, K::Bool},
            {"Chekcbox12", "CheckBox12", 1, K::Bool},
            {"Chekcbox13", "CheckBox13", 1, K::Bool},
            {"Chekcbox14", "CheckBox14", 1, K::Bool},
            {"Chekcbox15", "CheckBox15", 1, K::Bool},
            {"Chekcbox16", "CheckBox16", 1, K::Bool},
            {"Chekcbox18", "CheckBox18", 1, K::Bool},
            {"Chekcbox19", "CheckBox19", 1, K::Bool},
            {"Chekcbox20", "CheckBox20", 1, K::Bool},
            {"Chekcbox22", "CheckBox22", 1, K::Bool},
            {"Chekcbox23", "CheckBox23", 1, K::Bool},
            {"Chekcbox24", "CheckBox24", 1, K::Bool},
            {"Chekcbox25", "CheckBox25", 1, K::Bool},
            {"Chekcbox26", "CheckBox26", 1, K::Bool},
            {"Chekcbox27", "CheckBox27", 1, K::Bool},
            {"Chekcbox28", "CheckBox28", 1, K::Bool},
            {"Chekcbox29", "CheckBox29", 1, K::Bool},
            {"Chekcbox30", "CheckBox30", 1, K::Bool},
            {"Chekcbox31", "CheckBox31", 1, K::Bool},
            {"RadioButton1", "RadioButton1", 1, K::Bool},
            {"RadioButton2", "RadioButton2", 1, K::Bool},
            {"RadioButton3", "RadioButton3", 1, K::Bool},
            {"height", "", 1, K::WindowHeight},
            {"width", "", 1, K::WindowWidth},
            {"Sprache", "", 1, K::Language},
            {"UpDown1", "UpDown1", 2, K::Position},
            {"UpDown2", "UpDown2", 2, K::Position},
            {"UpDown3", "UpDown3", 2, K::Position},
            {"UpDown4", "UpDown4", 2, K::Position},
            {"UpDown5", "UpDown5", 2, K::Position},
            {"UpDown6", "UpDown6", 2, K::Position},
            {"UpDown7", "UpDown7", 2, K::Position},
            {"UpDown8", "UpDown8", 2, K::Position},
            {"UpDown9", "UpDown9", 2, K::Position},
            {"UpDown10", "UpDown10", 2, K::Position},
            {"UpDown11", "UpDown11", 2, K::Position},
            {"UpDown12", "UpDown12", 2, K::Position},
            {"UpDown13", "UpDown13", 2, K::Position},
            {"UpDown14", "UpDown14", 2, K::Position},
            {"UpDown15", "UpDown15", 2, K::Position},
            {"UpDown16", "UpDown16", 2, K::Position},
            {"UpDown17", "UpDown17", 2, K::Position},
            {"UpDown18", "UpDown18", 2, K::Position},
            {"UpDown19", "UpDown19", 2, K::Position},
        };
        // The ticket: each row's numbers and Powerball, then the hidden fields of all rows.
        for (const auto& row : ticketRowControls()) {
            for (const char* field : row.numbers)
                t.push_back({field, field, 2, K::Field});
            t.push_back({row.powerball, row.powerball, 2, K::Field});
        }
        for (const auto& row : ticketRowControls())
            t.push_back({row.extra, row.extra, 2, K::Field});
        const std::vector<StoredSetting> rest = {
            {"ProxyHostEdit", "ProxyHostEdit", 3, K::Text},
            {"ProxyPortEdit", "ProxyPortEdit", 3, K::Text},
            {"DateTimePicker2", "DateTimePicker2", 4, K::Date},
            // Added beside the proxy: the addresses of the draw server and the script server.
            {"ZiehungsServerEdit", "ZiehungsServerEdit", 3, K::Text},
            {"ScriptServerEdit", "ScriptServerEdit", 3, K::Text},
        };
        t.insert(t.end(), rest.begin(), rest.end());
        return t;
    }();
    return table;
}

std::vector<StoredSetting> storedSettingsInSaveOrder() {
    std::vector<StoredSetting> order = storedSettings();
    // Edit1, Edit2, Edit3, Edit7, Edit8, Edit9, Edit4, Edit5, Edit6, Edit10 ...
    const auto first =
        std::find_if(order.begin(), order.end(), [](const auto& s) { return s.name == "Edit4"; });
    const auto second =
        std::find_if(order.begin(), order.end(), [](const auto& s) { return s.name == "Edit7"; });
    if (first != order.end() && second != order.end() && second + 3 <= order.end())
        std::rotate(first, second, second + 3);
    return order;
}

} // namespace tarvik::app
