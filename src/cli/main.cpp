#include "cli/Cli.h"
#include "cli/modules/Modules.h"
#include "output/FileAccess.h"
#include "platform/ProgramLocation.h"
#include "platform/QtSettingsStore.h"
#include "platform/SystemClock.h"

#include <QCoreApplication>
#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// The HTTP client of the network module, loaded on the first request.
class ModuleHttpClient : public tarvik::app::HttpClient {
  public:
    tarvik::app::HttpResponse get(const tarvik::app::HttpRequest& request) override {
        if (!client_) {
            try {
                const auto create = reinterpret_cast<TarvikHttpClient>(
                    tarvik::cli::moduleFunction(tarvik::cli::HttpModule, "tarvikHttpClient"));
                client_.reset(create());
            } catch (const std::exception& e) {
                return tarvik::app::HttpFailure{tarvik::app::HttpFailureKind::ConnectionFailed, e.what()};
            }
        }
        return client_->get(request);
    }

  private:
    std::unique_ptr<tarvik::app::HttpClient> client_;
};

std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv, bool pdf) {
    if (!pdf) return std::make_unique<QCoreApplication>(argc, argv);
    const auto make = reinterpret_cast<TarvikPdfApplication>(
        tarvik::cli::moduleFunction(tarvik::cli::PdfModule, "tarvikPdfApplication"));
    return std::unique_ptr<QCoreApplication>(make(argc, argv));
}

void writePdf(const tarvik::PrintDocument& page, const std::string& file) {
    const auto bytesOf = reinterpret_cast<TarvikPdfBytes>(
        tarvik::cli::moduleFunction(tarvik::cli::PdfModule, "tarvikPdfBytes"));
    std::string bytes;
    // The name is used as given, byte for byte.
    if (!bytesOf(page, bytes)) throw std::runtime_error("cannot write \"" + file + "\": PDF");
    tarvik::writeFileReplacing(file, bytes);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // PDF pages need fonts, which come with the toolkit's GUI part: without a display it runs
    // off screen. Every other command stays with the core part.
    const bool pdf = std::any_of(args.begin(), args.end(), [](const std::string& arg) {
        return arg == "--pdf" || arg.rfind("--pdf=", 0) == 0;
    });
    if (pdf && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application;
    try {
        application = makeApplication(argc, argv, pdf);
    } catch (const std::exception& e) {
        std::cerr << "tarvik-cli: " << e.what() << '\n';
        return 1;
    }
    tarvik::platform::setApplicationIdentity();

    tarvik::cli::Environment env;
    tarvik::platform::SystemClock clock;
    std::optional<tarvik::platform::QtSettingsStore> settings;
    try {
        settings.emplace();
    } catch (const std::exception& e) {
        std::cerr << "tarvik-cli: " << e.what() << '\n';
        return 1;
    }
    env.systemToday = clock.today();
    env.settings = &*settings;
    ModuleHttpClient http;
    env.http = &http;
    if (pdf) env.writePdf = writePdf;
    bool ownFolderNeeded = true;
    for (std::size_t i = 0; i < args.size(); ++i)
        if ((args[i] == "--dir" && i + 1 < args.size()) || args[i].rfind("--dir=", 0) == 0)
            ownFolderNeeded = false;
    if (ownFolderNeeded) {
        try {
            env.defaultProgramFolder = tarvik::platform::locateProgramFolder().folder;
        } catch (const std::exception& e) {
            std::cerr << "tarvik-cli: " << e.what() << '\n';
            return 1;
        }
    }
    return tarvik::cli::run(args, env, std::cout, std::cerr);
}
