/*
 * Tests typing, checking, locking and clearing of the ticket rows against a shown draw of 9, 17,
 * 30, 33, 41 with Powerball 7. typeRow enters a row through EditChange as a user would (five
 * numbers, then the Powerball, then the extra field), so each field passes the same rule as typed
 * input. EditExit and Komplettcheck then check the whole ticket, setting hit labels, cross sums,
 * colours, the hit tally and sounds.
 */
#include "app/TForm1.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>

namespace tarvik::app {
namespace {

struct TicketFixture : ::testing::Test, test::ModelFixture {

    TicketFixture() {
        model.FormCreate();
        model.shown.ShownDraw.Numbers = {9, 17, 30, 33, 41, 0, 7, 0};
    }
    void typeRow(int row, RowTexts texts) {
        // Rows are numbered from 1 in the tests and from 0 in ticketRowControls.
        const auto& c = ticketRowControls()[static_cast<std::size_t>(row - 1)];
        for (std::size_t k = 0; k < 5; ++k)
            model.EditChange(c.numbers[k], texts[k]);
        model.EditChange(c.powerball, texts[5]);
        model.EditChange(c.extra, texts[6]);
    }
    const Control& control(const char* name) const { return model.Controls[name]; }
};

TEST_F(TicketFixture, TypingFollowsTheFieldRule) {
    // A leading zero is dropped: "07" becomes "7".
    model.EditChange("Edit1", "07");
    EXPECT_EQ(model.Controls.caption("Edit1"), "7");
    model.EditChange("Edit6", "45");
    EXPECT_EQ(model.Controls.caption("Edit6"), "45");
    // Zero, 46, a negative, text and the empty string all leave the field empty, so a ticket field
    // holds only 1 to 45.
    for (const char* bad : {"0", "46", "-3", "x", ""}) {
        model.EditChange("Edit79", bad);
        EXPECT_EQ(model.Controls.caption("Edit79"), "") << bad;
    }
    model.EditChange("ProxyHostEdit", "07"); // not a ticket field: kept as typed
    EXPECT_EQ(model.Controls.caption("ProxyHostEdit"), "07");
}

TEST_F(TicketFixture, LeavingAFieldChecksTheTicket) {
    // Row 2 is typed unsorted and row 3 sorted; both hold the same numbers.
    typeRow(2, {"41", "2", "30", "9", "17", "7", ""});
    typeRow(3, {"2", "9", "17", "30", "41", "7", ""});
    model.EditExit("Edit7");

    // Leaving Edit7, the first field of row 2, puts row 2 into ascending order.
    EXPECT_EQ(model.rowTexts(2), (RowTexts{"2", "9", "17", "30", "41", "7", ""}));
    // Four of 2, 9, 17, 30, 41 are in the draw, and the Powerball 7 matches it.
    EXPECT_EQ(model.Controls.caption("Label23"), "4 + BP");
    EXPECT_EQ(control("Label23").fontColor, Color::Red);
    EXPECT_EQ(model.Controls.caption("Label24"), "4 + PB");
    // Row 3's cross sum: 2 + 9 + 17 + 30 + 41 = 99.
    EXPECT_EQ(model.Controls.caption("Label37"), "99");
    // The 2 is no hit and keeps the window colour, while 9, 17, 30 and 41 turn lime.
    EXPECT_EQ(control("Edit7").background, Color::Window);
    for (const char* hit : {"Edit8", "Edit9", "Edit10", "Edit11"})
        EXPECT_EQ(control(hit).background, Color::Lime);
    EXPECT_EQ(control("Edit12").background, Color::Red);
    // Rows 2 and 3 both land in HitTally[4][1].
    EXPECT_EQ(model.ticket.HitTally[4][1], 2);
    EXPECT_EQ(fakes.desktop.sounds,
              (std::vector<std::string>{dir.folder() + "yippee.wav", dir.folder() + "yippee.wav"}));

    // An empty row is abandoned without touching the others.
    EXPECT_EQ(model.Controls.caption("Label22"), "");
    EXPECT_EQ(model.Controls.caption("Label36"), "");
}

TEST_F(TicketFixture, AnAbandonedRowKeepsItsCrossSumButLosesItsColours) {
    // Row 1 has three drawn numbers and no Powerball.
    typeRow(1, {"9", "17", "30", "1", "2", "", ""});
    model.Komplettcheck();
    EXPECT_EQ(model.Controls.caption("Label22"), "3");
    // 9 + 17 + 30 + 1 + 2 = 59.
    EXPECT_EQ(model.Controls.caption("Label36"), "59");
    // Clearing one field leaves the row incomplete: its hit label empties and its colours go back
    // to the window colour, but the cross sum keeps 59.
    model.EditChange("Edit3", "");
    model.Komplettcheck();
    EXPECT_EQ(model.Controls.caption("Label22"), "");
    EXPECT_EQ(model.Controls.caption("Label36"), "59");
    EXPECT_EQ(control("Edit1").background, Color::Window);
}

TEST_F(TicketFixture, WithoutCheckEnabledOnlyTheTallyIsCleared) {
    typeRow(1, {"41", "2", "30", "9", "17", "7", ""});
    // With CheckEnabled false, leaving a field neither sorts the row (41 stays first) nor marks
    // hits nor plays a sound; Komplettcheck only resets the tally set to 3 here.
    model.ticket.CheckEnabled = false;
    model.ticket.HitTally[1][1] = 3;
    model.EditExit("Edit1");
    model.Komplettcheck();
    EXPECT_EQ(model.ticket.HitTally[1][1], 0);
    EXPECT_EQ(model.Controls.caption("Edit1"), "41");
    EXPECT_EQ(model.Controls.caption("Label22"), "");
    EXPECT_TRUE(fakes.desktop.sounds.empty());
}

TEST_F(TicketFixture, LockedRowsSurviveTheClearCommand) {
    // Every row matches the draw fully, 5 + Powerball, with cross sum 130.
    for (int r = 1; r <= 12; ++r)
        typeRow(r, {"9", "17", "30", "33", "41", "7", ""});
    model.Komplettcheck();
    // Label28Click takes a row's lock label; each click toggles the lock, which the label shows by
    // a red font.
    model.Label28Click("Label30"); // row 2
    model.Label28Click("Label46"); // row 7
    model.Label28Click("Label31");
    model.Label28Click("Label31"); // twice: unlocked again
    EXPECT_EQ(control("Label30").fontColor, Color::Red);
    EXPECT_EQ(control("Label31").fontColor, Color::WindowText);

    // SpeedButton11Click clears the unlocked rows with their hit labels, cross sums and colours;
    // locked rows 2 and 7 keep all of these.
    model.SpeedButton11Click();
    for (int r = 1; r <= 12; ++r) {
        const bool kept = r == 2 || r == 7;
        const auto& c = ticketRowControls()[static_cast<std::size_t>(r - 1)];
        EXPECT_EQ(model.Controls.caption(c.numbers[0]), kept ? "9" : "") << r;
        EXPECT_EQ(model.Controls.caption(c.hitLabel), kept ? "5 + " + std::string(r == 2 ? "BP" : "PB") : "")
            << r;
        // 9 + 17 + 30 + 33 + 41 = 130.
        EXPECT_EQ(model.Controls.caption(c.crossSumLabel), kept ? "130" : "") << r;
        EXPECT_EQ(model.Controls[c.numbers[0]].background, kept ? Color::Lime : Color::Window) << r;
    }
}

TEST_F(TicketFixture, RowsToComputeStayWithin1To12) {
    EXPECT_EQ(model.Controls.value("UpDown8"), 6);
    // UpDown8 refuses 0 and 13, and an accepted value is mirrored into Edit80.
    EXPECT_FALSE(model.Controls.setValue("UpDown8", 0));
    EXPECT_FALSE(model.Controls.setValue("UpDown8", 13));
    EXPECT_TRUE(model.Controls.setValue("UpDown8", 12));
    EXPECT_EQ(model.Controls.caption("Edit80"), "12");
}

} // namespace
} // namespace tarvik::app
