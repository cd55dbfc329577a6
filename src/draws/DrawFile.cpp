#include "draws/DrawFile.h"

#include "draws/FileError.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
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
    std::uint8_t block[TDrawRecord::Size];
    for (;;) {
        errno = 0;
        const std::size_t got = std::fread(block, 1, sizeof block, in.get());
        if (got == sizeof block) {
            records.push_back(TDrawRecord::decode(block));
            continue;
        }
        if (std::ferror(in.get())) throw FileError(file, "read", lastSystemError());
        break; // end of file; a partial record is ignored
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
    std::error_code ec;
    stamp.size = std::filesystem::file_size(file_, ec);
    if (ec) return false;
    stamp.modified = std::filesystem::last_write_time(file_, ec);
    return !ec;
}

std::shared_ptr<const DrawList> DrawHistory::snapshot() {
    Stamp now;
    if (records_ && currentStamp(now) && now == stamp_) return records_;
    // The stamp is taken before reading: a change during the read makes the next call read again.
    Stamp before;
    const bool stamped = currentStamp(before);
    auto records = std::make_shared<const DrawList>(drawfile::readAll(file_));
    stamp_ = stamped ? before : Stamp{};
    records_ = std::move(records);
    return records_;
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
