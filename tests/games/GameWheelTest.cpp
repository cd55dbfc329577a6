/*
 * Tests wheel construction and its refusals. searchGameWheel returns rows as bit masks over
 * positions 0..v-1, and uncoveredGameWheelSubsets counts the subsets those rows leave uncovered.
 * gameWheelLowerBound gives the floor that any row count must reach. gameWheelProblem and
 * gameWheelInputProblem give the reasons that searchGameWheel and gameWheel then throw as
 * invalid_argument. gameWheel runs the search over positions, maps the rows onto the player's
 * sorted numbers and fills in the bonus numbers.
 */
#include "games/GameWheel.h"

#include <bit>
#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Searches the catalogue linearly by id and throws runtime_error for an unknown id, so it never
// returns a dangling reference.
const GameEra& newestEra(std::string_view id) {
    for (const Game& game : builtInGames())
        if (game.id == id) return game.newestEra();
    throw std::runtime_error("no game " + std::string(id));
}

// A short budget: the guarantee holds from the greedy cover on, the annealing only makes it smaller.
WheelOptions shortSearch(std::uint64_t seed = 1) {
    // With a fixed seed and workBudget, a search repeats exactly, as the same-seed test relies on.
    WheelOptions options;
    options.seed = seed;
    options.workBudget = 3'000'000;
    return options;
}

// k is the row size and v the count of numbers, as the popcount and shift checks below show. g is
// the guarantee.
struct WheelCase {
    int k, v;
    WheelClass g;
};

TEST(GameWheel, RowsOfFiveSixAndSevenHoldTheirGuarantee) {
    for (const WheelCase c : {WheelCase{6, 12, {4, 4}}, WheelCase{5, 10, {3, 3}}, WheelCase{5, 9, {2, 3}},
                              WheelCase{7, 11, {5, 5}}, WheelCase{7, 14, {3, 4}}, WheelCase{4, 13, {2, 2}}}) {
        SCOPED_TRACE(std::to_string(c.k) + " of " + std::to_string(c.v) + " " + formatWheelClass(c.g));
        // The argument order is v then k, the reverse of the fields in WheelCase.
        const WheelResult wheel = searchGameWheel(c.v, c.k, c.g, shortSearch());
        EXPECT_TRUE(wheel.verified);
        EXPECT_EQ(uncoveredGameWheelSubsets(c.v, c.g, wheel.rows), 0);
        // The row count must lie between the proven lower bound and the greedy cover's count.
        EXPECT_GE(static_cast<std::int64_t>(wheel.rows.size()), wheel.bound);
        EXPECT_LE(static_cast<int>(wheel.rows.size()), wheel.greedyRows);
        for (const WheelMask row : wheel.rows) {
            // Each row must set exactly k bits and none at or above bit v.
            EXPECT_EQ(std::popcount(row), c.k);
            EXPECT_EQ(row >> c.v, 0u);
        }
    }
}

TEST(GameWheel, TheExactCheckCountsEverySubsetNoRowCovers) {
    // The low six bits are set, one row out of seven numbers.
    const std::vector<WheelMask> oneRow = {0b0111111}; // numbers 1..6 of 7
    // Of the C(7,6) = 7 six-subsets, the row matches only itself, leaving 6. Every six-subset
    // shares at least 5 numbers with the row, so {5,6} leaves 0. Over 8 numbers, the row holds
    // C(6,3) = 20 of the 56 three-subsets.
    EXPECT_EQ(uncoveredGameWheelSubsets(7, {6, 6}, oneRow), 6);
    EXPECT_EQ(uncoveredGameWheelSubsets(7, {5, 6}, oneRow), 0);
    EXPECT_EQ(uncoveredGameWheelSubsets(8, {3, 3}, oneRow), 56 - 20);
    EXPECT_EQ(uncoveredGameWheelSubsets(8, {3, 3}, {}), 56);
}

TEST(GameWheel, TheLowerBoundIsSchoenheimsForTIfT) {
    // For 12, 6, {4,4} the nested ceilings give ceil(9/3) = 3, then ceil(10/4 * 3) = 8, then
    // ceil(11/5 * 8) = 18, and finally 12/6 * 18 = 36. For 13, 4, {2,2}: 13/4 * ceil(12/3) = 13.
    EXPECT_EQ(gameWheelLowerBound(13, 4, {2, 2}), 13); // the projective plane of order 3 meets it
    EXPECT_EQ(gameWheelLowerBound(12, 6, {4, 4}), 36);
    EXPECT_EQ(gameWheelLowerBound(7, 6, {6, 6}), 7);
    // A single row of all seven numbers covers everything.
    EXPECT_EQ(gameWheelLowerBound(7, 7, {3, 7}), 1);
}

TEST(GameWheel, RefusesWhatNoWheelCanBe) {
    struct Refusal {
        int v, k;
        WheelClass g;
        const char* problem;
    };
    for (const Refusal r : {
             // A refused guarantee a/b must keep 1 ≤ a ≤ b ≤ k. The count v runs from k to 45 and
             // k from 4 to 7. The row bound may not pass 10000 and the subset count may not pass
             // 3000000, where C(45,7) = 45379620. Each refusal is checked as text and as a throw.
             Refusal{12, 6, {5, 4}, "the guarantee 5/4 is not one of 1/1 to 6/6"},
             Refusal{12, 6, {4, 7}, "the guarantee 4/7 is not one of 1/1 to 6/6"},
             Refusal{12, 6, {0, 3}, "the guarantee 0/3 is not one of 1/1 to 6/6"},
             Refusal{5, 6, {2, 2}, "a wheel of rows of 6 needs at least 6 numbers, not 5"},
             Refusal{46, 6, {2, 2}, "a wheel takes at most 45 numbers, not 46"},
             Refusal{12, 8, {2, 2}, "a wheel has rows of 4 to 7 numbers, not 8"},
             Refusal{45,
                     4,
                     {4, 4},
                     "45 numbers need at least 148995 rows for 4/4, more than the 10000 a wheel may have"},
             Refusal{45,
                     7,
                     {7, 7},
                     "45 numbers have 45379620 7-subsets, more than the 3000000 a wheel can cover"},
         }) {
        EXPECT_EQ(gameWheelProblem(r.v, r.k, r.g).value_or("none"), r.problem);
        EXPECT_THROW(searchGameWheel(r.v, r.k, r.g, shortSearch()), std::invalid_argument) << r.problem;
    }
    // A class is refused when b exceeds the row size, when a exceeds b, or when the text after "/"
    // is missing.
    EXPECT_EQ(parseGameWheelClass("4/6", 6), (WheelClass{4, 6}));
    EXPECT_EQ(parseGameWheelClass("7/7", 7), (WheelClass{7, 7}));
    EXPECT_FALSE(parseGameWheelClass("4/7", 6));
    EXPECT_FALSE(parseGameWheelClass("5/4", 6));
    EXPECT_FALSE(parseGameWheelClass("4/", 6));
}

TEST(GameWheel, TheSameSeedGivesTheSameWheel) {
    // Both runs must give equal rows and moves, and the search must end below the greedy count.
    const WheelResult first = searchGameWheel(12, 6, {4, 4}, shortSearch(7));
    const WheelResult again = searchGameWheel(12, 6, {4, 4}, shortSearch(7));
    EXPECT_EQ(first.rows, again.rows);
    EXPECT_EQ(first.moves, again.moves);
    EXPECT_LT(static_cast<int>(first.rows.size()), first.greedyRows);
}

TEST(GameWheel, EveryRowPlaysTheBonusNumbersGivenOrTheLowestOfEachPool) {
    const GameEra& euromillions = newestEra("euromillions"); // 5 of 50 + 2 of 12
    const std::vector<int> numbers = {50, 3, 17, 22, 9, 41, 30, 12};
    // The numbers are given unsorted, and gameWheel sorts them. An empty bonus list sets
    // lowestBonus, so each row plays the lowest two of the pool, 1 and 2.
    const GameWheel lowest = gameWheel(euromillions, numbers, {3, 3}, {}, shortSearch());
    EXPECT_TRUE(lowest.search.verified);
    EXPECT_TRUE(lowest.lowestBonus);
    EXPECT_EQ(lowest.numbers, (std::vector<int>{3, 9, 12, 17, 22, 30, 41, 50}));
    ASSERT_FALSE(lowest.rows.empty());
    EXPECT_EQ(lowest.rows.size(), lowest.search.rows.size());
    for (const GameRow& row : lowest.rows) {
        EXPECT_EQ(row.main.size(), 5u);
        EXPECT_TRUE(std::is_sorted(row.main.begin(), row.main.end()));
        EXPECT_EQ(row.bonus, (std::vector<int>{1, 2}));
    }
    // The given bonus numbers are sorted to {4, 11}, and choosing them leaves the main search
    // unchanged.
    const GameWheel given = gameWheel(euromillions, numbers, {3, 3}, {11, 4}, shortSearch());
    EXPECT_FALSE(given.lowestBonus);
    EXPECT_EQ(given.rows.front().bonus, (std::vector<int>{4, 11}));
    EXPECT_EQ(given.search.rows, lowest.search.rows);

    // Oz Lotto's supplementary numbers are drawn, not played: its rows have no bonus numbers.
    const GameWheel oz =
        gameWheel(newestEra("au-oz-lotto"), {1, 2, 3, 4, 5, 6, 7, 8, 9}, {6, 7}, {}, shortSearch());
    EXPECT_TRUE(oz.search.verified);
    EXPECT_TRUE(oz.rows.front().bonus.empty());
    EXPECT_EQ(oz.rows.front().main.size(), 7u);
}

TEST(GameWheel, RefusesNumbersAndBonusNumbersTheGameCannotPlay) {
    const GameEra& euromillions = newestEra("euromillions");
    const std::vector<int> eight = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Refusal {
        std::vector<int> numbers, bonus;
        const char* problem;
    };
    for (const Refusal& r : {
             // Besides range and duplicate checks, the count of bonus numbers given must equal
             // what each row plays.
             Refusal{{1, 2, 3, 4, 5, 51}, {}, "51 is not a number from 1 to 50"},
             Refusal{{1, 2, 3, 4, 5, 3}, {}, "3 is given twice"},
             Refusal{{1, 2, 3, 4}, {}, "a wheel of rows of 5 needs at least 5 numbers, not 4"},
             Refusal{eight, {3}, "the rows play 2 bonus numbers, not 1"},
         }) {
        EXPECT_EQ(gameWheelInputProblem(euromillions, r.numbers, {2, 2}, r.bonus).value_or("none"),
                  r.problem);
        EXPECT_THROW(gameWheel(euromillions, r.numbers, {2, 2}, r.bonus, shortSearch()),
                     std::invalid_argument);
    }
    // The pool's own words for a number outside it or given twice.
    EXPECT_NE(gameWheelInputProblem(euromillions, eight, {2, 2}, {13, 1}).value_or("none").find("13"),
              std::string::npos);
    EXPECT_NE(
        gameWheelInputProblem(euromillions, eight, {2, 2}, {5, 5}).value_or("none").find("bonus numbers: "),
        std::string::npos);
    EXPECT_FALSE(gameWheelInputProblem(euromillions, eight, {2, 2}, {5, 6}));
    // In the window's language, down to the row's own words.
    EXPECT_EQ(gameWheelInputProblem(euromillions, eight, {2, 2}, {5, 5}, MessageTable()),
              "Bonuszahlen: Lucky Stars 5 ist doppelt gespielt");
    EXPECT_EQ(gameWheelProblem(45, 4, {4, 4}, MessageTable()),
              "45 Zahlen brauchen für 4/4 mindestens 148995 Reihen, mehr als die 10000, die ein Teilsystem "
              "haben darf");
}

} // namespace
} // namespace tarvik
