/*
 * Checks choosePowerball in its Random, Rarest and LongestOverdue modes against overdue and
 * frequency arrays indexed by number minus one. With the recent exclusion on, a number whose
 * overdue value is below the given 15 is refused. When that would refuse every number, the choice
 * is made as if the exclusion were off. Ties go to the higher number, and the generator's seed
 * shows that only the random mode draws, once per attempt.
 */
#include "generation/PowerballChoice.h"

#include <gtest/gtest.h>
#include <set>

namespace tarvik {
namespace {

using Values = std::array<int, 45>;

// Every slot gets value, then each listed pair overrides its number's slot: filled(5, {{10, 1}})
// is 5 everywhere except v[9] = 1.
Values filled(int value, std::initializer_list<std::pair<int, int>> numberValues = {}) {
    Values v;
    v.fill(value);
    for (const auto& [number, x] : numberValues)
        v[static_cast<std::size_t>(number - 1)] = x;
    return v;
}

TEST(PowerballChoice, RarestTiesToTheHigherNumberAndMovesOnAfterARefusal) {
    // Numbers 10 and 20 share the lowest frequency, 1, so with nothing refused the tie goes to 20.
    const Values frequency = filled(5, {{10, 1}, {20, 1}});
    struct Case {
        bool notRecent;
        Values overdue;
        int expected;
    };
    const Case cases[] = {
        {false, filled(30, {{20, 3}}), 20},
        {true, filled(30), 20},
        {true, filled(30, {{20, 3}}), 10},
        {true, filled(30, {{20, 14}, {10, 15}}), 10}, // 15 draws back is no longer excluded
        {true, filled(30, {{20, 3}, {10, 14}}), 45},  // both rarest refused: the next rarest, highest first
        {true, filled(30, {{20, 3}, {10, 14}, {45, 1}}), 44},
    };
    for (const Case& c : cases) {
        // A fresh generator per case, so the seed check compares against the same start each time.
        RandomGenerator rng{77};
        EXPECT_EQ(choosePowerball(PowerballMode::Rarest, c.notRecent, 15, c.overdue, frequency, rng),
                  c.expected);
        EXPECT_EQ(rng.seed, 77u); // only the random mode draws
    }
}

TEST(PowerballChoice, LongestOverdueTiesToTheHighestNumber) {
    // 5 and 40 tie at 30 draws and 41 trails at 29, so 40 wins. At 30 draws it clears the 15-draw
    // exclusion, so both settings agree.
    const Values overdue = filled(10, {{5, 30}, {40, 30}, {41, 29}});
    RandomGenerator rng{1};
    EXPECT_EQ(choosePowerball(PowerballMode::LongestOverdue, true, 15, overdue, filled(0), rng), 40);
    EXPECT_EQ(choosePowerball(PowerballMode::LongestOverdue, false, 15, overdue, filled(0), rng), 40);
}

// The random mode draws once per attempt, so a lucky number reproduces the same Powerballs.
TEST(PowerballChoice, RandomModeRedrawsUntilTheNumberIsNotExcluded) {
    const Values overdue = filled(3, {{7, 20}, {33, 15}});
    RandomGenerator rng{12345};
    RandomGenerator reference{12345};
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int chosen = choosePowerball(PowerballMode::Random, true, 15, overdue, filled(0), rng);
        int expected = 0;
        // Replays the generator by hand: draw 1..45 until 7 or 33, the only numbers that have
        // waited at least 15 draws.
        do {
            expected = reference.Random(45) + 1;
        } while (expected != 7 && expected != 33);
        ASSERT_EQ(chosen, expected) << i;
        seen.insert(chosen);
    }
    EXPECT_EQ(seen, (std::set<int>{7, 33}));
    EXPECT_EQ(rng.seed, reference.seed);

    // With the exclusion off, the first draw stands and exactly one value is consumed.
    EXPECT_EQ(choosePowerball(PowerballMode::Random, false, 15, overdue, filled(0), rng),
              reference.Random(45) + 1);
    EXPECT_EQ(rng.seed, reference.seed);
}

// A history shorter than the exclusion: every number has waited fewer draws than it asks for,
// so the choice is made as if the exclusion were off.
TEST(PowerballChoice, WhenEveryNumberWouldBeRefusedTheExclusionIsDropped) {
    const Values overdue = filled(2, {{12, 3}, {30, 3}, {44, 1}});
    const Values frequency = filled(1, {{8, 0}, {17, 0}});
    for (const PowerballMode mode :
         {PowerballMode::Random, PowerballMode::Rarest, PowerballMode::LongestOverdue}) {
        RandomGenerator rng{99};
        RandomGenerator reference{99};
        const int unrestricted = choosePowerball(mode, false, 15, overdue, frequency, reference);
        EXPECT_EQ(choosePowerball(mode, true, 15, overdue, frequency, rng), unrestricted);
        EXPECT_EQ(rng.seed, reference.seed);
    }
    RandomGenerator rng{99};
    // 8 and 17 tie at frequency 0, so the rarest is 17. For longest overdue, 12 and 30 tie at 3
    // draws, so 30 wins.
    EXPECT_EQ(choosePowerball(PowerballMode::Rarest, true, 15, overdue, frequency, rng), 17);
    EXPECT_EQ(choosePowerball(PowerballMode::LongestOverdue, true, 15, overdue, frequency, rng), 30);
    EXPECT_EQ(choosePowerball(PowerballMode::Random, true, 15, overdue, frequency, rng),
              RandomGenerator{99}.Random(45) + 1);
}

} // namespace
} // namespace tarvik
