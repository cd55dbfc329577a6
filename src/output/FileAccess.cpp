/*
 * Reads and writes the player's files while keeping the program's own files out of reach.
 * writeFileReplacing refuses any path that ownFileRole matches against a registry guarded by a
 * mutex. protectProgramFolder and protectOwnFile fill that registry, and the folders' current
 * contents are added to it. After that check, the link is followed through outputTarget. Pipes and
 * character devices are written in place; any other target gets a fresh temporary file that is
 * synced and then renamed over it. Reads take a whole file, or a file capped at a byte limit.
 * Lookups that ignore case find child folders and entries whatever their spelling.
 */
#include "output/FileAccess.h"

#include "draws/FileError.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvik {
namespace fs = std::filesystem;

namespace {

std::FILE* openFile(const fs::path& path, const char* mode) {
#ifdef _WIN32
    // _wfopen needs a wide mode string; widening each char works because the modes used here are
    // ASCII letters.
    std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

char foldCase(char ch) {
    // Only ASCII letters fold, so bytes of UTF-8 sequences must match exactly.
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// A name no other file is likely to have: a random part that differs between processes and calls.
std::string uniqueSuffix() {
    static std::atomic<std::uint64_t> counter{0};
    static const std::uint64_t seed = std::random_device{}();
    // Each call mixes the per-process seed, a running counter and the clock, so two calls in one
    // process differ even within one clock tick.
    std::mt19937_64 random(
        seed ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ULL) ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix(8, 'x');
    for (char& ch : suffix)
        ch = Letters[random() % (sizeof Letters - 1)];
    return suffix;
}

// The temporary file being written; removed unless it was renamed into place.
class TemporaryFile {
  public:
    explicit TemporaryFile(const fs::path& target) : target_(target) {
        // Created exclusively under a fresh name, so that no file or planted link is ever taken
        // over and no leftover name stands in the way.
        for (int n = 0; n < 100 && !file_; ++n) {
            path_ = target;
            path_ += ".tmp-" + uniqueSuffix();
            // errno is cleared so that the check below and lastSystemError see only this attempt's
            // error.
            errno = 0;
#ifdef _WIN32
            file_ = openFile(path_, "wbx");
#else
            // O_EXCL together with O_NOFOLLOW fails rather than open an existing file or link at
            // that name.
            const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0) {
                file_ = ::fdopen(fd, "wb");
                // If wrapping the descriptor fails, the file just made is closed and removed.
                // errno is then restored, so the loop reads the fdopen error and not one from
                // close or unlink.
                if (!file_) {
                    const int error = errno;
                    ::close(fd);
                    ::unlink(path_.c_str());
                    errno = error;
                }
            }
#endif
            if (!file_ && errno != EEXIST) break;
        }
        // After 100 clashes, or on the first other error, nothing has been created and the target
        // is untouched.
        if (!file_) throw FileError(target, "create", lastSystemError());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // file_ is still open only if write did not reach its close. The temporary file is removed
    // unless renameOver succeeded, so a failed write leaves no stray file.
    ~TemporaryFile() {
        if (file_) std::fclose(file_);
        if (!renamed_) {
            std::error_code ec;
            fs::remove(path_, ec);
        }
    }

    // Call once, before renameOver. It flushes, syncs to disk and closes the file, so the rename
    // publishes content that is already on disk.
    void write(std::string_view bytes) {
        errno = 0;
        // Empty bytes skip fwrite and leave an empty file.
        if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail();
        if (std::fflush(file_) != 0) fail();
#ifdef _WIN32
        if (_commit(_fileno(file_)) != 0) fail();
#else
        if (::fsync(fileno(file_)) != 0) fail();
#endif
        // file_ is cleared before fclose, so the destructor never closes it a second time, even
        // when fclose fails.
        std::FILE* f = file_;
        file_ = nullptr;
        if (std::fclose(f) != 0) fail();
    }

    void renameOver() {
        std::error_code ec;
        // An existing target's permission bits are copied to the temporary file. If this fails,
        // the failure is ignored, and the new file keeps the mode it was created with.
        if (fs::exists(target_, ec)) {
            const auto perms = fs::status(target_, ec).permissions();
            if (!ec) fs::permissions(path_, perms, ec);
        }
        fs::rename(path_, target_, ec); // one step: the old content or the new, never a mix
        if (ec) throw FileError(target_, "replace", ec.message());
        // From here on the destructor leaves the path alone, because it now names the target.
        renamed_ = true;
    }

  private:
    [[noreturn]] void fail() {
        throw FileError(target_, "write", lastSystemError());
    }

    fs::path target_;
    fs::path path_;
    std::FILE* file_ = nullptr;
    bool renamed_ = false;
};

// The program's own files, as the program registered them when it started.
struct ProtectedFolder {
    // Stored absolute, as protectProgramFolder makes it; the folder's protected contents are
    // listed again at each check.
    fs::path folder;
    std::string drawFileName;
};

struct OwnFileRegistry {
    std::mutex mutex;
    std::vector<ProtectedFolder> folders;
    // Single files, each with an absolute path and the role that a refusal names.
    std::vector<std::pair<fs::path, std::string>> files;
};

OwnFileRegistry& ownFileRegistry() {
    static OwnFileRegistry registry;
    return registry;
}

fs::path absoluteOf(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    // Falls back to the path as given when it cannot be made absolute.
    return ec ? path : absolute;
}

struct OwnFile {
    fs::path path;
    std::string role;
};

std::optional<fs::path> findIgnoringCase(const fs::path& folder, std::string_view name, bool foldersOnly);

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// What an entry of the program's folder is to the program, by its name: the files it reads or
// writes beside its draw file. Nothing for the player's other files (a report, a ticket file).
std::optional<std::string> folderEntryRole(const std::string& name, const std::string& drawFileName) {
    // The tests run in this order and the first match gives the role, so "x.lock" is a lock
    // whatever else its name holds.
    if (endsWithIgnoringCase(name, ".draws")) return "a game's draw file";
    if (endsWithIgnoringCase(name, ".ledger")) return "a game's ledger";
    if (endsWithIgnoringCase(name, ".lock")) return "the lock of a draw file";
    if (endsWithIgnoringCase(name, ".game")) return "a game's description";
    if (startsWithIgnoringCase(name, "prizes.")) return "a game's prize table";
    // Example: with the draw file "main.draws", the name "main.draws.bak2" matches the first test.
    if (startsWithIgnoringCase(name, drawFileName + ".bak") || name.find(".draws.bak") != std::string::npos)
        return "the backup a repair made of a draw file";
    if (endsWithIgnoringCase(name, ".wav")) return "a sound of the program";
    // Matched exactly, case included, unlike the other names.
    if (name == ".tarvik-shipped") return "the list of the program's shipped files";
    return std::nullopt;
}

// Every protected file as it stands now: the registered ones, and what the program folders hold.
std::vector<OwnFile> currentOwnFiles(OwnFiles own) {
    // The registry is copied under the lock and the folders are scanned afterwards, so listing
    // folders never holds the mutex.
    std::vector<ProtectedFolder> folders;
    std::vector<OwnFile> result;
    {
        OwnFileRegistry& registry = ownFileRegistry();
        const std::lock_guard<std::mutex> lock(registry.mutex);
        folders = registry.folders;
        for (const auto& [path, role] : registry.files)
            result.push_back({path, role});
    }
    for (const ProtectedFolder& entry : folders) {
        const fs::path drawFile = entry.folder / entry.drawFileName;
        result.push_back({drawFile, "the program's draw file"});
        // The lock name is the draw file's name plus ".lock". It is listed both for the path as
        // registered and for where a link leads.
        result.push_back({fs::path(drawFile.string() + ".lock"), "the lock of the program's draw file"});
        std::error_code ec;
        // The lock lies beside the file the draw file's link leads to.
        const fs::path resolved = fs::canonical(drawFile, ec);
        // A draw file that does not exist yet has no canonical path, so only the first lock path
        // is listed for it.
        if (!ec)
            result.push_back({fs::path(resolved.string() + ".lock"), "the lock of the program's draw file"});
        fs::directory_iterator it(entry.folder, ec);
        // A folder that cannot be read, or an error partway through, ends the scan quietly with
        // what was listed so far.
        for (; !ec && it != fs::directory_iterator(); it.increment(ec))
            if (auto role = folderEntryRole(it->path().filename().string(), entry.drawFileName))
                result.push_back({it->path(), *role});
        const auto scripts = findIgnoringCase(entry.folder, "Script", true);
        // Click scripts are protected unless the caller allows them; language files follow the
        // same rule below, for this folder only.
        if (scripts && own != OwnFiles::ClickScriptsAllowed) {
            std::error_code scriptError;
            fs::directory_iterator script(*scripts, scriptError);
            for (; !scriptError && script != fs::directory_iterator(); script.increment(scriptError))
                result.push_back({script->path(), "a click script of the program"});
        }
        if (own == OwnFiles::LanguageFilesAllowed) continue;
        const auto land = findIgnoringCase(entry.folder, "land", true);
        if (!land) continue;
        std::error_code landError;
        fs::directory_iterator language(*land, landError);
        for (; !landError && language != fs::directory_iterator(); language.increment(landError))
            result.push_back({language->path(), "a language file of the program"});
    }
    return result;
}

// Where an output really goes: a link is followed to its final target unless another user planted
// it in a shared folder; a link whose target is missing is refused rather than replaced.
fs::path outputTarget(const fs::path& file) {
    std::error_code ec;
    // A path that is not a link, including one that does not exist, is used as given.
    if (!fs::is_symlink(fs::symlink_status(file, ec))) return file;
#ifndef _WIN32
    struct stat link {};
    struct stat folder {};
    const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // The link is refused when its folder is both sticky and writable by all, and the link is
    // owned by none of this user, the folder's owner or root.
    if (::lstat(file.c_str(), &link) == 0 && ::stat(parent.c_str(), &folder) == 0 &&
        (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) && link.st_uid != ::geteuid() &&
        link.st_uid != folder.st_uid && link.st_uid != 0)
        throw FileError(file, "write",
                        "it is a link of another user in a shared folder, which is not followed");
#endif
    const fs::path resolved = fs::canonical(file, ec);
    if (!ec) return resolved;
    // A dangling link is reported with where it points. If read_symlink fails, that error is
    // ignored and the message shows an empty target.
    if (ec == std::errc::no_such_file_or_directory) {
        std::error_code linkError;
        const fs::path leadsTo = fs::read_symlink(file, linkError);
        throw FileError(file, "write", "it is a link to \"" + leadsTo.string() + "\", which does not exist");
    }
    // Any other failure to resolve the link is reported with the system's message.
    throw FileError(file, "follow the link", ec.message());
}

#ifndef _WIN32
// A pipe or a character device gets the bytes in place: it is never replaced by a regular file.
// A pipe that no program reads is refused rather than waited for.
void writeInPlace(const fs::path& file, std::string_view bytes) {
    errno = 0;
    // O_NONBLOCK makes opening a FIFO with no reader fail at once with ENXIO instead of waiting.
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENXIO) throw FileError(file, "write to", "it is a pipe that no program reads");
        throw FileError(file, "write to", lastSystemError());
    }
    struct stat info {};
    // The type is checked again on the open descriptor, so a path that was swapped since the
    // caller's stat is refused.
    if (::fstat(fd, &info) != 0 || !(S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode))) {
        ::close(fd);
        throw FileError(file, "write to", "it is not a regular file");
    }
    const int status = ::fcntl(fd, F_GETFL);
    // Blocking is turned back on for the writes, so a full pipe waits instead of failing with
    // EAGAIN. If the flags cannot be read, the writes stay non-blocking.
    if (status != -1) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A write cut short by a signal is retried; a short write resumes where it stopped.
        if (wrote < 0 && errno == EINTR) continue;
        // A zero-byte write counts as a failure, so the loop cannot spin forever.
        if (wrote <= 0) {
            const std::string cause = wrote < 0 ? lastSystemError() : std::string("nothing was written");
            ::close(fd);
            throw FileError(file, "write to", cause);
        }
        done += static_cast<std::size_t>(wrote);
    }
    // close can report a deferred write error, so its result is checked too.
    if (::close(fd) != 0) throw FileError(file, "write to", lastSystemError());
}
#endif

std::optional<fs::path> findIgnoringCase(const fs::path& folder, std::string_view name, bool foldersOnly) {
    std::error_code ec;
    const fs::path exact = folder / fs::path(std::string(name));
    const auto exactStatus = fs::status(exact, ec);
    // The exact spelling wins when it exists (and, with foldersOnly, is a folder), and then the
    // folder is never listed.
    if (fs::exists(exactStatus) && (!foldersOnly || fs::is_directory(exactStatus))) return exact;

    std::vector<fs::path> matches;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!equalsIgnoringCase(it->path().filename().string(), name)) continue;
        std::error_code statusError;
        // An entry whose status cannot be read is skipped when only folders are wanted.
        if (foldersOnly && !it->is_directory(statusError)) continue;
        matches.push_back(it->path());
    }
    if (matches.empty()) return std::nullopt;
    // With several spellings, such as "Land" and "land", the smallest in path order is taken, so
    // the result does not depend on listing order.
    return *std::min_element(matches.begin(), matches.end());
}

} // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return foldCase(x) == foldCase(y); });
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    // Example: "Game.DRAWS" with ".draws" compares the last six characters, and they match.
    return text.size() >= suffix.size() &&
           equalsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string readFileBytes(const fs::path& file) {
    errno = 0;
    std::FILE* f = openFile(file, "rb");
    if (!f) throw FileError(file, "open", lastSystemError());
    std::string bytes;
    // Reads in 64 KiB chunks until fread returns 0, which happens at end of file or on an error;
    // ferror tells which.
    char buffer[1 << 16];
    std::size_t got = 0;
    errno = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, got);
    const bool failed = std::ferror(f) != 0;
    // The cause is taken before fclose, which could change errno.
    const std::string cause = failed ? lastSystemError() : std::string();
    std::fclose(f);
    if (failed) throw FileError(file, "read", cause);
    return bytes;
}

std::string readBoundedFile(const fs::path& file, std::size_t maxBytes) {
    // Makes one error for both size checks: the one before reading and the one during it.
    const auto tooLarge = [&] {
        return FileError(file, "read", "it is larger than " + std::to_string(maxBytes) + " bytes");
    };
#ifdef _WIN32
    errno = 0;
    std::FILE* f = openFile(file, "rb");
    if (!f) throw FileError(file, "open", lastSystemError());
#else
    // Opened without waiting, so that a pipe cannot block; only a regular file is read.
    errno = 0;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw FileError(file, "open", lastSystemError());
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw FileError(file, "read", "it is not a regular file");
    }
    // The size is checked first, so a large file is refused without being read. A limit of 0 still
    // accepts an empty file.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        throw tooLarge();
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        const std::string cause = lastSystemError();
        ::close(fd);
        throw FileError(file, "open", cause);
    }
#endif
    // The unique_ptr closes the file on every exit, including the throws below; closing the FILE
    // also closes fd.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(f, &std::fclose);
    std::string bytes;
    char buffer[1 << 16];
    std::size_t got = 0;
    errno = 0;
    // A file that grows while it is read stops at the limit too.
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        // Example: with a 100-byte limit, a file that grew to 150 bytes fails on the first chunk,
        // since 0 + 150 > 100.
        if (bytes.size() + got > maxBytes) throw tooLarge();
        bytes.append(buffer, got);
    }
    if (std::ferror(f) != 0) throw FileError(file, "read", lastSystemError());
    return bytes;
}

void protectProgramFolder(const fs::path& folder, const std::string& drawFileName) {
    OwnFileRegistry& registry = ownFileRegistry();
    // Making the path absolute turns a relative and an absolute spelling of one folder into one
    // entry; a repeated pair is stored once.
    const ProtectedFolder entry{absoluteOf(folder), drawFileName};
    const std::lock_guard<std::mutex> lock(registry.mutex);
    for (const ProtectedFolder& known : registry.folders)
        if (known.folder == entry.folder && known.drawFileName == entry.drawFileName) return;
    registry.folders.push_back(entry);
}

void protectOwnFile(const fs::path& file, const std::string& role) {
    OwnFileRegistry& registry = ownFileRegistry();
    std::pair<fs::path, std::string> entry{absoluteOf(file), role};
    const std::lock_guard<std::mutex> lock(registry.mutex);
    // A pair with the same path and role is stored once; the same path with another role adds a
    // second entry.
    if (std::find(registry.files.begin(), registry.files.end(), entry) == registry.files.end())
        registry.files.push_back(std::move(entry));
}

std::optional<std::string> ownFileRole(const fs::path& file, OwnFiles own) {
    std::error_code ec;
    // An existing path is compared by file identity and a missing one by its resolved spelling,
    // because equivalent needs both files to exist.
    const bool exists = fs::exists(file, ec);
    const fs::path resolved = fs::weakly_canonical(absoluteOf(file), ec);
    for (const OwnFile& candidate : currentOwnFiles(own)) {
        std::error_code sameError;
        if (exists) {
            // The same file under any name: a link, a hard link, another spelling of the path.
            if (fs::equivalent(file, candidate.path, sameError) && !sameError) return candidate.role;
        } else if (fs::weakly_canonical(candidate.path, sameError) == resolved && !sameError) {
            return candidate.role;
        }
    }
    return std::nullopt;
}

void writeFileReplacing(const fs::path& file, std::string_view bytes, OwnFiles own) {
    // Checked first, on the path as given; equivalent follows links, so a link to an own file is
    // refused as well.
    if (const auto role = ownFileRole(file, own))
        throw FileError(file, "write", "it is " + *role + "; choose another file");
    const fs::path target = outputTarget(file);
#ifndef _WIN32
    struct stat info {};
    // When stat fails, as for a missing target, the code falls through and creates a new regular
    // file.
    if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        if (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode)) return writeInPlace(target, bytes);
        throw FileError(target, "replace",
                        S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "it is not a regular file");
    }
#endif
    // The temporary name is the target's path plus a suffix, so it lies in the same folder and the
    // rename stays within one file system.
    TemporaryFile temporary(target);
    temporary.write(bytes);
    temporary.renameOver();
}

std::optional<fs::path> findEntryIgnoringCase(const fs::path& folder, std::string_view name) {
    return findIgnoringCase(folder, name, false);
}

fs::path resolveChildFolder(const fs::path& parent, std::string_view name) {
    if (auto found = findIgnoringCase(parent, name, true)) return *found;
    // When nothing matches, this returns the name as given under parent, whether or not it exists.
    return parent / fs::path(std::string(name));
}

fs::path ensureChildFolder(const fs::path& parent, std::string_view name) {
    const fs::path folder = resolveChildFolder(parent, name);
    std::error_code ec;
    // An existing folder with any case spelling is reused.
    if (fs::is_directory(folder, ec)) return folder;
    fs::create_directory(folder, ec);
    std::error_code statusError;
    // The folder is checked again rather than relying on ec, so a folder that another process made
    // at the same moment still counts.
    if (fs::is_directory(folder, statusError)) return folder;
    throw FileError(folder, "create the folder",
                    ec ? ec.message() : std::string("a file of that name exists"));
}

} // namespace tarvik
