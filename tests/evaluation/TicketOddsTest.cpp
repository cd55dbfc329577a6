#include "evaluation/TicketOdds.h"

#include "stats/Binomial.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace tarvik {
namespace {

struct ClassShape {
    int hits;
    bool powerball;
};
constexpr ClassShape Shapes[HitClassCount] = {{5, true},  {5, false}, {4, true}, {4, false}, {3, true},
                                              {3, false}, {2, true},  {1, true}, {0, true}};

TEST(TicketOdds, OneRowHasTheClassicalOdds) {
    const TicketOdds odds = ticketOdds({});
    const std::uint64_t expected[HitClassCount] = {1, 44, 200, 8800, 7800, 343200, 98800, 456950, 658008};
    const char* names[HitClassCount] = {"5+PB", "5", "4+PB", "4", "3+PB", "3", "2+PB", "1+PB", "PB"};
    for (std::size_t k = 0; k < HitClassCount; ++k) {
        EXPECT_EQ(odds.classes[k].favourable, expected[k]) << names[k];
        EXPECT_EQ(odds.classes[k].total, 54979155u);
        EXPECT_STREQ(hitClassName(static_cast<HitClass>(k)), names[k]);
    }
    EXPECT_FALSE(odds.independent);
    EXPECT_EQ(odds.classes[0].oneIn(), 54979155u);
    EXPECT_EQ(odds.classes[0].fraction(), "1/54979155");
    // 54979155 / 44 = 1249526.25; 54979155 / 200 = 274895.775
    EXPECT_EQ(odds.classes[1].oneIn(), 1249526u);
    EXPECT_EQ(odds.classes[2].oneIn(), 274896u);
    EXPECT_EQ(odds.classes[2].fraction(), "40/10995831");
    // One row alone gives the same odds as no row.
    const OddsRow row = *makeOddsRow({7, 1, 30, 22, 45}, 9);
    EXPECT_EQ(ticketOdds(std::span(&row, 1)).classes[5].favourable, 343200u);
}

// Two rows sharing `overlap` numbers: at least one of them in a class is counted by inclusion and
// exclusion over the main draws that give each row its hits.
std::uint64_t twoRowCount(int overlap, bool samePowerball, ClassShape shape) {
    const int k = shape.hits;
    std::uint64_t bothMains = 0;
    for (int j = 0; j <= overlap; ++j)
        bothMains += binomial(overlap, j) * binomial(5 - overlap, k - j) * binomial(5 - overlap, k - j) *
                     binomial(35 + overlap, 5 - 2 * k + j);
    const std::uint64_t oneMains = binomial(5, k) * binomial(40, 5 - k);
    const std::uint64_t onePowerballs = shape.powerball ? 1 : 44;
    const std::uint64_t bothPowerballs =
        shape.powerball ? (samePowerball ? 1 : 0) : (samePowerball ? 44 : 43);
    return 2 * oneMains * onePowerballs - bothMains * bothPowerballs;
}

TEST(TicketOdds, TwoRowsAreCountedFromTheirOverlap) {
    const std::array<int, 5> first = {3, 11, 19, 27, 40};
    const std::array<std::array<int, 5>, 6> seconds = {{{3, 11, 19, 27, 40},
                                                        {3, 11, 19, 27, 41},
                                                        {3, 11, 19, 30, 41},
                                                        {3, 11, 20, 30, 41},
                                                        {3, 12, 20, 30, 41},
                                                        {4, 12, 20, 30, 41}}};
    for (int overlap = 5; overlap >= 0; --overlap) {
        for (const bool same : {true, false}) {
            const std::vector<OddsRow> rows = {
                *makeOddsRow(first, 9),
                *makeOddsRow(seconds[static_cast<std::size_t>(5 - overlap)], same ? 9 : 10)};
            const TicketOdds odds = ticketOdds(rows);
            EXPECT_FALSE(odds.independent);
            for (std::size_t c = 0; c < HitClassCount; ++c)
                EXPECT_EQ(odds.classes[c].favourable, twoRowCount(overlap, same, Shapes[c]))
                    << "overlap " << overlap << (same ? " same" : " different") << " Powerball, class "
                    << hitClassName(static_cast<HitClass>(c));
        }
    }
}

TEST(TicketOdds, ManyRowsFallBackToIndependentRows) {
    std::vector<OddsRow> rows;
    for (int i = 0; i < 5; ++i)
        rows.push_back(*makeOddsRow({1 + i, 10 + i, 20 + i, 30 + i, 40 + i}, 1 + i));
    const TicketOdds odds = ticketOdds(rows, 4);
    EXPECT_TRUE(odds.independent);
    EXPECT_EQ(odds.classes[0].fraction(), "1-(1-1/54979155)^5");
    EXPECT_EQ(odds.classes[0].oneIn(), 10995831u); // 1 / (1 - (1 - p)^5), p tiny: about 54979155 / 5
    EXPECT_NEAR(odds.classes[8].probability(), 1 - std::pow(1 - 658008.0 / 54979155.0, 5), 1e-15);
    // Disjoint rows with distinct Powerballs, counted exactly: no "5+PB" outcome is shared.
    EXPECT_EQ(ticketOdds(rows).classes[0].favourable, 5u);
}

TEST(TicketOdds, NineDisjointRowsHoldEveryNumber) {
    // No number is left outside the rows: every main draw is made of the rows' numbers alone.
    std::vector<OddsRow> rows;
    for (int i = 0; i < 9; ++i)
        rows.push_back(*makeOddsRow({1 + 5 * i, 2 + 5 * i, 3 + 5 * i, 4 + 5 * i, 5 + 5 * i}, 1 + i));
    const TicketOdds odds = ticketOdds(rows);
    EXPECT_EQ(odds.classes[0].favourable, 9u);      // 5+PB: one row's numbers and its Powerball
    EXPECT_EQ(odds.classes[1].favourable, 9u * 44); // 5: any other Powerball
    // 4+PB: four of one row's numbers, the fifth from one of the 40 numbers of the other rows.
    EXPECT_EQ(odds.classes[2].favourable, 9u * 5 * 40);
}

TEST(TicketOdds, RowsMustBeFiveDistinctNumbersAndAPowerball) {
    EXPECT_TRUE(makeOddsRow({1, 2, 3, 4, 45}, 45));
    EXPECT_FALSE(makeOddsRow({1, 2, 3, 4, 4}, 7));
    EXPECT_FALSE(makeOddsRow({0, 2, 3, 4, 5}, 7));
    EXPECT_FALSE(makeOddsRow({1, 2, 3, 4, 46}, 7));
    EXPECT_FALSE(makeOddsRow({1, 2, 3, 4, 5}, 0));
    EXPECT_FALSE(makeOddsRow({1, 2, 3, 4, 5}, 46));
    EXPECT_EQ(makeOddsRow({41, 2, 30, 9, 17}, 7)->numbers, (std::array<int, 5>{2, 9, 17, 30, 41}));
}

} // namespace
} // namespace tarvik
