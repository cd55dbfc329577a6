#include "output/TicketFile.h"

#include "draws/DrawDate.h"
#include "draws/FileError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tarvik {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

const RowTexts RowA = {"3", "12", "19", "27", "33", "7", ""};
const RowTexts RowB = {"1", "2", "40", "41", "45", "45", "9"};

TEST(TicketFile, LinesHoldSevenFieldsWithSixCommas) {
    EXPECT_EQ(formatTicketLine(RowA), "3,12,19,27,33,7,");
    EXPECT_EQ(parseTicketLine("3,12,19,27,33,7,"), RowA);
    EXPECT_EQ(parseTicketLine("3,12,19,27,33,7,9"), (RowTexts{"3", "12", "19", "27", "33", "7", "9"}));
    // Fields stand as they are; a missing comma leaves the field empty and the rest for the extra field.
    EXPECT_EQ(parseTicketLine("1,2,x"), (RowTexts{"1", "2", "", "", "", "", "x"}));
    EXPECT_EQ(parseTicketLine(""), RowTexts{});
}

TEST(TicketFile, WritesRowsWithAFirstNumberAsWindows1252LinesWithCrLf) {
    TicketTexts rows;
    rows[0] = RowA;
    rows[1] = {"", "5", "6", "7", "8", "9", ""}; // no first number: left out
    rows[2] = {"07", "x", "", "", "", "", "ä"};  // stored exactly as it stands
    rows[11] = RowB;
    EXPECT_EQ(encodeTicketFile(rows), "3,12,19,27,33,7,\r\n07,x,,,,,\xE4\r\n1,2,40,41,45,45,9\r\n");
    EXPECT_EQ(encodeTicketFile(TicketTexts{}), "");
}

TEST(TicketFile, LineKGoesIntoRowKAndMissingLinesEmptyTheRows) {
    TicketTexts sparse; // rows 1 and 3 filled, row 2 empty: row 3 comes back as row 2
    sparse[0] = RowA;
    sparse[2] = RowB;
    TicketTexts expected;
    expected[0] = RowA;
    expected[1] = RowB;
    EXPECT_EQ(decodeTicketFile(encodeTicketFile(sparse)), expected);

    TicketTexts lastRows; // rows 10 to 12 come back as rows 1 to 3
    lastRows[9] = RowA;
    lastRows[10] = RowB;
    lastRows[11] = RowA;
    const TicketTexts loaded = decodeTicketFile(encodeTicketFile(lastRows));
    EXPECT_EQ(loaded[0], RowA);
    EXPECT_EQ(loaded[1], RowB);
    EXPECT_EQ(loaded[2], RowA);
    EXPECT_EQ(loaded[3], RowTexts{});

    EXPECT_EQ(decodeTicketFile(""), TicketTexts{});
}

TEST(TicketFile, LoadTakesShortLongAndOddLinesAsTheyStand) {
    std::string bytes = "1,2,3\r\n"             // short: Edit1, Edit2 and the extra field
                        "1,2,3,4,5,6,7,8,9\n"   // long: the rest, commas included, is the extra field
                        "\r\n"                  // an empty line empties its row
                        "a,b,c,d,e,f,\xE4\r\n"; // Windows-1252 without a byte-order mark
    for (int k = 0; k < 10; ++k)
        bytes += "9,9,9,9,9,9,\r\n"; // lines past the twelfth are ignored
    const TicketTexts rows = decodeTicketFile(bytes);
    EXPECT_EQ(rows[0], (RowTexts{"1", "2", "", "", "", "", "3"}));
    EXPECT_EQ(rows[1], (RowTexts{"1", "2", "3", "4", "5", "6", "7,8,9"}));
    EXPECT_EQ(rows[2], RowTexts{});
    EXPECT_EQ(rows[3], (RowTexts{"a", "b", "c", "d", "e", "f", "ä"}));
    EXPECT_EQ(rows[11], (RowTexts{"9", "9", "9", "9", "9", "9", ""}));

    EXPECT_EQ(decodeTicketFile("\xEF\xBB\xBF"
                               "1,2,3,4,5,6,ä")[0],
              (RowTexts{"1", "2", "3", "4", "5", "6", "ä"}));
}

TEST(TicketFile, WritesAndReadsRealFiles) {
    TempDir dir;
    TicketTexts rows;
    rows[0] = RowA;
    rows[1] = RowB;
    writeTicketFile(dir / "t.vlt", rows);
    EXPECT_EQ(readFile(dir / "t.vlt"), "3,12,19,27,33,7,\r\n1,2,40,41,45,45,9\r\n");
    EXPECT_EQ(readTicketFile(dir / "t.vlt"), rows);
    EXPECT_EQ(readTicketFileLines(dir / "t.vlt"),
              (std::vector<std::string>{"3,12,19,27,33,7,", "1,2,40,41,45,45,9"}));

    writeTicketFile(dir / "t.vlt", TicketTexts{}); // an empty ticket saves an empty file
    EXPECT_EQ(readFile(dir / "t.vlt"), "");

    try {
        readTicketFile(dir / "missing.vlt");
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.vlt"), std::string::npos) << e.what();
    }
}

#ifndef _WIN32
// A pipe nobody writes, a device without end and a file far larger than a ticket are refused at
// once, with the file's name, by the window's loader and the hand-off's reader alike.
TEST(TicketFile, PipesDevicesAndHugeFilesAreRefusedUnread) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.vlt").c_str(), 0600), 0);
    writeFile(dir / "huge.vlt", std::string(MaxTicketFileBytes + 1, '\n'));
    for (const std::filesystem::path& file :
         {dir / "pipe.vlt", std::filesystem::path("/dev/zero"), dir / "huge.vlt"}) {
        EXPECT_THROW(readTicketFile(file), FileError) << file;
        try {
            readTicketFileLines(file);
            ADD_FAILURE() << file << " was read";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
}
#endif

TEST(TicketFile, ProposedNameIsTheNextDrawAfterThePickerDate) {
    struct Case {
        CivilDate picker;
        const char* proposed;
        const char* archive;
    };
    const Case cases[] = {
        {{2013, 5, 29}, "20130601.vlt", "20130605.vlt"},  // Wednesday: three days later
        {{2013, 5, 30}, "20130603.vlt", "20130606.vlt"},  // Thursday: four days later
        {{2013, 12, 28}, "20140101.vlt", "20140104.vlt"}, // Saturday, across the year's end
    };
    for (const Case& c : cases) {
        const std::int32_t serial = serialFromCivil(c.picker);
        EXPECT_EQ(proposedTicketFileName(serial), c.proposed) << c.proposed;
        EXPECT_EQ(archiveTicketFileName(serial), c.archive) << c.archive;
    }
}

TEST(TicketFile, ArchiveCopyGoesIntoTheTippsFolderOfAnyLetterCase) {
    const std::int32_t thursday = serialFromCivil({2013, 5, 30});
    TicketTexts rows;
    rows[0] = RowA;
    {
        TempDir program;
        const auto file = writeArchiveCopy(program.path(), thursday, rows);
        EXPECT_EQ(file, program.path() / "Tipps" / "20130606.vlt");
        EXPECT_EQ(readFile(file), "3,12,19,27,33,7,\r\n");
        writeFile(file, "old");
        writeArchiveCopy(program.path(), thursday, rows); // an existing copy is overwritten
        EXPECT_EQ(readFile(file), "3,12,19,27,33,7,\r\n");
    }
    {
        TempDir program;
        std::filesystem::create_directory(program / "TIPPS");
        EXPECT_EQ(writeArchiveCopy(program.path(), thursday, rows),
                  program.path() / "TIPPS" / "20130606.vlt");
        EXPECT_FALSE(std::filesystem::exists(program / "Tipps"));
    }
    {
        TempDir program;
        writeFile(program / "Tipps", "a file, not a folder");
        EXPECT_THROW(writeArchiveCopy(program.path(), thursday, rows), FileError);
    }
}

TEST(TicketFile, ManyRowsGoIntoNumberedFilesOfTwelveThatReadBackAsWritten) {
    TempDir dir;
    std::vector<RowTexts> rows;
    for (int i = 1; i <= 30; ++i)
        rows.push_back({std::to_string(i), "12", "19", "27", "33", std::to_string(46 - i), ""});
    const auto files = writeTicketFiles(dir / "20130305.vlt", rows);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], dir / "20130305-1.vlt");
    EXPECT_EQ(files[2], dir / "20130305-3.vlt");
    std::vector<RowTexts> back;
    for (const auto& file : files) {
        const TicketTexts ticket = readTicketFile(file);
        for (const RowTexts& row : ticket)
            if (!row[0].empty()) back.push_back(row);
    }
    EXPECT_EQ(back, rows);
    EXPECT_EQ(readTicketFile(files[2])[6], RowTexts{}); // the last file holds the six rows left
}

} // namespace
} // namespace tarvik
