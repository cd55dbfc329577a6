// Result files read into the draws of a game: the two real New York open-data files, the other
// layouts on small fixtures, the refusals, and the merge into stored draws.
#include "games/GameImport.h"

#include "draws/DrawDate.h"
#include "draws/FileError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Dereferences the parsed date unchecked, so it is only given valid ISO literals.
std::int32_t iso(const char* text) {
    return *parseIsoDate(text);
}

// Turns draws into their gameDrawText lines so that comparisons and failures read as dates and
// numbers.
std::vector<std::string> texts(const GameDrawList& draws) {
    std::vector<std::string> out;
    for (const GameDraw& draw : draws)
        out.push_back(gameDrawText(draw));
    return out;
}

// Joins the refusals as "line N [column] reason" lines, printed when a count check fails so the
// failure shows what was refused.
std::string refusalsText(const ResultImport& result) {
    std::string text;
    for (const ResultRefusal& r : result.refused)
        text += "line " + std::to_string(r.line) + " [" + r.column + "] " + r.reason + "\n";
    return text;
}

// The counts per era were taken from the files' dates and the matrices' first draws by a short
// script, apart from this code.
TEST(GameImportTest, EveryLineOfTheRealFilesImportsIntoItsEra) {
    // perEra lists the number of draws per era in era order. preview is the first line after the
    // header, numbered 2, shown with its line label.
    struct Case {
        const char* file;
        const char* game;
        std::vector<std::size_t> perEra;
        const char* oldest;
        const char* preview; // the first line after the header: the newest draw
    } cases[] = {
        {"us-powerball-2010-2026.csv",
         "us-powerball",
         {204, 387, 1374},
         "2010-02-03 17 22 36 37 52 + 24",
         "line 2: 2026-07-11 8 10 14 45 59 + 5"},
        {"us-mega-millions-2002-2026.csv",
         "us-mega-millions",
         {324, 866, 420, 776, 132},
         "2002-05-17 15 18 25 33 47 + 30",
         "line 2: 2026-07-10 2 39 44 46 56 + 23"},
    };
    for (const Case& c : cases) {
        const Game& game = builtInGame(c.game);
        // The real files are found below TARVIK_TEST_DATA_DIR/games.
        const ResultImport result =
            readResultFile(game, std::filesystem::path(TARVIK_TEST_DATA_DIR) / "games" / c.file);
        EXPECT_EQ(result.layout, ResultLayout::NewYork) << c.file;
        EXPECT_EQ(result.refusedCount, 0u) << refusalsText(result);
        EXPECT_EQ(result.perEra, c.perEra) << c.file;
        std::size_t total = 0;
        for (const std::size_t n : c.perEra)
            total += n;
        ASSERT_EQ(result.draws.size(), total);
        ASSERT_EQ(result.drawLines.size(), total);
        EXPECT_EQ(gameDrawText(result.draws.front()), c.oldest);
        EXPECT_EQ(result.drawLines.front(), total + 1); // newest first in the file
        EXPECT_EQ(resultPreview(result, 1), std::vector<std::string>{c.preview});
        for (std::size_t i = 0; i < total; ++i) {
            // Each imported draw must pass the game's own check, and the dates must rise strictly,
            // which also rules out two draws on one date.
            EXPECT_EQ(gameDrawProblem(game, result.draws[i]), std::nullopt) << gameDrawText(result.draws[i]);
            if (i > 0) {
                EXPECT_LT(result.draws[i - 1].date, result.draws[i].date);
            }
        }
        // Into an empty history everything is new; a second time nothing is.
        const GameMerge first = mergeGameDraws({}, result);
        EXPECT_EQ(first.added, total);
        const GameMerge again = mergeGameDraws(first.merged, result);
        EXPECT_EQ(again.added, 0u);
        // The second merge counts every draw as already present and leaves the merged list
        // unchanged, so importing the same file twice changes nothing.
        EXPECT_EQ(again.alreadyPresent, total);
        EXPECT_EQ(again.merged, first.merged);
    }
}

TEST(GameImportTest, TheUnitedKingdomLayoutReadsBothEras) {
    // Lines end in a lone carriage return, a quoted Raffles field holds a comma, and an empty line
    // lies between the two draws. The columns after Bonus Ball are ignored.
    const ResultImport result =
        parseResultFile(builtInGame("uk-lotto"), "\xEF\xBB\xBF"
                                                 "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus "
                                                 "Ball,Ball Set,Machine,Raffles,DrawNumber\r"
                                                 "10-Sep-2025,59,3,17,22,41,8,30,7,Merlin,\"A1, B2\",3111\r"
                                                 "\r"
                                                 "03-Oct-2015,1,2,3,4,5,49,6,1,Arthur,,2000\r");
    EXPECT_EQ(result.layout, ResultLayout::UnitedKingdom);
    EXPECT_EQ(result.refusedCount, 0u) << refusalsText(result);
    EXPECT_EQ(texts(result.draws),
              (std::vector<std::string>{"2015-10-03 1 2 3 4 5 49 + 6", "2025-09-10 3 8 17 22 41 59 + 30"}));
    EXPECT_EQ(result.drawLines, (std::vector<std::size_t>{4, 2}));
    EXPECT_EQ(result.perEra, (std::vector<std::size_t>{1, 1}));
}

TEST(GameImportTest, TheGeneralLayoutFindsItsColumnsByName) {
    // Semicolons, quoted fields, day-first dates, numbered columns in any order, other columns.
    const std::string euro = "Jackpot;\"Date\";N5;N4;N3;N2;N1;Lucky Star 2;Lucky Star 1\n"
                             "\"1;000\";03/04/2020;50;40;30;20;10;12;1\n"
                             "\"say \"\"hi\"\"\";2016-09-30;1;2;3;4;5;2;11\n"
                             "0;01.02.2011;1;2;3;4;5;9;8\n";
    // Columns are matched by name: N1..N5 in reverse order and the two Lucky Star columns. Jackpot
    // is ignored, along with its quoted 1;000 that holds the separator and its doubled quotes.
    const ResultImport em = parseResultFile(builtInGame("euromillions"), euro);
    EXPECT_EQ(em.layout, ResultLayout::General);
    EXPECT_EQ(em.refusedCount, 0u) << refusalsText(em);
    // Dates are day first by default, so 03/04/2020 is 3 April and 01.02.2011 is 1 February. The
    // stars come back ascending whatever their columns: Lucky Star 2 = 9 and Lucky Star 1 = 8 give
    // + 8 9.
    EXPECT_EQ(texts(em.draws),
              (std::vector<std::string>{"2011-02-01 1 2 3 4 5 + 8 9", "2016-09-30 1 2 3 4 5 + 2 11",
                                        "2020-04-03 10 20 30 40 50 + 1 12"}));
    // One draw falls in the first era, none in the second and two in the third, each counted by
    // the era its date falls in.
    EXPECT_EQ(em.perEra, (std::vector<std::size_t>{1, 0, 2}));
    // Asked for month first, the first date is the 4th of March.
    const ResultImport monthFirst = parseResultFile(builtInGame("euromillions"), euro, {.dayFirst = false});
    EXPECT_EQ(monthFirst.draws.back().date, iso("2020-03-04"));

    // Tabs, the numbers in one field, bonus pools named: the Zusatzzahl only in its era.
    const ResultImport de =
        parseResultFile(builtInGame("de-lotto"), "datum\tgewinnzahlen\tsuperzahl\tzusatzzahl\n"
                                                 "2013-05-04\t6 5 4 3 2 1\t0\t\n"
                                                 "2013-05-01\t1-2-3-4-5-6\t9\t7\n");
    EXPECT_EQ(de.refusedCount, 0u) << refusalsText(de);
    EXPECT_EQ(texts(de.draws),
              (std::vector<std::string>{"2013-05-01 1 2 3 4 5 6 + 7 9", "2013-05-04 1 2 3 4 5 6 + 0"}));
}

TEST(GameImportTest, RefusalsNameTheLineTheColumnAndTheReason) {
    const std::string ny = "\"Draw Date\",\"Winning Numbers\",\"Multiplier\"\n";
    const std::string uk = "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set,Machine\n";
    struct Case {
        const char* game;
        std::string text;
        std::size_t line;
        const char* column;
        const char* reason; // a part of it
    } cases[] = {
        {"us-powerball", ny + "\"01/02/2008\",\"1 2 3 4 5 6\",\n", 2, "Draw Date",
         "before the game's first draw"},
        {"us-powerball", ny + "\"01/02/2030\",\"1 2 3 4 5 6\",\n", 2, "Draw Date",
         "after today (2026-07-12)"},
        {"us-powerball", ny + "\"13/02/2020\",\"1 2 3 4 5 6\",\n", 2, "Draw Date",
         "\"13/02/2020\" is unreadable"},
        {"us-powerball", ny + "\"01/04/2020\",\"1 2 3 4 70 6\",\n", 2, "Winning Numbers",
         "main number 70 is not from 1 to 69 (5of69+1of26 from 2015-10-07)"},
        {"us-powerball", ny + "\"01/04/2014\",\"1 2 3 4 60 6\",\n", 2, "Winning Numbers", "not from 1 to 59"},
        {"us-powerball", ny + "\"01/04/2014\",\"1 2 3 4 5 36\",\n", 2, "Winning Numbers",
         "Powerball 36 is not from 1 to 35"},
        {"us-powerball", ny + "\"01/04/2020\",\"1 2 3 4 4 6\",\n", 2, "Winning Numbers",
         "main number 4 is drawn twice"},
        {"us-powerball", ny + "\"01/04/2020\",\"1 2 3 4 5\",\n", 2, "Winning Numbers",
         "5 numbers where the game draws 5 + 1"},
        {"us-powerball", ny + "\"01/04/2020\",\"1 2 x3 4 5 6\",\n", 2, "Winning Numbers",
         "\"x3\" is unreadable"},
        // One separator a field: a sign, a second mark or a mix is no list of numbers.
        {"us-powerball", ny + "\"01/04/2020\",\"01 12 -25 33 40 09\",\n", 2, "Winning Numbers",
         "\"01 12 -25 33 40 09\" is unreadable"},
        {"us-powerball", ny + "\"01/04/2020\",\"1,2;3 4/5 6\",\n", 2, "Winning Numbers", "is unreadable"},
        {"us-powerball", ny + "\"01/04/2020\",\"1,,2,3,4,5\",\n", 2, "Winning Numbers", "is unreadable"},
        {"us-powerball", ny + "\"01/04/2020\",\"1 2 3 4 5 6\n", 2, "", "quoted field is not closed"},
        {"us-powerball", ny + "\"01/04/2020\",\"1 2 3 4 5 6\"," + std::string(1100, ' ') + "\n", 2, "",
         "longer than 1024 characters"},
        {"us-powerball", ny + "01/04/2020,1 2 3 4 5 6,\n01/04/2020,1 2 3 4 5 6,2\n01/04/2020,1 2 3 4 5 7,\n",
         4, "Draw Date", "a second draw on 2020-01-04 (line 2: 2020-01-04 1 2 3 4 5 + 6)"},
        {"us-mega-millions", "\"Draw Date\",\"Winning Numbers\",\"Mega Ball\"\n01/03/2020,1 2 3 4 5,\n", 2,
         "Mega Ball", "0 Mega Ball where the game draws 1"},
        {"de-lotto", "Datum;Zahlen;Zusatzzahl;Superzahl\n04.01.2020;1 2 3 4 5 6;7;3\n", 2, "Zusatzzahl",
         "no such number in this era (6of49+1of0-9 from 2013-05-04)"},
        {"uk-lotto", uk + "10-Sep-2025,1,2,3,4,5,6,6,1,Merlin\n", 2, "Bonus Ball",
         "Bonus ball 6 is drawn twice"},
        // Layouts it cannot read, and a file of another game: line 1, nothing else.
        {"us-powerball", "Day,Numbers\n2020-01-04,1 2 3 4 5 6\n", 1, "", "unknown layout: no date column"},
        {"us-powerball", "Date,Jackpot\n2020-01-04,1000\n", 1, "",
         "unknown layout: no columns for the numbers"},
        {"us-powerball", uk + "10-Sep-2025,1,2,3,4,5,6,7,1,Merlin\n", 1, "",
         "6 columns of numbers (Ball 1..Ball 6) where Powerball (United States) draws at most 5"},
        {"euromillions", uk + "10-Sep-2025,1,2,3,4,5,6,7,1,Merlin\n", 1, "", "not a file of this game"},
        {"us-powerball", "", 1, "", "unknown layout: the file holds no header line"},
    };
    for (const Case& c : cases) {
        const ResultImport result =
            parseResultFile(builtInGame(c.game), c.text, {.latestDate = iso("2026-07-12")});
        // Each text must yield exactly one refusal, so a case cannot pass on some other fault.
        ASSERT_EQ(result.refusedCount, 1u) << c.text << refusalsText(result);
        const ResultRefusal& refusal = result.refused.front();
        EXPECT_EQ(refusal.line, c.line) << c.text;
        EXPECT_EQ(refusal.column, c.column) << c.text;
        EXPECT_NE(refusal.reason.find(c.reason), std::string::npos) << refusal.reason;
    }
}

TEST(GameImportTest, OnlyRegularFilesOfAtMost64MiBAreRead) {
    test::TempDir dir;
    // A directory is no regular file and must raise FileError.
    EXPECT_THROW(readResultFile(builtInGame("us-powerball"), dir.path()), FileError);
    // The header "date,numbers\n" is 13 bytes, so the file is MaxImportFileBytes + 13 bytes, just
    // over the limit, and it must be refused with a message naming 64 MiB.
    test::writeFile(dir / "big.csv", "date,numbers\n" + std::string(MaxImportFileBytes, '\n'));
    try {
        readResultFile(builtInGame("us-powerball"), dir / "big.csv");
        ADD_FAILURE() << "a file over the limit was read";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than 64 MiB"), std::string::npos) << e.what();
    }
}

TEST(GameImportTest, MergingKeepsStoredDrawsSkipsDuplicatesAndRefusesConflicts) {
    const Game& game = builtInGame("us-powerball");
    // Both texts use the general layout with a date column and one numbers field whose last number
    // is the Powerball.
    const GameDrawList stored = parseResultFile(game, "date,numbers\n"
                                                      "2020-01-04,1 2 3 4 5 6\n"
                                                      "2020-01-08,1 2 3 4 5 7\n")
                                    .draws;
    const ResultImport fresh = parseResultFile(game, "date,numbers\n"
                                                     "2020-01-11,9 8 7 6 5 4\n"
                                                     "2020-01-08,1 2 3 4 5 8\n"
                                                     "2020-01-04,5 4 3 2 1 6\n"
                                                     "2020-01-01,9 8 7 6 5 4\n");
    const GameMerge merge = mergeGameDraws(stored, fresh);
    EXPECT_EQ(merge.added, 2u);
    EXPECT_EQ(merge.alreadyPresent, 1u);
    ASSERT_EQ(merge.conflicts.size(), 1u);
    EXPECT_EQ(merge.conflicts[0].line, 3u);
    EXPECT_EQ(merge.conflicts[0].reason, "conflicts with the stored draw 2020-01-08 1 2 3 4 5 + 7");
    EXPECT_EQ(texts(merge.merged),
              (std::vector<std::string>{"2020-01-01 5 6 7 8 9 + 4", "2020-01-04 1 2 3 4 5 + 6",
                                        "2020-01-08 1 2 3 4 5 + 7", "2020-01-11 5 6 7 8 9 + 4"}));
}

} // namespace
} // namespace tarvik
