// The ticket computation: the selection pool, the row search with its filters, the lucky number,
// the row editor and the interplay of the settings spins.
#include "app/ScopeGuard.h"
#include "app/SettingsControls.h"
#include "app/TForm1.h"
#include "generation/PowerballChoice.h"
#include "generation/RowFilters.h"
#include "generation/SelectionPool.h"
#include "i18n/Formats.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>

namespace tarvik::app {

namespace {
std::array<int, 5> fiveNumbers(const RowTexts& row) {
    std::array<int, 5> numbers{};
    for (std::size_t k = 0; k < 5; ++k)
        numbers[k] = formats::parseWholeNumber(row[k]).value_or(0);
    return numbers;
}

std::string fieldText(int value) {
    return value == 0 ? std::string() : std::to_string(value);
}
} // namespace

bool TForm1::pumpEvents(bool force) {
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - lastPump_ < std::chrono::milliseconds(window.pumpIntervalMs)) return false;
    lastPump_ = now;
    showPendingCandidate();
    ports_.pump.processEvents();
    return true;
}

void TForm1::showPendingCandidate() {
    if (computation.pendingRow == 0) return;
    setStatus(1, candidateStatusText(computation.pendingRow, computation.pendingCandidate, Messages));
    computation.pendingRow = 0;
}

void TForm1::setPosition(const std::string& upDown, std::int32_t value) {
    const Control& c = Controls[upDown];
    Controls.setValue(upDown, std::clamp(value, c.minimum, c.maximum));
}

void TForm1::RadioButtonClick(const std::string& radio) {
    for (const char* name : {"RadioButton1", "RadioButton2", "RadioButton3"})
        Controls.setChecked(name, radio == name);
}

void TForm1::UpDownMouse(const std::string& upDown, bool pressed) {
    auto setMaximum = [&](const char* name, std::int32_t maximum) {
        Controls.setRange(name, Controls[name].minimum, maximum);
    };
    auto setMinimum = [&](const char* name, std::int32_t minimum) {
        Controls.setRange(name, minimum, Controls[name].maximum);
    };
    if (upDown == "UpDown15") setMaximum("UpDown15", 6 - Controls.value("UpDown16"));
    if (upDown == "UpDown16") setMaximum("UpDown16", 6 - Controls.value("UpDown15"));
    if (upDown == "UpDown3" && pressed) {
        setMaximum("UpDown9", Controls.value("UpDown3"));
        setMinimum("UpDown3", Controls.value("UpDown9"));
    }
    if (upDown == "UpDown9" && !pressed) setMinimum("UpDown3", Controls.value("UpDown9"));
}

void TForm1::SpeedButton13Click() {
    const std::string proposed = std::to_string(computation.Rng.Random(99999));
    const std::string answer =
        InputBox(Messages.Get(Msg::LuckyNumberCaption), Messages.Get(Msg::LuckyNumberPrompt), proposed);
    if (const auto value = formats::parseWholeNumber(answer)) {
        computation.Rng.seed = static_cast<std::uint32_t>(*value);
        ticket.luckyNumber = *value;
        setStatus(1, Messages.Get(Msg::LuckyNumberSetBefore) + std::to_string(*value) +
                         Messages.Get(Msg::LuckyNumberSetAfter));
    } else {
        computation.Rng.seed = static_cast<std::uint32_t>(ports_.clock.counter());
        ticket.luckyNumber.reset();
    }
}

void TForm1::TippEdit(int row) {
    const auto& controls = ticketRowControls()[static_cast<std::size_t>(row - 1)];
    TForm6& form = dialogs.Form6;
    form.caption = Messages.Get(Msg::RowEditorCaption) + " " + std::to_string(row);
    form.idleCaption = Messages.Get(Msg::RandomButton);
    form.runningSuffix = Messages.Get(Msg::RunningSuffix);
    form.listSaveTitle = Messages.Get(Msg::ListSaveCaption);
    form.listLoadTitle = Messages.Get(Msg::ListLoadCaption);
    form.listFilter = Messages.Get(Msg::ListFileFilter);
    form.randomCaption = form.idleCaption;
    form.retryVisible = false;
    form.randomVisible = true;
    form.wheelVisible = true;
    form.wheelSeparator = Messages.Get(Msg::WheelClassSeparator);
    form.pickCount = 5;
    form.maxNumber = 45;
    for (int i = 1; i <= 45; ++i)
        form.boxes[static_cast<std::size_t>(i)].checked = false;
    form.resetColours();
    for (const char* field : controls.numbers) {
        const auto value = formats::parseWholeNumber(Controls.caption(field));
        if (!value || *value < 1 || *value > 59) break;
        form.boxes[static_cast<std::size_t>(*value)].checked = true;
        form.boxes[static_cast<std::size_t>(*value)].yellow = true;
    }
    // Afterwards the dialog is the computation's number list again.
    const ScopeGuard restore([this] {
        dialogs.Form6.retryVisible = true;
        dialogs.Form6.randomVisible = false;
        dialogs.Form6.wheelVisible = false;
        dialogs.Form6.resetColours();
        dialogs.Form6.caption = Messages.Get(Msg::NumberListCaption);
    });
    form.FormShow();
    const ModalResult result = ports_.dialogs.showNumberSelection(form);
    form.FormClose();
    ownWindowClosed(); // the activation runs before the row is written
    if (result == ModalResult::Wheel) {
        // The ticked numbers become a wheel over the unlocked rows instead of this row.
        if (const auto guarantee = form.chosenWheelClass()) WheelClick(form.tickedNumbers(), *guarantee);
        return;
    }
    if (result == ModalResult::Ok) {
        std::array<bool, 46> ticked{};
        for (int i = 1; i <= 45; ++i)
            ticked[static_cast<std::size_t>(i)] = form.boxes[static_cast<std::size_t>(i)].checked;
        setRowTexts(row, applyRowSelection(rowTexts(row), ticked, computation.Rng));
        // The row is checked at once, as when its fields are left: cross sum and hits are shown.
        if (ticket.CheckEnabled) Komplettcheck();
    }
}

bool TForm1::showNumberList(TSelectionPool& pool) {
    ShowPage("TabSheet1");
    TForm6& form = dialogs.Form6;
    form.idleCaption = Messages.Get(Msg::RandomButton);
    form.runningSuffix = Messages.Get(Msg::RunningSuffix);
    form.listSaveTitle = Messages.Get(Msg::ListSaveCaption);
    form.listLoadTitle = Messages.Get(Msg::ListLoadCaption);
    form.listFilter = Messages.Get(Msg::ListFileFilter);
    form.maxNumber = 45;
    for (int i = 1; i <= 45; ++i) {
        auto& box = form.boxes[static_cast<std::size_t>(i)];
        const int count = pool.count(i);
        box.checked = count > 0;
        box.weight = std::to_string(count);
    }
    ports_.pump.setBusy(false);
    for (;;) {
        form.FormShow();
        const ModalResult result = ports_.dialogs.showNumberSelection(form);
        form.FormClose();
        ownWindowClosed();
        ports_.pump.setBusy(true);
        if (result == ModalResult::Ok) return true;
        if (result != ModalResult::Retry) return false;
        const NumberList list = form.list();
        const auto error = rebuildSelectionPool(pool, list.ticked, list.weights);
        if (!error) return true;
        ports_.pump.setBusy(false);
        ShowMessage(Messages.Get(Msg::WeightBefore) + "\"" + error->weight + "\"" +
                    Messages.Get(Msg::WeightNumber) + std::to_string(error->number) +
                    Messages.Get(Msg::NotWholeNumber));
    }
}

int TForm1::choosePowerballNow(const TGenerationSettings& settings,
                               const std::shared_ptr<const DrawList>& draws) {
    // The two Powerball statistics, as their commands leave them; their inputs cannot change
    // while the draw file and the window stay the same, so they are computed once per window.
    ComputationState::PowerballCache& cache = computation.powerball;
    if (!cache.pickersFound) {
        cache.startPicker = Controls.handle("DateTimePicker2");
        cache.endPicker = Controls.handle("DateTimePicker1");
        cache.pickersFound = true;
    }
    const double start = Controls[cache.startPicker].value;
    const double end = Controls[cache.endPicker].value;
    if (draws != cache.draws || start != cache.start || end != cache.end) {
        cache.draws = draws;
        cache.start = start;
        cache.end = end;
        const StatResult overdue = statistics.carried.powerballOverdue(draws, start, end, Messages);
        cache.frequencyResult = statistics.carried.powerballFrequency(draws, start, end, Messages);
        std::array<int, 45> overdueValues{}, frequencyValues{};
        for (std::size_t k = 0; k < 45; ++k) {
            overdueValues[k] = static_cast<int>(std::nearbyint(overdue.Bars[k].Y));
            frequencyValues[k] = static_cast<int>(std::nearbyint(cache.frequencyResult.Bars[k].Y));
        }
        cache.chooser = PowerballChooser(overdueValues, frequencyValues);
        cache.onChart = false;
    }
    // The chart ends with the Powerball frequency, as the two statistics leave it.
    if (!cache.onChart) {
        showStatistic(cache.frequencyResult);
        cache.onChart = true;
    }
    statistics.StartDate = start;
    return cache.chooser.choose(settings.powerballMode, settings.powerballNotRecent,
                                settings.powerballRecentDraws, computation.Rng);
}

void TForm1::BitBtn4Click() {
    if (longCommand_.computing()) {
        // A second click stops the running computation.
        longCommand_.requestStop(LongCommand::Computation);
        Controls.setCaption("BitBtn4", computation.computeCaption);
        return;
    }
    // Inside an analysis the button only stops the computation of a pass.
    if (longCommand_.runs(LongCommand::Analysis)) return;
    computeTicket();
}

// What the row search of one computation works with.
struct TForm1::RowSearch {
    TGenerationSettings settings;
    TSelectionPool pool;
    std::array<RecentDraw, 3> recent{};
    std::shared_ptr<const DrawList> draws;
    std::shared_ptr<const HistoryIndex> historyIndex;     // made once per snapshot
    std::array<std::array<int, 5>, TicketRows> earlier{}; // the rows finished so far
    std::int32_t rowsToCompute = 0;
    bool poolUsable = false;
};

void TForm1::computeTicket() {
    const DrawHistory::Hold sameDraws(draws_); // the draw file is checked once per computation
    LongCommandScope session = beginComputation();
    const std::array<RecentDraw, 3> recent = readRecentDraws();
    SpeedButton11Click();

    TGenerationSettings settings = readGenerationSettings(Controls);
    TSelectionPool pool = buildSelectionPool(settings, recent, Messages, poolCallbacks());
    if (settings.showNumberList && !showNumberList(pool)) return;

    setStatus(1, Messages.Get(Msg::ComputationStarted));
    session.startRowPhase();
    ShowPage("TabSheet1");
    const auto draws = draws_.snapshot();
    RowSearch search{settings, std::move(pool), recent, draws, historyIndex(draws)};
    search.rowsToCompute = Controls.value("UpDown8");
    search.poolUsable = search.pool.distinctNumbers() >= 5;

    computation.powerball.onChart = false;
    for (int r = 1; r <= TicketRows; ++r) {
        const auto& controls = ticketRowControls()[static_cast<std::size_t>(r - 1)];
        CandidateRow candidate;
        int extra = 0;
        if (rowLocked(r)) {
            const RowTexts row = rowTexts(r);
            candidate.numbers = fiveNumbers(row);
            candidate.powerball = formats::parseWholeNumber(row[5]).value_or(0);
            extra = formats::parseWholeNumber(row[6]).value_or(0);
        } else {
            candidate = searchRow(r, search);
            int sum = 0;
            for (int n : candidate.numbers)
                sum += n;
            Controls.setCaption(controls.crossSumLabel, std::to_string(sum));
        }
        RowTexts texts;
        for (std::size_t k = 0; k < 5; ++k)
            texts[k] = fieldText(candidate.numbers[k]);
        texts[5] = fieldText(candidate.powerball);
        texts[6] = fieldText(extra);
        setRowTexts(r, texts);
        search.earlier[static_cast<std::size_t>(r - 1)] = candidate.numbers;
        pumpEvents(false);
    }
    showPendingCandidate();

    ticket.CheckEnabled = true;
    Komplettcheck();
    if (longCommand_.stopRequested(LongCommand::Computation)) setStatus(0, Messages.Get(Msg::Stop));
    setStatus(1, Messages.Get(computation.runs < computation.runLimit ? Msg::ComputationDone
                                                                      : Msg::ComputationIncomplete));
}

LongCommandScope TForm1::beginComputation() {
    if (computation.computeCaption.empty()) computation.computeCaption = Controls.caption("BitBtn4");
    Controls.setCaption("BitBtn4", Messages.Get(Msg::Stop));
    ticket.CheckEnabled = false;
    computation.runLimit = Controls.value("UpDown7") * 1000;
    // The relaxation changes these settings; they are put back at the end.
    const bool savedForcePair = Controls.checked("CheckBox8");
    const std::int32_t savedLast = Controls.value("UpDown4");
    const std::int32_t savedSecond = Controls.value("UpDown5");
    const std::int32_t savedHistory = Controls.value("UpDown6");
    ports_.pump.setBusy(true);
    computation.runs = 0;
    // However the computation ends, the window is put back the same way before anything is reported.
    return beginLongCommand(LongCommand::Computation,
                            [this, savedForcePair, savedLast, savedSecond, savedHistory] {
                                ticket.CheckEnabled = true;
                                Controls.setChecked("CheckBox8", savedForcePair);
                                setPosition("UpDown4", savedLast);
                                setPosition("UpDown5", savedSecond);
                                setPosition("UpDown6", savedHistory);
                                Controls.setCaption("BitBtn4", computation.computeCaption);
                                ports_.pump.setBusy(false);
                                if (hooks.onChartChanged) hooks.onChartChanged();
                            });
}

std::array<RecentDraw, 3> TForm1::readRecentDraws() {
    // The draw of the end date and the two before it, read by stepping the shown draw back.
    std::array<RecentDraw, 3> recent{};
    const std::int32_t endPicker = Controls.value("DateTimePicker1");
    auto take = [&](RecentDraw& draw) {
        for (std::size_t k = 0; k < 5; ++k)
            draw.numbers[k] = shown.ShownDraw.Numbers[k];
        draw.powerball = shown.ShownDraw.Numbers[6];
    };
    SpeedButton5Click();
    take(recent[0]);
    SpeedButton6Click();
    take(recent[1]);
    SpeedButton6Click();
    take(recent[2]);
    setPickerDate("DateTimePicker1", endPicker);
    SpeedButton5Click();
    return recent;
}

PoolCallbacks TForm1::poolCallbacks() {
    PoolCallbacks callbacks;
    callbacks.status = [this](const std::string& text) { setStatus(1, text); };
    callbacks.statistic = [this](PoolStatistic which) {
        switch (which) {
        case PoolStatistic::Pairs:
            Button2Click();
            break;
        case PoolStatistic::Triples:
            Button3Click();
            break;
        case PoolStatistic::Quadruples:
            Button4Click();
            break;
        case PoolStatistic::Distribution:
            SpeedButton2Click();
            break;
        case PoolStatistic::Overdue:
            Button5Click();
            break;
        }
        std::vector<double> values;
        for (const auto& bar : statistics.Series.Bars)
            values.push_back(bar.Y);
        return values;
    };
    return callbacks;
}

CandidateRow TForm1::searchRow(int row, RowSearch& search) {
    const bool searched =
        row == 1 || (computation.runs < computation.runLimit && row - 1 < search.rowsToCompute);
    bool complete = false;
    CandidateRow candidate;
    while (searched && !complete && computation.runs < computation.runLimit) {
        if (longCommand_.stopRequested(LongCommand::Computation)) break;
        // Settings are read again whenever the user may have changed them, or the search did.
        // The clock is asked every few runs only: a run takes well under a microsecond.
        bool reread = (computation.runs % 16 == 0 || window.pumpIntervalMs <= 0) && pumpEvents(false);
        if (longCommand_.stopRequested(LongCommand::Computation)) break;
        ++computation.runs;
        reread = relaxFilters(row) || reread;
        if (reread) search.settings = readGenerationSettings(Controls);
        if (!search.poolUsable) {
            // Fewer than five different numbers can never make a row: as if the limit were reached.
            computation.runs = computation.runLimit;
            break;
        }
        const auto drawn = drawCandidate(search);
        if (!drawn) break; // a candidate without its Powerball is never a row
        candidate = *drawn;
        computation.pendingRow = row;
        computation.pendingCandidate = candidate;

        const RowFilterContext context{
            std::span<const std::array<int, 5>>(search.earlier.data(), static_cast<std::size_t>(row - 1)),
            {search.recent[0].numbers, search.recent[1].numbers, search.recent[2].numbers},
            *search.historyIndex,
            statistics.StartDate,
            statistics.EndDate};
        complete = passesRowFilters(candidate, context, search.settings);
    }
    if (computation.runs >= computation.runLimit) complete = false;
    if (!complete) candidate = CandidateRow{};
    std::sort(candidate.numbers.begin(), candidate.numbers.end());
    return candidate;
}

bool TForm1::relaxFilters(int row) {
    // Half way through the runs the forced pair goes; near the end of the runs of rows 3 to 12 the
    // history and recent-draw limits loosen step by step.
    bool changed = false;
    if (computation.runs == computation.runLimit / 2) {
        Controls.setChecked("CheckBox8", false);
        changed = true;
    }
    if (row < 3) return changed;
    if (computation.runs == computation.runLimit - 20000) setPosition("UpDown6", 6);
    if (computation.runs == computation.runLimit - 10000) {
        setPosition("UpDown5", 2);
        if (row != 8) setPosition("UpDown4", 1);
    }
    if (computation.runs == computation.runLimit - 5000) {
        if (row != 8) setPosition("UpDown5", 3);
        setPosition("UpDown4", 2);
    }
    return changed || computation.runs == computation.runLimit - 20000 ||
           computation.runs == computation.runLimit - 10000 ||
           computation.runs == computation.runLimit - 5000;
}

std::optional<CandidateRow> TForm1::drawCandidate(const RowSearch& search) {
    // Five different numbers from the pool, then the Powerball by the Powerball rule.
    // The numbers taken are bits of a set over every entry value; read back, they come ascending.
    const TSelectionPool& pool = search.pool;
    const auto size = static_cast<std::int32_t>(pool.entries.size());
    std::array<std::uint64_t, 4> taken{};
    CandidateRow candidate;
    for (int filled = 0; filled < 5;) {
        const std::uint8_t number = pool.entries[static_cast<std::size_t>(computation.Rng.Random(size))];
        std::uint64_t& word = taken[number >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (number & 63);
        if ((word & bit) != 0) continue;
        word |= bit;
        candidate.crossSum += number;
        ++filled;
    }
    if (longCommand_.stopRequested(LongCommand::Computation)) return std::nullopt;
    std::size_t k = 0;
    for (std::size_t w = 0; w < taken.size(); ++w)
        for (std::uint64_t bits = taken[w]; bits != 0; bits &= bits - 1)
            candidate.numbers[k++] = static_cast<int>(w * 64) + std::countr_zero(bits);
    candidate.powerball = choosePowerballNow(search.settings, search.draws);
    return candidate;
}

LongCommandScope TForm1::beginLongCommand(LongCommand kind, std::function<void()> putBack,
                                          std::vector<LongCommand> liveStops) {
    if (liveStops.empty()) liveStops.push_back(kind);
    return LongCommandScope(longCommand_, Controls, kind, std::move(liveStops), std::move(putBack));
}

} // namespace tarvik::app
