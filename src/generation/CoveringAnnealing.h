#pragma once

#include "generation/Wheel.h"

#include <cstdint>
#include <vector>

// The local search for wheels "t if t" (covering designs: every t-subset of the v numbers inside at
// least one row of k): simulated annealing over exchanges of one number, with an index of the rows
// that hold each (t-1)-subset, so a move costs a few dozen steps however many rows the wheel has.
namespace tarvik {

struct CoveringSearchOutcome {
    bool stopped = false;   // ended by the caller's poll
    std::int64_t moves = 0; // moves made
    std::int64_t work = 0;  // work units spent
};

// From the complete wheel `best` down towards `goal` rows within `budget` work units: with one row
// fewer than the best complete wheel, moves lower the number of uncovered t-subsets until none is
// left; the wheel is kept and the row that covers least on its own is dropped. `best` ends as the
// smallest complete wheel found. Deterministic for the seed and the budget.
CoveringSearchOutcome annealCovering(int v, int k, int t, std::int64_t goal, std::int64_t budget,
                                     const WheelOptions& options, std::vector<WheelMask>& best);

} // namespace tarvik
