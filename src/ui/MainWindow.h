#pragma once

#include "app/GameSession.h"
#include "app/TForm1.h"
#include "ui/Binder.h"

#include <QLabel>
#include <QMainWindow>
#include <QRect>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QTranslator;
class QHBoxLayout;
class QVBoxLayout;
class QPushButton;
class QTabWidget;
class QComboBox;
class QMenu;
class QAction;

namespace tarvik::ui {

// The window's outer rectangle (frame included) moved, and shrunk where it is larger, so that it
// lies inside the screen's available area.
QRect fitIntoScreen(const QRect& frame, const QRect& available);

// A status-bar panel: a text too long for the panel ends in "…", and the whole text is its tooltip.
class StatusPanel : public QLabel {
    Q_OBJECT
  public:
    explicit StatusPanel(QWidget* parent = nullptr);
    void setFullText(const QString& text);
    const QString& fullText() const { return full_; }
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void elide();
    QString full_;
};

// The main window: widgets bound to the model, commands forwarded to it.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(app::TForm1& model);

    // Runs a model command; errors are reported, a close that came in meanwhile is carried out.
    void run(const std::function<void()>& command);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenu();
    void buildPages();
    // The keys that step through a page control's shown pages beside the toolkit's own.
    void addPageKeys(QTabWidget* tabs);
    QWidget* buildTicketPage();
    void addShownDraw(QWidget* page, QVBoxLayout* layout);
    void addTicketRows(QWidget* page, QVBoxLayout* layout);
    void addTicketCommands(QWidget* page, QVBoxLayout* layout);
    void addFooterLinks(QWidget* page, QVBoxLayout* layout);
    QWidget* buildComputePage();
    QWidget* buildSettingsPage(const std::string& page);
    std::function<void()> settingsShortcut(const std::string& control);
    QVBoxLayout* addSettingsGroup(QWidget* page, QVBoxLayout* layout);
    QWidget* makeSettingsRadio(const std::string& name, QWidget* page);
    void addSettingsButton(const std::string& name, QWidget* page, QVBoxLayout* layout,
                           QHBoxLayout* lastLine);
    QWidget* makeJoinedOption(const std::string& name, QWidget* page);
    QLabel* makeSettingsLabel(const std::string& name, QWidget* page);
    // A check box or label whose caption has gaps (runs of blanks) for its spins.
    QWidget* buildCaptionWithSpins(const std::string& name, const std::vector<std::string>& spins,
                                   QWidget* parent);
    QWidget* makeSpin(const std::string& upDown, QWidget* parent);
    QWidget* buildChartPage();
    QWidget* buildDatabasePage();
    QWidget* buildInternetPage();
    void buildStatusBar();
    // The game chooser (a menu and a list beside the menu bar) and the game's own pages.
    void buildGameChooser();
    void chooseGame(const std::string& id);
    // The pages of the chosen game in front: the original's or the other game's.
    void showChosenGame();
    void retranslateGameChooser();
    // A menu command that serves only the original game says so while another game is chosen.
    void sayOriginalGameOnly();
    // The game chooser, the game menu and the game's commands are off while a long command runs.
    void followLongCommand();
    bool gameCommandsOff_ = false;

    QLabel* makeLabel(const char* name, QWidget* parent);
    QLabel* makeLinkLabel(const char* name, QWidget* parent);
    QWidget* makeDatePicker(const char* name, QWidget* parent);
    QWidget* makeEdit(const char* name, QWidget* parent);
    QWidget* makeTicketField(const char* name, QWidget* parent);
    QPushButton* makeTextButton(const char* name, QWidget* parent, std::function<void()> command);
    QWidget* makeButton(const char* name, QWidget* parent, const char* themeIcon, int standardIcon,
                        std::function<void()> command);
    // A click on a label or panel runs the command.
    void onClick(QWidget* widget, std::function<void()> command);
    // Mouse pressed (true) or released (false) on a widget.
    void onMouse(QWidget* widget, std::function<void(bool pressed)> handler);

    app::TForm1& model_;
    Binder binder_;
    // The toolkit's own texts (standard buttons, file dialogs) in the chosen language.
    void loadToolkitTranslation(int languageIndex);
    QTranslator* toolkitTranslation_ = nullptr;
    QTranslator* toolkitTexts_ = nullptr; // what the toolkit's translation lacks (ToolkitTexts.h)
    QTabWidget* pages_ = nullptr;
    std::unique_ptr<app::GameSession> games_;
    class GamePages* gamePages_ = nullptr;
    QMenu* gameMenu_ = nullptr;
    QComboBox* gameChooser_ = nullptr;
    std::vector<QAction*> gameActions_;
    class ChartView* chart_ = nullptr;
    class HonestNumbersView* honest_ = nullptr; // filter coverage and ticket odds
    class LedgerView* ledger_ = nullptr;        // the original game's ledger page, last of its pages
    void retranslateLedger();
    StatusPanel* panel0_ = nullptr;
    StatusPanel* panel1_ = nullptr;
    // The chart's own texts in the current language.
    void applyChartTexts();
    // The chart title, written in the language before, in the language now applied.
    void retranslateChartTitle();
    std::vector<std::string> chartTitleWords_; // the title's words in the language it was written in
    // Once on the screen: the stored outer size, wide enough for the menu bar, inside the available
    // area of its screen.
    void fitIntoItsScreen();
    // The coverage's table and chart give way to the settings when the window is too low for both,
    // and come back when there is room again; unless the user has chosen.
    void fitCoverageToPage();
    QWidget* computePage_ = nullptr;
    QTabWidget* settingsPages_ = nullptr;
    bool coverageGaveWay_ = false;
    bool shownOnce_ = false;
    QSize restoredFrame_; // the stored outer size, until the window is on the screen
    // The conventions of a desktop program beside the original menu: the file menu with the recent
    // ticket files, the standard shortcuts, the user guide, the window's place on the screen.
    void buildConventions();
    void retranslateConventions();
    void restorePlacement();
    void savePlacement();
    void rememberTicketFile(const QString& file);
    void refreshRecentMenu();
    void showUserGuide();
    QStringList recentTicketFiles() const;
    void storeRecentTicketFiles(const QStringList& files);
    QMenu* fileMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QAction* openTicket_ = nullptr;
    QAction* saveTicket_ = nullptr;
    QAction* printTicket_ = nullptr;
    QAction* clearRecent_ = nullptr;
    QAction* guide_ = nullptr;
    class HelpDialog* help_ = nullptr;
    bool closePending_ = false;
    int commandDepth_ = 0;
    std::map<QObject*, std::function<void()>> clicks_;
    std::map<QObject*, std::function<void(bool)>> mouse_;
};

} // namespace tarvik::ui
