// The ledger page: the rows played of the chosen game, their totals and running net.
#include "ui/LedgerView.h"

#include "i18n/Formats.h"
#include "ui/GameView.h"

#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <optional>

namespace tarvik::ui {
namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Ledger, clock and chart dates are day numbers counted from this date; dayTime turns one into the
// start of that day, whose milliseconds since the epoch are the chart's x values.
const QDate DayZero = gamePagesDayZero();

QDateTime dayTime(std::int32_t day) {
    return DayZero.addDays(day).startOfDay();
}

} // namespace

// The command widgets must exist before they are laid out, so buildCommands runs first;
// enterAmount_ is created there but placed in the totals row. gameChanged sets the proposed date
// and loads the ledger if the page is visible, then retranslate sets every text and shows the
// summary.
LedgerView::LedgerView(app::TForm1& model, Source source, Runner run, QWidget* parent)
    : QWidget(parent), model_(model), source_(std::move(source)), run_(std::move(run)) {
    setObjectName("LedgerPage");
    auto* layout = new QVBoxLayout(this);
    buildCommands();
    auto* commands = new QHBoxLayout;
    commands->addWidget(dateLabel_);
    commands->addWidget(date_);
    commands->addWidget(mark_);
    commands->addStretch(1);
    commands->addWidget(remove_);
    commands->addWidget(export_);
    layout->addLayout(commands);

    // Five columns, named in retranslate as date, row, cost, class and won; showSummary
    // right-aligns the cost and won columns.
    table_ = new QTableWidget(0, 5, this);
    table_->setObjectName("LedgerTable");
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setMinimumHeight(120);
    // The buttons depend on the selection: remove needs at least one selected row, enter amount
    // exactly one with an amount pending.
    connect(table_, &QTableWidget::itemSelectionChanged, this, &LedgerView::updateButtons);

    auto* chart = new QChart;
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->legend()->hide();
    // Each point is a day of the running net: x is the start of that day in milliseconds, y the
    // net.
    series_ = new QLineSeries(chart);
    series_->setPointsVisible(true);
    chart->addSeries(series_);
    dates_ = new QDateTimeAxis(chart);
    dates_->setFormat("dd.MM.yy");
    dates_->setTickCount(4);
    chart->addAxis(dates_, Qt::AlignBottom);
    series_->attachAxis(dates_);
    amounts_ = new QValueAxis(chart);
    amounts_->setLabelFormat("%.0f");
    chart->addAxis(amounts_, Qt::AlignLeft);
    series_->attachAxis(amounts_);
    chart_ = new QChartView(chart, this);
    chart_->setObjectName("LedgerChart");
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumSize(240, 160);

    auto* body = new QHBoxLayout;
    body->addWidget(table_, 3);
    body->addWidget(chart_, 2);
    layout->addLayout(body, 1);
    totals_ = new QLabel(this);
    totals_->setObjectName("LedgerTotals");
    totals_->setWordWrap(true);
    totals_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = totals_->font();
    bold.setBold(true);
    totals_->setFont(bold);
    // The totals, and beside them the amount paid for a win of the pool, once it is selected.
    auto* totalsRow = new QHBoxLayout;
    totalsRow->addWidget(totals_, 1);
    totalsRow->addWidget(enterAmount_, 0, Qt::AlignTop);
    layout->addLayout(totalsRow);
    status_ = new QLabel(this);
    status_->setObjectName("LedgerStatus");
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status_);
    gameChanged();
    retranslate();
}

// The buttons are created without texts; retranslate gives them their texts in the current
// language.
void LedgerView::buildCommands() {
    dateLabel_ = new QLabel(this);
    dateLabel_->setObjectName("LedgerDateLabel");
    date_ = new QDateEdit(this);
    date_->setObjectName("LedgerDate");
    date_->setDisplayFormat("dd.MM.yyyy");
    date_->setCalendarPopup(true);
    // The label's mnemonic moves focus into the date field.
    dateLabel_->setBuddy(date_);
    mark_ = new QPushButton(this);
    mark_->setObjectName("LedgerMarkPlayed");
    connect(mark_, &QPushButton::clicked, this, &LedgerView::markPlayed);
    remove_ = new QPushButton(this);
    remove_->setObjectName("LedgerRemove");
    connect(remove_, &QPushButton::clicked, this, &LedgerView::removeSelected);
    enterAmount_ = new QPushButton(this);
    enterAmount_->setObjectName("LedgerEnterAmount");
    connect(enterAmount_, &QPushButton::clicked, this, &LedgerView::enterAmount);
    export_ = new QPushButton(this);
    export_->setObjectName("LedgerExport");
    connect(export_, &QPushButton::clicked, this, &LedgerView::exportCsv);
}

// The proposed draw date comes from the game, today's day number and the current minute of the
// day, so the time of day can change which draw is proposed.
void LedgerView::gameChanged() {
    const std::int32_t proposed =
        app::proposedLedgerDate(game(), model_.ports().clock.today(), model_.ports().clock.minuteOfDay());
    date_->setDate(DayZero.addDays(proposed));
    ledgerChanged();
}

// A hidden page does not load the ledger; it only clears the status, and showEvent loads the
// ledger once the page is shown.
void LedgerView::ledgerChanged() {
    statusMessage_.clear(); // what the last command said is over
    if (isVisible())
        refresh();
    else
        showStatus(statusMessage_);
}

void LedgerView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

// Each refresh reads the ledger from the program folder; a failure leaves an empty summary and
// keeps the error text in fault_, which disables every write command in updateButtons.
void LedgerView::refresh() {
    try {
        summary_ = app::loadLedger(model_.files.ProgramFolder, game(), model_.ports().clock.today());
        fault_.clear();
    } catch (const std::exception& error) {
        // A damaged ledger: nothing is shown of it and nothing written, until it can be read again.
        summary_ = {};
        fault_ = error.what();
    }
    showSummary();
    reportFault();
}

// Each distinct fault is shown in a dialog once: the same text on a later refresh is not shown
// again, but once the ledger reads cleanly reportedFault_ is cleared, so the same fault returning
// later is shown anew.
void LedgerView::reportFault() {
    if (fault_.empty()) reportedFault_.clear();
    if (fault_.empty() || fault_ == reportedFault_) return;
    reportedFault_ = fault_;
    // Reported once the page is on the screen, not while it is being shown.
    QTimer::singleShot(0, this, [this] {
        if (!fault_.empty() && isVisible()) model_.ports().dialogs.showError(fault_);
    });
}

void LedgerView::retranslate() {
    const MessageTable& m = model_.Messages;
    dateLabel_->setText(qs(m.Get(Msg::LedgerDrawDate)));
    mark_->setText(qs(m.Get(Msg::LedgerMarkPlayed)));
    remove_->setText(qs(m.Get(Msg::LedgerRemove)));
    enterAmount_->setText(qs(m.Get(Msg::LedgerEnterAmount)));
    export_->setText(qs(m.Get(Msg::LedgerExport)));
    table_->setHorizontalHeaderLabels({qs(m.Get(Msg::LedgerDateColumn)), qs(m.Get(Msg::LedgerRowColumn)),
                                       qs(m.Get(Msg::LedgerCostColumn)), qs(m.Get(Msg::LedgerClassColumn)),
                                       qs(m.Get(Msg::LedgerWonColumn))});
    showSummary();
}

void LedgerView::showSummary() {
    const MessageTable& m = model_.Messages;
    const Game& shown = game();
    // Table rows match summary_.entries by index; selectedEntry and removeSelected map selected
    // rows back to entries through that index.
    table_->clearContents();
    table_->setRowCount(static_cast<int>(summary_.entries.size()));
    for (int r = 0; r < table_->rowCount(); ++r) {
        const LedgerEntry& entry = summary_.entries[static_cast<std::size_t>(r)];
        const std::vector<std::string> cells = app::ledgerCells(shown, entry, m);
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(qs(cells[static_cast<std::size_t>(c)]));
            if (c == 2 || c == 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A class cell of an entry without hits is shown in the placeholder colour.
            if (c == 3 && !entry.hits) item->setForeground(palette().color(QPalette::PlaceholderText));
            table_->setItem(r, c, item);
        }
    }
    table_->resizeColumnsToContents();
    // The totals line shows the fault first, then the empty-ledger message, then the totals.
    if (!fault_.empty())
        totals_->setText(qs(fault_));
    else if (summary_.entries.empty())
        totals_->setText(qs(m.Get(Msg::LedgerEmpty)));
    else
        totals_->setText(qs(app::ledgerTotalsText(shown, summary_.totals, m)));
    showChart();
    // The last command's message is shown again after the table is rebuilt, so a refresh does not
    // wipe it.
    showStatus(statusMessage_);
    updateButtons();
}

void LedgerView::showChart() {
    series_->clear();
    chart_->chart()->setTitle(qs(fillMessage(model_.Messages.Get(Msg::LedgerChartTitle), {game().currency})));
    const auto& points = summary_.runningNet;
    // low and high start at zero, so the value axis always includes zero, even when every net is
    // above or below it.
    double low = 0, high = 0;
    for (const app::LedgerPoint& p : points) {
        series_->append(static_cast<qreal>(dayTime(p.date).toMSecsSinceEpoch()), p.net);
        low = std::min(low, p.net);
        high = std::max(high, p.net);
    }
    const std::int32_t first = points.empty() ? model_.ports().clock.today() : points.front().date;
    const std::int32_t last = points.empty() ? first : points.back().date;
    // A single date still gets a span around it, so that its point stands inside the chart.
    dates_->setRange(dayTime(first - (first == last ? 7 : 0)), dayTime(last + (first == last ? 7 : 0)));
    // Room above and below the line, and a scale of whole amounts while the amounts are small.
    const double margin = std::max(5.0, (high - low) * 0.1);
    amounts_->setRange(std::floor(low - (low < 0 ? margin : 0)), std::ceil(high + margin));
    amounts_->applyNiceNumbers();
}

// The text is kept so that showSummary can show it again; an empty text hides the label.
void LedgerView::showStatus(const std::string& text) {
    statusMessage_ = text;
    status_->setText(qs(text));
    status_->setVisible(!text.empty());
}

// While busy, every command button is disabled.
void LedgerView::setBusy(bool busy) {
    busy_ = busy;
    updateButtons();
}

void LedgerView::updateButtons() {
    // A damaged ledger is left as it is: nothing is added to it nor removed from it.
    mark_->setEnabled(!busy_ && fault_.empty());
    remove_->setEnabled(!busy_ && fault_.empty() && !table_->selectionModel()->selectedRows().isEmpty());
    const LedgerEntry* selected = selectedEntry();
    enterAmount_->setEnabled(!busy_ && fault_.empty() && selected && selected->amountPending);
    export_->setEnabled(!busy_ && fault_.empty());
}

void LedgerView::markPlayed() {
    // The chosen date as a day number from DayZero, the same measure the ledger uses.
    const std::int32_t date = static_cast<std::int32_t>(DayZero.daysTo(date_->date()));
    const MessageTable& m = model_.Messages;
    const std::vector<GameRow> rows = source_.ticketRows();
    // A ticket booked for the draw already is most often a slip: asked before it is booked again.
    std::size_t booked = 0;
    // The rows already booked for this date are counted first; a nonzero count needs the user's
    // yes, and booked > 0 is passed on to addPlayedRows.
    run_([&] { booked = app::rowsBookedFor(model_.files.ProgramFolder, game(), date, rows); });
    if (booked > 0 &&
        !model_.ports().dialogs.askYesNo(
            fillMessage(m.Get(Msg::LedgerBookedAlready), {std::to_string(booked), formats::formatDate(date)}),
            m.Get(Msg::LedgerPage)))
        return;
    // An empty answer from addPlayedRows leaves the status as it was.
    std::string said;
    run_([&] {
        said = app::addPlayedRows(model_.files.ProgramFolder, game(), date, rows, m,
                                  model_.ports().clock.today(), booked > 0);
    });
    refresh();
    if (!said.empty()) showStatus(said);
}

// Null unless exactly one row is selected and it lies within the entries; the pointer points into
// summary_ and is valid only until the next refresh.
const LedgerEntry* LedgerView::selectedEntry() const {
    const QModelIndexList selected = table_->selectionModel()->selectedRows();
    if (selected.size() != 1) return nullptr;
    const int row = selected.front().row();
    if (row < 0 || row >= static_cast<int>(summary_.entries.size())) return nullptr;
    return &summary_.entries[static_cast<std::size_t>(row)];
}

void LedgerView::enterAmount() {
    const LedgerEntry* selected = selectedEntry();
    if (!selected || !selected->amountPending) return;
    // A copy, so the entry stays valid even if summary_ is reloaded before the amount is written.
    const LedgerEntry entry = *selected;
    const MessageTable& m = model_.Messages;
    // The prompt names the entry's row text, cell 1 of its ledger cells, and its draw date.
    const std::string typed = model_.ports().dialogs.inputQuery(
        m.Get(Msg::LedgerPage),
        fillMessage(m.Get(Msg::LedgerEnterAmountPrompt),
                    {app::ledgerCells(game(), entry, m)[1], formats::formatDate(entry.date)}),
        "");
    // An empty answer counts as cancelled, so an empty amount can never be entered.
    if (typed.empty()) return; // cancelled
    const auto paid = app::parsePaidAmount(typed);
    // Text that does not parse as an amount is shown back to the user in the error.
    if (!paid) {
        model_.ports().dialogs.showError(fillMessage(m.Get(Msg::LedgerAmountInvalid), {typed}));
        return;
    }
    // The amount is written to the entry found by its draw date and row.
    run_([&] { enterLedgerAmount(model_.files.ProgramFolder, game(), entry.date, entry.row, *paid); });
    refresh();
}

void LedgerView::removeSelected() {
    std::vector<LedgerEntry> removed;
    // Entries are copied by value, since summary_ is replaced by the refresh after removal.
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        if (index.row() >= 0 && index.row() < static_cast<int>(summary_.entries.size()))
            removed.push_back(summary_.entries[static_cast<std::size_t>(index.row())]);
    if (removed.empty()) return;
    const MessageTable& m = model_.Messages;
    if (!model_.ports().dialogs.askYesNo(
            fillMessage(m.Get(Msg::LedgerRemoveAsk), {std::to_string(removed.size())}),
            m.Get(Msg::LedgerPage)))
        return;
    // count stays empty unless the removal returns through run_, and only then is the number
    // removed shown in the status.
    std::optional<std::size_t> count;
    run_([&] { count = app::removeLedgerEntries(model_.files.ProgramFolder, game(), removed); });
    refresh();
    if (count) showStatus(countText(m.Get(Msg::LedgerRemoved), *count));
}

void LedgerView::exportCsv() {
    const MessageTable& m = model_.Messages;
    // The save dialog starts in the program folder with the name "<game id>-ledger.csv"; the
    // filter is given as "label|pattern".
    const auto file = model_.ports().dialogs.chooseSaveFile({.title = m.Get(Msg::LedgerExportCaption),
                                                             .folder = model_.files.ProgramFolder,
                                                             .proposedName = game().id + "-ledger.csv",
                                                             .filter = m.Get(Msg::LedgerCsvFilter) + "|*.csv",
                                                             .defaultExtension = "csv"});
    if (!file) return;
    // The status is shown only when the export returned through run_.
    bool written = false;
    run_([&] {
        app::exportLedgerCsv(model_.files.ProgramFolder, game(), *file);
        written = true;
    });
    if (written) showStatus(fillMessage(m.Get(Msg::LedgerExported), {*file}));
}

QString LedgerView::totalsText() const {
    return totals_->text();
}

QString LedgerView::statusText() const {
    return status_->text();
}

} // namespace tarvik::ui
