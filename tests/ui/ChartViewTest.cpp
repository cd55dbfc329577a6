#include "ui/ChartView.h"

#include <QValueAxis>
#include <gtest/gtest.h>

namespace tarvik::ui {
namespace {

TEST(ValueTicks, WholeValuesGetWholeTicksAndFractionsTheirDecimals) {
    struct Case {
        double minimum, maximum;
        bool whole;
        ValueTicks expected;
    };
    const Case cases[] = {
        {0, 3, true, {0, 1, 0}}, // triples: 0 1 2 3, not 0 0.75 1.5 ...
        {0, 1, true, {0, 1, 0}}, // quadruples
        {0, 10, true, {0, 1, 0}},       {0, 120, true, {0, 20, 0}},
        {3, 47, true, {10, 10, 0}}, // the first gridline at a multiple of the interval
        {0, 0.75, false, {0, 0.1, 1}},  {0, 3.2, false, {0, 0.5, 1}},
        {0, 0.04, false, {0, 0.01, 2}}, {-2, 8, false, {-2, 2, 0}},
        {5, 5, true, {5, 1, 0}}, // an empty range
    };
    for (const Case& c : cases) {
        const ValueTicks t = valueTicks(c.minimum, c.maximum, c.whole);
        EXPECT_NEAR(t.anchor, c.expected.anchor, 1e-9) << c.minimum << ".." << c.maximum;
        EXPECT_NEAR(t.interval, c.expected.interval, 1e-9) << c.minimum << ".." << c.maximum;
        EXPECT_EQ(t.decimals, c.expected.decimals) << c.minimum << ".." << c.maximum;
    }
}

TEST(ValueTicks, TheChartLabelsItsGridlinesWithThem) {
    ChartView view;
    StatSeries series;
    series.Axis = ValueAxis::fixed(0, 3);
    for (int x = 1; x <= 4; ++x)
        series.Bars.push_back({static_cast<double>(x), static_cast<double>(x % 3), BarColour::Green});
    view.show(series);
    const auto axes = view.chart()->axes(Qt::Vertical);
    ASSERT_EQ(axes.size(), 1);
    auto* axis = qobject_cast<QValueAxis*>(axes.front());
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->tickType(), QValueAxis::TicksDynamic);
    EXPECT_EQ(axis->tickInterval(), 1.0);
    EXPECT_EQ(axis->labelFormat(), "%.0f");
    EXPECT_EQ(axis->min(), 0.0);
    EXPECT_EQ(axis->max(), 3.0); // the range stays as the statistic sets it

    // A range from the smallest count shows that count's bar above the axis: the picture starts
    // below it, the series keeps its range.
    series.Axis = ValueAxis::fixed(72, 122);
    series.Bars = {{43, 72, BarColour::Green}, {44, 122, BarColour::Green}};
    view.show(series);
    EXPECT_LT(axis->min(), 72.0);
    EXPECT_GE(axis->min(), 0.0);
    EXPECT_EQ(axis->max(), 122.0);
    EXPECT_EQ(view.shown().Axis, ValueAxis::fixed(72, 122));

    series.Axis = ValueAxis::automatic();
    series.Bars = {{1, 0.25, BarColour::Red}, {2, 0.5, BarColour::Green}};
    view.show(series);
    EXPECT_EQ(axis->labelFormat(), "%.1f");
}

} // namespace
} // namespace tarvik::ui
