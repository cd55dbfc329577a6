// The pages of the games other than the original one.
#include "ui/GameView.h"

#include "games/GameEvaluation.h"
#include "ui/ChartView.h"
#include "ui/LedgerView.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvik::ui {

// Each line becomes one line of the text, joined by '\n' with no trailing newline. An empty vector
// gives an empty string.
QString gamePagesText(const std::vector<std::string>& lines) {
    QStringList list;
    for (const auto& line : lines)
        list << QString::fromStdString(line);
    return list.join('\n');
}

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Stored dates are whole day counts from this day. The conversions are DayZero.daysTo(date) for
// the date edit and DayZero.addDays(draw->date) for showing a draw.
const QDate DayZero = gamePagesDayZero();
const auto joined = gamePagesText;

// The odds: the heading, wrapped to the column's width, over a table of the classes and their odds.
QString oddsTable(const std::vector<std::string>& lines) {
    if (lines.empty()) return {};
    QString html =
        "<p>" + qs(lines.front()).toHtmlEscaped() + "</p><table cellspacing=\"0\" cellpadding=\"1\">";
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const QStringList cells = qs(lines[i]).split('\t');
        html += "<tr>";
        for (int c = 0; c < cells.size(); ++c)
            html += QString(c == 0 ? "<td>%1&nbsp;&nbsp;&nbsp;</td>" : "<td align=\"right\">%1</td>")
                        .arg(cells[c].toHtmlEscaped());
        html += "</tr>";
    }
    return html + "</table>";
}

// The background of a field whose number was drawn.
constexpr const char* HitStyle = "QLineEdit { background-color: #ffd54f; color: black; font-weight: bold; }";

} // namespace

// choice_ stays empty unless one of the store buttons is clicked. The caller must therefore check
// both the exec() result and choice().
GameImportDialog::GameImportDialog(const std::vector<std::string>& lines, bool refusedLines,
                                   const MessageTable& messages, QWidget* parent)
    : QDialog(parent) {
    setObjectName("GameImportDialog");
    setWindowTitle(qs(messages.Get(Msg::GameImportFilter)));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QPlainTextEdit(this);
    text->setObjectName("GameImportPreview");
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setPlainText(joined(lines));
    text->setMinimumSize(560, 260);
    layout->addWidget(text, 1);
    auto* buttons = new QDialogButtonBox(this);
    auto* store = buttons->addButton(qs(messages.Get(Msg::GameImportStore)), QDialogButtonBox::AcceptRole);
    store->setObjectName("GameImportStore");
    // When lines were refused, the plain store is disabled. The user then has to store without the
    // refused lines or cancel.
    store->setEnabled(!refusedLines);
    connect(store, &QPushButton::clicked, this, [this] {
        choice_ = app::GameImportChoice::Store;
        accept();
    });
    if (refusedLines) {
        auto* without =
            buttons->addButton(qs(messages.Get(Msg::GameImportStoreWithout)), QDialogButtonBox::AcceptRole);
        without->setObjectName("GameImportStoreWithout");
        connect(without, &QPushButton::clicked, this, [this] {
            choice_ = app::GameImportChoice::StoreWithoutRefused;
            accept();
        });
    }
    auto* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName("GameImportCancel");
    cancel->setText(qs(messages.Get(Msg::Cancel)));
    // Cancel is the default button, so pressing Enter in the preview stores nothing.
    cancel->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// The tabs are added in the same order as the Page enum, so setTabText(index) and
// setCurrentIndex(DrawsPage) reach the right page. retranslate runs last because it touches
// widgets from every page.
GamePages::GamePages(app::TForm1& model, app::GameSession& session, Runner run, QWidget* parent)
    : QTabWidget(parent), model_(model), session_(session), run_(std::move(run)) {
    setObjectName("GamePages");
    setUsesScrollButtons(false);
    addTab(buildTicketPage(), QString());
    addTab(buildStatisticsPage(), QString());
    addTab(buildDrawsPage(), QString());
    addTab(buildComputePage(), QString());
    addTab(buildWheelPage(), QString());
    addTab(buildAnalysesPage(), QString());
    // The ledger gets the game and the ticket rows as callbacks, so it always reads the session's
    // current game rather than a copy. Its commands go through runReporting. addTab below gives it
    // its parent.
    ledger_ = new LedgerView(
        model_,
        {[this]() -> const Game& { return session_.game(); }, [this] { return session_.ticketRows(); }},
        [this](const std::function<void()>& command) { runReporting(command); }, nullptr);
    addTab(ledger_, QString());
    retranslate();
}

// After each step, showDraw refreshes the label, the date and the row checks. The buttons are
// appended to browse_ in creation order (first, previous, next, last), and retranslate relies on
// that order for their tooltips.
QToolButton* GamePages::browseButton(const char* name, QWidget* parent, Qt::ArrowType arrow,
                                     std::function<void()> step) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    connect(button, &QToolButton::clicked, this, [this, step] {
        step();
        showDraw();
    });
    browse_.push_back(button);
    return button;
}

QWidget* GamePages::buildTicketPage() {
    auto* page = new QWidget;
    page->setObjectName("GameTicketPage");
    auto* layout = new QVBoxLayout(page);
    auto* drawRow = new QHBoxLayout;
    drawRow->addWidget(browseButton("GameFirstDraw", page, Qt::UpArrow, [this] { session_.showFirst(); }));
    drawRow->addWidget(
        browseButton("GamePreviousDraw", page, Qt::LeftArrow, [this] { session_.showPrevious(); }));
    drawLabel_ = new QLabel(page);
    drawLabel_->setObjectName("GameDrawLabel");
    drawLabel_->setAlignment(Qt::AlignCenter);
    QFont bold = drawLabel_->font();
    bold.setBold(true);
    drawLabel_->setFont(bold);
    drawRow->addWidget(drawLabel_, 1);
    drawRow->addWidget(browseButton("GameNextDraw", page, Qt::RightArrow, [this] { session_.showNext(); }));
    drawRow->addWidget(browseButton("GameLastDraw", page, Qt::DownArrow, [this] { session_.showLast(); }));
    drawDate_ = new QDateEdit(page);
    drawDate_->setObjectName("GameDrawDate");
    drawDate_->setDisplayFormat("dd.MM.yyyy");
    drawDate_->setCalendarPopup(true);
    // When showDraw sets the date itself, filling_ is true, so the change is not sent back to the
    // session as a new request. The chosen date becomes a day count from DayZero before it reaches
    // showDate.
    connect(drawDate_, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (filling_) return;
        session_.showDate(static_cast<std::int32_t>(DayZero.daysTo(date)));
        showDraw();
    });
    drawRow->addWidget(drawDate_);
    layout->addLayout(drawRow);
    eraNote_ = new QLabel(page);
    eraNote_->setObjectName("GameEraNote");
    eraNote_->setAlignment(Qt::AlignCenter);
    eraNote_->setWordWrap(true);
    layout->addWidget(eraNote_);

    auto* rowsAndOdds = new QHBoxLayout;
    rowsAndOdds->setSpacing(16);
    rows_ = new QWidget(page);
    rows_->setObjectName("GameTicketRows");
    grid_ = new QGridLayout(rows_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(4);
    grid_->setVerticalSpacing(2);
    rowsAndOdds->addWidget(rows_, 0, Qt::AlignTop);
    auto* oddsColumn = new QVBoxLayout;
    oddsTitle_ = new QLabel(page);
    oddsTitle_->setObjectName("GameOddsTitle");
    oddsTitle_->setFont(bold);
    oddsColumn->addWidget(oddsTitle_);
    odds_ = new QLabel(page);
    odds_->setObjectName("GameOddsLabel");
    odds_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    odds_->setTextFormat(Qt::RichText);
    odds_->setWordWrap(true);
    oddsColumn->addWidget(odds_);
    oddsColumn->addStretch(1);
    rowsAndOdds->addLayout(oddsColumn, 1);
    layout->addLayout(rowsAndOdds);

    auto* commands = new QHBoxLayout;
    clear_ = new QPushButton(page);
    clear_->setObjectName("GameClearTicket");
    // The fields are rebuilt from the session so they show the cleared ticket, and showDraw then
    // redoes the checks.
    connect(clear_, &QPushButton::clicked, this, [this] {
        session_.clearTicket();
        rebuildTicket();
    });
    commands->addWidget(clear_);
    print_ = new QPushButton(page);
    print_->setObjectName("GamePrintTicket");
    // Printing goes through the window's runner, as importing and entering a draw do.
    connect(print_, &QPushButton::clicked, this, [this] { run_([this] { printTicket(); }); });
    commands->addWidget(print_);
    commands->addStretch(1);
    layout->addLayout(commands);
    layout->addStretch(1);
    return page;
}

QWidget* GamePages::buildStatisticsPage() {
    auto* page = new QWidget;
    page->setObjectName("GameStatisticsPage");
    auto* layout = new QVBoxLayout(page);
    chart_ = new ChartView(page);
    chart_->setObjectName("GameChart");
    layout->addWidget(chart_, 1);
    chartButtons_ = new QHBoxLayout;
    chartButtons_->addStretch(1);
    layout->addLayout(chartButtons_);
    return page;
}

QWidget* GamePages::buildDrawsPage() {
    auto* page = new QWidget;
    page->setObjectName("GameDrawsPage");
    auto* layout = new QVBoxLayout(page);
    history_ = new QLabel(page);
    history_->setObjectName("GameHistoryLabel");
    history_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(history_);
    auto* row = new QHBoxLayout;
    import_ = new QPushButton(page);
    import_->setObjectName("GameImportButton");
    connect(import_, &QPushButton::clicked, this, [this] { run_([this] { importFile(); }); });
    row->addWidget(import_);
    enter_ = new QPushButton(page);
    enter_->setObjectName("GameEnterDrawButton");
    connect(enter_, &QPushButton::clicked, this, [this] { run_([this] { enterDraw(); }); });
    row->addWidget(enter_);
    row->addStretch(1);
    layout->addLayout(row);
    auto* form = new QFormLayout;
    addressLabel_ = new QLabel(page);
    addressLabel_->setObjectName("GameResultsAddressLabel");
    address_ = new QLineEdit(page);
    address_->setObjectName("GameResultsAddress");
    // The address is stored trimmed when editing ends. updateDraws stores it again itself, so an
    // address still being edited is not lost.
    connect(address_, &QLineEdit::editingFinished, this,
            [this] { session_.setResultsAddress(address_->text().trimmed().toStdString()); });
    update_ = new QPushButton(page);
    update_->setObjectName("GameUpdateButton");
    // The update button is connected directly, not through run_, because updateDraws calls run_
    // itself and must also handle the second click that stops the update.
    connect(update_, &QPushButton::clicked, this, &GamePages::updateDraws);
    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(address_, 1);
    addressRow->addWidget(update_);
    addressLabel_->setBuddy(address_);
    form->addRow(addressLabel_, addressRow);
    layout->addLayout(form);
    layout->addStretch(1);
    return page;
}

void GamePages::retranslate() {
    const MessageTable& m = model_.Messages;
    setTabText(0, qs(m.Get(Msg::GameTicketPage)));
    setTabText(1, qs(m.Get(Msg::GameStatisticsPage)));
    setTabText(2, qs(m.Get(Msg::GameDrawsPage)));
    retranslateAnalyses();
    // The browse tooltips below are paired by index with browse_, whose four buttons were created
    // in the same order as tips.
    setTabText(LedgerPage, qs(m.Get(Msg::LedgerPage)));
    ledger_->retranslate();
    const Msg tips[] = {Msg::GameFirstDraw, Msg::GamePreviousDraw, Msg::GameNextDraw, Msg::GameLastDraw};
    for (std::size_t i = 0; i < browse_.size(); ++i)
        browse_[i]->setToolTip(qs(m.Get(tips[i])));
    clear_->setText(qs(m.Get(Msg::GameClearTicket)));
    print_->setText(qs(m.Get(Msg::GamePrintTicket)));
    oddsTitle_->setText(qs(m.Get(Msg::GameOdds)));
    import_->setText(qs(m.Get(Msg::GameImport)));
    enter_->setText(qs(m.Get(Msg::GameEnterDraw)));
    addressLabel_->setText(qs(m.Get(Msg::GameResultsAddress)));
    // While an update runs, the button keeps its stop caption after a language change.
    update_->setText(qs(m.Get(updating_ ? Msg::GameUpdateStop : Msg::GameUpdate)));
    chart_->texts = {qs(m.Get(Msg::SaveChartCaption)), qs(m.Get(Msg::ExportChartCaption)),
                     qs(m.Get(Msg::ExportPngFilter)),  qs(m.Get(Msg::ExportSvgFilter)),
                     qs(m.Get(Msg::ExportCsvFilter)),  qs(m.Get(Msg::CannotWriteFile))};
    // The charts, the shown draw and the history depend on the session's game, so they are only
    // refreshed when it is not the original one.
    if (session_.isOriginal()) return;
    rebuildCharts();
    showDraw();
    showHistory();
}

void GamePages::rebuild() {
    if (session_.isOriginal()) return;
    // The first chart of the new game is shown, not the index chosen under the previous game.
    chartShown_ = 0;
    rebuildTicket();
    rebuildCharts();
    showHistory();
    address_->setText(qs(session_.resultsAddress()));
    // The wheel and the report of the game before are not this game's.
    wheel_.reset();
    wheelLines_.clear();
    wheelText_->clear();
    showReport({});
    ledger_->gameChanged();
    // The ledger and the computation inputs are told last, after the ticket, charts and history of
    // the new game are in place.
    inputsChanged();
}

void GamePages::rebuildTicket() {
    // takeAt(0) is repeated until the layout is empty. Each item's widget and the item itself are
    // deleted, so nothing from the previous game's matrix remains.
    while (QLayoutItem* item = grid_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    fields_.clear();
    hits_.clear();
    const int width = session_.mainFields() + session_.bonusFields();
    filling_ = true;
    // Example: with 6 main fields and 1 bonus field, width is 7. The row number goes in column 0,
    // main fields in columns 1–6, the bonus field in column 8, and the hit label in column 9
    // (width + 2). Column 7 is the gap whose minimum width is set after the loop.
    for (int r = 0; r < app::GameTicketRows; ++r) {
        auto* number = new QLabel(QString::number(r + 1), rows_);
        number->setObjectName(QString("GameRowNumber%1").arg(r + 1));
        grid_->addWidget(number, r, 0);
        std::vector<QLineEdit*> row;
        for (int f = 0; f < width; ++f) {
            auto* edit = new QLineEdit(rows_);
            edit->setObjectName(QString("GameField%1_%2").arg(r + 1).arg(f + 1));
            edit->setAlignment(Qt::AlignCenter);
            edit->setMaxLength(2);
            edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("0000") + 12);
            edit->setText(qs(session_.field(r, f)));
            // The session may refuse or change what was typed. The field is then reset to the
            // value the session kept. setText does not emit textEdited, so this does not trigger
            // the handler again.
            connect(edit, &QLineEdit::textEdited, this, [this, r, f, edit](const QString& text) {
                session_.setField(r, f, text.toStdString());
                const QString kept = qs(session_.field(r, f));
                if (kept != text) edit->setText(kept);
                showChecks();
            });
            // The picked bonus numbers stand apart from the main ones.
            grid_->addWidget(edit, r, 1 + f + (f >= session_.mainFields() ? 1 : 0));
            row.push_back(edit);
        }
        auto* hits = new QLabel(rows_);
        hits->setObjectName(QString("GameHits%1").arg(r + 1));
        hits->setMinimumWidth(48);
        grid_->addWidget(hits, r, width + 2);
        hits_.push_back(hits);
        fields_.push_back(std::move(row));
    }
    grid_->setColumnMinimumWidth(session_.mainFields() + 1, 8);
    filling_ = false;
    // showDraw fills the new hit labels and field styles for the shown draw.
    showDraw();
}

void GamePages::rebuildCharts() {
    // The buttons of the previous game are deleted before new ones are made. The stretch added
    // when the page was built stays.
    for (QPushButton* button : chartButtonList_)
        delete button;
    chartButtonList_.clear();
    const auto charts = session_.charts(model_.Messages);
    for (std::size_t i = 0; i < charts.size(); ++i) {
        auto* button = new QPushButton(qs(charts[i].caption), widget(StatisticsPage));
        button->setObjectName(QString("GameChartButton%1").arg(i + 1));
        const int index = static_cast<int>(i);
        connect(button, &QPushButton::clicked, this, [this, index] { showChart(index); });
        // Inserting at index i keeps the buttons in chart order and to the left of the stretch.
        chartButtons_->insertWidget(static_cast<int>(i), button);
        chartButtonList_.push_back(button);
    }
    // The chart index is kept across a retranslate. If the index is beyond the new list, showChart
    // changes nothing.
    showChart(chartShown_);
}

void GamePages::showChart(int index) {
    // The charts are requested from the session on every call. An index outside the list leaves
    // both chartShown_ and the view unchanged.
    const auto charts = session_.charts(model_.Messages);
    if (index < 0 || index >= static_cast<int>(charts.size())) return;
    chartShown_ = index;
    chart_->show(charts[static_cast<std::size_t>(index)].series);
}

void GamePages::showDraw() {
    const GameDraw* draw = session_.shownDraw();
    drawLabel_->setText(draw ? qs(app::shownGameDrawText(*draw)) : qs(model_.Messages.Get(Msg::GameNoDraws)));
    // filling_ stops the dateChanged handler from sending this programmatic date back to the
    // session.
    filling_ = true;
    // Without a shown draw, the label shows the no-draws message and the date cannot be edited.
    drawDate_->setEnabled(draw != nullptr);
    if (draw) drawDate_->setDate(DayZero.addDays(draw->date));
    filling_ = false;
    const bool otherEra = session_.shownDrawOfAnotherEra();
    eraNote_->setText(otherEra ? qs(model_.Messages.Get(Msg::GameOtherEra)) : QString());
    eraNote_->setVisible(otherEra);
    showChecks();
}

void GamePages::showChecks() {
    for (int r = 0; r < static_cast<int>(fields_.size()); ++r) {
        const app::GameRowState state = session_.rowState(r, model_.Messages);
        const auto& row = fields_[static_cast<std::size_t>(r)];
        QLabel* hits = hits_[static_cast<std::size_t>(r)];
        // A row with a problem shows "?" and carries the problem as its tooltip. Otherwise it
        // shows its hit class, and the tooltip is cleared.
        hits->setText(state.problem.empty() ? qs(state.hitClass) : QString("?"));
        hits->setToolTip(qs(state.problem));
        // Which field holds which of the row's numbers: the parsed row is sorted, the fields are not.
        for (int f = 0; f < static_cast<int>(row.size()); ++f) {
            bool hit = false;
            // A field is only marked when the session gave both a parsed row and a check against
            // the draw. Fields before mainFields() compare against the main numbers; the rest
            // compare against the bonus numbers.
            if (state.check && state.row) {
                const bool main = f < session_.mainFields();
                const auto& numbers = main ? state.row->main : state.row->bonus;
                const auto& marks = main ? state.check->mainHit : state.check->bonusHit;
                // Example: the field reads "17", the parsed main numbers are {3, 17, 22}, and
                // mainHit is {false, true, false}; k = 1 matches and is marked, so the field is
                // highlighted. An empty field gives 0.
                const int value = row[static_cast<std::size_t>(f)]->text().toInt();
                // The loop stops at the shorter of the numbers and their marks.
                for (std::size_t k = 0; k < numbers.size() && k < marks.size(); ++k)
                    hit = hit || (numbers[k] == value && marks[k]);
            }
            row[static_cast<std::size_t>(f)]->setStyleSheet(hit ? HitStyle : "");
        }
    }
    // Beside the odds: what the ticket returns on average, and how popular each row is.
    QString value;
    for (const std::string& line : session_.valueLines(model_.Messages))
        value += "<p>" + qs(line).toHtmlEscaped() + "</p>";
    // The odds table and the value lines are replaced together on every check, so typing in a
    // field also updates the odds column.
    odds_->setText(oddsTable(session_.oddsLines(model_.Messages)) + value);
}

void GamePages::showHistory() {
    history_->setText(joined(session_.historyLines(model_.Messages)));
}

void GamePages::showDraws() {
    rebuildCharts();
    showDraw();
    showHistory();
    // The ledger, charts, shown draw and history are refreshed after the draws changed, without
    // rebuilding the ticket fields.
    ledger_->ledgerChanged(); // the update checked it against the draws it stored
    inputsChanged();
}

void GamePages::updateDraws() {
    // A click while updating_ is set stops the running update instead of starting another one.
    if (updating_) {
        model_.SpeedButton8Click();
        return;
    }
    setCurrentIndex(DrawsPage);
    // The address in the field is stored first, in case editing did not finish before the click.
    session_.setResultsAddress(address_->text().trimmed().toStdString());
    std::string summary;
    updating_ = true;
    update_->setText(qs(model_.Messages.Get(Msg::GameUpdateStop)));
    // summary is captured by reference and read after run_ returns. If the update leaves it empty,
    // no message is shown at the end.
    run_([this, &summary] { summary = model_.GameUpdateClick(session_); });
    updating_ = false;
    update_->setText(qs(model_.Messages.Get(Msg::GameUpdate)));
    showDraws();
    if (!summary.empty()) model_.ports().dialogs.showMessage(summary);
}

void GamePages::setBusy(bool busy) {
    for (QWidget* widget : std::initializer_list<QWidget*>{
             import_, enter_, address_, print_, clear_, compute_, wheelCompute_, wheelToTicket_, wheelPrint_,
             backtest_, similarity_, randomness_, repetitions_, reportPrint_})
        widget->setEnabled(!busy);
    // A filter check is only enabled when it is not busy and its "usable" property is true.
    for (QCheckBox* check : filterChecks_)
        check->setEnabled(!busy && check->property("usable").toBool());
    for (QToolButton* button : browse_)
        button->setEnabled(!busy);
    // The date stays disabled while no draw is shown, even when not busy.
    drawDate_->setEnabled(!busy && session_.shownDraw());
    // While busy, the update button stays enabled only during an update, so it can still stop that
    // update.
    update_->setEnabled(!busy || updating_);
    ledger_->setBusy(busy);
}

void GamePages::importFile() {
    setCurrentIndex(DrawsPage);
    const MessageTable& m = model_.Messages;
    const auto file =
        model_.ports().dialogs.chooseOpenFile({.title = m.Get(Msg::GameImportFilter),
                                               .folder = model_.files.ProgramFolder,
                                               .proposedName = {},
                                               .filter = m.Get(Msg::GameImportFilter) + "|*.csv *.txt",
                                               .defaultExtension = {}});
    // Nothing is stored when no file is chosen, when the preview is not accepted or has no choice,
    // or when storeImport gives no merge result.
    if (!file) return;
    const ResultImport result = session_.readImport(*file);
    // The option to store without refused lines is offered only when the read refused at least one
    // line.
    GameImportDialog dialog(session_.importPreview(result, m), result.refusedCount > 0, m, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.choice()) return;
    const auto merge = session_.storeImport(result, *dialog.choice());
    if (!merge) return;
    // rebuild runs before the summary is shown, so the new draws are already on the pages behind
    // the message.
    rebuild();
    model_.ports().dialogs.showMessage(session_.mergeSummary(*merge, m));
}

void GamePages::enterDraw() {
    setCurrentIndex(DrawsPage);
    const MessageTable& m = model_.Messages;
    // The example: the newest stored draw, or the date of today alone.
    const GameDraw* newest = session_.draws().empty() ? nullptr : &session_.draws().back();
    // The prompt's example is taken from the newest stored draw when one exists. Otherwise it is
    // just today's date.
    const std::string example = newest ? gameDrawText(*newest) : formatIsoDate(model_.ports().clock.today());
    const std::string proposed = formatIsoDate(model_.ports().clock.today()) + " ";
    const std::string typed = model_.ports().dialogs.inputQuery(
        m.Get(Msg::GameEnterDraw), fillMessage(m.Get(Msg::GameEnterDrawPrompt), {example}), proposed);
    if (typed == proposed) return; // cancelled, or nothing typed after the date
    const ResultImport result = session_.readTypedDraw(typed);
    // A typed line the session finds a problem with is shown as an error and not stored.
    if (const std::string problem = session_.typedDrawProblem(result, m); !problem.empty()) {
        model_.ports().dialogs.showError(problem);
        return;
    }
    // A typed draw is stored as an import with the plain store choice, since no lines can be
    // refused here.
    const auto merge = session_.storeImport(result, app::GameImportChoice::Store);
    if (!merge) return;
    rebuild();
    model_.ports().dialogs.showMessage(session_.mergeSummary(*merge, m));
}

void GamePages::printTicket() {
    const std::vector<GameRow> rows = session_.ticketRows();
    const Game& game = session_.game();
    // The sheet is dated with the next draw after the current date and minute of the day, and uses
    // the game's newest era.
    const std::int32_t drawDate =
        nextGameDrawDate(game, model_.ports().clock.today(), model_.ports().clock.minuteOfDay());
    showPreview(gameTicketSheet(game, game.newestEra(), rows, drawDate, model_.Messages), ".pdf");
}

void GamePages::showPreview(PrintDocument document, const std::string& pdfSuffix) {
    const MessageTable& m = model_.Messages;
    const app::PrintPreviewRequest request{
        .document = std::move(document),
        .caption = m.Get(Msg::PrintPreviewCaption),
        .printButton = m.Get(Msg::PrintButton),
        .pdfButton = m.Get(Msg::SavePdfButton),
        .textButton = {}, // neither the sheet nor the reports have a text file
        .pdfFilter = m.Get(Msg::PdfFilter),
        .proposedPdf = model_.files.ProgramFolder + session_.game().id + pdfSuffix,
        .cannotSave = m.Get(Msg::CannotWriteFile),
        .closeButton = model_.Controls.caption("Schlieen1")};
    model_.ports().dialogs.showPrintPreview(request);
}

} // namespace tarvik::ui
