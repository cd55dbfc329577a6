#pragma once

#include "app/TForm3.h"

#include <QDialog>

namespace tarvik::ui {

// "Zahlen der Ziehung eingeben": the date and the five main numbers and the Powerball of a draw.
class DrawEntryDialog : public QDialog {
    Q_OBJECT
  public:
    DrawEntryDialog(app::TForm3& form, QWidget* parent);
    bool run();

  private:
    app::TForm3& form_;
};

} // namespace tarvik::ui
