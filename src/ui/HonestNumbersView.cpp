#include "ui/HonestNumbersView.h"

#include "app/TForm1.h"
#include "i18n/Formats.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace tarvik::ui {

namespace {

bool sameRows(const std::vector<OddsRow>& a, const std::vector<OddsRow>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const OddsRow& x, const OddsRow& y) {
        return x.numbers == y.numbers && x.powerball == y.powerball;
    });
}

} // namespace

HonestNumbersView::HonestNumbersView(app::TForm1& model, QObject* parent) : QObject(parent), model_(model) {
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(150);
    connect(timer_, &QTimer::timeout, this, [this] { refresh(); });
}

HonestNumbersView::~HonestNumbersView() {
    coverageStop_.request_stop();
}

namespace {

// A size smaller than the window's text, for a chart's axis and legend; the toolkit's fonts may be
// sized in pixels, so the smaller size is taken from the same measure.
QFont smallerFont(QFont font) {
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.8);
    else
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * 0.8)));
    return font;
}

} // namespace

QWidget* HonestNumbersView::makeCoverageWidget(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName("CoveragePanel");
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    coverageDetails_ = new QWidget(box);
    coverageDetails_->setObjectName("CoverageDetails");
    auto* layout = new QHBoxLayout(coverageDetails_);
    layout->setContentsMargins(0, 0, 0, 0);
    coverageLabel_ = new QLabel(coverageDetails_);
    coverageLabel_->setObjectName("CoverageLabel");
    coverageLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    coverageLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Not wrapped: the panel is as large as its table, whenever the counts arrive.
    coverageLabel_->setWordWrap(false);
    coverageLabel_->setTextFormat(Qt::RichText);
    layout->addWidget(coverageLabel_, 1);
    column->addWidget(coverageDetails_);

    // The total, with the button that shows or hides the table and chart above it.
    auto* foot = new QHBoxLayout;
    foot->setSpacing(4);
    detailsButton_ = new QToolButton(box);
    detailsButton_->setObjectName("CoverageDetailsButton");
    detailsButton_->setAutoRaise(true);
    detailsButton_->setCheckable(true);
    detailsButton_->setChecked(true);
    detailsButton_->setArrowType(Qt::DownArrow);
    connect(detailsButton_, &QToolButton::clicked, this, [this](bool shown) {
        detailsChosen_ = true;
        setCoverageDetailsShown(shown);
    });
    foot->addWidget(detailsButton_, 0, Qt::AlignTop);
    coverageTotal_ = new QLabel(box);
    coverageTotal_->setObjectName("CoverageTotal");
    coverageTotal_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    coverageTotal_->setWordWrap(false);
    coverageTotal_->setTextFormat(Qt::RichText);
    foot->addWidget(coverageTotal_, 1);
    column->addLayout(foot);

    auto* chart = new QChart;
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* series = new QHorizontalBarSeries(chart);
    combinationShares_ = new QBarSet(QString(), series);
    drawShares_ = new QBarSet(QString(), series);
    series->append(combinationShares_);
    series->append(drawShares_);
    chart->addSeries(series);
    filterAxis_ = new QBarCategoryAxis(chart);
    chart->addAxis(filterAxis_, Qt::AlignLeft);
    series->attachAxis(filterAxis_);
    auto* shares = new QValueAxis(chart);
    shares->setRange(0, 100);
    shares->setLabelFormat("%.0f");
    shares->setTickCount(6);
    chart->addAxis(shares, Qt::AlignBottom);
    series->attachAxis(shares);
    coverageChart_ = new QChartView(chart, coverageDetails_);
    coverageChart_->setObjectName("CoverageChart");
    coverageChart_->setRenderHint(QPainter::Antialiasing);
    coverageChart_->setMinimumHeight(200);
    coverageChart_->setMinimumWidth(240);
    const QFont small = smallerFont(coverageChart_->font());
    // The bars stand in the order of the table's rows beside them, which name them.
    filterAxis_->setLabelsVisible(false);
    shares->setLabelsFont(small);
    chart->legend()->setFont(small);
    layout->addWidget(coverageChart_, 1);
    showCoverage();
    inputsChanged();
    return box;
}

QWidget* HonestNumbersView::makeOddsWidget(QWidget* parent) {
    // The odds, the expected return and each row's popularity grow with the ticket: they scroll
    // beside the rows instead of making the window taller or wider when the ticket fills.
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName("OddsPanel");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(220 + scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    oddsLabel_ = new QLabel(scroll);
    oddsLabel_->setObjectName("OddsLabel");
    oddsLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    oddsLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    oddsLabel_->setWordWrap(true);
    oddsLabel_->setTextFormat(Qt::RichText);
    scroll->setWidget(oddsLabel_);
    showOdds();
    inputsChanged();
    return scroll;
}

void HonestNumbersView::inputsChanged() {
    timer_->start();
}

void HonestNumbersView::setCoverageDetailsShown(bool shown) {
    if (!coverageDetails_) return;
    coverageDetails_->setVisible(shown);
    detailsButton_->setChecked(shown);
    detailsButton_->setArrowType(shown ? Qt::DownArrow : Qt::RightArrow);
}

int HonestNumbersView::coverageDetailsHeight() const {
    return coverageDetails_ ? coverageDetails_->sizeHint().height() + 2 : 0; // with the column's spacing
}

bool HonestNumbersView::coverageBusy() const {
    return coverageRunning_ || timer_->isActive();
}

bool HonestNumbersView::coverageDetailsShown() const {
    return coverageDetails_ && !coverageDetails_->isHidden();
}

void HonestNumbersView::refresh() {
    // A running command changes settings and dates as it goes; count what it leaves behind.
    if (model_.longCommand().running()) {
        timer_->start();
        return;
    }
    // The texts follow the language at once; the numbers only when their inputs changed.
    showCoverage();
    showOdds();
    if (coverageLabel_) {
        app::CoverageInput input;
        try {
            input = app::coverageInput(model_);
        } catch (const std::exception&) {
            return; // an unreadable draw file: the window reports it where it is read
        }
        // A count of inputs that no longer hold is stopped; when it has, this runs again.
        if (!coverageInput_ || !app::sameCoverageInput(*coverageInput_, input)) {
            if (coverageRunning_)
                coverageStop_.request_stop();
            else
                startCoverage(std::move(input));
        }
    }
    if (oddsLabel_ && !oddsRunning_) {
        auto rows = app::ticketOddsRows(model_);
        if (!oddsRows_ || !sameRows(*oddsRows_, rows)) startOdds(std::move(rows));
    }
}

void HonestNumbersView::startCoverage(app::CoverageInput input) {
    coverageRunning_ = true;
    ++coverageCountsStarted_;
    coverageInput_ = input;
    coverage_.reset();
    coverageStop_ = std::stop_source();
    showCoverage();
    QPointer<HonestNumbersView> self(this);
    QThreadPool::globalInstance()->start([self, input, stop = coverageStop_.get_token()] {
        FilterCoverage result = app::computeCoverage(input, stop);
        if (!self) return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, result, stop] {
                if (!self) return;
                self->coverageRunning_ = false;
                // A stopped count's result is incomplete: its inputs count as not counted.
                if (stop.stop_requested())
                    self->coverageInput_.reset();
                else
                    self->coverage_ = result;
                self->refresh(); // counts the inputs as they stand now, if not yet counted
            },
            Qt::QueuedConnection);
    });
}

void HonestNumbersView::startOdds(std::vector<OddsRow> rows) {
    oddsRunning_ = true;
    oddsRows_ = rows;
    QPointer<HonestNumbersView> self(this);
    QThreadPool::globalInstance()->start([self, rows] {
        TicketOdds result = ticketOdds(rows);
        if (!self) return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, result] {
                if (!self) return;
                self->odds_ = result;
                self->oddsRunning_ = false;
                self->refresh();
            },
            Qt::QueuedConnection);
    });
}

void HonestNumbersView::showCoverage() {
    if (!coverageLabel_) return;
    const MessageTable& messages = model_.Messages;
    showCoverageCaptions(messages);
    const QSize before = coverageLabel_->sizeHint().expandedTo(coverageTotal_->sizeHint());
    if (!coverage_ || !coverageInput_) {
        coverageLabel_->clear();
        coverageTotal_->setText(QString::fromStdString(messages.Get(Msg::CoverageCounting)));
        reportGrowth(before);
        return;
    }
    showCoverageTable(messages);
    reportGrowth(before);
    showCoverageChart(messages);
}

void HonestNumbersView::showCoverageCaptions(const MessageTable& messages) {
    combinationShares_->setLabel(QString::fromStdString(messages.Get(Msg::CoverageCombinations)));
    drawShares_->setLabel(QString::fromStdString(messages.Get(Msg::CoverageRealDraws)));
    // The legend is never elided: the chart is at least as wide as its two entries.
    const QFontMetrics legend(coverageChart_->chart()->legend()->font());
    coverageChart_->setMinimumWidth(std::max(240, legend.horizontalAdvance(combinationShares_->label()) +
                                                      legend.horizontalAdvance(drawShares_->label()) +
                                                      4 * legend.height() + 48));
    const QString detailsHint = QString::fromStdString(messages.Get(Msg::CoverageDetails));
    detailsButton_->setToolTip(detailsHint);
    detailsButton_->setAccessibleName(detailsHint);
}

void HonestNumbersView::reportGrowth(QSize before) {
    const QSize now = coverageLabel_->sizeHint().expandedTo(coverageTotal_->sizeHint());
    if (now.width() > before.width() || now.height() > before.height()) emit coverageGrew();
}

void HonestNumbersView::showCoverageTable(const MessageTable& messages) {
    const TGenerationSettings& s = coverageInput_->settings;
    // A compact table of the two shares per filter, then the total as a sentence; the full line of
    // every filter is the tooltip.
    const auto lines = app::coverageLines(*coverage_, s, messages);
    QStringList tip;
    for (const auto& line : lines)
        tip << QString::fromStdString(line);
    const auto cell = [](const std::string& text, bool right) {
        // The number columns keep a gap from the column before them, so that their headings
        // never run together.
        return QString("<td%1>%2</td>")
            .arg(right ? " align=\"right\" style=\"padding-left: 12px\"" : "")
            .arg(QString::fromStdString(text).toHtmlEscaped().replace(' ', "&nbsp;"));
    };
    const auto count = [](std::uint64_t n) {
        return formats::formatInteger(static_cast<std::int64_t>(n), true);
    };
    // Each share beside the count it is made of.
    const auto row = [&](const std::string& name, std::uint64_t combinations, std::uint64_t draws) {
        const auto percent = [](std::uint64_t kept, std::uint64_t total) {
            return formats::formatDecimal(app::coverageShare(kept, total), 1) + " %";
        };
        return "<tr>" + cell(name, false) + cell(count(combinations), true) +
               cell(percent(combinations, coverage_->combinations.total), true) + cell(count(draws), true) +
               cell(percent(draws, coverage_->draws.total), true) + "</tr>";
    };
    const auto heading = [](const std::string& text) {
        return QString("<td colspan=\"2\" align=\"right\" style=\"padding-left: 12px\">%1</td>")
            .arg(QString::fromStdString(text).toHtmlEscaped().replace(' ', "&nbsp;"));
    };
    QString html = "<table cellspacing=\"0\" cellpadding=\"1\"><tr>" + cell("", false) +
                   heading(messages.Get(Msg::CoverageCombinations)) +
                   heading(messages.Get(Msg::CoverageRealDraws)) + "</tr><tr>" +
                   cell(messages.Get(Msg::CoverageInTotal), false) +
                   cell(count(coverage_->combinations.total), true) + cell("", true) +
                   cell(count(coverage_->draws.total), true) + cell("", true) + "</tr>";
    for (std::size_t f = 0; f < RowFilterCount; ++f)
        if (RowFilterTable[f].active(s))
            html += row(messages.Get(RowFilterTable[f].message), coverage_->combinations.kept[f],
                        coverage_->draws.kept[f]);
    html += row(messages.Get(Msg::FiltersAll), coverage_->combinations.allKept, coverage_->draws.allKept);
    // The total on two lines, broken after its semicolon.
    QString total = QString::fromStdString(lines.back()).toHtmlEscaped();
    static const QRegularExpression pause(QString::fromUtf8("([;\xef\xbc\x9b]) ?"));
    total.replace(pause, "\\1<br>");
    const std::string counts =
        fillMessage(messages.Get(Msg::CoverageCounts),
                    {count(coverage_->combinations.allKept), count(coverage_->combinations.total),
                     count(coverage_->draws.allKept), count(coverage_->draws.total)});
    tip << QString::fromStdString(counts);
    coverageLabel_->setText(html + "</table>");
    coverageLabel_->setToolTip(tip.join('\n'));
    coverageTotal_->setText("<b>" + total + "</b><br>" + QString::fromStdString(counts).toHtmlEscaped());
    coverageTotal_->setToolTip(tip.join('\n'));
}

void HonestNumbersView::showCoverageChart(const MessageTable& messages) {
    const TGenerationSettings& s = coverageInput_->settings;
    QStringList names;
    QList<qreal> combinations, draws;
    const auto add = [&](const std::string& name, std::uint64_t kept, std::uint64_t drawsKept) {
        names << QString::fromStdString(name);
        combinations << app::coverageShare(kept, coverage_->combinations.total);
        draws << app::coverageShare(drawsKept, coverage_->draws.total);
    };
    // The bars run from the top in the order of the lines.
    add(messages.Get(Msg::FiltersAll), coverage_->combinations.allKept, coverage_->draws.allKept);
    for (std::size_t f = RowFilterCount; f-- > 0;)
        if (RowFilterTable[f].active(s))
            add(messages.Get(RowFilterTable[f].message), coverage_->combinations.kept[f],
                coverage_->draws.kept[f]);
    filterAxis_->clear();
    filterAxis_->append(names);
    combinationShares_->remove(0, combinationShares_->count());
    combinationShares_->append(combinations);
    drawShares_->remove(0, drawShares_->count());
    drawShares_->append(draws);
}

void HonestNumbersView::showOdds() {
    if (!oddsLabel_) return;
    if (oddsRows_ && oddsRows_->empty()) {
        // No complete row: no odds of a row the player has not chosen.
        oddsLabel_->setText(
            QString::fromStdString(model_.Messages.Get(Msg::OddsEmptyTicket)).toHtmlEscaped());
        oddsLabel_->setToolTip({});
        return;
    }
    if (!odds_) {
        oddsLabel_->clear();
        return;
    }
    QString html;
    QStringList fractions;
    for (const auto& line : app::oddsLines(*odds_, model_.Messages)) {
        const QStringList parts = QString::fromStdString(line).split('\t');
        if (parts.size() < 3) {
            html +=
                "<p>" + parts.value(0).toHtmlEscaped() + "</p><table cellspacing=\"0\" cellpadding=\"1\">";
            continue;
        }
        html += "<tr><td>" + parts[0].toHtmlEscaped() +
                "</td><td align=\"right\" style=\"padding-left: 8px\">" +
                parts[1].toHtmlEscaped().replace(' ', "&nbsp;") + "</td></tr>";
        fractions << parts[0] + "   " + parts[2];
    }
    html += "</table>";
    // Beside the odds: what the ticket returns on average, and how popular each row is.
    if (oddsRows_) {
        std::shared_ptr<const DrawList> draws;
        try {
            if (model_.draws().exists()) draws = model_.draws().snapshot();
        } catch (const std::exception&) {
            // A damaged draw file is reported where it is read; here it only counts no last draw.
        }
        for (const auto& line : app::ticketValueLines(*oddsRows_, model_.files.ProgramFolder,
                                                      draws ? *draws : DrawList{}, model_.Messages))
            html += "<p>" + QString::fromStdString(line).toHtmlEscaped() + "</p>";
    }
    oddsLabel_->setText(html);
    oddsLabel_->setToolTip(fractions.join('\n'));
}

} // namespace tarvik::ui
