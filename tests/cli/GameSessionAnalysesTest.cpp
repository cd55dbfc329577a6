// The window's model of another game computes, counts and reports what the command line does for
// the same game, draws and settings.
#include "app/GameSession.h"
#include "app/MemorySettings.h"
#include "cli/Cli.h"
#include "draws/DrawDate.h"
#include "games/PrizeTable.h"
#include "i18n/ShippedMessages.h"
#include "support/FakePorts.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace tarvik::app {
namespace {

constexpr std::int32_t Today = 46215; // 2026-07-12

// Runs the command line on the test's folder with the day fixed to Today, the same day the
// fixture's FakeClock gets, and returns what it printed on standard output. A nonzero exit fails
// the test and shows the error output, but the output is still returned for the comparison.
std::string runCli(const test::TempDir& dir, std::vector<std::string> args) {
    args.insert(args.begin(), {"--dir", dir.path().string()});
    std::ostringstream out, err;
    const int code = cli::run(args, cli::Environment{"/nonexistent/", Today}, out, err);
    EXPECT_EQ(code, 0) << err.str();
    return out.str();
}

// Splits printed text into lines without their newlines. A final newline adds no empty last line,
// so the result lines up with the line vectors the session returns.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// EuroMillions draws of today's matrix (5 of 50 + 2 of 12), twice a week from 2024, made up.
std::string euroMillionsFile() {
    std::string text = "Date;N1;N2;N3;N4;N5;Lucky Star 1;Lucky Star 2\n";
    // A fixed seed for a small linear congruential generator, so the made-up file is the same on
    // every run.
    std::uint32_t state = 12345;
    // next(n) steps the state and maps its upper bits into 1 to n. The loops below discard
    // repeats, so each draw has five distinct main numbers from 1 to 50 and two distinct stars
    // from 1 to 12, written in the order drawn.
    const auto next = [&](int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(n)) + 1;
    };
    bool tuesday = true;
    // Steps alternate between 3 and 4 days from 2024-01-02, giving 2024-01-05, 2024-01-09,
    // 2024-01-12 and so on, stopping before Today.
    for (std::int32_t day = serialFromCivil({2024, 1, 2}); day < Today;
         day += tuesday ? 3 : 4, tuesday = !tuesday) {
        std::vector<int> main, stars;
        while (main.size() < 5)
            if (const int n = next(50); std::find(main.begin(), main.end(), n) == main.end())
                main.push_back(n);
        while (stars.size() < 2)
            if (const int n = next(12); std::find(stars.begin(), stars.end(), n) == stars.end())
                stars.push_back(n);
        // Each line is the ISO date, then the five main numbers, then the two stars, separated by
        // semicolons like the header.
        text += formatIsoDate(day);
        for (const int n : main)
            text += ";" + std::to_string(n);
        for (const int n : stars)
            text += ";" + std::to_string(n);
        text += '\n';
    }
    return text;
}

struct Case {
    const char* game;
    bool realFile; // the real result file of tests/data/games, else the made-up EuroMillions draws
};

// Each test gets a fresh folder, settings and clock. They are declared before session because
// members are built in declaration order and session is built from them.
struct GameSessionAnalyses : ::testing::TestWithParam<Case> {
    test::TempDir dir;
    MemorySettings settings;
    test::FakeClock clock;
    GameSession session{dir.path(), settings, clock};
    // The CLI's defaults with twelve rows: 50 thousand candidates.
    const GameComputeSettings computeSettings{TGenerationSettings{}, 12, 50'000};

    // Imports the game's history through the command line so that both sides read the same stored
    // files. The session then restores from the folder and picks the same game, and the assertion
    // stops the test if 100 draws or fewer arrived.
    void SetUp() override {
        clock.day = Today;
        std::string file = std::string(TARVIK_TEST_DATA_DIR) + "/games/us-powerball-2010-2026.csv";
        if (!GetParam().realFile) {
            // The made-up EuroMillions file is written into the test folder and imported from
            // there.
            file = (dir / "euromillions.csv").string();
            test::writeFile(dir / "euromillions.csv", euroMillionsFile());
        }
        runCli(dir, {"--game", GetParam().game, "import-csv", file});
        session.restore();
        session.choose(GetParam().game);
        ASSERT_GT(session.draws().size(), 100u);
    }

    // Puts the game and the setting UpDown8=12 in front of every command, so each test passes only
    // the command and its own options.
    std::string cli(std::vector<std::string> args) {
        args.insert(args.begin(), {"--game", GetParam().game, "--set", "UpDown8=12"});
        return runCli(dir, args);
    }
};

TEST_P(GameSessionAnalyses, TheComputationGivesTheCommandLinesRowsAndFillsTheTicket) {
    GameComputationEvents none;
    // Seed 7 here matches --seed 7 below, so the session and the command line compute from the
    // same seed. No events are observed.
    const GameComputationResult result = session.computeTicket(computeSettings, 7, none, MessageTable());
    // Rebuilds the text the compute command prints: one line per row, then the finished or the
    // incomplete message, chosen by the status.
    std::string rows;
    for (const GameRow& row : result.rows)
        rows += gameRowText(row) + "\n";
    // The command line speaks English without --language.
    rows +=
        englishMessages().Get(result.status == GameComputationStatus::Complete ? Msg::ComputationDone
                                                                               : Msg::ComputationIncomplete) +
        "\n";
    EXPECT_EQ(rows, cli({"compute", "--seed", "7"}));

    // The ticket holds the rows, k main and the picked bonus numbers each, in the computed order.
    EXPECT_EQ(session.ticketRows(), result.rows);
    const GameEra& era = session.game().newestEra();
    // field(0, mainCount) is the first column after the k main numbers of the ticket's first row,
    // and it holds that row's first bonus number.
    EXPECT_EQ(session.field(0, era.mainCount), std::to_string(result.rows[0].bonus[0]));
    // There is one more odds line than there are prize classes for the computed rows in the era's
    // prize table.
    EXPECT_EQ(session.oddsLines(MessageTable()).size(),
              1 + divisionOdds(era, prizeTable(dir.path(), session.game(), era), result.rows).classes.size());
}

TEST_P(GameSessionAnalyses, TheCoverageIsTheCommandLinesAndGivesWayToANewerCount) {
    const GameCoverageInput input = session.coverageInput(computeSettings.settings);
    // The coverage comes from a static call on an input taken once from the session, so the same
    // input is counted again below.
    const std::optional<GameFilterCoverage> coverage = GameSession::computeCoverage(input);
    ASSERT_TRUE(coverage);
    // Rebuilds the command's tab-separated table: one line per active filter in RowFilterTable
    // order, then the line for all filters together, each with the totals of combinations and
    // draws.
    std::string table = "filter\tcombinations kept\tcombinations\tdraws kept\tdraws\n";
    const auto line = [&](std::string_view name, std::uint64_t kept, std::uint64_t drawsKept) {
        table += std::string(name) + "\t" + std::to_string(kept) + "\t" +
                 std::to_string(coverage->combinations) + "\t" + std::to_string(drawsKept) + "\t" +
                 std::to_string(coverage->draws) + "\n";
    };
    for (std::size_t f = 0; f < RowFilterCount; ++f)
        if (coverage->active[f])
            line(RowFilterTable[f].name, coverage->combinationsKept[f], coverage->drawsKept[f]);
    line("all", coverage->allCombinationsKept, coverage->allDrawsKept);
    EXPECT_EQ(table, cli({"coverage"}));

    const std::vector<std::string> lines = GameSession::coverageLines(*coverage, MessageTable());
    // rfind at position 0 checks that the last line starts with the text. With a default
    // MessageTable() the session words it in German.
    EXPECT_EQ(lines.back().rfind("alle zusammen: ", 0), 0u) << lines.back();

    // A token whose stop is already requested makes computeCoverage give up and return no result.
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_FALSE(GameSession::computeCoverage(input, stopped.get_token()));
}

TEST_P(GameSessionAnalyses, TheBacktestAndTheSimilarityReportAsTheCommandLine) {
    GameComputationEvents none;
    const std::int32_t from = serialFromCivil({2026, 6, 1});
    // The window in English, as the command line prints.
    const auto backtest = session.backtest(from, 3, computeSettings, none, MessageTable())(englishMessages());
    EXPECT_EQ(backtest, linesOf(cli({"backtest", "--from", "2026-06-01", "--seed", "3"})));
    EXPECT_EQ(backtest.front().rfind("Backtest of the settings for ", 0), 0u);

    const auto similar =
        session.similarity(serialFromCivil({2026, 1, 1}), 3, MessageTable())(englishMessages());
    EXPECT_EQ(similar, linesOf(cli({"similarity", "--from", "2026-01-01", "--threshold", "3"})));
}

INSTANTIATE_TEST_SUITE_P(Games, GameSessionAnalyses,
                         ::testing::Values(Case{"us-powerball", true}, Case{"euromillions", false}),
                         [](const auto& param) {
                             return param.param.realFile ? "UsPowerball" : "EuroMillions";
                         });

TEST(GameSessionWheel, AWheelHasRowsOfTheGamesSizeIsVerifiedAndGoesIntoTheTicket) {
    test::TempDir dir;
    MemorySettings settings;
    test::FakeClock clock;
    GameSession session(dir.path(), settings, clock);
    // No draws are imported here. The wheel is built from the numbers given.
    session.restore();
    session.choose("euromillions");
    WheelOptions search;
    search.seconds = 0.2;
    // Nine main numbers, no bonus numbers, and the {3, 3} guarantee that the first report line
    // names as "3 bei 3".
    const GameWheel wheel = session.wheel("1 2 3 4 5 6 7 8 9", "", {3, 3}, search, MessageTable());
    EXPECT_TRUE(wheel.search.verified);
    ASSERT_FALSE(wheel.rows.empty());
    for (const GameRow& row : wheel.rows) {
        EXPECT_EQ(row.main.size(), 5u);
        EXPECT_EQ(row.bonus, (std::vector<int>{1, 2})); // the lowest Lucky Stars
    }
    const auto lines = session.wheelLines(wheel, MessageTable());
    EXPECT_NE(lines[0].find(", 3 bei 3, bestes bekanntes: 12, Garantie bewiesen"), std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[1],
              "Jede Reihe spielt die Bonuszahlen 1 2. (Ohne eigene Bonuszahlen die niedrigsten jedes "
              "Topfes.)");

    session.putIntoTicket(wheel.rows);
    // After putIntoTicket the ticket starts with the wheel's first row.
    EXPECT_EQ(session.ticketRows().front(), wheel.rows.front());

    // Returns the session's error message for bad input, or "no error" if the wheel is built.
    const auto problem = [&](const std::string& numbers, const std::string& bonus) {
        try {
            session.wheel(numbers, bonus, {3, 3}, search, MessageTable());
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // 51 is outside the main range 1 to 50. A non-number makes the message quote the whole input
    // instead.
    EXPECT_EQ(problem("1 2 3 4 5 6 7 8 51", ""), "Kein Teilsystem: 51 ist keine Zahl von 1 bis 50");
    EXPECT_EQ(problem("1 2 x", ""), "Kein Teilsystem: \"1 2 x\"");
}

} // namespace
} // namespace tarvik::app
