#pragma once

#include "app/Ports.h"

#include <QNetworkAccessManager>

namespace tarvik::platform {

// HTTP over QNetworkAccessManager. A request waits in a local event loop, so the window keeps
// repainting and its buttons keep working; cookies stay in the manager's jar for the whole run.
class QtHttpClient : public app::HttpClient {
  public:
    app::HttpResponse get(const app::HttpRequest& request) override;

  private:
    QNetworkAccessManager manager_;
};

} // namespace tarvik::platform
