#pragma once

#include "draws/DrawFile.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// Why a line was rejected; each kind has its English wording (csvRejectionPattern) with the values
// of the rejection in place of %1, %2 ..., and an entry of the message table for the other languages.
enum class CsvRejectionKind {
    LineTooLong,     // the longest length
    FieldCount,      // the fields found
    InvalidDate,     // the date as written
    BeforeFirstDraw, // the date as written, the first draw's date
    AfterToday,      // the date as written, today
    NotANumber,      // the field as written
    NotDistinct,
    Conflict,     // the stored draw
    TooManyLines, // the lines of a draw server's answer, the most a week holds
};
const char* csvRejectionPattern(CsvRejectionKind kind);

// Draws as text: "date,n1,n2,n3,n4,n5,powerball" with ISO dates, an optional header line.
struct CsvRejection {
    std::size_t line = 0; // 1-based line number in the input
    std::string reason;   // in English
    CsvRejectionKind kind = CsvRejectionKind::LineTooLong;
    std::vector<std::string> values; // what the reason names, as it shows them
};

// A rejection with its English reason.
CsvRejection csvRejection(std::size_t line, CsvRejectionKind kind, std::vector<std::string> values = {});

// At most this many rejections are kept with their reasons (the first ones); all are counted.
inline constexpr std::size_t MaxKeptRejections = 20;
// A longer line is rejected without being looked at: a draw line is some 30 characters long.
inline constexpr std::size_t MaxCsvLineLength = 1024;

struct CsvParseResult {
    DrawList draws;                     // the accepted lines, in input order
    std::vector<std::size_t> drawLines; // the input line of each accepted draw
    std::vector<CsvRejection> rejected; // the first MaxKeptRejections rejected lines
    std::size_t rejectedCount = 0;      // all rejected lines
};

// Lines end in LF, CR LF or CR alone. Dates before the first draw (1996-05-23) or after
// latestDate (today) are rejected; the texts of a rejection have control characters escaped.
CsvParseResult parseDrawCsv(std::string_view text, std::int32_t latestDate = INT32_MAX);

// The largest draw list read: as many lines of 64 characters as the draw file holds records
// (four million), so that every history the program stores can be exported and imported again.
// The file is read a block at a time, so this bounds the time, not the memory.
inline constexpr std::uintmax_t MaxCsvFileBytes = std::uintmax_t{256} << 20;

// The same, for a file read a block at a time: memory grows with the accepted draws, not with the
// file. Throws FileError when the file cannot be opened or read, and when it is not a regular
// file (a pipe or a device such as /dev/zero: refused without waiting for it) or larger than
// MaxCsvFileBytes.
CsvParseResult readDrawCsvFile(const std::filesystem::path& file, std::int32_t latestDate = INT32_MAX);

// The parser behind both: takes the text in blocks split anywhere (inside a line or a CR LF) and
// keeps only the unfinished line between them, at most MaxCsvLineLength characters of it.
class DrawCsvReader {
  public:
    explicit DrawCsvReader(std::int32_t latestDate = INT32_MAX);
    // Room for the draws of a text of about this many bytes.
    void reserveFor(std::uintmax_t bytes);
    void feed(std::string_view bytes);
    // Ends the last line; the reader is used up.
    CsvParseResult finish();

  private:
    void lineEnded(std::string_view raw);
    void parseLine(std::string_view raw, bool tooLong);

    std::int32_t latestDate_;
    CsvParseResult result_;
    std::size_t lineNumber_ = 0;
    std::string partial_;  // the unfinished line
    bool tooLong_ = false; // the unfinished line is over the limit already
    bool afterCR_ = false; // the last block ended in CR: an LF first in the next one ends nothing
};

struct CsvMergeResult {
    DrawList merged; // the stored draws with the new ones in date order
    std::size_t added = 0;
    std::size_t alreadyPresent = 0;
    std::vector<CsvRejection> rejected; // the first draws that contradict a stored draw of the same date
    std::size_t rejectedCount = 0;      // all of them
};

// Merges parsed draws into the stored ones: stored draws stay as they are, exact duplicates are
// skipped, a different draw on a date that already has one is rejected.
CsvMergeResult mergeDraws(const DrawList& stored, const CsvParseResult& parsed);

// A CSV text merged into the stored draws: the merge, and the first MaxKeptRejections lines the
// parse or the merge rejected, in line order, with the count of all. Nothing should be stored
// when any line was rejected. Dates after latestDate (today) are rejected.
struct CsvImport {
    CsvMergeResult merge;
    std::vector<CsvRejection> rejected;
    std::size_t rejectedCount = 0;
};
CsvImport importDrawCsv(const DrawList& stored, std::string_view text, std::int32_t latestDate = INT32_MAX);
CsvImport importDrawCsv(const DrawList& stored, const CsvParseResult& parsed);

// One line per record, with the header; the main numbers and the Powerball as stored.
void writeDrawCsv(std::ostream& out, const DrawList& records);

} // namespace tarvik
