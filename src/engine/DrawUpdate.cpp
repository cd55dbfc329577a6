// The Internet update: the draws after the newest stored one, a week at a time from the draw
// server, on explicit inputs.
#include "engine/DrawUpdate.h"

#include "draws/DrawCheck.h"
#include "draws/DrawDate.h"
#include "draws/DrawServer.h"
#include "i18n/Formats.h"
#include "i18n/TextCodec.h"

#include <map>
#include <sstream>

namespace tarvik {

std::string httpFailureText(const HttpFailure& failure, const MessageTable& messages) {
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

namespace {

// One update: the inputs, where it is and where it reports.
class DrawFetch {
  public:
    DrawFetch(DrawHistory& history, const DrawUpdateInput& input, HttpClient& http, DrawUpdateEvents& events)
        : history_(history), input_(input), messages_(*input.messages), http_(http), events_(events) {}

    DrawUpdateResult run() {
        previous_ = newestSoundDraw();
        // The update goes on after the newest sound record: a damaged one sends it neither back to
        // 1996 nor into the future.
        result_.nextDay = (previous_.Date > 0 ? wholeDay(previous_.Date) : FirstDrawSerial) + 7;
        events_.starting(result_.nextDay);
        while (input_.today >= result_.nextDay && !events_.stopRequested()) {
            const std::int32_t day = result_.nextDay;
            std::optional<HttpRequest> request = requestFor(day);
            if (!request) return std::move(result_);
            events_.requesting(day);
            const HttpResponse response = http_.get(*request);
            events_.answered(day,
                             response ? response->statusLine : httpFailureText(response.error(), messages_));
            if (!response) {
                const HttpFailure& failure = response.error();
                if (failure.kind == HttpFailureKind::Cancelled) break;
                if (failure.unreachable()) {
                    // Further requests would fail the same way: the update stops and says why.
                    result_.failure = unreachable(*request, failure);
                    return std::move(result_);
                }
            }
            // Only a whole answer is taken; a cut one could end in a line whose last field is cut.
            if (response && response->status < 400) store(response->body, day);
            result_.nextDay = day + 7;
            events_.weekDone(result_.nextDay);
        }
        result_.stopped = events_.stopRequested();
        return std::move(result_);
    }

  private:
    DrawHistory& history_;
    const DrawUpdateInput& input_;
    const MessageTable& messages_;
    HttpClient& http_;
    DrawUpdateEvents& events_;
    DrawUpdateResult result_;
    TDrawRecord previous_; // the draw stored last: a new record carries its other bytes on

    TDrawRecord newestSoundDraw() {
        if (!history_.exists()) history_.createEmpty();
        const auto stored = history_.snapshot();
        TDrawRecord newest;
        for (const TDrawRecord& r : *stored)
            if (isValidDraw(r, input_.today) && r.Date >= newest.Date) newest = r;
        return newest;
    }

    // The request for the draws of `day`; none when the proxy port is not a port (the failure is
    // then in the result).
    std::optional<HttpRequest> requestFor(std::int32_t day) {
        HttpRequest request;
        request.proxyHost = input_.proxyHost;
        if (!request.proxyHost.empty()) {
            const auto port = formats::parseWholeNumber(input_.proxyPort);
            if (!port || *port < 1 || *port > 65535) {
                result_.failure =
                    DrawUpdateFailure{input_.server, request.proxyHost + ":" + input_.proxyPort, std::nullopt,
                                      messages_.Get(Msg::ProxyPortBefore) + "\"" + input_.proxyPort + "\"" +
                                          messages_.Get(Msg::ProxyPortInvalid)};
                return std::nullopt;
            }
            request.proxyPort = *port;
        }
        request.url = drawRequestUrl(input_.server, day);
        request.headers = {{"Accept", "text/html, */*"},
                           {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
        request.timeoutMs = input_.timeoutMs;
        request.deadlineMs = input_.deadlineMs;
        request.maxRedirects = 15;
        request.cancelled = [this] { return events_.stopRequested(); };
        return request;
    }

    DrawUpdateFailure unreachable(const HttpRequest& request, const HttpFailure& failure) const {
        DrawUpdateFailure reported{input_.server, {}, failure, {}};
        reported.text = messages_.Get(Msg::UpdateNoConnection) + "\"" + input_.server + "\"";
        if (!request.proxyHost.empty()) {
            reported.proxy = request.proxyHost + ":" + std::to_string(request.proxyPort);
            reported.text += messages_.Get(Msg::UpdateViaProxy) + "\"" + reported.proxy + "\"";
        }
        reported.text += ": " + httpFailureText(failure, messages_);
        return reported;
    }

    // Stores the draws the answer gives for the day, up to its first line that is no draw line.
    void store(const std::string& body, std::int32_t day) {
        const std::vector<std::string> lines = text::splitLines(body);
        if (lines.empty()) return;
        events_.reading(day);
        for (const std::string& line : lines) {
            const auto fields = parseDrawLine(line);
            if (!fields) break; // the rest of this answer is not taken either
            const TDrawRecord record = drawFromLine(previous_, day, *fields);
            history_.append({record});
            previous_ = record;
            result_.stored.push_back(record);
            events_.drawStored(record);
        }
    }
};

} // namespace

DrawUpdateResult updateDraws(DrawHistory& history, const DrawUpdateInput& input, HttpClient& http,
                             DrawUpdateEvents& events) {
    return DrawFetch(history, input, http, events).run();
}

} // namespace tarvik
