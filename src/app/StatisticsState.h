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

    // The index of this snapshot, made anew when the snapshot is another one.
    SnapshotIndex& indexOf(const std::shared_ptr<const DrawList>& draws) {
        const bool same = !snapshot.draws.owner_before(draws) && !draws.owner_before(snapshot.draws) &&
                          snapshot.draws.lock() == draws;
        if (!same) {
            snapshot = SnapshotIndex{};
            snapshot.draws = draws;
            snapshot.sorted = carried.sortedSnapshot(draws); // checked once for both
        }
        return snapshot;
    }
    // The history filter's index of the snapshot, made when first asked for.
    std::shared_ptr<const HistoryIndex> historyIndexOf(const std::shared_ptr<const DrawList>& draws) {
        SnapshotIndex& index = indexOf(draws);
        if (!index.history) index.history = std::make_shared<const HistoryIndex>(*draws);
        return index.history;
    }
};

} // namespace tarvik::app
