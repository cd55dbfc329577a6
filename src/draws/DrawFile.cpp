#include "draws/DrawFile.h"

#include "draws/FileError.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvik {
namespace {

// Owns a C stream and closes it on every path; close errors are reported by close().
class CFile {
  public:
    CFile(const std::filesystem::path& path, const char* mode, const char* action) : path_(path) {
        errno = 0;
#ifdef _WIN32
        std::wstring wmode(mode, mode + std::char_traits<char>::length(mode));
        file_ = _wfopen(path.c_str(), wmode.c_str());
#else
        file_ = std::fopen(path.c_str(), mode);
#endif
        if (!file_) throw FileError(path, action, lastSystemError());
    }
    CFile(const std::filesystem::path& path, std::FILE* file) : path_(path), file_(file) {}
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    ~CFile() {
        if (file_) std::fclose(file_);
    }

    std::FILE* get() const {
        return file_;
    }

    void seek(long offset, const char* action) {
        if (std::fseek(file_, offset, SEEK_SET) != 0) throw FileError(path_, action, lastSystemError());
    }

    void write(const void* data, std::size_t size, const char* action) {
        errno = 0;
        if (size != 0 && std::fwrite(data, 1, size, file_) != size)
            throw FileError(path_, action, lastSystemError());
    }

    // Flushes the stream and the operating system's buffers.
    void sync(const char* action) {
        errno = 0;
        if (std::fflush(file_) != 0) throw FileError(path_, action, lastSystemError());
#ifdef _WIN32
        if (_commit(_fileno(file_)) != 0) throw FileError(path_, action, lastSystemError());
#else
        if (::fsync(fileno(file_)) != 0) throw FileError(path_, action, lastSystemError());
#endif
    }

    void close(const char* action) {
        std::FILE* f = file_;
        file_ = nullptr;
        errno = 0;
        if (std::fclose(f) != 0) throw FileError(path_, action, lastSystemError());
    }

  private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
};

#ifndef _WIN32
// Opens a regular file (following links) without ever waiting: a pipe or a device is refused
// before anything is read from or written to it.
int openRegular(const std::filesystem::path& path, int flags, const char* action) {
    errno = 0;
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) throw FileError(path, action, lastSystemError());
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw FileError(path, action, "it is not a regular file");
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status != -1) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

std::FILE* streamOf(const std::filesystem::path& path, int fd, const char* mode, const char* action) {
    std::FILE* file = ::fdopen(fd, mode);
    if (!file) {
        const std::string cause = lastSystemError();
        ::close(fd);
        throw FileError(path, action, cause);
    }
    return file;
}

// Anything but a regular file in place of the draw file is refused, also when it is to be created.
void refuseIfNotRegular(const std::filesystem::path& path, const char* action) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        throw FileError(path, action, "it is not a regular file");
}
#endif

// Where the records really live: a link is followed to its final target, so that the link stays.
// A link whose target is missing is refused: writing would replace the link, not fill its target.
std::filesystem::path resolvedTarget(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) return file;
    if (!std::filesystem::exists(file, ec) && !ec) {
        std::error_code linkError;
        const auto leadsTo = std::filesystem::read_symlink(file, linkError);
        throw FileError(file, "write", "it is a link to \"" + leadsTo.string() + "\", which does not exist");
    }
    const auto target = std::filesystem::weakly_canonical(file, ec);
    if (ec) throw FileError(file, "follow the link", ec.message());
    return target;
}

// Flushes a folder's entries (the rename) to disk; file systems that cannot do it are no error.
void syncFolder(const std::filesystem::path& folder) {
#ifndef _WIN32
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    (void)folder;
#endif
}

#ifndef _WIN32
// Removes the temporary files that writers of `target` killed before they could rename or remove
// them left behind. A writer holds a lock on its temporary file from its creation to its rename,
// so a file of the name pattern that can be locked belongs to no live writer (and the caller, who
// holds the writer lock, is the only writer of the file now).
void removeStaleTemporaries(const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + ".tmp-";
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    std::error_code ec;
    for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end;
         entry.increment(ec)) {
        const std::string name = entry->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        const int fd =
            ::open(entry->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue; // a link or a name gone meanwhile is left alone
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(entry->path().c_str());
        ::close(fd);
    }
}
#endif

// The records encoded and written a block at a time: a long history is not held twice in memory.
void writeRecords(const drawfile::locked::ByteSink& out, const DrawList& records) {
    constexpr std::size_t BlockRecords = 2048;
    std::vector<std::uint8_t> block(std::min(records.size(), BlockRecords) * TDrawRecord::Size);
    for (std::size_t first = 0; first < records.size(); first += BlockRecords) {
        const std::size_t count = std::min(BlockRecords, records.size() - first);
        for (std::size_t i = 0; i < count; ++i)
            records[first + i].encode(block.data() + i * TDrawRecord::Size);
        out(block.data(), count * TDrawRecord::Size);
    }
}

} // namespace

DrawList withDrawPlaced(const DrawList& draws, const TDrawRecord& entered) {
    DrawList placed;
    placed.reserve(draws.size() + 1);
    bool done = false;
    for (const auto& r : draws) {
        if (!done && r.Date >= entered.Date) {
            placed.push_back(entered);
            done = true;
        }
        if (r.Date != entered.Date) placed.push_back(r);
    }
    if (!done) placed.push_back(entered);
    return placed;
}

namespace drawfile {

namespace {
FileError tooLarge(const std::filesystem::path& file) {
    return FileError(file, "read",
                     "it is larger than " + std::to_string(MaxFileBytes) +
                         " bytes, more than any draw history holds");
}
} // namespace

DrawList readAll(const std::filesystem::path& file) {
#ifdef _WIN32
    CFile in(file, "rb", "open");
#else
    CFile in(file, streamOf(file, openRegular(file, O_RDONLY, "open"), "rb", "open"));
#endif
    DrawList records;
    // The file's length, as a hint for the vector: the read itself goes on to the end of the file.
    if (std::fseek(in.get(), 0, SEEK_END) == 0) {
        const long length = std::ftell(in.get());
        if (length > 0 && static_cast<std::uintmax_t>(length) > MaxFileBytes) throw tooLarge(file);
        if (length > 0) records.reserve(static_cast<std::size_t>(length) / TDrawRecord::Size);
    }
    in.seek(0, "read");
    // Large blocks of whole records: one read call for many records.
    constexpr std::size_t BlockRecords = 4096;
    std::vector<std::uint8_t> block(BlockRecords * TDrawRecord::Size);
    std::size_t carried = 0; // bytes of a record begun at the end of the previous block
    for (;;) {
        errno = 0;
        const std::size_t got = std::fread(block.data() + carried, 1, block.size() - carried, in.get());
        const std::size_t available = carried + got;
        const std::size_t whole = available / TDrawRecord::Size;
        // A file that grows while it is read stops at the limit too.
        if ((records.size() + whole) * TDrawRecord::Size > MaxFileBytes) throw tooLarge(file);
        for (std::size_t i = 0; i < whole; ++i)
            records.push_back(TDrawRecord::decode(block.data() + i * TDrawRecord::Size));
        carried = available - whole * TDrawRecord::Size;
        if (carried != 0) std::memmove(block.data(), block.data() + whole * TDrawRecord::Size, carried);
        if (got == 0 || std::feof(in.get()) || std::ferror(in.get())) {
            if (std::ferror(in.get())) throw FileError(file, "read", lastSystemError());
            break; // end of file; a partial record is ignored
        }
    }
    in.close("close");
    return records;
}

namespace locked {

void append(const std::filesystem::path& file, const DrawList& records) {
#ifdef _WIN32
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) throw FileError(file, "open", ec.message());
    CFile out(file, "r+b", "open");
#else
    const int fd = openRegular(file, O_RDWR, "open");
    struct stat info {};
    ::fstat(fd, &info);
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    CFile out(file, streamOf(file, fd, "r+b", "open"));
#endif
    const auto wholeRecords = size / TDrawRecord::Size;
    out.seek(static_cast<long>(wholeRecords * TDrawRecord::Size), "seek in");
    writeRecords([&out](const void* data, std::size_t length) { out.write(data, length, "write to"); },
                 records);
    out.sync("write to");
    out.close("close");
}

void createEmpty(const std::filesystem::path& file) {
#ifdef _WIN32
    CFile out(file, "wb", "create");
#else
    refuseIfNotRegular(file, "create");
    const int fd = openRegular(file, O_WRONLY | O_CREAT, "create");
    if (::ftruncate(fd, 0) != 0) {
        const std::string cause = lastSystemError();
        ::close(fd);
        throw FileError(file, "create", cause);
    }
    CFile out(file, streamOf(file, fd, "wb", "create"));
#endif
    out.close("close");
}

void rewrite(const std::filesystem::path& file, const DrawList& records) {
    replaceContent(file, [&records](const ByteSink& sink) { writeRecords(sink, records); });
}

void replaceContent(const std::filesystem::path& file, const std::function<void(const ByteSink&)>& produce) {
    const std::filesystem::path target = resolvedTarget(file);
#ifdef _WIN32
    const std::filesystem::path temporary = target.string() + "~";
    CFile out(temporary, "wb", "create");
#else
    refuseIfNotRegular(target, "replace");
    removeStaleTemporaries(target);
    // A fresh name, created exclusively: an existing file or link of that name is never used.
    std::string name = target.string() + ".tmp-XXXXXX";
    errno = 0;
    const int fd = ::mkstemp(name.data());
    if (fd < 0) throw FileError(target.string() + ".tmp-XXXXXX", "create", lastSystemError());
    ::flock(fd, LOCK_EX | LOCK_NB); // held until the file is closed: it is in use
    const std::filesystem::path temporary = name;
    struct stat old {};
    ::fchmod(fd, ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    CFile out(temporary, streamOf(temporary, fd, "wb", "create"));
#endif
    try {
        produce([&out](const void* data, std::size_t length) { out.write(data, length, "write to"); });
        out.sync("write to");
        out.close("close");
        std::error_code ec;
        std::filesystem::rename(temporary, target, ec); // replaces the old file in one step
        if (ec) throw FileError(file, "replace", ec.message());
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
    syncFolder(target.parent_path());
}

} // namespace locked

WriterLock::WriterLock(const std::filesystem::path& file, int waitMs) {
#ifndef _WIN32
    const std::filesystem::path lockFile = resolvedTarget(file).string() + ".lock";
    errno = 0;
    handle_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (handle_ < 0) throw FileError(lockFile, "open", lastSystemError());
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (::flock(handle_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if ((error != EWOULDBLOCK && error != EINTR) || std::chrono::steady_clock::now() >= until) {
            ::close(handle_);
            handle_ = -1;
            throw FileError(file, "write",
                            error == EWOULDBLOCK ? "another program is writing the draw file; try again later"
                                                 : std::string(std::strerror(error)));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
#else
    (void)file;
    (void)waitMs;
#endif
}

WriterLock::~WriterLock() {
#ifndef _WIN32
    if (handle_ >= 0) ::close(handle_); // closing releases the lock
#endif
}

void append(const std::filesystem::path& file, const DrawList& records) {
    WriterLock lock(file);
    locked::append(file, records);
}

void createEmpty(const std::filesystem::path& file) {
    WriterLock lock(file);
    locked::createEmpty(file);
}

void rewrite(const std::filesystem::path& file, const DrawList& records) {
    WriterLock lock(file);
    locked::rewrite(file, records);
}

} // namespace drawfile

DrawHistory::DrawHistory(std::filesystem::path file) : file_(std::move(file)) {}

bool DrawHistory::exists() const {
    // Within a held command the file stands as its first check found it.
    if (records_ && holds_ > 0 && heldChecked_) return true;
    std::error_code ec;
    return std::filesystem::exists(file_, ec);
}

bool DrawHistory::currentStamp(Stamp& stamp) const {
#ifdef _WIN32
    std::error_code ec;
    stamp.size = std::filesystem::file_size(file_, ec);
    if (ec) return false;
    stamp.modified =
        static_cast<std::int64_t>(std::filesystem::last_write_time(file_, ec).time_since_epoch().count());
    return !ec;
#else
    // One system call for both parts of the stamp.
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    stamp.size = static_cast<std::uintmax_t>(info.st_size);
    stamp.identity =
        static_cast<std::uint64_t>(info.st_ino) ^ (static_cast<std::uint64_t>(info.st_dev) << 40);
#if defined(__APPLE__)
    stamp.modified =
        static_cast<std::int64_t>(info.st_mtimespec.tv_sec) * 1000000000 + info.st_mtimespec.tv_nsec;
#else
    stamp.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
#endif
    return true;
#endif
}

std::shared_ptr<const DrawList> DrawHistory::snapshot() {
    // Within a held command the file is checked once; the snapshot then stands until our own
    // writes replace it.
    if (records_ && holds_ > 0 && heldChecked_) return records_;
    Stamp now;
    if (records_ && currentStamp(now) && now == stamp_) {
        heldChecked_ = holds_ > 0;
        return records_;
    }
    // The stamp is taken before reading: a change during the read makes the next call read again.
    Stamp before;
    const bool stamped = currentStamp(before);
    auto records = std::make_shared<const DrawList>(drawfile::readAll(file_));
    stamp_ = stamped ? before : Stamp{};
    basedOn_ = stamp_;
    records_ = std::move(records);
    heldChecked_ = holds_ > 0;
    return records_;
}

DrawHistory::Hold::Hold(DrawHistory& history) : history_(history) {
    if (history_.holds_++ == 0) history_.heldChecked_ = false;
}

DrawHistory::Hold::~Hold() {
    --history_.holds_;
}

void DrawHistory::append(const DrawList& records) {
    invalidate();
    drawfile::WriterLock lock(file_);
    const bool unchanged = basedOn_ && [&] {
        Stamp now;
        return currentStamp(now) && now == *basedOn_;
    }();
    drawfile::locked::append(file_, records);
    // Our own write keeps what we know of the file; another writer's change before it does not.
    Stamp now;
    if (unchanged && currentStamp(now)) {
        basedOn_ = now;
    } else {
        basedOn_.reset();
    }
}

void DrawHistory::createEmpty() {
    invalidate();
    drawfile::WriterLock lock(file_);
    drawfile::locked::createEmpty(file_);
    Stamp now;
    basedOn_ = currentStamp(now) ? std::optional<Stamp>(now) : std::nullopt;
}

void DrawHistory::rewrite(const DrawList& records) {
    invalidate();
    drawfile::WriterLock lock(file_);
    Stamp now;
    const bool present = currentStamp(now);
    if (basedOn_ ? !(present && now == *basedOn_) : present)
        throw FileError(file_, "write",
                        "another program has changed the draw file meanwhile; nothing was written, "
                        "please try again");
    drawfile::locked::rewrite(file_, records);
    basedOn_ = currentStamp(now) ? std::optional<Stamp>(now) : std::nullopt;
}

void DrawHistory::modify(const std::function<std::optional<DrawList>(const DrawList&)>& change) {
    invalidate();
    drawfile::WriterLock lock(file_);
    std::error_code ec;
    const bool present = std::filesystem::exists(file_, ec);
    const auto current = present ? snapshot() : std::make_shared<const DrawList>();
    const auto changed = change(*current);
    if (!changed) return;
    invalidate();
    drawfile::locked::rewrite(file_, *changed);
    Stamp now;
    basedOn_ = currentStamp(now) ? std::optional<Stamp>(now) : std::nullopt;
}

void DrawHistory::invalidate() {
    records_.reset();
}

} // namespace tarvik
