#pragma once

#include "output/PrintDocument.h"
#include "stats/StatSeries.h"

#include <string>
#include <vector>

namespace tarvik {

// What a chart's report says besides its bars: the chart's title, a line below it (may be empty)
// and the headers of the two columns (what X and Y stand for).
struct ChartReportTexts {
    std::string title;
    std::string subtitle;
    std::string xHeader;
    std::string yHeader;
};

// The report as text lines: the title, the subtitle when there is one, an empty line, the headers,
// then "X<tab>Y" per bar in bar order, values written as the chart's CSV writes them.
std::vector<std::string> chartReportLines(const StatSeries& chart, const ChartReportTexts& texts);

// The same report as a page: the title, the subtitle, and a two-column table of the bars.
PrintDocument chartReportDocument(const StatSeries& chart, const ChartReportTexts& texts);

} // namespace tarvik
