// The Internet update: the draws after the newest stored one, a week at a time from the draw
// server, on explicit inputs.
#include "engine/DrawUpdate.h"

#include "draws/DrawCheck.h"
#include "draws/DrawDate.h"
#include "draws/DrawServer.h"
#include "draws/TextFields.h"
#include "i18n/Formats.h"
#include "i18n/TextCodec.h"

#include <algorithm>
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
        {HttpFailureKind::TooManyRedirects, Msg::NetTooManyRedirects},
        {HttpFailureKind::BodyTooLarge, Msg::NetBodyTooLarge},
        {HttpFailureKind::BodyNotWhole, Msg::NetBodyNotWhole},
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

std::string answerErrorText(const HttpAnswer& answer, const MessageTable& messages) {
    return fillPlaceholders(messages.Get(Msg::UpdateAnswerError), {std::to_string(answer.status)});
}

namespace {

bool usableAnswer(const HttpAnswer& answer) {
    return answer.status >= 200 && answer.status <= 299;
}

// "2013-03-07,1,2,3,4,5,6": a stored draw as a refusal names it.
std::string describeDraw(const TDrawRecord& record) {
    std::string text = formatIsoDate(wholeDay(record.Date));
    for (const int p : {1, 2, 3, 4, 5, TDrawRecord::PowerballPosition})
        text += "," + std::to_string(record.number(p));
    return text;
}

// One update: the inputs, where it is and where it reports.
class DrawFetch {
  public:
    DrawFetch(DrawHistory& history, const DrawUpdateInput& input, HttpClient& http, DrawUpdateEvents& events)
        : history_(history), input_(input), messages_(*input.messages), http_(http), events_(events) {}

    DrawUpdateResult run() {
        if (trimBlanksAndControls(input_.server).empty()) {
            // Nothing to ask: the message says so instead of naming an empty server.
            result_.failure = DrawUpdateFailure{{}, {}, std::nullopt, {}, messages_.Get(Msg::UpdateNoServer)};
            return std::move(result_);
        }
        previous_ = newestSoundDraw();
        // The update goes on after the newest sound record: a damaged one sends it neither back to
        // 1996 nor into the future.
        result_.nextDay = (previous_.Date > 0 ? wholeDay(previous_.Date) : FirstDrawSerial) + 7;
        events_.starting(result_.nextDay);
        const std::int64_t deadline = input_.nowMs() + input_.totalDeadlineMs;
        while (input_.today >= result_.nextDay && !events_.stopRequested()) {
            const std::int32_t day = result_.nextDay;
            std::optional<HttpRequest> request = requestFor(day);
            if (!request) return std::move(result_);
            const std::int64_t left = deadline - input_.nowMs();
            if (left <= 0) {
                const HttpFailure tooLong{HttpFailureKind::Deadline, "", input_.totalDeadlineMs / 1000.0};
                result_.failure = failed(*request, stoppedOpening(), tooLong, {},
                                         fillPlaceholders(messages_.Get(Msg::UpdateTookTooLong),
                                                          {std::to_string(input_.totalDeadlineMs / 1000)}),
                                         day);
                return std::move(result_);
            }
            request->deadlineMs = static_cast<int>(std::min<std::int64_t>(request->deadlineMs, left));
            events_.requesting(day);
            if (!ask(*request, day)) break;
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
    TDrawRecord previous_;   // the draw stored last: a new record carries its other bytes on
    std::size_t usable_ = 0; // answers that brought a draw or said there was none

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
                    DrawUpdateFailure{input_.server,
                                      request.proxyHost + ":" + input_.proxyPort,
                                      std::nullopt,
                                      {},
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

    // The failure's message: the opening, the server (and the proxy), then the cause.
    DrawUpdateFailure failed(const HttpRequest& request, Msg opening, std::optional<HttpFailure> cause,
                             std::string statusLine, const std::string& causeText = {},
                             std::int32_t day = 0) const {
        DrawUpdateFailure reported{input_.server, {}, cause, std::move(statusLine), {}};
        reported.text = messages_.Get(opening) + "\"" + input_.server + "\"";
        if (!request.proxyHost.empty()) {
            reported.proxy = request.proxyHost + ":" + std::to_string(request.proxyPort);
            reported.text += messages_.Get(Msg::UpdateViaProxy) + "\"" + reported.proxy + "\"";
        }
        reported.text += ": " + (cause && causeText.empty() ? httpFailureText(*cause, messages_) : causeText);
        if (day != 0)
            reported.text +=
                "; " + fillPlaceholders(messages_.Get(Msg::UpdateAskedDay), {formats::formatDate(day)});
        return reported;
    }

    // The opening of a failure: "nothing loaded" while nothing came, "stopped" after draws came.
    Msg stoppedOpening() const { return usable_ == 0 ? Msg::UpdateNothingLoaded : Msg::UpdateStopped; }

    // Asks for the draw of the day and stores it. The first answer that brings no draw (an error,
    // a failed request, a text that is no draw list) ends the update with a failure naming the
    // server and the day, so that the next update asks for that day again and the history keeps
    // no gap; a stop request ends it without one. False when the update ends here.
    bool ask(const HttpRequest& request, std::int32_t day) {
        const HttpResponse response = http_.get(request);
        if (!response) {
            const HttpFailure& failure = response.error();
            events_.answered(day, httpFailureText(failure, messages_));
            if (failure.kind == HttpFailureKind::Cancelled) return false;
            // A server that cannot be reached fails every further request the same way.
            if (failure.unreachable())
                result_.failure = failed(request, Msg::UpdateNoConnection, failure, {});
            else
                result_.failure = failed(request, stoppedOpening(), failure, {}, {}, day);
            return false;
        }
        if (!usableAnswer(response.value())) {
            const std::string text = answerErrorText(response.value(), messages_);
            events_.answered(day, text);
            result_.failure =
                failed(request, stoppedOpening(), std::nullopt, response->statusLine, text, day);
            return false;
        }
        // Only a whole answer is taken; a cut one could end in a line whose last field is cut.
        events_.answered(day, response->statusLine);
        if (!store(response->body, day)) {
            result_.failure = failed(request, stoppedOpening(), std::nullopt, response->statusLine,
                                     messages_.Get(Msg::UpdateNoDrawLine), day);
            return false;
        }
        ++usable_;
        return true;
    }

    void refuse(std::int32_t day, std::size_t line, CsvRejectionKind kind,
                std::vector<std::string> values = {}) {
        DrawLineRefusal refusal{day, csvRejection(line, kind, std::move(values))};
        ++result_.refusedCount;
        if (result_.refused.size() < MaxKeptRejections) result_.refused.push_back(refusal);
        events_.refused(refusal);
    }

    // Stores the draw the answer gives for the day, up to its first line that is no draw line: one
    // draw, the first sound line; the others are refused. An answer with more lines than a week
    // has days is refused whole. An empty answer (blanks at most) says there was no draw that day.
    // False for an answer whose first line is no draw line: an error page, a text in another
    // encoding, NULs.
    bool store(const std::string& body, std::int32_t day) {
        if (body.find_first_not_of(" \t\r\n") == std::string::npos) return true;
        const std::vector<std::string> lines = text::splitLines(body);
        events_.reading(day);
        const auto filled =
            static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
                return !trimBlanksAndControls(l).empty();
            }));
        if (filled > MaxAnswerLines) {
            refuse(day, MaxAnswerLines + 1, CsvRejectionKind::TooManyLines,
                   {std::to_string(filled), std::to_string(MaxAnswerLines)});
            return true;
        }
        std::optional<TDrawRecord> stored;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto fields = parseDrawLine(lines[i]);
            if (!fields && i == 0) return false;
            if (!fields) break; // the rest of this answer is not taken either
            if (auto rejection = drawLineRejection(*fields)) {
                refuse(day, i + 1, rejection->kind, std::move(rejection->values));
            } else if (stored) {
                refuse(day, i + 1, CsvRejectionKind::Conflict, {describeDraw(*stored)});
            } else {
                stored = drawFromLine(previous_, day, *fields);
                history_.append({*stored});
                previous_ = *stored;
                result_.stored.push_back(*stored);
                events_.drawStored(*stored);
            }
        }
        return true;
    }
};

} // namespace

DrawUpdateResult updateDraws(DrawHistory& history, const DrawUpdateInput& input, HttpClient& http,
                             DrawUpdateEvents& events) {
    return DrawFetch(history, input, http, events).run();
}

} // namespace tarvik
