/*
 * Sends a GET to an http: address over a socket of its own, follows redirects and hands any https:
 * redirect to the secure client. plainGet loops once per address. Each pass builds the request
 * text from the URL and the cookie jar, then runs an Exchange in a local event loop. The Exchange
 * ends when the reader judges the answer whole or failed, or when a redirect's head is whole. Its
 * done_ flag lets only the first ending count. After each pass plainGet keeps the Set-Cookie
 * values, then returns the answer or follows Location. Every pass draws on one deadline measured
 * from `started`.
 */
#include "platform/PlainHttp.h"

#include "platform/HttpWire.h"

#include <QDateTime>
#include <QEventLoop>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <optional>
#include <utility>

namespace tarvik::platform {

// The seconds are the time-out in milliseconds divided by 1000, so 2500 gives "no answer within
// 2.5 s" and a failure carrying 2.5.
app::HttpFailure idleFailure(int timeoutMs) {
    return {app::HttpFailureKind::NoAnswer,
            QStringLiteral("no answer within %1 s").arg(timeoutMs / 1000.0).toStdString(),
            timeoutMs / 1000.0};
}

// It reports the whole request's limit in seconds, so 30000 gives "the answer did not arrive
// within 30 s".
app::HttpFailure deadlineFailure(int deadlineMs) {
    return {app::HttpFailureKind::Deadline,
            QStringLiteral("the answer did not arrive within %1 s").arg(deadlineMs / 1000.0).toStdString(),
            deadlineMs / 1000.0};
}

namespace {

using Kind = app::HttpFailureKind;

// Only these five statuses are followed. Any other 3xx, such as 300 or 304, is returned as an
// answer by plainGet.
bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The Host header's value: the host, in brackets when it is an IPv6 address, and a port other than 80.
std::string hostHeader(const QUrl& url) {
    QString host = url.host(QUrl::FullyEncoded);
    if (host.contains(':')) host = '[' + host + ']';
    if (url.port(80) != 80) host += ':' + QString::number(url.port());
    return host.toStdString();
}

std::string requestText(const QUrl& url, const app::HttpRequest& request, QNetworkCookieJar& cookies) {
    std::string target;
    if (request.proxyHost.empty()) {
        target =
            url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment).toStdString();
        if (target.empty() || target.front() != '/') target.insert(0, "/");
    } else {
        // A proxy is given the absolute address. User info and fragment are removed, so they are
        // never sent.
        target =
            url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment).toStdString(); // the whole address
    }
    // The caller's headers go first, and the jar's cookies follow as one Cookie header.
    wire::HeaderList headers(request.headers.begin(), request.headers.end());
    QByteArray cookie;
    for (const QNetworkCookie& stored : cookies.cookiesForUrl(url))
        cookie += (cookie.isEmpty() ? "" : "; ") + stored.toRawForm(QNetworkCookie::NameAndValueOnly);
    if (!cookie.isEmpty()) headers.emplace_back("Cookie", cookie.toStdString());
    return wire::getRequest(target, hostHeader(url), headers);
}

// The kind of a failure to reach the server, or the proxy in between.
app::HttpFailure unreachable(QAbstractSocket::SocketError error, const QString& text, bool viaProxy) {
    // Any socket error while reaching a proxy counts as a proxy failure, whatever its kind.
    if (viaProxy) return {Kind::ProxyFailure, ("proxy: " + text).toStdString()};
    switch (error) {
    case QAbstractSocket::HostNotFoundError:
        return {Kind::HostNotFound, text.toStdString()};
    case QAbstractSocket::ConnectionRefusedError:
        return {Kind::ConnectionRefused, text.toStdString()};
    default:
        return {Kind::ConnectionFailed, text.toStdString()};
    }
}

// One request and its answer on a connection of its own.
class Exchange {
  public:
    // deadlineLeftMs is what remains of the whole request's deadline, not the full limit.
    Exchange(const QUrl& url, const app::HttpRequest& request, int deadlineLeftMs)
        : url_(url), request_(request), deadlineLeftMs_(deadlineLeftMs), reader_(request.maxBodyBytes) {}

    // Runs until the answer is whole (or, for a redirect, its head), or the exchange failed.
    void run(const std::string& text);
    const std::optional<app::HttpFailure>& failure() const { return failure_; }
    const wire::ResponseReader& reader() const { return reader_; }

  private:
    void connectSignals(const std::string& text);
    void take();
    void closed();
    void endWith(app::HttpFailure failure);
    bool viaProxy() const { return !request_.proxyHost.empty(); }

    // The URL and request are held by reference, so both must outlive the Exchange. In plainGet
    // they do.
    const QUrl& url_;
    const app::HttpRequest& request_;
    int deadlineLeftMs_;
    wire::ResponseReader reader_;
    QTcpSocket socket_;
    QEventLoop loop_;
    QTimer idle_;
    std::optional<app::HttpFailure> failure_;
    // This separates errors before the connection was made, where the server was unreachable, from
    // errors after it.
    bool connected_ = false;
    // Once set, take() and endWith() ignore later signals, so the first ending decides the result.
    bool done_ = false;
};

void Exchange::endWith(app::HttpFailure failure) {
    if (done_) return;
    done_ = true;
    failure_ = std::move(failure);
    loop_.quit();
}

// Takes what arrived; ends the exchange once the answer is whole, failed, or is a redirect (its
// body is not needed).
void Exchange::take() {
    if (done_) return;
    // The socket's bytes are fed as they come, and the reader keeps any partial line in its
    // pending buffer.
    const wire::ReadState state = reader_.feed(socket_.readAll().toStdString());
    // A redirect with a non-empty Location ends the exchange as soon as its head is whole, without
    // waiting for its body.
    const bool redirect = reader_.headWhole() && isRedirect(reader_.status()) &&
                          !reader_.header("Location").empty() && !reader_.header("Location").front().empty();
    if (state == wire::ReadState::Whole || state == wire::ReadState::Failed || redirect) {
        done_ = true;
        loop_.quit();
    }
}

// The connection ended: the answer is judged by its own framing.
void Exchange::closed() {
    // Bytes still buffered when the peer closed are fed first, so the framing judgement sees all
    // of them.
    take();
    if (done_) return;
    // close() settles Whole or Failed from the framing. failure_ stays empty, and answerOf reads
    // the reader's fault instead.
    reader_.close();
    done_ = true;
    loop_.quit();
}

void Exchange::connectSignals(const std::string& text) {
    // The text is captured by value, so the lambda owns its copy until the connection comes up and
    // it is written.
    QObject::connect(&socket_, &QTcpSocket::connected, &loop_, [this, text] {
        connected_ = true;
        idle_.start(request_.timeoutMs);
        socket_.write(text.data(), static_cast<qint64>(text.size()));
    });
    // Each write restarts the inactivity timer, so a slow send is progress, not idleness.
    QObject::connect(&socket_, &QTcpSocket::bytesWritten, &loop_,
                     [this] { idle_.start(request_.timeoutMs); });
    QObject::connect(&socket_, &QTcpSocket::readyRead, &loop_, [this] {
        idle_.start(request_.timeoutMs);
        take();
    });
    QObject::connect(&socket_, &QTcpSocket::disconnected, &loop_, [this] { closed(); });
    QObject::connect(&socket_, &QTcpSocket::errorOccurred, &loop_,
                     [this](QAbstractSocket::SocketError error) {
                         if (!connected_)
                             return endWith(unreachable(error, socket_.errorString(), viaProxy()));
                         // A peer that closed is treated like an orderly disconnect, and the
                         // answer's own framing decides.
                         if (error == QAbstractSocket::RemoteHostClosedError) return closed();
                         // If this completes the answer, take() already sets done_, and the
                         // endWith calls below do nothing.
                         take();
                         // Reset or broken: whatever arrived may lack its end, whatever its framing.
                         if (!reader_.headWhole())
                             return endWith({Kind::ConnectionLost, socket_.errorString().toStdString()});
                         endWith({Kind::AnswerCut, "the connection broke before the answer was whole"});
                     });
    QObject::connect(&idle_, &QTimer::timeout, &loop_, [this] { endWith(idleFailure(request_.timeoutMs)); });
}

void Exchange::run(const std::string& text) {
    // The socket must not pick up an application-wide proxy. A proxy is reached only by connecting
    // to it directly and sending the absolute address.
    socket_.setProxy(QNetworkProxy::NoProxy);
    connectSignals(text);
    QTimer deadline, poll;
    deadline.setSingleShot(true);
    idle_.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop_,
                     [this] { endWith(deadlineFailure(request_.deadlineMs)); });
    QObject::connect(&poll, &QTimer::timeout, &loop_, [this] {
        if (request_.cancelled && request_.cancelled()) endWith({Kind::Cancelled, "stopped"});
    });
    if (viaProxy()) {
        QString proxy = QString::fromStdString(request_.proxyHost);
        // "[::1]" becomes "::1", because connectToHost wants the bare address.
        if (proxy.size() > 2 && proxy.startsWith('[') && proxy.endsWith(']'))
            proxy = proxy.mid(1, proxy.size() - 2);
        socket_.connectToHost(proxy, static_cast<quint16>(request_.proxyPort));
    } else {
        socket_.connectToHost(url_.host(), static_cast<quint16>(url_.port(80)));
    }
    idle_.start(request_.timeoutMs);
    // The deadline timer gets only what remains. plainGet passes a positive value, and the clamp
    // keeps it from going negative.
    deadline.start(std::max(deadlineLeftMs_, 0));
    // Cancellation is checked every 50 ms through the caller's callback, when one is set.
    poll.start(50);
    // The loop is skipped if the exchange already ended before it could start.
    if (!done_) loop_.exec();
    idle_.stop();
    // abort() closes the socket at once and discards anything unsent. The local timers die with
    // this call.
    socket_.abort();
}

// Keeps the cookies an answer sets, for the rest of the run.
void keepCookies(const wire::ResponseReader& reader, const QUrl& url, QNetworkCookieJar& cookies) {
    // Each Set-Cookie value is parsed on its own and stored against the address that answered,
    // which may be a redirect's.
    for (const std::string& value : reader.header("Set-Cookie"))
        cookies.setCookiesFromUrl(QNetworkCookie::parseCookies(QByteArray::fromStdString(value)), url);
}

// The answer of a finished exchange that is no redirect, or why there is none.
app::HttpResponse answerOf(const wire::ResponseReader& reader) {
    app::HttpAnswer answer;
    answer.status = reader.status();
    // The status line is rebuilt with "HTTP/1.1", whatever version the server named.
    answer.statusLine = "HTTP/1.1 " + std::to_string(answer.status) + " " + reader.reason();
    switch (reader.fault()) {
    case wire::ReadFault::None:
        break;
    case wire::ReadFault::NoAnswer:
        return app::HttpFailure{Kind::ConnectionLost, "the connection was closed before an answer came"};
    case wire::ReadFault::NotHttp:
        return app::HttpFailure{Kind::Other, "the server's answer is not HTTP"};
    case wire::ReadFault::Cut:
        return app::HttpFailure{Kind::AnswerCut, "the answer ended before it was whole"};
    case wire::ReadFault::Malformed:
        // For a broken body or an oversized one, the status line is the failure's text.
        return app::HttpFailure{Kind::BodyNotWhole, answer.statusLine};
    case wire::ReadFault::TooLarge:
        return app::HttpFailure{Kind::BodyTooLarge, answer.statusLine};
    }
    // Once the answer is whole, the body is the decoded bytes.
    answer.body = reader.body();
    if (const auto modified = reader.header("Last-Modified"); !modified.empty()) {
        // The request's header parser reads the three date forms HTTP allows.
        QNetworkRequest parser;
        parser.setRawHeader("Last-Modified", QByteArray::fromStdString(modified.front()));
        const QVariant date = parser.header(QNetworkRequest::LastModifiedHeader);
        // A date that fails to parse leaves lastModified unset.
        if (date.isValid()) answer.lastModified = date.toDateTime().toSecsSinceEpoch();
    }
    return answer;
}

} // namespace

app::HttpResponse plainGet(QUrl url, const app::HttpRequest& request, QNetworkCookieJar& cookies,
                           const QElapsedTimer& started, const SecureGet& secureGet) {
    for (int redirects = 0;;) {
        // Time is measured from the request's start, so every redirect draws on the same deadline.
        const int left = request.deadlineMs - static_cast<int>(started.elapsed());
        if (left <= 0) return deadlineFailure(request.deadlineMs);
        Exchange exchange(url, request, left);
        exchange.run(requestText(url, request, cookies));
        // A failure of the exchange itself, such as time-out, cancellation or a socket error,
        // comes before anything the reader holds.
        if (exchange.failure()) return *exchange.failure();
        const wire::ResponseReader& reader = exchange.reader();
        // Cookies are kept from redirects too, so the next request to the target carries them.
        if (reader.headWhole()) keepCookies(reader, url, cookies);
        if (reader.headWhole() && reader.status() == 407 && !request.proxyHost.empty())
            return app::HttpFailure{Kind::ProxyFailure, "the proxy asks for a password"};
        const std::vector<std::string> location = reader.header("Location");
        if (!reader.headWhole() || !isRedirect(reader.status()) || location.empty() ||
            location.front().empty())
            return answerOf(reader);
        const QUrl target = url.resolved(QUrl(QString::fromStdString(location.front())));
        const QString scheme = target.scheme().toLower();
        if (!target.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
            return app::HttpFailure{Kind::UnsupportedRedirect,
                                    "redirect to an unsupported address (only http: and https:)"};
        // With maxRedirects 3, the fourth redirect fails with "more than 3 redirects".
        if (++redirects > request.maxRedirects)
            return app::HttpFailure{Kind::TooManyRedirects,
                                    "more than " + std::to_string(request.maxRedirects) + " redirects"};
        if (scheme == QLatin1String("https")) {
            app::HttpRequest rest = request;
            // With maxRedirects 5 and two redirects used, the secure client may follow three more.
            rest.maxRedirects = request.maxRedirects - redirects;
            rest.deadlineMs = request.deadlineMs - static_cast<int>(started.elapsed());
            if (rest.deadlineMs <= 0) return deadlineFailure(request.deadlineMs);
            app::HttpResponse response = secureGet(target, rest);
            // The limit the user set, not what was left of it.
            if (!response && response.error().kind == Kind::Deadline)
                return deadlineFailure(request.deadlineMs);
            return response;
        }
        // A redirect to http: takes another pass with the new address and the updated cookie jar.
        url = target;
    }
}

} // namespace tarvik::platform
