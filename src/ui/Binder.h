#pragma once

#include "app/TForm1.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <string>

class QAction;
class QTabWidget;
class QWidget;

namespace tarvik::ui {

// Keeps widgets and the model's controls in step: model changes update the widgets, the user's
// edits update the model. Every bound widget carries the control's name as its object name.
class Binder : public QObject {
    Q_OBJECT
  public:
    explicit Binder(app::TForm1& model, QObject* parent = nullptr);

    // Binds a widget to the control of its object name and shows the control's state.
    void bind(QWidget* widget);
    void bind(QAction* action, const std::string& name);
    void bindPage(QTabWidget* tabs, QWidget* page);

    QWidget* widget(const std::string& name) const;

    // Presentation that a control needs beyond the generic update (runs after it).
    std::map<std::string, std::function<void(const app::Control&)>> afterRefresh;
    // Told after any control of the model changed.
    std::function<void(const std::string& name)> afterAnyChange;

    // Runs a command the way the window runs commands (errors reported, close after the command).
    std::function<void(const std::function<void()>&)> runner;
    void run(const std::function<void()>& command);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refresh(const std::string& name);
    void refreshWidget(QWidget* widget, const app::Control& control);

    app::TForm1& model_;
    std::map<std::string, QPointer<QWidget>> widgets_;
    std::map<std::string, QPointer<QAction>> actions_;
    std::map<std::string, std::pair<QPointer<QTabWidget>, QPointer<QWidget>>> pages_;
    std::map<std::string, std::string> shownBy_; // an edit's name: the spin that shows its hint
    bool updating_ = false;
};

QString toQt(const std::string& text);

} // namespace tarvik::ui
