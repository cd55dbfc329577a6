#include "app/GameSession.h"

#include "app/MemorySettings.h"
#include "draws/DrawDate.h"
#include "support/FakePorts.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace tarvik::app {
namespace {

// Two draws of today's matrix, one of the 2012 matrix and a line that is none.
constexpr const char* ResultFile = "\"Draw Date\",\"Winning Numbers\",\"Multiplier\"\n"
                                   "\"07/11/2026\",\"08 10 14 45 59 05\",\"2\"\n"
                                   "\"07/08/2026\",\"12 29 37 43 55 18\",\"4\"\n"
                                   "\"13/45/2026\",\"01 02 03\",\"2\"\n"
                                   "\"01/04/2014\",\"08 10 14 45 59 05\",\"3\"\n";

struct GameSessionTest : ::testing::Test {
    test::TempDir dir;
    MemorySettings settings;
    test::FakeClock clock;

    GameSessionTest() { clock.day = serialFromCivil({2026, 7, 20}); }

    GameSession session() { return GameSession(dir.path(), settings, clock); }

    // US Powerball chosen and the result file stored without its refused line.
    GameSession withDraws() {
        GameSession s = session();
        s.restore();
        s.choose("us-powerball");
        std::ofstream(dir / "results.csv") << ResultFile;
        const ResultImport result = s.readImport(dir / "results.csv");
        EXPECT_TRUE(s.storeImport(result, GameImportChoice::StoreWithoutRefused));
        return s;
    }
};

TEST_F(GameSessionTest, TheChoiceIsWrittenOnlyWhenTheUserChoosesAndRestoredAfterwards) {
    GameSession first = session();
    first.restore();
    EXPECT_TRUE(first.isOriginal());
    EXPECT_TRUE(settings.values.empty()); // a user who never chooses keeps the store as it was

    first.choose("us-powerball");
    EXPECT_EQ(settings.readText(GameSettingName), "us-powerball");
    EXPECT_EQ(first.mainFields(), 5);
    EXPECT_EQ(first.bonusFields(), 1);
    first.setField(0, 0, "8x");
    first.setField(0, 5, "123");
    first.setResultsAddress("https://example.org/powerball.csv");

    GameSession again = session();
    again.restore();
    EXPECT_EQ(again.game().id, "us-powerball");
    EXPECT_EQ(again.field(0, 0), "8");
    EXPECT_EQ(again.field(0, 5), "12");
    EXPECT_EQ(again.resultsAddress(), "https://example.org/powerball.csv");

    settings.writeText(GameSettingName, "no-such-game");
    GameSession unknown = session();
    unknown.restore();
    EXPECT_TRUE(unknown.isOriginal());
}

TEST_F(GameSessionTest, AnImportWithRefusedLinesIsStoredOnlyWhenTheyAreLeftOut) {
    GameSession s = session();
    s.restore();
    s.choose("us-powerball");
    std::ofstream(dir / "results.csv") << ResultFile;
    const ResultImport result = s.readImport(dir / "results.csv");
    EXPECT_EQ(result.draws.size(), 3u);
    EXPECT_EQ(result.refusedCount, 1u);
    const auto preview = s.importPreview(result, MessageTable());
    EXPECT_NE(std::find_if(preview.begin(), preview.end(),
                           [](const std::string& line) { return line.starts_with("  Zeile 4"); }),
              preview.end());

    EXPECT_FALSE(s.storeImport(result, GameImportChoice::Store));
    EXPECT_TRUE(s.draws().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "us-powerball.draws"));

    const auto merge = s.storeImport(result, GameImportChoice::StoreWithoutRefused);
    ASSERT_TRUE(merge);
    EXPECT_EQ(merge->added, 3u);
    EXPECT_EQ(s.draws().size(), 3u);
    EXPECT_EQ(s.historyLines(MessageTable())[0], "Gespeicherte Ziehungen: 3");
    // The same file again adds nothing.
    EXPECT_EQ(s.storeImport(result, GameImportChoice::StoreWithoutRefused)->alreadyPresent, 3u);
}

// A draw typed by hand is read as one line of a result file of the era of its date: stored when
// sound, refused with the reason alone (no line number the player never saw) when not.
TEST_F(GameSessionTest, ADrawTypedByHandIsStoredOrRefusedWithItsReason) {
    GameSession s = session();
    s.restore();
    s.choose("us-powerball");
    const MessageTable english = englishMessages();
    struct Case {
        const char* typed;
        const char* problem; // the start of the refusal, or "" when it is stored
    };
    for (const Case& c : std::initializer_list<Case>{
             {"2026-07-18 8 10 14 45 59 + 5", ""},
             {"2026-07-15, 1, 2, 3, 4, 5, 26", ""},
             {"2026-07-11 8 10 14 45 5", "The draw was not stored: "},
             {"2026-07-11 8 10 14 45 70 + 5", "The draw was not stored: "},
             {"2026-08-30 8 10 14 45 59 + 5", "The draw was not stored: "},
             {"11.07.2026 8 10 14 45 59 + 5", ""}, // the dates result files write are read too
             {"   ", "No draw was entered."},
         }) {
        const ResultImport result = s.readTypedDraw(c.typed);
        const std::string problem = s.typedDrawProblem(result, english);
        EXPECT_TRUE(problem.starts_with(c.problem)) << c.typed << ": " << problem;
        EXPECT_EQ(problem.find("line"), std::string::npos) << problem;
        if (*c.problem == 0) {
            EXPECT_EQ(s.storeImport(result, GameImportChoice::Store)->added, 1u) << c.typed;
        }
    }
    ASSERT_EQ(s.draws().size(), 3u);
    EXPECT_EQ(gameDrawText(s.draws().back()), "2026-07-18 8 10 14 45 59 + 5");
}

TEST_F(GameSessionTest, TheTicketIsCheckedAgainstTheShownDrawOfItsMatrix) {
    GameSession s = withDraws();
    ASSERT_NE(s.shownDraw(), nullptr);
    EXPECT_EQ(gameDrawText(*s.shownDraw()), "2026-07-11 8 10 14 45 59 + 5");
    EXPECT_EQ(shownGameDrawText(*s.shownDraw()), "11.07.2026   8 10 14 45 59  + 5");
    EXPECT_EQ(s.historyLines(MessageTable()),
              (std::vector<std::string>{"Gespeicherte Ziehungen: 3", "Spielmatrizen:",
                                        "    ab 07.01.2009: 5 aus 59 + 1 aus 39 (Powerball)",
                                        "    ab 18.01.2012: 5 aus 59 + 1 aus 35 (Powerball)",
                                        "    ab 07.10.2015: 5 aus 69 + 1 aus 26 (Powerball)"}));
    const char* row[] = {"14", "8", "1", "2", "10", "5"};
    for (int f = 0; f < 6; ++f)
        s.setField(0, f, row[f]);
    s.setField(1, 0, "70");

    GameRowState checked = s.rowState(0);
    EXPECT_EQ(checked.hitClass, "3+1");
    ASSERT_TRUE(checked.check);
    EXPECT_EQ(checked.check->mainHit, (std::vector<bool>{false, false, true, true, true})); // 1 2 8 10 14
    EXPECT_EQ(checked.check->bonusHit, std::vector<bool>{true});
    EXPECT_FALSE(s.rowState(1).problem.empty());
    EXPECT_FALSE(s.rowState(2).row || !s.rowState(2).problem.empty()); // an empty row is no fault
    EXPECT_EQ(s.ticketRows().size(), 1u);
    EXPECT_FALSE(s.oddsLines(MessageTable()).empty());
    // The expected value beside the odds, as the original game's panel shows it.
    const std::vector<std::string> value = s.valueLines(MessageTable());
    ASSERT_EQ(value.size(), 3u);
    EXPECT_EQ(value[0].rfind("Ein Tipp aus 1 Reihen kostet 2,00 und bringt im Mittel ", 0), 0u) << value[0];
    EXPECT_EQ(value[2].rfind("Reihe 1: ", 0), 0u) << value[2];

    s.showPrevious();
    EXPECT_EQ(s.rowState(0).hitClass, "0"); // 2026-07-08: no hit
    s.showFirst();                          // 2014: the earlier matrix is not checked
    EXPECT_TRUE(s.shownDrawOfAnotherEra());
    EXPECT_TRUE(s.rowState(0).hitClass.empty());
    s.showPrevious(); // stays on the oldest
    s.showDate(serialFromCivil({2026, 7, 10}));
    EXPECT_EQ(s.shownDraw()->date, serialFromCivil({2026, 7, 8}));
    s.showNext();
    s.showNext(); // stays on the newest
    EXPECT_EQ(s.shownDraw()->date, serialFromCivil({2026, 7, 11}));
}

TEST_F(GameSessionTest, TheStatisticsChartTheNewestMatrix) {
    GameSession s = withDraws();
    const auto charts = s.charts(MessageTable());
    ASSERT_EQ(charts.size(), 4u); // main numbers, Powerball, overdue, cross sums
    EXPECT_EQ(charts[0].series.Bars.size(), 69u);
    EXPECT_EQ(charts[0].series.Bars[7].Y, 1); // 8, once in today's matrix (the 2014 draw is not counted)
    EXPECT_EQ(charts[1].caption, "Powerball");
    EXPECT_EQ(charts[1].series.Bars.size(), 26u);
    EXPECT_EQ(charts[3].series.Bars.size(), 2u); // the cross sums 136 and 176
}

} // namespace
} // namespace tarvik::app
