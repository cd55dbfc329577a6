/*
 * Checks how draw lists are read from CSV text and written back to it. The parser turns each line
 * into a TDrawRecord: the date becomes a day serial, the five main numbers go in bytes 0 to 4 and
 * the powerball in byte 6. Each bad line is listed with its line number and a reason. The block
 * reader must give the same result however the text is split, and the file reader refuses special
 * and oversized files. Merging folds parsed draws into a stored list day by day, counting
 * additions, duplicates and conflicts, and the writer prints the stored bytes in the same column
 * layout.
 */
#include "draws/DrawCsv.h"

#include "draws/DrawDate.h"
#include "draws/FileError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tarvik {
namespace {

// A header line, CR LF endings and a blank line produce no extra draws and no rejections. Bytes 5
// and 7 stay zero.
TEST(DrawCsv, ParsesLinesWithOrWithoutHeader) {
    const auto withHeader =
        parseDrawCsv("date,n1,n2,n3,n4,n5,powerball\r\n1996-05-23,2,8,27,30,42,3\r\n\r\n");
    ASSERT_EQ(withHeader.draws.size(), 1u);
    EXPECT_TRUE(withHeader.rejected.empty());
    const TDrawRecord& r = withHeader.draws[0];
    EXPECT_EQ(r.Date, FirstDrawSerial);
    EXPECT_EQ(r.Numbers, (std::array<std::uint8_t, 8>{2, 8, 27, 30, 42, 0, 3, 0}));

    // Without a header or final newline, and with spaces after the commas, the line is still read.
    const auto bare = parseDrawCsv("1996-05-23, 2, 8, 27, 30, 42, 3");
    EXPECT_EQ(bare.draws.size(), 1u);
}

TEST(DrawCsv, RejectsBadLinesWithLineNumberAndReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"1996-05-23,2,8,27,30,42", "expected 7 fields"},
        {"1996-02-30,2,8,27,30,42,3", "invalid date \"1996-02-30\""},
        {"23.05.1996,2,8,27,30,42,3", "invalid date"},
        {"1996-05-23,0,8,27,30,42,3", "number \"0\" is not a whole number from 1 to 45"},
        {"1996-05-23,2,8,27,30,46,3", "number \"46\""},
        {"1996-05-23,2,8,27,30,42,x", "number \"x\""},
        {"1996-05-23,2,8,27,30,42,-3", "number \"-3\""},
        {"1996-05-23,2,8,27,30,27,3", "not distinct"},
    };
    for (const Case& c : cases) {
        const auto result = parseDrawCsv(std::string("date,n1,n2,n3,n4,n5,powerball\n") + c.line + "\n");
        ASSERT_EQ(result.rejected.size(), 1u) << c.line;
        EXPECT_EQ(result.rejected[0].line, 2u);
        EXPECT_NE(result.rejected[0].reason.find(c.reason), std::string::npos) << result.rejected[0].reason;
        EXPECT_TRUE(result.draws.empty());
    }
}

// The reader takes its text in blocks split anywhere, inside a line, a CR LF or the byte-order
// mark, and finds the same lines as in the whole text.
TEST(DrawCsv, ReadsTheSameLinesFromBlocksSplitAnywhere) {
    const std::string text = "\xEF\xBB\xBF"
                             "date,n1,n2,n3,n4,n5,powerball\r\n1996-05-23,2,8,27,30,42,3\r\r\n"
                             "1996-05-30,6,8,15,23,44,5\r1996-06-06,4,32,33,36,40\n\n" +
                             std::string(MaxCsvLineLength + 1, ',') + "\r\n1996-06-13,25,37,40,42,43,17";
    const CsvParseResult whole = parseDrawCsv(text);
    ASSERT_EQ(whole.draws.size(), 3u);
    EXPECT_EQ(whole.drawLines, (std::vector<std::size_t>{2, 4, 8}));
    ASSERT_EQ(whole.rejectedCount, 2u);
    EXPECT_EQ(whole.rejected[0].line, 5u);
    EXPECT_EQ(whole.rejected[1].line, 7u);
    EXPECT_NE(whole.rejected[1].reason.find("longer than"), std::string::npos);
    // Blocks of 1 to 3 bytes split inside the three-byte mark and every CR LF. The larger sizes
    // cut the long line at different places.
    for (std::size_t block : {1u, 2u, 3u, 5u, 31u, 1024u, 1025u}) {
        DrawCsvReader reader;
        for (std::size_t at = 0; at < text.size(); at += block)
            reader.feed(std::string_view(text).substr(at, block));
        const CsvParseResult parsed = reader.finish();
        EXPECT_EQ(parsed.draws, whole.draws) << block;
        EXPECT_EQ(parsed.drawLines, whole.drawLines) << block;
        ASSERT_EQ(parsed.rejectedCount, whole.rejectedCount) << block;
        for (std::size_t i = 0; i < whole.rejected.size(); ++i) {
            EXPECT_EQ(parsed.rejected[i].line, whole.rejected[i].line) << block;
            EXPECT_EQ(parsed.rejected[i].reason, whole.rejected[i].reason) << block;
        }
    }
}

// A file is read a block at a time: a line of several megabytes is refused without being kept.
TEST(DrawCsv, ReadsAFileWithAHugeLine) {
    test::TempDir dir;
    test::writeFile(dir / "in.csv", "1996-05-23,2,8,27,30,42,3\n" + std::string(5 << 20, ',') +
                                        "\n1996-05-30,6,8,15,23,44,5\n");
    const CsvParseResult parsed = readDrawCsvFile(dir / "in.csv");
    EXPECT_EQ(parsed.draws.size(), 2u);
    ASSERT_EQ(parsed.rejected.size(), 1u);
    EXPECT_EQ(parsed.rejected[0].line, 2u);
    EXPECT_THROW(readDrawCsvFile(dir / "missing.csv"), FileError);
}

TEST(DrawCsv, MergesInDateOrderAndSkipsExactDuplicates) {
    const auto stored = parseDrawCsv("1996-05-30,6,8,15,23,44,5\n1996-06-13,25,37,40,42,43,17\n").draws;
    const auto incoming = parseDrawCsv("1996-06-06,4,32,33,36,40,44\n"
                                       "1996-05-30,44,23,15,8,6,5\n" // same draw, other order
                                       "1996-05-23,2,8,27,30,42,3\n"
                                       "1996-06-13,1,2,3,4,5,6\n"); // contradicts the stored draw
    const auto merged = mergeDraws(stored, incoming);
    EXPECT_EQ(merged.added, 2u);
    EXPECT_EQ(merged.alreadyPresent, 1u);
    ASSERT_EQ(merged.rejected.size(), 1u);
    EXPECT_EQ(merged.rejected[0].line, 4u);
    EXPECT_NE(merged.rejected[0].reason.find("1996-06-13,25,37,40,42,43,17"), std::string::npos);
    ASSERT_EQ(merged.merged.size(), 4u);
    for (std::size_t i = 1; i < merged.merged.size(); ++i)
        EXPECT_LT(merged.merged[i - 1].Date, merged.merged[i].Date);
}

TEST(DrawCsv, ImportListsTheRejectionsOfParseAndMergeInLineOrder) {
    const auto stored = parseDrawCsv("1996-06-13,25,37,40,42,43,17\n").draws;
    const CsvImport import = importDrawCsv(stored, "1996-06-13,1,2,3,4,5,6\n" // contradicts the stored draw
                                                   "1996-06-06,4,32,33,36,40\n"
                                                   "1996-05-23,2,8,27,30,42,3\n");
    EXPECT_EQ(import.merge.added, 1u);
    ASSERT_EQ(import.rejected.size(), 2u);
    EXPECT_EQ(import.rejected[0].line, 1u);
    EXPECT_EQ(import.rejected[1].line, 2u);
}

// A new draw is compared with all draws of its day: the stored ones (in file order, also where
// the file is out of date order) and the first new one of that day.
TEST(DrawCsv, MergeComparesWithEveryDrawOfTheDay) {
    // Stored in this order: 06-13, 05-30, then a second 06-13 draw.
    const auto stored = parseDrawCsv("1996-06-13,25,37,40,42,43,17\n"
                                     "1996-05-30,6,8,15,23,44,5\n"
                                     "1996-06-13,1,2,3,4,5,6\n") // a second draw that day
                            .draws;
    const auto incoming = parseDrawCsv("1996-06-20,7,8,9,10,11,12\n"
                                       "1996-06-13,5,4,3,2,1,6\n"    // the second stored draw
                                       "1996-06-13,9,8,7,6,5,4\n"    // neither: named after the first
                                       "1996-06-20,1,8,9,10,11,12\n" // contradicts line 1
                                       "1996-06-06,4,32,33,36,40,44\n"
                                       "1996-06-20,11,10,9,8,7,12\n" // the same as line 1
                                       "1996-05-23,1,2,3,4,5,6\n")
                              .draws;
    // drawLines numbers the incoming draws 1 to 7 by position, and those are the line numbers the
    // rejections report.
    CsvParseResult parsed;
    parsed.draws = incoming;
    for (std::size_t i = 0; i < incoming.size(); ++i)
        parsed.drawLines.push_back(i + 1);
    const auto merged = mergeDraws(stored, parsed);
    EXPECT_EQ(merged.added, 3u);
    EXPECT_EQ(merged.alreadyPresent, 2u);
    ASSERT_EQ(merged.rejected.size(), 2u);
    EXPECT_EQ(merged.rejected[0].line, 3u);
    EXPECT_EQ(merged.rejected[0].reason, "conflicts with the stored draw 1996-06-13,25,37,40,42,43,17");
    EXPECT_EQ(merged.rejected[1].line, 4u);
    EXPECT_EQ(merged.rejected[1].reason, "conflicts with the stored draw 1996-06-20,7,8,9,10,11,12");
    // The stored draws stay in their order; each new one goes before the first stored draw that
    // is later than it.
    std::vector<std::int32_t> days;
    for (const auto& r : merged.merged)
        days.push_back(wholeDay(r.Date));
    const auto day = [](int month, int d) { return serialFromCivil({1996, month, d}); };
    // 06-06 and 05-23 both go before the stored 06-13, the first stored draw later than either,
    // and keep date order between themselves. 06-20 has no later stored draw and goes at the end.
    EXPECT_EQ(days, (std::vector<std::int32_t>{day(5, 23), day(6, 6), day(6, 13), day(5, 30), day(6, 13),
                                               day(6, 20)}));
}

TEST(DrawCsv, WritesStoredBytesAndDatesOfAnyYear) {
    // The writer prints the stored bytes without checking them: 0, 200 and 255 come out as they
    // are, and bytes 5 and 7 are not written. Years before 1000 get four digits, a five-digit year
    // is written in full, and the 0.4 day fraction is dropped.
    DrawList records(3);
    records[0].Date = serialFromCivil({999, 1, 2});
    records[0].Numbers = {0, 200, 3, 4, 45, 9, 255, 1};
    records[1].Date = serialFromCivil({10000, 12, 31});
    records[1].Numbers = {1, 2, 3, 4, 5, 0, 6, 0};
    records[2].Date = serialFromCivil({2013, 2, 28}) + 0.4;
    records[2].Numbers = {3, 5, 14, 24, 44, 0, 5, 0};
    std::ostringstream out;
    writeDrawCsv(out, records);
    EXPECT_EQ(out.str(), "date,n1,n2,n3,n4,n5,powerball\n0999-01-02,0,200,3,4,45,255\n"
                         "10000-12-31,1,2,3,4,5,6\n2013-02-28,3,5,14,24,44,5\n");
}

TEST(DrawCsv, WritesWhatItReads) {
    const std::string text =
        "date,n1,n2,n3,n4,n5,powerball\n1996-05-23,2,8,27,30,42,3\n1996-05-30,6,8,15,23,44,5\n";
    std::ostringstream out;
    writeDrawCsv(out, parseDrawCsv(text).draws);
    // Parsing then writing gives back the same text when it is already in the writer's own form,
    // with a lowercase header and LF endings.
    EXPECT_EQ(out.str(), text);
}

#ifndef _WIN32
// A device without end, a pipe and a file larger than any list of draws are refused at once,
// with the file's name, instead of being read for ever.
TEST(DrawCsv, ReadingRefusesSpecialAndOversizedFiles) {
    test::TempDir dir;
    const auto pipe = dir / "pipe.csv";
    // A pipe, and a file one byte over MaxCsvFileBytes made by resizing, without writing its
    // bytes.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto big = dir / "big.csv";
    test::writeFile(big, "");
    std::filesystem::resize_file(big, MaxCsvFileBytes + 1);
    for (const std::filesystem::path& file :
         {std::filesystem::path("/dev/zero"), std::filesystem::path("/dev/urandom"), pipe, big}) {
        try {
            readDrawCsvFile(file);
            // ADD_FAILURE lets the loop go on to the other files. Every refusal must quote the
            // file's path in its message.
            ADD_FAILURE() << file << " was read";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("\"" + file.string() + "\""), std::string::npos) << e.what();
        }
    }
}
#endif

} // namespace
} // namespace tarvik
