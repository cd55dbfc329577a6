/*
 * Shows a statistic as a stacked bar chart and exports it. show copies the series into shown_,
 * puts each bar into the red or green set, labels the category axis and sets the value range and
 * ticks computed by valueTicks. followPalette restyles the chart whenever the palette changes. The
 * context menu opens a save dialog whose file suffix picks the export: CSV from shown_, SVG drawn
 * by paintVector from shown_ and the axes, or PNG grabbed from the screen, so each export reflects
 * the last show.
 */
#include "ui/ChartView.h"

#include "stats/StatCsv.h"
#include "ui/print/DocumentRenderer.h"

#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QStackedBarSeries>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace tarvik::ui {

// At each position the longest matching key is replaced and skipped; unmatched characters are
// copied. Example with keys "ab" to "X" and "abc" to "Y": "abcd" becomes "Yd". Empty keys never
// match, so the loop always advances.
std::string retranslated(const std::string& title,
                         const std::vector<std::pair<std::string, std::string>>& words) {
    std::string result;
    for (std::size_t at = 0; at < title.size();) {
        const std::pair<std::string, std::string>* longest = nullptr;
        for (const auto& word : words)
            if (!word.first.empty() && title.compare(at, word.first.size(), word.first) == 0 &&
                (!longest || word.first.size() > longest->first.size()))
                longest = &word;
        if (longest) {
            result += longest->second;
            at += longest->first.size();
        } else {
            result += title[at++];
        }
    }
    return result;
}

ValueTicks valueTicks(double minimum, double maximum, bool wholeValues) {
    const double range = maximum - minimum;
    ValueTicks ticks;
    // A zero, negative or NaN range keeps the struct's default interval and decimals, anchored at
    // the minimum.
    if (!(range > 0)) {
        ticks.anchor = minimum;
        return ticks;
    }
    // Aims at about five intervals, rounded to 1, 2, 5 or 10 times a power of ten. Example: 0 to
    // 37 gives raw 7.4, magnitude 1, residual 7.4, interval 10; 0.12 to 0.5 gives raw 0.076,
    // magnitude 0.01, interval 0.1.
    const double raw = range / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double residual = raw / magnitude;
    ticks.interval = (residual < 1.5 ? 1 : residual < 3 ? 2 : residual < 7 ? 5 : 10) * magnitude;
    // Whole values over a range of at most 10, such as 0 to 8 (which would give 2), get a gridline
    // at each integer.
    if (wholeValues && (ticks.interval < 1 || range <= 10)) ticks.interval = 1; // every whole number
    // Rounding removes floating noise from the power of ten, so an interval such as 100 is exact.
    if (ticks.interval >= 1) ticks.interval = std::round(ticks.interval);
    ticks.decimals =
        ticks.interval >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(ticks.interval) - 1e-9));
    // First tick at or above the minimum: 0.12 with interval 0.1 gives 0.2.
    ticks.anchor = std::ceil(minimum / ticks.interval - 1e-9) * ticks.interval;
    return ticks;
}

ChartView::ChartView(QWidget* parent) : QChartView(parent) {
    setObjectName("Chart1");
    setRenderHint(QPainter::Antialiasing);
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    setChart(chart);

    // Each bar goes into one set with 0 in the other, so stacking gives one coloured bar per
    // index.
    bars_ = new QStackedBarSeries(chart);
    bars_->setObjectName("Series2");
    bars_->setBarWidth(0.8);
    red_ = new QBarSet("prime", bars_);
    red_->setColor(QColor(0xFF, 0x00, 0x00));
    red_->setBorderColor(QColor(0xFF, 0x00, 0x00));
    green_ = new QBarSet("other", bars_);
    green_->setColor(QColor(0x00, 0x80, 0x00));
    green_->setBorderColor(QColor(0x00, 0x80, 0x00));
    bars_->append(red_);
    bars_->append(green_);
    chart->addSeries(bars_);

    categories_ = new QCategoryAxis(chart);
    // Labels stand on values, the bar indices, rather than between category bounds.
    categories_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    categories_->setGridLineVisible(false);
    values_ = new QValueAxis(chart);
    // Dynamic ticks take the anchor and interval that show sets, not a tick count.
    values_->setTickType(QValueAxis::TicksDynamic);
    chart->addAxis(categories_, Qt::AlignBottom);
    chart->addAxis(values_, Qt::AlignLeft);
    bars_->attachAxis(categories_);
    bars_->attachAxis(values_);
    followPalette();

    // Hover shows the bar's X and Y; an index outside shown_ hides the tooltip.
    connect(bars_, &QStackedBarSeries::hovered, this, [this](bool status, int index, QBarSet*) {
        if (!status || index < 0 || index >= static_cast<int>(shown_.Bars.size())) {
            QToolTip::hideText();
            return;
        }
        const StatBar& bar = shown_.Bars[static_cast<std::size_t>(index)];
        QToolTip::showText(QCursor::pos(), QString("%1: %2").arg(bar.X).arg(bar.Y), this);
    });
}

void ChartView::followPalette() {
    const QPalette colours = palette();
    // A Base lightness under 128 counts as dark.
    const bool dark = colours.color(QPalette::Base).lightness() < 128;
    // The theme sets every colour of the chart; the bars and the window's own colours follow.
    chart()->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart()->setBackgroundBrush(colours.brush(QPalette::Base));
    chart()->setTitleBrush(colours.brush(QPalette::Text));
    for (QAbstractAxis* axis :
         {static_cast<QAbstractAxis*>(categories_), static_cast<QAbstractAxis*>(values_)}) {
        axis->setLabelsBrush(colours.brush(QPalette::Text));
        axis->setTitleBrush(colours.brush(QPalette::Text));
        axis->setLinePenColor(colours.color(QPalette::Text));
        axis->setGridLineColor(colours.color(QPalette::Mid));
    }
    // Green on a dark ground needs more light to stand out as the red does.
    const QColor green = dark ? QColor(0x00, 0xB0, 0x00) : QColor(0x00, 0x80, 0x00);
    red_->setColor(QColor(0xFF, 0x00, 0x00));
    red_->setBorderColor(QColor(0xFF, 0x00, 0x00));
    green_->setColor(green);
    green_->setBorderColor(green);
    // The category grid is hidden again because setTheme above may have changed it.
    categories_->setGridLineVisible(false);
}

void ChartView::changeEvent(QEvent* event) {
    // The base handling runs first; only palette changes restyle.
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        followPalette();
}

namespace {
// The share of a fixed range shown below its smallest value.
constexpr double BaseShare = 0.08;
} // namespace

void ChartView::show(const StatSeries& series) {
    // Kept for the hover tooltip, the CSV and the SVG export.
    shown_ = series;
    QStringList labels;
    QList<qreal> red, green;
    double lowest = 0, highest = 0;
    bool whole = true;
    for (std::size_t i = 0; i < series.Bars.size(); ++i) {
        const StatBar& bar = series.Bars[i];
        labels << QString::number(bar.X);
        const bool isRed = bar.Colour == BarColour::Red;
        red << (isRed ? bar.Y : 0.0);
        green << (isRed ? 0.0 : bar.Y);
        // The first bar seeds lowest and highest; with no bars both stay 0.
        lowest = i == 0 ? bar.Y : std::min(lowest, bar.Y);
        highest = i == 0 ? bar.Y : std::max(highest, bar.Y);
        // whole stays true only when every Y is an integer, which lets valueTicks use steps of 1.
        whole = whole && bar.Y == std::floor(bar.Y);
    }
    // Both sets are emptied before refilling, so they always hold one entry per bar.
    red_->remove(0, red_->count());
    green_->remove(0, green_->count());
    red_->append(red);
    green_->append(green);
    // Bars stand at 0, 1, 2 ...; the axis names every fifth number (every one when there are few).
    for (const QString& label : categories_->categoriesLabels())
        categories_->remove(label);
    int step = 1;
    for (int candidate : {1, 5, 10, 20, 50, 100})
        if ((step = candidate) * 12 >= labels.size()) break;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const double x = series.Bars[static_cast<std::size_t>(i)].X;
        // Labels go on bars whose X is a multiple of the step; with step 1 the first bar is
        // labelled even when its X is not whole.
        if (std::fmod(x, step) == 0 || (i == 0 && step == 1))
            categories_->append(labels[i], static_cast<qreal>(i));
    }
    // Half a slot on each side centres bars on their indices; the 0.5 keeps a valid range when
    // there are no bars.
    categories_->setRange(-0.5, std::max<qreal>(0.5, static_cast<qreal>(labels.size()) - 0.5));
    // Blanks are part of the titles' layout: keep them from being collapsed.
    QString title = QString::fromStdString(series.CategoryTitle);
    title.replace(' ', QChar(0x00A0));
    categories_->setTitleText(title);
    if (series.Axis.Automatic) {
        // The automatic range includes 0 and reaches the highest bar; when no bar is above 0 the
        // top is 1.
        values_->setRange(std::min(0.0, lowest), highest > 0 ? highest : 1.0);
        values_->applyNiceNumbers();
    } else {
        // A maximum not above the minimum becomes minimum + 1.
        const double top =
            series.Axis.Maximum > series.Axis.Minimum ? series.Axis.Maximum : series.Axis.Minimum + 1;
        // A range from the smallest value would draw its bar with no height, as if never drawn: the
        // picture starts a little below it (the range the statistic sets, which the computation
        // reads, stays as it is).
        const double bottom =
            series.Axis.Minimum > 0
                ? std::max(0.0, series.Axis.Minimum - (top - series.Axis.Minimum) * BaseShare)
                : series.Axis.Minimum;
        values_->setRange(bottom, top);
    }
    // Gridlines at round values, each labelled with the decimals it needs.
    const ValueTicks ticks = valueTicks(values_->min(), values_->max(), whole);
    values_->setTickAnchor(ticks.anchor);
    values_->setTickInterval(ticks.interval);
    // Decimals 1 gives the format "%.1f".
    values_->setLabelFormat(QString("%.%1f").arg(ticks.decimals));
}

void ChartView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // A built-in entry is used when texts.menuEntry is empty.
    QAction* save = menu.addAction(
        texts.menuEntry.isEmpty() ? QString::fromUtf8("Diagramm als Bild speichern …") : texts.menuEntry);
    if (menu.exec(event->globalPos()) == save) exportWithDialog();
}

void ChartView::exportWithDialog() {
    const QString png = texts.pngFilter.isEmpty() ? QString("PNG (*.png)") : texts.pngFilter;
    const QString svg = texts.svgFilter.isEmpty() ? QString("SVG (*.svg)") : texts.svgFilter;
    const QString csv = texts.csvFilter.isEmpty() ? QString("CSV (*.csv)") : texts.csvFilter;
    // The proposed name is the chart's title, cut at its first gap and freed of characters that
    // file names do not take.
    QString name = QString::fromStdString(shown_.CategoryTitle).section("  ", 0, 0).trimmed();
    name.replace(QRegularExpression(R"([\\/:*?"<>|]+)"), "-");
    if (name.isEmpty()) name = "Diagramm";
    QFileDialog dialog(this, texts.title.isEmpty() ? QString("Export") : texts.title,
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                       png + ";;" + svg + ";;" + csv);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(name + ".png");
    // The suffix follows the chosen kind of file.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        const QString suffix = filter == svg ? "svg" : filter == csv ? "csv" : "png";
        dialog.setDefaultSuffix(suffix);
        const QStringList chosen = dialog.selectedFiles();
        const QString base = chosen.isEmpty() ? name : QFileInfo(chosen.first()).completeBaseName();
        dialog.selectFile(base + "." + suffix);
    });
    dialog.setDefaultSuffix("png");
    // Cancelling, or selecting no file, writes nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString file = dialog.selectedFiles().first();
    const QString cause = exportTo(file);
    // A non-empty cause from exportTo is shown with the file's native path.
    if (!cause.isEmpty())
        QMessageBox::critical(this, dialog.windowTitle(),
                              (texts.cannotSave.isEmpty() ? QString("Cannot write ") : texts.cannotSave) +
                                  "\"" + QDir::toNativeSeparators(file) + "\"\n" + cause);
}

void ChartView::paintVector(QPainter& painter) const {
    const QFontMetricsF metrics(font());
    const double lineHeight = metrics.height();
    const double minimum = values_->min();
    // A flat axis gets a span of 1, so the divisions below never divide by zero.
    const double maximum = values_->max() > minimum ? values_->max() : minimum + 1;
    // The value labels decide the left margin; the category labels and the title take two lines below.
    const int ticks = std::max(2, values_->tickCount());
    double labelWidth = 0;
    for (int i = 0; i < ticks; ++i)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(QString::number(
                                              std::lround(minimum + (maximum - minimum) * i / (ticks - 1)))));
    // The plot starts 12 px right of the widest label, with 8 px above and 2.5 lines below for
    // category labels and title.
    const QRectF plot(labelWidth + 12, 8, width() - labelWidth - 20, height() - 16 - 2.5 * lineHeight);
    // A white ground whatever the palette, so the fixed bar colours and black text stay readable.
    painter.fillRect(QRectF(0, 0, width(), height()), Qt::white);
    painter.setFont(font());
    auto yOf = [&](double value) {
        // Clamping keeps bars inside the plot: a value below the minimum draws with zero height,
        // one above the maximum stops at the top.
        const double clamped = std::clamp(value, minimum, maximum);
        return plot.bottom() - (clamped - minimum) / (maximum - minimum) * plot.height();
    };
    painter.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 1));
    for (int i = 0; i < ticks; ++i) {
        const double value = minimum + (maximum - minimum) * i / (ticks - 1);
        const double y = yOf(value);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, y - lineHeight / 2, labelWidth + 6, lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(std::lround(value)));
        painter.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 1));
    }
    const double count = static_cast<double>(shown_.Bars.size());
    // Each bar gets an equal slot; with no bars the slot is the full width, only to avoid dividing
    // by zero.
    const double slot = count > 0 ? plot.width() / count : plot.width();
    const auto categoryLabels = categories_->categoriesLabels();
    for (std::size_t i = 0; i < shown_.Bars.size(); ++i) {
        const StatBar& bar = shown_.Bars[i];
        // The 0.1 offset and 0.8 width match the on-screen bar width of 0.8, centred in the slot.
        const double left = plot.left() + slot * static_cast<double>(i) + slot * 0.1;
        const double top = yOf(bar.Y);
        const QColor colour =
            bar.Colour == BarColour::Red ? QColor(0xFF, 0x00, 0x00) : QColor(0x00, 0x80, 0x00);
        painter.fillRect(QRectF(left, top, slot * 0.8, plot.bottom() - top), colour);
    }
    painter.setPen(Qt::black);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    for (const QString& label : categoryLabels) {
        // Each label stands on its bar's index.
        const double x = plot.left() + slot * categories_->endValue(label) + slot / 2;
        painter.drawText(QRectF(x - 30, plot.bottom() + 2, 60, lineHeight), Qt::AlignCenter, label);
    }
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRectF(0, plot.bottom() + lineHeight + 4, width(), lineHeight * 1.4), Qt::AlignCenter,
                     QString::fromStdString(shown_.CategoryTitle));
}

QString ChartView::exportTo(const QString& file) {
    // The lower-cased suffix picks the format; anything other than csv or svg becomes PNG, so
    // "chart.jpg" receives PNG bytes.
    const QString suffix = QFileInfo(file).suffix().toLower();
    const QString title = QString::fromStdString(shown_.CategoryTitle);
    QByteArray bytes;
    if (suffix == "csv") {
        bytes = QByteArray::fromStdString(statBarsCsv(shown_));
    } else if (suffix == "svg") {
        // Drawn here rather than rendered from the chart: the SVG writer knows no clipping, and
        // bars below a fixed axis minimum would stick out of the plot.
        QBuffer buffer(&bytes);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size());
        generator.setViewBox(rect());
        generator.setTitle(title);
        generator.setDescription("Tarvik");
        QPainter painter(&generator);
        paintVector(painter);
        // Ending the painter completes the SVG in bytes before they are written.
        painter.end();
    } else {
        // grab renders the widget as it is on screen, palette included.
        QImage image = grab().toImage();
        image.setText("Title", title);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // "PNG" names the failed encoding as the cause shown to the user.
        if (!image.save(&buffer, "PNG")) return "PNG";
    }
    // The file is written in one step, only after the whole export has been built in memory.
    return writeFileFromWindow(file, bytes);
}

} // namespace tarvik::ui
