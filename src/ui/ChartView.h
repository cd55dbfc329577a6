#pragma once

#include "stats/StatSeries.h"

#include <QChartView>

class QCategoryAxis;
class QBarSet;
class QStackedBarSeries;
class QValueAxis;

namespace tarvik::ui {

// The bar chart of the chart page: red bars for prime numbers, green for the others, the value
// axis fixed or automatic, the category-axis title below the bars, no legend. Hovering a bar shows
// its number and value; the context menu saves the chart as a PNG image.
class ChartView : public QChartView {
    Q_OBJECT
  public:
    explicit ChartView(QWidget* parent = nullptr);

    void show(const StatSeries& series);
    // The bars as drawn: X, Y, red or not (for tests).
    const StatSeries& shown() const { return shown_; }
    QString saveCaption; // the context menu's entry, in the current language

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QStackedBarSeries* bars_ = nullptr;
    QBarSet* red_ = nullptr;
    QBarSet* green_ = nullptr;
    QCategoryAxis* categories_ = nullptr;
    QValueAxis* values_ = nullptr;
    StatSeries shown_;
};

} // namespace tarvik::ui
