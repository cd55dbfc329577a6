/*
 * Checks the fixed map between ticket rows and their controls: ticketRowControls is indexed from
 * zero, while ticketRowOfControl answers a row from 1 to 12, or 0 for a control outside the
 * ticket, and isTicketField accepts an entry field but not a label.
 */
#include "app/TicketControls.h"

#include <gtest/gtest.h>

namespace tarvik::app {
namespace {

TEST(Ticket, RowsMapToTheirControls) {
    const auto& rows = ticketRowControls();
    EXPECT_STREQ(rows[6].numbers[0], "Edit43");
    EXPECT_STREQ(rows[8].numbers[0], "Edit56");
    EXPECT_STREQ(rows[11].powerball, "Edit79");
    EXPECT_EQ(ticketRowOfControl("Edit55"), 0); // belongs to the settings pages
    EXPECT_EQ(ticketRowOfControl("Edit104"), 12);
    EXPECT_EQ(ticketRowOfControl("Label61"), 10);
    EXPECT_TRUE(isTicketField("Edit93"));
    EXPECT_FALSE(isTicketField("Label22"));
}

} // namespace
} // namespace tarvik::app
