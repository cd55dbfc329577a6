#include "cli/Cli.h"
#include "platform/ProgramLocation.h"
#include "platform/QtHttpClient.h"
#include "platform/QtSettingsStore.h"
#include "platform/SystemClock.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    tarvik::platform::setApplicationIdentity();
    std::vector<std::string> args(argv + 1, argv + argc);

    tarvik::cli::Environment env;
    tarvik::platform::SystemClock clock;
    tarvik::platform::QtSettingsStore settings;
    env.systemToday = clock.today();
    env.settings = &settings;
    tarvik::platform::QtHttpClient http;
    env.http = &http;
    bool ownFolderNeeded = true;
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--dir") ownFolderNeeded = false;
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
