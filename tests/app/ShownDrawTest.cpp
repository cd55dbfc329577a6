/*
 * Tests how the window shows a single draw. A lookup sets DateTimePicker1 and presses
 * SpeedButton5; SpeedButton6 and SpeedButton7 step back and forward. Label29 holds the draw's
 * line, Label35 a copy of it and Label13 the cross sum. The cases cover the ends of the list, one
 * draw or none, a missing draw file, the real history and a language switch.
 */
#include "app/TForm1.h"
#include "draws/DrawCsv.h"
#include "draws/DrawDate.h"
#include "support/ModelFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace tarvik::app {
namespace {

// Three draws; the second carries a 9 in the sixth-number slot to show which cross sum a line uses.
const DrawList ThreeDraws = {
    test::draw({1996, 5, 23}, {2, 8, 27, 30, 42, 0, 3, 0}),
    test::draw({1996, 5, 30}, {6, 8, 15, 23, 44, 9, 5, 0}),
    test::draw({1996, 6, 6}, {4, 32, 33, 36, 40, 0, 44, 0}),
};

struct ShownDrawFixture : ::testing::Test, test::ModelFixture {
    void start(const DrawList& draws) { create(draws); }
    // The ASSERT inside this void helper only ends the helper, so a refused date still lets the
    // calling test run on.
    void lookUp(CivilDate date) {
        ASSERT_TRUE(model.setPickerDate("DateTimePicker1", serialFromCivil(date)));
        model.SpeedButton5Click();
    }
    std::string line() const { return model.Controls.caption("Label29"); }
    std::string crossSum() const { return model.Controls.caption("Label13"); }
};

// A lookup shows the first draw on or after the date, or the last draw when the date falls after
// it. The picker moves to the shown draw's date, while StartDate keeps the date that was asked
// for.
TEST_F(ShownDrawFixture, LookupShowsTheFirstDrawOnOrAfterTheDate) {
    start(ThreeDraws);
    struct Case {
        CivilDate target;
        const char* line;
        const char* crossSum;
        int index;
    };
    const Case cases[] = {
        {{1996, 5, 23}, "Thu 23.05.96     2  8  27  30  42 PB:3", "Quersumme: 109", 0}, // first: form A
        {{1996, 5, 30}, "Thu 30.05.96    6  8  15  23  44 PB:5", "Quersumme: 105", 1},  // exactly on: form B
        {{1996, 6, 1}, "Thu 06.06.96    4  32  33  36  40   PB: 44", "Quersumme: 145", 2}, // last: form C
        {{2013, 3, 1}, "Thu 06.06.96    4  32  33  36  40   PB: 44", "Quersumme: 145", 2}, // after the last
    };
    for (const Case& c : cases) {
        lookUp(c.target);
        EXPECT_EQ(line(), c.line);
        EXPECT_EQ(crossSum(), c.crossSum);
        EXPECT_EQ(model.shown.ShownIndex, c.index);
        EXPECT_EQ(model.Controls.caption("Label35"), c.line);
        EXPECT_EQ(model.Controls.value("DateTimePicker1"), model.shown.ShownDraw.Date);
        EXPECT_EQ(model.statistics.StartDate, serialFromCivil(c.target));
    }
}

TEST_F(ShownDrawFixture, ASingleDrawIsShownAsTheLast) {
    start({ThreeDraws[1]});
    lookUp({1996, 5, 23}); // before the draw
    EXPECT_EQ(line(), "Thu 30.05.96    6  8  15  23  44   PB: 5");
    EXPECT_EQ(model.shown.ShownIndex, 0);
}

// With no draws, pressing previous still produces a line, with zero numbers under the date shown.
TEST_F(ShownDrawFixture, AnEmptyFileShowsNothingAndStillChecks) {
    start({});
    model.ticket.HitTally[0][0] = 5;
    lookUp({2000, 1, 1});
    EXPECT_EQ(line(), "");
    EXPECT_EQ(model.shown.ShownIndex, 0);
    EXPECT_EQ(model.Controls.value("DateTimePicker1"), serialFromCivil({2000, 1, 1})); // 0 is refused
    EXPECT_EQ(model.ticket.HitTally[0][0], 0);                                         // the check ran

    model.SpeedButton6Click();
    EXPECT_EQ(line(), "Thu 23.05.96    0  0  0  0  0   PB: 0");
}

// Without create() there is no draw file, so the lookup asks for the draws to be read first and
// leaves an empty Powerball.dat behind.
TEST_F(ShownDrawFixture, AMissingFileIsCreatedEmptyWithAMessage) {
    fakes.clock.day = serialFromCivil({2013, 3, 1});
    model.FormCreate();
    model.SpeedButton5Click();
    EXPECT_EQ(fakes.dialogs.messages,
              std::vector<std::string>{"Lesen Sie zuerst die Daten der Ziehungen ein"});
    ASSERT_TRUE(std::filesystem::exists(dir / "Powerball.dat"));
    EXPECT_EQ(std::filesystem::file_size(dir / "Powerball.dat"), 0u);
}

TEST_F(ShownDrawFixture, SteppingStopsAtBothEnds) {
    start(ThreeDraws);
    lookUp({1996, 5, 23});
    model.SpeedButton6Click(); // previous on the first stays on the first
    EXPECT_EQ(line(), "Thu 23.05.96    2  8  27  30  42   PB: 3");
    EXPECT_EQ(model.shown.ShownIndex, 0);

    model.SpeedButton7Click();
    EXPECT_EQ(line(), "Thu 30.05.96    6  8  15  23  44   PB: 5");
    // The 96 is 6+8+15+23+44 with the sixth slot's 9 left out.
    EXPECT_EQ(crossSum(), "Quersumme: 96"); // next sets the sixth position to 0
    EXPECT_EQ(model.Controls.value("DateTimePicker1"), serialFromCivil({1996, 5, 30}));

    model.SpeedButton7Click();
    model.SpeedButton7Click(); // next on the last stays on the last
    EXPECT_EQ(model.shown.ShownIndex, 2);
    EXPECT_EQ(line(), "Thu 06.06.96    4  32  33  36  40   PB: 44");

    model.SpeedButton6Click();
    EXPECT_EQ(crossSum(), "Quersumme: 105"); // previous keeps the sixth position
    model.SpeedButton7Click();
    model.SpeedButton6Click();
    EXPECT_EQ(model.shown.ShownIndex, 1);
}

TEST_F(ShownDrawFixture, SteppingWithoutADrawFileIsAnErrorNamingIt) {
    fakes.clock.day = serialFromCivil({2013, 3, 1});
    model.FormCreate();
    // runCommand turns the thrown error into a single error dialog, and its text must contain the
    // draw file's full path.
    model.runCommand([&] { model.SpeedButton6Click(); });
    ASSERT_EQ(fakes.dialogs.errors.size(), 1u);
    EXPECT_NE(fakes.dialogs.errors[0].find(dir.folder() + "Powerball.dat"), std::string::npos);
}

// The real history's newest draw sits at index 875, and activating the window shows it without any
// message.
TEST_F(ShownDrawFixture, ActivationShowsTheNewestDrawOfTheRealHistory) {
    start(test::realHistory());
    model.FormActivate();
    EXPECT_EQ(line(), "Thu 28.02.13    3  5  14  24  44   PB: 5");
    EXPECT_EQ(crossSum(), "Quersumme: 90");
    EXPECT_EQ(model.shown.ShownIndex, 875);
    EXPECT_TRUE(fakes.dialogs.messages.empty());
}

} // namespace
} // namespace tarvik::app

namespace tarvik::app {
namespace {

// The language files are copied from the source tree into the test folder so that LanguageClick
// can load them. Each switch repaints the shown line's weekday, the cross sum's label and the
// status text that was already set.
TEST_F(ShownDrawFixture, ALanguageSwitchRepaintsTheShownTexts) {
    std::filesystem::copy(TARVIK_SOURCE_DIR "/data/land", dir / "land",
                          std::filesystem::copy_options::recursive);
    start(ThreeDraws);
    model.LanguageClick("Deutsch1");
    lookUp({1996, 6, 1});
    EXPECT_EQ(line(), "Do 06.06.96    4  32  33  36  40   PB: 44");
    EXPECT_EQ(crossSum(), "Quersumme: 145");
    model.setStatus(1, model.Messages.Get(Msg::ComputationDone));
    model.LanguageClick("Englich1");
    EXPECT_EQ(line(), "Thu 06.06.96    4  32  33  36  40   PB: 44");
    EXPECT_EQ(crossSum(), "Sum: 145");
    EXPECT_EQ(model.status(1), "The rows have been recalculated");
    model.LanguageClick("Russisch1");
    EXPECT_EQ(line(), "Чт 06.06.96    4  32  33  36  40   PB: 44");
    EXPECT_EQ(model.Controls.caption("Label35"), line());
}

} // namespace
} // namespace tarvik::app
