#pragma once

#include "app/LedgerPage.h"
#include "app/TForm1.h"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QChartView;
class QDateEdit;
class QDateTimeAxis;
class QLabel;
class QLineSeries;
class QPushButton;
class QTableWidget;
class QValueAxis;

namespace tarvik::ui {

// The ledger page of a game: the rows played with their checks, the totals, the running net as a
// chart, and the commands that mark the ticket as played, remove rows and export the ledger. It
// reads the ledger again whenever it comes into view and when its owner says the ledger changed.
class LedgerView : public QWidget {
    Q_OBJECT
  public:
    using Runner = std::function<void(const std::function<void()>&)>;
    // The game whose ledger is shown, and its ticket's complete rows.
    struct Source {
        std::function<const Game&()> game;
        std::function<std::vector<GameRow>()> ticketRows;
    };
    LedgerView(app::TForm1& model, Source source, Runner run, QWidget* parent);

    // Another game was chosen: the date proposed for it, and its ledger shown.
    void gameChanged();
    // The ledger may have changed (draws stored and checked): read again when in view.
    void ledgerChanged();
    void retranslate();
    // A long command runs: the commands that write are off meanwhile.
    void setBusy(bool busy);

    // The commands, as their buttons run them.
    void markPlayed();
    void removeSelected();
    // Books the amount paid for the selected win of the pool, as the player types it.
    void enterAmount();
    // The one selected entry, if one is selected.
    const LedgerEntry* selectedEntry() const;
    void exportCsv();

    // What the page shows (for the tests).
    const app::LedgerSummary& summary() const { return summary_; }
    QString totalsText() const;
    QString statusText() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildCommands();
    void refresh();
    void showSummary();
    void showChart();
    void showStatus(const std::string& text);
    void reportFault();
    void updateButtons();
    const Game& game() const { return source_.game(); }

    app::TForm1& model_;
    Source source_;
    Runner run_;
    QLabel* dateLabel_ = nullptr;
    QDateEdit* date_ = nullptr;
    QPushButton* mark_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* enterAmount_ = nullptr;
    QPushButton* export_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* totals_ = nullptr;
    QLabel* status_ = nullptr;
    QChartView* chart_ = nullptr;
    QLineSeries* series_ = nullptr;
    QDateTimeAxis* dates_ = nullptr;
    QValueAxis* amounts_ = nullptr;

    app::LedgerSummary summary_;
    std::string fault_;         // why the ledger could not be read; empty when it could
    std::string reportedFault_; // the fault last reported, which is not reported again
    std::string statusMessage_; // what the last command did
    bool busy_ = false;
};

} // namespace tarvik::ui
