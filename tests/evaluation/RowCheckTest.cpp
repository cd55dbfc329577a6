#include "evaluation/RowCheck.h"

#include "evaluation/TicketCheck.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

const DrawNumbers Draw = {9, 17, 30, 33, 41, 0, 7, 0};

TEST(RowCheck, CountsHitsFlagsAndPowerball) {
    const auto r = Zettelcheck({"2", "9", "17", "30", "41", "7", ""}, Draw);
    EXPECT_EQ(r.HitCount, 4);
    EXPECT_EQ(r.HitFlags, (std::array<bool, 5>{false, true, true, true, true}));
    EXPECT_TRUE(r.PowerballHit);
    EXPECT_FALSE(r.ExtraHit);
}

TEST(RowCheck, StopsSilentlyAtTheFirstTextThatIsNoWholeNumber) {
    struct Case {
        std::array<std::string_view, 7> row;
        int hits;
        bool powerball;
    };
    const Case cases[] = {
        // Third number empty: numbers 1 and 2 are compared with draw number 1 (9) only.
        {{"9", "17", "", "30", "41", "7", ""}, 1, false},
        {{"17", "9", "", "30", "41", "7", ""}, 1, false},
        {{"x", "9", "17", "30", "41", "7", ""}, 0, false},
        // A Powerball that is no number gives no Powerball hit; the main numbers still count.
        {{"9", "17", "30", "33", "41", "", ""}, 5, false},
        // Repeated numbers count once per repetition.
        {{"9", "9", "1", "2", "3", "1", ""}, 2, false},
        {{"9", "17", "30", "33", "41", "7", "abc"}, 5, true}, // the extra text is never compared
    };
    for (const Case& c : cases) {
        const auto r = Zettelcheck(c.row, Draw);
        EXPECT_EQ(r.HitCount, c.hits) << c.row[0] << "," << c.row[1] << "," << c.row[2];
        EXPECT_EQ(r.PowerballHit, c.powerball) << c.row[0];
    }
    // A draw that repeats a number counts a matching row number once per repetition.
    EXPECT_EQ(Zettelcheck({"5", "0", "0", "0", "0", "0", "0"}, {5, 5, 1, 2, 3, 0, 4, 0}).HitCount, 2);
}

TEST(TicketCheck, SortsScoresAndMarksRows) {
    std::array<RowTexts, TicketRows> rows{};
    rows[1] = {"41", "2", "30", "9", "17", "7", ""}; // row 2
    rows[2] = {"2", "9", "17", "30", "41", "7", ""}; // row 3
    rows[3] = {"9", "17", "30", "1", "2", "3", ""};  // three hits, no Powerball
    rows[4] = {"9", "17", "1", "2", "3", "4", ""};   // two hits
    rows[5] = {"300", "1", "2", "3", "4", "", ""};   // 300 is kept as the byte 44
    const auto outcome = checkTicket(rows, Draw);

    const auto& row2 = outcome.rows[1];
    EXPECT_EQ(row2.texts, (RowTexts{"2", "9", "17", "30", "41", "7", ""}));
    EXPECT_EQ(row2.hitLabel, "4 + BP");
    EXPECT_TRUE(row2.hitLabelRed);
    EXPECT_TRUE(row2.playSound);
    EXPECT_EQ(row2.numberLime, (std::array<bool, 5>{false, true, true, true, true}));
    EXPECT_TRUE(row2.powerballRed);
    EXPECT_EQ(row2.crossSum, "99");
    EXPECT_EQ(outcome.rows[2].hitLabel, "4 + PB");

    EXPECT_EQ(outcome.rows[3].hitLabel, "3");
    EXPECT_TRUE(outcome.rows[3].hitLabelRed);
    EXPECT_EQ(outcome.rows[4].hitLabel, "2");
    EXPECT_FALSE(outcome.rows[4].hitLabelRed);
    EXPECT_FALSE(outcome.rows[4].playSound);
    EXPECT_EQ(outcome.rows[5].texts[4], "44");
    EXPECT_EQ(outcome.rows[5].crossSum, "54");

    EXPECT_TRUE(outcome.rows[0].abandoned); // empty row
    EXPECT_FALSE(outcome.rows[0].crossSum);
    EXPECT_EQ(outcome.rows[0].hitLabel, "");

    EXPECT_EQ(outcome.HitTally[4][1], 2);
    EXPECT_EQ(outcome.HitTally[3][0], 1);
    EXPECT_EQ(outcome.HitTally[2][0], 1);
    ASSERT_TRUE(outcome.last);
    EXPECT_EQ(outcome.last->HitCount, 0); // row 6 scored last
}

} // namespace
} // namespace tarvik
