#include "output/FileAccess.h"

#include "draws/FileError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>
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
    std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

char foldCase(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// The temporary file being written; removed unless it was renamed into place.
class TemporaryFile {
  public:
    explicit TemporaryFile(const fs::path& target) : target_(target) {
        // Created exclusively, so that no file of the user's is ever taken over.
        for (int n = 0; n < 100; ++n) {
            path_ = target;
            path_ += ".~" + std::to_string(n);
            errno = 0;
            file_ = openFile(path_, "wbx");
            if (file_ || errno != EEXIST) break;
        }
        if (!file_) throw FileError(target, "create", lastSystemError());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (file_) std::fclose(file_);
        if (!renamed_) {
            std::error_code ec;
            fs::remove(path_, ec);
        }
    }

    void write(std::string_view bytes) {
        errno = 0;
        if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail();
        if (std::fflush(file_) != 0) fail();
#ifdef _WIN32
        if (_commit(_fileno(file_)) != 0) fail();
#else
        if (::fsync(fileno(file_)) != 0) fail();
#endif
        std::FILE* f = file_;
        file_ = nullptr;
        if (std::fclose(f) != 0) fail();
    }

    void renameOver() {
        std::error_code ec;
        if (fs::exists(target_, ec)) {
            const auto perms = fs::status(target_, ec).permissions();
            if (!ec) fs::permissions(path_, perms, ec);
        }
        fs::rename(path_, target_, ec); // one step: the old content or the new, never a mix
        if (ec) throw FileError(target_, "replace", ec.message());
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

std::optional<fs::path> findIgnoringCase(const fs::path& folder, std::string_view name, bool foldersOnly) {
    std::error_code ec;
    const fs::path exact = folder / fs::path(std::string(name));
    const auto exactStatus = fs::status(exact, ec);
    if (fs::exists(exactStatus) && (!foldersOnly || fs::is_directory(exactStatus))) return exact;

    std::vector<fs::path> matches;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!equalsIgnoringCase(it->path().filename().string(), name)) continue;
        std::error_code statusError;
        if (foldersOnly && !it->is_directory(statusError)) continue;
        matches.push_back(it->path());
    }
    if (matches.empty()) return std::nullopt;
    return *std::min_element(matches.begin(), matches.end());
}

} // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return foldCase(x) == foldCase(y); });
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           equalsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string readFileBytes(const fs::path& file) {
    errno = 0;
    std::FILE* f = openFile(file, "rb");
    if (!f) throw FileError(file, "open", lastSystemError());
    std::string bytes;
    char buffer[1 << 16];
    std::size_t got = 0;
    errno = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, got);
    const bool failed = std::ferror(f) != 0;
    const std::string cause = failed ? lastSystemError() : std::string();
    std::fclose(f);
    if (failed) throw FileError(file, "read", cause);
    return bytes;
}

std::string readBoundedFile(const fs::path& file, std::size_t maxBytes) {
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
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(f, &std::fclose);
    std::string bytes;
    char buffer[1 << 16];
    std::size_t got = 0;
    errno = 0;
    // A file that grows while it is read stops at the limit too.
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        if (bytes.size() + got > maxBytes) throw tooLarge();
        bytes.append(buffer, got);
    }
    if (std::ferror(f) != 0) throw FileError(file, "read", lastSystemError());
    return bytes;
}

void writeFileReplacing(const fs::path& file, std::string_view bytes) {
    fs::path target = file;
    std::error_code ec;
    if (fs::is_symlink(file, ec)) {
        const fs::path resolved = fs::canonical(file, ec);
        if (!ec) target = resolved;
    }
    TemporaryFile temporary(target);
    temporary.write(bytes);
    temporary.renameOver();
}

std::optional<fs::path> findEntryIgnoringCase(const fs::path& folder, std::string_view name) {
    return findIgnoringCase(folder, name, false);
}

fs::path resolveChildFolder(const fs::path& parent, std::string_view name) {
    if (auto found = findIgnoringCase(parent, name, true)) return *found;
    return parent / fs::path(std::string(name));
}

fs::path ensureChildFolder(const fs::path& parent, std::string_view name) {
    const fs::path folder = resolveChildFolder(parent, name);
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return folder;
    fs::create_directory(folder, ec);
    std::error_code statusError;
    if (fs::is_directory(folder, statusError)) return folder;
    throw FileError(folder, "create the folder",
                    ec ? ec.message() : std::string("a file of that name exists"));
}

} // namespace tarvik
