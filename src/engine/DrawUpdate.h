#pragma once

#include "draws/DrawFile.h"
#include "draws/DrawRecord.h"
#include "engine/HttpPort.h"
#include "i18n/MessageTable.h"

#include <cstdint>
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
};

// Why an update ended early: the proxy port is not a port, or the server (or the proxy) cannot be
// reached, so that every further request would fail the same way. Its message names the server
// (and the proxy) and the cause in the chosen language and is shown to the user as it stands.
struct DrawUpdateFailure {
    std::string server;
    std::string proxy;                // "host:port"; empty for a direct connection
    std::optional<HttpFailure> cause; // none: the proxy port was refused before any request
    std::string text;

    const std::string& message() const { return text; }
};

struct DrawUpdateResult {
    DrawList stored;          // the draws stored, in the order they came
    std::int32_t nextDay = 0; // the day the next request asks for
    bool stopped = false;     // a stop request ended the update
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
    // A draw of the answer is in the draw file now.
    virtual void drawStored(const TDrawRecord& record) { (void)record; }
    // The week is done; `nextDay` is asked for next while it is not after today.
    virtual void weekDone(std::int32_t nextDay) { (void)nextDay; }
    // Asked before each request and while one waits: true ends the update there.
    virtual bool stopRequested() { return false; }
};

// Fetches the draws after the newest sound draw of the history from the draw server, a week at a
// time up to today, and appends each draw of a whole answer to the history as it comes. A server
// that cannot be reached ends the update; what was stored before stays, and the failure is
// returned. A draw file that cannot be read or written throws FileError.
DrawUpdateResult updateDraws(DrawHistory& history, const DrawUpdateInput& input, HttpClient& http,
                             DrawUpdateEvents& events);

} // namespace tarvik
