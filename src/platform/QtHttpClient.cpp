#include "platform/QtHttpClient.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace tarvik::platform {

app::HttpResponse QtHttpClient::get(const app::HttpRequest& request) {
    app::HttpResponse response;
    if (request.proxyHost.empty()) {
        manager_.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    } else {
        manager_.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QString::fromStdString(request.proxyHost),
                                        static_cast<quint16>(request.proxyPort)));
    }
    QNetworkRequest qrequest(QUrl(QString::fromStdString(request.url)));
    qrequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          QNetworkRequest::NoLessSafeRedirectPolicy);
    // Qt stops at its limit itself: one more lets exactly maxRedirects redirects be followed.
    qrequest.setMaximumRedirectsAllowed(request.maxRedirects + 1);
    qrequest.setTransferTimeout(request.timeoutMs);
    for (const auto& [name, value] : request.headers)
        qrequest.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));

    QNetworkReply* reply = manager_.get(qrequest);
    QByteArray body;
    bool tooLarge = false;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (tooLarge) {
            reply->readAll();
            return;
        }
        body += reply->readAll();
        if (static_cast<std::size_t>(body.size()) > request.maxBodyBytes) {
            tooLarge = true;
            body.clear();
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();
    if (!tooLarge) body += reply->readAll();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        response.received = true;
        response.status = status.toInt();
        response.statusLine =
            "HTTP/1.1 " + std::to_string(response.status) + " " +
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().toStdString();
        const QVariant modified = reply->header(QNetworkRequest::LastModifiedHeader);
        if (modified.isValid()) response.lastModified = modified.toDateTime().toSecsSinceEpoch();
    }
    if (tooLarge) {
        response.bodyTooLarge = true;
    } else {
        response.body = body.toStdString();
    }
    if (reply->error() != QNetworkReply::NoError && !response.received)
        response.error = reply->errorString().toStdString();
    reply->deleteLater();
    return response;
}

} // namespace tarvik::platform
