// The network part of tarvik-cli: loaded only when a command asks a server.
#include "cli/modules/Modules.h"
#include "platform/QtHttpClient.h"

#include <QCoreApplication>

extern "C" {

__attribute__((visibility("default"))) tarvik::app::HttpClient* tarvikHttpClient() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "tarvik-cli";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
    return new tarvik::platform::QtHttpClient;
}
}

static_assert(std::is_same_v<decltype(&tarvikHttpClient), TarvikHttpClient>);
