/*
 * Tests the statistics commands of the main window model on a three-draw history from 23 May to 6
 * June 1996. The fixture stores the draws, sets the start picker to the first draw and activates
 * the form, which runs the number distribution. Each test then sets a window of dates and runs
 * commands, checking the chart series, the stored statistic dates and the page left showing.
 */
#include "app/TForm1.h"
#include "draws/DrawDate.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>

namespace tarvik::app {
namespace {

struct StatsFixture : ::testing::Test, test::ModelFixture {
    StatsFixture() {
        create({test::draw({1996, 5, 23}, {3, 4, 5, 20, 45, 0, 7, 0}),
                test::draw({1996, 5, 30}, {1, 2, 10, 11, 12, 0, 8, 0}),
                test::draw({1996, 6, 6}, {6, 8, 15, 23, 44, 0, 9, 0})});
        model.setPickerDate("DateTimePicker2", serialFromCivil({1996, 5, 23}));
        model.FormActivate(); // shows the last draw, which moves the end picker to 6 June
    }
    // DateTimePicker2 is the start of the window and DateTimePicker1 its end; an ASSERT failing
    // here leaves only this helper, not the test.
    void window(CivilDate start, CivilDate end) {
        ASSERT_TRUE(model.setPickerDate("DateTimePicker2", serialFromCivil(start)));
        ASSERT_TRUE(model.setPickerDate("DateTimePicker1", serialFromCivil(end)));
    }
};

TEST_F(StatsFixture, ActivationShowsTheNumberDistribution) {
    EXPECT_EQ(model.statistics.Series.Bars.size(), 45u);
    // Bar k stands for number k + 1, so index 2 is the bar of number 3.
    EXPECT_EQ(model.statistics.Series.Bars[2].Y, 1); // 3 was drawn once
    // The title names the draw count: all three draws from 23 May to 6 June are in the
    // activation's window.
    EXPECT_NE(model.statistics.Series.CategoryTitle.find("Ziehungen: 3"), std::string::npos)
        << model.statistics.Series.CategoryTitle;
    EXPECT_EQ(model.window.ActivePage, "TabSheet1");
}

TEST_F(StatsFixture, StatisticsLeaveTheirDatesAndPages) {
    struct Case {
        void (TForm1::*command)();
        bool storesEnd;
        const char* page;
    };
    const Case cases[] = {
        {&TForm1::SpeedButton2Click, true, "TabSheet1"}, {&TForm1::SpeedButton3Click, false, "TabSheet1"},
        {&TForm1::Button5Click, true, "TabSheet5"},      {&TForm1::Button8Click, false, "TabSheet5"},
        {&TForm1::SpeedButton9Click, true, "TabSheet1"}, {&TForm1::Button2Click, false, "TabSheet5"},
        {&TForm1::Button3Click, true, "TabSheet5"},      {&TForm1::Button4Click, true, "TabSheet5"},
        {&TForm1::Button6Click, false, "TabSheet5"},     {&TForm1::Label88Click, true, "TabSheet5"},
    };
    for (const Case& c : cases) {
        model.ShowPage("TabSheet1");
        window({1996, 5, 23}, {1996, 5, 30});
        // StartDate 1 and EndDate 2 are markers no picker holds, so a command that stores no date
        // leaves them for the checks below to see.
        model.statistics.StartDate = 1;
        model.statistics.EndDate = 2;
        (model.*c.command)();
        EXPECT_EQ(model.window.ActivePage, c.page);
        // Button6Click is the one command in the table that keeps the start marker; every other
        // one stores the start picker.
        const double expectedStart = c.command == &TForm1::Button6Click ? 1 : serialFromCivil({1996, 5, 23});
        EXPECT_EQ(model.statistics.StartDate, expectedStart);
        EXPECT_EQ(model.statistics.EndDate, c.storesEnd ? serialFromCivil({1996, 5, 30}) : 2);
    }
}

TEST_F(StatsFixture, GroupStatisticsLeaveTheLastCountedDrawInTheShownDraw) {
    window({1996, 5, 23}, {1996, 5, 30}); // the draw on the start date is not counted
    const std::string line = model.Controls.caption("Label29");
    // The caption of Label29 was read before the command so that it can be compared after it.
    model.Button3Click();
    EXPECT_EQ(model.statistics.Series.CategoryTitle, "Ziehungen: 1   Dreier gefunden:1");
    // Only 30 May is counted, so the shown draw takes that draw's numbers.
    EXPECT_EQ(model.shown.ShownDraw.Numbers, (DrawNumbers{1, 2, 10, 11, 12, 0, 8, 0}));
    EXPECT_EQ(model.Controls.caption("Label29"), line); // the draw line still shows the shown draw
}

TEST_F(StatsFixture, OverduePowerballsWithoutAFileShowZeros) {
    // With the draw file gone, the overdue Powerball chart still has 45 bars, all zero, and
    // reports no error.
    std::filesystem::remove(dir / "Powerball.dat");
    model.Button8Click();
    ASSERT_EQ(model.statistics.Series.Bars.size(), 45u);
    for (const auto& bar : model.statistics.Series.Bars)
        EXPECT_EQ(bar.Y, 0);
    // runCommand catches what Button5Click throws and reports it through the fake dialogs.
    model.runCommand([&] { model.Button5Click(); });
    EXPECT_EQ(fakes.dialogs.errors.size(), 1u); // the other statistics report the missing file
}

} // namespace
} // namespace tarvik::app
