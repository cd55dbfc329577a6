#pragma once

#include "stats/StatSeries.h"

#include <QChartView>
#include <string>
#include <utility>
#include <vector>

class QCategoryAxis;
class QBarSet;
class QPainter;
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

// A chart title written in one language, in another: each of the words (old text, new text) is
// replaced where it stands, the longest first; numbers and blanks stay as they are.
std::string retranslated(const std::string& title,
                         const std::vector<std::pair<std::string, std::string>>& words);

// The bar chart of the chart page: red bars for prime numbers, green for the others, the value
// axis fixed or automatic, the category-axis title below the bars, no legend. Hovering a bar shows
// its number and value. The chart exports as a PNG or SVG picture or as the CSV of its bars (the
// export button of the chart page and the context menu).
class ChartView : public QChartView {
    Q_OBJECT
  public:
    explicit ChartView(QWidget* parent = nullptr);

    void show(const StatSeries& series);
    // The bars as drawn: X, Y, red or not (for tests).
    const StatSeries& shown() const { return shown_; }
    // Texts of the export, in the current language.
    struct ExportTexts {
        QString menuEntry;  // the context menu's entry
        QString title;      // the file dialog's title
        QString pngFilter;  // "PNG-Bild (*.png)"
        QString svgFilter;  // "SVG-Grafik (*.svg)"
        QString csvFilter;  // "CSV-Datei (*.csv)"
        QString cannotSave; // followed by the file name and the cause
    } texts;

    // Asks for a file and exports into it; a failure is shown in a message window.
    void exportWithDialog();
    // Writes the chart into FILE, as its suffix says: ".svg" a vector picture, ".csv" the bars
    // (number,value), anything else a PNG picture; the pictures carry the category-axis title as
    // their title. Returns the cause of a failure, empty on success.
    QString exportTo(const QString& file);

    // The chart's background, texts and grid in the colours of the widget's palette (light or dark).
    void followPalette();

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The chart as vector drawing: grid, bars clamped to the value axis, labels and title.
    void paintVector(QPainter& painter) const;

    QStackedBarSeries* bars_ = nullptr;
    QBarSet* red_ = nullptr;
    QBarSet* green_ = nullptr;
    QCategoryAxis* categories_ = nullptr;
    QValueAxis* values_ = nullptr;
    StatSeries shown_;
};

} // namespace tarvik::ui
