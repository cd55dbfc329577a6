#pragma once

#include "app/Controls.h"

namespace tarvik::app {

// The buttons that show the statistics on the chart, database and ticket pages.
void declareStatsControls(ControlSet& controls);

} // namespace tarvik::app
