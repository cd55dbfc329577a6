#include "generation/PowerballChoice.h"

#include <algorithm>

namespace tarvik {
namespace {

// A refused number's frequency: above every real count, so the rarest mode never offers it again.
// Real counts are kept below it, so a refused number can never tie with one still allowed.
constexpr int RefusedFrequency = 999999;

} // namespace

int choosePowerball(PowerballMode mode, bool notRecent, int recentDraws, const std::array<int, 45>& overdue,
                    const std::array<int, 45>& frequency, RandomGenerator& rng) {
    const int largestOverdue = *std::max_element(overdue.begin(), overdue.end());
    int longest = 1;
    for (int k = 1; k <= 45; ++k)
        if (overdue[static_cast<std::size_t>(k - 1)] == largestOverdue) longest = k;

    std::array<int, 45> freq{};
    for (std::size_t i = 0; i < freq.size(); ++i)
        freq[i] = std::min(frequency[i], RefusedFrequency - 1);
    int rarest = *std::min_element(freq.begin(), freq.end());

    // Every number waiting fewer draws than the exclusion asks for (a short history): the
    // exclusion could accept nothing, so the choice is made without it.
    if (largestOverdue < recentDraws) notRecent = false;

    for (;;) {
        int candidate = longest;
        if (mode == PowerballMode::Random) {
            candidate = rng.Random(45) + 1;
        } else if (mode == PowerballMode::Rarest) {
            for (int k = 1; k <= 45; ++k)
                if (freq[static_cast<std::size_t>(k - 1)] == rarest) candidate = k;
        }
        const auto index = static_cast<std::size_t>(candidate - 1);
        if (!notRecent || overdue[index] >= recentDraws) return candidate;
        freq[index] = RefusedFrequency;
        rarest = *std::min_element(freq.begin(), freq.end());
    }
}

} // namespace tarvik
