#include "app/TForm1.h"
#include "draws/DrawCsv.h"
#include "draws/DrawDate.h"
#include "i18n/Formats.h"
#include "support/ModelFixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace tarvik::app {
namespace {

struct EvaluationFixture : ::testing::Test, test::ModelFixture {
    // The analysis window from the first draw on.
    void start(const DrawList& draws, CivilDate today = {2013, 3, 10}) {
        create(draws, today);
        model.setPickerDate("DateTimePicker2", FirstDrawSerial);
        model.FormActivate();
    }
};

const DrawList Draws = {
    test::draw({1996, 5, 23}, {9, 17, 30, 33, 41, 0, 7, 0}),
    test::draw({1996, 5, 30}, {1, 2, 3, 4, 5, 0, 6, 0}),
    test::draw({1996, 6, 6}, {9, 17, 30, 33, 44, 0, 8, 0}),
};

TEST_F(EvaluationFixture, TheSearchStopsWhereARowReachesTheThreshold) {
    start(Draws);
    setRow(1, {"9", "17", "30", "33", "1", "7", ""}); // 4 hits and the Powerball in the first draw
    setRow(2, {"9", "17", "30", "33", "2", "7", ""});
    setRow(3, {"1", "2", "3", "4", "10", "6", ""});
    fakes.dialogs.inputAnswers = {"5"};
    fakes.dialogs.yesNoAnswers = {true};
    model.SpeedButton4Click();
    // First draw: row 1 counts 4 + 1 and asks; row 2 shows the same hit without stopping.
    ASSERT_GE(fakes.dialogs.questions.size(), 1u);
    EXPECT_EQ(fakes.dialogs.questions[0], "Ein Treffer gefunden am:  23.05.1996 . Weiter?");
    // The last draw compared is on screen, with its labels.
    EXPECT_EQ(model.shown.ShownDraw.Date, serialFromCivil({1996, 6, 6}));
    EXPECT_EQ(model.Controls.caption("Label29"), "Thu 06.06.96    9  17  30  33  44  PB: 8");
    EXPECT_EQ(model.Controls.caption("Label35"), model.Controls.caption("Label29"));
    EXPECT_EQ(model.Controls.caption("Label13"), "Quersumme: 133");
    EXPECT_EQ(model.Controls.caption("Label22"), "4");
    // The chart: per row, the draws in which it reached the threshold.
    ASSERT_EQ(model.statistics.Series.Bars.size(), 12u);
    EXPECT_EQ(model.statistics.Series.Bars[0].Y, 1);
    EXPECT_EQ(model.statistics.Series.Bars[1].Y, 0);
    EXPECT_EQ(model.statistics.Series.CategoryTitle, "Ziehungen je Tipp mit dieser Trefferzahl oder mehr: 5");

    // The chart's report: the title, the searched range, a row per ticket row; its text file too.
    const std::string range = formats::formatDate(FirstDrawSerial) + " – " +
                              formats::formatDate(model.Controls.value("DateTimePicker1"));
    const std::string title = model.statistics.Series.CategoryTitle;
    model.ChartReportClick();
    ASSERT_EQ(fakes.dialogs.previews.size(), 1u);
    const PrintDocument& page = fakes.dialogs.previews[0].document;
    EXPECT_EQ(page.title, title);
    EXPECT_EQ(page.subtitle, range);
    EXPECT_EQ(page.columns, (std::vector<std::string>{"Tipp", "Ziehungen"}));
    ASSERT_EQ(page.rows.size(), 12u);
    EXPECT_EQ(page.rows[0], (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(fakes.dialogs.previews[0].proposedPdf, dir.folder() + "Grafik.pdf");
    const std::string text = test::readFile(dir / "Grafik.txt");
    EXPECT_NE(text.find(range + "\r\n\r\nTipp\tZiehungen\r\n1\t1\r\n2\t0\r\n"), std::string::npos) << text;

    // After a statistic the columns are numbers and values, and no range is added.
    model.SpeedButton2Click();
    model.ChartReportClick();
    EXPECT_EQ(fakes.dialogs.previews.back().document.columns, (std::vector<std::string>{"Zahl", "Wert"}));
    EXPECT_TRUE(fakes.dialogs.previews.back().document.subtitle.empty());
    EXPECT_EQ(fakes.dialogs.previews.back().document.rows.size(), 45u);
}

TEST_F(EvaluationFixture, MarksAndColoursOfTheSearch) {
    start({Draws[0]});
    setRow(1, {"9", "17", "30", "33", "1", "7", ""});
    setRow(2, {"9", "17", "30", "33", "2", "7", ""});
    setRow(3, {"9", "2", "3", "4", "10", "7", ""});
    setRow(4, {"9", "17", "3", "4", "10", "1", ""});
    fakes.dialogs.inputAnswers = {"5"};
    model.SpeedButton4Click();
    EXPECT_EQ(fakes.dialogs.questions.size(), 1u);
    EXPECT_EQ(model.Controls.caption("Label22"), "4 + PP");
    EXPECT_EQ(model.Controls["Label22"].fontColor, Color::Red);
    EXPECT_EQ(model.Controls.caption("Label23"), "4 + PB");
    EXPECT_EQ(model.Controls.caption("Label24"), "1 + Z");
    EXPECT_EQ(model.Controls["Label24"].fontColor, Color::Red);
    EXPECT_EQ(model.Controls.caption("Label25"), "2");
    EXPECT_EQ(model.Controls["Label25"].fontColor, Color::Black);
}

TEST_F(EvaluationFixture, NoEndsTheSearchAndLaterRowsKeepTheirCounts) {
    start(Draws);
    for (int r = 1; r <= 12; ++r)
        setRow(r, {"9", "17", "30", "1", "2", "45", ""});
    // The input window's activation checks the ticket against the newest draw first.
    fakes.dialogs.onWindowShown = [&] { model.Controls.setCaption("Label25", "vorher"); };
    fakes.dialogs.inputAnswers = {"3"};
    fakes.dialogs.yesNoAnswers = {true, true, false}; // the first draw asks for every row; No at row 3
    model.SpeedButton4Click();
    EXPECT_EQ(fakes.dialogs.questions.size(), 3u);
    EXPECT_EQ(fakes.dialogs.questions[2], "Ein Treffer am  23.05.1996 gefunden. Weiter?");
    EXPECT_EQ(model.Controls.caption("Label24"), "3");
    EXPECT_EQ(model.Controls.caption("Label25"), "vorher"); // the search never got to row 4
    EXPECT_TRUE(model.statistics.Series.Bars.empty());
    fakes.dialogs.onWindowShown = nullptr;

    fakes.dialogs.questions.clear();
    fakes.dialogs.inputAnswers = {"0"}; // every row of every draw asks
    model.SpeedButton4Click();
    EXPECT_EQ(fakes.dialogs.questions.size(), 36u);

    fakes.dialogs.questions.clear();
    model.setPickerDate("DateTimePicker2",
                        serialFromCivil({2000, 1, 1})); // start after end: nothing compared
    fakes.dialogs.inputAnswers = {"0"};
    model.SpeedButton4Click();
    EXPECT_TRUE(fakes.dialogs.questions.empty());
    EXPECT_EQ(model.Controls.caption("Label29"),
              "Thu 06.06.96    9  17  30  33  44   PB: 8"); // as the lookup left it
    EXPECT_EQ(model.statistics.Series.Bars.size(), 12u);
}

TEST_F(EvaluationFixture, TheBacktestReportsHitsAndTheOddsOfChance) {
    start(test::realHistory());
    model.setPickerDate("DateTimePicker1", serialFromCivil({2012, 6, 7}));
    fakes.dialogs.inputAnswers = {"4711"};
    model.Controls.setChecked("CheckBox20", true);
    model.BitBtn9Click();
    // The question carries the warning of its title: the current rows are replaced.
    ASSERT_FALSE(fakes.dialogs.questions.empty());
    EXPECT_EQ(fakes.dialogs.questions[0],
              "Soll die Analyse der Einstellungen jetzt ab dem 07.06.2012 durchgeführt "
              "werden??\n\naktuellen Tipps werden dabei gelöscht?");
    EXPECT_EQ(model.status(0), ""); // no progress left behind
    const auto first = model.analyses.lastReport;
    // The replay's own 30 lines, then the comparison with as many random rows over the same draws.
    ASSERT_GT(first.size(), 30u);
    EXPECT_EQ(first[30], "");
    EXPECT_EQ(first[31], "Zufall: 200 zufällige Tipps mit gleich vielen Reihen über dieselben 39 Ziehungen "
                         "(234 Reihen, Glückszahl 4711)");
    EXPECT_EQ(first[32], "Klasse\tEinstellungen\tZufall Mittel\tZufall 95 %\tUrteil");
    EXPECT_EQ(first.back(), model.Messages.Get(Msg::ChanceWarning));
    EXPECT_NE(test::readFile(dir / "Test.rtf").find("Glückszahl 4711"), std::string::npos);
    EXPECT_EQ(first[0], "Aktuelle Einstellung brachten");
    EXPECT_EQ(first[2], "Anzahl ohne Powerball\t1x Powerball");
    EXPECT_EQ(first[10],
              "Ziehungen: 39mit je 6Tipp => 234 Reihen"); // 38 draws after 7 June 2012, and the last again
    EXPECT_TRUE(model.Controls.checked("CheckBox20"));    // restored
    EXPECT_EQ(test::readFile(dir / "Test.rtf").substr(0, 3), "\xEF\xBB\xBF");
    ASSERT_FALSE(fakes.dialogs.previews.empty()); // the report's page
    EXPECT_EQ(fakes.dialogs.previews.back().document.title, "Aktuelle Einstellung brachten");
    EXPECT_EQ(fakes.dialogs.previews.back().document.lines[0], "Anzahl ohne Powerball   1x Powerball");
    long long rows = 0;
    for (int h = 0; h <= 5; ++h) {
        long long without = 0, with = 0;
        std::sscanf(first[static_cast<std::size_t>(3 + h)].c_str(), "%*dx\t=> %lld\t\t=> %lld", &without,
                    &with);
        rows += without + with;
    }
    EXPECT_EQ(rows, 234);

    // The odds: C(5,h) C(40,5-h) / C(45,5), for 234 rows, without and with the Powerball.
    const long long ways[] = {658008, 456950, 98800, 7800, 200, 1};
    for (int h = 0; h <= 5; ++h) {
        const double p = static_cast<double>(ways[h]) / 1221759.0 * 234;
        char expected[96];
        std::snprintf(expected, sizeof expected, "%dx\t=> %.2f\t\t=> %.2f", h, p * 44 / 45, p / 45);
        std::string text = expected;
        for (auto& ch : text)
            if (ch == '.') ch = ',';
        EXPECT_EQ(first[static_cast<std::size_t>(13 + h)], text);
    }
    // Then the exact odds of the last ticket: six different rows share no "5+PB" outcome, 6 in
    // 54979155 (9163192.5, the half to the even neighbour).
    EXPECT_EQ(first[20], "Chancen je Ziehung, dass mindestens eine Reihe die Klasse erreicht; Reihen: 6");
    EXPECT_EQ(first[21], "5+PB\t1 zu 9.163.192\t2/18326385");
    EXPECT_EQ(first[29].substr(0, 3), "PB\t");

    model.setPickerDate("DateTimePicker1", serialFromCivil({2012, 6, 7}));
    fakes.dialogs.inputAnswers = {"4711"};
    model.BitBtn9Click();
    EXPECT_EQ(model.analyses.lastReport, first);

    // No repetitions: the replay's report alone.
    model.Controls.setValue("UpDown21", 0);
    model.setPickerDate("DateTimePicker1", serialFromCivil({2012, 6, 7}));
    fakes.dialogs.inputAnswers = {"4711"};
    model.BitBtn9Click();
    EXPECT_EQ(model.analyses.lastReport, std::vector<std::string>(first.begin(), first.begin() + 30));
}

TEST_F(EvaluationFixture, BacktestEdgesAndErrors) {
    start(Draws, {1996, 6, 20});
    // A date after the last draw: two passes, both against the last draw.
    model.setPickerDate("DateTimePicker1", serialFromCivil({1996, 6, 13}));
    fakes.dialogs.inputAnswers = {"1"};
    model.BitBtn9Click();
    EXPECT_EQ(model.analyses.lastReport[10], "Ziehungen: 2mit je 6Tipp => 12 Reihen");
    // Today's date: no pass.
    model.setPickerDate("DateTimePicker1", serialFromCivil({1996, 6, 20}));
    fakes.dialogs.inputAnswers = {"1"};
    model.BitBtn9Click();
    EXPECT_EQ(model.analyses.lastReport[10], "Ziehungen: 0mit je 6Tipp => 0 Reihen");
    EXPECT_TRUE(std::none_of(model.analyses.lastReport.begin(), model.analyses.lastReport.end(),
                             [](const std::string& line) { return line.starts_with("Zufall:"); }))
        << "no comparison without a draw";
    // A lucky number that is no number: the error message and no report.
    model.analyses.lastReport.clear();
    fakes.dialogs.inputAnswers = {"viel Glück"};
    model.BitBtn9Click();
    EXPECT_TRUE(model.analyses.lastReport.empty());
    EXPECT_EQ(fakes.dialogs.messages.back(), "Fehler bei Eingabe der ZufallsZahl");
    // Declined: nothing happens.
    fakes.dialogs.yesNoAnswers = {false};
    model.BitBtn9Click();
    EXPECT_TRUE(model.analyses.lastReport.empty());
}

TEST_F(EvaluationFixture, ABacktestReportThatCannotBeWrittenIsReportedWithItsCause) {
    start(Draws, {1996, 6, 20});
    std::filesystem::create_directory(dir / "Test.rtf"); // in the report's way
    model.setPickerDate("DateTimePicker1", serialFromCivil({1996, 6, 13}));
    model.Controls.setChecked("CheckBox20", true);
    fakes.dialogs.inputAnswers = {"1"};
    model.runCommand([this] { model.BitBtn9Click(); });
    ASSERT_EQ(fakes.dialogs.errors.size(), 1u);
    EXPECT_EQ(fakes.dialogs.errors[0].rfind("Cannot replace \"" + (dir / "Test.rtf").string() + "\": ", 0),
              0u)
        << fakes.dialogs.errors[0];
    EXPECT_EQ(std::count(fakes.dialogs.messages.begin(), fakes.dialogs.messages.end(),
                         "Fehler bei Eingabe der ZufallsZahl"),
              0); // not the wrong lucky number
    EXPECT_TRUE(model.analyses.lastReport.empty());
    EXPECT_TRUE(model.Controls.checked("CheckBox20")); // the window is put back all the same
    EXPECT_FALSE(model.Controls["BitBtn20"].visible);
}

TEST_F(EvaluationFixture, TheStopControlEndsTheBacktestAfterThePass) {
    start(test::realHistory());
    model.setPickerDate("DateTimePicker1", serialFromCivil({2010, 1, 7}));
    fakes.dialogs.inputAnswers = {"99"};
    int pumps = 0;
    fakes.pump.onPump = [&] {
        if (++pumps == 3) model.EscapePressed();
    };
    model.BitBtn9Click();
    fakes.pump.onPump = nullptr;
    ASSERT_FALSE(model.analyses.lastReport.empty());
    EXPECT_NE(model.analyses.lastReport[10].find("Ziehungen: "), std::string::npos);
    EXPECT_EQ(model.analyses.lastReport[10].find("Ziehungen: 16"), std::string::npos); // not all passes ran
    EXPECT_FALSE(model.longCommand().runs(LongCommand::Analysis));
    EXPECT_FALSE(model.Controls["BitBtn20"].visible);
    EXPECT_TRUE(model.Controls["BitBtn9"].enabled);
}

TEST_F(EvaluationFixture, TheSimilarityAnalysisCountsSharedNumbers) {
    start(Draws);
    model.setPickerDate("DateTimePicker1", serialFromCivil({1996, 6, 6})); // the last draw: one pass
    fakes.dialogs.inputAnswers = {"6"};
    model.BitBtn19Click();
    EXPECT_EQ(model.status(0), ""); // no progress left behind
    EXPECT_EQ(model.status(1), "");
    ASSERT_EQ(model.analyses.lastReport.size(), 15u);
    EXPECT_EQ(model.analyses.lastReport[0], "Treffer von Ziehungen in der Datenbank");
    EXPECT_EQ(model.analyses.lastReport[7], " ");
    EXPECT_EQ(model.analyses.lastReport[14], "5    =>1"); // scored against itself
    EXPECT_EQ(model.analyses.lastReport[3], "2    =>0");
    // Earlier draws: the activation after the input window left the chart's start date, so both
    // earlier draws count: 4 hits with the first, none with the second.
    EXPECT_EQ(model.analyses.lastReport[5], "4    =>1");
    EXPECT_EQ(model.analyses.lastReport[1], "0    =>1");
    EXPECT_TRUE(fakes.dialogs.questions.size() == 1u); // only the opening question

    // Threshold 4: the question comes, and No ends without a report.
    model.analyses.lastReport.clear();
    model.setPickerDate("DateTimePicker1", serialFromCivil({1996, 6, 6}));
    fakes.dialogs.inputAnswers = {"4"};
    fakes.dialogs.yesNoAnswers = {true, false};
    model.BitBtn19Click();
    EXPECT_EQ(fakes.dialogs.questions.back(), "Ein Treffer am  23.05.1996 gefunden. Weiter?");
    EXPECT_TRUE(model.analyses.lastReport.empty());
}

// Each pass asks about every earlier draw that shares the threshold's count of numbers with the
// draw of the pass, in file order, and counts the shared numbers of all of them.
TEST_F(EvaluationFixture, TheSimilarityAnalysisAsksAboutEveryDrawAtTheThreshold) {
    const DrawList history = test::realHistory();
    start(history);
    const double from = serialFromCivil({2011, 6, 2});
    model.setPickerDate("DateTimePicker1", from);
    fakes.dialogs.inputAnswers = {"4"};
    model.BitBtn19Click();

    std::vector<std::string> expected;
    std::array<long long, 7> earlier{};
    for (std::size_t p = 0; p + 1 < history.size(); ++p) {
        if (history[p].Date < from) continue;
        for (std::size_t r = 0; r < p; ++r) {
            int shared = 0;
            for (int i = 1; i <= 5; ++i)
                for (int k = 1; k <= 5; ++k)
                    shared += history[p].number(i) == history[r].number(k) ? 1 : 0;
            ++earlier[static_cast<std::size_t>(shared)];
            if (shared >= 4)
                expected.push_back(model.Messages.Get(Msg::SimilarityHitBefore) +
                                   formats::formatDate(wholeDay(history[r].Date)) +
                                   model.Messages.Get(Msg::SimilarityHitAfter));
        }
    }
    ASSERT_FALSE(expected.empty());
    const std::vector<std::string> asked(fakes.dialogs.questions.begin() + 1, fakes.dialogs.questions.end());
    EXPECT_EQ(asked, expected);
    ASSERT_EQ(model.analyses.lastReport.size(), 15u);
    for (std::size_t h = 0; h < 6; ++h)
        EXPECT_EQ(model.analyses.lastReport[1 + h],
                  std::to_string(h) + "    =>" + std::to_string(earlier[h]));
}

} // namespace
} // namespace tarvik::app
