/*
 * Tests the command-line tool across games: the original game, built-in ones and games the player
 * describes in .game files. runCli puts the data folder first and runs with a fixed today of 12
 * July 2026 and a program folder that does not exist, writing to string streams, so each test
 * reads the exit code and both outputs. In these tests code 0 is success, 1 refused data or a
 * failed step, and 2 a bad argument.
 */
#include "app/MemorySettings.h"
#include "cli/Cli.h"
#include "draws/DrawDate.h"
#include "games/GameFilterCoverage.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace tarvik::cli {
namespace {

struct CliRun {
    int code;
    std::string out, err;
};

CliRun runCli(const test::TempDir& dir, std::vector<std::string> args) {
    // --dir goes ahead of the test's own arguments.
    args.insert(args.begin(), {"--dir", dir.path().string()});
    std::ostringstream out, err;
    const int code = run(args, Environment{"/nonexistent/", serialFromCivil({2026, 7, 12})}, out, err);
    return {code, out.str(), err.str()};
}

const std::string UsPowerball = std::string(TARVIK_TEST_DATA_DIR) + "/games/us-powerball-2010-2026.csv";

std::size_t lineCount(const std::string& text) {
    // Counts newline characters, so a last line without one is not counted.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The original game is one of the games: naming it prints what every command prints without --game.
TEST(CliGames, TheOriginalGameByItsIdIsTheDefault) {
    test::TempDir dir;
    ASSERT_EQ(
        runCli(dir, {"import-csv", std::string(TARVIK_TEST_DATA_DIR) + "/au-powerball-1996-2013.csv"}).code,
        0);
    const std::vector<std::vector<std::string>> commands = {
        {"compute", "--seed", "4711"},
        {"check", "3,5,14,24,44,5,"},
        {"stats", "overdue"},
        {"stats", "pairs", "--csv"},
        {"coverage"},
        {"backtest", "--from", "2013-01-31", "--seed", "4711"},
        {"similarity", "--from", "2013-01-31"},
        {"odds"},
        {"value"},
        {"export-csv"},
        {"randomness"},
    };
    for (const auto& command : commands) {
        // --defaults and --end 2013-02-28 fix the settings and the date so both runs see the same
        // state.
        std::vector<std::string> plain = {"--defaults", "--end", "2013-02-28"};
        plain.insert(plain.end(), command.begin(), command.end());
        std::vector<std::string> named = plain;
        named.insert(named.begin(), {"--game", "au-powerball-1996"});
        // Each command runs once plain and once with the game named; code, output and errors must
        // agree exactly.
        const CliRun a = runCli(dir, plain), b = runCli(dir, named);
        EXPECT_EQ(a.code, 0) << command.front() << ": " << a.err;
        EXPECT_EQ(b.code, a.code) << command.front();
        EXPECT_EQ(b.out, a.out) << command.front();
        EXPECT_EQ(b.err, a.err) << command.front();
    }
}

// A matrix whose coverage would count for minutes (7 of 90: 7.5 billion) is refused up front with
// the reason; one of 7 of 47 is counted.
TEST(CliGames, ACoverageTooLargeToCountIsRefusedUpFront) {
    test::TempDir dir;
    test::writeFile(dir / "big.game", "id = big-lotto\nname = Big Lotto\nweekdays = Sat\nprice = 1 EUR\n"
                                      "era = 2020-01-04 7of90\n");
    test::writeFile(dir / "big.csv", "date,numbers\n2020-01-04,1 2 3 4 5 6 7\n");
    ASSERT_EQ(runCli(dir, {"--game", "big-lotto", "import-csv", (dir / "big.csv").string()}).code, 0);
    // 7 of 90 gives C(90,7) = 7471375560 combinations, more than the limit of 2^31 = 2147483648
    // printed below.
    const auto refused = runCli(dir, {"--game", "big-lotto", "coverage"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err,
              "tarvik-cli: coverage: the matrix 7of90 has 7471375560 combinations, more than the "
              "2147483648 a coverage counts\n");
    EXPECT_EQ(refused.out, "");
    // The built-in games' newest matrices stay below the limit.
    EXPECT_LT(gameCoverageCombinations(builtInGame("au-oz-lotto").newestEra()), MaxCoverageCombinations);
    EXPECT_LT(gameCoverageCombinations(builtInGame("us-powerball").newestEra()), MaxCoverageCombinations);
}

TEST(CliGames, GamesListsTheBuiltInOnesAndThePlayersOwn) {
    test::TempDir dir;
    test::writeFile(dir / "club.game", "id = club-lotto\nname = Club Lotto\nweekdays = Sat\nprice = 1 EUR\n"
                                       "era = 2020-01-04 6of49+1of10\n");
    // broken.game is reported by file and line on the error stream, while the listing still
    // succeeds with code 0.
    test::writeFile(dir / "broken.game", "id = broken\nname = Broken\nera = 2020-01-04 9of49\n");
    const auto games = runCli(dir, {"games"});
    EXPECT_EQ(games.code, 0);
    EXPECT_NE(games.out.find("au-powerball-1996\t"), std::string::npos);
    // Each listed game is id, name and its eras as date:matrix joined by semicolons, separated by
    // tabs.
    EXPECT_NE(games.out.find("us-powerball\tPowerball (United States)\t"
                             "2009-01-07:5of59+1of39;2012-01-18:5of59+1of35;2015-10-07:5of69+1of26\n"),
              std::string::npos);
    EXPECT_NE(games.out.find("club-lotto\tClub Lotto\t2020-01-04:6of49+1of10\n"), std::string::npos);
    EXPECT_NE(games.err.find("tarvik-cli: broken.game, line 3: "), std::string::npos) << games.err;
}

TEST(CliGames, ARealResultFileImportsExportsAndChecks) {
    test::TempDir dir;
    const auto imported = runCli(dir, {"--game", "us-powerball", "import-csv", UsPowerball});
    ASSERT_EQ(imported.code, 0) << imported.err;
    // The file's 1965 draws go into us-powerball.draws; the original game's Powerball.dat is not
    // created.
    EXPECT_EQ(imported.out, "1965 added, 0 already present, 0 refused\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "us-powerball.draws"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Powerball.dat"));
    // --game=id works as well as two words, and a second import finds every draw present.
    EXPECT_EQ(runCli(dir, {"--game=us-powerball", "import-csv", UsPowerball}).out,
              "0 added, 1965 already present, 0 refused\n");

    const auto exported = runCli(dir, {"--game", "us-powerball", "export-csv"});
    EXPECT_EQ(exported.code, 0);
    // 52 characters cover the header line and the first draw's line.
    EXPECT_EQ(exported.out.substr(0, 52), "date,n1,n2,n3,n4,n5,b1\n2010-02-03,17,22,36,37,52,24\n");
    // One header line and 1965 draw lines.
    EXPECT_EQ(lineCount(exported.out), 1966u);

    // The newest draw: 2026-07-11, 8 10 14 45 59 + 5.
    const auto check =
        runCli(dir, {"--game", "us-powerball", "check", "8,10,14,45,59,5", "1 2 3 4 8 5", "8,10,14,1,2,6,"});
    // Rows may use commas or spaces and a trailing comma; the last number is the Powerball.
    EXPECT_EQ(check.code, 0) << check.err;
    // Rows come back sorted with their class: "1 2 3 4 8 5" has 8 and the Powerball 5 right, 1+1;
    // "8,10,14,1,2,6," has three main numbers and a wrong Powerball, 3.
    EXPECT_EQ(check.out,
              "2026-07-11 8 10 14 45 59 + 5\n8,10,14,45,59,5\t5+1\n1,2,3,4,8,5\t1+1\n1,2,8,10,14,6\t3\n");
    const auto bad = runCli(dir, {"--game", "us-powerball", "check", "1,2,3,4,70,5"});
    EXPECT_EQ(bad.code, 1);
    // 70 is outside this game's main numbers, so the run ends with code 1 and names the row.
    EXPECT_NE(bad.err.find("row 1 \"1,2,3,4,70,5\""), std::string::npos) << bad.err;

    const auto stats = runCli(dir, {"--game", "us-powerball", "stats", "bonus"});
    EXPECT_EQ(stats.code, 0) << stats.err;
    EXPECT_EQ(lineCount(stats.out), 27u); // 26 Powerballs and the title
}

TEST(CliGames, OddsFollowTodaysMatrix) {
    test::TempDir dir;
    const auto odds = runCli(dir, {"--game", "us-powerball", "odds"});
    EXPECT_EQ(odds.code, 0) << odds.err;
    // 5+1 odds: C(69,5) × 26 = 11238513 × 26 = 292201338.
    EXPECT_EQ(odds.out.substr(0, odds.out.find('\n')), "Division 1: 5+1\t1 in 292201338\t1/292201338");
}

// `update --all` updates the original game and every game with a results address, one summary
// line each; a game without an address is skipped with what the player can do; one failure makes
// the exit status 1.
TEST(CliGames, UpdateAllSummarisesEveryGame) {
    struct Answers : app::HttpClient {
        app::HttpResponse get(const app::HttpRequest& request) override {
            // Any address without the expected host answers 404, so only the game with that
            // address gets data.
            if (request.url.find("results.example") == std::string::npos)
                return app::HttpAnswer{404, "HTTP/1.1 404", "", std::nullopt};
            return app::HttpAnswer{200, "HTTP/1.1 200",
                                   "\"Draw Date\",\"Winning Numbers\",\"Multiplier\"\n"
                                   "\"07/11/2026\",\"08 10 14 45 59 05\",\"2\"\n",
                                   std::nullopt};
        }
    } http;
    app::MemorySettings settings;
    // Only us-powerball has a results address in the settings.
    settings.writeText("GameResults.us-powerball", "http://results.example/powerball.csv");
    test::TempDir dir;
    Environment env{"/nonexistent/", serialFromCivil({2026, 7, 12})};
    env.http = &http;
    env.settings = &settings;
    std::ostringstream out, err;
    // Each game is tried and summarised, and the run ends with 1 once any game fails.
    const int code = run({"--dir", dir.path().string(), "update", "--all"}, env, out, err);
    EXPECT_EQ(code, 1) << out.str(); // the original game's server has no draw
    const std::string text = out.str();
    EXPECT_NE(text.find("au-powerball-1996: failed\n"), std::string::npos) << text;
    EXPECT_NE(text.find("us-powerball: 1 added, 0 already present\n"), std::string::npos) << text;
    EXPECT_NE(text.find("euromillions: skipped: no results address set (--game euromillions update "
                        "--server URL fetches a result file, import-csv FILE reads one)\n"),
              std::string::npos)
        << text;
    EXPECT_NE(err.str().find("not every game was updated"), std::string::npos) << err.str();

    // A second run finds the draw stored already.
    out.str("");
    // The second run adds nothing: the draw from the first run is stored already.
    run({"--dir", dir.path().string(), "update", "--all"}, env, out, err);
    EXPECT_NE(out.str().find("us-powerball: 0 added, 1 already present\n"), std::string::npos) << out.str();
    // --server together with --all is refused with code 2.
    EXPECT_EQ(runCli(dir, {"update", "--all", "--server", "http://x"}).code, 2);
}

TEST(CliGames, RefusedLinesWriteNothingUnlessLeftOutOnPurpose) {
    test::TempDir dir;
    // The third line's 70 lies outside 1 to 69.
    test::writeFile(dir / "in.csv", "\"Draw Date\",\"Winning Numbers\",\"Multiplier\"\n"
                                    "\"07/11/2026\",\"08 10 14 45 59 05\",\"2\"\n"
                                    "\"07/08/2026\",\"12 29 37 43 70 18\",\"4\"\n");
    const auto refused = runCli(dir, {"--game", "us-powerball", "import-csv", (dir / "in.csv").string()});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("in.csv, line 3"), std::string::npos) << refused.err;
    // One refused line means no draw file is written at all.
    EXPECT_FALSE(std::filesystem::exists(dir / "us-powerball.draws"));

    // --skip-refused writes the sound line and counts the refused one.
    const auto skipped =
        runCli(dir, {"--game", "us-powerball", "import-csv", "--skip-refused", (dir / "in.csv").string()});
    EXPECT_EQ(skipped.code, 0) << skipped.err;
    EXPECT_EQ(skipped.out, "1 added, 0 already present, 1 refused\n");
}

// With --language the reasons and the column mapping are in that language.
TEST(CliGames, RefusalsAndColumnsInTheLanguageGiven) {
    test::TempDir dir;
    std::filesystem::copy(TARVIK_SOURCE_DIR "/data/land", dir / "land");
    test::writeFile(dir / "in.csv", "\"Draw Date\",\"Winning Numbers\",\"Multiplier\"\n"
                                    "\"07/08/2026\",\"12 29 37 43 70 18\",\"4\"\n");
    // --preview prints the recognised layout first; the refusal still ends with code 1.
    const auto refused = runCli(dir, {"--language", "de", "--game", "us-powerball", "import-csv", "--preview",
                                      (dir / "in.csv").string()});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.out.substr(0, refused.out.find('\n')),
              "layout\tNew York open data\tFormat New Yorker Open Data; Datum: Draw Date (Monat zuerst); "
              "Hauptzahlen: Winning Numbers (Bonuszahlen am Ende)");
    EXPECT_NE(
        refused.err.find("in.csv: Zeile 2 (Winning Numbers): Hauptzahl 70 liegt nicht zwischen 1 und 69 "
                         "(5of69+1of26 ab 2015-10-07)\n"),
        std::string::npos)
        << refused.err;
}

TEST(CliGames, AWheelHasRowsOfTheGamesSizeAndSaysWhichBonusNumbersTheyPlay) {
    test::TempDir dir;
    const std::vector<std::string> wheel = {"--game",    "euromillions",      "wheel",
                                            "--numbers", "1,2,3,4,5,6,7,8,9", "--guarantee",
                                            "3/3",       "--seconds",         "0.1"};
    const auto lowest = runCli(dir, wheel);
    EXPECT_EQ(lowest.code, 0) << lowest.err;
    // The first row is five main and two bonus numbers, single digits here, so its length matches
    // "1,2,3,4,5,1,2".
    EXPECT_EQ(lowest.out.substr(0, lowest.out.find('\n')).size(), std::string("1,2,3,4,5,1,2").size());
    EXPECT_NE(lowest.out.find("\nif: 3 of the 9 numbers are drawn in 1 of "), std::string::npos)
        << lowest.out;
    EXPECT_NE(lowest.out.find(" bound 11 best known 12 guarantee 3/3 verified\n"
                              "the wheel covers the main numbers; every row plays the bonus numbers 1,2 "
                              "(the lowest of each pool; --numbers N,...+B,... chooses them)\n"),
              std::string::npos)
        << lowest.out;

    auto given = wheel;
    // given[4] is the value of --numbers; "+12,3" chooses the bonus numbers, printed sorted as
    // 3,12.
    given[4] += "+12,3";
    const auto chosen = runCli(dir, given);
    EXPECT_EQ(chosen.code, 0) << chosen.err;
    // The main-number wheel is the same, so the line count is too.
    EXPECT_EQ(lineCount(chosen.out), lineCount(lowest.out));
    EXPECT_NE(chosen.out.find(",3,12\n"), std::string::npos);
    EXPECT_NE(chosen.out.find("every row plays the bonus numbers 3,12\n"), std::string::npos);

    auto sevenOfSix = wheel;
    // given[6] is the value of --guarantee; 6 is more than a row of 5 holds.
    sevenOfSix[6] = "6/6";
    EXPECT_EQ(
        runCli(dir, sevenOfSix).err,
        "tarvik-cli: wheel: --guarantee \"6/6\" is not T/M with 1 <= T <= M <= 5 for rows of 5 numbers\n");
    const auto oz = runCli(
        dir, {"--game", "au-oz-lotto", "wheel", "--numbers", "1,2,3,4,5,6,7,8,48", "--guarantee", "6/7"});
    // 48 is outside 1 to 47, so the argument is refused with code 2.
    EXPECT_EQ(oz.code, 2);
    EXPECT_EQ(oz.err, "tarvik-cli: wheel: 48 is not a number from 1 to 47\n");
}

TEST(CliGames, RepairServesEveryGameAndAnUnknownGameIsSaid) {
    test::TempDir dir;
    ASSERT_EQ(runCli(dir, {"--game", "us-powerball", "import-csv", UsPowerball}).code, 0);
    const std::string sound = test::readFile(dir / "us-powerball.draws");
    const auto repair = runCli(dir, {"--game", "us-powerball", "repair"});
    EXPECT_EQ(repair.code, 0) << repair.err;
    EXPECT_EQ(repair.out, "The draw file is sound; nothing to repair\n");
    // A record dated years ahead: every command refuses the file and names the repair, which
    // drops it and keeps the damaged file beside it.
    std::string damaged = sound;
    damaged[48] = static_cast<char>(0xff); // the first draw's date, far into the future
    damaged[49] = static_cast<char>(0xff);
    damaged[50] = static_cast<char>(0x00);
    test::writeFile(dir / "us-powerball.draws", damaged);
    const auto refused = runCli(dir, {"--game", "us-powerball", "stats", "overdue"});
    EXPECT_EQ(refused.code, 1);
    // Commands refuse the damaged file with code 1 and point to the repair.
    EXPECT_NE(refused.err.find("repair keeps the sound draws"), std::string::npos) << refused.err;
    const auto mended = runCli(dir, {"--game", "us-powerball", "repair"});
    EXPECT_EQ(mended.code, 0) << mended.err;
    EXPECT_EQ(mended.out.rfind("1 records removed, the rest in date order; the original is kept as", 0), 0u)
        << mended.out;
    // The damaged file is kept unchanged beside the repaired one, as .draws.bak.
    EXPECT_EQ(test::readFile(dir / "us-powerball.draws.bak"), damaged);
    // After the repair the same command succeeds.
    EXPECT_EQ(runCli(dir, {"--game", "us-powerball", "stats", "overdue"}).code, 0);
    const auto unknown = runCli(dir, {"--game", "nolotto", "check", "1,2,3,4,5,6"});
    // An unknown game is an argument error, code 2.
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.err, "tarvik-cli: --game: unknown game \"nolotto\" (tarvik-cli games lists them)\n");
}

TEST(CliGames, SimilarityAndRandomnessServeEveryGame) {
    test::TempDir dir;
    ASSERT_EQ(runCli(dir, {"--game", "us-powerball", "import-csv", UsPowerball}).code, 0);
    const auto similar =
        runCli(dir, {"--game", "us-powerball", "similarity", "--from", "2026-01-01", "--threshold", "3"});
    EXPECT_EQ(similar.code, 0) << similar.err;
    EXPECT_NE(similar.out.find("\nshared\tearlier\tby chance\tnext\tby chance\n"), std::string::npos);
    EXPECT_NE(similar.out.find("Earlier draws sharing 3 or more main numbers: "), std::string::npos);
    const auto random = runCli(dir, {"--game", "us-powerball", "randomness"});
    EXPECT_EQ(random.code, 0) << random.err;
    EXPECT_EQ(random.out.rfind("main-frequency\t", 0), 0u) << random.out;
    EXPECT_NE(random.out.find("\nbonus-frequency\t24.36\t25\t0.4986\n"), std::string::npos) << random.out;
    // An era date before the game's eras is refused with code 2.
    EXPECT_EQ(runCli(dir, {"--game", "us-powerball", "randomness", "--era", "2008-01-01"}).code, 2);

    // The original game's draw file, read as a game's draws: the whole history in one era.
    ASSERT_EQ(
        runCli(dir, {"import-csv", std::string(TARVIK_TEST_DATA_DIR) + "/au-powerball-1996-2013.csv"}).code,
        0);
    // Without --game the original game's draws are read as one era of 5of45+1of45, so the figures
    // follow from its data file alone.
    EXPECT_EQ(
        runCli(dir, {"randomness"}).out,
        "main-frequency\t30.45\t44\t0.9399\nbonus-frequency\t35.40\t44\t0.8190\ngaps\t10.07\t12\t0.6097\n"
        "cross-sums\t17.63\t17\t0.4125\n876 draws from 1996-05-23 to 2013-02-28 (5of45+1of45)\n"
        "Nothing here differs from chance more than 1 in 20 tests would by luck.\n");
}

TEST(CliGames, ComputeGivesTheGamesRowsForTheSeedWithTheStoredSettings) {
    test::TempDir dir;
    ASSERT_EQ(runCli(dir, {"--game", "us-powerball", "import-csv", UsPowerball}).code, 0);
    // --set UpDown8=12 asks for 12 rows.
    const auto first =
        runCli(dir, {"--game", "us-powerball", "--set", "UpDown8=12", "compute", "--seed", "7"});
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.err, "");
    // Twelve row lines and the closing message.
    EXPECT_EQ(lineCount(first.out), 13u);
    // In English without --language, whether or not the folder holds the language files.
    EXPECT_EQ(first.out.substr(first.out.rfind('\n', first.out.size() - 2) + 1),
              "The rows have been recalculated\n");
    // The same seed and settings give the same rows.
    EXPECT_EQ(runCli(dir, {"--game", "us-powerball", "--set", "UpDown8=12", "compute", "--seed", "7"}).out,
              first.out);
    // The default of six rows leaves the other six empty.
    const auto six = runCli(dir, {"--game", "us-powerball", "compute", "--seed", "7"});
    // The six rows not computed print as empty lines before the message.
    EXPECT_NE(six.out.find("\n\n\n\n\n\n\nThe rows"), std::string::npos) << six.out;
    // compute without --seed is refused with code 2.
    EXPECT_EQ(runCli(dir, {"--game", "us-powerball", "compute"}).code, 2);
}

TEST(CliGames, TheBashCompletionComesFromTheCommandTable) {
    test::TempDir dir;
    const auto completion = runCli(dir, {"bash-completion"});
    EXPECT_EQ(completion.code, 0);
    // Each command's options come from the command table.
    EXPECT_NE(completion.out.find("wheel) offered='--numbers --guarantee --seed --seconds' ;;"),
              std::string::npos);
    EXPECT_NE(completion.out.find(" coverage "), std::string::npos);
    EXPECT_NE(completion.out.find("complete -F _tarvik_cli tarvik-cli"), std::string::npos);
}

TEST(CliGames, BacktestReplaysTheSettingsBesideChance) {
    test::TempDir dir;
    ASSERT_EQ(runCli(dir, {"--game", "us-powerball", "import-csv", UsPowerball}).code, 0);
    const auto backtest =
        runCli(dir, {"--game", "us-powerball", "backtest", "--from", "2026-05-01", "--seed", "3"});
    EXPECT_EQ(backtest.code, 0) << backtest.err;
    // The report names the game and then compares the settings with chance for each class.
    EXPECT_EQ(backtest.out.rfind("Backtest of the settings for Powerball (United States) (", 0), 0u)
        << backtest.out;
    EXPECT_NE(backtest.out.find("\nclass\tsettings\tchance mean\tchance 95 %\tverdict\n5+1\t"),
              std::string::npos);
    EXPECT_NE(backtest.out.find("\nThe settings did "), std::string::npos);
    // The same seed gives the same report.
    EXPECT_EQ(runCli(dir, {"--game", "us-powerball", "backtest", "--from", "2026-05-01", "--seed", "3"}).out,
              backtest.out);
    // Without --seed, or with a --from date of 2001, the backtest is refused with code 2.
    EXPECT_EQ(runCli(dir, {"--game", "us-powerball", "backtest", "--from", "2026-05-01"}).code, 2);
    EXPECT_EQ(runCli(dir, {"--game", "us-powerball", "backtest", "--from", "2001-01-01", "--seed", "3"}).code,
              2);
}

TEST(CliGames, ValuePopularityAndTheLedgerOfAGame) {
    test::TempDir dir;
    ASSERT_EQ(runCli(dir, {"--game", "us-powerball", "import-csv", UsPowerball}).code, 0);
    const auto value = runCli(dir, {"--game", "us-powerball", "value", "--jackpot", "100000000", "--sales",
                                    "20000000", "8,10,14,45,59,5", "1,2,3,4,5,6"});
    ASSERT_EQ(value.code, 0) << value.err;
    EXPECT_EQ(value.out.rfind("class\tchance\tprize\texpected\n5+1\t1 in 292201338\tjackpot\t", 0), 0u)
        << value.out;
    EXPECT_NE(value.out.find("\nrow 2\t1,2,3,4,5,6\tpopularity "), std::string::npos) << value.out;
    // Two rows at 2.00 each cost 4.00.
    EXPECT_NE(value.out.find("a ticket costs 4.00 and returns "), std::string::npos) << value.out;
    EXPECT_NE(value.out.find("; it breaks even at a jackpot of "), std::string::npos) << value.out;
    const std::string last = value.out.substr(value.out.rfind('\n', value.out.size() - 2) + 1);
    EXPECT_EQ(last.rfind("expected\t", 0), 0u) << last;
    EXPECT_EQ(last.substr(last.size() - 11), "\tcost\t4.00\n") << last;
    // A jackpot that is not a number, and a cash share above 1, are refused with code 2.
    EXPECT_EQ(runCli(dir, {"--game", "us-powerball", "value", "--jackpot", "lots"}).code, 2);
    EXPECT_EQ(runCli(dir, {"--game", "us-powerball", "value", "--cash", "1.5"}).code, 2);
    EXPECT_NE(runCli(dir, {"--game", "us-powerball", "value", "--cash", "0.5", "--tax", "0.25"})
                  .out.find("\nassumed: the jackpot taken as cash, 50.00 % of the advertised one; 25.00 % of "
                            "every prize taken as tax\n"),
              std::string::npos);
    // A row of five numbers has no Powerball and is refused with code 1.
    EXPECT_EQ(runCli(dir, {"--game", "us-powerball", "value", "1,2,3,4,5"}).code, 1);

    const auto popularity =
        runCli(dir, {"--game", "us-powerball", "popularity", "8,27,44,56,63,9", "1,2,3,4,5,6"});
    ASSERT_EQ(popularity.code, 0) << popularity.err;
    std::istringstream lines(popularity.out);
    std::string random, run;
    std::getline(lines, random);
    std::getline(lines, run);
    EXPECT_EQ(random.rfind("8,27,44,56,63,9\t", 0), 0u);
    EXPECT_EQ(run.rfind("1,2,3,4,5,6\t", 0), 0u);
    // The run 1 to 5 is rated more than 100 times as popular as the spread row.
    EXPECT_GT(std::stod(run.substr(run.find('\t') + 1)),
              100 * std::stod(random.substr(random.find('\t') + 1)));

    // The newest draw (2026-07-11: 8 10 14 45 59 + 5) is checked as the rows are added: the fixed
    // prize is booked, the jackpot waits for the amount the player was paid.
    const auto added = runCli(dir, {"--game", "us-powerball", "ledger", "add", "--date", "2026-07-11",
                                    "8,10,14,45,59,5", "8,10,14,1,2,3"});
    ASSERT_EQ(added.code, 0) << added.err;
    // The first row is a full 5+1 and waits for the amount paid; the second, sorted to
    // 1,2,8,10,14,3, has three right and wins 7.00.
    EXPECT_EQ(added.out,
              "added 2 rows for 2026-07-11 at 2.00 each\nchecked 2 rows: won 7.00\n"
              "1 win paid from the pool: enter the amount paid with ledger paid --date D ROW AMOUNT\n");
    // 15 July is after today, 12 July, so its row stays unchecked.
    ASSERT_EQ(
        runCli(dir, {"--game", "us-powerball", "ledger", "add", "--date", "2026-07-15", "1,2,3,4,5,6"}).code,
        0);
    // Rows are listed by date; the 5+1 row's won column stays empty until its amount is entered.
    EXPECT_EQ(runCli(dir, {"ledger", "export"}).out, "date,game,row,cost,class,won\n"
                                                     "2026-07-11,us-powerball,\"8,10,14,45,59,5\",2.00,5+1,\n"
                                                     "2026-07-11,us-powerball,\"1,2,8,10,14,3\",2.00,3,7.00\n"
                                                     "2026-07-15,us-powerball,\"1,2,3,4,5,6\",2.00,,\n");
    // cost 6.00 is three rows at 2.00; net 1.00 is 7.00 − 6.00.
    EXPECT_NE(
        runCli(dir, {"ledger", "list"})
            .out.find("net\tus-powerball\tcost 6.00\twon 7.00\tnet 1.00\tunchecked 1\tto be entered 1\n"),
        std::string::npos);
    const auto paid = runCli(dir, {"--game", "us-powerball", "ledger", "paid", "--date", "2026-07-11",
                                   "8,10,14,45,59,5", "1234567.89"});
    ASSERT_EQ(paid.code, 0) << paid.err;
    // won 7.00 + 1234567.89 = 1234574.89; net 1234574.89 − 6.00 = 1234568.89.
    EXPECT_NE(runCli(dir, {"ledger", "list"})
                  .out.find("net\tus-powerball\tcost 6.00\twon 1234574.89\tnet 1234568.89\tunchecked 1\n"),
              std::string::npos);
    EXPECT_EQ(runCli(dir, {"--game", "us-powerball", "ledger", "paid", "--date", "2026-07-11",
                           "8,10,14,45,59,5", "1"})
                  .code,
              1); // entered already

    // Days without a draw, dates before the game and more than a year ahead are refused; a row booked
    // for the draw already is said, and booked again only when asked.
    for (const char* date : {"2026-07-10", "2008-01-05", "2027-12-01"}) {
        const auto refused =
            runCli(dir, {"--game", "us-powerball", "ledger", "add", "--date", date, "1,2,3,4,5,6"});
        EXPECT_EQ(refused.code, 2) << date;
        EXPECT_EQ(refused.err.rfind("tarvik-cli: --date: " + std::string(date) + " is ", 0), 0u)
            << refused.err;
    }
    const auto twice =
        runCli(dir, {"--game", "us-powerball", "ledger", "add", "--date", "2026-07-15", "1,2,3,4,5,6"});
    EXPECT_EQ(twice.code, 1);
    EXPECT_NE(twice.err.find("1 of the rows are booked for 2026-07-15 already; nothing was added"),
              std::string::npos);
    // --again books the same row a second time.
    EXPECT_EQ(runCli(dir, {"--game", "us-powerball", "ledger", "add", "--date", "2026-07-15", "--again",
                           "1,2,3,4,5,6"})
                  .code,
              0);
    // "-" is the standard output; a ticket file that is a pipe or a device is refused, not read.
    EXPECT_EQ(runCli(dir, {"ledger", "export", "-"}).out, runCli(dir, {"ledger", "export"}).out);
    // "-" writes to standard output, and no file of that name appears.
    EXPECT_FALSE(std::filesystem::exists(dir / "-"));
    // /dev/zero is refused with code 1 and named in the error.
    const auto device = runCli(
        dir, {"--game", "us-powerball", "ledger", "add", "--date", "2026-07-15", "--file", "/dev/zero"});
    EXPECT_EQ(device.code, 1);
    EXPECT_NE(device.err.find("/dev/zero"), std::string::npos) << device.err;
    // The export never replaces the ledger itself.
    const std::string ledger = test::readFile(dir / "us-powerball.ledger");
    EXPECT_EQ(runCli(dir, {"ledger", "export", (dir / "us-powerball.ledger").string()}).code, 1);
    EXPECT_EQ(test::readFile(dir / "us-powerball.ledger"), ledger);
    // ledger add without --date is refused with code 2.
    EXPECT_EQ(runCli(dir, {"--game", "us-powerball", "ledger", "add", "1,2,3,4,5,6"}).code, 2);
    // The "if" of a wheel of the original game, as the other games' wheels end with it.
    EXPECT_EQ(runCli(dir, {"wheel-chance", "--numbers", "45", "--guarantee", "3/3", "--rows", "1"}).out,
              "if: 3 of the 45 numbers are drawn in 1 of 1 draws (100.00 %); 1 random rows have 3 right in 1 "
              "of 153 draws (0.65 %)\n");
    // Four numbers for 3/3 are refused with code 2.
    EXPECT_EQ(runCli(dir, {"wheel-chance", "--numbers", "4", "--guarantee", "3/3", "--rows", "1"}).code, 2);
    // A row of three numbers is refused with code 1.
    EXPECT_EQ(runCli(dir, {"--game", "us-powerball", "ledger", "add", "--date", "2026-07-15", "1,2,3"}).code,
              1);
}

} // namespace
} // namespace tarvik::cli
