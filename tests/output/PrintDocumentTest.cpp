#include "output/PrintDocument.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Where a text starts in a laid-out line, in columns (a Chinese character takes two).
std::size_t columnOf(const std::string& line, const std::string& text) {
    const auto at = line.find(text);
    EXPECT_NE(at, std::string::npos) << text << " in " << line;
    std::size_t column = 0;
    for (std::size_t i = 0; i < at; ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if ((c & 0xC0) != 0x80) column += c >= 0xE4 && c <= 0xE9 ? 2 : 1;
    }
    return column;
}

// A report's table lines up its columns with blanks between them, also where a text is longer than
// a tab's eight columns and where Chinese characters take two columns.
TEST(ReportDocument, LinesUpTheColumnsOfItsTables) {
    const PrintDocument page = reportDocument({
        "Title",
        "Chancen je Ziehung; Reihen: 1",
        "5+PB\t1 zu 54.979.155\t1/54979155",
        "3\t1 zu 28\t1958071/54979155",
        "PB\t1 zu 45\t1221759/54979155",
        "",
        "3+PB\t1 比 1.184\t5161/6108795",
        "三\t1 比 28\t43798/1221759",
    });
    ASSERT_EQ(page.lines.size(), 7u);
    EXPECT_EQ(page.lines[0], "Chancen je Ziehung; Reihen: 1");
    EXPECT_EQ(page.lines[1], "5+PB    1 zu 54.979.155  1/54979155");
    EXPECT_EQ(page.lines[2], "3       1 zu 28          1958071/54979155");
    EXPECT_EQ(columnOf(page.lines[3], "1221759"), columnOf(page.lines[1], "1/5"));
    EXPECT_EQ(page.lines[4], "");
    EXPECT_EQ(columnOf(page.lines[5], "5161"), columnOf(page.lines[6], "43798"));
    EXPECT_GE(columnOf(page.lines[5], "5161"), columnOf(page.lines[5], "1.184") + 5 + 2);
}

// A heading over lines with more columns keeps its place over the column it names, as the tabs put
// it; a heading too long for that pushes the column along.
TEST(ReportDocument, KeepsAHeadingOverItsColumn) {
    for (const std::string heading : {"Anzahl ohne Powerball", "Количество без Powerball без"}) {
        const PrintDocument page = reportDocument(
            {"Title", heading + "\t1x Powerball", "0x\t=> 7\t\t=> 0", "5x\t=> 654321\t\t=> 12"});
        ASSERT_EQ(page.lines.size(), 3u);
        const std::size_t column = columnOf(page.lines[0], "1x");
        EXPECT_GE(column, columnOf(heading + "|", "|") + 2);
        EXPECT_EQ(columnOf(page.lines[1], "=> 0"), column) << page.lines[1];
        EXPECT_EQ(columnOf(page.lines[2], "=> 12"), column) << page.lines[2];
        EXPECT_EQ(columnOf(page.lines[1], "=> 7"), 8u);
    }
}

} // namespace
} // namespace tarvik
