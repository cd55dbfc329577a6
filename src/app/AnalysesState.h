#pragma once

#include <string>
#include <vector>

namespace tarvik::app {

// What the analyses over the history (the replay of the settings over past draws, the similarity
// of draws) leave behind: the report written last, which the command line prints.
struct AnalysesState {
    std::vector<std::string> lastReport; // its lines; empty when no analysis ended with a report
};

} // namespace tarvik::app
