#pragma once

#include "app/Ports.h"
#include "i18n/MessageTable.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace tarvik::ui {

// A caption with an Alt key only where a key can type it: "&" before the first letter when it is a
// letter of the Latin, Greek or Cyrillic scripts standing alone; else the Latin letter in brackets
// after the word ("是(&Y)"), as the menus have it. A caption with its own "&" stays as it is.
QString withTypableMnemonic(const QString& caption, QChar latin);

class Chime;

class QtDialogs : public app::Dialogs {
  public:
    void setParent(QWidget* parent) { parent_ = parent; }
    // The table the answer buttons take their words from, so that a question reads in the chosen
    // language even where the toolkit has no translation of its own (Hindi).
    void setMessages(const MessageTable* messages) { messages_ = messages; }
    // Where the file dialogs remember the folder last chosen for each kind of file.
    void setSettings(app::SettingsStore* settings) { settings_ = settings; }
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    bool askYesNo(const std::string& text, const std::string& caption) override;
    std::string inputQuery(const std::string& caption, const std::string& prompt,
                           const std::string& proposed) override;
    void showAbout(const std::string& text) override;
    app::ModalResult showNumberSelection(app::TForm6& form) override;
    bool showDrawEntry(app::TForm3& form) override;
    bool showScriptDialog(app::TVKSForm& form) override;
    std::optional<std::string> chooseSaveFile(const app::FileDialogRequest& request) override;
    std::optional<std::string> chooseOpenFile(const app::FileDialogRequest& request) override;
    bool showPrintPreview(const app::PrintPreviewRequest& request) override;

  private:
    // The word of the entry; with the Latin letter, with an Alt key (see withTypableMnemonic).
    QString word(Msg entry, QChar mnemonic = QChar()) const;
    void showBox(int icon, const QString& caption, const std::string& text);

    QPointer<QWidget> parent_;
    const MessageTable* messages_ = nullptr;
    app::SettingsStore* settings_ = nullptr;
};

class QtEventPump : public app::EventPump {
  public:
    void processEvents() override;
    void setBusy(bool busy) override;
};

class QtDesktop : public app::Desktop {
  public:
    QtDesktop();
    ~QtDesktop() override;
    bool open(const std::string& documentOrAddress) override;
    bool startProgram(const std::string& program, const std::vector<std::string>& arguments) override;
    void playSound(const std::string& file) override;

  private:
    std::unique_ptr<Chime> sound_;
};

} // namespace tarvik::ui
