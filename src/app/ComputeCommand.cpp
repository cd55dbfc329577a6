// The ticket computation: the selection pool, the row search with its filters, the lucky number,
// the row editor and the interplay of the settings spins.
#include "app/ScopeGuard.h"
#include "app/SettingsControls.h"
#include "app/TForm1.h"
#include "engine/TicketComputation.h"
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
// Parses the first five fields of a row as whole numbers. A field that is empty or not a whole
// number becomes 0, so a row always yields five entries.
std::array<int, 5> fiveNumbers(const RowTexts& row) {
    std::array<int, 5> numbers{};
    for (std::size_t k = 0; k < 5; ++k)
        numbers[k] = formats::parseWholeNumber(row[k]).value_or(0);
    return numbers;
}
} // namespace

// Throttles event processing. Unless forced, it returns false and does nothing when less than
// window.pumpIntervalMs has passed since the last pump. Otherwise it records the time, writes any
// pending candidate to the status bar, processes events and returns true. The steady clock never
// reports a negative elapsed time, so an interval of 0 or less lets every call pump.
bool TForm1::pumpEvents(bool force) {
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - lastPump_ < std::chrono::milliseconds(window.pumpIntervalMs)) return false;
    lastPump_ = now;
    // The candidate is written before events are processed, so the repaint that follows already
    // shows it.
    showPendingCandidate();
    ports_.pump.processEvents();
    return true;
}

// A pendingRow of 0 means nothing is waiting, since rows are numbered from 1. It is reset after
// showing so the same candidate is not written twice. Only the latest candidate stored since the
// last pump ever reaches the status bar.
void TForm1::showPendingCandidate() {
    if (computation.pendingRow == 0) return;
    setStatus(1, candidateStatusText(computation.pendingRow, computation.pendingCandidate, Messages));
    computation.pendingRow = 0;
}

// Clamps into the control's current range first, because ControlSet::setValue refuses an
// out-of-range value for a spin instead of clamping it. With a range of 0..4, a value of 7 sets 4.
void TForm1::setPosition(const std::string& upDown, std::int32_t value) {
    const Control& c = Controls[upDown];
    Controls.setValue(upDown, std::clamp(value, c.minimum, c.maximum));
}

// Keeps the three radio buttons exclusive: the named one is checked and the other two are cleared.
// A name outside the three clears all of them.
void TForm1::RadioButtonClick(const std::string& radio) {
    for (const char* name : {"RadioButton1", "RadioButton2", "RadioButton3"})
        Controls.setChecked(name, radio == name);
}

// Couples the ranges of related spins. UpDown15 and UpDown16 share a budget of 6: touching either
// sets its maximum to 6 minus the other's value, so UpDown16 at 2 caps UpDown15 at 4. UpDown9 must
// not exceed UpDown3. Pressing UpDown3 caps UpDown9 and lifts UpDown3's minimum to UpDown9's
// value, and releasing UpDown9 lifts that minimum the same way.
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
        // UpDown9 is capped first, so the minimum then given to UpDown3 uses UpDown9's possibly
        // lowered value and never exceeds UpDown3's own position.
        setMaximum("UpDown9", Controls.value("UpDown3"));
        setMinimum("UpDown3", Controls.value("UpDown9"));
    }
    if (upDown == "UpDown9" && !pressed) setMinimum("UpDown3", Controls.value("UpDown9"));
}

// Proposes a number from the computation's generator, Random(99999). A whole-number answer becomes
// the generator's seed (cast to 32 bits) and the ticket's lucky number, and is reported in status
// panel 1. Any other answer reseeds the generator from the clock counter and clears the lucky
// number.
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

// Uses the number-selection dialog as an editor for one row; row is 1-based. It sets the dialog to
// pick 5 of 45, clears every tick, then ticks and marks yellow the row's current numbers. The loop
// stops at the first field that is not a number from 1 to 59. The guard below returns the dialog
// to its number-list role however this method is left, including the early return after a wheel.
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
    // Boxes are indexed by the number itself, from 1 to 45.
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
    // A Wheel result hands the ticked numbers and the chosen guarantee class to WheelClick. If no
    // class was chosen, nothing happens. In both cases this row stays as it was.
    if (result == ModalResult::Wheel) {
        // The ticked numbers become a wheel over the unlocked rows instead of this row.
        if (const auto guarantee = form.chosenWheelClass()) WheelClick(form.tickedNumbers(), *guarantee);
        return;
    }
    // Ok copies the 45 ticks into a 46-slot array indexed by number. applyRowSelection turns the
    // ticks, the row's current texts and the generator into the new texts. Any other result leaves
    // the row unchanged.
    if (result == ModalResult::Ok) {
        std::array<bool, 46> ticked{};
        for (int i = 1; i <= 45; ++i)
            ticked[static_cast<std::size_t>(i)] = form.boxes[static_cast<std::size_t>(i)].checked;
        setRowTexts(row, applyRowSelection(rowTexts(row), ticked, computation.Rng));
        // The row is checked at once, as when its fields are left: cross sum and hits are shown.
        if (ticket.CheckEnabled) Komplettcheck();
    }
}

// Shows the selection pool until the user ends the dialog. A box is ticked when the pool counts
// its number at least once, and it shows that count as its weight. Ok returns true with the pool
// untouched. Retry rebuilds the pool from the dialog's ticks and weights and returns true on
// success. On a failed rebuild it reports the weight that is not a whole number and reopens the
// dialog. Any other result returns false.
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
    // The busy state is off only while the dialog is open, and it is back on whenever this method
    // returns.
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
        // Busy is switched off again, so the error message and the reopened dialog are not shown
        // in the busy state.
        ports_.pump.setBusy(false);
        ShowMessage(Messages.Get(Msg::WeightBefore) + "\"" + error->weight + "\"" +
                    Messages.Get(Msg::WeightNumber) + std::to_string(error->number) +
                    Messages.Get(Msg::NotWholeNumber));
    }
}

void TForm1::BitBtn4Click() {
    if (longCommand_.computing()) {
        // A second click stops the running computation.
        longCommand_.requestStop(LongCommand::Computation);
        // The caption is restored at once rather than when the computation notices the stop.
        Controls.setCaption("BitBtn4", computation.computeCaption);
        return;
    }
    // Inside an analysis the button only stops the computation of a pass.
    if (longCommand_.runs(LongCommand::Analysis)) return;
    computeTicket();
}

// The window's side of a computation: what the computation reports is shown in the controls, the
// settings are read from them, and the stop controls end it.
class TForm1::ComputationAdapter final : public ComputationEvents {
  public:
    ComputationAdapter(TForm1& form, LongCommandScope& session) : form_(form), session_(session) {}

    // Every computation status text goes to panel 1 of the status bar.
    void status(const std::string& text) override { form_.setStatus(1, text); }
    void statistic(ComputationStatistic which, const StatResult& result, const AnalysisWindow& window,
                   const std::optional<std::array<std::uint8_t, 8>>& lastCounted) override {
        (void)window; // the window's own pickers
        form_.showComputationStatistic(which, result, lastCounted);
    }
    bool numberList(TSelectionPool& pool) override { return form_.showNumberList(pool); }
    // Switches the long-command scope to its row phase and shows TabSheet1, where the rows are
    // written.
    void searchStarting() override {
        form_.setStatus(1, form_.Messages.Get(Msg::ComputationStarted));
        session_.startRowPhase();
        form_.ShowPage("TabSheet1");
    }
    // With no interval between event processings, every run is a pause point.
    int idleEvery() const override { return form_.window.pumpIntervalMs <= 0 ? 1 : 16; }
    // Records the run count, then pumps only if the interval has passed. The return value tells
    // whether events were processed.
    bool idle(std::int32_t runs) override {
        form_.computation.runs = runs;
        return form_.pumpEvents(false);
    }
    // Polled by the computation to end early; the stop comes from a second click on BitBtn4.
    bool stopRequested() override { return form_.longCommand_.stopRequested(LongCommand::Computation); }
    // Reads the settings anew from the controls on each call, so a spin changed while the
    // computation runs is seen at the next call. The result is optional, so it may carry no
    // settings.
    std::optional<TGenerationSettings> currentSettings() override {
        return readGenerationSettings(form_.Controls);
    }
    void relaxed(const Relaxation& relaxation, std::int32_t runs) override {
        form_.computation.runs = runs;
        // The window shows what the search loosened; it is put back when the computation ends.
        if (relaxation.forcePairOff) form_.Controls.setChecked("CheckBox8", false);
        // setPosition clamps each loosened value into the spin's current range.
        if (relaxation.historyHitSize) form_.setPosition("UpDown6", *relaxation.historyHitSize);
        if (relaxation.maxSecondLastDraw) form_.setPosition("UpDown5", *relaxation.maxSecondLastDraw);
        if (relaxation.maxLastDraw) form_.setPosition("UpDown4", *relaxation.maxLastDraw);
    }
    void candidate(int row, const CandidateRow& candidate, std::int32_t runs) override {
        form_.computation.runs = runs;
        // Shown in the status bar at the next event processing.
        form_.computation.pendingRow = row;
        form_.computation.pendingCandidate = candidate;
    }
    // Writes a finished row into its fields. The cross sum label is updated only for rows that
    // were not locked; numbers 3, 11, 20, 31 and 44, for example, give 109.
    void rowFinished(int row, const CandidateRow& result, int extra, bool locked) override {
        const auto& controls = ticketRowControls()[static_cast<std::size_t>(row - 1)];
        if (!locked) {
            int sum = 0;
            for (int n : result.numbers)
                sum += n;
            form_.Controls.setCaption(controls.crossSumLabel, std::to_string(sum));
        }
        form_.setRowTexts(row, fieldTexts(result.numbers, result.powerball, extra));
    }

  private:
    TForm1& form_;
    LongCommandScope& session_;
};

void TForm1::showComputationStatistic(ComputationStatistic which, const StatResult& result,
                                      const std::optional<std::array<std::uint8_t, 8>>& lastCounted) {
    // As the statistic's own command leaves the window: the chart, the page, the shown draw's
    // numbers after a group statistic.
    if (which == ComputationStatistic::PowerballFrequency) {
        showStatistic(result);
        return;
    }
    // Pairs, triples and quadruples are group statistics: their chart bars are cleared before
    // drawing, and TabSheet5 is shown afterwards.
    const bool group = which == ComputationStatistic::Pairs || which == ComputationStatistic::Triples ||
                       which == ComputationStatistic::Quadruples;
    {
        // The guard ends the busy state even if showStatistic throws.
        ports_.pump.setBusy(true);
        const ScopeGuard busy([this] { ports_.pump.setBusy(false); });
        if (group) {
            statistics.Series.Bars.clear();
            if (hooks.onChartChanged) hooks.onChartChanged();
        }
        showStatistic(result);
        // The eight counted numbers of the last draw replace those of the shown draw.
        if (lastCounted)
            for (std::size_t i = 0; i < 8; ++i)
                shown.ShownDraw.Numbers[i] = (*lastCounted)[i];
        if (group) ShowPage("TabSheet5");
    }
    // Overdue switches pages only after the busy state has ended.
    if (which == ComputationStatistic::Overdue) ShowPage("TabSheet5");
}

// beginComputation saves the settings that relaxation may change and puts the window into its
// computing state. The adapter reports into the session it returns.
TForm1::ComputationRun::ComputationRun(TForm1& form)
    : form_(form), session_(form.beginComputation()),
      adapter_(std::make_unique<ComputationAdapter>(form, session_)) {}

// Defined here, where ComputationAdapter is a complete type, so the unique_ptr can destroy it.
TForm1::ComputationRun::~ComputationRun() = default;

ComputationEvents& TForm1::ComputationRun::events() {
    return *adapter_;
}

// Applies the run count and the analysis window's ends first; a declined result stops there.
// Otherwise the last pending candidate is shown and the full check runs. Panel 0 shows Stop if one
// was requested. Panel 1 reports done or incomplete by whether the run limit held.
void TForm1::ComputationRun::finish(const ComputationResult& result) {
    form_.computation.runs = result.runs;
    form_.leaveAnalysisWindow(result.startLeft, result.endLeft);
    if (result.declined) return;
    form_.showPendingCandidate();

    // The scope's put-back runs only when the run object is destroyed after this method. Checking
    // is therefore switched on here for the full check that follows.
    form_.ticket.CheckEnabled = true;
    form_.Komplettcheck();
    if (form_.longCommand_.stopRequested(LongCommand::Computation))
        form_.setStatus(0, form_.Messages.Get(Msg::Stop));
    form_.setStatus(
        1, form_.Messages.Get(result.withinRunLimit() ? Msg::ComputationDone : Msg::ComputationIncomplete));
}

// The order matters. Holding the history keeps one draw file for the whole computation. The run
// object saves the settings before anything is read. readRecentDraws looks up the end date's draw.
// SpeedButton11Click runs before computationInput reads the controls.
void TForm1::computeTicket() {
    const DrawHistory::Hold sameDraws(draws_); // the draw file is checked once per computation
    ComputationRun run(*this);
    const std::array<RecentDraw, 3> recent = readRecentDraws();
    SpeedButton11Click();
    const ComputationInput input = computationInput(recent);
    ComputationCaches caches{statistics.carried, computation.powerball};
    run.finish(tarvik::computeTicket(input, caches, computation.Rng, run.events()));
}

ComputationInput TForm1::computationInput(const std::array<RecentDraw, 3>& recent) {
    ComputationInput input;
    input.recent = recent;
    input.draws = draws_.snapshot();
    // The history index is built from the same snapshot stored in input.draws, so both see the
    // same draws.
    input.history = historyIndex(input.draws);
    input.window = {static_cast<double>(Controls.value("DateTimePicker2")),
                    static_cast<double>(Controls.value("DateTimePicker1"))};
    input.filterEnd = statistics.EndDate;
    input.messages = &Messages;
    readPassSettings(input);
    return input;
}

// Locked rows are passed as they stand: five numbers, then fields 5 and 6 parsed, each 0 when not
// a whole number. Unlocked rows are reset to empty, so a row unlocked since the last pass is
// computed anew.
void TForm1::readPassSettings(ComputationInput& input) {
    input.settings = readGenerationSettings(Controls);
    for (int r = 1; r <= TicketRows; ++r) {
        auto& locked = input.locked[static_cast<std::size_t>(r - 1)];
        locked.reset();
        if (!rowLocked(r)) continue;
        const RowTexts row = rowTexts(r);
        locked = LockedRow{fiveNumbers(row), formats::parseWholeNumber(row[5]).value_or(0),
                           formats::parseWholeNumber(row[6]).value_or(0)};
    }
    input.rowsToCompute = Controls.value("UpDown8");
    // UpDown7 counts runs in thousands, so 25 gives a limit of 25000.
    input.runLimit = Controls.value("UpDown7") * 1000;
}

// The original caption is saved only while none is stored, so a caption already replaced by Stop
// is never saved as the original. The four relaxable settings are captured by value into the
// put-back, which the returned scope runs when it ends.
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
    // The draw of the end date, shown as its lookup shows it, and the two before it.
    SpeedButton5Click();
    // Indexes 0 to 4 of the shown draw are its main numbers and index 6 its powerball; index 5 is
    // not read here.
    RecentDraw last;
    for (std::size_t k = 0; k < 5; ++k)
        last.numbers[k] = shown.ShownDraw.Numbers[k];
    last.powerball = shown.ShownDraw.Numbers[6];
    return recentDrawsAt(*draws_.snapshot(), shown.ShownIndex, last);
}

// With no live stops given, the command's own kind stays live, so the controls that stop this kind
// remain usable while it runs.
LongCommandScope TForm1::beginLongCommand(LongCommand kind, std::function<void()> putBack,
                                          std::vector<LongCommand> liveStops) {
    if (liveStops.empty()) liveStops.push_back(kind);
    return LongCommandScope(longCommand_, Controls, kind, std::move(liveStops), std::move(putBack));
}

} // namespace tarvik::app
