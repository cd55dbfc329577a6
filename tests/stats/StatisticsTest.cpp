/*
 * Checks the plain statistics over a draw list and a date window. The tests cover which draws a
 * window takes, how each statistic fills its bars, colours and axis, how titles are built from
 * message entries, and what is left unset when no draw falls in the window. Helpers build draws
 * from five main bytes and a Powerball and read bar heights by position or by x value. The last
 * test runs the statistics over the real history and checks their totals against the draw count.
 */
#include "stats/Statistics.h"

#include "draws/DrawCsv.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <numeric>
#include <sstream>

namespace tarvik {
namespace {

// Positions 1 to 5 get the main bytes. The Powerball defaults to 1, so tests that don't care about
// it still have one.
TDrawRecord draw(double date, std::array<std::uint8_t, 5> main, std::uint8_t powerball = 1) {
    TDrawRecord r;
    r.Date = date;
    for (int i = 0; i < 5; ++i)
        r.setNumber(i + 1, main[static_cast<std::size_t>(i)]);
    r.setNumber(TDrawRecord::PowerballPosition, powerball);
    return r;
}

std::vector<double> ys(const StatResult& result) {
    std::vector<double> values;
    for (const StatBar& bar : result.Bars)
        values.push_back(bar.Y);
    return values;
}

// Finds a bar by its x value. If there is none, it records a failure and returns -1, so the test
// keeps going and its comparison fails as well.
double yAt(const StatResult& result, double x) {
    for (const StatBar& bar : result.Bars)
        if (bar.X == x) return bar.Y;
    ADD_FAILURE() << "no bar at " << x;
    return -1;
}

// Every entry i reads "E<i>", so that a title shows which entries it was composed of.
MessageTable numberedMessages() {
    std::vector<std::string> lines;
    for (int i = 0; i < 62; ++i)
        lines.push_back("E" + std::to_string(i));
    MessageTable table;
    table.Replace(lines);
    return table;
}

// This is the default table, so the expected titles below are German.
const MessageTable german;

using Statistic = std::function<StatResult(const DrawList&, double, double, const MessageTable&)>;

// Binds the kind so that groupStatistic fits the Statistic signature used in the case table. The
// group result is converted to a StatResult.
Statistic group(GroupKind kind) {
    return [kind](const DrawList& d, double s, double e, const MessageTable& m) -> StatResult {
        return groupStatistic(kind, d, s, e, m);
    };
}

TEST(StatSeries, PrimesAreTheFourteenUpTo43) {
    std::vector<int> primes;
    // Scanning from -2 to 50 shows that negatives, 0, 1 and 47 all give false.
    for (int n = -2; n <= 50; ++n)
        if (isPrime(n)) primes.push_back(n);
    EXPECT_EQ(primes, (std::vector<int>{2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43}));
}

TEST(StatSeries, RoundedAverageTakesHalvesToEven) {
    struct Case {
        std::int64_t total, count, expected;
    };
    // Halves go to the even neighbour: 1.5 gives 2, 2.5 gives 2, 3.5 gives 4 and 101.5 gives 102.
    // Other fractions go to the nearest whole number, so 1/3 gives 0 and 2/3 gives 1.
    for (const Case& c :
         {Case{3, 2, 2}, {5, 2, 2}, {7, 2, 4}, {203, 2, 102}, {1, 3, 0}, {2, 3, 1}, {0, 4, 0}}) {
        EXPECT_EQ(roundedAverage(c.total, c.count), c.expected) << c.total << "/" << c.count;
    }
}

// The start date counts for the number distribution and the Powerball frequency only; the end
// date counts everywhere; nothing after it does.
TEST(StatisticsWindow, StartDateOnOrAfterAgainstAfter) {
    // In the window 110..124, the draws at 110, 117 and 124 count where the start date is
    // included. Only 117 and 124 count where it is not, and 131 never counts.
    const DrawList draws = {draw(100, {1, 2, 3, 4, 5}), draw(110, {1, 2, 3, 4, 5}),
                            draw(117, {1, 2, 3, 4, 5}), draw(124, {1, 2, 3, 4, 5}),
                            draw(131, {1, 2, 3, 4, 5})};
    struct Case {
        const char* name;
        Statistic statistic;
        int expectedDraws;
    };
    const Case cases[] = {
        {"number distribution", numberDistribution, 3}, {"Powerball frequency", powerballFrequency, 3},
        {"overdue numbers", overdueNumbers, 2},         {"Powerball overdue", powerballOverdue, 2},
        {"cross sums", crossSumDistribution, 2},        {"pairs", group(GroupKind::Pairs), 2},
        {"triples", group(GroupKind::Triples), 2},      {"quadruples", group(GroupKind::Quadruples), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.statistic(draws, 110, 124, german).DrawCount, c.expectedDraws) << c.name;

    // The counts follow the draws that were taken, not only the draw count.
    EXPECT_EQ(yAt(numberDistribution(draws, 110, 124, german), 1), 3);
    // The overdue statistic counts 2 draws here. 45, never drawn, gets the draw count plus one,
    // which is 3.
    EXPECT_EQ(yAt(overdueNumbers(draws, 110, 124, german), 45), 3);
}

TEST(NumberDistribution, CountsNumbers1To45WithPrimeColoursAndAFixedAxis) {
    // Bytes 0, 46 and 200 are counted nowhere. 2 is drawn in both draws, and 7 is drawn twice in
    // one draw.
    const DrawList draws = {draw(1, {2, 4, 7, 7, 9}), draw(2, {0, 46, 200, 2, 45})};
    const StatResult r = numberDistribution(draws, 0, 10, german);
    ASSERT_EQ(r.Bars.size(), 45u);
    for (std::size_t i = 0; i < 45; ++i)
        EXPECT_EQ(r.Bars[i].X, static_cast<double>(i + 1));
    EXPECT_EQ(yAt(r, 2), 2);
    EXPECT_EQ(yAt(r, 7), 2); // a repeated byte counts twice
    EXPECT_EQ(yAt(r, 45), 1);
    EXPECT_EQ(yAt(r, 1), 0);
    EXPECT_EQ(r.Bars[1].Colour, BarColour::Red);   // 2
    EXPECT_EQ(r.Bars[3].Colour, BarColour::Green); // 4
    // The axis runs from 0 to the highest count, which is 2.
    EXPECT_EQ(r.Axis, ValueAxis::fixed(0, 2));
    // Cross sums 29 and 293 (the plain byte sums): average 161.
    EXPECT_EQ(r.Title, "Zahlenverteilung     Ziehungen: 2    Quersumme: 161");
}

TEST(PowerballFrequency, CountsThePowerballInTheSeriesColour) {
    // The Powerball is 9 twice and 0 once. The draw with 0 still adds to DrawCount, which is 3.
    const DrawList draws = {draw(1, {1, 2, 3, 4, 5}, 9), draw(2, {1, 2, 3, 4, 5}, 9),
                            draw(3, {1, 2, 3, 4, 5}, 0)};
    const StatResult r = powerballFrequency(draws, 0, 10, german);
    EXPECT_EQ(r.DrawCount, 3);
    EXPECT_EQ(yAt(r, 9), 2);
    EXPECT_EQ(std::accumulate(r.Bars.begin(), r.Bars.end(), 0.0,
                              [](double s, const StatBar& b) { return s + b.Y; }),
              2); // the Powerball 0 adds nothing
    EXPECT_EQ(r.Bars[1].Colour, BarColour::SeriesColour);
    EXPECT_EQ(r.Axis, ValueAxis::fixed(0, 2));
    EXPECT_EQ(r.Title, "Wie oft wurden die einzelnen Sternenzahlen gezogen?");
}

TEST(OverdueNumbers, GapsOfThreeDrawsForMainNumbersAndPowerball) {
    // There are three draws, at 10, 17 and 24. A number's gap counts the draws from its latest
    // draw to the end, that draw included: 7 was last drawn in the first draw, so its gap is 3; 10
    // in the second gives 2; 20 in the last gives 1.
    const DrawList draws = {draw(10, {7, 1, 2, 3, 4}, 5), draw(17, {10, 11, 12, 13, 14}, 5),
                            draw(24, {20, 21, 22, 23, 24}, 6)};
    const StatResult main = overdueNumbers(draws, 0, 24, german);
    EXPECT_EQ(yAt(main, 7), 3);
    EXPECT_EQ(yAt(main, 10), 2);
    EXPECT_EQ(yAt(main, 20), 1);
    EXPECT_EQ(yAt(main, 45), 4); // never drawn
    // The main axis runs from 1 to the largest gap, which is the never-drawn value 4.
    EXPECT_EQ(main.Axis, ValueAxis::fixed(1, 4));
    EXPECT_EQ(main.Bars[6].Colour, BarColour::Red);
    EXPECT_EQ(main.Title, "Welche Zahl ist überfällig, wurde als seit wievielen Ziehungen nicht gezogen?");

    // A never-drawn Powerball gets the draw count itself, one less than a never-drawn main number.
    const StatResult pb = powerballOverdue(draws, 0, 24, german);
    EXPECT_EQ(yAt(pb, 6), 1);
    // 5 was the Powerball in the first two draws. Only its latest draw, the second, counts, so its
    // gap is 2.
    EXPECT_EQ(yAt(pb, 5), 2);
    EXPECT_EQ(yAt(pb, 1), 3); // never drawn: the draw count
    EXPECT_EQ(pb.Axis, ValueAxis::fixed(1, 3));
    EXPECT_EQ(pb.Bars[4].Colour, BarColour::SeriesColour);
    EXPECT_EQ(pb.Title, "Welche Powerballzahl wurde am längsten nicht gezogen?");
}

TEST(CrossSumDistribution, BarsFromTheSmallestToTheLargestSum) {
    const DrawList draws = {draw(1, {10, 20, 30, 25, 15}), draw(2, {10, 20, 30, 40, 3})}; // 100 and 103
    const StatResult r = crossSumDistribution(draws, 0, 10, german);
    // There is one bar per sum from 100 to 103, with zero bars for the sums in between.
    ASSERT_EQ(r.Bars.size(), 4u);
    EXPECT_EQ(r.Bars.front().X, 100);
    EXPECT_EQ(r.Bars.back().X, 103);
    EXPECT_EQ(ys(r), (std::vector<double>{1, 0, 0, 1}));
    EXPECT_EQ(r.Bars[1].Colour, BarColour::SeriesColour);
    // Unlike the statistics over 1..45, this axis is automatic.
    EXPECT_TRUE(r.Axis.Automatic);
    EXPECT_EQ(r.Title, "Quersummenverteilung     Ziehungen2    Quersumme: 102"); // 101.5 to even

    // Bytes outside 1..45 are summed as they are, up to 5 x 255.
    const StatResult high = crossSumDistribution({draw(1, {255, 255, 255, 255, 255})}, 0, 10, german);
    // A single sum gives a single bar.
    ASSERT_EQ(high.Bars.size(), 1u);
    EXPECT_EQ(high.Bars[0], (StatBar{1275, 1, BarColour::SeriesColour}));
}

TEST(TicketDistribution, StopsAtTheFirstFieldThatIsNoWholeNumber) {
    // The 72 fields are read as 12 rows of six. Every field starts as 9, so any row read past the
    // stop would show up as a count for 9.
    std::vector<std::string> fields(72, "9");
    const std::array<std::string, 12> rows12 = {"1",  "2", "3",  "4", "5",  "1",
                                                "45", "0", "46", "2", "-3", "7"};
    std::copy(rows12.begin(), rows12.end(), fields.begin());
    for (std::size_t i = 12; i < 18; ++i)
        fields[i] = ""; // row 3 empty; rows 4..12 hold 9s
    const StatResult r = ticketDistribution(fields, german);
    std::vector<double> expected(45, 0);
    // Row 1 gives 1 to 5 and, from its sixth field, another 1. Row 2 gives 45, 2 and 7: 0, 46 and
    // -3 are whole numbers outside 1..45 and are skipped. The empty row 3 ends the count, so no 9
    // is counted.
    for (int n : {1, 1, 2, 2, 3, 4, 5, 45, 7})
        ++expected[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(ys(r), expected);
    EXPECT_EQ(r.Bars[6].Colour, BarColour::Red);
    // 1 and 2 are each counted twice, so the axis ends at 2.
    EXPECT_EQ(r.Axis, ValueAxis::fixed(0, 2));
    EXPECT_EQ(r.Title, "Zahlenverteilung des Tippes");

    fields[3] = " 4"; // a blank is not part of a whole number
    // The count now stops at row 1's fourth field, so 5, in the fifth field, is no longer counted.
    EXPECT_EQ(yAt(ticketDistribution(fields, german), 5), 0);
}

TEST(StatisticsTitles, ComposedFromTheirEntriesWithExactBlanks) {
    const MessageTable e = numberedMessages();
    const DrawList draws = {draw(1, {3, 4, 5, 20, 45}), draw(2, {3, 4, 5, 20, 44})}; // sums 77 and 76
    // The sums 77 and 76 average 76.5, which rounds to the even 76.
    EXPECT_EQ(numberDistribution(draws, 0, 9, e).Title, "E46     E32: 2    E43: 76");
    // The cross-sum title puts the draw count straight after entry 53, with no colon and no blank.
    EXPECT_EQ(crossSumDistribution(draws, 0, 9, e).Title, "E56     E53"
                                                          "2    E43: 76");
    EXPECT_EQ(powerballFrequency(draws, 0, 9, e).Title, "E47");
    EXPECT_EQ(overdueNumbers(draws, 0, 9, e).Title, "E26");
    EXPECT_EQ(powerballOverdue(draws, 0, 9, e).Title, "E10");
    EXPECT_EQ(ticketDistribution({}, e).Title, "E25");
    // Each draw holds the pairs 3-4 and 4-5 and the triple 3-4-5. Two draws therefore give 4
    // pairs, 2 triples and no quadruple.
    EXPECT_EQ(groupStatistic(GroupKind::Pairs, draws, 0, 9, e).Title, "E53: 2   E54:4");
    EXPECT_EQ(groupStatistic(GroupKind::Triples, draws, 0, 9, e).Title, "E53: 2   E55:2");
    EXPECT_EQ(groupStatistic(GroupKind::Quadruples, draws, 0, 9, e).Title, "E53: 2   E57:0");
}

TEST(StatisticsWindow, NoDrawsLeaveInitialValuesAndTheAverageTitlesAlone) {
    const DrawList draws = {draw(200, {1, 2, 3, 4, 5})};
    // The only draw comes after the window. Titles that show the average stay unset, so a chart
    // keeps the title it had.
    EXPECT_EQ(numberDistribution(draws, 0, 100, german).Title, std::nullopt);
    EXPECT_EQ(numberDistribution(draws, 0, 100, german).Axis, ValueAxis::fixed(0, 0));
    const StatResult sums = crossSumDistribution(draws, 0, 100, german);
    EXPECT_TRUE(sums.Bars.empty());
    EXPECT_EQ(sums.Title, std::nullopt);
    // With no draws, every main number's gap is 0 + 1 and every Powerball's gap is the draw count,
    // 0.
    EXPECT_EQ(ys(overdueNumbers(draws, 0, 100, german)), std::vector<double>(45, 1));
    EXPECT_EQ(ys(powerballOverdue(draws, 0, 100, german)), std::vector<double>(45, 0));
    EXPECT_EQ(powerballFrequency(draws, 0, 100, german).Title, german.Get(Msg::PowerballFrequencyTitle));

    // applyTo replaces the bars and the axis but keeps the chart's title when the result has none.
    // The Powerball frequency title is always set, so it replaces the chart's title.
    StatSeries chart{{}, ValueAxis::automatic(), "Zahlenverteilung     Ziehungen: 5    Quersumme: 99"};
    numberDistribution(draws, 0, 100, german).applyTo(chart);
    EXPECT_EQ(chart.Bars.size(), 45u);
    EXPECT_EQ(chart.Axis, ValueAxis::fixed(0, 0));
    EXPECT_EQ(chart.CategoryTitle, "Zahlenverteilung     Ziehungen: 5    Quersumme: 99");
    powerballFrequency(draws, 0, 100, german).applyTo(chart);
    EXPECT_EQ(chart.CategoryTitle, german.Get(Msg::PowerballFrequencyTitle));
}

DrawList realHistory() {
    // Reads the whole CSV file from the test data directory and keeps only the parsed draws.
    std::ifstream in(TARVIK_TEST_DATA_DIR "/au-powerball-1996-2013.csv");
    std::stringstream text;
    text << in.rdbuf();
    return parseDrawCsv(text.str()).draws;
}

// Over the whole real history every statistic accounts for every draw.
TEST(StatisticsOnRealHistory, TotalsMatchTheDraws) {
    const DrawList draws = realHistory();
    ASSERT_EQ(draws.size(), 876u);
    // Starting one day before the first draw takes that draw in, even for the statistics that
    // leave out the start date.
    const double start = draws.front().Date - 1;
    const double end = draws.back().Date;
    const auto total = [](const StatResult& r) {
        double sum = 0;
        for (const StatBar& b : r.Bars)
            sum += b.Y;
        return sum;
    };
    // These totals hold only if every main byte and every Powerball in the real history counts,
    // that is, lies within the statistics' ranges.
    EXPECT_EQ(total(numberDistribution(draws, start, end, german)), 5 * 876);
    EXPECT_EQ(total(powerballFrequency(draws, start, end, german)), 876);
    EXPECT_EQ(total(crossSumDistribution(draws, start, end, german)), 876);

    const StatResult overdue = overdueNumbers(draws, start, end, german);
    // Every number of the last draw is overdue by exactly 1.
    for (int position = 1; position <= 5; ++position)
        EXPECT_EQ(yAt(overdue, draws.back().number(position)), 1);
    EXPECT_EQ(overdue.Axis.Minimum, 1);
    EXPECT_EQ(yAt(powerballOverdue(draws, start, end, german), draws.back().powerball()), 1);
}

} // namespace
} // namespace tarvik
