/*
 * Checks the steps of fetching a draw: reading the server's line, building the request for a day,
 * storing the line as a record, and placing an entered draw in a list sorted by date.
 */
#include "draws/DrawServer.h"

#include "draws/DrawDate.h"
#include "draws/DrawFile.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(DrawServer, ReadsSevenWholeNumbersSeparatedByCommas) {
    using Line = std::array<std::int32_t, 7>;
    EXPECT_EQ(parseDrawLine("2,8,27,30,42,3,0"), (Line{2, 8, 27, 30, 42, 3, 0}));
    // Blanks and a trailing carriage return are skipped, and 300 is kept, so this step reads whole
    // numbers without checking their range.
    EXPECT_EQ(parseDrawLine(" 2 , 8,27 ,30,42,3, 300\r"), (Line{2, 8, 27, 30, 42, 3, 300}));
    for (const char* bad : {"", "2,8,27,30,42,3", "2,8,27,30,42,3,0,1", "2,8,x,30,42,3,0", "<html>"})
        EXPECT_FALSE(parseDrawLine(bad)) << bad;
}

TEST(DrawServer, AsksForTheDayAndStoresTheLineOverThePreviousRecord) {
    const std::int32_t day = FirstDrawSerial;
    // The doubled slash after the server is dropped, and the day goes into the query as year,
    // month and day digits.
    EXPECT_EQ(drawRequestUrl("http://draws.example//", day),
              "http://draws.example/zahlen/powerball.asp?Programm=Tarvik&Datum=19960523");
    TDrawRecord previous;
    previous.Numbers = {9, 9, 9, 9, 9, 9, 9, 9};
    previous.Reserved[0] = 7;
    const TDrawRecord r = drawFromLine(previous, day, {2, 8, 27, 30, 42, 3, 257});
    EXPECT_EQ(r.Date, day);
    // The seven values fill bytes 0 to 4 and 6 to 7, byte 5 becomes 0, and 257 keeps only its low
    // byte: 257 - 256 = 1.
    EXPECT_EQ(r.Numbers, (std::array<std::uint8_t, 8>{2, 8, 27, 30, 42, 0, 3, 1}));
    EXPECT_EQ(r.Reserved[0], 7); // the rest of the record is carried over
}

TEST(DrawFile, AnEnteredDrawTakesItsPlaceByDate) {
    const auto draw = [](double date, std::uint8_t first) {
        TDrawRecord r;
        r.Date = date;
        r.setNumber(1, first);
        return r;
    };
    const DrawList stored = {draw(10, 1), draw(20, 2), draw(30, 3)};
    const auto dates = [](const DrawList& list) {
        std::vector<std::pair<double, int>> out;
        for (const auto& r : list)
            out.emplace_back(r.Date, r.number(1));
        return out;
    };
    using Dates = std::vector<std::pair<double, int>>;
    // A draw dated before, between or after the stored ones is inserted in date order; one with a
    // stored date replaces that record.
    EXPECT_EQ(dates(withDrawPlaced(stored, draw(15, 9))), (Dates{{10, 1}, {15, 9}, {20, 2}, {30, 3}}));
    EXPECT_EQ(dates(withDrawPlaced(stored, draw(20, 9))), (Dates{{10, 1}, {20, 9}, {30, 3}}));
    EXPECT_EQ(dates(withDrawPlaced(stored, draw(5, 9))), (Dates{{5, 9}, {10, 1}, {20, 2}, {30, 3}}));
    EXPECT_EQ(dates(withDrawPlaced(stored, draw(40, 9))), (Dates{{10, 1}, {20, 2}, {30, 3}, {40, 9}}));

    TDrawRecord entered;
    entered.Numbers = {42, 8, 30, 2, 27, 0, 3, 0};
    // Only the five main numbers are sorted; the bytes from position 5 on keep their places.
    sortMainNumbers(entered);
    EXPECT_EQ(entered.Numbers, (std::array<std::uint8_t, 8>{2, 8, 27, 30, 42, 0, 3, 0}));
}

} // namespace
} // namespace tarvik
