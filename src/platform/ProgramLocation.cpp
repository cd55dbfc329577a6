/*
 * Gives the application its identity and picks the folder the program writes to. It prefers the
 * executable's folder and falls back to the per-user data location when app::chooseProgramFolder
 * says so. The per-user folder is seeded from the installed data folder if that exists, and from
 * the executable's folder otherwise. That seeding reports which of the user's changed files were
 * moved aside, and a note names the executable's folder.
 */
#include "platform/ProgramLocation.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace tarvik::platform {

// This must run before locateProgramFolder, because the per-user data location is derived from
// these names.
void setApplicationIdentity() {
    QCoreApplication::setOrganizationName("Velmora");
    QCoreApplication::setApplicationName("Tarvik");
    QCoreApplication::setApplicationVersion(programVersion());
}

const char* programVersion() {
    // The version comes from TARVIK_VERSION, which is fixed at build time.
    return TARVIK_VERSION;
}

ProgramLocation locateProgramFolder() {
    namespace fs = std::filesystem;
    const fs::path exeFolder = QCoreApplication::applicationDirPath().toStdString();
    const fs::path perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    const auto choice = app::chooseProgramFolder(exeFolder, perUser);
    ProgramLocation location;
    location.folder = app::withTrailingSeparator(choice.folder);
    if (choice.perUser) {
        const fs::path installed = app::installedDataFolder(exeFolder);
        // The version is passed to seeding, and the installed data folder is preferred as the
        // source when it is a directory.
        location.movedAside = app::seedProgramFolder(fs::is_directory(installed) ? installed : exeFolder,
                                                     choice.folder, programVersion());
        location.note =
            "(Benutzerordner, da der Ordner des Programms nicht beschreibbar ist: " + exeFolder.string() +
            ")";
    }
    return location;
}

} // namespace tarvik::platform
