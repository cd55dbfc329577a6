/*
 * Checks how a ticket's rows become a printed sheet. composeTicketSheet turns the rows and a date
 * into text lines: a title, a rule, an empty line, then one line for each row that has a first
 * number. encodeTicketSheet and writeTicketSheet turn those lines into bytes. nextDrawDate and
 * formatSheetDate pick the title's date and print it, and a row that is not whole numbers stops
 * the whole sheet with a SheetRowError.
 */
#include "output/TicketSheet.h"

#include "draws/DrawDate.h"
#include "i18n/MessageTable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The rule line that follows the title: 46 tildes.
const std::string Rule(46, '~');

TEST(TicketSheet, ExactBytesForAKnownTicket) {
    TicketTexts rows;
    rows[0] = {"3", "12", "19", "27", "33", "7", ""};
    rows[1] = {"", "1", "2", "3", "4", "5", ""};       // no first number: not printed, row numbers keep gaps
    rows[9] = {"1", "2", "40", "41", "45", "45", "x"}; // the extra field is not used
    // "07" and "+8" are read as whole numbers and printed as 7 and 8, right-aligned in two
    // columns.
    rows[11] = {"07", "+8", "9", "10", "11", "12", ""};
    const std::int32_t thursday = serialFromCivil({2013, 5, 30});
    // The default MessageTable gives the German title and row label, and the title's date is the
    // Thursday after 30.05.2013, which is 06.06.2013.
    const auto lines = composeTicketSheet(rows, nextDrawDate(thursday), MessageTable());

    // A UTF-8 byte-order mark comes first and every line ends in CR LF. Row labels keep the
    // ticket's own numbering (1, 10, 12), padded to two columns.
    const std::string expected = "\xEF\xBB\xBF"
                                 "Velmoras Lotto-Tipp für  06.06.2013\r\n"
                                 "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\r\n"
                                 "\r\n"
                                 " 1. Tipp:  3   12   19   27   33   PowerBall:  7\r\n"
                                 "10. Tipp:  1    2   40   41   45   PowerBall: 45\r\n"
                                 "12. Tipp:  7    8    9   10   11   PowerBall: 12\r\n";
    test::TempDir dir;
    writeTicketSheet(dir / "Tipp.txt", lines);
    EXPECT_EQ(test::readFile(dir / "Tipp.txt"), expected);
}

TEST(TicketSheet, EmptyTicketGivesTitleRuleAndEmptyLine) {
    MessageTable english;
    std::vector<std::string> entries = MessageTable::defaults();
    // The expected lines show that entry 28 is the title text and entry 29 is the row label. One
    // more blank still goes between the title text and the date.
    entries[28] = "Lotto tip for ";
    entries[29] = "Tip";
    english.Replace(entries);
    const std::int32_t wednesday = serialFromCivil({2013, 5, 29});
    // A ticket without filled rows gives only the title, the rule and the empty line.
    EXPECT_EQ(composeTicketSheet(TicketTexts{}, nextDrawDate(wednesday), english),
              (std::vector<std::string>{"Lotto tip for  30.05.2013", Rule, ""}));
    // Every line gets CR LF, including the last one and empty ones.
    EXPECT_EQ(encodeTicketSheet({"a", ""}), "\xEF\xBB\xBF"
                                            "a\r\n\r\n");

    TicketTexts one;
    one[0] = {"1", "2", "3", "4", "5", "6", ""};
    // The date passed in is printed as given. The first row's line is the fourth, after the title,
    // the rule and the empty line.
    EXPECT_EQ(composeTicketSheet(one, wednesday, english)[3],
              " 1. Tip:  1    2    3    4    5   PowerBall:  6");
}

// The game is drawn on Thursdays: the sheet is for the Thursday after the shown draw's day.
TEST(TicketSheet, TheNextDrawIsTheThursdayAfterTheShownDraw) {
    const std::int32_t thursday = serialFromCivil({2013, 5, 30});
    const std::int32_t wednesday = serialFromCivil({2013, 5, 29});
    EXPECT_EQ(nextDrawDate(thursday), thursday + 7);
    EXPECT_EQ(nextDrawDate(wednesday), thursday);              // a draw entered for another day
    // A quarter of a day is 18:00. The next draw is a whole number of days later, so the fraction
    // carries over.
    EXPECT_EQ(nextDrawDate(thursday + 0.75), thursday + 7.75); // its time of day kept
    EXPECT_EQ(formatSheetDate(thursday), "30.05.2013");
    EXPECT_EQ(formatSheetDate(thursday + 0.75), "30.05.2013 18:00:00"); // a time only when there is one
}

TEST(TicketSheet, ARowThatIsNotWholeNumbersNamesRowAndField) {
    struct Case {
        RowTexts row;
        int field;
    };
    // Row 5 breaks on an empty field, on a letter, and on a leading blank, even though a leading
    // "+" is accepted in another test.
    const Case cases[] = {
        {{"1", "2", "", "4", "5", "6", ""}, 3},
        {{"1", "2", "3", "4", "5", "x", ""}, 6},
        {{"1", " 2", "3", "4", "5", "6", ""}, 2},
    };
    for (const Case& c : cases) {
        TicketTexts rows;
        rows[0] = {"1", "2", "3", "4", "5", "6", ""};
        rows[4] = c.row;
        try {
            // Row 1 is valid. The error names the bad text's row and field, both counted from 1.
            composeTicketSheet(rows, 41424, MessageTable());
            ADD_FAILURE() << "no error for field " << c.field;
        } catch (const SheetRowError& e) {
            EXPECT_EQ(e.row(), 5);
            EXPECT_EQ(e.field(), c.field);
            // The message is in German, whatever table is passed.
            EXPECT_EQ(std::string(e.what()), "Tipp 5, Feld " + std::to_string(c.field) +
                                                 ": keine ganze Zahl. Es wurde nichts gedruckt.");
        }
    }
}

} // namespace
} // namespace tarvik
