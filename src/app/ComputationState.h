#pragma once

#include "engine/TicketComputation.h"
#include "generation/PowerballChoice.h"
#include "generation/Random.h"
#include "generation/RowFilters.h"
#include "stats/Statistics.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace tarvik::app {

// The ticket computation's own state, beside the long command it runs as.
struct ComputationState {
    // The random numbers of the computation and the number selection: seeded from the clock at
    // start-up, by the lucky number, and by the replay for each of its passes.
    RandomGenerator Rng;

    std::string computeCaption; // the compute button's caption when idle
    std::int32_t runLimit = 0;
    std::int32_t runs = 0; // candidates tried by the running (or last) computation

    // The candidate shown in the status bar at the next event processing.
    int pendingRow = 0;
    CandidateRow pendingCandidate;

    // The Powerball statistics over the analysis window, made once per snapshot and window.
    PowerballStatistics powerball;
};

} // namespace tarvik::app
