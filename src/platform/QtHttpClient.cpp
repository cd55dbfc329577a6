#include "platform/QtHttpClient.h"

#include "platform/PlainHttp.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <optional>
#include <utility>

namespace tarvik::platform {
namespace {

bool supportedScheme(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Errors of the connection itself (not of an HTTP status or of the redirect rules).
bool connectionFailure(QNetworkReply::NetworkError error) {
    if (error == QNetworkReply::NoError || error == QNetworkReply::TooManyRedirectsError ||
        error == QNetworkReply::InsecureRedirectError)
        return false;
    return (error >= 1 && error <= 99) || (error >= 101 && error <= 199);
}

void useProxy(QNetworkAccessManager& manager, const app::HttpRequest& request) {
    if (request.proxyHost.empty()) {
        manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    } else {
        // An IPv6 address may come in brackets, as in a URL: the proxy wants the address alone.
        QString host = QString::fromStdString(request.proxyHost);
        if (host.size() > 2 && host.startsWith('[') && host.endsWith(']'))
            host = host.mid(1, host.size() - 2);
        manager.setProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, host, static_cast<quint16>(request.proxyPort)));
    }
}

QNetworkRequest networkRequest(const QUrl& url, const app::HttpRequest& request) {
    QNetworkRequest qrequest(url);
    // Qt follows exactly maxRedirects redirects, to http: and https: only, and never from https:
    // down to http:. (Its user-verified policy is not used: it sends some redirected requests twice.)
    qrequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          QNetworkRequest::NoLessSafeRedirectPolicy);
    qrequest.setMaximumRedirectsAllowed(request.maxRedirects);
    for (const auto& [name, value] : request.headers)
        qrequest.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    return qrequest;
}

// What came of a request while it ran: its body, and why this client ended it, if it did.
struct Transfer {
    QByteArray body;
    bool tooLarge = false;
    std::optional<app::HttpFailure> own;
};

// The kind of a failure of the connection itself.
app::HttpFailureKind failureOf(QNetworkReply::NetworkError error) {
    using Kind = app::HttpFailureKind;
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return Kind::HostNotFound;
    case QNetworkReply::ConnectionRefusedError:
        return Kind::ConnectionRefused;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return Kind::ConnectionLost;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return Kind::NoAnswer;
    default:
        return error >= 101 && error <= 199 ? Kind::ProxyFailure : Kind::ConnectionFailed;
    }
}

// Waits for the reply's end. The inactivity time-out, the deadline, the redirect rules, the body
// limit and the caller's cancellation each abort it.
Transfer awaitReply(QNetworkReply* reply, const app::HttpRequest& request) {
    using Kind = app::HttpFailureKind;
    Transfer transfer;
    QEventLoop loop;

    auto endWith = [&](Kind kind, const QString& text, double seconds = 0) {
        if (transfer.own || reply->isFinished()) return;
        transfer.own = app::HttpFailure{kind, text.toStdString(), seconds};
        reply->abort();
    };

    // The inactivity time-out restarts with every sign of progress, over redirects too; the
    // deadline holds for the whole request.
    QTimer idle, deadline, poll;
    idle.setSingleShot(true);
    deadline.setSingleShot(true);
    QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
        const app::HttpFailure failure = idleFailure(request.timeoutMs);
        endWith(failure.kind, QString::fromStdString(failure.text), failure.seconds);
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        const app::HttpFailure failure = deadlineFailure(request.deadlineMs);
        endWith(failure.kind, QString::fromStdString(failure.text), failure.seconds);
    });
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (request.cancelled && request.cancelled()) endWith(Kind::Cancelled, QStringLiteral("stopped"));
    });
    auto progress = [&] { idle.start(request.timeoutMs); };

    int redirects = 0;
    QObject::connect(reply, &QNetworkReply::redirected, &loop, [&](const QUrl& target) {
        progress();
        // Checked again here, before the redirected request leaves.
        if (++redirects > request.maxRedirects) {
            endWith(Kind::TooManyRedirects,
                    QStringLiteral("more than %1 redirects").arg(request.maxRedirects));
        } else if (!supportedScheme(target)) {
            endWith(Kind::UnsupportedRedirect,
                    QStringLiteral("redirect to an unsupported address (only http: and https:)"));
        }
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, progress);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        progress();
        if (transfer.tooLarge) {
            reply->readAll();
            return;
        }
        transfer.body += reply->readAll();
        if (static_cast<std::size_t>(transfer.body.size()) > request.maxBodyBytes) {
            transfer.tooLarge = true;
            transfer.body.clear();
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) {
        progress();
        deadline.start(request.deadlineMs);
        poll.start(50);
        loop.exec();
    }
    idle.stop();
    deadline.stop();
    poll.stop();
    if (!transfer.tooLarge && reply->isOpen())
        transfer.body += reply->readAll(); // an aborted reply is closed
    return transfer;
}

// The final answer's status line and Last-Modified; no value when no answer came.
std::optional<app::HttpAnswer> answerHead(QNetworkReply* reply) {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return std::nullopt;
    app::HttpAnswer answer;
    answer.status = status.toInt();
    answer.statusLine = "HTTP/1.1 " + std::to_string(answer.status) + " " +
                        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString();
    const QVariant modified = reply->header(QNetworkRequest::LastModifiedHeader);
    if (modified.isValid()) answer.lastModified = modified.toDateTime().toSecsSinceEpoch();
    return answer;
}

// The answer when its body arrived whole, and otherwise why not.
app::HttpResponse judgeTransfer(QNetworkReply* reply, Transfer transfer, const app::HttpRequest& request) {
    using Kind = app::HttpFailureKind;
    std::optional<app::HttpAnswer> answer = answerHead(reply);
    const std::string statusLine = answer ? answer->statusLine : std::string();
    if (transfer.own) return std::move(*transfer.own);
    if (transfer.tooLarge) return app::HttpFailure{Kind::BodyTooLarge, statusLine};

    const QNetworkReply::NetworkError error = reply->error();
    // Redirects the client refused to follow: the redirect answer itself is no answer to take.
    if (error == QNetworkReply::TooManyRedirectsError)
        return app::HttpFailure{Kind::TooManyRedirects,
                                "more than " + std::to_string(request.maxRedirects) + " redirects"};
    if (error == QNetworkReply::InsecureRedirectError)
        return app::HttpFailure{Kind::UnsupportedRedirect, "redirect to a less safe address"};
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // A final answer shorter than it announced was cut (the headers of a redirect do not count).
    const int status = answer ? answer->status : 0;
    if (status >= 300 && status < 400 && error != QNetworkReply::NoError) {
        // A redirect that was not followed: to an address other than http: or https:, or to none
        // (then the redirect answer is the answer, with its status).
        const QByteArray location = reply->rawHeader("Location").trimmed();
        const QUrl target = reply->url().resolved(QUrl(QString::fromLatin1(location)));
        if (!location.isEmpty() && !supportedScheme(target))
            return app::HttpFailure{Kind::UnsupportedRedirect,
                                    "redirect to an unsupported address (only http: and https:)"};
        answer->body = transfer.body.toStdString();
        return std::move(*answer);
    }
    const bool lengthKept = !length.isValid() || status < 200 || status >= 300 ||
                            static_cast<qint64>(transfer.body.size()) >= length.toLongLong();
    // A body that could not be decoded (bad gzip, a compression bomb, bad chunks) is not whole,
    // whatever its status promised; an HTTP error status brings its error, not a body to take.
    const bool errorStatus = status >= 400;
    if (lengthKept &&
        (error == QNetworkReply::NoError || (answer && errorStatus && !connectionFailure(error)))) {
        // A cut connection never counts as whole.
        if (!answer) return app::HttpFailure{Kind::Other, {}};
        answer->body = transfer.body.toStdString();
        return std::move(*answer);
    }
    if (connectionFailure(error)) {
        // Qt's own transfer time-out and an abort both end as "canceled".
        const Kind kind = failureOf(error);
        return app::HttpFailure{kind,
                                error == QNetworkReply::OperationCanceledError
                                    ? std::string("time-out")
                                    : reply->errorString().toStdString(),
                                kind == Kind::NoAnswer ? request.timeoutMs / 1000.0 : 0};
    }
    if (!lengthKept && error == QNetworkReply::NoError)
        return app::HttpFailure{Kind::AnswerCut, "the answer ended before its announced length"};
    if (!answer) return app::HttpFailure{Kind::Other, reply->errorString().toStdString()};
    return app::HttpFailure{Kind::BodyNotWhole, statusLine};
}

} // namespace

app::HttpResponse QtHttpClient::get(const app::HttpRequest& request) {
    const QUrl url(QString::fromStdString(request.url));
    if (!url.isValid() || !supportedScheme(url) || url.host().isEmpty())
        return app::HttpFailure{app::HttpFailureKind::UnsupportedAddress,
                                "unsupported address (only http: and https: are supported)"};
    if (url.scheme().toLower() == QLatin1String("https")) return secureGet(url, request);
    // Plain HTTP over a socket of our own, which tells a whole body from a cut one; a redirect to
    // https: goes on through the toolkit's client.
    QElapsedTimer started;
    started.start();
    return plainGet(
        url, request, *manager_.cookieJar(), started,
        [this](const QUrl& target, const app::HttpRequest& rest) { return secureGet(target, rest); });
}

app::HttpResponse QtHttpClient::secureGet(const QUrl& url, const app::HttpRequest& request) {
    useProxy(manager_, request);
    QNetworkReply* reply = manager_.get(networkRequest(url, request));
    app::HttpResponse response = judgeTransfer(reply, awaitReply(reply, request), request);
    reply->deleteLater();
    return response;
}

} // namespace tarvik::platform
