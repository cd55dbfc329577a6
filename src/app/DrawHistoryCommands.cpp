// Keeping the draw history up to date: the Internet update, entering, correcting and deleting
// draws by hand, and importing a file of draws.
#include "app/TForm1.h"
#include "app/TForm3.h"
#include "draws/DrawCheck.h"
#include "draws/DrawCsv.h"
#include "draws/DrawDate.h"
#include "draws/DrawServer.h"
#include "draws/FileError.h"
#include "i18n/Formats.h"
#include "i18n/LanguageFile.h"
#include "i18n/TextCodec.h"
#include "output/FileAccess.h"
#include "output/TicketFile.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <sstream>
#include <stdexcept>

namespace tarvik::app {

namespace {
// Why a request failed, in the chosen language where the kind of failure is known.
std::string failureText(const HttpFailure& failure, const MessageTable& messages) {
    static const std::map<HttpFailureKind, Msg> entries = {
        {HttpFailureKind::HostNotFound, Msg::NetHostNotFound},
        {HttpFailureKind::ConnectionRefused, Msg::NetConnectionRefused},
        {HttpFailureKind::ConnectionLost, Msg::NetConnectionLost},
        {HttpFailureKind::NoAnswer, Msg::NetNoAnswer},
        {HttpFailureKind::Deadline, Msg::NetDeadline},
        {HttpFailureKind::ProxyFailure, Msg::NetProxyFailure},
        {HttpFailureKind::UnsupportedAddress, Msg::NetUnsupportedAddress},
        {HttpFailureKind::UnsupportedRedirect, Msg::NetUnsupportedAddress},
        {HttpFailureKind::AnswerCut, Msg::NetAnswerCut},
    };
    const auto entry = entries.find(failure.kind);
    if (entry == entries.end()) return failure.text;
    std::string text = messages.Get(entry->second);
    if (const auto gap = text.find("%1"); gap != std::string::npos) {
        std::ostringstream seconds;
        seconds << failure.seconds;
        text.replace(gap, 2, seconds.str());
    }
    return text;
}
} // namespace

void TForm1::SpeedButton8Click() {
    Controls.setVisible("SpeedButton8", false);
}

void TForm1::Aktualisieren1Click() {
    QuintaroClick();
}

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

    TDrawRecord buffer = startUpdateAfterNewestDraw();
    const std::string server = Controls.caption("ZiehungsServerEdit");
    while (ports_.clock.today() >= Controls.value("DateTimePicker1") && Controls["SpeedButton8"].visible &&
           !longCommand_.stopRequested(LongCommand::Update)) {
        const std::int32_t day = Controls.value("DateTimePicker1");
        const HttpRequest request = drawRequest(server, day);
        setStatus(0, "Loading");
        const HttpResponse response = ports_.http.get(request);
        setStatus(0, response ? response->statusLine : failureText(response.error(), Messages));
        setStatus(1, Messages.Get(Msg::NoWarranty));
        if (!response) {
            const HttpFailure& failure = response.error();
            if (failure.kind == HttpFailureKind::Cancelled) break;
            if (failure.unreachable()) {
                // Further requests would fail the same way: the update stops and says why.
                std::string text = Messages.Get(Msg::UpdateNoConnection) + "\"" + server + "\"";
                if (!request.proxyHost.empty())
                    text += Messages.Get(Msg::UpdateViaProxy) + "\"" + request.proxyHost + ":" +
                            std::to_string(request.proxyPort) + "\"";
                throw std::runtime_error(text + ": " + failureText(failure, Messages));
            }
        }
        // Only a whole answer is taken; a cut one could end in a line whose last field is cut.
        if (response && response->status < 400) storeAnsweredDraws(response->body, day, buffer);
        Controls.setValue("DateTimePicker1", day + 7);
    }
    Controls.setCaption("Label35", Controls.caption("Label29"));
}

TDrawRecord TForm1::startUpdateAfterNewestDraw() {
    if (!draws_.exists()) draws_.createEmpty();
    const auto stored = draws_.snapshot();
    // The update goes on after the newest sound record: a damaged one sends it neither back to
    // 1996 nor into the future.
    TDrawRecord newest;
    for (const TDrawRecord& r : *stored)
        if (isValidDraw(r, ports_.clock.today()) && r.Date >= newest.Date) newest = r;
    const std::int32_t minimum = Controls["DateTimePicker1"].minimum;
    Controls.setValue("DateTimePicker1",
                      newest.Date > 0 ? std::max(minimum, wholeDay(newest.Date)) : minimum);
    Controls.setValue("DateTimePicker1", Controls.value("DateTimePicker1") + 7);
    leaveAnalysisWindow(Controls.value("DateTimePicker1"), std::nullopt);
    return newest;
}

HttpRequest TForm1::drawRequest(const std::string& server, std::int32_t day) {
    HttpRequest request;
    request.proxyHost = Controls.caption("ProxyHostEdit");
    if (!request.proxyHost.empty()) {
        const auto port = formats::parseWholeNumber(Controls.caption("ProxyPortEdit"));
        if (!port || *port < 1 || *port > 65535)
            throw std::runtime_error(Messages.Get(Msg::ProxyPortBefore) + "\"" +
                                     Controls.caption("ProxyPortEdit") + "\"" +
                                     Messages.Get(Msg::ProxyPortInvalid));
        request.proxyPort = *port;
    }
    request.url = drawRequestUrl(server, day);
    request.headers = {{"Accept", "text/html, */*"},
                       {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
    request.timeoutMs = files.httpTimeoutMs;
    request.deadlineMs = files.httpDeadlineMs;
    request.maxRedirects = 15;
    request.cancelled = [this] {
        return longCommand_.stopRequested(LongCommand::Update) || !Controls["SpeedButton8"].visible;
    };
    return request;
}

void TForm1::storeAnsweredDraws(const std::string& body, std::int32_t day, TDrawRecord& buffer) {
    for (const std::string& line : text::splitLines(body)) {
        shown.ShownDraw.Date = day;
        const auto fields = parseDrawLine(line);
        if (!fields) break; // the rest of this answer is not taken either
        const TDrawRecord record = drawFromLine(buffer, day, *fields);
        std::string drawText = drawLineDate(day) + "   ";
        for (int p = 1; p <= 5; ++p)
            drawText += "  " + std::to_string(record.number(p));
        Controls.setCaption("Label29", drawText);
        pumpEvents(true);
        draws_.append({record});
        buffer = record;
        leaveAnalysisWindow(day, std::nullopt);
        if (hooks.onDrawStored) hooks.onDrawStored(drawText);
    }
}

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
        const bool newest = std::all_of(current->begin(), current->end(),
                                        [&](const auto& r) { return entered.Date > r.Date; });
        if (newest) {
            draws_.append({entered});
        } else {
            draws_.rewrite(withDrawPlaced(*current, entered));
        }
    }
    setPickerDate("DateTimePicker1", found.Date);
    SpeedButton5Click();
}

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
        summary += "\n" + Messages.Get(Msg::ImportLine) + std::to_string(r.line) + ": " + r.reason;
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
    SpeedButton5Click();
}

} // namespace tarvik::app
