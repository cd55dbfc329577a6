#include "app/ProgramFolder.h"

#include "draws/FileError.h"

#include <chrono>
#include <fstream>
#include <system_error>

namespace tarvik::app {
namespace fs = std::filesystem;

fs::path installedDataFolder(const fs::path& executableFolder) {
    return executableFolder.parent_path() / "share" / "tarvik";
}

bool isWritableFolder(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path probe = folder / (".tarvik-write-test-" + std::to_string(stamp));
    bool ok = false;
    {
        std::ofstream out(probe, std::ios::binary);
        ok = static_cast<bool>(out << 'x') && static_cast<bool>(out.flush());
    }
    fs::remove(probe, ec);
    return ok;
}

ProgramFolderChoice chooseProgramFolder(const fs::path& executableFolder, const fs::path& perUserFolder) {
    std::error_code ec;
    const bool installed = fs::is_directory(installedDataFolder(executableFolder), ec);
    if (!installed && isWritableFolder(executableFolder)) return {executableFolder, false};
    return {perUserFolder, true};
}

void seedProgramFolder(const fs::path& shipped, const fs::path& target) {
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec) throw FileError(target, "create the folder", ec.message());
    if (!fs::is_directory(shipped, ec)) return;
    for (const char* name : {"land", "Script", "yippee.wav", "Powerball.dat"}) {
        const fs::path from = shipped / name;
        const fs::path to = target / name;
        if (!fs::exists(from, ec)) continue;
        if (fs::is_directory(from, ec)) {
            fs::create_directories(to, ec);
            if (ec) throw FileError(to, "create the folder", ec.message());
            for (const auto& entry : fs::recursive_directory_iterator(from)) {
                const fs::path dest = to / fs::relative(entry.path(), from);
                if (entry.is_directory()) {
                    fs::create_directories(dest, ec);
                } else if (!fs::exists(dest)) {
                    fs::copy_file(entry.path(), dest, ec);
                }
                if (ec) throw FileError(dest, "copy to", ec.message());
            }
        } else if (!fs::exists(to, ec)) {
            fs::copy_file(from, to, ec);
            if (ec) throw FileError(to, "copy to", ec.message());
        }
    }
}

std::string withTrailingSeparator(const fs::path& folder) {
    std::string text = folder.string();
    if (text.empty() ||
        (text.back() != '/' && text.back() != static_cast<char>(fs::path::preferred_separator)))
        text += static_cast<char>(fs::path::preferred_separator);
    return text;
}

} // namespace tarvik::app
