#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace tarvik::ui {

// The file name of the user guide among the shipped data.
inline constexpr const char* UserGuideName = "user-guide.md";

// Where the user guide is: in the installed data ("../share/tarvik" beside the executable), else
// in the program folder or beside the executable; empty when none of them has it. The guide in the
// language of `languageCode` ("user-guide.de.md") comes first wherever it is, the English one
// (UserGuideName) where there is none.
QString findUserGuide(const QString& programFolder, const QString& executableFolder,
                      const QString& languageCode = {});

// The user guide in a window of its own beside the main window (not modal): the Markdown rendered,
// links to addresses opened in the browser.
class HelpDialog : public QDialog {
    Q_OBJECT
  public:
    explicit HelpDialog(QWidget* parent = nullptr);
    // Shows the guide's file, or the message (with the file name) when it cannot be read.
    void showGuide(const QString& file, const QString& missingMessage);
    QTextBrowser* browser() const { return browser_; }

  private:
    QTextBrowser* browser_ = nullptr;
};

} // namespace tarvik::ui
