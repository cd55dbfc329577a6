// Wheels: the fewest rows over the player's numbers that guarantee "t if m", what the row filters
// leave of them, and the rows on the ticket or in ticket files.
#include "app/SettingsControls.h"
#include "app/TForm1.h"
#include "output/TicketFile.h"

#include <algorithm>
#include <stdexcept>

namespace tarvik::app {

namespace {

std::string fieldText(int value) {
    return value == 0 ? std::string() : std::to_string(value);
}

// A share 0..1 as a percentage with one decimal and a decimal comma, cut rather than rounded so
// that a wheel that lost anything never shows 100.
std::string percentText(std::int64_t part, std::int64_t whole) {
    const std::int64_t tenths = whole > 0 ? part * 1000 / whole : 0;
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

} // namespace

TForm1::WheelOutcome TForm1::computeWheel(std::vector<int> numbers, WheelClass guarantee,
                                          const WheelOptions& options) {
    std::sort(numbers.begin(), numbers.end());
    if (numbers.size() < WheelMinNumbers || numbers.size() > WheelMaxNumbers ||
        std::adjacent_find(numbers.begin(), numbers.end()) != numbers.end() || numbers.front() < 1 ||
        numbers.back() > 45)
        throw std::invalid_argument("a wheel needs 5 to 45 different numbers from 1 to 45");
    const int v = static_cast<int>(numbers.size());
    wheelLowerBound(v, guarantee); // rejects a class outside 1 <= t <= m <= 5

    // A wheel is a computation of the ticket: the compute button and Esc stop it.
    LongCommandScope session = beginComputation();
    session.startRowPhase();
    const std::array<RecentDraw, 3> recent = readRecentDraws();
    const std::string title = Messages.Get(Msg::WheelTitle) + std::to_string(guarantee.t) +
                              Messages.Get(Msg::WheelClassSeparator) + std::to_string(guarantee.m) + ": ";
    const std::string bound =
        Messages.Get(Msg::WheelRowsAndBound) + std::to_string(wheelLowerBound(v, guarantee));
    setStatus(0, title);

    WheelOptions search = options;
    search.poll = [this] {
        pumpEvents(false);
        return longCommand_.stopRequested(LongCommand::Computation);
    };
    search.improved = [&](int rows) { setStatus(0, title + std::to_string(rows) + bound); };
    WheelOutcome outcome;
    outcome.numbers = numbers;
    outcome.guarantee = guarantee;
    outcome.search = searchWheel(v, guarantee, search);
    setStatus(0, title + std::to_string(outcome.search.rows.size()) + bound);

    // Powerballs as the computation chooses them, and the filter chain of the row search, each
    // row on its own (the rows of a wheel share numbers by design, so the overlap between rows
    // is not held against them).
    const TGenerationSettings settings = readGenerationSettings(Controls);
    const auto draws = draws_.snapshot();
    const auto history = historyIndex(draws); // made once per snapshot
    computation.powerball.onChart = false;
    std::vector<WheelMask> kept;
    for (WheelMask row : outcome.search.rows) {
        CandidateRow candidate;
        candidate.numbers = wheelRowNumbers(row, outcome.numbers);
        candidate.powerball = choosePowerballNow(settings, draws);
        for (int n : candidate.numbers)
            candidate.crossSum += n;
        const RowFilterContext context{{},
                                       {recent[0].numbers, recent[1].numbers, recent[2].numbers},
                                       *history,
                                       statistics.StartDate,
                                       statistics.EndDate};
        if (passesRowFilters(candidate, context, settings))
            kept.push_back(row);
        else
            ++outcome.refused;
        outcome.rows.push_back(candidate);
    }
    const std::int64_t missing = uncoveredSubsets(v, guarantee, kept);
    outcome.subsets = 1;
    for (int i = 0; i < guarantee.m; ++i)
        outcome.subsets = outcome.subsets * (v - i) / (i + 1);
    outcome.coveredAfterFilters = outcome.subsets - missing;
    if (longCommand_.stopRequested(LongCommand::Computation)) setStatus(0, Messages.Get(Msg::Stop));
    return outcome;
}

std::string TForm1::wheelSummary(const WheelOutcome& outcome) const {
    const WheelClass g = outcome.guarantee;
    return Messages.Get(Msg::WheelTitle) + std::to_string(g.t) + Messages.Get(Msg::WheelClassSeparator) +
           std::to_string(g.m) + ": " + std::to_string(outcome.rows.size()) +
           Messages.Get(Msg::WheelRowsAndBound) + std::to_string(outcome.search.bound) +
           Messages.Get(outcome.search.verified ? Msg::WheelVerified : Msg::WheelNotVerified) +
           Messages.Get(Msg::WheelFiltersRefuse) + std::to_string(outcome.refused) +
           Messages.Get(Msg::WheelStillCovered) + percentText(outcome.coveredAfterFilters, outcome.subsets) +
           " %";
}

void TForm1::WheelClick(const std::vector<int>& numbers, WheelClass guarantee) {
    const WheelOutcome outcome = computeWheel(numbers, guarantee, {});
    std::vector<RowTexts> rows;
    for (const CandidateRow& row : outcome.rows) {
        RowTexts texts;
        for (std::size_t k = 0; k < 5; ++k)
            texts[k] = fieldText(row.numbers[k]);
        texts[5] = fieldText(row.powerball);
        rows.push_back(texts);
    }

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
    const std::string summary = wheelSummary(outcome);
    setStatus(1, summary);

    // More rows than the ticket can take: all of them as ticket files, 12 rows each.
    if (static_cast<int>(rows.size()) <= freeRows) return;
    if (!AskYesNo(Messages.Get(Msg::WheelAskForFiles), Messages.Get(Msg::WheelTitle))) return;
    const auto file = ports_.dialogs.chooseSaveFile(
        {"Speichern des Tipps", files.ProgramFolder,
         proposedTicketFileName(Controls.value("DateTimePicker1")), "Tippdatei|*.vlt", "vlt"});
    if (!file) return;
    const auto written = writeTicketFiles(*file, rows);
    setStatus(1, summary + "; " + std::to_string(written.size()) + Messages.Get(Msg::WheelFilesWritten) +
                     written.front().filename().string() + " … " + written.back().filename().string());
}

} // namespace tarvik::app
