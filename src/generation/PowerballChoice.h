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

} // namespace tarvik
