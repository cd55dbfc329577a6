#include "draws/DrawCheck.h"

#include "draws/DrawDate.h"
#include "draws/FileError.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <system_error>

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
    std::error_code ec;
    for (int n = 1;; ++n) {
        result.backup = file.string() + (n == 1 ? std::string(".bak") : ".bak" + std::to_string(n));
        // copy_file refuses an existing name, so no older copy is ever overwritten.
        if (std::filesystem::copy_file(file, result.backup, std::filesystem::copy_options::none, ec)) break;
        if (ec != std::errc::file_exists || n == 1000) throw FileError(result.backup, "create", ec.message());
    }
    const DrawList repaired = repairedDraws(records, today);
    result.dropped = records.size() - repaired.size();
    drawfile::locked::rewrite(file, repaired);
    return result;
}

} // namespace tarvik
