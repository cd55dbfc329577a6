#pragma once

#include "draws/DrawFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace tarvik {

// What can be wrong with a stored draw.
enum class DrawFault {
    OutOfOrder,       // dated before the record in front of it
    DateOutOfRange,   // not a date from the first draw (23.05.1996) to a week after today
    NumberOutOfRange, // a main number or the Powerball outside 1..45
    RepeatedNumber,   // a main number twice or more (5,5,5,5,5)
    DuplicateRecord,  // the same record as an earlier one
    SecondOfDate,     // another record of the date of an earlier one
};

struct DrawProblem {
    std::size_t index = 0; // 0-based position of the first bad record
    DrawFault fault = DrawFault::OutOfOrder;
};

// The newest date a stored draw may carry: a week after today.
inline std::int32_t latestStoredDate(std::int32_t today) {
    return today + 7;
}

// A date in range, main numbers and Powerball from 1 to 45, the main numbers distinct.
bool isValidDraw(const TDrawRecord& record, std::int32_t today);

// The first bad record of the history, if any.
std::optional<DrawProblem> findDrawProblem(const DrawList& records, std::int32_t today);

// The bytes after the last whole record of the draw file (a record cut short by a crash or a full
// disk), which reading ignores; 0 for a missing file.
std::uintmax_t partialRecordBytes(const std::filesystem::path& file);

// The good records in date order, one a date: of the records of one date the first is kept.
DrawList repairedDraws(const DrawList& records, std::int32_t today);

struct DrawRepair {
    std::filesystem::path backup;    // the copy of the original, beside the file
    std::size_t dropped = 0;         // records left out
    std::uintmax_t partialBytes = 0; // the partial record at the end, removed
};

// Keeps a copy of the file beside it under a new name ("<file>.bak", "<file>.bak2" ...), never
// overwriting an older copy; the copy is whole once it has its name. The caller holds the writer
// lock. Returns the copy's name; throws FileError.
std::filesystem::path keepBackupCopy(const std::filesystem::path& file);

// Repairs the draw file under the writer lock: keeps a copy of the original beside it (a new
// name, never overwriting an older copy), then replaces the file with the repaired records.
DrawRepair repairDrawFile(const std::filesystem::path& file, std::int32_t today);

} // namespace tarvik
