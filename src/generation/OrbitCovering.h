#pragma once

#include "generation/Wheel.h"

#include <cstdint>
#include <functional>
#include <vector>

// Wheels "t if t" that a cyclic shift maps onto themselves: the numbers 0..n-1 shifted by one
// (n = v - fixed), the last `fixed` numbers left in place. Such a wheel is a union of orbits of rows
// under the shift, and it covers every t-subset when it covers one t-subset of each orbit, so the
// search chooses among a few thousand orbits to cover a few hundred classes of t-subsets instead of
// among all rows. Many of the best known coverings are of this kind.
namespace tarvik {

struct OrbitCoveringResult {
    std::vector<WheelMask> rows; // the smallest complete wheel found (empty: none)
    std::int64_t moves = 0;
    std::int64_t work = 0;
    bool stopped = false; // ended by the poll
};

// The search within `budget` work units, deterministic for the seed; a wheel of at most `goal` rows
// ends it early, and so does `poll` (asked now and then) returning true. Nothing comes back when the
// orbits are too many to list within the budget.
OrbitCoveringResult searchOrbitCovering(int v, int k, int t, int fixed, std::int64_t goal,
                                        std::int64_t budget, std::uint64_t seed,
                                        const std::function<bool()>& poll = {});

} // namespace tarvik
