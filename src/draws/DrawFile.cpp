#include "draws/DrawFile.h"

#include "draws/FileError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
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

std::vector<std::uint8_t> encodeAll(const DrawList& records) {
    std::vector<std::uint8_t> bytes(records.size() * TDrawRecord::Size);
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].encode(bytes.data() + i * TDrawRecord::Size);
    return bytes;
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

DrawList readAll(const std::filesystem::path& file) {
    CFile in(file, "rb", "open");
    DrawList records;
    // The file's length, as a hint for the vector: the read itself goes on to the end of the file.
    if (std::fseek(in.get(), 0, SEEK_END) == 0) {
        const long length = std::ftell(in.get());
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

void append(const std::filesystem::path& file, const DrawList& records) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) throw FileError(file, "open", ec.message());
    CFile out(file, "r+b", "open");
    const auto wholeRecords = size / TDrawRecord::Size;
    out.seek(static_cast<long>(wholeRecords * TDrawRecord::Size), "seek in");
    const auto bytes = encodeAll(records);
    out.write(bytes.data(), bytes.size(), "write to");
    out.sync("write to");
    out.close("close");
}

void createEmpty(const std::filesystem::path& file) {
    CFile out(file, "wb", "create");
    out.close("close");
}

void rewrite(const std::filesystem::path& file, const std::filesystem::path& temporary,
             const DrawList& records) {
    {
        CFile out(temporary, "wb", "create");
        const auto bytes = encodeAll(records);
        out.write(bytes.data(), bytes.size(), "write to");
        out.sync("write to");
        out.close("close");
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec); // replaces the old file in one step
    if (ec) throw FileError(file, "replace", ec.message());
}

} // namespace drawfile

DrawHistory::DrawHistory(std::filesystem::path file) : file_(std::move(file)) {}

bool DrawHistory::exists() const {
    std::error_code ec;
    return std::filesystem::is_regular_file(file_, ec);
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
    drawfile::append(file_, records);
}

void DrawHistory::createEmpty() {
    invalidate();
    drawfile::createEmpty(file_);
}

void DrawHistory::rewrite(const std::filesystem::path& temporary, const DrawList& records) {
    invalidate();
    drawfile::rewrite(file_, temporary, records);
}

void DrawHistory::invalidate() {
    records_.reset();
}

} // namespace tarvik
