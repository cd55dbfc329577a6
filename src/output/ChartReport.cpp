/*
 * Turns a chart's bars into two forms of one report, built from the same texts and the same value
 * formatting: tab-separated text lines, and a PrintDocument with a title, a subtitle and a
 * two-column table. Each bar gives one row, in the chart's bar order.
 */
#include "output/ChartReport.h"

#include "stats/StatCsv.h"

namespace tarvik {

std::vector<std::string> chartReportLines(const StatSeries& chart, const ChartReportTexts& texts) {
    std::vector<std::string> lines = {texts.title};
    if (!texts.subtitle.empty()) lines.push_back(texts.subtitle);
    lines.push_back("");
    lines.push_back(texts.xHeader + "\t" + texts.yHeader);
    for (const StatBar& bar : chart.Bars)
        lines.push_back(statValueText(bar.X) + "\t" + statValueText(bar.Y));
    return lines;
}

PrintDocument chartReportDocument(const StatSeries& chart, const ChartReportTexts& texts) {
    PrintDocument page;
    page.title = texts.title;
    page.subtitle = texts.subtitle;
    page.columns = {texts.xHeader, texts.yHeader};
    for (const StatBar& bar : chart.Bars)
        page.rows.push_back({statValueText(bar.X), statValueText(bar.Y)});
    return page;
}

} // namespace tarvik
