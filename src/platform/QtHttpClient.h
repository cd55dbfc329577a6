#pragma once

#include "app/Ports.h"

#include <QNetworkAccessManager>

namespace tarvik::platform {

// HTTP for the window and the command line. http: goes over a socket of our own, which frames each
// answer's body itself; https: goes through QNetworkAccessManager. A request waits in a local event
// loop, so the window keeps repainting and its buttons keep working; cookies stay in the manager's
// jar for the whole run, whichever way a request goes.
class QtHttpClient : public app::HttpClient {
  public:
    app::HttpResponse get(const app::HttpRequest& request) override;

  private:
    app::HttpResponse secureGet(const QUrl& url, const app::HttpRequest& request);

    QNetworkAccessManager manager_;
};

} // namespace tarvik::platform
