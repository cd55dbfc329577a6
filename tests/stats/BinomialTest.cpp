#include "stats/Binomial.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace tarvik {
namespace {

static_assert(binomial(45, 5) == 1221759);

TEST(Binomial, KnownValuesAndEdges) {
    struct Case {
        int n, k;
        std::uint64_t value;
    };
    const Case cases[] = {
        {0, 0, 1},        {5, 0, 1},         {5, 5, 1},           {45, 1, 45},          {40, 5, 658008},
        {45, 6, 8145060}, {90, 5, 43949268}, {90, 7, 7471375560}, {90, 83, 7471375560}, {90, 90, 1},
        {5, 6, 0},        {5, -1, 0},        {-1, 0, 0},          {-3, -2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(binomial(c.n, c.k), c.value) << "C(" << c.n << ", " << c.k << ")";
}

// Beyond the table the values are computed; they agree with it where both exist.
TEST(Binomial, BeyondTheTable) {
    EXPECT_EQ(binomial(40, 10), 847660528u);
    EXPECT_EQ(binomial(90, 10), 5720645481903u);
    EXPECT_EQ(binomial(100, 3), 161700u);
    EXPECT_EQ(binomial(67, 33), 14226520737620288370u); // the largest C(67, k)
    EXPECT_THROW((void)binomial(68, 34), std::overflow_error);
}

} // namespace
} // namespace tarvik
