#include "app/StoredChoices.h"

#include "app/Controls.h"
#include "app/SettingsControls.h"
#include "app/StoredSettings.h"
#include "app/TicketControls.h"
#include "app/WindowState.h"

#include <algorithm>

namespace tarvik::app {

bool restoreChoice(ControlSet& controls, SettingsStore& store, const StoredSetting& setting) {
    const std::string& key = setting.name;
    const bool present = store.contains(key);
    if (setting.kind == StoredKind::Bool) {
        if (present) {
            const auto value = store.readBool(key);
            if (!value) return false;
            controls.setChecked(setting.control, *value);
        }
        // The history hit size may reach 7 only when the Powerball counts in the overlap.
        if (setting.control == "CheckBox31")
            controls.setRange("UpDown6", controls["UpDown6"].minimum, controls.checked("CheckBox31") ? 7 : 5);
    } else if (setting.kind == StoredKind::Position) {
        // Positions are 16-bit values; one outside the range ends at the nearer end.
        if (present && controls.contains(setting.control)) {
            const auto value = store.readInteger(key);
            if (!value) return false;
            const Control& c = controls[setting.control];
            controls.setValue(setting.control, std::clamp<std::int32_t>(static_cast<std::int16_t>(*value),
                                                                        c.minimum, c.maximum));
        }
    }
    return true;
}

StoredChoices readStoredChoices(SettingsStore* store,
                                const std::vector<std::pair<std::string, int>>& changes) {
    ControlSet controls;
    declareSettingsControls(controls);
    declareTicketControls(controls);
    if (store) {
        // The switches and spins come first in the groups that hold them.
        WindowState window;
        restoreStoredValues(controls, *store, window, 1, 2, 0);
    }
    for (const auto& [name, value] : changes)
        if (!setSettingByName(controls, name, value))
            throw UnknownSettingError("--set: unknown setting \"" + name + "\"");
    return {readGenerationSettings(controls), static_cast<int>(controls.value("UpDown8")),
            static_cast<int>(controls.value("UpDown7")) * 1000, static_cast<int>(controls.value("UpDown21"))};
}

} // namespace tarvik::app
