/*
 * For each control name in the set, sets the caption and the hint on every descendant widget with
 * that object name. Labels always get the caption and buttons only a non-empty one, and each
 * matched widget gets the hint as its tool tip, so an empty hint clears it. A null set changes
 * nothing.
 */
#include "ui/ControlTexts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace tarvik::ui {

void applyControlTexts(QWidget* dialog, const app::ControlSet* texts) {
    if (!texts) return;
    for (const auto& name : texts->names()) {
        const app::Control& control = (*texts)[name];
        for (QWidget* widget : dialog->findChildren<QWidget*>(QString::fromStdString(name))) {
            const QString caption = QString::fromStdString(control.caption);
            if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(caption);
            if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !caption.isEmpty())
                button->setText(caption);
            widget->setToolTip(QString::fromStdString(control.hint));
        }
    }
}

} // namespace tarvik::ui
