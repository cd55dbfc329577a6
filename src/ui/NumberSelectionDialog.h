#pragma once

#include "app/TForm6.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tarvik::ui {

// The number-selection dialog: the 45 numbers as check boxes with their weights, OK, Abort,
// "&Rechnen" (list mode), "&Zufall" (row mode, the animated pick), and saving and loading the
// weighted list, and in row mode "&Teilsystem": a wheel over the ticked numbers for the guarantee
// chosen beside it.
class NumberSelectionDialog : public QDialog {
    Q_OBJECT
  public:
    NumberSelectionDialog(app::TForm6& form, QWidget* parent);
    ~NumberSelectionDialog() override;

    app::ModalResult run();

  private:
    QGridLayout* makeBoxes();   // the numbered boxes with their weights
    QHBoxLayout* makeButtons(); // the list files, the random pick, the wheel, and closing
    void refresh();
    void refreshWheelClasses();
    void refreshRandomButton();
    void saveList();
    void loadList();

    app::TForm6& form_;
    std::array<QCheckBox*, 60> boxes_{};
    std::array<QLineEdit*, 60> weights_{};
    QPushButton* retry_ = nullptr;
    QPushButton* random_ = nullptr;
    QPushButton* wheel_ = nullptr;
    QComboBox* wheelClass_ = nullptr;
    QTimer* timer_ = nullptr;
    bool updating_ = false;
};

} // namespace tarvik::ui
