#include "stats/Statistics.h"

#include <gtest/gtest.h>
#include <random>

namespace tarvik {
namespace {

TDrawRecord draw(double date, std::array<std::uint8_t, 5> main) {
    TDrawRecord r;
    r.Date = date;
    for (int i = 0; i < 5; ++i)
        r.setNumber(i + 1, main[static_cast<std::size_t>(i)]);
    r.setNumber(TDrawRecord::PowerballPosition, 9);
    r.setNumber(8, 77);
    return r;
}

std::vector<int> countedStarts(const GroupStatResult& r) {
    std::vector<int> starts;
    for (const StatBar& bar : r.Bars)
        for (int i = 0; i < static_cast<int>(bar.Y); ++i)
            starts.push_back(static_cast<int>(bar.X));
    return starts;
}

const MessageTable german;

TEST(GroupStatistics, OneDrawWithARunOfThree) {
    const DrawList draws = {draw(5, {3, 4, 5, 20, 45})};
    const auto pairs = groupStatistic(GroupKind::Pairs, draws, 0, 5, german);
    const auto triples = groupStatistic(GroupKind::Triples, draws, 0, 5, german);
    const auto quads = groupStatistic(GroupKind::Quadruples, draws, 0, 5, german);

    EXPECT_EQ(countedStarts(pairs), (std::vector<int>{3, 4}));
    EXPECT_EQ(countedStarts(triples), (std::vector<int>{3}));
    EXPECT_TRUE(countedStarts(quads).empty());
    EXPECT_EQ(pairs.Title, "Ziehungen: 1   Paare gefunden:2");
    EXPECT_EQ(triples.Title, "Ziehungen: 1   Dreier gefunden:1");
    EXPECT_EQ(quads.Title, "Ziehungen: 1   Vierer gefunden:0");

    EXPECT_EQ(pairs.Bars.size(), 44u);
    EXPECT_EQ(triples.Bars.size(), 43u);
    EXPECT_EQ(quads.Bars.size(), 45u);
    EXPECT_EQ(pairs.Bars.back().X, 44);
    EXPECT_EQ(pairs.Bars[0].Colour, BarColour::SeriesColour);
    EXPECT_EQ(pairs.Axis, ValueAxis::fixed(0, 1));
    EXPECT_EQ(triples.Axis, ValueAxis::fixed(0, 1));
    EXPECT_TRUE(quads.Axis.Automatic);
    EXPECT_EQ(pairs.LastCountedNumbers, draws[0].Numbers);
}

// HitCount counts equal values between the made-up row and draw positions 1..5: a repeated draw
// number counts once per repetition, and the row's "0" places match every 0 byte of the draw. A
// group counts only when HitCount is exactly its size.
TEST(GroupStatistics, CountsExactlyWhereTheRowCheckGivesTheGroupSize) {
    struct Case {
        std::array<std::uint8_t, 5> numbers;
        GroupKind kind;
        std::vector<int> starts;
    };
    const Case cases[] = {
        // 7 twice: pair 6 (0 + 2 hits) counts, pair 7 (2 + 1 hits) does not.
        {{7, 7, 8, 20, 30}, GroupKind::Pairs, {6}},
        {{7, 7, 8, 20, 30}, GroupKind::Triples, {6, 7}},
        // One 0 byte: each pair already has 3 hits from its three "0" places.
        {{0, 10, 11, 12, 30}, GroupKind::Pairs, {}},
        // ... each triple gets 2 hits from the zeros and counts when one more of its numbers was drawn.
        {{0, 10, 11, 12, 30}, GroupKind::Triples, {8, 12, 28, 29, 30}},
        {{0, 10, 11, 12, 30}, GroupKind::Quadruples, {9, 10}},
        // Four zeros: four hits already, so every quadruple without the 5 counts.
        {{0, 0, 0, 0, 5},
         GroupKind::Quadruples,
         [] {
             std::vector<int> starts{1};
             for (int n = 6; n <= 43; ++n)
                 starts.push_back(n);
             return starts;
         }()},
        // A stored 46 completes the quadruple starting at 43.
        {{43, 44, 45, 46, 1}, GroupKind::Quadruples, {43}},
    };
    for (const Case& c : cases) {
        const auto r = groupStatistic(c.kind, {draw(5, c.numbers)}, 0, 5, german);
        EXPECT_EQ(countedStarts(r), c.starts) << int(c.numbers[0]) << "," << int(c.numbers[1]) << ","
                                              << int(c.numbers[2]) << " kind " << int(c.kind);
        EXPECT_EQ(r.GroupCount, static_cast<int>(c.starts.size()));
    }
}

// The row check as it scores a row of texts, restricted to what the made-up rows use.
int referenceHitCount(const std::array<int, 5>& row, const TDrawRecord& shown) {
    int hits = 0;
    for (int j = 1; j <= 5; ++j)
        for (int k = 0; k < 5; ++k)
            if (row[static_cast<std::size_t>(k)] == shown.number(j)) ++hits;
    return hits;
}

TEST(GroupStatistics, AgreesWithCheckingEveryMadeUpRowOnRandomBytes) {
    std::mt19937 rng(20240611);
    // Mostly small values so that runs, repeats and zeros are frequent.
    const std::array<std::uint8_t, 8> odd = {0, 0, 46, 47, 200, 255, 1, 45};
    DrawList draws;
    for (int i = 0; i < 3000; ++i) {
        std::array<std::uint8_t, 5> n{};
        for (auto& value : n) {
            const auto pick = rng() % 10;
            value = pick == 0 ? odd[rng() % odd.size()]
                              : static_cast<std::uint8_t>(1 + rng() % 12 + (rng() % 4) * 11);
        }
        draws.push_back(draw(i, n));
    }
    const double start = 100, end = 2900;
    struct Shape {
        GroupKind kind;
        int size, starts;
    };
    for (const Shape s :
         {Shape{GroupKind::Pairs, 2, 44}, {GroupKind::Triples, 3, 43}, {GroupKind::Quadruples, 4, 43}}) {
        std::vector<int> expected(45, 0);
        int groups = 0;
        for (const TDrawRecord& d : draws) {
            if (!(start < d.Date && d.Date <= end)) continue;
            for (int n = 1; n <= s.starts; ++n) {
                std::array<int, 5> row{};
                for (int i = 0; i < s.size; ++i)
                    row[static_cast<std::size_t>(i)] = n + i;
                if (referenceHitCount(row, d) == s.size) {
                    ++expected[static_cast<std::size_t>(n - 1)];
                    ++groups;
                }
            }
        }
        const auto r = groupStatistic(s.kind, draws, start, end, german);
        std::vector<int> actual(45, 0);
        for (const StatBar& bar : r.Bars)
            actual[static_cast<std::size_t>(bar.X) - 1] = static_cast<int>(bar.Y);
        EXPECT_EQ(actual, expected) << "group size " << s.size;
        EXPECT_EQ(r.GroupCount, groups);
        EXPECT_EQ(r.DrawCount, 2800);
        EXPECT_GT(groups, 0);
    }
}

TEST(GroupStatistics, LeavesTheNumbersOfTheLastCountedDraw) {
    DrawList draws = {draw(10, {1, 2, 3, 4, 5}), draw(17, {11, 12, 13, 14, 15}),
                      draw(24, {21, 22, 23, 24, 25})};
    const auto r = groupStatistic(GroupKind::Quadruples, draws, 0, 20, german);
    EXPECT_EQ(r.LastCountedNumbers, draws[1].Numbers);
    EXPECT_EQ(r.GroupCount, 4);

    const auto none =
        groupStatistic(GroupKind::Pairs, draws, 10, 16, german); // the start date is not counted
    EXPECT_EQ(none.LastCountedNumbers, std::nullopt);
    EXPECT_EQ(none.DrawCount, 0);
    EXPECT_EQ(none.Title, "Ziehungen: 0   Paare gefunden:0");
    EXPECT_EQ(none.Axis, ValueAxis::fixed(0, 0));
}

} // namespace
} // namespace tarvik
