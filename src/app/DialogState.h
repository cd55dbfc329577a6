#pragma once

#include "app/Controls.h"
#include "app/TForm6.h"
#include "generation/Random.h"

namespace tarvik::app {

// The program's own dialogs: their texts in the chosen language, and the number-selection dialog,
// which keeps its ticks and weights from one opening to the next.
struct DialogState {
    explicit DialogState(RandomGenerator& rng) : Form6(rng) { Form6.texts = &Form6Controls; }
    DialogState(const DialogState&) = delete;
    DialogState& operator=(const DialogState&) = delete;

    ControlSet Form3Controls;   // texts of the draw-entry dialog
    ControlSet Form6Controls;   // texts of the number-selection dialog
    ControlSet VKSFormControls; // texts of the click-script dialog
    TForm6 Form6;               // the number-selection dialog
};

} // namespace tarvik::app
