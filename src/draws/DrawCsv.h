#pragma once

#include "draws/DrawFile.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// Draws as text: "date,n1,n2,n3,n4,n5,powerball" with ISO dates, an optional header line.
struct CsvRejection {
    std::size_t line = 0; // 1-based line number in the input
    std::string reason;
};

struct CsvParseResult {
    DrawList draws;                     // the accepted lines, in input order
    std::vector<std::size_t> drawLines; // the input line of each accepted draw
    std::vector<CsvRejection> rejected;
};

CsvParseResult parseDrawCsv(std::string_view text);

struct CsvMergeResult {
    DrawList merged; // the stored draws with the new ones in date order
    std::size_t added = 0;
    std::size_t alreadyPresent = 0;
    std::vector<CsvRejection> rejected; // draws that contradict a stored draw of the same date
};

// Merges parsed draws into the stored ones: stored draws stay as they are, exact duplicates are
// skipped, a different draw on a date that already has one is rejected.
CsvMergeResult mergeDraws(const DrawList& stored, const CsvParseResult& parsed);

// A CSV text merged into the stored draws: the merge, and the lines the parse or the merge
// rejected, in line order. Nothing should be stored when any line was rejected.
struct CsvImport {
    CsvMergeResult merge;
    std::vector<CsvRejection> rejected;
};
CsvImport importDrawCsv(const DrawList& stored, std::string_view text);

// One line per record, with the header; the main numbers and the Powerball as stored.
void writeDrawCsv(std::ostream& out, const DrawList& records);

} // namespace tarvik
