// Evaluating the ticket against the history: the search for hits in the stored draws, the
// replay of the settings over past draws, and the similarity of draws with each other.
#include "app/HonestNumbers.h"
#include "app/TForm1.h"
#include "draws/DrawDate.h"
#include "games/GameHistory.h"
#include "i18n/Formats.h"
#include "output/FileAccess.h"
#include "output/PrintDocument.h"

#include <algorithm>
#include <optional>

namespace tarvik::app {

namespace {

void parseThreshold(const std::string& text, int& threshold, const MessageTable& messages) {
    const auto value = formats::parseWholeNumber(text);
    if (!value) throw std::runtime_error("\"" + text + "\"" + messages.Get(Msg::NotWholeNumber));
    threshold = *value;
}

// The window's state as the analyses start from it.
DisplayedDraw displayedDraw(const ShownDrawState& shown) {
    return {shown.ShownDraw.Date, shown.ShownDraw.Numbers, shown.ShownIndex};
}

EndDatePicker endDatePicker(const ControlSet& controls) {
    const Control& picker = controls["DateTimePicker1"];
    return {picker.value, picker.minimum, picker.maximum};
}

void keepRowCheck(ShownDrawState& shown, const RowCheckResult& check) {
    shown.HitCount = check.HitCount;
    shown.HitFlags = check.HitFlags;
    shown.PowerballHit = check.PowerballHit;
    shown.ExtraHit = check.ExtraHit;
}

} // namespace

std::string TForm1::searchDrawLine(const TDrawRecord& draw) const {
    std::string line = drawLineDate(draw.Date) + "  ";
    for (int p = 1; p <= 5; ++p)
        line += "  " + std::to_string(draw.number(p));
    return line + "  PB: " + std::to_string(draw.powerball());
}

void TForm1::SpeedButton4Click() {
    const bool powerballCounts = Controls.checked("CheckBox31");
    int threshold = 0;
    parseThreshold(InputBox(Messages.Get(Msg::SearchLimitCaption), Messages.Get(Msg::SearchLimitPrompt),
                            powerballCounts ? "7" : "5"),
                   threshold, Messages);
    const auto records = draws_.snapshot();
    leaveAnalysisWindow(Controls.value("DateTimePicker2"), std::nullopt);
    statistics.Series.Bars.clear();
    if (hooks.onChartChanged) hooks.onChartChanged();
    leaveAnalysisWindow(std::nullopt, Controls.value("DateTimePicker1"));

    std::array<int, TicketRows> reached{};
    for (const TDrawRecord& record : *records) {
        if (record.Date < statistics.StartDate || record.Date > statistics.EndDate) continue;
        loadShownDraw(record);
        Controls.setCaption("Label29", searchDrawLine(record));
        int sum = 0;
        for (int p = 1; p <= 5; ++p)
            sum += record.number(p);
        Controls.setCaption("Label13", Messages.Get(Msg::CrossSum) + ": " + std::to_string(sum));
        Controls.setCaption("Label35", Controls.caption("Label29"));
        for (int r = 1; r <= TicketRows; ++r) {
            const RowTexts row = rowTexts(r);
            Zettelcheck(row[0], row[1], row[2], row[3], row[4], row[5], row[6]);
            const char* label = ticketRowControls()[static_cast<std::size_t>(r - 1)].hitLabel;
            std::string text = std::to_string(shown.HitCount);
            int count = shown.HitCount;
            if (r == 1 && powerballCounts && shown.PowerballHit) ++count;
            Controls.setFontColor(label, count > 2 || shown.PowerballHit ? Color::Red : Color::Black);
            if (shown.PowerballHit) text += r == 1 ? " + PP" : r == 2 ? " + PB" : " + Z";
            Controls.setCaption(label, text);
            if (count >= threshold) {
                ++reached[static_cast<std::size_t>(r - 1)];
                const std::string date = formats::formatDate(wholeDay(record.Date));
                const bool goOn = r == 1 ? AskYesNo(Messages.Get(Msg::SearchHitBefore) + "  " + date + " . " +
                                                        Messages.Get(Msg::SearchHitAfter),
                                                    Messages.Get(Msg::SearchHitCaption))
                                         : AskYesNo(Messages.Get(Msg::SimilarityHitBefore) + date +
                                                        Messages.Get(Msg::SimilarityHitAfter),
                                                    Messages.Get(Msg::SimilarityHitCaption));
                if (!goOn) return;
            }
        }
    }
    // One bar per row: in how many draws of the range it reached the threshold.
    StatResult result;
    for (int r = 1; r <= TicketRows; ++r)
        result.Bars.push_back({static_cast<double>(r),
                               static_cast<double>(reached[static_cast<std::size_t>(r - 1)]),
                               BarColour::SeriesColour});
    result.Axis = ValueAxis::automatic();
    result.Title = Messages.Get(Msg::SearchChartTitle) + std::to_string(threshold);
    showStatistic(result);
    statistics.chartShowsRows = true;
    statistics.chartSubtitle = formats::formatDate(wholeDay(statistics.StartDate)) + " – " +
                               formats::formatDate(wholeDay(statistics.EndDate));
}

void TForm1::AnalysisStopClick() {
    longCommand_.requestStop(LongCommand::Analysis);
}

void TForm1::EscapePressed() {
    // Esc stops whatever long command runs, as its own stop control would.
    if (longCommand_.runs(LongCommand::Analysis)) {
        AnalysisStopClick();
    } else if (Controls["SpeedButton8"].visible) {
        SpeedButton8Click();
    } else if (longCommand_.computing()) {
        BitBtn4Click();
    }
}

std::string TForm1::writeReportText(const std::vector<std::string>& lines, const std::string& file) {
    const std::string path = files.ProgramFolder + file;
    writeFileReplacing(path, reportText(lines));
    return path;
}

void TForm1::writeReport(const std::vector<std::string>& lines) {
    showPrintPreview(reportDocument(lines), writeReportText(lines, "Test.rtf"), "Test.pdf");
}

bool TForm1::askToStartAnalysis(Msg before, Msg after, Msg caption) {
    if (!historyFitForAnalysis(draws_.exists() ? *draws_.snapshot() : DrawList{})) return false;
    const std::string chosen = formats::formatDate(Controls.value("DateTimePicker1"));
    // The warning that the current rows will be replaced stands in the question too, not only in the
    // title, which a window manager may cut.
    return AskYesNo(Messages.Get(before) + chosen + Messages.Get(after) + "\n\n" + Messages.Get(caption),
                    Messages.Get(caption));
}

void TForm1::finishAnalysis(const std::vector<std::string>& lines) {
    writeReport(lines);
    analyses.lastReport = lines;
}

// The replay's events shown in the window: each pass is a computation as the compute button runs
// it, and the draws looked up are shown as the lookup command shows them.
class TForm1::BacktestAdapter final : public BacktestEvents {
  public:
    BacktestAdapter(TForm1& form, const DrawList& draws) : form_(form), draws_(draws) {}

    bool stopRequested() override { return form_.longCommand_.stopRequested(LongCommand::Analysis); }
    ComputationEvents& passStarting(long long) override {
        run_.emplace(form_);
        return run_->events();
    }
    void drawLookedUp(double target, const DrawLookup& lookup) override {
        if (form_.Controls.value("DateTimePicker1") != target) form_.setPickerDate("DateTimePicker1", target);
        form_.applyDrawLookup(draws_, lookup, target);
    }
    void computationStarting(ComputationInput& input) override {
        form_.SpeedButton11Click();
        form_.readPassSettings(input);
    }
    void passComputed(const ComputationResult& result) override {
        run_->finish(result);
        run_.reset();
    }
    void passFinished(long long pass, long long estimate) override {
        form_.setStatus(0, form_.Messages.Get(Msg::PassBefore) + std::to_string(pass) +
                               form_.Messages.Get(Msg::PassOf) + std::to_string(estimate));
        form_.pumpEvents(true);
    }

  private:
    TForm1& form_;
    const DrawList& draws_;
    std::optional<ComputationRun> run_; // the pass's computation while it runs
};

void TForm1::BitBtn9Click() {
    if (!askToStartAnalysis(Msg::BacktestAskBefore, Msg::BacktestAskAfter, Msg::BacktestAskCaption)) return;
    const bool listWasShown = Controls.checked("CheckBox20");
    Controls.setChecked("CheckBox20", false);
    Controls.setVisible("BitBtn20", true);
    const LongCommandScope analysis =
        beginLongCommand(LongCommand::Analysis,
                         [this, listWasShown] {
                             Controls.setChecked("CheckBox20", listWasShown);
                             setStatus(0, {}); // the progress is over
                             Controls.setVisible("BitBtn20", false);
                         },
                         // Each pass is a computation, which its own stop controls end.
                         {LongCommand::Analysis, LongCommand::Computation});
    const DrawHistory::Hold sameDraws(draws_); // the draw file is checked once per analysis

    const double chosen = Controls.value("DateTimePicker1");
    SpeedButton5Click();
    const std::string answer =
        InputBox(Messages.Get(Msg::LuckyNumberCaption), Messages.Get(Msg::LuckyNumberPrompt),
                 std::to_string(static_cast<std::int32_t>(computation.Rng.seed)));
    // Only an answer that is not a whole number is a wrong lucky number; any later failure (a
    // damaged draw file, a report that cannot be written) reaches the user with its own cause.
    const auto lucky = formats::parseWholeNumber(answer);
    if (!lucky) {
        ShowMessage(Messages.Get(Msg::LuckyNumberError));
        return;
    }
    computation.Rng.seed = static_cast<std::uint32_t>(*lucky);
    setStatus(1, Messages.Get(Msg::LuckyNumberSetBefore) + std::to_string(*lucky) +
                     Messages.Get(Msg::LuckyNumberSetAfter));
    BacktestInput input;
    input.computation = computationInput({}); // the passes look up their recent draws
    input.ticket = ticketTexts();
    input.from = chosen;
    input.today = ports_.clock.today();
    input.lucky = *lucky;
    input.shown = displayedDraw(shown);
    input.end = endDatePicker(Controls);
    BacktestAdapter adapter(*this, *input.computation.draws);
    ComputationCaches caches{statistics.carried, computation.powerball};
    const BacktestOutcome outcome = replaySettings(input, caches, computation.Rng, adapter);
    if (longCommand_.stopRequested(LongCommand::Analysis)) setStatus(1, Messages.Get(Msg::AnalysisStopped));
    std::vector<std::string> report = outcome.report;
    // Beside the settings, as many random rows over the same draws, from the lucky number (when a
    // draw was replayed at all).
    const auto repetitions = static_cast<int>(Controls.value("UpDown21"));
    if (repetitions > 0 && !outcome.checked.empty()) {
        const auto seed = static_cast<std::uint32_t>(*lucky);
        const auto chance = originalBaselineLines(originalChanceBaseline(outcome, repetitions, seed), seed,
                                                  chanceTexts(Messages));
        report.insert(report.end(), chance.begin(), chance.end());
    }
    finishAnalysis(report);
}

void TForm1::BitBtn21Click() {
    const std::vector<std::string> lines = randomnessReport(
        originalGame(), readGameHistory(files.ProgramFolder, originalGame(), ports_.clock.today()), Messages);
    analyses.lastReport = lines;
    showPrintPreview(reportDocument(lines), writeReportText(lines, "Zufall.rtf"), "Zufall.pdf");
}

// The similarity analysis's events shown in the window: the draw of each step as row 1 of the
// ticket, the questions at the threshold, the steps to the next draw.
class TForm1::SimilarityAdapter final : public SimilarityEvents {
  public:
    explicit SimilarityAdapter(TForm1& form) : form_(form) {}

    bool stopRequested() override { return form_.longCommand_.stopRequested(LongCommand::Analysis); }
    void stepStarting(const DisplayedDraw& shown, const RowTexts& row, double until) override {
        form_.SpeedButton11Click();
        form_.setRowTexts(1, row);
        form_.setStatus(0, formats::formatDate(wholeDay(until)));
        form_.setStatus(1, formats::formatDate(wholeDay(shown.date)));
        form_.pumpEvents(true);
        form_.statistics.Series.Bars.clear();
        form_.leaveAnalysisWindow(std::nullopt, form_.Controls.value("DateTimePicker1"));
    }
    bool hitReached(const TDrawRecord& draw, const RowCheckResult& check) override {
        form_.loadShownDraw(draw);
        keepRowCheck(form_.shown, check);
        return form_.AskYesNo(form_.Messages.Get(Msg::SimilarityHitBefore) +
                                  formats::formatDate(wholeDay(draw.Date)) +
                                  form_.Messages.Get(Msg::SimilarityHitAfter),
                              form_.Messages.Get(Msg::SimilarityHitCaption));
    }
    void earlierDrawsChecked(const DisplayedDraw& shown, const RowCheckResult& check) override {
        form_.shown.ShownDraw.Date = shown.date;
        form_.shown.ShownDraw.Numbers = shown.numbers;
        keepRowCheck(form_.shown, check);
    }
    void stepped(const DisplayedDraw& shown) override {
        form_.leaveAnalysisWindow(form_.Controls.value("DateTimePicker2"), std::nullopt);
        form_.shown.ShownIndex = shown.index;
        form_.shown.ShownDraw.Date = shown.date;
        form_.shown.ShownDraw.Numbers = shown.numbers;
        form_.finishStep();
    }

  private:
    TForm1& form_;
};

void TForm1::BitBtn19Click() {
    if (!askToStartAnalysis(Msg::SimilarityAskBefore, Msg::SimilarityAskAfter, Msg::SimilarityAskCaption))
        return;
    Controls.setVisible("BitBtn20", true);
    const LongCommandScope analysis = beginLongCommand(LongCommand::Analysis, [this] {
        ports_.pump.setBusy(false);
        setStatus(0, {}); // the progress is over
        Controls.setVisible("BitBtn20", false);
    });
    const DrawHistory::Hold sameDraws(draws_); // the draw file is checked once per analysis

    SpeedButton5Click();
    ShowPage("TabSheet1");
    double end = Controls.value("DateTimePicker1") + 10.0;
    int threshold = 0;
    parseThreshold(
        InputBox(Messages.Get(Msg::SimilarityLimitCaption), Messages.Get(Msg::SimilarityLimitPrompt), "5"),
        threshold, Messages);
    ports_.pump.setBusy(true);
    SimilarityInput input;
    input.draws = draws_.snapshot();
    input.window = {statistics.StartDate, statistics.EndDate};
    input.shown = displayedDraw(shown);
    input.end = endDatePicker(Controls);
    input.until = end;
    input.threshold = threshold;
    input.ticket = ticketTexts();
    input.locked = ticket.locked;
    input.hitCount = shown.HitCount;
    input.messages = &Messages;
    SimilarityAdapter adapter(*this);
    const SimilarityOutcome outcome = compareDraws(input, statistics.carried, adapter);
    if (!outcome.completed) return; // ended at a hit: no report
    if (hooks.onChartChanged) hooks.onChartChanged();
    // The progress is over.
    setStatus(1, longCommand_.stopRequested(LongCommand::Analysis) ? Messages.Get(Msg::AnalysisStopped)
                                                                   : std::string());
    finishAnalysis(outcome.report);
}

} // namespace tarvik::app
