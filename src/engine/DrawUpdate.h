#pragma once

#include "draws/DrawCsv.h"
#include "draws/DrawFile.h"
#include "draws/DrawRecord.h"
#include "engine/HttpPort.h"
#include "i18n/MessageTable.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tarvik {

// Why a request failed, in the chosen language where the kind of failure is known ("Verbindung
// abgelehnt", "keine Antwort innerhalb von 1 s"); otherwise in the client's words.
std::string httpFailureText(const HttpFailure& failure, const MessageTable& messages);

// Everything an update works with, given explicitly.
struct DrawUpdateInput {
    std::string server;     // the draw server's address
    std::string proxyHost;  // empty: a direct connection
    std::string proxyPort;  // as the user typed it; checked before the first request
    int timeoutMs = 5000;   // without a byte for this long a request ends
    int deadlineMs = 20000; // every request, redirects included, ends within this time
    std::int32_t today = 0; // the update asks for the weeks up to this day
    const MessageTable* messages = nullptr;
    int totalDeadlineMs = 600000; // the whole update ends within this time
    // Milliseconds of a steady clock, for the whole update's deadline.
    std::function<std::int64_t()> nowMs = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
};

// The text an answer with a status other than 2xx gives in the chosen language ("der Server
// antwortete mit dem Fehler 404; nichts wurde geladen"): nothing of it is stored.
std::string answerErrorText(const HttpAnswer& answer, const MessageTable& messages);

// Why an update failed: no server address, the proxy port is not a port, the server (or the
// proxy) cannot be reached, so that every further request would fail the same way, an answer that
// brings no draw (an error status, a failed request, a text that is no draw list), or the whole
// update took longer than its deadline. Its message names the server (and the proxy), the cause
// and the day asked for in the chosen language and is shown to the user as it stands.
struct DrawUpdateFailure {
    std::string server;
    std::string proxy;                // "host:port"; empty for a direct connection
    std::optional<HttpFailure> cause; // none: refused before any request, or an error status
    std::string statusLine;           // the answer's status line when an error status is the cause
    std::string text;

    const std::string& message() const { return text; }
};

// A line of an answer that was not stored, and why.
struct DrawLineRefusal {
    std::int32_t day = 0;   // the day the answer was asked for
    CsvRejection rejection; // its line number within the answer and the reason
};

struct DrawUpdateResult {
    DrawList stored;                      // the draws stored, in the order they came
    std::vector<DrawLineRefusal> refused; // the first MaxKeptRejections lines refused
    std::size_t refusedCount = 0;         // all lines refused
    std::int32_t nextDay = 0;             // the day the next request asks for
    bool stopped = false;                 // a stop request ended the update
    std::optional<DrawUpdateFailure> failure;
};

// What happens while the update runs, for the one who runs it to show or to act on. Every member
// has a default that does nothing.
class DrawUpdateEvents {
  public:
    virtual ~DrawUpdateEvents() = default;
    // The update asks from `day` on: the week after the newest sound draw of the history.
    virtual void starting(std::int32_t day) { (void)day; }
    // The draw of `day` is asked for now.
    virtual void requesting(std::int32_t day) { (void)day; }
    // The request for `day` ended: the answer's status line, or why no answer came.
    virtual void answered(std::int32_t day, const std::string& statusText) { (void)day, (void)statusText; }
    // A whole answer for `day` is read: its lines are stored up to the first that is no draw line.
    virtual void reading(std::int32_t day) { (void)day; }
    // A line of the answer for `day` breaks the rules of a draw (or is a second draw of the day, or
    // the answer holds more lines than a week can): it is not stored.
    virtual void refused(const DrawLineRefusal& refusal) { (void)refusal; }
    // A draw of the answer is in the draw file now.
    virtual void drawStored(const TDrawRecord& record) { (void)record; }
    // The week is done; `nextDay` is asked for next while it is not after today.
    virtual void weekDone(std::int32_t nextDay) { (void)nextDay; }
    // Asked before each request and while one waits: true ends the update there.
    virtual bool stopRequested() { return false; }
};

// Fetches the draws after the newest sound draw of the history from the draw server, a week at a
// time up to today, and appends the draw of each whole answer to the history as it comes: one draw
// a date, lines that break the rules of the CSV import refused and reported, an empty answer a
// week without a draw. The first answer that brings no draw ends the update, so that no week is
// left out of the history: what was stored before stays, the failure is returned, and the next
// update asks for that week again. A draw file that cannot be read or written throws FileError.
DrawUpdateResult updateDraws(DrawHistory& history, const DrawUpdateInput& input, HttpClient& http,
                             DrawUpdateEvents& events);

} // namespace tarvik
