#pragma once

#include "stats/StatSeries.h"

#include <QChartView>

class QCategoryAxis;
class QBarSet;
class QStackedBarSeries;
class QValueAxis;

namespace tarvik::ui {

// Where the value axis puts its ticks: from anchor on, every interval, labels with decimals places.
struct ValueTicks {
    double anchor = 0;
    double interval = 1;
    int decimals = 0;
    friend bool operator==(const ValueTicks&, const ValueTicks&) = default;
};

// Ticks for the range minimum..maximum at a round interval (1, 2 or 5 times a power of ten, about
// five to ten of them); whole-numbered values get whole-numbered ticks only.
ValueTicks valueTicks(double minimum, double maximum, bool wholeValues);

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
    // The context menu's entry, the image filter's name and the failure message, in the current language.
    QString saveCaption;
    QString imageFilter = QString::fromUtf8("PNG-Bild");
    QString cannotSave = QString::fromUtf8("Das Bild kann nicht gespeichert werden: ");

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
