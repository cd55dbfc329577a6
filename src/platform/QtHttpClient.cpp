#include "platform/QtHttpClient.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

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
        manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QString::fromStdString(request.proxyHost),
                                       static_cast<quint16>(request.proxyPort)));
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
    bool cancelled = false;
    QString ownError;
    bool ownUnreachable = false;
    app::HttpFailure ownFailure = app::HttpFailure::None;
    double ownSeconds = 0;
};

// The kind of a failure of the connection itself.
app::HttpFailure failureOf(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::HostNotFoundError:
        return app::HttpFailure::HostNotFound;
    case QNetworkReply::ConnectionRefusedError:
        return app::HttpFailure::ConnectionRefused;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return app::HttpFailure::ConnectionLost;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return app::HttpFailure::NoAnswer;
    default:
        return error >= 101 && error <= 199 ? app::HttpFailure::ProxyFailure : app::HttpFailure::Other;
    }
}

// Waits for the reply's end. The inactivity time-out, the deadline, the redirect rules, the body
// limit and the caller's cancellation each abort it.
Transfer awaitReply(QNetworkReply* reply, const app::HttpRequest& request) {
    Transfer transfer;
    QEventLoop loop;

    auto endWith = [&](const QString& error, bool unreachable,
                       app::HttpFailure failure = app::HttpFailure::Other, double seconds = 0) {
        if (!transfer.ownError.isEmpty() || reply->isFinished()) return;
        transfer.ownError = error;
        transfer.ownUnreachable = unreachable;
        transfer.ownFailure = failure;
        transfer.ownSeconds = seconds;
        reply->abort();
    };

    // The inactivity time-out restarts with every sign of progress, over redirects too; the
    // deadline holds for the whole request.
    QTimer idle, deadline, poll;
    idle.setSingleShot(true);
    deadline.setSingleShot(true);
    QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
        endWith(QStringLiteral("no answer within %1 s").arg(request.timeoutMs / 1000.0), true,
                app::HttpFailure::NoAnswer, request.timeoutMs / 1000.0);
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        endWith(QStringLiteral("the answer did not arrive within %1 s").arg(request.deadlineMs / 1000.0),
                true, app::HttpFailure::Deadline, request.deadlineMs / 1000.0);
    });
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (request.cancelled && request.cancelled()) {
            transfer.cancelled = true;
            endWith(QStringLiteral("stopped"), false);
        }
    });
    auto progress = [&] { idle.start(request.timeoutMs); };

    int redirects = 0;
    QObject::connect(reply, &QNetworkReply::redirected, &loop, [&](const QUrl& target) {
        progress();
        // Checked again here, before the redirected request leaves.
        if (++redirects > request.maxRedirects) {
            endWith(QStringLiteral("more than %1 redirects").arg(request.maxRedirects), false);
        } else if (!supportedScheme(target)) {
            endWith(QStringLiteral("redirect to an unsupported address (only http: and https:)"), false,
                    app::HttpFailure::UnsupportedAddress);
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

// The final answer's status line and Last-Modified, when an answer came.
void readStatus(QNetworkReply* reply, app::HttpResponse& response) {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return;
    response.received = true;
    response.status = status.toInt();
    response.statusLine =
        "HTTP/1.1 " + std::to_string(response.status) + " " +
        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString();
    const QVariant modified = reply->header(QNetworkRequest::LastModifiedHeader);
    if (modified.isValid()) response.lastModified = modified.toDateTime().toSecsSinceEpoch();
}

// The body when it is whole, and otherwise why not.
void judgeTransfer(QNetworkReply* reply, const Transfer& transfer, const app::HttpRequest& request,
                   app::HttpResponse& response) {
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // A final answer shorter than it announced was cut (the headers of a redirect do not count).
    const bool lengthKept = !length.isValid() || transfer.tooLarge || response.status < 200 ||
                            response.status >= 300 ||
                            static_cast<qint64>(transfer.body.size()) >= length.toLongLong();
    if (transfer.tooLarge) {
        response.bodyTooLarge = true;
    } else if (transfer.ownError.isEmpty() && lengthKept &&
               (error == QNetworkReply::NoError || (response.received && !connectionFailure(error)))) {
        // An HTTP error status still brings its whole body; a cut connection never counts as whole.
        response.complete = true;
        response.body = transfer.body.toStdString();
    }
    if (!transfer.ownError.isEmpty()) {
        response.error = transfer.ownError.toStdString();
        response.unreachable = transfer.ownUnreachable;
        response.failure = transfer.ownFailure;
        response.failureSeconds = transfer.ownSeconds;
    } else if (!transfer.tooLarge && connectionFailure(error)) {
        // Qt's own transfer time-out and an abort both end as "canceled".
        response.error = error == QNetworkReply::OperationCanceledError ? std::string("time-out")
                                                                        : reply->errorString().toStdString();
        response.unreachable = true;
        response.failure = failureOf(error);
        if (response.failure == app::HttpFailure::NoAnswer)
            response.failureSeconds = request.timeoutMs / 1000.0;
    } else if (!transfer.tooLarge && !lengthKept && error == QNetworkReply::NoError) {
        response.error = "the answer ended before its announced length";
        response.unreachable = true;
        response.failure = app::HttpFailure::AnswerCut;
    } else if (error != QNetworkReply::NoError && !response.received) {
        response.error = reply->errorString().toStdString();
        response.failure = failureOf(error);
    }
}

} // namespace

app::HttpResponse QtHttpClient::get(const app::HttpRequest& request) {
    app::HttpResponse response;
    const QUrl url(QString::fromStdString(request.url));
    if (!url.isValid() || !supportedScheme(url) || url.host().isEmpty()) {
        response.error = "unsupported address (only http: and https: are supported)";
        response.unreachable = true;
        response.failure = app::HttpFailure::UnsupportedAddress;
        return response;
    }
    useProxy(manager_, request);
    QNetworkReply* reply = manager_.get(networkRequest(url, request));
    const Transfer transfer = awaitReply(reply, request);
    response.cancelled = transfer.cancelled;
    readStatus(reply, response);
    judgeTransfer(reply, transfer, request, response);
    reply->deleteLater();
    return response;
}

} // namespace tarvik::platform
