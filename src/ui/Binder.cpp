/*
 * Binds Qt widgets, actions and tab pages to the model's named controls and keeps both sides in
 * step. The constructor hooks the model's change notice so that each control change calls refresh
 * for that name, which writes caption, hint, state and colours into whatever is bound under it.
 * Each bind also connects the widget's user signal to a model setter; updating_ is raised while
 * refresh writes, so the signals those writes cause are not sent back into the model. The buddy
 * field and shownBy_ let a spin show its edit's hint and report hovers under the edit's name.
 */
#include "ui/Binder.h"

#include "draws/DrawDate.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

namespace tarvik::ui {

QString toQt(const std::string& text) {
    return QString::fromStdString(text);
}

namespace {

// Converts through the program's own day serials, so widgets and model agree on every date.
QDate qdateFromSerial(std::int32_t serial) {
    const CivilDate c = civilFromSerial(serial);
    return QDate(c.year, c.month, c.day);
}

std::int32_t serialFromQDate(const QDate& date) {
    return serialFromCivil({date.year(), date.month(), date.day()});
}

// Builds one style-sheet declaration for the given property; Default gives an empty string, so no
// rule is written and the widget keeps its own look. Example: Red with "color" gives "color:
// red;".
QString colorStyle(app::Color color, const char* property) {
    switch (color) {
    case app::Color::Red:
        return QString("%1: red;").arg(property);
    case app::Color::Lime:
        return QString("%1: lime;").arg(property);
    case app::Color::Black:
        // Black text is the text colour of a light window; a dark palette gets its own.
        return QString("%1: %2;").arg(property,
                                      QString(property) == "color" ? "palette(window-text)" : "black");
    case app::Color::Green:
        return QString("%1: green;").arg(property);
    case app::Color::WindowText:
        return QString("%1: palette(window-text);").arg(property);
    case app::Color::Window:
        return QString("%1: palette(base);").arg(property);
    case app::Color::Default:
        break;
    }
    return {};
}

} // namespace

Binder::Binder(app::TForm1& model, QObject* parent) : QObject(parent), model_(model) {
    // refresh runs before afterAnyChange, so the listener already sees widgets showing the new
    // state.
    model_.Controls.onChanged = [this](const std::string& name) {
        refresh(name);
        if (afterAnyChange) afterAnyChange(name);
    };
}

QWidget* Binder::widget(const std::string& name) const {
    const auto it = widgets_.find(name);
    return it == widgets_.end() ? nullptr : it->second.data();
}

void Binder::bind(QWidget* w) {
    const std::string name = w->objectName().toStdString();
    widgets_[name] = w;
    // A spin shows its edit's hint: a new hint for the edit is shown on the spin.
    if (model_.Controls.contains(name) && !model_.Controls[name].buddy.empty())
        shownBy_[model_.Controls[name].buddy] = name;
    // The filter reports mouse entry and the focus loss of line edits to the model (see
    // eventFilter).
    w->installEventFilter(this);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) {
            // Edits go through run so they are handled like any window command; spin, date and
            // check changes below call the model's setters directly.
            if (!updating_) run([this, name, text] { model_.EditChange(name, text.toStdString()); });
        });
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        connect(spin, &QSpinBox::valueChanged, this, [this, name](int value) {
            if (!updating_) model_.Controls.setValue(name, value);
        });
    } else if (auto* date = qobject_cast<QDateEdit*>(w)) {
        connect(date, &QDateEdit::dateChanged, this, [this, name](const QDate& value) {
            // When the model refuses the date, refresh puts the widget back on the model's value.
            if (!updating_ && !model_.Controls.setValue(name, serialFromQDate(value))) refresh(name);
        });
    } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable()) {
        connect(button, &QAbstractButton::toggled, this, [this, name](bool on) {
            if (!updating_) model_.Controls.setChecked(name, on);
        });
    }
    // Shows the control's state at once, so binding after the model is set up needs no extra
    // refresh.
    refresh(name);
}

void Binder::run(const std::function<void()>& command) {
    if (runner) {
        runner(command);
    } else {
        // Without a runner the model runs the command itself.
        model_.runCommand(command);
    }
}

void Binder::bind(QAction* action, const std::string& name) {
    action->setObjectName(toQt(name));
    actions_[name] = action;
    refresh(name);
}

void Binder::bindPage(QTabWidget* tabs, QWidget* page) {
    const std::string name = page->objectName().toStdString();
    pages_[name] = {tabs, page};
    refresh(name);
}

void Binder::refresh(const std::string& name) {
    // Names the model does not know are ignored, so a widget without a control keeps its designer
    // state.
    if (!model_.Controls.contains(name)) return;
    const app::Control& control = model_.Controls[name];
    // The earlier flag is restored at the end instead of cleared, so a refresh started inside
    // another, for example from an afterRefresh hook, does not lift the guard while the outer one
    // is still writing.
    const bool wasUpdating = updating_;
    updating_ = true;
    if (auto it = widgets_.find(name); it != widgets_.end() && it->second) refreshWidget(it->second, control);
    if (auto it = actions_.find(name); it != actions_.end() && it->second) {
        QAction* action = it->second;
        action->setText(toQt(control.caption));
        action->setToolTip(toQt(control.hint));
        action->setChecked(control.checked);
        action->setEnabled(control.enabled);
    }
    if (auto it = pages_.find(name); it != pages_.end() && it->second.first && it->second.second) {
        const int index = it->second.first->indexOf(it->second.second);
        if (index >= 0) {
            it->second.first->setTabText(index, toQt(control.caption));
            it->second.first->setTabVisible(index, control.visible);
            // A hidden page's tab is off too: the toolkit's keys (Ctrl+Tab, a mnemonic) skip only
            // tabs that are off. The page itself keeps its state.
            it->second.first->tabBar()->setTabEnabled(index, control.visible);
            it->second.first->setTabToolTip(index, toQt(control.hint));
        }
    }
    if (auto it = afterRefresh.find(name); it != afterRefresh.end()) it->second(control);
    // When this name is an edit shown by a spin, the spin's tooltip takes the edit's new hint.
    if (auto it = shownBy_.find(name); it != shownBy_.end())
        if (auto w = widgets_.find(it->second); w != widgets_.end() && w->second)
            w->second->setToolTip(toQt(control.hint));
    updating_ = wasUpdating;
}

void Binder::refreshWidget(QWidget* w, const app::Control& control) {
    // A widget with a buddy shows the buddy's hint, in line with eventFilter, which reports its
    // hover under the buddy's name.
    const std::string& hint = control.buddy.empty() ? control.hint : model_.Controls[control.buddy].hint;
    w->setToolTip(toQt(hint));
    w->setEnabled(control.enabled);
    // Window controls skip setVisible, so the model's visible flag never opens or closes a
    // top-level window.
    if (control.kind != app::ControlKind::Window) w->setVisible(control.visible);
    QString style =
        colorStyle(control.fontColor, "color") + colorStyle(control.background, "background-color");
    // On the bright backgrounds of hits the text stays dark whatever the palette.
    const bool bright = control.background == app::Color::Lime || control.background == app::Color::Red;
    // Example: a Lime background with a Default font colour gives "background-color: lime;color:
    // black;".
    if (bright && (control.fontColor == app::Color::Default || control.fontColor == app::Color::WindowText))
        style = colorStyle(control.background, "background-color") + "color: black;";
    // The ID selector confines the rules to the widget with this object name, not its children; an
    // empty style clears the sheet.
    style = style.isEmpty() ? QString() : QString("#%1 { %2 }").arg(w->objectName(), style);
    if (w->styleSheet() != style) w->setStyleSheet(style); // costly: only when it changes

    if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(toQt(control.caption));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // setText moves the cursor; skipping it when the text is already equal keeps the user's
        // cursor while typing.
        if (edit->text().toStdString() != control.caption) edit->setText(toQt(control.caption));
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        // The range is set first, so the new value is not clamped to the old range.
        spin->setRange(control.minimum, control.maximum);
        spin->setValue(control.value);
    } else if (auto* date = qobject_cast<QDateEdit*>(w)) {
        // Same order for dates: the minimum before the date.
        date->setMinimumDate(qdateFromSerial(control.minimum));
        date->setDate(qdateFromSerial(control.value));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        // An empty caption leaves the button's own text.
        if (!control.caption.empty()) button->setText(toQt(control.caption));
        if (button->isCheckable()) button->setChecked(control.checked);
    } else if (control.kind == app::ControlKind::Window) {
        w->setWindowTitle(toQt(control.caption));
    }
}

bool Binder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        std::string name = watched->objectName().toStdString();
        if (model_.Controls.contains(name) && !model_.Controls[name].buddy.empty())
            name = model_.Controls[name].buddy;
        // A widget with a buddy reports the hover under the buddy's name.
        model_.ControlMouseMove(name);
    } else if (event->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(watched)) {
        const std::string name = watched->objectName().toStdString();
        // Leaving a line edit runs EditExit as a command, the same way as an edit.
        run([this, name] { model_.EditExit(name); });
    }
    // The base call lets every event go on, so the filter only observes.
    return QObject::eventFilter(watched, event);
}

} // namespace tarvik::ui
