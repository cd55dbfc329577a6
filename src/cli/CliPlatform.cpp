/*
 * Finds the program folder and today's date for the command line without a window. The
 * executable's folder comes from the /proc/self/exe link, or from the current directory when that
 * link cannot be read. The per-user folder comes from the environment, and
 * app::chooseProgramFolder picks between the two folders. When the per-user folder is chosen, it
 * is seeded from the installed data, and each shipped file renewed over a user's copy is reported
 * on the error stream.
 */
#include "cli/CliPlatform.h"

#include "app/ProgramFolder.h"
#include "draws/DrawDate.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace tarvik::cli {
namespace {

std::filesystem::path perUserFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::filesystem::path folder;
    // $XDG_DATA_HOME counts only when it is an absolute path; an unset, empty or relative one
    // falls back to $HOME/.local/share. An unset or empty HOME falls back to "/".
    if (data && *data == '/') {
        folder = data;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::filesystem::path(home && *home ? home : "/") / ".local" / "share";
    }
    return folder / "Velmora" / "Tarvik";
}

} // namespace

std::string locateProgramFolder() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    // A failed read of the link leaves `error` set, so the current directory stands in for the
    // executable's folder.
    const fs::path exeFolder = error ? fs::current_path() : executable.parent_path();
    const auto choice = app::chooseProgramFolder(exeFolder, perUserFolder());
    if (choice.perUser) {
        const fs::path installed = app::installedDataFolder(exeFolder);
        // An upgrade refreshes the shipped files; a file the user changed is kept beside its new one.
        const auto moved = app::seedProgramFolder(fs::is_directory(installed) ? installed : exeFolder,
                                                  choice.folder, TARVIK_VERSION);
        for (const auto& file : moved)
            std::fprintf(stderr, "tarvik-cli: %s was renewed for version %s; your version is kept as %s\n",
                         file.file.string().c_str(), TARVIK_VERSION, file.keptAs.string().c_str());
    }
    return app::withTrailingSeparator(choice.folder);
}

std::int32_t localToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills `local` without shared static state; tm_year counts from 1900 and tm_mon
    // from 0, hence the two offsets before the civil date becomes a day count.
    localtime_r(&now, &local);
    return serialFromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

} // namespace tarvik::cli
