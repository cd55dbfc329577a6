/*
 * Builds the modal dialog that edits an app::TVKSForm: an editable script path with a browse
 * button, four parameter fields, a check box that shows the password, and OK and Cancel. The
 * constructor copies the form's values into the widgets, and only the OK handler copies them back.
 * A cancelled or closed dialog therefore leaves the form as it was. The form is held by reference
 * and must outlive the dialog. run() shows it modally and reports whether OK ended it.
 */
#include "ui/ScriptDialog.h"

#include "ui/ControlTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvik::ui {

ScriptDialog::ScriptDialog(app::TVKSForm& form, QWidget* parent) : QDialog(parent), form_(form) {
    setObjectName("VKSForm");
    setWindowTitle(QString::fromStdString(form_.caption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    auto* title = new QLabel("Velmoras Click-Script File", this);
    title->setObjectName("Label1");
    layout->addWidget(title);

    auto* scriptRow = new QHBoxLayout;
    auto* script = new QComboBox(this);
    script->setObjectName("LabeledEdit1");
    script->setEditable(true);
    script->setMinimumContentsLength(40);
    for (const auto& path : form_.scripts)
        script->addItem(QString::fromStdString(path));
    // Set after the items are added, because adding to an empty combo box makes its first item
    // current; this puts the form's own field text back in the edit.
    script->setEditText(QString::fromStdString(form_.scriptField));
    auto* browse = new QToolButton(this);
    browse->setObjectName("BitBtn1");
    browse->setIcon(QIcon::fromTheme("document-open", style()->standardIcon(QStyle::SP_DialogOpenButton)));
    connect(browse, &QToolButton::clicked, this, [this, script] {
        // Opens in the form's browse folder with only .vks files listed, and ExistingFile lets
        // only a file that exists be chosen. The chosen path goes into the edit text alone; form_
        // takes it only when OK is pressed.
        QFileDialog dialog(this, windowTitle(), QString::fromStdString(form_.browseFolder),
                           "Velmoras Click Script (*.vks)");
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix("vks");
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            script->setEditText(dialog.selectedFiles().first());
    });
    scriptRow->addWidget(script, 1);
    scriptRow->addWidget(browse);
    layout->addLayout(scriptRow);

    auto* parameters = new QLabel("Parameter ", this);
    parameters->setObjectName("Label2");
    layout->addWidget(parameters);
    auto* fields = new QFormLayout;
    QFont small = font();
    small.setPixelSize(11);
    // Makes one labelled line edit in the form layout, with both label and edit in the 11-pixel
    // font, and returns the edit so the OK handler can read it later.
    auto field = [&](const char* name, const char* label, const std::string& value) {
        auto* edit = new QLineEdit(QString::fromStdString(value), this);
        edit->setObjectName(name);
        edit->setFont(small);
        auto* caption = new QLabel(label, this);
        caption->setFont(small);
        fields->addRow(caption, edit);
        return edit;
    };
    QLineEdit* zahl1 = field("LabeledEdit2", "ZAHL1", form_.zahl1);
    QLineEdit* zahl2 = field("LabeledEdit3", "ZAHL2", form_.zahl2);
    QLineEdit* text1 = field("LabeledEdit4", "TEXT1", form_.text1);
    QLineEdit* text2 = field("LabeledEdit5", "TEXT2", form_.text2);
    // The password is hidden unless the user asks to see it.
    text2->setEchoMode(QLineEdit::Password);
    auto* show = new QCheckBox(QString::fromUtf8("anzeigen"), this);
    show->setObjectName("ShowPassword");
    // text2 is the context object, so the connection goes away together with the field.
    connect(show, &QCheckBox::toggled, text2,
            [text2](bool on) { text2->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
    // An empty label puts the check box in the field column, directly under the password.
    fields->addRow(QString(), show);
    layout->addLayout(fields);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName("BitBtn2");
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName("BitBtn3");
    // Copies every field back before accept(). A caller that reads form_ after run() returned true
    // sees the edited values; after false it sees the old ones.
    connect(buttons, &QDialogButtonBox::accepted, this, [=, this] {
        form_.scriptField = script->currentText().toStdString();
        form_.zahl1 = zahl1->text().toStdString();
        form_.zahl2 = zahl2->text().toStdString();
        form_.text1 = text1->text().toStdString();
        form_.text2 = text2->text().toStdString();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Called last, once every child widget exists and carries its object name.
    applyControlTexts(this, form_.texts);
}

// exec() blocks in its own event loop and is Accepted only when the dialog ended through accept(),
// which only the OK handler calls.
bool ScriptDialog::run() {
    return exec() == QDialog::Accepted;
}

} // namespace tarvik::ui
