#pragma once

#include "app/Controls.h"
#include "generation/GenerationSettings.h"
#include "i18n/MessageTable.h"

#include <string>
#include <vector>

namespace tarvik::app {

// The controls of the five settings pages of "Berechnung", declared from one table: check boxes,
// radio buttons, spins with their edit fields, headings and notes, and the chart shortcuts.
void declareSettingsControls(ControlSet& controls);

// How many random tickets the replay of the settings is compared with, unless the player chose.
inline constexpr int DefaultChanceRepetitions = 200;

// The captions of the controls that take theirs from the message table, in its language.
void applyMessageCaptions(ControlSet& controls, const MessageTable& messages);

// A spin's position in the settings store: under its own name, in the second restore group.
StoredAs storedSpin(const char* upDown);

// Which page of "Berechnung" (TabSheet7..11) shows a control, in the order of the page. A chart
// shortcut stands at the end of the line before it.
struct SettingsPageItem {
    std::string page;
    std::string control;            // a check box, radio button, label or shortcut button
    std::vector<std::string> spins; // UpDowns shown with it, in the gaps of its caption
};
const std::vector<SettingsPageItem>& settingsPageLayout();

// The settings as the controls hold them now.
TGenerationSettings readGenerationSettings(const ControlSet& controls);

// Sets a check box, a radio button (the other two are cleared) or a spin (clamped to its range)
// by control name; false for a name that is none of these.
bool setSettingByName(ControlSet& controls, const std::string& name, int value);

} // namespace tarvik::app
