// The pages of another game's computation with its filters and coverage, its wheels and its
// analyses (backtest, similarity).
#include "i18n/Formats.h"
#include "output/PrintDocument.h"
#include "ui/GameView.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextDocument>
#include <QTextOption>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvik::ui {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Draw dates and the analysis start are day counts from this date; addDays and daysTo convert
// between the two forms.
const QDate DayZero = gamePagesDayZero();
const auto joined = gamePagesText;

// Read-only, without wrapping, with a default tab width of twelve x characters; setReportText
// replaces these stops with ones fitted to the columns.
QPlainTextEdit* reportView(const char* name, QWidget* parent) {
    auto* text = new QPlainTextEdit(parent);
    text->setObjectName(name);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setTabStopDistance(text->fontMetrics().horizontalAdvance(QString(12, 'x')));
    return text;
}

// Shows the lines with a tab stop after each column of their tab-separated tables: every column as
// wide as its widest entry and a gap, so a header never runs into the next column.
void setReportText(QPlainTextEdit* view, const std::vector<std::string>& lines) {
    // Only cells followed by a tab get a width, since the last cell of a line needs no stop. For
    // "a\tbbb\tc" and "dddd\te" the widths are those of "dddd" and "bbb", and the stops fall at
    // w(dddd)+gap and at w(dddd)+gap+w(bbb)+gap, because at accumulates.
    const QFontMetrics metrics(view->font());
    std::vector<int> widths;
    for (const std::string& line : lines) {
        const QStringList cells = QString::fromStdString(line).split('\t');
        for (qsizetype i = 0; i + 1 < cells.size(); ++i) {
            if (widths.size() <= static_cast<std::size_t>(i)) widths.push_back(0);
            widths[static_cast<std::size_t>(i)] =
                std::max(widths[static_cast<std::size_t>(i)], metrics.horizontalAdvance(cells[i]));
        }
    }
    QList<QTextOption::Tab> stops;
    qreal at = 0;
    // The gap between columns is the width of three x characters.
    const int gap = metrics.horizontalAdvance(QString(3, 'x'));
    for (const int width : widths)
        stops.append(QTextOption::Tab(at += width + gap, QTextOption::LeftTab));
    QTextOption option = view->document()->defaultTextOption();
    option.setTabs(stops);
    view->document()->setDefaultTextOption(option);
    view->setPlainText(joined(lines));
}

QLabel* boldLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// A widget with its object name, and the label that names it.
template <class Widget> Widget* labelled(Widget* widget, const char* name, QLabel*& label) {
    widget->setObjectName(name);
    // The label takes the widget's parent widget, so the widget must already have one; its text
    // stays empty until retranslateAnalyses sets it.
    label = new QLabel(widget->parentWidget());
    label->setBuddy(widget);
    return widget;
}

} // namespace

// Any std::exception from the command is shown as an error message and goes no further; other
// exception types are not caught here.
void GamePages::runReporting(const std::function<void()>& command) {
    // A failure of another game's command is told as it is; the original game's window has
    // nothing to check again afterwards.
    run_([this, &command] {
        try {
            command();
        } catch (const std::exception& error) {
            model_.ports().dialogs.showError(error.what());
        }
    });
}

GamePages::~GamePages() {
    // request_stop only signals the token. A count already running in the thread pool finishes or
    // gives up on its own, and the QPointer it holds keeps it from reaching the destroyed pages.
    coverageStop_.request_stop(); // a count still running is not wanted any more
}

QWidget* GamePages::buildComputePage() {
    auto* page = new QWidget;
    page->setObjectName("GameComputePage");
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    seed_ = labelled(new QSpinBox(page), "GameSeed", seedLabel_);
    seed_->setRange(0, 99999);
    // The seed is cut to the box's range 0..99999 by taking the remainder: a seed of 1234567 shows
    // as 34567.
    seed_->setValue(static_cast<int>(model_.computation.Rng.seed % 100000));
    compute_ = new QPushButton(page);
    compute_->setObjectName("GameComputeButton");
    connect(compute_, &QPushButton::clicked, this, &GamePages::compute);
    computeStatus_ = new QLabel(page);
    computeStatus_->setObjectName("GameComputeStatus");
    row->addWidget(seedLabel_);
    row->addWidget(seed_);
    row->addWidget(compute_);
    row->addWidget(computeStatus_, 1);
    layout->addLayout(row);

    filtersTitle_ = boldLabel("GameFiltersTitle", page);
    layout->addWidget(filtersTitle_);
    filters_ = new QWidget(page);
    filters_->setObjectName("GameFilters");
    filterGrid_ = new QGridLayout(filters_);
    filterGrid_->setContentsMargins(0, 0, 0, 0);
    filterGrid_->setVerticalSpacing(1);
    filterGrid_->setColumnStretch(2, 1);
    layout->addWidget(filters_);
    filtersNote_ = new QLabel(page);
    filtersNote_->setObjectName("GameFiltersNote");
    filtersNote_->setWordWrap(true);
    layout->addWidget(filtersNote_);

    coverageTitle_ = boldLabel("GameCoverageTitle", page);
    layout->addWidget(coverageTitle_);
    coverage_ = new QLabel(page);
    coverage_->setObjectName("GameCoverage");
    coverage_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    coverage_->setWordWrap(true);
    layout->addWidget(coverage_);
    layout->addStretch(1);

    // Single-shot and restarted by each inputsChanged, so the count starts 150 ms after the last
    // change. Until this timer exists, inputsChanged and retranslateAnalyses leave the filters and
    // the coverage alone.
    coverageTimer_ = new QTimer(this);
    coverageTimer_->setSingleShot(true);
    coverageTimer_->setInterval(150);
    connect(coverageTimer_, &QTimer::timeout, this, &GamePages::startCoverage);
    return page;
}

QWidget* GamePages::buildWheelPage() {
    auto* page = new QWidget;
    page->setObjectName("GameWheelPage");
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    wheelNumbers_ = labelled(new QLineEdit(page), "GameWheelNumbers", wheelNumbersLabel_);
    form->addRow(wheelNumbersLabel_, wheelNumbers_);
    wheelBonus_ = labelled(new QLineEdit(page), "GameWheelBonus", wheelBonusLabel_);
    form->addRow(wheelBonusLabel_, wheelBonus_);
    auto* guarantee = new QHBoxLayout;
    wheelT_ = labelled(new QSpinBox(page), "GameWheelT", wheelGuaranteeLabel_);
    wheelSeparator_ = new QLabel(page);
    wheelM_ = new QSpinBox(page);
    wheelM_->setObjectName("GameWheelM");
    guarantee->addWidget(wheelT_);
    guarantee->addWidget(wheelSeparator_);
    guarantee->addWidget(wheelM_);
    guarantee->addStretch(1);
    form->addRow(wheelGuaranteeLabel_, guarantee);
    layout->addLayout(form);

    auto* commands = new QHBoxLayout;
    wheelCompute_ = new QPushButton(page);
    wheelCompute_->setObjectName("GameWheelCompute");
    connect(wheelCompute_, &QPushButton::clicked, this, [this] { runReporting([this] { computeWheel(); }); });
    wheelToTicket_ = new QPushButton(page);
    wheelToTicket_->setObjectName("GameWheelToTicket");
    connect(wheelToTicket_, &QPushButton::clicked, this, [this] {
        // Does nothing until a wheel has been computed. If the wheel has more rows than
        // app::GameTicketRows and the user answers no, the ticket stays unchanged; otherwise the
        // rows go into the ticket and the ticket page is shown.
        if (!wheel_) return;
        // A wheel larger than the ticket loses its guarantee in it: asked, not dropped without a word.
        const MessageTable& m = model_.Messages;
        if (wheel_->rows.size() > static_cast<std::size_t>(app::GameTicketRows) &&
            !model_.ports().dialogs.askYesNo(
                fillMessage(m.Get(Msg::GameWheelTicketTooSmall),
                            {std::to_string(app::GameTicketRows), std::to_string(wheel_->rows.size())}),
                m.Get(Msg::GameWheelPage)))
            return;
        session_.putIntoTicket(wheel_->rows);
        rebuildTicket();
        setCurrentIndex(TicketPage);
    });
    wheelPrint_ = new QPushButton(page);
    wheelPrint_->setObjectName("GameWheelPrint");
    connect(wheelPrint_, &QPushButton::clicked, this,
            [this] { runReporting([this] { printReport(wheelLines_, "-wheel.pdf"); }); });
    commands->addWidget(wheelCompute_);
    commands->addWidget(wheelToTicket_);
    commands->addWidget(wheelPrint_);
    commands->addStretch(1);
    layout->addLayout(commands);
    wheelText_ = reportView("GameWheelRows", page);
    layout->addWidget(wheelText_, 1);
    return page;
}

QWidget* GamePages::buildAnalysesPage() {
    auto* page = new QWidget;
    page->setObjectName("GameAnalysesPage");
    auto* layout = new QVBoxLayout(page);
    analysisFrom_ = labelled(new QDateEdit(page), "GameAnalysisFrom", fromLabel_);
    analysisFrom_->setDisplayFormat("dd.MM.yyyy");
    analysisFrom_->setCalendarPopup(true);
    backtest_ = new QPushButton(page);
    backtest_->setObjectName("GameBacktestButton");
    connect(backtest_, &QPushButton::clicked, this, [this] { runReporting([this] { runBacktest(); }); });
    threshold_ = labelled(new QSpinBox(page), "GameThreshold", thresholdLabel_);
    similarity_ = new QPushButton(page);
    similarity_->setObjectName("GameSimilarityButton");
    connect(similarity_, &QPushButton::clicked, this, [this] { runReporting([this] { runSimilarity(); }); });
    // The random tickets the backtest is compared with: the original's setting, shared.
    repetitions_ = labelled(new QSpinBox(page), "GameChanceRepetitions", repetitionsLabel_);
    // Range and value come from the shared control UpDown21, and each change is written back to
    // it; inputsChanged reads it again with signals blocked, so that read does not write back.
    repetitions_->setRange(model_.Controls["UpDown21"].minimum, model_.Controls["UpDown21"].maximum);
    repetitions_->setValue(static_cast<int>(model_.Controls.value("UpDown21")));
    connect(repetitions_, &QSpinBox::valueChanged, this,
            [this](int value) { model_.Controls.setValue("UpDown21", value); });
    randomness_ = new QPushButton(page);
    randomness_->setObjectName("GameRandomnessButton");
    connect(randomness_, &QPushButton::clicked, this,
            [this] { runReporting([this] { showReport(session_.randomness(model_.Messages)); }); });
    // Each analysis on a line of its own: its value, then its button.
    auto* grid = new QGridLayout;
    grid->addWidget(fromLabel_, 0, 0);
    grid->addWidget(analysisFrom_, 0, 1);
    grid->addWidget(backtest_, 0, 2);
    grid->addWidget(repetitionsLabel_, 1, 0);
    grid->addWidget(repetitions_, 1, 1);
    grid->addWidget(thresholdLabel_, 2, 0);
    grid->addWidget(threshold_, 2, 1);
    grid->addWidget(similarity_, 2, 2);
    grid->addWidget(randomness_, 3, 2);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    report_ = reportView("GameReport", page);
    layout->addWidget(report_, 1);
    auto* foot = new QHBoxLayout;
    reportPrint_ = new QPushButton(page);
    reportPrint_->setObjectName("GameReportPrint");
    connect(reportPrint_, &QPushButton::clicked, this,
            [this] { runReporting([this] { printReport(reportLines_, "-report.pdf"); }); });
    foot->addWidget(reportPrint_);
    foot->addStretch(1);
    layout->addLayout(foot);
    return page;
}

// Besides the captions, the wheel lines and the shown report are built again from the message
// table, so their texts follow the new language; inputsChanged then refreshes the filter texts and
// the coverage text.
void GamePages::retranslateAnalyses() {
    const MessageTable& m = model_.Messages;
    setTabText(ComputePage, qs(m.Get(Msg::GameComputePage)));
    setTabText(WheelPage, qs(m.Get(Msg::GameWheelPage)));
    setTabText(AnalysesPage, qs(m.Get(Msg::GameAnalysesPage)));
    seedLabel_->setText(qs(m.Get(Msg::GameLuckyNumber)));
    compute_->setText(qs(m.Get(Msg::GameCompute)));
    filtersNote_->setText(qs(m.Get(Msg::GameFiltersNote)));
    coverageTitle_->setText(qs(m.Get(Msg::GameCoverageTitle)));
    wheelNumbersLabel_->setText(qs(m.Get(Msg::GameWheelNumbers)));
    wheelBonusLabel_->setText(qs(m.Get(Msg::GameWheelBonus)));
    wheelGuaranteeLabel_->setText(qs(m.Get(Msg::GameWheelGuarantee)));
    // The separator's message is trimmed because it sits in a row of its own between the two spin
    // boxes.
    wheelSeparator_->setText(qs(m.Get(Msg::WheelClassSeparator)).trimmed());
    wheelCompute_->setText(qs(m.Get(Msg::GameWheelCompute)));
    wheelToTicket_->setText(qs(m.Get(Msg::GameWheelToTicket)));
    wheelPrint_->setText(qs(m.Get(Msg::GamePrintReport)));
    fromLabel_->setText(qs(m.Get(Msg::GameAnalysisFrom)));
    backtest_->setText(qs(m.Get(Msg::GameBacktest)));
    thresholdLabel_->setText(qs(m.Get(Msg::GameThreshold)));
    similarity_->setText(qs(m.Get(Msg::GameSimilarity)));
    repetitionsLabel_->setText(qs(m.Get(Msg::ChanceRepetitionsCaption)));
    randomness_->setText(qs(m.Get(Msg::RandomnessButton)));
    reportPrint_->setText(qs(m.Get(Msg::GamePrintReport)));
    if (wheel_) {
        wheelLines_ = session_.wheelLines(*wheel_, m);
        setReportText(wheelText_, wheelLines_);
    }
    if (shownReport_) showReport(shownReport_);
    if (coverageTimer_) inputsChanged();
}

void GamePages::inputsChanged() {
    // Only pages of another game react, and only after the computation page is built.
    if (session_.isOriginal() || !coverageTimer_) return;
    {
        // The setting may have changed on the original's page.
        const QSignalBlocker quiet(repetitions_);
        repetitions_->setValue(static_cast<int>(model_.Controls.value("UpDown21")));
    }
    // The matrix's limits for the wheel and the similarity.
    const GameEra& era = session_.game().newestEra();
    const int k = era.mainCount;
    // The ranges are reset only when the main count changes, so the user's choice survives other
    // changes. For k = 5 both boxes take 1..5 and start at 3; for k = 2 they start at 2.
    if (wheelM_->maximum() != k) {
        wheelT_->setRange(1, k);
        wheelM_->setRange(1, k);
        wheelT_->setValue(std::min(3, k));
        wheelM_->setValue(std::min(3, k));
    }
    const GameEra& analysed = session_.computationEra();
    if (threshold_->maximum() != analysed.mainCount) {
        threshold_->setRange(1, analysed.mainCount);
        threshold_->setValue(std::min(3, analysed.mainCount));
    }
    // With draws present, the start date ranges from the first to the newest draw and starts one
    // year before the newest, but not before the first: if the draws span five months, the start
    // is the first draw. The date is reset only when that range changes.
    if (const GameDraw* newest = session_.draws().empty() ? nullptr : &session_.draws().back()) {
        const QDate first = DayZero.addDays(session_.draws().front().date);
        const QDate last = DayZero.addDays(newest->date);
        if (analysisFrom_->minimumDate() != first || analysisFrom_->maximumDate() != last) {
            analysisFrom_->setDateRange(first, last);
            analysisFrom_->setDate(std::max(first, last.addYears(-1)));
        }
    }
    // The filters and their texts follow at once; only the count waits for the inputs to settle.
    showFilters();
    showCoverage();
    // Each call restarts the 150 ms wait; startCoverage runs only once the calls stop.
    coverageTimer_->start();
}

void GamePages::showFilters() {
    const MessageTable& m = model_.Messages;
    const std::vector<app::GameFilterLine> lines =
        session_.filterLines(model_.gameComputeSettings().settings, m);
    filtersTitle_->setText(
        qs(app::fillMessage(m.Get(Msg::GameFiltersTitle), {eraText(session_.computationEra())})));
    // The rows are rebuilt only when the number of filter lines changes: takeAt(0) empties the
    // grid item by item, and each row's widget is deleted with it. Otherwise the existing check
    // boxes are reused and only updated below.
    if (filterChecks_.size() != lines.size()) {
        while (QLayoutItem* item = filterGrid_->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        filterChecks_.clear();
        filterValues_.clear();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            auto* check = new QCheckBox(filters_);
            check->setObjectName(QString("GameFilter%1").arg(i));
            // The control name is read from the property at click time, so a reused check box
            // switches the control of the line it shows now; an empty name switches nothing.
            connect(check, &QCheckBox::clicked, this, [this, check](bool on) {
                const std::string control = check->property("control").toString().toStdString();
                if (!control.empty()) model_.Controls.setChecked(control, on);
            });
            auto* value = new QLabel(filters_);
            value->setObjectName(QString("GameFilterValue%1").arg(i));
            filterGrid_->addWidget(check, static_cast<int>(i), 0);
            filterGrid_->addWidget(value, static_cast<int>(i), 1);
            filterChecks_.push_back(check);
            filterValues_.push_back(value);
        }
    }
    // While a long command runs, every check box is disabled.
    const bool busy = model_.longCommand().running();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const app::GameFilterLine& line = lines[i];
        QCheckBox* check = filterChecks_[i];
        const bool usable = line.offReason.empty();
        // A filter that is always on shows so, and is not switched here.
        const bool switchable = usable && !line.control.empty();
        check->setText(qs(line.name));
        check->setChecked(line.on && usable);
        check->setProperty("control", qs(line.control));
        check->setProperty("usable", usable);
        check->setEnabled(usable && !busy);
        // A filter without a control ignores the mouse and cannot take focus, yet it stays enabled
        // when usable, so it shows as on without being switchable.
        check->setAttribute(Qt::WA_TransparentForMouseEvents, !switchable);
        check->setFocusPolicy(switchable ? Qt::StrongFocus : Qt::NoFocus);
        check->setToolTip(qs(line.offReason));
        // A usable filter shows its value; an unusable one shows its reason instead, greyed out.
        filterValues_[i]->setText(line.offReason.empty() ? qs(line.value) : qs(line.offReason));
        filterValues_[i]->setEnabled(line.offReason.empty());
    }
}

void GamePages::startCoverage() {
    app::GameCoverageInput input = session_.coverageInput(model_.gameComputeSettings().settings);
    // The same input as last time is neither counted again nor interrupted.
    if (coverageInput_ && *coverageInput_ == input) return; // shown or being counted
    // The old source is stopped before it is replaced, so the token of a count still running keeps
    // seeing the stop request.
    coverageStop_.request_stop();
    coverageStop_ = std::stop_source();
    coverageInput_ = input;
    coverageResult_.reset();
    // A matrix whose count would run for minutes is not counted; the page says why.
    const std::uint64_t combinations = gameCoverageCombinations(input.era);
    // coverageTooLarge_ holds the number of combinations when it exceeds MaxCoverageCombinations
    // and 0 otherwise; only in the latter case does a count start.
    coverageTooLarge_ = combinations > MaxCoverageCombinations ? combinations : 0;
    coverageRunning_ = coverageTooLarge_ == 0;
    showCoverage();
    if (coverageTooLarge_ != 0) return;
    QPointer<GamePages> self(this);
    const std::stop_token stop = coverageStop_.get_token();
    // The count runs in the thread pool. The result comes back through a queued call on the pages'
    // thread, which drops it when the window is gone or the input has changed in the meantime.
    QThreadPool::globalInstance()->start([self, input, stop] {
        std::optional<GameFilterCoverage> result = app::GameSession::computeCoverage(input, stop);
        // computeCoverage gives no result when stopped by the token.
        if (!result || !self) return; // given up for a newer count, or the window is gone
        QMetaObject::invokeMethod(
            self.data(),
            [self, input, result] {
                if (!self || !self->coverageInput_ || !(*self->coverageInput_ == input)) return;
                self->coverageResult_ = result;
                self->coverageRunning_ = false;
                self->showCoverage();
            },
            Qt::QueuedConnection);
    });
}

void GamePages::showCoverage() {
    const MessageTable& m = model_.Messages;
    if (coverageTooLarge_ != 0) {
        coverage_->setText(qs(
            fillMessage(m.Get(Msg::GameCoverageTooLarge),
                        {formats::formatInteger(static_cast<std::int64_t>(coverageTooLarge_), true),
                         formats::formatInteger(static_cast<std::int64_t>(MaxCoverageCombinations), true)})));
        return;
    }
    // Neither too large nor finished means a count is still waiting or running.
    if (!coverageResult_) {
        coverage_->setText(qs(m.Get(Msg::CoverageCounting)));
        return;
    }
    coverage_->setText(joined(app::GameSession::coverageLines(*coverageResult_, m)));
}

// Empty while the count runs or when the matrix is too large; the text is returned only once a
// result is shown.
QString GamePages::coverageText() const {
    return coverageResult_ ? coverage_->text() : QString();
}

// The original game's session computes elsewhere. If the command throws, result is never set and
// the status label keeps its old text; the ticket is rebuilt in either case.
void GamePages::compute() {
    if (session_.isOriginal()) return;
    setCurrentIndex(ComputePage);
    const auto seed = static_cast<std::uint32_t>(seed_->value());
    std::optional<GameComputationResult> result;
    runReporting([this, seed, &result] { result = model_.GameComputeClick(session_, seed); });
    rebuildTicket();
    if (result)
        computeStatus_->setText(qs(model_.Messages.Get(result->status == GameComputationStatus::Complete
                                                           ? Msg::ComputationDone
                                                           : Msg::ComputationIncomplete)));
}

void GamePages::computeWheel() {
    const auto guarantee = WheelClass{wheelT_->value(), wheelM_->value()};
    // The old wheel is cleared first, so if GameWheelClick throws, the page shows no earlier wheel
    // and the ticket button does nothing.
    wheel_.reset();
    wheelLines_.clear();
    wheelText_->clear();
    GameWheel wheel = model_.GameWheelClick(session_, wheelNumbers_->text().toStdString(),
                                            wheelBonus_->text().toStdString(), guarantee,
                                            static_cast<std::uint64_t>(seed_->value()));
    wheel_ = std::move(wheel);
    wheelLines_ = session_.wheelLines(*wheel_, model_.Messages);
    setReportText(wheelText_, wheelLines_);
}

void GamePages::runBacktest() {
    // The start date becomes a day count from DayZero, the same form as the draw dates.
    const auto from = static_cast<std::int32_t>(DayZero.daysTo(analysisFrom_->date()));
    showReport(model_.GameBacktestClick(session_, from, static_cast<std::uint32_t>(seed_->value())));
}

void GamePages::runSimilarity() {
    const auto from = static_cast<std::int32_t>(DayZero.daysTo(analysisFrom_->date()));
    showReport(session_.similarity(from, threshold_->value(), model_.Messages));
}

void GamePages::showReport(app::GameReport report) {
    shownReport_ = std::move(report);
    // The report is kept as a callable and rendered with the current messages, which lets
    // retranslateAnalyses render it again; an empty report gives no lines and clears the view.
    reportLines_ = shownReport_ ? shownReport_(model_.Messages) : std::vector<std::string>();
    setReportText(report_, reportLines_);
}

void GamePages::printReport(const std::vector<std::string>& lines, const std::string& pdfSuffix) {
    // Empty lines open no preview; pdfSuffix goes to showPreview.
    if (!lines.empty()) showPreview(reportDocument(lines), pdfSuffix);
}

} // namespace tarvik::ui
