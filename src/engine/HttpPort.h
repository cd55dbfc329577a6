#pragma once

#include "draws/Result.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The port through which the program asks web servers: the draw server for the update, the script
// server for the hand-off's script. The platform layer implements it; tests give their own.
namespace tarvik {

// One HTTP GET: http: or https: only (the server and every redirect), optional proxy, an
// inactivity time-out, a total deadline over all redirects, headers and body, redirects up to a
// limit, cookies kept by the client for the whole run.
struct HttpRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string proxyHost; // empty: a direct connection
    int proxyPort = 0;
    int timeoutMs = 5000;   // without a byte for this long the request ends
    int deadlineMs = 20000; // the whole request, redirects included, ends within this time
    int maxRedirects = 15;
    std::size_t maxBodyBytes = 1 << 20;
    // Asked while the request waits; true aborts it at once (the stop control, closing the window).
    std::function<bool()> cancelled;
};

// What kind of failure ended a request, so that the window can say it in the chosen language.
enum class HttpFailureKind {
    // The server (or the proxy) could not be reached or stopped answering; further requests would
    // fail the same way.
    HostNotFound,
    ConnectionRefused,
    ConnectionLost,
    NoAnswer, // nothing arrived for HttpFailure::seconds
    Deadline, // the whole answer did not arrive within HttpFailure::seconds
    ProxyFailure,
    UnsupportedAddress, // the address is not http: or https:
    AnswerCut,          // shorter than it announced
    ConnectionFailed,   // another failure of the connection; the text says it
    // The request ended, but another one may well succeed.
    Cancelled,           // aborted through HttpRequest::cancelled
    UnsupportedRedirect, // a redirect to an address other than http: or https:
    TooManyRedirects,    // more redirects than HttpRequest::maxRedirects
    BodyTooLarge,        // an answer came; its body was longer than allowed and was dropped
    BodyNotWhole,        // an answer came; its body did not arrive whole
    Other,               // the text says it
};

// Why a request brought no usable answer.
struct HttpFailure {
    HttpFailureKind kind = HttpFailureKind::Other;
    // Why, in the client's words ("Connection refused", "more than 15 redirects"); for an answer
    // whose body was dropped, the answer's status line.
    std::string text;
    double seconds = 0; // the time limit a NoAnswer or Deadline failure passed

    // The server could not be reached: a further request would fail the same way.
    bool unreachable() const noexcept {
        switch (kind) {
        case HttpFailureKind::Cancelled:
        case HttpFailureKind::UnsupportedRedirect:
        case HttpFailureKind::TooManyRedirects:
        case HttpFailureKind::BodyTooLarge:
        case HttpFailureKind::BodyNotWhole:
        case HttpFailureKind::Other:
            return false;
        default:
            return true;
        }
    }
};

// An answer that arrived whole (whatever its status).
struct HttpAnswer {
    int status = 0;
    std::string statusLine; // "HTTP/1.1 200 OK"
    std::string body;
    std::optional<std::int64_t> lastModified; // seconds since 1970 (UTC), from Last-Modified
};

// The outcome of a request: the whole answer or why there is none.
using HttpResponse = Result<HttpAnswer, HttpFailure>;

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    // Waits for the answer while the window keeps working.
    virtual HttpResponse get(const HttpRequest& request) = 0;
};

} // namespace tarvik
