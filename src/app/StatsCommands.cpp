// The statistics: each reads the window from the pickers, puts its result on the chart and
// leaves the dates it used in the analysis window variables.
#include "app/TForm1.h"
#include "output/ChartReport.h"
#include "stats/Statistics.h"

namespace tarvik::app {

namespace {
// Shows the hourglass for the lifetime of a statistic.
ScopeGuard busyCursor(EventPump& pump) {
    // The cursor turns busy at once, and the returned guard resets it when destroyed, so the
    // caller must bind it to a local. The guard holds pump by reference, so the pump must outlive
    // it.
    pump.setBusy(true);
    return ScopeGuard([&pump] { pump.setBusy(false); });
}
} // namespace

// ActivePage is set before the hook runs, so onPageChanged sees the new page. Without a hook, the
// page still changes.
void TForm1::ShowPage(const std::string& page) {
    window.ActivePage = page;
    if (hooks.onPageChanged) hooks.onPageChanged(page);
}

// Every statistic shows numbers, so the row flag and subtitle that the search may have set are
// reset here. ChartReportClick reads both of them.
void TForm1::showStatistic(const StatResult& result) {
    result.applyTo(statistics.Series);
    statistics.chartShowsRows = false;
    statistics.chartSubtitle.clear();
    // While the computation runs its statistics for every candidate, the chart is drawn once at the end.
    if (hooks.onChartChanged && !longCommand_.computing()) hooks.onChartChanged();
}

// An empty optional leaves that end of the window as it was.
void TForm1::leaveAnalysisWindow(std::optional<double> start, std::optional<double> end) {
    if (start) statistics.StartDate = *start;
    if (end) statistics.EndDate = *end;
}

// Start comes from DateTimePicker2 and end from DateTimePicker1. If the snapshot or the statistic
// throws, the guard still clears the busy cursor. The window variables then keep their old values,
// because they are set only after showStatistic.
void TForm1::runWindowStatistic(const WindowStatistic& statistic, bool keepsEndDate) {
    const ScopeGuard busy = busyCursor(ports_.pump);
    const double start = Controls.value("DateTimePicker2");
    const double end = Controls.value("DateTimePicker1");
    showStatistic(statistic(draws_.snapshot(), start, end));
    leaveAnalysisWindow(start, keepsEndDate ? std::optional<double>(end) : std::nullopt);
}

void TForm1::SpeedButton2Click() {
    runWindowStatistic(
        [this](const auto& draws, double start, double end) {
            return statistics.carried.numberDistribution(draws, start, end, Messages);
        },
        true);
}

// keepsEndDate is false, so this statistic updates only StartDate.
void TForm1::SpeedButton3Click() {
    runWindowStatistic(
        [this](const auto& draws, double start, double end) {
            return statistics.carried.powerballFrequency(draws, start, end, Messages);
        },
        false);
}

void TForm1::Button5Click() {
    runWindowStatistic(
        [this](const auto& draws, double start, double end) {
            return statistics.carried.overdueNumbers(draws, start, end, Messages);
        },
        true);
    ShowPage("TabSheet5");
}

// Unlike runWindowStatistic, a read error here gives an empty list instead of an exception. The
// chart page is shown only outside a computation.
void TForm1::Button8Click() {
    const ScopeGuard busy = busyCursor(ports_.pump);
    const double start = Controls.value("DateTimePicker2");
    const double end = Controls.value("DateTimePicker1");
    // This statistic reports no file errors: without a readable file it counts no draw.
    std::shared_ptr<const DrawList> draws;
    try {
        draws = draws_.snapshot();
    } catch (const std::exception&) {
        draws = std::make_shared<const DrawList>();
    }
    showStatistic(statistics.carried.powerballOverdue(draws, start, end, Messages));
    leaveAnalysisWindow(start, std::nullopt);
    if (!longCommand_.computing()) ShowPage("TabSheet5");
}

void TForm1::SpeedButton9Click() {
    runWindowStatistic([this](const auto& draws, double start,
                              double end) { return crossSumDistribution(*draws, start, end, Messages); },
                       true);
}

// Collects the first six fields of each row from 1 to TicketRows, giving TicketRows * 6 fields. No
// date window is read and the analysis window is left untouched.
void TForm1::Button6Click() {
    std::vector<std::string> fields;
    for (int r = 1; r <= TicketRows; ++r) {
        const RowTexts row = rowTexts(r);
        fields.insert(fields.end(), row.begin(), row.begin() + 6);
    }
    showStatistic(ticketDistribution(fields, Messages));
    ShowPage("TabSheet5");
}

// The bars are cleared and the chart hook is called even during a computation. When the result has
// LastCountedNumbers, all eight are copied into the shown draw. Pairs keep EndDate, while triples
// and quadruples set it.
void TForm1::runGroupStatistic(GroupKind kind) {
    const ScopeGuard busy = busyCursor(ports_.pump);
    const double start = Controls.value("DateTimePicker2");
    const double end = Controls.value("DateTimePicker1");
    // The chart is emptied before the file is read, so a failure leaves no stale bars.
    statistics.Series.Bars.clear();
    if (hooks.onChartChanged) hooks.onChartChanged();
    const auto result = groupStatistic(kind, *draws_.snapshot(), start, end, Messages);
    showStatistic(result);
    if (result.LastCountedNumbers)
        for (std::size_t i = 0; i < 8; ++i)
            shown.ShownDraw.Numbers[i] = (*result.LastCountedNumbers)[i];
    leaveAnalysisWindow(start, kind != GroupKind::Pairs ? std::optional<double>(end) : std::nullopt);
    ShowPage("TabSheet5");
}

// The axis headers follow chartShowsRows: row and draws after the search, number and value after a
// statistic. The report text is written as "Grafik.txt", and the preview offers "Grafik.pdf".
void TForm1::ChartReportClick() {
    const ChartReportTexts texts{
        .title = statistics.Series.CategoryTitle,
        .subtitle = statistics.chartSubtitle,
        .xHeader = Messages.Get(statistics.chartShowsRows ? Msg::Row : Msg::ChartNumber),
        .yHeader = Messages.Get(statistics.chartShowsRows ? Msg::Draws : Msg::ChartValue)};
    const PrintDocument page = chartReportDocument(statistics.Series, texts);
    showPrintPreview(page, writeReportText(chartReportLines(statistics.Series, texts), "Grafik.txt"),
                     "Grafik.pdf");
}

void TForm1::Button2Click() {
    runGroupStatistic(GroupKind::Pairs);
}

void TForm1::Button3Click() {
    runGroupStatistic(GroupKind::Triples);
}

void TForm1::Button4Click() {
    runGroupStatistic(GroupKind::Quadruples);
}

// The shortcuts on the settings pages show the chart page first.
void TForm1::SpeedButton26Click() {
    ShowPage("TabSheet5");
    SpeedButton2Click();
}

void TForm1::SuperseltenClick() {
    ShowPage("TabSheet5");
    SpeedButton3Click();
}

// The chart page is shown here even during a computation, when Button8Click itself would not
// switch to it.
void TForm1::SuperAusClick() {
    ShowPage("TabSheet5");
    Button8Click();
}

void TForm1::Label88Click() {
    ShowPage("TabSheet5");
    SpeedButton9Click();
}

void TForm1::Label89Click() {
    ShowPage("TabSheet5");
    Button2Click();
}

void TForm1::Label91Click() {
    ShowPage("TabSheet5");
    Button3Click();
}

void TForm1::Label90Click() {
    ShowPage("TabSheet5");
    Button4Click();
}

} // namespace tarvik::app
