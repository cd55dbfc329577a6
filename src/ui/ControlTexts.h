#pragma once

#include "app/Controls.h"

class QWidget;

namespace tarvik::ui {

// Puts the captions and hints of a dialog's controls (in the current language) on its widgets,
// found by object name.
void applyControlTexts(QWidget* dialog, const app::ControlSet* texts);

} // namespace tarvik::ui
