/*
 * Checks that a typed ticket field keeps only a whole number from 1 to 45, with a plus sign and
 * leading zeros dropped, and that anything else, including spaces, signs, zero and overlong
 * digits, becomes empty.
 */
#include "generation/Ticket.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(Ticket, FieldRuleKeepsOnlyWholeNumbersFrom1To45) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    for (const Case& c :
         {Case{"7", "7"}, Case{"07", "7"}, Case{"045", "45"}, Case{"45", "45"}, Case{"1", "1"},
          Case{"+3", "3"}, Case{"0", ""}, Case{"46", ""}, Case{"-3", ""}, Case{"x", ""}, Case{"", ""},
          Case{" 7", ""}, Case{"4 5", ""}, Case{"99999999999", ""}})
        EXPECT_EQ(normalizeTicketField(c.typed), c.kept) << c.typed;
}

} // namespace
} // namespace tarvik
