#pragma once

#include <array>
#include <string>
#include <vector>

namespace tarvik::app {

// What the analyses over the history (the replay of the settings over past draws, the similarity
// of draws) leave behind: the report written last, which the command line prints.
struct AnalysesState {
    std::vector<std::string> lastReport; // its lines; empty when no analysis ended with a report
};

// Draws counted by the hits a row has in them, 0..6.
using HitCounts = std::array<long long, 7>;

// What the replay over past draws adds up: the ticket check's tally of every pass (by hits, without
// and with the Powerball), and the passes.
struct BacktestTally {
    std::array<std::array<long long, 3>, 6> sums{};
    long long passes = 0;
};

} // namespace tarvik::app
