#include "games/Game.h"

#include "draws/DrawDate.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

std::int32_t iso(const char* text) {
    return *parseIsoDate(text);
}

TEST(GameTest, BuiltInGamesAreSoundAndTheOriginalComesFirst) {
    ASSERT_FALSE(builtInGames().empty());
    EXPECT_TRUE(originalGame().isOriginal());
    EXPECT_EQ(erasText(originalGame()), "1996-05-23:5of45+1of45");
    for (const Game& game : builtInGames())
        EXPECT_EQ(gameProblem(game), std::nullopt) << game.id;
}

TEST(GameTest, ErasAreWrittenAsMatrices) {
    EXPECT_EQ(erasText(builtInGame("us-powerball")),
              "2009-01-07:5of59+1of39;2012-01-18:5of59+1of35;2015-10-07:5of69+1of26");
    EXPECT_EQ(eraText(builtInGame("au-oz-lotto").newestEra()), "7of47+3supp");
    EXPECT_EQ(eraText(builtInGame("de-lotto").eras.front()), "6of49+1supp+1of0-9");
}

TEST(GameTest, EachDateBelongsToTheEraInForce) {
    const Game& game = builtInGame("us-mega-millions");
    EXPECT_EQ(game.eraOn(iso("2002-05-16")), nullptr);
    EXPECT_EQ(game.eraOn(iso("2017-10-27"))->mainHigh, 75);
    EXPECT_EQ(game.eraOn(iso("2017-10-31"))->mainHigh, 70);
    EXPECT_EQ(game.eraOn(iso("2026-07-10"))->bonus[0].high, 24);
}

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
    for (const Case& c : cases) {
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
