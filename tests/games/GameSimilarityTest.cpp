#include "games/GameSimilarity.h"

#include <gtest/gtest.h>
#include <numeric>

namespace tarvik {
namespace {

GameDraw draw(std::int32_t date, std::vector<int> main) {
    GameDraw d;
    d.date = date;
    d.mainCount = static_cast<std::uint8_t>(main.size());
    for (std::size_t i = 0; i < main.size(); ++i)
        d.main[i] = static_cast<std::uint8_t>(main[i]);
    return d;
}

const GameEra FourOfEight{0, 4, 8, {}};

// Counted by hand: from day 11 on, 1 2 5 6 shares 2 with 1 2 3 4; 1 2 3 7 shares 3 and 2 with the
// two before it; 5 6 7 8 shares 0, 2 and 1. The next draws share 2 and 1; the newest has none.
TEST(GameSimilarityTest, EachDrawAgainstTheEarlierAndTheNextOnesCountedByHand) {
    const GameDrawList draws = {draw(10, {1, 2, 3, 4}), draw(11, {1, 2, 5, 6}), draw(12, {1, 2, 3, 7}),
                                draw(13, {5, 6, 7, 8})};
    const GameSimilarity s = compareGameDraws(FourOfEight, draws, 11, 0, 3);
    EXPECT_EQ(s.draws, 3u);
    EXPECT_EQ(s.earlier, (std::vector<long long>{1, 1, 3, 1, 0}));
    EXPECT_EQ(s.next, (std::vector<long long>{0, 1, 1, 0, 0}));
    ASSERT_EQ(s.pairs.size(), 1u);
    EXPECT_EQ(s.pairs[0].draw.date, 12);
    EXPECT_EQ(s.pairs[0].earlier.date, 10);
    EXPECT_EQ(s.pairs[0].shared, 3);
    // Earlier draws only from day 12 on: 5 6 7 8 against 1 2 3 7.
    EXPECT_EQ(compareGameDraws(FourOfEight, draws, 11, 12, 3).earlier,
              (std::vector<long long>{0, 1, 0, 0, 0}));

    // By chance two draws of 4 of 8 share h with C(4,h) C(4,4-h) / 70: 6 pairs expect 36/70 * 6 = 3.09
    // with two shared numbers.
    const Game game{"g", "Four of eight", {}, 1, "EUR", {FourOfEight}, {}};
    const auto report = gameSimilarityReport(game, FourOfEight, s, 10, 3);
    EXPECT_EQ(report[6], "2\t3\t3.09\t1\t1.03");
    EXPECT_EQ(report[11], "Earlier draws sharing 3 or more main numbers: 1");
    EXPECT_EQ(report[12], "1900-01-11 1 2 3 7\t1900-01-09 1 2 3 4\t3");
}

// The chance block's expectations add up to the pairs compared, for every matrix.
TEST(GameSimilarityTest, TheChancesOfSharedNumbersAddUpToOne) {
    for (const Game& game : builtInGames())
        for (const GameEra& era : game.eras) {
            const std::vector<double> chances = sharedNumberChances(era);
            ASSERT_EQ(chances.size(), static_cast<std::size_t>(era.mainCount) + 1);
            EXPECT_NEAR(std::accumulate(chances.begin(), chances.end(), 0.0), 1.0, 1e-12) << game.id;
        }
    EXPECT_DOUBLE_EQ(sharedNumberChances(FourOfEight)[2], 36.0 / 70.0);
}

// An era whose matrix came back counts with the earlier era of the same matrix.
TEST(GameSimilarityTest, TheDrawsOfEveryEraOfTheSameMatrix) {
    const Game game{"g", "G", {}, 1, "EUR", {{0, 4, 8, {}}, {100, 5, 10, {}}, {200, 4, 8, {}}}, {}};
    const GameDrawList draws = {draw(50, {1, 2, 3, 4}), draw(150, {1, 2, 3, 4, 5}), draw(250, {5, 6, 7, 8})};
    const GameDrawList kept = eraMatrixDraws(game, game.newestEra(), draws);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].date, 50);
    EXPECT_EQ(kept[1].date, 250);
}

} // namespace
} // namespace tarvik
