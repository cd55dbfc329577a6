#pragma once

#include "app/TVKSForm.h"

#include <QDialog>

namespace tarvik::ui {

// "Script für Zahlenübergabe auswählen!": the click script and the helper's four parameters.
class ScriptDialog : public QDialog {
    Q_OBJECT
  public:
    ScriptDialog(app::TVKSForm& form, QWidget* parent);
    bool run();

  private:
    app::TVKSForm& form_;
};

} // namespace tarvik::ui
