/*
 * Checks that hitChance summed over 0 to 5 hits is one, that five hits is 1 in 1221759, and the
 * eight lines expectedByChance writes for 1221759 tickets.
 */
#include "evaluation/Chance.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(Chance, OddsOfEachHitCount) {
    double total = 0;
    for (int hits = 0; hits <= 5; ++hits)
        total += hitChance(hits);
    EXPECT_NEAR(total, 1.0, 1e-12);
    EXPECT_NEAR(hitChance(5), 1.0 / 1221759.0, 1e-15);
    const auto lines = expectedByChance(MessageTable(), 1221759);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1], MessageTable().Get(Msg::ChanceHeading));
    EXPECT_EQ(lines[7], "5x\t=> 0,98\t\t=> 0,02"); // 44/45 without the Powerball, 1/45 with it
}

} // namespace
} // namespace tarvik
