#pragma once

#include "app/Controls.h"

namespace tarvik::app {

// The translatable texts of the dialogs, by component name: the draw-entry dialog ("Form3"), the
// number-selection dialog ("Form6") and the click-script dialog ("VKSForm").
void declareForm3Controls(ControlSet& controls);
void declareForm6Controls(ControlSet& controls);
void declareVKSFormControls(ControlSet& controls);

} // namespace tarvik::app
