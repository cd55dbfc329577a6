// Keeping the draw history up to date: the Internet update, entering, correcting and deleting
// draws by hand, and importing a file of draws.
#include "app/GameSession.h"
#include "app/ImportTexts.h"
#include "app/TForm1.h"
#include "app/TForm3.h"
#include "draws/DrawCheck.h"
#include "draws/DrawCsv.h"
#include "draws/DrawDate.h"
#include "draws/FileError.h"
#include "draws/TextFields.h"
#include "engine/DrawUpdate.h"
#include "games/Ledger.h"
#include "i18n/Formats.h"
#include "i18n/LanguageFile.h"
#include "output/FileAccess.h"
#include "output/TicketFile.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace tarvik::app {

// Hiding SpeedButton8 is itself the stop signal. Both the draw update's stopRequested and the game
// update's cancelled check treat a hidden SpeedButton8 as a stop.
void TForm1::SpeedButton8Click() {
    Controls.setVisible("SpeedButton8", false);
}

// The menu entry runs the same update as QuintaroClick.
void TForm1::Aktualisieren1Click() {
    QuintaroClick();
}

// The window's side of the update: the draw line and the status texts show what it does, the
// picker the day it asks for, and the stop button (or closing the window) ends it.
class TForm1::DrawUpdateAdapter final : public DrawUpdateEvents {
  public:
    explicit DrawUpdateAdapter(TForm1& form) : form_(form) {}

    // The picker is set to the day the update starts from, and the analysis window moves to that
    // day.
    void starting(std::int32_t day) override {
        form_.Controls.setValue("DateTimePicker1", day);
        form_.leaveAnalysisWindow(day, std::nullopt);
    }
    void requesting(std::int32_t) override { form_.setStatus(0, "Loading"); }
    void answered(std::int32_t, const std::string& statusText) override {
        form_.setStatus(0, statusText);
        form_.setStatus(1, form_.Messages.Get(Msg::NoWarranty));
    }
    void reading(std::int32_t day) override { form_.shown.ShownDraw.Date = day; }
    // Each stored draw is shown in Label29, and events are forced through at once so it appears
    // even within the pump interval. The analysis window then follows the stored draw's date.
    void drawStored(const TDrawRecord& record) override {
        const std::string drawText = form_.storedDrawLine(record);
        form_.Controls.setCaption("Label29", drawText);
        form_.pumpEvents(true);
        form_.leaveAnalysisWindow(record.Date, std::nullopt);
        if (form_.hooks.onDrawStored) form_.hooks.onDrawStored(drawText);
    }
    void weekDone(std::int32_t nextDay) override { form_.Controls.setValue("DateTimePicker1", nextDay); }
    bool stopRequested() override {
        return form_.longCommand_.stopRequested(LongCommand::Update) ||
               !form_.Controls["SpeedButton8"].visible;
    }

  private:
    TForm1& form_;
};

namespace {

// The lines of the server's answers that were not stored, the first ones with their reasons.
std::string refusedLinesText(const DrawUpdateResult& result, const MessageTable& messages) {
    std::string text =
        fillPlaceholders(messages.Get(Msg::UpdateLinesRefused), {std::to_string(result.refusedCount)});
    for (const DrawLineRefusal& refusal : result.refused)
        text +=
            "\n" + fillPlaceholders(messages.Get(Msg::UpdateRefusedLine),
                                    {formats::formatDate(refusal.day), std::to_string(refusal.rejection.line),
                                     csvRejectionText(refusal.rejection, messages)});
    if (result.refusedCount > result.refused.size()) text += "\n…";
    return text;
}

} // namespace

void TForm1::QuintaroClick() {
    // A server that cannot be reached ends the update; the draws stored before are shown all the
    // same, then the error is reported.
    std::exception_ptr failure;
    try {
        fetchNewDraws();
    } catch (...) {
        failure = std::current_exception();
    }
    // The stop button and the start controls are back before the lookup shows the newest draw.
    SpeedButton5Click();
    Komplettcheck();
    if (failure) std::rethrow_exception(failure);
}

// The start controls are disabled and the stop button is shown before the scope begins. The
// scope's put-back reverses both when update is destroyed, also when the throw below leaves the
// method.
void TForm1::fetchNewDraws() {
    Controls.setEnabled("BitBtn1", false);
    Controls.setEnabled("SpeedButton10", false);
    Controls.setVisible("SpeedButton8", true);
    // However the update ends, the start controls come back and the stop button goes.
    const LongCommandScope update = beginLongCommand(LongCommand::Update, [this] {
        Controls.setEnabled("BitBtn1", true);
        Controls.setEnabled("SpeedButton10", true);
        Controls.setVisible("SpeedButton8", false);
    });

    DrawUpdateAdapter adapter(*this);
    const DrawUpdateResult result = updateDraws(draws_, drawUpdateInput(), ports_.http, adapter);
    if (result.refusedCount > 0) ShowMessage(refusedLinesText(result, Messages));
    // The rows the player entered in the ledger are checked against the new draws, also those
    // stored before a failure.
    if (!result.stored.empty()) ledgerAfterNewDraws();
    // The failure is thrown only after the ledger check, so draws stored before it are still
    // checked. Label35 takes Label29's text only when the update did not fail.
    if (result.failure) throw std::runtime_error(result.failure->message());
    Controls.setCaption("Label35", Controls.caption("Label29"));
}

void TForm1::ledgerAfterNewDraws() {
    // The ledger is checked against the original game and today's date from the clock port.
    checkLedger(files.ProgramFolder, originalGame(), ports_.clock.today());
    if (hooks.onLedgerChecked) hooks.onLedgerChecked();
}

// Runs a game's update under the same stop button and with the draw update's proxy and time
// limits. The cancelled callback checks the same two stop signals as DrawUpdateAdapter. Returns
// the session's summary of the result.
std::string TForm1::GameUpdateClick(GameSession& session) {
    Controls.setVisible("SpeedButton8", true);
    const LongCommandScope update =
        beginLongCommand(LongCommand::Update, [this] { Controls.setVisible("SpeedButton8", false); });
    const DrawUpdateInput limits = drawUpdateInput();
    GameUpdateInput input;
    input.proxyHost = limits.proxyHost;
    input.proxyPort = limits.proxyPort;
    input.timeoutMs = limits.timeoutMs;
    input.deadlineMs = limits.deadlineMs;
    input.messages = &Messages;
    input.cancelled = [this] {
        return longCommand_.stopRequested(LongCommand::Update) || !Controls["SpeedButton8"].visible;
    };
    const GameUpdateResult result = session.update(input, ports_.http);
    return session.updateSummary(result, Messages);
}

DrawUpdateInput TForm1::drawUpdateInput() {
    DrawUpdateInput input;
    input.server = Controls.caption("ZiehungsServerEdit");
    input.proxyHost = Controls.caption("ProxyHostEdit");
    input.proxyPort = Controls.caption("ProxyPortEdit");
    input.timeoutMs = files.httpTimeoutMs;
    input.deadlineMs = files.httpDeadlineMs;
    input.today = ports_.clock.today();
    input.messages = &Messages;
    return input;
}

std::string TForm1::storedDrawLine(const TDrawRecord& record) const {
    return app::storedDrawLine(record, window.LanguageIndex);
}

// Opens draw entry for the draw on DateTimePicker1's day, or the newest draw when none matches.
// With no draws, it uses a blank record dated at the picker's minimum. On confirmation, each
// number is cut to its low 8 bits and the main numbers are sorted. A draw newer than all stored
// ones is appended; otherwise the history is rewritten with the draw placed. The picker then goes
// back to the date that was opened.
void TForm1::BitBtn8Click() {
    const auto records = draws_.snapshot();
    TDrawRecord found;
    found.Date = Controls["DateTimePicker1"].minimum;
    const double wanted = Controls.value("DateTimePicker1");
    if (!records->empty()) {
        const auto it =
            std::find_if(records->begin(), records->end(), [&](const auto& r) { return r.Date == wanted; });
        found = it != records->end() ? *it : records->back();
    }
    leaveAnalysisWindow(found.Date, std::nullopt);

    TForm3 form;
    form.texts = &dialogs.Form3Controls;
    form.caption = Messages.Get(Msg::DrawEntryCaption);
    form.date = wholeDay(found.Date);
    for (int p = 1; p <= 8; ++p) {
        const std::int32_t value = found.number(p);
        // The spins shown take the value into their range; the hidden ones carry it as it is.
        form.values[static_cast<std::size_t>(p - 1)] =
            TForm3::visible(p) ? std::clamp(value, TForm3::minimum(p), TForm3::maximum(p)) : value;
    }
    const bool confirmed = ports_.dialogs.showDrawEntry(form);
    ownWindowClosed();
    if (confirmed) {
        TDrawRecord entered = found;
        entered.Date = form.date;
        for (int p = 1; p <= 8; ++p)
            entered.setNumber(p,
                              static_cast<std::uint8_t>(form.values[static_cast<std::size_t>(p - 1)] & 0xFF));
        sortMainNumbers(entered);
        const auto current = draws_.snapshot();
        // all_of is true for an empty history, so the first draw ever entered is appended.
        const bool newest = std::all_of(current->begin(), current->end(),
                                        [&](const auto& r) { return entered.Date > r.Date; });
        if (newest) {
            draws_.append({entered});
        } else {
            draws_.rewrite(withDrawPlaced(*current, entered));
        }
        ledgerAfterNewDraws();
    }
    setPickerDate("DateTimePicker1", found.Date);
    SpeedButton5Click();
}

// Removes every record dated on the shown draw's day. The busy state covers only the rewrite, and
// the lookup refreshes afterwards.
void TForm1::BitBtn6Click() {
    {
        ports_.pump.setBusy(true);
        const ScopeGuard cursor([this] { ports_.pump.setBusy(false); });
        const auto records = draws_.snapshot();
        DrawList kept;
        for (const auto& r : *records)
            if (r.Date != shown.ShownDraw.Date) kept.push_back(r);
        draws_.rewrite(kept);
    }
    SpeedButton5Click();
}

// Imports a CSV of draws, merged against the stored history or an empty list when no draw file
// exists. If any line is rejected, nothing is taken. If nothing is new, only the summary is shown.
// Otherwise the merged list replaces the history only after the user answers yes.
void TForm1::Importieren1Click() {
    const auto file = ports_.dialogs.chooseOpenFile({Messages.Get(Msg::ImportCaption), files.ProgramFolder,
                                                     "", Messages.Get(Msg::CsvFileFilter) + "|*.csv", "csv"});
    if (!file) return;
    const CsvParseResult parsed = readDrawCsvFile(*file, ports_.clock.today());
    const DrawList stored = draws_.exists() ? *draws_.snapshot() : DrawList{};
    const CsvImport import = importDrawCsv(stored, parsed);
    const CsvMergeResult& merge = import.merge;
    const auto& rejected = import.rejected;

    std::string summary = std::to_string(merge.added) + Messages.Get(Msg::ImportAdded) +
                          std::to_string(merge.alreadyPresent) + Messages.Get(Msg::ImportPresent) +
                          std::to_string(import.rejectedCount) + Messages.Get(Msg::ImportRejected);
    for (const auto& r : rejected)
        summary += "\n" + Messages.Get(Msg::ImportLine) + std::to_string(r.line) + ": " +
                   csvRejectionText(r, Messages);
    // As with the update, rejectedCount may exceed the listed lines; "…" marks the ones not shown.
    if (import.rejectedCount > rejected.size()) summary += "\n…";
    if (import.rejectedCount != 0) {
        ShowMessage(summary + "\n\n" + Messages.Get(Msg::ImportNothingTaken));
        return;
    }
    if (merge.added == 0) {
        ShowMessage(summary);
        return;
    }
    if (!AskYesNo(summary + "\n\n" + Messages.Get(Msg::ImportAskTake), Messages.Get(Msg::ImportCaption)))
        return;
    draws_.rewrite(merge.merged);
    ledgerAfterNewDraws();
    SpeedButton5Click();
}

} // namespace tarvik::app
