#pragma once

#include "generation/RowFilters.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tarvik::test {

// A random candidate row: five different numbers 1..45 ascending with their cross sum, a Powerball
// 1..45, and the numbers as bits. `pick(low, high)` gives a random whole number from low to high.
template <class Pick> std::pair<CandidateRow, std::uint64_t> randomCandidate(Pick&& pick) {
    CandidateRow row;
    std::uint64_t used = 0;
    for (std::size_t k = 0; k < 5;) {
        const int n = pick(1, 45);
        if (used & (std::uint64_t{1} << n)) continue;
        used |= std::uint64_t{1} << n;
        row.numbers[k++] = n;
        row.crossSum += n;
    }
    std::sort(row.numbers.begin(), row.numbers.end());
    row.powerball = pick(1, 45);
    return {row, used};
}

} // namespace tarvik::test
