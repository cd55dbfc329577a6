#include "draws/DrawCheck.h"

#include "draws/DrawDate.h"
#include "draws/FileError.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <iterator>
#include <set>
#include <system_error>
#include <vector>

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

bool distinctMainNumbers(const TDrawRecord& record) {
    std::uint64_t seen = 0;
    for (int p = 1; p <= 5; ++p) {
        const std::uint64_t bit = std::uint64_t{1} << (record.number(p) & 63);
        if ((seen & bit) != 0) return false;
        seen |= bit;
    }
    return true;
}

bool sameRecord(const TDrawRecord& a, const TDrawRecord& b) {
    return a.Date == b.Date && a.Numbers == b.Numbers && a.Reserved == b.Reserved;
}

// Copies `from` to the new file `to` (never an existing one) and flushes the copy to disk. A
// failure (a full disk) removes what was written and names the backup and the cause.
void copyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to,
                   const std::filesystem::path& backup) {
#ifndef _WIN32
    errno = 0;
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) throw FileError(from, "read", lastSystemError());
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) {
        const std::string cause = lastSystemError();
        ::close(in);
        throw FileError(backup, "create the backup copy", cause);
    }
    std::string cause;
    std::vector<char> block(1 << 16);
    for (;;) {
        const ssize_t got = ::read(in, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) cause = lastSystemError();
            break;
        }
        ssize_t done = 0;
        while (done < got && cause.empty()) {
            const ssize_t put = ::write(out, block.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) cause = put < 0 ? lastSystemError() : std::string("nothing could be written");
            done += put > 0 ? put : 0;
        }
        if (!cause.empty()) break;
    }
    if (cause.empty() && ::fsync(out) != 0) cause = lastSystemError();
    if (::close(out) != 0 && cause.empty()) cause = lastSystemError();
    ::close(in);
    if (!cause.empty()) {
        ::unlink(to.c_str()); // no partial copy stays behind
        throw FileError(backup, "write the backup copy", cause + "; the draw file is unchanged");
    }
#else
    std::error_code ec;
    if (!std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, ec)) {
        std::filesystem::remove(to, ec);
        throw FileError(backup, "write the backup copy", ec.message() + "; the draw file is unchanged");
    }
#endif
}

} // namespace

bool isValidDraw(const TDrawRecord& record, std::int32_t today) {
    return validDate(record.Date, today) && validNumbers(record) && distinctMainNumbers(record);
}

std::optional<DrawProblem> findDrawProblem(const DrawList& records, std::int32_t today) {
    // The records checked so far are in date order, and the whole day of a date never falls as the
    // date grows: the records of one day follow each other, the first of them at `dayStart`.
    std::size_t dayStart = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TDrawRecord& r = records[i];
        if (!validDate(r.Date, today)) return DrawProblem{i, DrawFault::DateOutOfRange};
        if (!validNumbers(r)) return DrawProblem{i, DrawFault::NumberOutOfRange};
        if (!distinctMainNumbers(r)) return DrawProblem{i, DrawFault::RepeatedNumber};
        if (i > 0 && r.Date < records[i - 1].Date) return DrawProblem{i, DrawFault::OutOfOrder};
        if (i > 0 && wholeDay(r.Date) == wholeDay(records[dayStart].Date))
            return DrawProblem{i, sameRecord(records[dayStart], r) ? DrawFault::DuplicateRecord
                                                                   : DrawFault::SecondOfDate};
        dayStart = i;
    }
    return std::nullopt;
}

std::uintmax_t partialRecordBytes(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    return ec ? 0 : size % TDrawRecord::Size;
}

DrawList repairedDraws(const DrawList& records, std::int32_t today) {
    DrawList kept;
    kept.reserve(records.size());
    std::set<std::int32_t> dates; // of the records of a date, the first in the file stays
    std::copy_if(records.begin(), records.end(), std::back_inserter(kept), [&](const TDrawRecord& r) {
        return isValidDraw(r, today) && dates.insert(wholeDay(r.Date)).second;
    });
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.Date < b.Date; });
    return kept;
}

std::filesystem::path keepBackupCopy(const std::filesystem::path& file) {
    // The copy is made under a temporary name and given its own name only once it is complete and
    // on disk, so that a copy that is there is always whole.
    const std::filesystem::path partial = file.string() + ".bak~";
    std::error_code ec;
    std::filesystem::remove(partial,
                            ec); // one left by an interrupted repair (a link is removed, not followed)
    copyToNewFile(file, partial, file.string() + ".bak");
    const auto removePartial = [&] {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
    };
    std::filesystem::path backup;
    for (int n = 1;; ++n) {
        backup = file.string() + (n == 1 ? std::string(".bak") : ".bak" + std::to_string(n));
        // A link refuses an existing name, so no older copy is ever overwritten.
        std::filesystem::create_hard_link(partial, backup, ec);
        if (!ec) break;
        if (ec == std::errc::file_exists && n < 1000) continue;
        // A file system without links: the copy itself, which refuses an existing name too.
        if (ec != std::errc::file_exists) {
            try {
                copyToNewFile(partial, backup, backup);
                break;
            } catch (const FileError&) {
                std::error_code present;
                const bool taken = std::filesystem::exists(backup, present);
                if (!taken || n >= 1000) {
                    removePartial();
                    throw;
                }
                continue;
            }
        }
        if (n < 1000) continue;
        removePartial();
        throw FileError(backup, "create", ec.message());
    }
    removePartial();
    return backup;
}

DrawRepair repairDrawFile(const std::filesystem::path& file, std::int32_t today) {
    drawfile::WriterLock lock(file);
    const DrawList records = drawfile::readAll(file);
    DrawRepair result;
    result.backup = keepBackupCopy(file);
    const DrawList repaired = repairedDraws(records, today);
    result.dropped = records.size() - repaired.size();
    result.partialBytes = partialRecordBytes(file);
    drawfile::locked::rewrite(file, repaired);
    return result;
}

} // namespace tarvik
