#pragma once

#include "generation/GenerationSettings.h"
#include "generation/Random.h"

#include <array>

namespace tarvik {

// Chooses a candidate's Powerball from 1..45. overdue[k-1] and frequency[k-1] are the values of
// the Powerball overdue and frequency statistics for k (whole numbers).
//  - random: Random(45) + 1; rarest: the highest k of the lowest frequency; longest overdue: the
//    highest k of the largest overdue value.
//  - with the recent-draw exclusion, a candidate whose overdue value is below recentDraws is
//    refused; a refused number's frequency becomes 999999, so the rarest mode moves on, and the
//    choice repeats (the random mode draws again).
//  - when every number would be refused, the choice is made without the exclusion.
int choosePowerball(PowerballMode mode, bool notRecent, int recentDraws, const std::array<int, 45>& overdue,
                    const std::array<int, 45>& frequency, RandomGenerator& rng);

// The same choice, for many candidates on the same statistics: what the rules look for in them
// is worked out once.
class PowerballChooser {
  public:
    PowerballChooser() = default;
    PowerballChooser(const std::array<int, 45>& overdue, const std::array<int, 45>& frequency);
    int choose(PowerballMode mode, bool notRecent, int recentDraws, RandomGenerator& rng) const;

  private:
    std::array<int, 45> overdue_{};
    std::array<int, 45> frequency_{}; // kept below the refusal mark
    int largestOverdue_ = 0;
    int longest_ = 1;      // the highest number of the largest overdue value
    int rarest_ = 0;       // the lowest frequency
    int rarestNumber_ = 1; // the highest number of that frequency
};

} // namespace tarvik
