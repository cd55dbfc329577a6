#pragma once

#include "draws/DrawFile.h"
#include "generation/RowFilters.h"
#include "stats/StatSeries.h"
#include "stats/Statistics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarvik::app {

// What the statistics leave behind: the chart, the analysis window they used, and what they and
// the commands derive from a draw snapshot.
struct StatisticsState {
    StatSeries Series;    // the chart: the result of the statistic that ran last
    double StartDate = 0; // analysis start date variable
    double EndDate = 0;   // analysis end date variable
    // What the chart's report says of the bars: rows of the ticket after the search, numbers after
    // a statistic; the search adds its date range below the title.
    bool chartShowsRows = false;
    std::string chartSubtitle;

    // The window statistics the computation runs for every pass of an analysis.
    CarriedStatistics carried;

    // What the commands derive from a draw snapshot, made once per snapshot and when first needed.
    struct SnapshotIndex {
        std::weak_ptr<const DrawList> draws;
        bool sorted = false; // dates ascending, all of them numbers: draws are found by binary search
        std::shared_ptr<const HistoryIndex> history;
    };
    SnapshotIndex snapshot;
};

} // namespace tarvik::app
