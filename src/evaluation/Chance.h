#pragma once

#include "i18n/MessageTable.h"

#include <string>
#include <vector>

namespace tarvik {

// The odds that a row of five numbers chosen at random from 45 has `hits` (0..5) of the five
// numbers of a draw.
double hitChance(int hits);

// The backtest's comparison with chance: the expected rows per hit count, without and with a
// Powerball hit, for `rows` rows chosen at random.
std::vector<std::string> expectedByChance(const MessageTable& messages, long long rows);

} // namespace tarvik
