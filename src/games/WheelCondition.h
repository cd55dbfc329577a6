#pragma once

#include <string>

// The "if" of a wheel's guarantee: "T right if M of the chosen numbers are drawn" holds only in the
// draws where M of them are drawn at all. The chance of that per draw (hypergeometric), beside the
// chance that as many random rows have T right.
namespace tarvik {

struct WheelConditionChance {
    double condition = 0;  // at least M of the chosen numbers among the drawn ones
    double randomRows = 0; // at least one of as many random rows has T right or more
};

// `chosen` numbers of 1..high, `drawn` main numbers a draw, rows of `drawn` numbers; the wheel has
// `rows` rows and guarantees `right` whenever `of` of the chosen numbers are drawn.
WheelConditionChance wheelConditionChance(int high, int drawn, int chosen, int right, int of, int rows);

// "if: 3 of the 10 numbers are drawn in 1 of 12 draws (8.31 %); 6 random rows have 2 right in 1 of
// 4 draws (24.02 %)".
std::string wheelConditionLine(int chosen, int right, int of, int rows, const WheelConditionChance& chance);

} // namespace tarvik
