/*
 * Tests the built-in game catalogue and the rules each era sets for draws. The first test matches
 * every shipped game, by index in builtInGames() order, against a hand-written row: id, name,
 * weekdays, price, currency, era text and bonus pool names, plus the prize table of each era.
 * Later tests check how eras are written as text, which era eraOn picks for a date, and which
 * draws gameDrawProblem refuses. The helpers iso and draw build the dates and draws those cases
 * need.
 */
#include "games/Game.h"

#include "draws/DrawDate.h"
#include "games/PrizeTable.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The optional from parseIsoDate is dereferenced without a check, so only literal dates that are
// known to parse belong here.
std::int32_t iso(const char* text) {
    return *parseIsoDate(text);
}

// The built-in games as their data files give them (data/games, built into the program), in their
// order: a new game is a file there and a row here.
TEST(GameTest, BuiltInGamesAreTheShippedFilesAndTheOriginalComesFirst) {
    // One expected game. Rows are matched to builtInGames() by position, so their order must
    // follow the catalogue's order.
    struct Row {
        const char* id;
        const char* name;
        std::vector<int> weekdays; // 0 Sunday .. 6 Saturday
        double price;
        const char* currency;
        // Compared with what erasText returns: each era's start date, a colon and its matrix, with
        // ";" between eras.
        const char* eras;
        const char* pools; // each era's pool names, "|" between eras
    };
    const Row rows[] = {
        {"au-powerball-1996",
         "Powerball (Australia, 1996-2013)",
         {4},
         0.95,
         "AUD",
         "1996-05-23:5of45+1of45",
         "Powerball"},
        {"au-powerball",
         "Powerball (Australia)",
         {4},
         1.70,
         "AUD",
         "2013-04-18:6of40+1of20;2018-04-19:7of35+1of20",
         "Powerball|Powerball"},
        {"au-oz-lotto",
         "Oz Lotto",
         {2},
         1.55,
         "AUD",
         "2005-10-18:7of45+2supp;2022-05-17:7of47+3supp",
         "Supplementary|Supplementary"},
        {"au-saturday-lotto", "Saturday Lotto", {6}, 0.75, "AUD", "1985-01-05:6of45+2supp", "Supplementary"},
        {"us-powerball",
         "Powerball (United States)",
         {1, 3, 6},
         2.00,
         "USD",
         "2009-01-07:5of59+1of39;2012-01-18:5of59+1of35;2015-10-07:5of69+1of26",
         "Powerball|Powerball|Powerball"},
        {"us-mega-millions",
         "Mega Millions",
         {2, 5},
         5.00,
         "USD",
         "2002-05-17:5of52+1of52;2005-06-24:5of56+1of46;2013-10-22:5of75+1of15;2017-10-31:5of70+1of25;"
         "2025-04-08:5of70+1of24",
         "Mega Ball|Mega Ball|Mega Ball|Mega Ball|Mega Ball"},
        {"euromillions",
         "EuroMillions",
         {2, 5},
         2.50,
         "EUR",
         "2004-02-13:5of50+2of9;2011-05-10:5of50+2of11;2016-09-27:5of50+2of12",
         "Lucky Stars|Lucky Stars|Lucky Stars"},
        {"eurojackpot",
         "Eurojackpot",
         {2, 5},
         2.00,
         "EUR",
         "2012-03-23:5of50+2of8;2014-10-10:5of50+2of10;2022-03-25:5of50+2of12",
         "Euro numbers|Euro numbers|Euro numbers"},
        {"uk-lotto",
         "Lotto (United Kingdom)",
         {3, 6},
         2.00,
         "GBP",
         "1994-11-19:6of49+1supp;2015-10-10:6of59+1supp",
         "Bonus ball|Bonus ball"},
        {"de-lotto",
         "Lotto 6 aus 49",
         {3, 6},
         1.20,
         "EUR",
         "1991-12-07:6of49+1supp+1of0-9;2013-05-04:6of49+1of0-9",
         "Zusatzzahl,Superzahl|Superzahl"},
    };
    // The sizes are compared first, and ASSERT stops the test on a mismatch, so the index loop
    // below cannot read past either list.
    ASSERT_EQ(builtInGames().size(), std::size(rows));
    for (std::size_t g = 0; g < std::size(rows); ++g) {
        const Game& game = builtInGames()[g];
        const Row& row = rows[g];
        EXPECT_EQ(game.id, row.id);
        EXPECT_EQ(game.name, row.name) << row.id;
        EXPECT_EQ(game.weekdays, row.weekdays) << row.id;
        EXPECT_DOUBLE_EQ(game.price, row.price) << row.id;
        EXPECT_EQ(game.currency, row.currency) << row.id;
        EXPECT_EQ(erasText(game), row.eras) << row.id;
        std::string pools;
        for (const GameEra& era : game.eras) {
            // Builds the pool text by comparing addresses with front(): "|" before every era but
            // the first, and "," between pools within one era. For example, an era with pools A
            // and B followed by an era with C gives "A,B|C".
            if (&era != &game.eras.front()) pools += '|';
            for (const BonusPool& pool : era.bonus)
                pools += (&pool == &era.bonus.front() ? "" : ",") + pool.name;
        }
        EXPECT_EQ(pools, row.pools) << row.id;
        // Every shipped game must pass gameProblem, and its file field must be empty.
        EXPECT_EQ(gameProblem(game), std::nullopt) << game.id;
        EXPECT_TRUE(game.file.empty()) << row.id;
        // Its prizes (data/games/prizes.<id>) for every era, at the game's price; the first era of
        // Lotto 6 aus 49 has none (its Zusatzzahl and Superzahl make the same class of hits).
        for (const GameEra& era : game.eras) {
            const std::optional<PrizeTable> prizes = builtInPrizeTable(game, era);
            // The one exception is the first era of the game id tested here, which must have no
            // table. Every other era needs a table in the game's currency, with a jackpot class
            // and a non-empty source.
            const bool none = game.id == "de-lotto" && &era == &game.eras.front();
            ASSERT_EQ(prizes.has_value(), !none) << row.id << ' ' << formatIsoDate(era.from);
            if (none) continue;
            EXPECT_EQ(prizes->currency, game.currency) << row.id;
            EXPECT_NE(prizes->jackpotClass(), nullptr) << row.id;
            EXPECT_FALSE(prizes->source.empty()) << row.id;
        }
        // Only the newest era's table must charge game.price, so older eras may keep other prices.
        EXPECT_DOUBLE_EQ(builtInPrizeTable(game, game.newestEra())->price, game.price) << row.id;
    }
    EXPECT_TRUE(originalGame().isOriginal());
}

// eraText writes a single era's matrix without a date. erasText adds the dates and joins the eras
// with ";".
TEST(GameTest, ErasAreWrittenAsMatrices) {
    EXPECT_EQ(erasText(builtInGame("us-powerball")),
              "2009-01-07:5of59+1of39;2012-01-18:5of59+1of35;2015-10-07:5of69+1of26");
    EXPECT_EQ(eraText(builtInGame("au-oz-lotto").newestEra()), "7of47+3supp");
    EXPECT_EQ(eraText(builtInGame("de-lotto").eras.front()), "6of49+1supp+1of0-9");
}

// eraOn returns nullptr for dates before the first era. An era already applies on its own start
// date: 2017-10-27 still falls in the era with main high 75, while 2017-10-31 gets 70. Any later
// date falls in the newest era.
TEST(GameTest, EachDateBelongsToTheEraInForce) {
    const Game& game = builtInGame("us-mega-millions");
    EXPECT_EQ(game.eraOn(iso("2002-05-16")), nullptr);
    EXPECT_EQ(game.eraOn(iso("2017-10-27"))->mainHigh, 75);
    EXPECT_EQ(game.eraOn(iso("2017-10-31"))->mainHigh, 70);
    EXPECT_EQ(game.eraOn(iso("2026-07-10"))->bonus[0].high, 24);
}

// The narrowing casts assume every count and number fits in uint8_t.
GameDraw draw(const char* date, std::vector<int> main, std::vector<int> bonus) {
    GameDraw d;
    d.date = iso(date);
    d.mainCount = static_cast<std::uint8_t>(main.size());
    d.bonusCount = static_cast<std::uint8_t>(bonus.size());
    for (std::size_t i = 0; i < main.size(); ++i)
        d.main[i] = static_cast<std::uint8_t>(main[i]);
    for (std::size_t i = 0; i < bonus.size(); ++i)
        d.bonus[i] = static_cast<std::uint8_t>(bonus[i]);
    return d;
}

TEST(GameTest, DrawsAreCheckedAgainstTheirEra) {
    const Game& uk = builtInGame("uk-lotto");
    const Game& de = builtInGame("de-lotto");
    struct Case {
        const Game* game;
        GameDraw draw;
        // A null problem means the draw must be accepted. Otherwise the returned reason only has
        // to contain this fragment.
        const char* problem; // a part of the reason; nullptr: sound
    } cases[] = {
        {&uk, draw("2016-01-02", {1, 2, 3, 4, 5, 59}, {7}), nullptr},
        {&uk, draw("2015-10-07", {1, 2, 3, 4, 5, 59}, {7}), "not from 1 to 49"},
        {&uk, draw("1990-01-06", {1, 2, 3, 4, 5, 6}, {7}), "before the game's first draw"},
        {&uk, draw("2016-01-02", {1, 2, 3, 4, 5, 6}, {6}), "drawn twice"},
        {&uk, draw("2016-01-02", {1, 2, 3, 4, 5}, {6}), "5 main numbers"},
        {&de, draw("2020-01-04", {1, 2, 3, 4, 5, 6}, {0}), nullptr},
        {&de, draw("2020-01-04", {1, 2, 3, 4, 5, 6}, {10}), "not from 0 to 9"},
        {&de, draw("2010-01-02", {1, 2, 3, 4, 5, 6}, {7, 6}), nullptr},
        {&de, draw("2010-01-02", {1, 2, 3, 4, 5, 6}, {7}), "1 bonus numbers"},
    };
    // Worked case: main numbers that include 59 pass on 2016-01-02, but on 2015-10-07 they fall in
    // the 6of49 era, which starts before 2015-10-10, so they fail with "not from 1 to 49". The
    // first de-lotto era expects two bonus numbers, so a single one is refused.
    for (const Case& c : cases) {
        // value_or("") makes a missing reason fail the find check whenever a reason was expected.
        const auto problem = gameDrawProblem(*c.game, c.draw);
        if (!c.problem)
            EXPECT_EQ(problem, std::nullopt) << gameDrawText(c.draw);
        else
            EXPECT_NE(problem.value_or("").find(c.problem), std::string::npos)
                << gameDrawText(c.draw) << ": " << problem.value_or("sound");
    }
}

} // namespace
} // namespace tarvik
