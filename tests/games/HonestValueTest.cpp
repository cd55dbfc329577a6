#include "draws/FileError.h"
#include "games/ExpectedValue.h"
#include "games/Popularity.h"
#include "games/PrizeTable.h"
#include "games/WheelCondition.h"
#include "support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tarvik {
namespace {

GameRow row(std::vector<int> main, std::vector<int> bonus) {
    return {std::move(main), std::move(bonus)};
}

// A row of the era's first numbers of each range: every row has the same odds.
GameRow firstNumbersRow(const GameEra& era) {
    GameRow any;
    for (int n = 1; n <= era.mainCount; ++n)
        any.main.push_back(n);
    for (const BonusPool& pool : era.bonus)
        for (int i = 0; !pool.sameDrum && i < pool.count; ++i)
            any.bonus.push_back(pool.low + i);
    return any;
}

double choose(int n, int k) {
    double value = 1;
    for (int i = 1; i <= k; ++i)
        value = value * (n - k + i) / i;
    return value;
}

// Every class the prize tables pay can happen, the chances of all classes of a row add up to one,
// and each class the exact odds list has the chance those odds count.
TEST(HonestValue, ClassChancesAgreeWithTheExactOddsForEveryEra) {
    for (const Game& game : builtInGames())
        for (const GameEra& era : game.eras) {
            const std::vector<ClassChance> chances = rowClassChances(era);
            double total = 0;
            for (const ClassChance& c : chances)
                total += c.probability;
            EXPECT_NEAR(total, 1.0, 1e-12) << game.id << ' ' << eraText(era);
            const GameRow any = firstNumbersRow(era);
            for (const GameClassOdds& odds : gameTicketOdds(era, std::vector<GameRow>{any}).classes) {
                const auto same = std::find_if(chances.begin(), chances.end(),
                                               [&](const ClassChance& c) { return c.hits == odds.hits; });
                ASSERT_NE(same, chances.end()) << game.id << ' ' << gameHitClassName(era, odds.hits);
                EXPECT_NEAR(same->probability / odds.probability(), 1.0, 1e-9) << game.id;
            }
            if (const auto table = builtInPrizeTable(game, era)) {
                EXPECT_NE(table->jackpotClass(), nullptr) << game.id;
                for (const PrizeClass& prize : table->classes)
                    EXPECT_TRUE(std::any_of(chances.begin(), chances.end(),
                                            [&](const ClassChance& c) { return c.hits == prize.hits; }))
                        << game.id << ' ' << gameHitClassName(era, prize.hits);
            }
        }
}

// The expected value against a sum written out class by class from the odds (US Powerball) and by
// hand from binomial coefficients (EuroMillions, whose 2+0 the odds do not list), at two jackpots.
TEST(HonestValue, ExpectedValueMatchesAnIndependentExactSum) {
    struct Case {
        const char* game;
        double jackpot, sales;
    };
    for (const Case& c : {Case{"us-powerball", 100e6, 20e6}, Case{"us-powerball", 1.5e9, 300e6},
                          Case{"euromillions", 17e6, 25e6}, Case{"euromillions", 240e6, 90e6}}) {
        const Game& game = builtInGame(c.game);
        const GameEra& era = game.newestEra();
        const PrizeTable table = *builtInPrizeTable(game, era);
        double sum = 0, jackpotChance = 0;
        if (game.id == "us-powerball") {
            const auto odds = gameTicketOdds(era, std::vector<GameRow>{row({1, 2, 3, 4, 5}, {1})}).classes;
            for (const GameClassOdds& o : odds) {
                const PrizeClass* prize = table.find(o.hits);
                if (prize->kind == PrizeKind::Jackpot)
                    jackpotChance = o.probability();
                else
                    sum += o.probability() * prize->amount;
            }
        } else {
            const double mains = choose(50, 5), stars = choose(12, 2);
            for (const PrizeClass& prize : table.classes) {
                const int m = prize.hits.main, s = prize.hits.bonus;
                const double p =
                    choose(5, m) * choose(45, 5 - m) / mains * choose(2, s) * choose(10, 2 - s) / stars;
                if (prize.kind == PrizeKind::Jackpot)
                    jackpotChance = p;
                else
                    sum += p * prize.amount;
            }
        }
        const double others = c.sales * jackpotChance;
        sum += c.jackpot * (1 - std::exp(-others)) / others * jackpotChance;
        const TicketValue value = ticketValue(era, table, c.jackpot, c.sales, std::vector<double>{1.0});
        EXPECT_NEAR(value.expected / sum, 1.0, 1e-9) << c.game << ' ' << c.jackpot;
        EXPECT_DOUBLE_EQ(value.cost, table.price);
        ASSERT_TRUE(value.breakEvenJackpot);
        const double atBreakEven =
            ticketValue(era, table, *value.breakEvenJackpot, c.sales, std::vector<double>{1.0}).expected;
        EXPECT_NEAR(atBreakEven, table.price, 1e-9) << c.game;
    }
}

// Mega Millions multiplies every prize below the jackpot by a factor drawn with the numbers (2x 15,
// 3x 10, 4x 4, 5x 2, 10x 1 of 32 balls: 3x on average). Worked by hand over 5 of 70 and 1 of 24 with
// the amounts at 2x, the prizes below the jackpot return 0.74564994 at 2x, so 1.11847491 on average.
TEST(HonestValue, MegaMillionsPricesItsPrizesAtTheMultipliersMean) {
    const Game& game = builtInGame("us-mega-millions");
    const PrizeTable table = *builtInPrizeTable(game, game.newestEra());
    EXPECT_DOUBLE_EQ(table.fixedPrizeFactor(), 1.5);
    const TicketValue value = ticketValue(game.newestEra(), table, 0, 0, std::vector<double>{1.0});
    EXPECT_NEAR(value.expected, 1.1184749104644514, 1e-12);
    // The eras before the multiplier, and a table a player gives without one, count the amounts as given.
    EXPECT_DOUBLE_EQ(builtInPrizeTable(game, game.eras[game.eras.size() - 2])->fixedPrizeFactor(), 1.0);
    test::TempDir dir;
    test::writeFile(dir / "prizes.us-mega-millions", "multiplier 1:1\n");
    EXPECT_DOUBLE_EQ(prizeTable(dir.path(), game, game.newestEra()).fixedPrizeFactor(), 1.0);
    for (const char* bad : {"multiplier\n", "multiplier 2\n", "multiplier 0.5:1\n", "multiplier 2:0\n"}) {
        test::writeFile(dir / "prizes.us-mega-millions", bad);
        EXPECT_THROW(prizeTable(dir.path(), game, game.newestEra()), FileError) << bad;
    }
}

// The cash option takes a share of the advertised jackpot, the tax a share of every prize; the
// break-even jackpot stays an advertised one.
TEST(HonestValue, CashAndTaxScaleWhatTheyTouch) {
    const Game& game = builtInGame("us-powerball");
    const GameEra& era = game.newestEra();
    const PrizeTable table = *builtInPrizeTable(game, era);
    const std::vector<double> one{1.0};
    const ValueAssumptions assume{0.46, 0.37};
    const TicketValue taxed = ticketValue(era, table, 800e6, 150e6, one, assume);
    const TicketValue cash = ticketValue(era, table, 800e6 * 0.46, 150e6, one);
    EXPECT_NEAR(taxed.expected, cash.expected * 0.63, 1e-12);
    ASSERT_TRUE(taxed.breakEvenJackpot);
    EXPECT_NEAR(ticketValue(era, table, *taxed.breakEvenJackpot, 150e6, one, assume).expected, table.price,
                1e-9);
}

TEST(HonestValue, APopularRowSharesTheJackpotWithMoreWinners) {
    const Game& game = builtInGame("us-powerball");
    const PrizeTable table = *builtInPrizeTable(game, game.newestEra());
    const TicketValue value =
        ticketValue(game.newestEra(), table, 500e6, 200e6, std::vector<double>{1.0, 50.0});
    EXPECT_NEAR(value.rows[1].otherWinners, 50 * value.rows[0].otherWinners, 1e-9);
    EXPECT_LT(value.rows[1].expected, value.rows[0].expected);
    EXPECT_DOUBLE_EQ(value.cost, 4.0);
}

TEST(HonestValue, ThePlayersPrizeFileChangesTheTableAndABadLineIsRefused) {
    test::TempDir dir;
    const Game& game = builtInGame("us-powerball");
    test::writeFile(dir / "prizes.us-powerball", "# my state\nprice 3.00 USD\n4 150\njackpot 2000000\n0+1 0\n"
                                                 "3 7 pool\nsource my state's lottery\n");
    const PrizeTable table = prizeTable(dir.path(), game, game.newestEra());
    EXPECT_DOUBLE_EQ(table.price, 3.0);
    EXPECT_EQ(table.currency, "USD");
    EXPECT_EQ(table.source, "my state's lottery");
    EXPECT_EQ(table.find({3, 0})->kind, PrizeKind::PoolShare); // a share the rules do not fix
    EXPECT_EQ(table.find({4, 0})->kind, PrizeKind::Fixed);
    EXPECT_DOUBLE_EQ(table.jackpot, 2e6);
    EXPECT_DOUBLE_EQ(table.find({4, 0})->amount, 150);
    EXPECT_DOUBLE_EQ(table.find({0, 1})->amount, 0);
    EXPECT_DOUBLE_EQ(table.find({3, 1})->amount, 100); // untouched
    // The older eras keep their own tables.
    EXPECT_DOUBLE_EQ(prizeTable(dir.path(), game, game.eras.front()).price, 1.0);

    for (const char* bad : {"price two\n", "4+3 100\n", "4 -5\n", "payout 1.5\n", "5+1 jackpot extra\n",
                            "sales 5 EUR\n", "4 5 share\n"}) {
        test::writeFile(dir / "prizes.us-powerball", std::string("# fine\n") + bad);
        try {
            prizeTable(dir.path(), game, game.newestEra());
            ADD_FAILURE() << bad;
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("prizes.us-powerball"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
}

// The odds go by the operators' divisions: a division's classes are counted together (the
// operators' published odds, to the cent), and classes that pay nothing are not listed.
TEST(HonestValue, OddsGoByTheOperatorsDivisions) {
    struct Case {
        const char* game;
        std::size_t divisions;
        std::size_t at;      // a division, from 0
        const char* classes; // its classes
        double oneIn;        // the operator's "1 in"
    };
    for (const Case& c : std::initializer_list<Case>{
             {"au-oz-lotto", 7, 5, "4, 4+1s, 4+2s, 4+3s", 181.87},
             {"au-oz-lotto", 7, 3, "5+1s, 5+2s", 26270.47},
             {"au-saturday-lotto", 6, 3, "4, 4+1s, 4+2s", 732.80},
             {"au-saturday-lotto", 6, 5, "3", 52.41},
             {"euromillions", 13, 12, "2", 21.90},
             {"uk-lotto", 6, 5, "2, 2+1s", 10.26},
             {"eurojackpot", 12, 5, "4", 13811.18},
             {"de-lotto", 9, 8, "2+1", 75.54},
             {"us-powerball", 9, 8, "0+1", 38.32},
         }) {
        const Game& game = builtInGame(c.game);
        const GameEra& era = game.newestEra();
        const GameRow any = firstNumbersRow(era);
        const GameTicketOdds odds = divisionOdds(era, *builtInPrizeTable(game, era), std::span(&any, 1));
        ASSERT_EQ(odds.classes.size(), c.divisions) << c.game;
        const GameClassOdds& division = odds.classes[c.at];
        EXPECT_EQ(divisionClassesText(era, division, false), c.classes) << c.game;
        EXPECT_NEAR(1 / division.probability(), c.oneIn, 0.005) << c.game;
    }
}

// A player's line of several classes makes them one division; a line of one class keeps its division.
TEST(HonestValue, APlayersLineOfSeveralClassesIsOneDivision) {
    test::TempDir dir;
    const Game& game = builtInGame("us-powerball");
    test::writeFile(dir / "prizes.us-powerball", "4,3+1 100\n3 8\n0+1 0\n");
    const PrizeTable table = prizeTable(dir.path(), game, game.newestEra());
    const auto divisions = prizeDivisions(table);
    ASSERT_EQ(divisions.size(), 7u); // nine, two joined where the first stood, one paying nothing
    EXPECT_EQ(divisions[3], (std::vector<GameHitClass>{{4, 0}, {3, 1}}));
    EXPECT_EQ(divisions[4], (std::vector<GameHitClass>{{3, 0}}));
    EXPECT_DOUBLE_EQ(table.find({3, 0})->amount, 8);
    test::writeFile(dir / "prizes.us-powerball", "4,3+9 100\n");
    EXPECT_THROW(prizeTable(dir.path(), game, game.newestEra()), FileError);
}

TEST(HonestValue, TheOriginalGamesClassesGoByTheNamesItsCheckWrites) {
    const GameEra& era = originalGame().newestEra();
    EXPECT_EQ(prizeClassName(era, {5, 1}, true), "5+PB");
    EXPECT_EQ(prizeClassName(era, {0, 1}, true), "PB");
    EXPECT_EQ(prizeClassName(era, {3, 0}, true), "3");
    EXPECT_EQ(parsePrizeClassName(era, "1+PB", true), (GameHitClass{1, 1}));
    EXPECT_EQ(parsePrizeClassName(era, "1+1", true), (GameHitClass{1, 1}));
    EXPECT_FALSE(parsePrizeClassName(era, "6", true));
}

// Rows everyone would rank the same way, most popular first.
TEST(HonestValue, PopularityRanksTheRowsPlayersShareMost) {
    const Game& game = builtInGame("uk-lotto");
    const GameEra& era = game.newestEra();
    const std::vector<GameRow> ranked = {
        row({1, 2, 3, 4, 5, 6}, {}),       // the most played row of all
        row({7, 14, 21, 28, 35, 42}, {}),  // the table of seven
        row({3, 7, 11, 12, 19, 25}, {}),   // birthdays with the favourite 7
        row({8, 23, 34, 41, 50, 57}, {}),  // nothing in particular
        row({33, 38, 46, 51, 54, 59}, {}), // high numbers, no pattern
    };
    std::vector<double> scores;
    for (const GameRow& r : ranked)
        scores.push_back(rowPopularity(era, r, nullptr));
    for (std::size_t i = 1; i < scores.size(); ++i)
        EXPECT_GT(scores[i - 1], scores[i]) << i;
    EXPECT_GT(scores[0] / scores[3], 1000.0);
    EXPECT_GT(scores[3], 0.3);
    EXPECT_LT(scores[3], 3.0);
    // The last draw played again is shared with many.
    GameDraw last;
    last.mainCount = 6;
    for (std::size_t i = 0; i < 6; ++i)
        last.main[i] = static_cast<std::uint8_t>(ranked[3].main[i]);
    EXPECT_GT(rowPopularity(era, ranked[3], &last), 100 * scores[3]);
}

TEST(HonestValue, TheWheelsConditionAndAsManyRandomRows) {
    // Every number chosen: the condition always holds; five numbers, 5 if 5: one draw in C(45, 5).
    EXPECT_NEAR(wheelConditionChance(45, 5, 45, 3, 3, 10).condition, 1.0, 1e-12);
    EXPECT_NEAR(wheelConditionChance(45, 5, 5, 5, 5, 1).condition, 1 / choose(45, 5), 1e-15);
    // One random row has 5 right as often as the five numbers are drawn.
    const WheelConditionChance one = wheelConditionChance(45, 5, 5, 5, 5, 1);
    EXPECT_NEAR(one.randomRows / one.condition, 1.0, 1e-9);
    EXPECT_EQ(wheelConditionLine(10, 2, 2, 6, {0.5, 0.25}),
              "if: 2 of the 10 numbers are drawn in 1 of 2 draws (50.00 %); 6 random rows have 2 right in 1 "
              "of 4 draws (25.00 %)");
}

} // namespace
} // namespace tarvik
