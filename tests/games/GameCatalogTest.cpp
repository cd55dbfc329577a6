/*
 * Parses game files of KEY = VALUE lines into a Game and checks the line-numbered problem each bad
 * file yields. parseGameFile returns either a game or a problem. loadGameCatalog reads a folder's
 * files into a catalog that lists the built-in games first, then each sound file's game, and
 * collects one problem per rejected file.
 */
#include "games/GameCatalog.h"

#include "draws/DrawDate.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Holds a whole-line comment, a comment after a value, mixed-case weekday names and a CRLF line
// end on the first era. Its single game-wide bonus line names the pools of both eras.
constexpr const char* GoodFile = "\xEF\xBB\xBF# A lotto of our club\n"
                                 "id = club-lotto\n"
                                 "name = Club Lotto # Saturdays\n"
                                 "\n"
                                 "weekdays = Wed sat\n"
                                 "price = 1.50 EUR\n"
                                 "era = 2010-01-02 6of49+1supp+1of0-9\r\n"
                                 "era = 2020-01-04 6of49+2of12\n"
                                 "bonus = Zusatzzahl, Superzahl\n";

TEST(GameCatalogTest, AGameFileDefinesTheGame) {
    const GameFileParse parse = parseGameFile(GoodFile, "/games/club.game");
    ASSERT_TRUE(parse.game) << parse.problem->message();
    const Game& game = *parse.game;
    EXPECT_EQ(game.id, "club-lotto");
    // The text after "#" is dropped along with the space before it.
    EXPECT_EQ(game.name, "Club Lotto");
    // Weekday names match without regard to case; Wednesday is 3 and Saturday is 6.
    EXPECT_EQ(game.weekdays, (std::vector<int>{3, 6}));
    EXPECT_EQ(game.price, 1.5);
    EXPECT_EQ(game.currency, "EUR");
    EXPECT_EQ(game.file, "/games/club.game");
    // erasText joins the eras as DATE:MATRIX, separated by ';'.
    EXPECT_EQ(erasText(game), "2010-01-02:6of49+1supp+1of0-9;2020-01-04:6of49+2of12");
    EXPECT_EQ(game.eras[0].bonus[0].name, "Zusatzzahl");
    EXPECT_EQ(game.eras[0].bonus[1].name, "Superzahl");
    // The second era has one bonus pool, so it takes only the first game-wide name.
    EXPECT_EQ(game.eras[1].bonus[0].name, "Zusatzzahl");

    // Without names the pools are named after their kind.
    const GameFileParse plain =
        parseGameFile("id=x\nname=X\nera=2000-01-01 6of45+2supp\nera=2001-01-01 5of50+2of12\n", "x.game");
    ASSERT_TRUE(plain.game);
    // Without a bonus line, "supp" pools are named Supplementary and "of" pools Bonus.
    EXPECT_EQ(plain.game->eras[0].bonus[0].name, "Supplementary");
    EXPECT_EQ(plain.game->eras[1].bonus[0].name, "Bonus");

    // An era's own names after "|" take the place of the game's for that era.
    const GameFileParse own = parseGameFile("id=x\nname=X\nera=2000-01-01 6of49+1supp+1of0-9 | Zusatzzahl, "
                                            "Superzahl\nera=2013-05-04 6of49+1of0-9|Superzahl\n",
                                            "x.game");
    // Names after "|" replace the pool names for that era only, with or without spaces around the
    // bar.
    ASSERT_TRUE(own.game) << own.problem->message();
    EXPECT_EQ(own.game->eras[0].bonus[1].name, "Superzahl");
    EXPECT_EQ(own.game->eras[1].bonus[0].name, "Superzahl");
}

// A line of 0 marks faults of the file as a whole: no id, no name or no era. The fault is matched
// as a substring of the problem text.
TEST(GameCatalogTest, EachFaultNamesItsLine) {
    const std::string head = "id = mine\nname = Mine\n"; // lines 1 and 2
    const struct {
        std::string text;
        std::size_t line;
        const char* fault;
    } cases[] = {
        {head + "colour = red\n", 3, "unknown key \"colour\""},
        {head + "era 2000-01-01 6of45\n", 3, "a line reads KEY = VALUE"},
        {head + "name = Again\n", 3, "the key \"name\" is given twice (first on line 2)"},
        {"name = Mine\nera = 2000-01-01 6of45\n", 0, "the file gives no id"},
        {"id = mine\nera = 2000-01-01 6of45\n", 0, "the file gives no name"},
        {head, 0, "the file gives no era"},
        {"id = My_Lotto\n", 1, "only lower-case letters, digits and '-'"},
        {"id = us-powerball\n", 1, "is a built-in game's"},
        {"id = " + std::string(33, 'a') + "\n", 1, "longer than 32 characters"},
        {head + "era = 2000-02-30 6of45\n", 3, "\"2000-02-30\" is not a date"},
        {head + "era = 2000-01-01 6from45\n", 3, "\"6from45\" is not a matrix"},
        {head + "era = 2000-01-01 6of45+1\n", 3, "\"6of45+1\" is not a matrix"},
        {head + "era = 2000-01-01 6of45 extra\n", 3, "an era reads FIRST-DRAW MATRIX"},
        {head + "era = 2001-01-01 6of45\nera = 2000-01-01 6of49\n", 4, "is not after the era before it"},
        {head + "era = 2000-01-01 8of45\n", 3, "draws 8 main numbers (4 to 7 allowed)"},
        {head + "era = 2000-01-01 6of45+3of2\n", 3, "too small for 3 numbers"},
        {head + "weekdays = Mon Funday\n", 3, "\"Funday\" is not a weekday"},
        {head + "drawtime = 24:00\n", 3, "the draw time \"24:00\" is not a time of day (20:30)"},
        {head + "drawtime = 8pm\n", 3, "is not a time of day"},
        {"id = mine\nname = My\x1b[31mLotto\n", 2, "the name holds a control character"},
        {"id = mine\nname = My\tLotto\n", 2, "the name holds a control character"},
        {head + "price = cheap\n", 3, "is not an amount and a currency"},
        {head + "price = -1 EUR\n", 3, "is not an amount and a currency"},
        {head + "bonus = A,\n", 3, "a bonus pool's name is empty"},
        {head + "bonus = A, B\nera = 2000-01-01 6of45+1of10\n", 3, "2 bonus names for 1 bonus pools"},
        {head + "era = 2000-01-01 6of45+1of10 | A, B\n", 3, "2 bonus names for 1 bonus pools"},
        {head + "era = 2000-01-01 6of45+1of10 | A,\n", 3, "a bonus pool's name is empty"},
    };
    for (const auto& c : cases) {
        const GameFileParse parse = parseGameFile(c.text, "dir/mine.game");
        ASSERT_TRUE(parse.problem) << c.text;
        EXPECT_FALSE(parse.game);
        EXPECT_EQ(parse.problem->line, c.line) << c.text;
        EXPECT_NE(parse.problem->fault.find(c.fault), std::string::npos) << parse.problem->fault;
    }
    // The message shows the file name without its folder, and drops the line part when the line is
    // 0.
    EXPECT_EQ((GameFileProblem{"dir/mine.game", 4, "bad"}).message(), "mine.game, line 4: bad");
    EXPECT_EQ((GameFileProblem{"dir/mine.game", 0, "bad"}).message(), "mine.game: bad");
}

// The folder holds a .GAME file with an upper-case extension that loads, one file with a bad era,
// a second file reusing the club-lotto id, and a .txt file that is skipped. It also holds a file
// of 65 KiB and a directory named like a game file.
TEST(GameCatalogTest, TheCatalogHoldsTheBuiltInGamesThenTheSoundGameFiles) {
    test::TempDir dir;
    test::writeFile(dir / "b-club.GAME", GoodFile);
    test::writeFile(dir / "a-broken.game", "id = broken\nname = Broken\nera = 2000-01-01 3of45\n");
    test::writeFile(dir / "c-again.game", GoodFile);
    test::writeFile(dir / "notes.txt", "id = ignored\n");
    test::writeFile(dir / "huge.game", std::string(65 * 1024, '#'));
    std::filesystem::create_directory(dir / "folder.game");

    const GameCatalog catalog = loadGameCatalog(dir.path());
    // Only b-club.GAME adds a game; the directory and the .txt file give neither a game nor a
    // problem.
    ASSERT_EQ(catalog.games.size(), builtInGames().size() + 1);
    EXPECT_EQ(catalog.games.front().id, originalGame().id);
    ASSERT_NE(catalog.find("club-lotto"), nullptr);
    EXPECT_EQ(catalog.find("club-lotto")->file, (dir / "b-club.GAME").string());
    EXPECT_EQ(catalog.find("ignored"), nullptr);

    std::vector<std::string> problems;
    for (const GameFileProblem& problem : catalog.problems)
        problems.push_back(problem.message());
    // Problems follow the file names' order, and c-again.game is refused because b-club.GAME, read
    // before it, already took the id.
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "a-broken.game, line 3: the era from 2000-01-01 draws 3 main numbers (4 to 7 allowed)",
                  "c-again.game: the game \"club-lotto\" is defined already by b-club.GAME",
                  "huge.game: it is larger than 65536 bytes",
              }));
    // A folder that does not exist leaves the built-in games alone and throws nothing.
    EXPECT_EQ(loadGameCatalog(dir / "missing").games.size(), builtInGames().size());
}

} // namespace
} // namespace tarvik
