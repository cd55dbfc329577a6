#include "games/WheelCondition.h"

#include "stats/Binomial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tarvik {
namespace {

// C(n, k) as a number to compute chances with; 0 for k outside 0..n.
double choose(int n, int k) {
    return n < 0 ? 0.0 : static_cast<double>(binomial(n, k));
}

// The chance that at least `least` of `marked` numbers of 1..high are among `drawn` drawn.
double atLeast(int high, int drawn, int marked, int least) {
    double chance = 0;
    for (int h = least; h <= drawn && h <= marked; ++h)
        chance += choose(marked, h) * choose(high - marked, drawn - h) / choose(high, drawn);
    return chance;
}

std::string chanceText(double p) {
    if (p <= 0) return "never";
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "in 1 of %.0f draws (%.2f %%)", std::max(1.0, std::round(1 / p)),
                  100 * p);
    return buffer;
}

} // namespace

WheelConditionChance wheelConditionChance(int high, int drawn, int chosen, int right, int of, int rows) {
    WheelConditionChance chance;
    chance.condition = atLeast(high, drawn, chosen, of);
    const double row = atLeast(high, drawn, drawn, right);
    chance.randomRows = -std::expm1(static_cast<double>(rows) * std::log1p(-row));
    return chance;
}

std::string wheelConditionLine(int chosen, int right, int of, int rows, const WheelConditionChance& chance) {
    return "if: " + std::to_string(of) + " of the " + std::to_string(chosen) + " numbers are drawn " +
           chanceText(chance.condition) + "; " + std::to_string(rows) + " random rows have " +
           std::to_string(right) + " right " + chanceText(chance.randomRows);
}

} // namespace tarvik
