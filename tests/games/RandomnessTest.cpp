#include "games/Randomness.h"

#include "draws/DrawDate.h"
#include "games/GameImport.h"
#include "games/GameSimilarity.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Values of the incomplete gamma function computed elsewhere to 30 digits (closed forms where
// they exist: Q(1, x) = e^-x, P(1/2, x) = erf(sqrt x), P(3, x) = 1 - e^-x (1 + x + x^2/2)),
// on both sides of x = a + 1, where the computation changes its method.
TEST(RandomnessTest, TheIncompleteGammaFunctionMatchesKnownValues) {
    struct Case {
        double a, x, q;
    } cases[] = {
        {1, 2, 0.135335283236612691894},     {0.5, 1, 1 - 0.842700792949714869341},
        {3, 2, 1 - 0.323323583816936540530}, {5, 3, 0.815263244523772066287},
        {34, 20, 0.997311561813775108576},   {100, 150, 5.92454033548391582941e-6},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(regularizedGammaQ(c.a, c.x), c.q, 1e-11 * c.q) << c.a << ", " << c.x;
        EXPECT_NEAR(regularizedGammaP(c.a, c.x) + regularizedGammaQ(c.a, c.x), 1.0, 1e-13);
    }
    // The textbook critical values of p = 0.05.
    EXPECT_NEAR(chiSquarePValue(3.841459, 1), 0.05, 1e-7);
    EXPECT_NEAR(chiSquarePValue(18.307038, 10), 0.05, 1e-7);
    EXPECT_NEAR(chiSquarePValue(124.342, 100), 0.0500007, 1e-7);
    EXPECT_EQ(chiSquarePValue(0, 3), 1.0);
    EXPECT_THROW(regularizedGammaP(0, 1), std::invalid_argument);
}

// A die thrown 60 times: 5, 8, 9, 8, 10, 20 against 10 each gives 13.4 with 5 degrees of freedom.
TEST(RandomnessTest, PearsonsSumOfATextbookTable) {
    const double observed[] = {5, 8, 9, 8, 10, 20};
    const double expected[] = {10, 10, 10, 10, 10, 10};
    EXPECT_DOUBLE_EQ(chiSquareSum(observed, expected), 13.4);
    EXPECT_NEAR(chiSquarePValue(13.4, 5), 0.0199052203347744, 1e-12);
}

GameDraw draw(std::int32_t date, std::vector<int> main, std::vector<int> bonus = {}) {
    GameDraw d;
    d.date = date;
    d.mainCount = static_cast<std::uint8_t>(main.size());
    d.bonusCount = static_cast<std::uint8_t>(bonus.size());
    for (std::size_t i = 0; i < main.size(); ++i)
        d.main[i] = static_cast<std::uint8_t>(main[i]);
    for (std::size_t i = 0; i < bonus.size(); ++i)
        d.bonus[i] = static_cast<std::uint8_t>(bonus[i]);
    return d;
}

// Four of eight drawn twice as 1 2 3 4: each number expects one; 1..4 came twice, 5..8 never, so
// the sum is 8, scaled by (8-1)/(8-4) for numbers drawn without repeats: 14 with 7 degrees.
TEST(RandomnessTest, AFrequencyTestOnAHandCountedFixture) {
    const GameEra era{0, 4, 8, {{"Bonus", 1, false, 1, 2}}};
    const GameDrawList draws = {draw(1, {1, 2, 3, 4}, {1}), draw(2, {1, 2, 3, 4}, {1})};
    const RandomnessReport report = testRandomness(era, draws);
    ASSERT_GE(report.tests.size(), 2u);
    EXPECT_EQ(report.tests[0].name, "main-frequency");
    EXPECT_DOUBLE_EQ(report.tests[0].chiSquare, 14.0);
    EXPECT_EQ(report.tests[0].degreesOfFreedom, 7);
    EXPECT_NEAR(report.tests[0].p, chiSquarePValue(14.0, 7), 1e-15);
    // The bonus 1 twice of 1..2: (2-1)^2/1 + (0-1)^2/1 = 2 with one degree.
    EXPECT_EQ(report.tests[1].name, "bonus-frequency");
    EXPECT_DOUBLE_EQ(report.tests[1].chiSquare, 2.0);
    EXPECT_EQ(report.tests[1].degreesOfFreedom, 1);
}

TEST(RandomnessTest, TheVerdictNamesTheTestsThatStandOut) {
    const ChiSquareTest calm[] = {{"main-frequency", 60, 68, 0.74}, {"gaps", 20, 19, 0.39}};
    EXPECT_EQ(randomnessVerdict(calm),
              "Nothing here differs from chance more than 1 in 20 tests would by luck.");
    const ChiSquareTest odd[] = {{"main-frequency", 60, 68, 0.74}, {"gaps", 35, 19, 0.0138}};
    EXPECT_EQ(randomnessVerdict(odd),
              "The gaps test stands out (p = 0.0138); 1 in 20 tests does so by luck.");
    const ChiSquareTest two[] = {{"gaps", 35, 19, 0.0138}, {"cross-sums", 90, 19, 0.00001}};
    EXPECT_EQ(
        randomnessVerdict(two),
        "The gaps and cross-sums tests stand out (p = 0.0138 and 1.0e-05); 1 in 20 tests does so by luck.");
}

// The real US Powerball draws of today's matrix look like a fair drum, and the tests have the
// degrees of freedom of the matrix.
TEST(RandomnessTest, TheRealUsPowerballHistoryGivesSaneFigures) {
    const Game& game = builtInGame("us-powerball");
    const ResultImport imported = readResultFile(game, std::filesystem::path(TARVIK_TEST_DATA_DIR) / "games" /
                                                           "us-powerball-2010-2026.csv");
    const GameDrawList draws = eraMatrixDraws(game, game.newestEra(), imported.draws);
    const RandomnessReport report = testRandomness(game.newestEra(), draws);
    ASSERT_EQ(report.tests.size(), 4u);
    const char* names[] = {"main-frequency", "bonus-frequency", "gaps", "cross-sums"};
    for (std::size_t t = 0; t < 4; ++t) {
        const ChiSquareTest& test = report.tests[t];
        EXPECT_EQ(test.name, names[t]);
        EXPECT_GT(test.p, 0.001) << test.name << " " << test.chiSquare << " " << test.degreesOfFreedom;
        EXPECT_LE(test.p, 1.0);
        // A fair chi-square lies near its degrees of freedom.
        EXPECT_LT(std::abs(test.chiSquare - test.degreesOfFreedom),
                  4 * std::sqrt(2.0 * test.degreesOfFreedom));
    }
    EXPECT_EQ(report.tests[0].degreesOfFreedom, 68);
    EXPECT_EQ(report.tests[1].degreesOfFreedom, 25);
    const auto lines = randomnessLines(game.newestEra(), draws, report);
    EXPECT_EQ(lines[0].rfind("main-frequency\t", 0), 0u) << lines[0];
    EXPECT_EQ(lines[4], std::to_string(draws.size()) + " draws from 2015-10-07 to 2026-07-11 (5of69+1of26)");
}

} // namespace
} // namespace tarvik
