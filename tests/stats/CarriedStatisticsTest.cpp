/*
 * Checks that CarriedStatistics gives exactly what the plain statistic functions compute from
 * scratch for the same draw list and window. One object is reused over a series of windows whose
 * ends move forward, jump back, start anew or cross each other. The data are the real history, odd
 * byte data, draws that share dates, a long daily list, and finally a changed snapshot of the
 * draws. Every bar's position, height and colour must match, as must the axis, the title and the
 * draw count.
 */
#include "draws/DrawFile.h"
#include "stats/Statistics.h"
#include "support/Draws.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Sizes are asserted first because the loop indexes the carried bars by the plain bars' positions.
// ASSERT returns only from this helper, so the remaining statistics are still compared.
void expectSame(const StatResult& carried, const StatResult& plain, const std::string& where) {
    ASSERT_EQ(carried.Bars.size(), plain.Bars.size()) << where;
    for (std::size_t i = 0; i < plain.Bars.size(); ++i) {
        EXPECT_EQ(carried.Bars[i].X, plain.Bars[i].X) << where;
        EXPECT_EQ(carried.Bars[i].Y, plain.Bars[i].Y) << where << " bar " << i;
        EXPECT_EQ(carried.Bars[i].Colour, plain.Bars[i].Colour) << where;
    }
    EXPECT_EQ(carried.Axis.Automatic, plain.Axis.Automatic) << where;
    EXPECT_EQ(carried.Axis.Minimum, plain.Axis.Minimum) << where;
    EXPECT_EQ(carried.Axis.Maximum, plain.Axis.Maximum) << where;
    EXPECT_EQ(carried.Title, plain.Title) << where;
    EXPECT_EQ(carried.DrawCount, plain.DrawCount) << where;
}

// Every carried statistic against its plain function, for a sequence of windows as the
// analyses and the user produce them: the end moving forward week by week, then back, a new
// start, a window ending before it starts, and dates that fall on a draw.
void checkWindows(const std::shared_ptr<const DrawList>& draws, const std::string& name,
                  const std::vector<std::pair<double, double>>& windows);

void checkSequence(const std::shared_ptr<const DrawList>& draws, const std::string& name) {
    // Every window is measured in days from the first draw's date.
    const double first = draws->front().Date;
    std::vector<std::pair<double, double>> windows;
    // Thirty windows start at the first draw, with the end one week later each time. In the first
    // one the end equals the start.
    for (int week = 0; week < 30; ++week)
        windows.emplace_back(first, first + 7.0 * week);
    // This end comes before the previous end of first + 203, so the carried state must cope with
    // ends that move backward as well as forward.
    windows.emplace_back(first, first + 40);     // back
    windows.emplace_back(first + 7, first + 90); // a start on a draw
    windows.emplace_back(first + 8, first + 91);
    windows.emplace_back(first + 8, first + 200);
    // The end lies before the start, so no draw falls in this window.
    windows.emplace_back(first + 100, first + 50); // empty
    windows.emplace_back(first + 100, first + 300);
    // This window is wider than the whole history on both sides.
    windows.emplace_back(first - 1000, first + 100000);
    checkWindows(draws, name, windows);
}

void checkWindows(const std::shared_ptr<const DrawList>& draws, const std::string& name,
                  const std::vector<std::pair<double, double>>& windows) {
    const MessageTable messages;
    // One object serves every window and all four statistics, so each call meets whatever state
    // the calls before it left behind.
    CarriedStatistics carried;
    for (const auto& [start, end] : windows) {
        const std::string where = name + " window " + std::to_string(start) + ".." + std::to_string(end);
        expectSame(carried.numberDistribution(draws, start, end, messages),
                   numberDistribution(*draws, start, end, messages), where + " distribution");
        expectSame(carried.powerballFrequency(draws, start, end, messages),
                   powerballFrequency(*draws, start, end, messages), where + " powerball");
        expectSame(carried.overdueNumbers(draws, start, end, messages),
                   overdueNumbers(*draws, start, end, messages), where + " overdue");
        expectSame(carried.powerballOverdue(draws, start, end, messages),
                   powerballOverdue(*draws, start, end, messages), where + " powerball overdue");
    }
}

DrawList oddDraws(bool inOrder) {
    // Pinned data files hold the same odd records, once sorted by date and once unsorted.
    DrawList draws = drawfile::readAll(std::string(TARVIK_TEST_DATA_DIR) + "/pins/" +
                                       (inOrder ? "sorted-odd-draws.dat" : "unsorted-odd-draws.dat"));
    return draws;
}

TEST(CarriedStatistics, EqualThePlainStatisticsForMovingWindows) {
    checkSequence(std::make_shared<const DrawList>(test::realHistory()), "real");
    // Repeated numbers, zeros, bytes above 45 and Powerball 0, in date order and out of it.
    checkSequence(std::make_shared<const DrawList>(oddDraws(true)), "odd in order");
    checkSequence(std::make_shared<const DrawList>(oddDraws(false)), "odd out of order");
    // Several draws on one day.
    DrawList sameDays;
    for (const TDrawRecord& draw : test::realHistory()) {
        TDrawRecord copy = draw;
        // Dates are rounded down to multiples of 14 days, so draws a week apart can share a date;
        // for example, 700 and 707 both become 700.
        copy.Date = std::floor(draw.Date / 14.0) * 14.0;
        sameDays.push_back(copy);
    }
    checkSequence(std::make_shared<const DrawList>(sameDays), "same days");
}

TEST(CarriedStatistics, AnEarlierEndOnALongHistoryEqualsThePlainStatistics) {
    // 20,000 daily draws: the next analysis starts again from an earlier end, somewhere between
    // the points the window's sums are kept at, on them, and before the first.
    const DrawList& real = test::realHistory();
    DrawList daily;
    for (std::size_t i = 0; i < 20000; ++i) {
        // The real numbers repeat in a cycle while the date moves one day per draw, which gives a
        // history far longer than the real one.
        TDrawRecord draw = real[i % real.size()];
        draw.Date = real.front().Date + static_cast<double>(i);
        daily.push_back(draw);
    }
    const double first = daily.front().Date;
    std::vector<std::pair<double, double>> windows;
    // The ends come out of order, for example 19000 and then 5000, and lie just before, on and
    // after 4096 and 8192 days. Every window starts three days after the first draw.
    for (const double end :
         {19000.0, 5000.0, 12000.0, 4095.0, 4096.0, 4097.0, 8191.0, 8192.0, 100.0, 19999.0})
        windows.emplace_back(first + 3, first + end);
    checkWindows(std::make_shared<const DrawList>(daily), "daily", windows);
}

TEST(CarriedStatistics, ANewSnapshotStartsAgain) {
    const MessageTable messages;
    CarriedStatistics carried;
    auto draws = std::make_shared<const DrawList>(test::realHistory());
    const double start = draws->front().Date;
    const double end = draws->back().Date;
    // This first call leaves carried state for the original list, ending 70 days before its last
    // draw.
    carried.overdueNumbers(draws, start, end - 70, messages);
    DrawList changed = *draws;
    // The draw dated 28 days before the last one gets other numbers, and a copy of the last draw
    // is added a week later. The new list sits behind a different shared_ptr.
    const double corrected = draws->back().Date - 28;
    for (TDrawRecord& r : changed)
        if (r.Date == corrected) r.Numbers = {44, 45, 1, 2, 3, 0, 9, 0};
    TDrawRecord added = draws->back();
    added.Date += 7;
    changed.push_back(added);
    auto after = std::make_shared<const DrawList>(changed);
    // The result must equal the plain result on the changed list, so nothing carried from the old
    // list may show through.
    expectSame(carried.overdueNumbers(after, start, end + 7, messages),
               overdueNumbers(changed, start, end + 7, messages), "changed snapshot");
}

} // namespace
} // namespace tarvik
