#include "generation/PowerballChoice.h"

#include <algorithm>

namespace tarvik {
namespace {

// A refused number's frequency: above every real count, so the rarest mode never offers it again.
// Real counts are kept below it, so a refused number can never tie with one still allowed.
constexpr int RefusedFrequency = 999999;

} // namespace

PowerballChooser::PowerballChooser(const std::array<int, 45>& overdue, const std::array<int, 45>& frequency)
    : overdue_(overdue) {
    largestOverdue_ = *std::max_element(overdue.begin(), overdue.end());
    for (int k = 1; k <= 45; ++k)
        if (overdue[static_cast<std::size_t>(k - 1)] == largestOverdue_) longest_ = k;
    for (std::size_t i = 0; i < frequency_.size(); ++i)
        frequency_[i] = std::min(frequency[i], RefusedFrequency - 1);
    rarest_ = *std::min_element(frequency_.begin(), frequency_.end());
    rarestNumber_ = longest_;
    for (int k = 1; k <= 45; ++k)
        if (frequency_[static_cast<std::size_t>(k - 1)] == rarest_) rarestNumber_ = k;
}

int PowerballChooser::choose(PowerballMode mode, bool notRecent, int recentDraws,
                             RandomGenerator& rng) const {
    // Every number waiting fewer draws than the exclusion asks for (a short history): the
    // exclusion could accept nothing, so the choice is made without it.
    if (largestOverdue_ < recentDraws) notRecent = false;

    // Only the rarest mode looks at the frequencies; the others draw or take the same number again.
    if (mode != PowerballMode::Rarest)
        for (;;) {
            const int candidate = mode == PowerballMode::Random ? rng.Random(45) + 1 : longest_;
            if (!notRecent || overdue_[static_cast<std::size_t>(candidate - 1)] >= recentDraws)
                return candidate;
        }

    // The frequencies change only when a number is refused; they are copied then.
    std::array<int, 45> freq{};
    bool refusedAny = false;
    int rarest = rarest_;
    for (;;) {
        int candidate = rarestNumber_;
        if (refusedAny)
            for (int k = 1; k <= 45; ++k)
                if (freq[static_cast<std::size_t>(k - 1)] == rarest) candidate = k;
        const auto index = static_cast<std::size_t>(candidate - 1);
        if (!notRecent || overdue_[index] >= recentDraws) return candidate;
        if (!refusedAny) {
            freq = frequency_;
            refusedAny = true;
        }
        freq[index] = RefusedFrequency;
        rarest = *std::min_element(freq.begin(), freq.end());
    }
}

int choosePowerball(PowerballMode mode, bool notRecent, int recentDraws, const std::array<int, 45>& overdue,
                    const std::array<int, 45>& frequency, RandomGenerator& rng) {
    return PowerballChooser(overdue, frequency).choose(mode, notRecent, recentDraws, rng);
}

} // namespace tarvik
