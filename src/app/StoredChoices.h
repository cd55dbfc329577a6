#pragma once

#include "app/Ports.h"
#include "generation/GenerationSettings.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tarvik::app {

class ControlSet;
struct StoredSetting;
struct WindowState;

// The player's choices of the computation as the settings store keeps them, read without the
// window: the settings, the rows of a ticket, the run limit and the random tickets the replay is
// compared with. The store is read as the window's start reads it, and `--set` changes follow.
struct StoredChoices {
    TGenerationSettings settings;
    int rowsToCompute = 0;
    int runLimit = 0; // candidates, not thousands
    int chanceRepetitions = 0;
};

// A NAME=VALUE the program does not know ("--set: unknown setting ...").
struct UnknownSettingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The choices kept in `store` (the defaults without one), with `changes` (control name, value)
// applied as tarvik-cli's --set applies them.
StoredChoices readStoredChoices(SettingsStore* store,
                                const std::vector<std::pair<std::string, int>>& changes);

// Restores a check box, a radio button or a spin of the settings from the store, as the start of
// the window does: a spin's position taken into its range, the history hit size's range following
// whether the Powerball counts in the overlap. False when the value is there but cannot be read,
// which ends its restore group. Other kinds of value are left to the window.
bool restoreChoice(ControlSet& controls, SettingsStore& store, const StoredSetting& setting);

// The start's restore of the stored values of groups `first` to `last` (see StoredSettings.h): a
// value that is there but cannot be read ends its group, the rest of which keeps what it held;
// a start date within the last week before `today` gives the first draw's date; the proxy port
// without a proxy is 80.
void restoreStoredValues(ControlSet& controls, SettingsStore& store, WindowState& window, int first, int last,
                         std::int32_t today);

// Sets a date picker to the whole day of `date`; false (the picker keeps its day) for a date
// outside its range or not a number.
bool setPickerDay(ControlSet& controls, const std::string& picker, double date);

} // namespace tarvik::app
