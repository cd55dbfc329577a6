#include "output/TicketFile.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(TicketFile, LinesHoldSevenFieldsWithSixCommas) {
    const RowTexts row = {"3", "12", "19", "27", "33", "7", ""};
    EXPECT_EQ(formatTicketLine(row), "3,12,19,27,33,7,");
    EXPECT_EQ(parseTicketLine("3,12,19,27,33,7,"), row);
    EXPECT_EQ(parseTicketLine("3,12,19,27,33,7,9"), (RowTexts{"3", "12", "19", "27", "33", "7", "9"}));
    // Fields stand as they are; a missing comma leaves the field empty and the rest for the extra field.
    EXPECT_EQ(parseTicketLine("1,2,x"), (RowTexts{"1", "2", "", "", "", "", "x"}));
    EXPECT_EQ(parseTicketLine(""), RowTexts{});
}

} // namespace
} // namespace tarvik
