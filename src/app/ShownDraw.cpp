// The shown draw: looking up the draw of a date and stepping through the draws.
#include "app/DrawLines.h"
#include "app/Languages.h"
#include "app/TForm1.h"
#include "draws/DrawDate.h"
#include "i18n/Formats.h"

#include <algorithm>
#include <cmath>

namespace tarvik::app {

void TForm1::loadShownDraw(const TDrawRecord& record) {
    shown.ShownDraw.Date = record.Date;
    for (std::size_t i = 0; i < 8; ++i)
        shown.ShownDraw.Numbers[i] = record.Numbers[i];
}

std::string TForm1::drawLineDate(double date) const {
    return app::drawLineDate(date, window.LanguageIndex);
}

void TForm1::showDrawLine(DrawLineStyle style) {
    const DrawLineTexts texts =
        drawLineTexts(shown.ShownDraw.Date, shown.ShownDraw.Numbers, style, window.LanguageIndex, Messages);
    Controls.setCaption("Label29", texts.draw);
    Controls.setCaption("Label13", texts.crossSum);
}

void TForm1::SpeedButton5Click() {
    if (!draws_.exists()) {
        // The empty file is made before the message, so that the activation that follows the
        // message finds it and does not ask again.
        draws_.createEmpty();
        ShowMessage(NoDrawFileYet);
        return;
    }
    const auto records = draws_.snapshot(); // a read error ends the command with the file's name
    const double target = Controls.value("DateTimePicker1");
    const DrawLookup lookup =
        records->empty() ? DrawLookup{} : lookUpDraw(*records, snapshotIndex(records).sorted, target);
    applyDrawLookup(*records, lookup, target);
}

void TForm1::applyDrawLookup(const DrawList& records, const DrawLookup& lookup, double target) {
    leaveAnalysisWindow(target, std::nullopt);
    shown.ShownIndex = lookup.index;
    if (lookup.line != DrawLineKind::Unchanged) {
        loadShownDraw(records[static_cast<std::size_t>(lookup.index)]);
        showDrawLine(drawLineStyle(lookup.line));
    }
    setPickerDate("DateTimePicker1", shown.ShownDraw.Date); // a date the picker refuses is ignored
    Controls.setCaption("Label35", Controls.caption("Label29"));
    Komplettcheck();
}

StatisticsState::SnapshotIndex& TForm1::snapshotIndex(const std::shared_ptr<const DrawList>& draws) {
    return statistics.indexOf(draws);
}

std::shared_ptr<const HistoryIndex> TForm1::historyIndex(const std::shared_ptr<const DrawList>& draws) {
    return statistics.historyIndexOf(draws);
}

void TForm1::finishStep() {
    showDrawLine(drawLineStyle(DrawLineKind::Last));
    Controls.setCaption("Label35", Controls.caption("Label29"));
    setPickerDate("DateTimePicker1", shown.ShownDraw.Date);
    Komplettcheck();
}

// Previous and next read the records up to the wanted index; an empty file gives the chart
// page's minimum date with all numbers 0.
TDrawRecord TForm1::stepRecord(std::int32_t wanted, std::int32_t* readLast) {
    const auto records = draws_.snapshot();
    TDrawRecord buffer;
    buffer.Date = Controls["DateTimePicker2"].minimum;
    leaveAnalysisWindow(Controls.value("DateTimePicker2"), std::nullopt);
    if (records->empty()) return buffer;
    const auto last = static_cast<std::int32_t>(records->size() - 1);
    const std::int32_t index = std::clamp(wanted, 0, last);
    if (readLast) *readLast = index;
    return (*records)[static_cast<std::size_t>(index)];
}

void TForm1::SpeedButton6Click() {
    shown.ShownIndex = shown.ShownIndex - 1 < 1 ? 0 : shown.ShownIndex - 1;
    loadShownDraw(stepRecord(shown.ShownIndex, nullptr));
    finishStep();
}

void TForm1::SpeedButton7Click() {
    ++shown.ShownIndex;
    // ShownIndex follows the record read last, so it never points past the end of the file.
    loadShownDraw(stepRecord(shown.ShownIndex, &shown.ShownIndex));
    shown.ShownDraw.Numbers[5] = 0;
    finishStep();
}

} // namespace tarvik::app
