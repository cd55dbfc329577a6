#pragma once

#include "app/GameSession.h"
#include "app/TForm1.h"
#include "output/PrintDocument.h"

#include <QDate>
#include <QDialog>
#include <QTabWidget>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

class QCheckBox;
class QDateEdit;
class QPlainTextEdit;
class QSpinBox;
class QTimer;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tarvik::ui {

class ChartView;

// The lines of a report or summary as one text; the day the program counts its dates from.
QString gamePagesText(const std::vector<std::string>& lines);
inline QDate gamePagesDayZero() {
    return QDate(1899, 12, 30);
}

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
    ~GamePages() override;

    // The pages in the tab order.
    enum Page { TicketPage, StatisticsPage, DrawsPage, ComputePage, WheelPage, AnalysesPage, LedgerPage };

    // Another game was chosen: fields and chart buttons for its matrix, then everything shown.
    void rebuild();
    // The texts in the language now applied.
    void retranslate();
    // The draws page in front and the game's update from its results address; while it runs the
    // update button stops it. What happened is shown at its end.
    void updateDraws();
    // The draws page in front and a result file chosen, previewed and stored as the user decides.
    void importFile();
    // A draw typed by hand, stored as an import of one line.
    void enterDraw();
    // A long command runs (or has ended): the pages' commands are off meanwhile, except the stop of
    // their own update.
    void setBusy(bool busy);
    // The computation page in front and the ticket computed from the lucky number; its rows go
    // into the ticket.
    void compute();
    // The settings or the draws changed: the filters shown anew and the coverage counted again a
    // moment later, off the window's thread (a count still running is given up).
    void inputsChanged();
    // The coverage lines shown, empty while they are counted (for the tests).
    QString coverageText() const;
    // The game's ledger page.
    class LedgerView* ledger() const {
        return ledger_;
    }

  private:
    QWidget* buildTicketPage();
    QWidget* buildStatisticsPage();
    QWidget* buildDrawsPage();
    QWidget* buildComputePage();
    QWidget* buildWheelPage();
    QWidget* buildAnalysesPage();
    void retranslateAnalyses();
    // The filter lines for the settings now in the controls.
    void showFilters();
    void startCoverage();
    void showCoverage();
    void computeWheel();
    void runBacktest();
    void runSimilarity();
    // The report kept and shown in the chosen language; shown anew when the language changes.
    void showReport(app::GameReport report);
    // Runs a command of the pages as the window runs commands; its failure is shown as it is.
    void runReporting(const std::function<void()>& command);
    void printReport(const std::vector<std::string>& lines, const std::string& pdfSuffix);
    // The print preview of a page, PDF proposed as the game's id and the suffix in the program folder.
    void showPreview(PrintDocument document, const std::string& pdfSuffix);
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
    QPushButton* enter_ = nullptr;
    QPushButton* update_ = nullptr;
    bool updating_ = false; // the update of the update button runs
    QLabel* addressLabel_ = nullptr;
    QLineEdit* address_ = nullptr;
    bool filling_ = false; // fields being set by the program, not typed

    // The computation page: the lucky number, the filters as carried over, the coverage.
    QLabel* seedLabel_ = nullptr;
    QSpinBox* seed_ = nullptr;
    QPushButton* compute_ = nullptr;
    QLabel* computeStatus_ = nullptr;
    QLabel* filtersTitle_ = nullptr;
    QLabel* filtersNote_ = nullptr;
    QWidget* filters_ = nullptr;
    QGridLayout* filterGrid_ = nullptr;
    std::vector<QCheckBox*> filterChecks_;
    std::vector<QLabel*> filterValues_;
    QLabel* coverageTitle_ = nullptr;
    QLabel* coverage_ = nullptr;
    QTimer* coverageTimer_ = nullptr;
    std::optional<app::GameCoverageInput> coverageInput_; // of the count shown or running
    std::optional<GameFilterCoverage> coverageResult_;
    std::stop_source coverageStop_;
    bool coverageRunning_ = false;
    std::uint64_t coverageTooLarge_ = 0; // the combinations of a matrix too large to count; 0: none
    // The wheel page.
    QLabel* wheelNumbersLabel_ = nullptr;
    QLineEdit* wheelNumbers_ = nullptr;
    QLabel* wheelBonusLabel_ = nullptr;
    QLineEdit* wheelBonus_ = nullptr;
    QLabel* wheelGuaranteeLabel_ = nullptr;
    QLabel* wheelSeparator_ = nullptr;
    QSpinBox* wheelT_ = nullptr;
    QSpinBox* wheelM_ = nullptr;
    QPushButton* wheelCompute_ = nullptr;
    QPushButton* wheelToTicket_ = nullptr;
    QPushButton* wheelPrint_ = nullptr;
    QPlainTextEdit* wheelText_ = nullptr;
    std::optional<GameWheel> wheel_;
    std::vector<std::string> wheelLines_;
    // The analyses page.
    QLabel* fromLabel_ = nullptr;
    QDateEdit* analysisFrom_ = nullptr;
    QPushButton* backtest_ = nullptr;
    QLabel* thresholdLabel_ = nullptr;
    QSpinBox* threshold_ = nullptr;
    QPushButton* similarity_ = nullptr;
    QLabel* repetitionsLabel_ = nullptr;
    QSpinBox* repetitions_ = nullptr;
    QPushButton* randomness_ = nullptr;
    QPushButton* reportPrint_ = nullptr;
    QPlainTextEdit* report_ = nullptr;
    app::GameReport shownReport_;          // of the analysis last run; empty when none
    std::vector<std::string> reportLines_; // its lines as shown
    class LedgerView* ledger_ = nullptr;
};

} // namespace tarvik::ui
