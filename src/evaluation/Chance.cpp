/*
 * Gives the chance-based expectations for the backtest: the odds of h main-number hits in 5 of 45,
 * scaled by the row count and split by the Powerball's 1 in 45.
 */
#include "evaluation/Chance.h"

#include "i18n/Formats.h"
#include "stats/Binomial.h"

namespace tarvik {

double hitChance(int hits) {
    return static_cast<double>(binomial(5, hits) * binomial(40, 5 - hits)) /
           static_cast<double>(binomial(45, 5));
}

std::vector<std::string> expectedByChance(const MessageTable& messages, long long rows) {
    std::vector<std::string> lines = {"", messages.Get(Msg::ChanceHeading)};
    for (int h = 0; h <= 5; ++h) {
        const double p = hitChance(h) * static_cast<double>(rows);
        lines.push_back(std::to_string(h) + "x\t=> " + formats::formatDecimal(p * 44.0 / 45.0, 2) +
                        "\t\t=> " + formats::formatDecimal(p / 45.0, 2));
    }
    return lines;
}

} // namespace tarvik
