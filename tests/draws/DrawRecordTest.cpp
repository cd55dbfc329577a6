/*
 * Checks the 32-byte draw record and the day-count helpers. A record stores its date as a
 * little-endian double in bytes 0 to 7, its eight numbers in bytes 8 to 15 and its reserved bytes
 * after them, and decodes back to an equal record. Day counts are whole days from 30 December
 * 1899. They convert to and from civil dates and weekdays, round half to even, and become day 0
 * when no 32-bit count can hold them.
 */
#include "draws/DrawRecord.h"

#include "draws/DrawDate.h"

#include <gtest/gtest.h>
#include <limits>

namespace tarvik {
namespace {

TEST(DrawRecord, EncodesTheLittleEndianLayout) {
    TDrawRecord r;
    r.Date = 35208.0; // 23 May 1996
    r.Numbers = {2, 8, 27, 30, 42, 0, 3, 7};
    // Reserved[15] landing in byte 31 shows that the reserved bytes start at byte 16.
    r.Reserved[15] = 0xAB;
    std::uint8_t bytes[32];
    r.encode(bytes);
    // 35208.0 as an IEEE double is 0x40E1310000000000, least significant byte first.
    const std::uint8_t date[8] = {0, 0, 0, 0, 0, 0x31, 0xE1, 0x40};
    EXPECT_TRUE(std::equal(date, date + 8, bytes));
    EXPECT_EQ(bytes[8], 2);
    // Numbers[5], left at 0, sits at byte 13, so each number takes its own byte in order from byte
    // 8.
    EXPECT_EQ(bytes[13], 0);
    EXPECT_EQ(bytes[14], 3);
    EXPECT_EQ(bytes[15], 7);
    EXPECT_EQ(bytes[31], 0xAB);
    EXPECT_EQ(TDrawRecord::decode(bytes), r);
}

TEST(DrawDate, ConvertsDayCounts) {
    struct Case {
        std::int32_t serial;
        CivilDate date;
        int weekday;
    };
    // Weekdays run from 0 for Sunday to 6 for Saturday; serial -1 checks that days before day 0
    // convert too.
    for (const Case& c :
         {Case{0, {1899, 12, 30}, 6}, Case{FirstDrawSerial, {1996, 5, 23}, 4}, Case{36526, {2000, 1, 1}, 6},
          Case{36585, {2000, 2, 29}, 2}, Case{-1, {1899, 12, 29}, 5}}) {
        EXPECT_EQ(serialFromCivil(c.date), c.serial);
        EXPECT_EQ(civilFromSerial(c.serial), c.date);
        EXPECT_EQ(weekdayOfSerial(c.serial), c.weekday) << c.serial;
    }
}

TEST(DrawDate, RoundsHalvesToEven) {
    // Halves go to the even neighbour (0.5 gives 0, 1.5 gives 2, 2.5 gives 2), while 35208.75
    // simply rounds up.
    EXPECT_EQ(wholeDay(0.5), 0);
    EXPECT_EQ(wholeDay(1.5), 2);
    EXPECT_EQ(wholeDay(2.5), 2);
    EXPECT_EQ(wholeDay(35208.75), 35209);
    EXPECT_EQ(wholeDay(-0.5), 0);
}

// A damaged record may hold any 8 bytes as its date: no number, or far outside any day count.
TEST(DrawDate, DayCountsOutsideTheRangeBecomeDayZero) {
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), 1e308, -1e308, 2147483648.0, -2147483649.0})
        EXPECT_EQ(wholeDay(bad), 0) << bad;
    // Both ends of the 32-bit range are still kept as they are.
    EXPECT_EQ(wholeDay(2147483647.0), 2147483647);
    EXPECT_EQ(wholeDay(-2147483648.0), -2147483647 - 1);
    EXPECT_FALSE(formatIsoDate(2147483647).empty()); // extreme days still format
}

TEST(DrawDate, ParsesOnlyValidIsoDates) {
    EXPECT_EQ(parseIsoDate("1996-05-23"), FirstDrawSerial);
    // Refused are a month without its leading zero, 30 February, 29 February in a non-leap year,
    // month 13, a two-digit year, slashes and the empty string.
    for (const char* bad :
         {"1996-5-23", "1996-02-30", "2001-02-29", "1996-13-01", "96-05-23", "1996/05/23", ""})
        EXPECT_FALSE(parseIsoDate(bad)) << bad;
    EXPECT_EQ(formatIsoDate(FirstDrawSerial), "1996-05-23");
}

} // namespace
} // namespace tarvik
