/*
 * Presents a TForm6 model as a dialog of 59 numbered check boxes, each with a weight field, plus
 * buttons for list files, the random pick, a wheel class chooser and closing. User edits are
 * written straight into form_'s boxes and wheelChoice. The form reports its own changes through
 * onChanged, and refresh then copies every field back into the widgets. While refresh runs,
 * updating_ is raised so that the widget signals it triggers do not write the values back. A 25 ms
 * timer drives Timer1Timer while form_.timerRunning is set. run maps exec's result, including two
 * custom codes, onto app::ModalResult.
 */
#include "ui/NumberSelectionDialog.h"

#include "draws/DrawDate.h"
#include "ui/ControlTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tarvik::ui {
namespace {
// Custom results for done(). They lie beside QDialog::Rejected (0) and Accepted (1), which run
// maps to Cancel and Ok.
constexpr int RetryCode = 2;
constexpr int WheelCode = 3;
} // namespace

NumberSelectionDialog::NumberSelectionDialog(app::TForm6& form, QWidget* parent)
    : QDialog(parent), form_(form) {
    setObjectName("TForm6");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(makeBoxes());
    layout->addLayout(makeButtons());

    timer_ = new QTimer(this);
    timer_->setInterval(25);
    connect(timer_, &QTimer::timeout, this, [this] { form_.Timer1Timer(); });
    // Installed before the first refresh. The destructor removes it again so that the form never
    // calls into a destroyed dialog.
    form_.onChanged = [this] { refresh(); };
    refresh();
    applyControlTexts(this, form_.texts);
}

QGridLayout* NumberSelectionDialog::makeBoxes() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // With their weights beside them the boxes stand in fewer columns, so that the list fits a
    // screen at 150 %.
    const int columns = form_.retryVisible ? 6 : 9;
    for (int i = 1; i <= 59; ++i) {
        auto* box = new QCheckBox(QString::number(i), this);
        box->setObjectName(QString("CheckBox%1").arg(i));
        auto* weight = new QLineEdit(this);
        weight->setObjectName(QString("Weight%1").arg(i));
        weight->setFixedWidth(weight->fontMetrics().horizontalAdvance("0000") + 10);
        // Each number takes two grid columns, box then weight. Number 10 lands at row 1, column 0
        // with nine columns per row, and at row 1, column 6 with six.
        const int row = (i - 1) / columns, column = ((i - 1) % columns) * 2;
        grid->addWidget(box, row, column);
        grid->addWidget(weight, row, column + 1);
        // The arrays have 60 slots so that the index equals the number. Slot 0 stays null and is
        // never used.
        boxes_[static_cast<std::size_t>(i)] = box;
        weights_[static_cast<std::size_t>(i)] = weight;
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
            // Toggles caused by refresh are ignored. A user toggle updates the form and re-offers
            // the wheel classes, because the count of ticked numbers decides which ones fit.
            if (updating_) return;
            form_.boxes[static_cast<std::size_t>(i)].checked = on;
            refreshWheelClasses();
        });
        // textEdited fires only for typing, not for setText in refresh, so this handler needs no
        // updating_ guard.
        connect(weight, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            form_.boxes[static_cast<std::size_t>(i)].weight = text.toStdString();
            boxes_[static_cast<std::size_t>(i)]->setToolTip(text);
        });
    }
    return grid;
}

QHBoxLayout* NumberSelectionDialog::makeButtons() {
    auto* buttons = new QHBoxLayout;
    auto* save = new QToolButton(this);
    save->setObjectName("SpeedButton1");
    // If the desktop theme has no such icon, the style's standard icon is used instead.
    save->setIcon(QIcon::fromTheme("document-save", style()->standardIcon(QStyle::SP_DialogSaveButton)));
    save->setToolTip(QString::fromStdString(form_.listSaveTitle));
    connect(save, &QToolButton::clicked, this, &NumberSelectionDialog::saveList);
    auto* load = new QToolButton(this);
    load->setObjectName("SpeedButton2");
    load->setIcon(QIcon::fromTheme("document-open", style()->standardIcon(QStyle::SP_DialogOpenButton)));
    load->setToolTip(QString::fromStdString(form_.listLoadTitle));
    connect(load, &QToolButton::clicked, this, &NumberSelectionDialog::loadList);
    buttons->addWidget(save);
    buttons->addWidget(load);
    buttons->addStretch(1);

    random_ = new QPushButton(this);
    random_->setObjectName("BitBtn4");
    // Only the OK button is default, so Enter never triggers the random pick or the other buttons.
    random_->setAutoDefault(false);
    connect(random_, &QPushButton::clicked, this, [this] { form_.BitBtn4Click(); });
    wheelClass_ = new QComboBox(this);
    wheelClass_->setObjectName("WheelClass");
    // The index refers to the same offeredWheelClasses list the combo was filled from. A negative
    // index occurs while the combo is cleared.
    connect(wheelClass_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const auto offered = form_.offeredWheelClasses();
        if (!updating_ && index >= 0 && index < static_cast<int>(offered.size()))
            form_.wheelChoice = offered[static_cast<std::size_t>(index)];
    });
    wheel_ = new QPushButton("&Teilsystem", this);
    wheel_->setObjectName("BitBtn5");
    wheel_->setAutoDefault(false);
    connect(wheel_, &QPushButton::clicked, this, [this] {
        // Without a chosen class the click does nothing and the dialog stays open.
        if (const auto chosen = form_.chosenWheelClass()) {
            form_.wheelChoice = *chosen;
            done(WheelCode);
        }
    });
    buttons->addWidget(wheelClass_);
    buttons->addWidget(wheel_);
    retry_ = new QPushButton("&Rechnen", this);
    retry_->setObjectName("BitBtn3");
    retry_->setAutoDefault(false);
    connect(retry_, &QPushButton::clicked, this, [this] { done(RetryCode); });
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("BitBtn1");
    ok->setDefault(true); // Enter confirms the list as it is
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* abort = new QPushButton("Abbrechen", this);
    abort->setObjectName("BitBtn2");
    abort->setAutoDefault(false);
    connect(abort, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* b : {random_, retry_, ok, abort})
        buttons->addWidget(b);
    return buttons;
}

NumberSelectionDialog::~NumberSelectionDialog() {
    // Clears the callback so the form cannot call refresh on this dialog once it is gone.
    form_.onChanged = nullptr;
}

app::ModalResult NumberSelectionDialog::run() {
    const int result = exec();
    // Stopping the timer after exec keeps Timer1Timer from firing once the dialog has closed. Any
    // code not listed here, such as the rejection from Escape, maps to Cancel.
    timer_->stop();
    if (result == QDialog::Accepted) return app::ModalResult::Ok;
    if (result == RetryCode) return app::ModalResult::Retry;
    if (result == WheelCode) return app::ModalResult::Wheel;
    return app::ModalResult::Cancel;
}

void NumberSelectionDialog::refresh() {
    updating_ = true;
    setWindowTitle(QString::fromStdString(form_.caption));
    const bool listMode = form_.retryVisible;
    for (int i = 1; i <= 59; ++i) {
        const auto& box = form_.boxes[static_cast<std::size_t>(i)];
        QCheckBox* widget = boxes_[static_cast<std::size_t>(i)];
        widget->setVisible(box.visible);
        widget->setChecked(box.checked);
        widget->setToolTip(QString::fromStdString(box.weight));
        widget->setStyleSheet(box.yellow ? "QCheckBox { background-color: yellow; color: black; }"
                                         : QString());
        QLineEdit* weight = weights_[static_cast<std::size_t>(i)];
        weight->setVisible(box.visible && listMode);
        // setText only when the text differs, because setText moves the cursor to the end and
        // would disturb a field the user is typing in.
        if (weight->text().toStdString() != box.weight) weight->setText(QString::fromStdString(box.weight));
    }
    retry_->setVisible(form_.retryVisible);
    random_->setVisible(form_.randomVisible);
    refreshRandomButton();
    wheel_->setVisible(form_.wheelVisible);
    wheelClass_->setVisible(form_.wheelVisible);
    refreshWheelClasses();
    // start() on an active timer restarts its interval, so it is called only when the timer is
    // idle.
    if (form_.timerRunning && !timer_->isActive()) timer_->start();
    if (!form_.timerRunning) timer_->stop();
    updating_ = false;
}

// At rest the button reads as its control caption, which carries its Alt key; while picking, the
// count and "Stop", and the same Alt key fixes the next number.
void NumberSelectionDialog::refreshRandomButton() {
    const QString caption = QString::fromStdString(form_.randomCaption);
    const QString own = form_.texts && form_.texts->contains("BitBtn4")
                            ? QString::fromStdString(form_.texts->caption("BitBtn4"))
                            : QString();
    // The button is at rest when the form's caption equals its idle caption and a control caption
    // exists. Otherwise it shows form_.randomCaption.
    const bool resting = form_.randomCaption == form_.idleCaption && !own.isEmpty();
    random_->setText(resting ? own : caption);
    // The shortcut comes from the control caption's marked letter: for a caption "&Zufall" it is
    // Alt+Z, so that key still works while the text shows the count.
    if (!resting && !own.isEmpty()) random_->setShortcut(QKeySequence::mnemonic(own));
}

void NumberSelectionDialog::refreshWheelClasses() {
    // The classes that make sense for as many numbers as are ticked, the chosen one selected.
    const bool wasUpdating = updating_;
    updating_ = true;
    const auto offered = form_.offeredWheelClasses();
    QStringList texts;
    for (const auto& g : offered)
        texts << QString::fromStdString(form_.wheelClassText(g));
    QStringList current;
    for (int i = 0; i < wheelClass_->count(); ++i)
        current << wheelClass_->itemText(i);
    // The combo is rebuilt only when the texts change, so a toggle that offers the same classes
    // keeps the list as it is.
    if (current != texts) {
        wheelClass_->clear();
        wheelClass_->addItems(texts);
    }
    if (const auto chosen = form_.chosenWheelClass()) {
        const auto at = std::find(offered.begin(), offered.end(), *chosen) - offered.begin();
        wheelClass_->setCurrentIndex(static_cast<int>(at));
    }
    // Nothing offered disables both the chooser and the wheel button.
    wheel_->setEnabled(!offered.empty());
    wheelClass_->setEnabled(!offered.empty());
    updating_ = wasUpdating;
}

namespace {
// Both list dialogs propose today's date as the name, "yyyymmdd.vlw".
QString proposedListName() {
    // MM is the month in Qt's format; lower-case mm would be minutes.
    return QDate::currentDate().toString("yyyyMMdd") + ".vlw";
}
} // namespace

void NumberSelectionDialog::saveList() {
    const QString proposed = proposedListName();
    QFileDialog dialog(this, QString::fromStdString(form_.listSaveTitle), proposed,
                       QString::fromStdString(form_.listFilter) + " (*.vlw)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("vlw");
    dialog.selectFile(proposed);
    // A cancelled dialog leaves everything unchanged. The default suffix is added when the typed
    // name has none.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    try {
        form_.saveList(dialog.selectedFiles().first().toStdString());
    } catch (const std::exception& e) {
        // Any error thrown by the form while writing is shown in a box titled like this dialog,
        // and the dialog stays open.
        QMessageBox::critical(this, windowTitle(), QString::fromStdString(e.what()));
    }
}

void NumberSelectionDialog::loadList() {
    const QString proposed = proposedListName();
    QFileDialog dialog(this, QString::fromStdString(form_.listLoadTitle), proposed,
                       QString::fromStdString(form_.listFilter) + " (*.vlw)");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile accepts only a file that already exists, so a mistyped name never reaches
    // form_.loadList.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix("vlw");
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    try {
        form_.loadList(dialog.selectedFiles().first().toStdString());
    } catch (const std::exception& e) {
        QMessageBox::critical(this, windowTitle(), QString::fromStdString(e.what()));
    }
}

} // namespace tarvik::ui
