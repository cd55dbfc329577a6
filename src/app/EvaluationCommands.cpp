// Evaluating the ticket against the history: the search for hits in the stored draws, the
// replay of the settings over past draws, and the similarity of draws with each other.
#include "app/HonestNumbers.h"
#include "app/TForm1.h"
#include "draws/DrawDate.h"
#include "evaluation/Chance.h"
#include "evaluation/DrawSimilarity.h"
#include "i18n/Formats.h"
#include "i18n/TextCodec.h"
#include "output/FileAccess.h"
#include "output/PrintDocument.h"

#include <algorithm>
#include <cstdio>

namespace tarvik::app {

namespace {

void parseThreshold(const std::string& text, int& threshold, const MessageTable& messages) {
    const auto value = formats::parseWholeNumber(text);
    if (!value) throw std::runtime_error("\"" + text + "\"" + messages.Get(Msg::NotWholeNumber));
    threshold = *value;
}

std::vector<std::string> similarityReport(const HitCounts& earlier, const HitCounts& next,
                                          const MessageTable& messages) {
    std::vector<std::string> lines = {messages.Get(Msg::SimilarityEarlierTitle)};
    for (std::size_t h = 0; h < 6; ++h)
        lines.push_back(std::to_string(h) + "    =>" + std::to_string(earlier[h]));
    lines.push_back(" ");
    lines.push_back(messages.Get(Msg::SimilarityNextTitle));
    for (std::size_t h = 0; h < 6; ++h)
        lines.push_back(std::to_string(h) + "    =>" + std::to_string(next[h]));
    return lines;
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
    std::string text(text::Utf8Bom);
    for (const auto& line : lines)
        text += line + "\r\n";
    const std::string path = files.ProgramFolder + file;
    writeFileReplacing(path, text);
    return path;
}

void TForm1::writeReport(const std::vector<std::string>& lines) {
    showPrintPreview(reportDocument(lines), writeReportText(lines, "Test.rtf"), "Test.pdf");
}

bool TForm1::askToStartAnalysis(Msg before, Msg after, Msg caption) {
    if (!historyFitForAnalysis(draws_.exists() ? *draws_.snapshot() : DrawList{})) return false;
    const std::string chosen = formats::formatDate(Controls.value("DateTimePicker1"));
    return AskYesNo(Messages.Get(before) + chosen + Messages.Get(after), Messages.Get(caption));
}

void TForm1::finishAnalysis(const std::vector<std::string>& lines) {
    writeReport(lines);
    analyses.lastReport = lines;
}

void TForm1::countShownHits(HitCounts& counts) const {
    if (shown.HitCount >= 0 && shown.HitCount <= 6) ++counts[static_cast<std::size_t>(shown.HitCount)];
}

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
    const BacktestTally tally = replayPasses(*lucky, chosen);
    if (longCommand_.stopRequested(LongCommand::Analysis)) setStatus(1, Messages.Get(Msg::AnalysisStopped));
    finishAnalysis(backtestReport(tally));
}

BacktestTally TForm1::replayPasses(std::int32_t lucky, double current) {
    BacktestTally tally;
    double previous = ports_.clock.today();
    const auto records = draws_.snapshot();
    // The draws after the chosen date: on a sorted snapshot, those after its upper bound.
    const auto later = [&]() -> std::ptrdiff_t {
        if (snapshotIndex(records).sorted)
            return records->end() -
                   std::upper_bound(records->begin(), records->end(), current,
                                    [](double date, const TDrawRecord& r) { return date < r.Date; });
        return std::count_if(records->begin(), records->end(),
                             [&](const auto& r) { return r.Date > current; });
    };
    const auto estimate = later() + 1;
    // Every pass moves on by at least one draw: more passes than draws cannot be.
    const auto passLimit = static_cast<long long>(records->size()) + 1;
    while (previous != current && !longCommand_.stopRequested(LongCommand::Analysis) &&
           tally.passes < passLimit) {
        previous = current;
        computation.Rng.seed = static_cast<std::uint32_t>(lucky);
        computeTicket();
        Controls.setValue("DateTimePicker1", Controls.value("DateTimePicker1") + 7);
        SpeedButton5Click();
        ++tally.passes;
        for (std::size_t h = 0; h < 6; ++h)
            for (std::size_t c = 0; c < 3; ++c)
                tally.sums[h][c] += ticket.HitTally[h][c];
        current = Controls.value("DateTimePicker1");
        setStatus(0, Messages.Get(Msg::PassBefore) + std::to_string(tally.passes) +
                         Messages.Get(Msg::PassOf) + std::to_string(estimate));
        pumpEvents(true);
    }
    return tally;
}

std::vector<std::string> TForm1::backtestReport(const BacktestTally& tally) {
    const long long rows = Controls.value("UpDown8");
    std::vector<std::string> lines = {Messages.Get(Msg::BacktestReportTitle), "",
                                      Messages.Get(Msg::CountWithout) + " " + Messages.Get(Msg::Powerball) +
                                          "\t1x " + Messages.Get(Msg::Powerball)};
    for (std::size_t h = 0; h < 6; ++h)
        lines.push_back(std::to_string(h) + "x\t=> " + std::to_string(tally.sums[h][0]) + "\t\t=> " +
                        std::to_string(tally.sums[h][1]));
    lines.push_back("");
    lines.push_back(Messages.Get(Msg::Draws) + ": " + std::to_string(tally.passes) +
                    Messages.Get(Msg::WithEach) + " " + std::to_string(rows) + Messages.Get(Msg::Row) +
                    " => " + std::to_string(tally.passes * rows) + " " + Messages.Get(Msg::Rows));
    const auto chance = expectedByChance(Messages, tally.passes * rows);
    lines.insert(lines.end(), chance.begin(), chance.end());
    // Beside what chance gives many rows: the true odds of the ticket the last pass computed.
    const auto odds = oddsLines(ticketOdds(ticketOddsRows(*this)), Messages);
    lines.push_back("");
    lines.insert(lines.end(), odds.begin(), odds.end());
    return lines;
}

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
    HitCounts earlier{}, next{};
    // Every step shows the next draw: more steps than draws cannot be.
    std::size_t steps = 0;
    const std::size_t stepLimit = draws_.snapshot()->size() + 1;
    while (shown.ShownDraw.Date < end && !longCommand_.stopRequested(LongCommand::Analysis) &&
           steps++ < stepLimit) {
        showDrawAsFirstRow(end);
        const auto records = draws_.snapshot();
        statistics.Series.Bars.clear();
        leaveAnalysisWindow(std::nullopt, Controls.value("DateTimePicker1"));
        if (!tallyEarlierDraws(records, rowTexts(1), threshold, earlier)) return; // no report
        if (!records->empty()) end = records->back().Date;
        SpeedButton7Click();
        countShownHits(next);
    }
    if (hooks.onChartChanged) hooks.onChartChanged();
    // The progress is over.
    setStatus(1, longCommand_.stopRequested(LongCommand::Analysis) ? Messages.Get(Msg::AnalysisStopped)
                                                                   : std::string());
    finishAnalysis(similarityReport(earlier, next, Messages));
}

void TForm1::showDrawAsFirstRow(double end) {
    SpeedButton11Click();
    RowTexts drawRow;
    for (std::size_t k = 0; k < 5; ++k)
        drawRow[k] = std::to_string(shown.ShownDraw.Numbers[k]);
    drawRow[5] = std::to_string(shown.ShownDraw.Numbers[6]);
    drawRow[6] = std::to_string(shown.ShownDraw.Numbers[7]);
    setRowTexts(1, drawRow);
    setStatus(0, formats::formatDate(wholeDay(end)));
    setStatus(1, formats::formatDate(wholeDay(shown.ShownDraw.Date)));
    pumpEvents(true);
}

bool TForm1::tallyEarlierDraws(const std::shared_ptr<const DrawList>& records, const RowTexts& row,
                               int threshold, HitCounts& earlier) {
    // Each draw of the window is checked against row 1: HitCount is tallied, and a draw that
    // reaches the threshold is shown and asked about. The check leaves the last draw of the
    // window as the shown draw with its hits.
    const auto check = [&](const TDrawRecord& record) {
        loadShownDraw(record);
        Zettelcheck(row[0], row[1], row[2], row[3], row[4], row[5], row[6]);
        countShownHits(earlier);
        return shown.HitCount < threshold ||
               AskYesNo(Messages.Get(Msg::SimilarityHitBefore) + formats::formatDate(wholeDay(record.Date)) +
                            Messages.Get(Msg::SimilarityHitAfter),
                        Messages.Get(Msg::SimilarityHitCaption));
    };
    StatisticsState::SnapshotIndex& indexed = snapshotIndex(records);
    const std::array<std::string_view, 5> mainTexts{row[0], row[1], row[2], row[3], row[4]};
    const std::uint64_t rowBits = rowMask(mainTexts);
    if (!indexed.sorted || rowBits == 0) {
        for (const TDrawRecord& record : *records) {
            if (!(statistics.StartDate <= record.Date && record.Date < statistics.EndDate)) continue;
            if (!check(record)) return false;
        }
        return true;
    }
    // Plain rows and draws are compared on bit masks; the others go through the check.
    if (!indexed.masksBuilt) {
        indexed.masks = drawMasks(*records);
        indexed.masksBuilt = true;
    }
    const auto byDate = [](const TDrawRecord& r, double date) { return r.Date < date; };
    const auto first = static_cast<std::size_t>(
        std::lower_bound(records->begin(), records->end(), statistics.StartDate, byDate) - records->begin());
    const auto last = static_cast<std::size_t>(
        std::lower_bound(records->begin(), records->end(), statistics.EndDate, byDate) - records->begin());
    for (std::size_t i = first; i < last;) {
        i = tallySharedNumbers(indexed.masks, i, last, rowBits, threshold, earlier);
        if (i == last) break;
        if (!check((*records)[i])) return false;
        ++i;
    }
    if (first < last) {
        // The last draw of the window as the check leaves it, without counting it again.
        loadShownDraw((*records)[last - 1]);
        Zettelcheck(row[0], row[1], row[2], row[3], row[4], row[5], row[6]);
    }
    return true;
}

} // namespace tarvik::app
