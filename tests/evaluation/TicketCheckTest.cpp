// The check of rows given as numbers against the ticket check of the same rows in the fields.
#include "evaluation/TicketCheck.h"

#include <gtest/gtest.h>
#include <random>

namespace tarvik {
namespace {

TEST(TicketCheck, RowsAsNumbersAreCheckedAsTheirFields) {
    // Numbers around the field rule's bounds, repeated numbers, empty fields, and draws with
    // zeros, repeats and values beyond 45.
    std::mt19937 random(23);
    std::uniform_int_distribution<int> value(-1, 50);
    for (int round = 0; round < 2000; ++round) {
        std::array<CandidateRow, TicketRows> rows{};
        std::array<RowTexts, TicketRows> fields;
        for (std::size_t r = 0; r < TicketRows; ++r) {
            for (int& n : rows[r].numbers)
                n = round % 3 == 0 ? value(random) : value(random) % 8 + 1;
            rows[r].powerball = value(random);
            fields[r] = fieldTexts(rows[r].numbers, rows[r].powerball, 0);
        }
        DrawNumbers draw{};
        for (std::size_t i = 0; i < 8; ++i)
            draw[i] = round % 2 == 0 ? value(random) : value(random) % 8 + 1;
        const RowsCheck check = checkRows(rows, draw);
        const TicketCheckOutcome expected = checkTicket(fields, draw);
        EXPECT_EQ(check.tally, expected.HitTally) << round;
        EXPECT_EQ(check.lastHits, expected.last ? std::optional(expected.last->HitCount) : std::nullopt)
            << round;
    }
}

} // namespace
} // namespace tarvik
