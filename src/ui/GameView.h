#pragma once

#include "app/GameSession.h"
#include "app/TForm1.h"

#include <QDialog>
#include <QTabWidget>
#include <functional>
#include <optional>
#include <vector>

class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tarvik::ui {

class ChartView;

// The preview of a result file before anything is stored: what was read, and the choice to store
// it, to store it without the refused lines (offered only when lines were refused) or to cancel.
class GameImportDialog : public QDialog {
    Q_OBJECT
  public:
    GameImportDialog(const std::vector<std::string>& lines, bool refusedLines, const MessageTable& messages,
                     QWidget* parent);
    std::optional<app::GameImportChoice> choice() const { return choice_; }

  private:
    std::optional<app::GameImportChoice> choice_;
};

// The pages of a game other than the original one: its ticket checked against the shown draw, its
// statistics and its draws with the import of result files.
class GamePages : public QTabWidget {
    Q_OBJECT
  public:
    using Runner = std::function<void(const std::function<void()>&)>;
    GamePages(app::TForm1& model, app::GameSession& session, Runner run, QWidget* parent);

    // Another game was chosen: fields and chart buttons for its matrix, then everything shown.
    void rebuild();
    // The texts in the language now applied.
    void retranslate();
    // The draws page in front and the game's update from its results address; while it runs the
    // update button stops it. What happened is shown at its end.
    void updateDraws();
    // The draws page in front and a result file chosen, previewed and stored as the user decides.
    void importFile();
    // A long command runs (or has ended): the pages' commands are off meanwhile, except the stop of
    // their own update.
    void setBusy(bool busy);

  private:
    QWidget* buildTicketPage();
    QWidget* buildStatisticsPage();
    QWidget* buildDrawsPage();
    void rebuildTicket();
    void rebuildCharts();
    // The shown draw, the rows' checks and the odds.
    void showDraw();
    void showChecks();
    void showHistory();
    void showChart(int index);
    // Everything shown anew from the game's draws, the ticket as it stands.
    void showDraws();
    void printTicket();
    QToolButton* browseButton(const char* name, QWidget* parent, Qt::ArrowType arrow,
                              std::function<void()> step);

    app::TForm1& model_;
    app::GameSession& session_;
    Runner run_;
    QLabel* drawLabel_ = nullptr;
    QDateEdit* drawDate_ = nullptr;
    QLabel* eraNote_ = nullptr;
    QWidget* rows_ = nullptr;
    QGridLayout* grid_ = nullptr;
    std::vector<std::vector<QLineEdit*>> fields_;
    std::vector<QLabel*> hits_;
    QLabel* odds_ = nullptr;
    QLabel* oddsTitle_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* print_ = nullptr;
    std::vector<QToolButton*> browse_;
    ChartView* chart_ = nullptr;
    QHBoxLayout* chartButtons_ = nullptr;
    std::vector<QPushButton*> chartButtonList_;
    int chartShown_ = 0;
    QLabel* history_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* update_ = nullptr;
    bool updating_ = false; // the update of the update button runs
    QLabel* addressLabel_ = nullptr;
    QLineEdit* address_ = nullptr;
    bool filling_ = false; // fields being set by the program, not typed
};

} // namespace tarvik::ui
