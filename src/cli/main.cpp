#include "cli/Cli.h"
#include "cli/CliCommon.h"
#include "cli/CliPlatform.h"
#include "cli/SettingsFile.h"
#include "cli/modules/Modules.h"
#include "output/FileAccess.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

// tarvik-cli starts without the toolkit: the settings store is read directly, and the toolkit's
// parts come with the modules of the commands that need them (PDF pages, the update).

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

void writePdf(const tarvik::PrintDocument& page, const std::string& file) {
    const auto bytesOf = reinterpret_cast<TarvikPdfBytes>(
        tarvik::cli::moduleFunction(tarvik::cli::PdfModule, "tarvikPdfBytes"));
    std::string bytes;
    // The name is used as given, byte for byte.
    if (!bytesOf(page, bytes)) throw std::runtime_error("cannot write \"" + file + "\": PDF");
    // "-" is the standard output, for every command and game.
    if (file == "-") {
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        tarvik::cli::checkWritten(std::cout);
        return;
    }
    tarvik::writeFileReplacing(file, bytes);
}

bool hasOption(const std::vector<std::string>& args, const std::string& option) {
    return std::any_of(args.begin(), args.end(), [&](const std::string& arg) {
        return arg == option || arg.rfind(option + "=", 0) == 0;
    });
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    tarvik::cli::Environment env;
    std::optional<tarvik::cli::SettingsFile> settings;
    try {
        // PDF pages need fonts, which come with the toolkit's GUI part: without a display it runs
        // off screen.
        if (hasOption(args, "--pdf")) {
            if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
            reinterpret_cast<TarvikPdfApplication>(
                tarvik::cli::moduleFunction(tarvik::cli::PdfModule, "tarvikPdfApplication"))(argc, argv);
            env.writePdf = writePdf;
        }
        settings.emplace();
        if (!hasOption(args, "--dir")) env.defaultProgramFolder = tarvik::cli::locateProgramFolder();
    } catch (const std::exception& e) {
        std::cerr << "tarvik-cli: " << e.what() << '\n';
        return 1;
    }
    env.systemToday = tarvik::cli::localToday();
    env.settings = &*settings;
    ModuleHttpClient http;
    env.http = &http;
    return tarvik::cli::run(args, env, std::cout, std::cerr);
}
