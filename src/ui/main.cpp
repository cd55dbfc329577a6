#include "app/GameSession.h"
#include "app/Languages.h"
#include "app/ShellControls.h"
#include "app/TForm1.h"
#include "platform/ProgramLocation.h"
#include "platform/QtHttpClient.h"
#include "platform/QtSettingsStore.h"
#include "platform/SystemClock.h"
#include "ui/MainWindow.h"
#include "ui/QtPorts.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Without a display the toolkit would abort with a long message; say it in one line instead.
bool displayAvailable() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
#else
    return true;
#endif
}

} // namespace

int main(int argc, char** argv) {
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "tarvik: no display found; start it on a desktop, or without one as: xvfb-run -a %s\n",
                     argv[0]);
        return 1;
    }
    QApplication application(argc, argv);
    tarvik::platform::setApplicationIdentity();
    QGuiApplication::setDesktopFileName("tarvik");
    // The name the desktop shows for the running program (its task-bar entry, its windows' titles).
    QGuiApplication::setApplicationDisplayName(QString::fromUtf8(tarvik::app::shell::ApplicationTitle));
    // The desktop's own font and size are used as they are.

    tarvik::platform::ProgramLocation location;
    try {
        location = tarvik::platform::locateProgramFolder();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "Tarvik", QString::fromStdString(e.what()));
        return 1;
    }

    tarvik::ui::QtDialogs dialogs;
    tarvik::ui::QtEventPump pump;
    tarvik::platform::SystemClock clock;
    tarvik::ui::QtDesktop desktop;
    std::optional<tarvik::platform::QtSettingsStore> settings, helperSettings;
    try {
        settings.emplace();
        helperSettings.emplace("Velmora", "Klikomat", "Settings");
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "Tarvik", QString::fromStdString(e.what()));
        return 1;
    }
    tarvik::platform::QtHttpClient http;
    tarvik::app::TForm1 model({dialogs, pump, clock, desktop, *settings, http, *helperSettings},
                              location.folder, location.note);
    model.files.ProgramVersion = tarvik::platform::programVersion();
    const bool languageChosen = settings->contains("Sprache");
    model.FormCreate();
    // A first start speaks the desktop's language where the program has it; the choice is kept.
    if (!languageChosen)
        if (const auto* language =
                tarvik::app::desktopLanguage([](const char* name) { return std::getenv(name); });
            language && language->index != model.window.LanguageIndex)
            model.LanguageClick(language->control);

    tarvik::ui::MainWindow window(model);
    dialogs.setParent(&window);
    dialogs.setMessages(&model.Messages);
    dialogs.setSettings(&*settings);
    window.show();
    if (!location.movedAside.empty()) {
        // After the start, in the language then applied: which of the user's files were kept aside.
        QTimer::singleShot(0, &window, [&model, &dialogs, &location] {
            std::string text = tarvik::app::fillMessage(model.Messages.Get(tarvik::Msg::FilesRefreshed),
                                                        {tarvik::platform::programVersion()});
            for (const auto& moved : location.movedAside)
                text += "\n" + moved.keptAs.string();
            dialogs.showMessage(text);
        });
    }
    return application.exec();
}
