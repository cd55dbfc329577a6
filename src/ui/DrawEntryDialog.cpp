/*
 * Builds a modal form for a draw's date and numbers from an app::TForm3 and writes the edits back
 * into it only when OK is pressed. The widgets' object names equal the form's control names, so
 * applyControlTexts can replace built-in texts such as "PB:" and "Abbrechen" with the captions of
 * the current language. It is called last, once every widget exists. run shows the dialog and
 * tells whether it was accepted.
 */
#include "ui/DrawEntryDialog.h"

#include "draws/DrawDate.h"
#include "ui/ControlTexts.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <vector>

namespace tarvik::ui {

DrawEntryDialog::DrawEntryDialog(app::TForm3& form, QWidget* parent) : QDialog(parent), form_(form) {
    setObjectName("TForm3");
    setWindowTitle(QString::fromStdString(form_.caption));
    auto* layout = new QVBoxLayout(this);
    auto* date = new QDateEdit(this);
    date->setObjectName("DateTimePicker1");
    date->setDisplayFormat("dd.MM.yyyy");
    date->setCalendarPopup(true);
    // form_.date is a serial day number; civilFromSerial splits it into year, month and day for
    // QDate, and the OK handler converts it back with serialFromCivil.
    const CivilDate c = civilFromSerial(form_.date);
    date->setDate(QDate(c.year, c.month, c.day));
    layout->addWidget(date);

    auto* numbers = new QHBoxLayout;
    std::vector<QSpinBox*> spins;
    // All eight spin boxes are created and kept in spins, so that index p - 1 matches
    // form_.values; only the visible ones go into the layout, and the others stay hidden children
    // of the dialog.
    for (int p = 1; p <= 8; ++p) {
        auto* spin = new QSpinBox(this);
        spin->setObjectName(QString("UpDown%1").arg(p));
        spin->setRange(app::TForm3::minimum(p), app::TForm3::maximum(p));
        spin->setValue(form_.values[static_cast<std::size_t>(p - 1)]);
        spin->setVisible(app::TForm3::visible(p));
        // The label goes in front of the seventh field.
        if (p == 7) {
            auto* label = new QLabel("PB:", this);
            label->setObjectName("Label1");
            numbers->addWidget(label);
        }
        if (app::TForm3::visible(p)) numbers->addWidget(spin);
        spins.push_back(spin);
    }
    layout->addLayout(numbers);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName("BitBtn2");
    QPushButton* abort = buttons->addButton(QString::fromUtf8("Abbrechen"), QDialogButtonBox::RejectRole);
    abort->setObjectName("BitBtn1");
    // Values are copied back only here. Hidden positions keep their values in form_, and Cancel
    // leaves form_ as it was.
    connect(buttons, &QDialogButtonBox::accepted, this, [this, date, spins] {
        const QDate d = date->date();
        form_.date = serialFromCivil({d.year(), d.month(), d.day()});
        for (int p = 1; p <= 8; ++p)
            if (app::TForm3::visible(p))
                form_.values[static_cast<std::size_t>(p - 1)] =
                    spins[static_cast<std::size_t>(p - 1)]->value();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    applyControlTexts(this, form_.texts);
}

bool DrawEntryDialog::run() {
    return exec() == QDialog::Accepted;
}

} // namespace tarvik::ui
