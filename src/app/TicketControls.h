#pragma once

#include "app/Controls.h"

namespace tarvik::app {

// The ticket grid, the rows-to-compute spin and the shown-draw controls.
void declareTicketControls(ControlSet& controls);

} // namespace tarvik::app
