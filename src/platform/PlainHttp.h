#pragma once

#include "app/Ports.h"

#include <QElapsedTimer>
#include <QUrl>
#include <functional>

class QNetworkCookieJar;

namespace tarvik::platform {

// Why a request waited too long: nothing arrived for the inactivity time-out, or the whole
// request passed its deadline.
app::HttpFailure idleFailure(int timeoutMs);
app::HttpFailure deadlineFailure(int deadlineMs);

// Asks an https: address (with the request's limits); the plain client hands a redirect there to it.
using SecureGet = std::function<app::HttpResponse(const QUrl& url, const app::HttpRequest& request)>;

// A GET of an http: address over a socket of our own (through the request's proxy), following
// redirects up to the request's limit. The end of each answer's body is judged from the answer
// itself, so an answer cut anywhere is a failure, never an answer. Cookies come from and go to
// `cookies`; `started` is when the request began, for its deadline. Waits in a local event loop.
app::HttpResponse plainGet(QUrl url, const app::HttpRequest& request, QNetworkCookieJar& cookies,
                           const QElapsedTimer& started, const SecureGet& secureGet);

} // namespace tarvik::platform
