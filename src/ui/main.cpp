#include "app/TForm1.h"
#include "platform/ProgramLocation.h"
#include "platform/QtHttpClient.h"
#include "platform/QtSettingsStore.h"
#include "platform/SystemClock.h"
#include "ui/MainWindow.h"
#include "ui/QtPorts.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>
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

    QFont font("Arial");
    font.setPixelSize(13);
    font.setStyleHint(QFont::SansSerif); // falls back to the desktop's sans-serif font
    QApplication::setFont(font);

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
    model.FormCreate();

    tarvik::ui::MainWindow window(model);
    dialogs.setParent(&window);
    dialogs.setMessages(&model.Messages);
    window.show();
    return application.exec();
}
