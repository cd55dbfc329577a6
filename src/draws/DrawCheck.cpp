#include "draws/DrawCheck.h"

#include "draws/DrawDate.h"
#include "draws/FileError.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <iterator>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tarvik {
namespace {

bool validDate(double date, std::int32_t today) {
    return std::isfinite(date) && date >= FirstDrawSerial && date <= latestStoredDate(today);
}

bool validNumbers(const TDrawRecord& record) {
    for (const int position : {1, 2, 3, 4, 5, TDrawRecord::PowerballPosition})
        if (record.number(position) < 1 || record.number(position) > 45) return false;
    return true;
}

// Flushes a file's content to disk.
void syncFile(const std::filesystem::path& file) {
#ifndef _WIN32
    errno = 0;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const std::string cause = lastSystemError();
        if (fd >= 0) ::close(fd);
        throw FileError(file, "write to", cause);
    }
    ::close(fd);
#else
    (void)file;
#endif
}

} // namespace

bool isValidDraw(const TDrawRecord& record, std::int32_t today) {
    return validDate(record.Date, today) && validNumbers(record);
}

std::optional<DrawProblem> findDrawProblem(const DrawList& records, std::int32_t today) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TDrawRecord& r = records[i];
        if (!validDate(r.Date, today)) return DrawProblem{i, DrawFault::DateOutOfRange};
        if (!validNumbers(r)) return DrawProblem{i, DrawFault::NumberOutOfRange};
        if (i > 0 && r.Date < records[i - 1].Date) return DrawProblem{i, DrawFault::OutOfOrder};
    }
    return std::nullopt;
}

DrawList repairedDraws(const DrawList& records, std::int32_t today) {
    DrawList kept;
    kept.reserve(records.size());
    std::copy_if(records.begin(), records.end(), std::back_inserter(kept),
                 [&](const TDrawRecord& r) { return isValidDraw(r, today); });
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.Date < b.Date; });
    return kept;
}

DrawRepair repairDrawFile(const std::filesystem::path& file, std::int32_t today) {
    drawfile::WriterLock lock(file);
    const DrawList records = drawfile::readAll(file);
    DrawRepair result;
    // The copy is made under a temporary name and given its own name only once it is complete and
    // on disk, so that a copy that is there is always whole.
    const std::filesystem::path partial = file.string() + ".bak~";
    std::error_code ec;
    std::filesystem::remove(partial,
                            ec); // one left by an interrupted repair (a link is removed, not followed)
    if (!std::filesystem::copy_file(file, partial, std::filesystem::copy_options::none, ec))
        throw FileError(partial, "create", ec.message());
    const auto removePartial = [&] {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
    };
    try {
        syncFile(partial);
    } catch (...) {
        removePartial();
        throw;
    }
    for (int n = 1;; ++n) {
        result.backup = file.string() + (n == 1 ? std::string(".bak") : ".bak" + std::to_string(n));
        // A link refuses an existing name, so no older copy is ever overwritten.
        std::filesystem::create_hard_link(partial, result.backup, ec);
        if (!ec) break;
        if (ec == std::errc::file_exists && n < 1000) continue;
        // A file system without links: the copy itself, which refuses an existing name too.
        if (ec != std::errc::file_exists &&
            std::filesystem::copy_file(partial, result.backup, std::filesystem::copy_options::none, ec))
            break;
        if (ec == std::errc::file_exists && n < 1000) continue;
        removePartial();
        throw FileError(result.backup, "create", ec.message());
    }
    removePartial();
    const DrawList repaired = repairedDraws(records, today);
    result.dropped = records.size() - repaired.size();
    drawfile::locked::rewrite(file, repaired);
    return result;
}

} // namespace tarvik
