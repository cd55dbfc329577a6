#include "cli/Cli.h"
#include "output/FileAccess.h"
#include "platform/ProgramLocation.h"
#include "platform/QtHttpClient.h"
#include "platform/QtSettingsStore.h"
#include "platform/SystemClock.h"
#include "ui/print/DocumentRenderer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // PDF pages need fonts, which come with the toolkit's GUI part: without a display it runs
    // off screen. Every other command stays with the core part.
    const bool pdf = std::any_of(args.begin(), args.end(), [](const std::string& arg) {
        return arg == "--pdf" || arg.rfind("--pdf=", 0) == 0;
    });
    if (pdf && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application =
        pdf ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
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
    tarvik::platform::QtHttpClient http;
    env.http = &http;
    if (pdf) {
        env.writePdf = [](const tarvik::PrintDocument& page, const std::string& file) {
            // The name is used as given, byte for byte.
            const QByteArray bytes = tarvik::ui::pdfBytes(page);
            if (bytes.isEmpty()) throw std::runtime_error("cannot write \"" + file + "\": PDF");
            tarvik::writeFileReplacing(
                file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        };
    }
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
