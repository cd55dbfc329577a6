// The network part of tarvik-cli: loaded only when a command asks a server.
#include "cli/modules/Modules.h"
#include "platform/QtHttpClient.h"

extern "C" {

__attribute__((visibility("default"))) tarvik::app::HttpClient* tarvikHttpClient() {
    return new tarvik::platform::QtHttpClient;
}
}

static_assert(std::is_same_v<decltype(&tarvikHttpClient), TarvikHttpClient>);
