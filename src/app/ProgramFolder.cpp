/*
 * Picks the folder the program keeps its files in and fills it from the shipped data. A manifest
 * records the version and a digest of each file as it was copied. On each seeding, a file the
 * package changed replaces the copy, and a copy the user edited is first renamed aside.
 * Powerball.dat is never replaced once it exists.
 */
#include "app/ProgramFolder.h"

#include "draws/FileError.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <system_error>

namespace tarvik::app {
namespace fs = std::filesystem;

fs::path installedDataFolder(const fs::path& executableFolder) {
    return executableFolder.parent_path() / "share" / "tarvik";
}

bool isWritableFolder(const fs::path& folder) {
    std::error_code ec;
    // A missing folder, or a path that is not a folder, counts as not writable.
    if (!fs::is_directory(folder, ec)) return false;
    // The clock stamp gives the probe file a name that is unlikely to clash with an existing file;
    // the probe is removed whether or not the write worked.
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
    // The executable's folder is used only when no share/tarvik folder sits beside it and a test
    // write there succeeds; the true flag marks the per-user choice.
    const bool installed = fs::is_directory(installedDataFolder(executableFolder), ec);
    if (!installed && isWritableFolder(executableFolder)) return {executableFolder, false};
    return {perUserFolder, true};
}

namespace {
// The shipped files of a folder or the file itself, as paths relative to the shipped data.
std::vector<fs::path> shippedFiles(const fs::path& shipped) {
    std::vector<fs::path> files;
    std::error_code ec;
    // Shipped names that are missing are skipped, folders are walked recursively, and the sort
    // keeps the order stable between runs.
    for (const char* name : {"land", "Script", "yippee.wav", "Powerball.dat"}) {
        const fs::path from = shipped / name;
        if (fs::is_directory(from, ec)) {
            for (const auto& entry : fs::recursive_directory_iterator(from))
                if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), shipped));
        } else if (fs::is_regular_file(from, ec)) {
            files.emplace_back(name);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// FNV-1a over the file's bytes: enough to tell whether the user changed a file we copied.
std::string fileDigest(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // An unreadable file gives an empty digest.
    if (!in) return {};
    std::uint64_t hash = 14695981039346656037ULL;
    char buffer[8192];
    // The last read fails at end of file but may still have filled part of the buffer, so its
    // gcount() bytes are hashed too.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= 1099511628211ULL;
        }
    }
    char text[17];
    // The 64-bit hash as 16 zero-padded hex digits, plus the terminator, fits the 17 chars.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

struct Manifest {
    std::string version;
    std::map<std::string, std::string> digests; // relative path -> digest as copied
};

Manifest readManifest(const fs::path& file) {
    Manifest manifest;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    // Without a leading "version " line the version stays empty; lines without a tab are ignored,
    // and the rest are read as digest<TAB>path.
    if (std::getline(in, line) && line.rfind("version ", 0) == 0) manifest.version = line.substr(8);
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos) manifest.digests[line.substr(tab + 1)] = line.substr(0, tab);
    }
    return manifest;
}

void writeManifest(const fs::path& file, const Manifest& manifest) {
    // The manifest is written to a sibling "~" file and then renamed over the old one, so a failed
    // write leaves the previous manifest in place.
    const fs::path temporary = file.string() + "~";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << "version " << manifest.version << '\n';
        for (const auto& [path, digest] : manifest.digests)
            out << digest << '\t' << path << '\n';
        if (!out.flush()) throw FileError(temporary, "write", lastSystemError());
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) throw FileError(file, "replace", ec.message());
}

// A free name beside the file for the user's version of it.
fs::path asideName(const fs::path& file, const std::string& oldVersion) {
    // For example, land/x.txt with old version 1.2 becomes land/x.txt.user-1.2, then -2, -3 while
    // those names are taken; symlink_status makes a dangling link count as taken.
    const std::string base = file.string() + ".user-" + (oldVersion.empty() ? "old" : oldVersion);
    fs::path name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

void copyShipped(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    if (ec) throw FileError(to.parent_path(), "create the folder", ec.message());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) throw FileError(to, "copy to", ec.message());
}
} // namespace

std::vector<MovedAside> seedProgramFolder(const fs::path& shipped, const fs::path& target,
                                          const std::string& version) {
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec) throw FileError(target, "create the folder", ec.message());
    std::vector<MovedAside> moved;
    // Without shipped data the target folder is still created, but no file and no manifest is
    // written.
    if (!fs::is_directory(shipped, ec)) return moved;
    const fs::path manifestFile = target / ShippedManifestName;
    const Manifest before = readManifest(manifestFile);
    const bool upgrade = before.version != version;
    Manifest after{version, {}};
    for (const fs::path& relative : shippedFiles(shipped)) {
        const fs::path from = shipped / relative;
        const fs::path to = target / relative;
        const std::string key = relative.generic_string();
        const std::string digest = fileDigest(from);
        after.digests[key] = digest;
        // A file missing from the target is always copied.
        if (!fs::exists(fs::symlink_status(to, ec))) {
            copyShipped(from, to);
            continue;
        }
        // The draws are the user's own, whatever the version; so is every file the package did not
        // change (a newer package may keep the version number: its files are compared).
        const auto known = before.digests.find(key);
        // For example, with the same version and a recorded digest abc that now reads def, the
        // file counts as changed; a file with no recorded entry counts as changed only on an
        // upgrade.
        const bool shippedChanged = upgrade || (known != before.digests.end() && known->second != digest);
        if (!shippedChanged || key == "Powerball.dat") continue;
        const std::string now = fileDigest(to);
        // A target that already matches the shipped bytes is left alone.
        if (now == digest) continue;
        // A copy that still matches the recorded digest was not edited and is overwritten;
        // otherwise, or when nothing was recorded, the user's copy is renamed aside first.
        if (known == before.digests.end() || known->second != now) {
            const fs::path aside = asideName(to, before.version);
            fs::rename(to, aside, ec);
            if (ec) throw FileError(to, "rename", ec.message());
            moved.push_back({to, aside});
        }
        copyShipped(from, to);
    }
    // The manifest is rewritten only when the version or a digest changed, or when it is missing.
    if (upgrade || after.digests != before.digests || !fs::exists(manifestFile, ec))
        writeManifest(manifestFile, after);
    return moved;
}

std::string withTrailingSeparator(const fs::path& folder) {
    std::string text = folder.string();
    // For example, "/opt/x" becomes "/opt/x/", and an empty path becomes the separator alone.
    if (text.empty() ||
        (text.back() != '/' && text.back() != static_cast<char>(fs::path::preferred_separator)))
        text += static_cast<char>(fs::path::preferred_separator);
    return text;
}

} // namespace tarvik::app
