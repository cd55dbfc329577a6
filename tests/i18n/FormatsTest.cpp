/*
 * Checks the fixed German-style formats: dates written day.month.year from day serials, numbers
 * with a decimal comma and optional dot thousands, and strict whole-number parsing.
 */
#include "i18n/Formats.h"

#include "draws/DrawDate.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(Formats, DatesAreDayMonthYearWithFullStops) {
    EXPECT_EQ(formats::formatDate(FirstDrawSerial), "23.05.1996");
    // Serial 0 is 30.12.1899, so serials count days from that date.
    EXPECT_EQ(formats::formatDate(0), "30.12.1899");
    EXPECT_EQ(formats::parseDate("23.05.1996"), FirstDrawSerial);
    EXPECT_EQ(formats::parseDate("3.5.1996"), serialFromCivil({1996, 5, 3}));
    // Refused inputs: a two-digit year, the nonexistent 31 April, other separators, a trailing
    // stop and empty text.
    for (const char* bad : {"23.05.96", "31.04.1996", "23-05-1996", "23.05.1996.", ""})
        EXPECT_FALSE(formats::parseDate(bad)) << bad;
}

TEST(Formats, NumbersUseDecimalCommaAndDotThousands) {
    // Digits are grouped only when the third argument is true; .891 rounds to two places as 89.
    EXPECT_EQ(formats::formatDecimal(1234567.891, 2, true), "1.234.567,89");
    EXPECT_EQ(formats::formatDecimal(-0.5, 1), "-0,5");
    EXPECT_EQ(formats::formatDecimal(12.0, 0), "12");
    EXPECT_EQ(formats::formatInteger(-1234567, true), "-1.234.567");
    EXPECT_EQ(formats::formatInteger(999, true), "999");
}

TEST(Formats, WholeNumbersAreSignAndDigitsInRange) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // A plus sign is accepted and the exact int32 limits parse, but spaces, hex prefixes, a
    // decimal comma and overflow all give no value.
    for (const Case& c :
         {Case{"7", 7}, Case{"07", 7}, Case{"+12", 12}, Case{"-5", -5}, Case{"2147483647", 2147483647},
          Case{"-2147483648", INT32_MIN}, Case{"2147483648", std::nullopt}, Case{"", std::nullopt},
          Case{"-", std::nullopt}, Case{" 7", std::nullopt}, Case{"7 ", std::nullopt},
          Case{"$1F", std::nullopt}, Case{"0x1F", std::nullopt}, Case{"1,5", std::nullopt},
          Case{"99999999999", std::nullopt}})
        EXPECT_EQ(formats::parseWholeNumber(c.text), c.value) << c.text;
}

} // namespace
} // namespace tarvik
