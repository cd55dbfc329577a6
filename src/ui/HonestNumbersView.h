#pragma once

#include "app/HonestNumbers.h"

#include <QObject>
#include <QSize>
#include <optional>
#include <stop_token>
#include <vector>

class QBarSet;
class QBarCategoryAxis;
class QChartView;
class QLabel;
class QTimer;
class QToolButton;
class QWidget;

namespace tarvik::app {
class TForm1;
}

namespace tarvik::ui {

// The filter coverage on the settings page and the odds beside the ticket. Both are counted on a
// worker thread a moment after the inputs change, so the window never waits for them. One
// coverage count runs at a time: a change of its inputs while it runs stops it, and the count of
// the new inputs starts once it has stopped; inputs already counted are not counted again.
class HonestNumbersView : public QObject {
    Q_OBJECT
  public:
    HonestNumbersView(app::TForm1& model, QObject* parent);
    ~HonestNumbersView() override; // stops a running coverage count

    // The coverage lines with the chart of the two shares per filter, and the odds label.
    QWidget* makeCoverageWidget(QWidget* parent);
    QWidget* makeOddsWidget(QWidget* parent);

    // Something in the window changed: look again in a moment.
    void inputsChanged();

    // The coverage's table and chart below its total; hidden, the total stays with a button that
    // shows them again. Whether the user has chosen with that button.
    void setCoverageDetailsShown(bool shown);
    bool coverageDetailsShown() const;
    bool coverageDetailsChosen() const { return detailsChosen_; }
    // The height the table and chart take when shown.
    int coverageDetailsHeight() const;

    // The coverage counts started so far, and whether one runs or is about to.
    int coverageCountsStarted() const { return coverageCountsStarted_; }
    bool coverageBusy() const;

  signals:
    // The coverage now needs more room than before (a longer table, another language).
    void coverageGrew();

  private:
    void refresh();
    void startCoverage(app::CoverageInput input);
    void startOdds(std::vector<OddsRow> rows);
    // The coverage in the current language: captions, then the table and the chart of the result
    // (or a note that it is being counted).
    void showCoverage();
    void showCoverageCaptions(const MessageTable& messages);
    void showCoverageTable(const MessageTable& messages);
    void showCoverageChart(const MessageTable& messages);
    // Tells the window when the coverage needs more room than `before`.
    void reportGrowth(QSize before);
    void showOdds();

    app::TForm1& model_;
    QTimer* timer_ = nullptr;
    QLabel* coverageLabel_ = nullptr;
    QLabel* coverageTotal_ = nullptr;
    QWidget* coverageDetails_ = nullptr;
    QToolButton* detailsButton_ = nullptr;
    bool detailsChosen_ = false;
    QChartView* coverageChart_ = nullptr;
    QBarSet* combinationShares_ = nullptr;
    QBarSet* drawShares_ = nullptr;
    QBarCategoryAxis* filterAxis_ = nullptr;
    QLabel* oddsLabel_ = nullptr;

    // The inputs of the result shown (or being counted), and the result.
    std::optional<app::CoverageInput> coverageInput_;
    std::optional<FilterCoverage> coverage_;
    bool coverageRunning_ = false;
    std::stop_source coverageStop_; // stops the running count
    int coverageCountsStarted_ = 0;
    std::optional<std::vector<OddsRow>> oddsRows_;
    std::optional<TicketOdds> odds_;
    bool oddsRunning_ = false;
};

} // namespace tarvik::ui
