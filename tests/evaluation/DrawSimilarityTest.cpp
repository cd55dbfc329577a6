#include "evaluation/DrawSimilarity.h"

#include <bit>
#include <gtest/gtest.h>
#include <vector>

namespace tarvik {
namespace {

// 1,000 draws of five distinct numbers, and one draw per case that stops the tally: a mask of 0
// (a malformed draw) or the row itself (shares all five), at positions around the blocks the
// tally counts in.
std::vector<std::uint64_t> masksWithStop(std::size_t stopAt, std::uint64_t stopMask) {
    std::vector<std::uint64_t> masks;
    std::uint32_t seed = 7;
    for (std::size_t i = 0; i < 1000; ++i) {
        std::uint64_t mask = 0;
        while (std::popcount(mask) < 5) {
            seed = seed * 134775813u + 1u;
            mask |= std::uint64_t{1} << (1 + (static_cast<std::uint64_t>(seed) * 45 >> 32));
        }
        masks.push_back(i == stopAt ? stopMask : mask);
    }
    return masks;
}

TEST(DrawSimilarity, TallyCountsEachDrawUpToTheFirstToStopAt) {
    const std::uint64_t row = (1ull << 3) | (1ull << 10) | (1ull << 17) | (1ull << 30) | (1ull << 44);
    struct Case {
        std::size_t stopAt; // position of the stopping draw; 1000: none
        std::uint64_t stopMask;
        std::size_t from, to;
    };
    const Case cases[] = {
        {1000, 0, 0, 1000},  {0, 0, 0, 1000},    {254, row, 0, 1000}, {255, 0, 0, 1000},
        {700, row, 3, 1000}, {700, row, 3, 600}, {999, 0, 500, 1000}, {10, 0, 20, 20},
    };
    for (const Case& c : cases) {
        const auto masks = masksWithStop(c.stopAt, c.stopMask);
        std::array<long long, 7> expected{}, counted{};
        std::size_t expectedEnd = c.to;
        for (std::size_t i = c.from; i < c.to; ++i) {
            const int hits = std::popcount(masks[i] & row);
            if (masks[i] == 0 || hits >= 5) {
                expectedEnd = i;
                break;
            }
            ++expected[static_cast<std::size_t>(hits)];
        }
        EXPECT_EQ(tallySharedNumbers(masks, c.from, c.to, row, 5, counted), expectedEnd) << c.stopAt;
        EXPECT_EQ(counted, expected) << c.stopAt << " " << c.from << ".." << c.to;
    }
}

} // namespace
} // namespace tarvik
