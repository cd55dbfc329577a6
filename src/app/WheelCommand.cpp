// Wheels: the fewest rows over the player's numbers that guarantee "t if m", what the row filters
// leave of them, and the rows on the ticket or in ticket files.
#include "app/HonestNumbers.h"
#include "app/SettingsControls.h"
#include "app/TForm1.h"
#include "draws/TextFields.h"
#include "output/TicketFile.h"

#include <algorithm>
#include <utility>

namespace tarvik::app {

namespace {

// A share 0..1 as a percentage with one decimal and a decimal comma, cut rather than rounded so
// that a wheel that lost anything never shows 100.
std::string percentText(std::int64_t part, std::int64_t whole) {
    const std::int64_t tenths = whole > 0 ? part * 1000 / whole : 0;
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

} // namespace

// The window's side of a wheel: the wheel's name in status panel 0 and the rows found so far in
// panel 1, the Powerball frequency on the chart, and the stop controls end the search.
class TForm1::WheelAdapter final : public WheelEvents {
  public:
    explicit WheelAdapter(TForm1& form) : form_(form) {}

    void rowsFound(int rows) override {
        form_.setStatus(1, countText(form_.Messages.Get(Msg::RowCount), static_cast<std::uint64_t>(rows)));
    }
    bool stopRequested() override {
        form_.pumpEvents(false);
        return form_.longCommand_.stopRequested(LongCommand::Computation);
    }
    void powerballFrequency(const StatResult& frequency, const AnalysisWindow& window) override {
        (void)window; // the window's own pickers
        form_.showStatistic(frequency);
    }
    std::optional<TGenerationSettings> currentSettings() override {
        return readGenerationSettings(form_.Controls);
    }

  private:
    TForm1& form_;
};

WheelOutcome TForm1::computeWheel(std::vector<int> numbers, WheelClass guarantee,
                                  const WheelOptions& options) {
    numbers = checkedWheelNumbers(std::move(numbers), guarantee);

    // A wheel is a computation of the ticket: the compute button and Esc stop it.
    LongCommandScope session = beginComputation();
    session.startRowPhase();
    const std::array<RecentDraw, 3> recent = readRecentDraws();
    setStatus(0, wheelName(guarantee));
    setStatus(1, std::string());
    const WheelInput input = wheelInput(computationInput(recent), std::move(numbers), guarantee, options);

    WheelAdapter adapter(*this);
    ComputationCaches caches{statistics.carried, computation.powerball};
    WheelOutcome outcome = tarvik::computeWheel(input, caches, computation.Rng, adapter);
    // The Powerball rule ran over the pickers' window.
    if (!outcome.rows.empty()) leaveAnalysisWindow(input.window.start, std::nullopt);
    if (longCommand_.stopRequested(LongCommand::Computation)) setStatus(0, Messages.Get(Msg::Stop));
    return outcome;
}

std::string TForm1::wheelName(WheelClass g) const {
    std::string title = Messages.Get(Msg::WheelTitle);
    while (!title.empty() && title.back() == ' ')
        title.pop_back();
    return title + " " + std::to_string(g.t) + Messages.Get(Msg::WheelClassSeparator) + std::to_string(g.m);
}

std::string TForm1::wheelSummary(const WheelOutcome& outcome) const {
    const std::string rows = Messages.Get(Msg::RowCount);
    return fillMessage(Messages.Get(Msg::WheelResult),
                       {wheelName(outcome.guarantee), countText(rows, outcome.rows.size()),
                        std::to_string(outcome.search.bound) + wheelBestKnownText(Messages, outcome.search),
                        Messages.Get(outcome.search.verified ? Msg::WheelVerified : Msg::WheelNotVerified),
                        countText(rows, static_cast<std::uint64_t>(outcome.refused)),
                        percentText(outcome.coveredAfterFilters, outcome.subsets)});
}

void TForm1::WheelClick(const std::vector<int>& numbers, WheelClass guarantee) {
    // A wheel beyond what the search and the ticket files take is refused before it starts.
    const int v = static_cast<int>(numbers.size());
    if (v >= WheelMinNumbers && v <= WheelMaxNumbers && wheelRowsProblem(v, 5, guarantee)) {
        ShowMessage(fillPlaceholders(Messages.Get(Msg::WheelTooLarge),
                                     {std::to_string(v), std::to_string(wheelLowerBound(v, guarantee)),
                                      formatWheelClass(guarantee), std::to_string(WheelMaxRows)}));
        return;
    }
    const WheelOutcome outcome = computeWheel(numbers, guarantee, {});
    std::vector<RowTexts> rows;
    for (const CandidateRow& row : outcome.rows)
        rows.push_back(fieldTexts(row.numbers, row.powerball, 0));

    // The unlocked rows take the wheel's rows in order.
    SpeedButton11Click();
    std::size_t next = 0;
    int freeRows = 0;
    for (int r = 1; r <= TicketRows; ++r) {
        if (rowLocked(r)) continue;
        ++freeRows;
        if (next >= rows.size()) continue;
        setRowTexts(r, rows[next++]);
    }
    Komplettcheck();
    // The status bar keeps the wheel and its size; the whole result is told in a window of its own,
    // together with the question when the ticket cannot take every row.
    const std::string summary =
        wheelName(outcome.guarantee) + ": " + countText(Messages.Get(Msg::RowCount), outcome.rows.size()) +
        Messages.Get(outcome.search.verified ? Msg::WheelVerified : Msg::WheelNotVerified);
    setStatus(1, summary);

    // More rows than the ticket can take: all of them as ticket files, 12 rows each.
    if (static_cast<int>(rows.size()) <= freeRows) return ShowMessage(wheelSummary(outcome));
    if (!AskYesNo(wheelSummary(outcome) + "\n\n" + Messages.Get(Msg::WheelAskForFiles),
                  Messages.Get(Msg::WheelTitle)))
        return;
    const auto file = ports_.dialogs.chooseSaveFile(
        {"Speichern des Tipps", files.ProgramFolder,
         proposedTicketFileName(Controls.value("DateTimePicker1")), "Tippdatei|*.vlt", "vlt"});
    if (!file) return;
    const auto written = writeTicketFiles(*file, rows);
    setStatus(1, summary + "; " + std::to_string(written.size()) + Messages.Get(Msg::WheelFilesWritten) +
                     written.front().filename().string() + " … " + written.back().filename().string());
}

} // namespace tarvik::app
