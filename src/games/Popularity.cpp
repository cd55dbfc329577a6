// The popularity of a row from the patterns players favour.
#include "games/Popularity.h"

#include "stats/Binomial.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvik {
namespace {

// How much more often than an average number players choose n: birthdays (up to 31, more so the
// months up to 12) and the favourite numbers.
double numberWeight(int n) {
    double weight = 1.0;
    if (n <= 31) weight += 0.25;
    if (n <= 12) weight += 0.2;
    if (n == 7) weight += 0.5;
    if (n == 3 || n == 9 || n == 11 || n == 13 || n == 17 || n == 23) weight += 0.1;
    return weight;
}

// The mean over every row of k of 1..high of the product of its numbers' weights: the elementary
// symmetric polynomial of degree k of the weights over C(high, k).
double meanRowWeight(int high, int k) {
    std::vector<double> e(static_cast<std::size_t>(k) + 1, 0.0);
    e[0] = 1.0;
    for (int n = 1; n <= high; ++n)
        for (int j = k; j >= 1; --j)
            e[static_cast<std::size_t>(j)] += e[static_cast<std::size_t>(j) - 1] * numberWeight(n);
    return e[static_cast<std::size_t>(k)] / static_cast<double>(binomial(high, k));
}

bool allSame(const std::vector<int>& values) {
    return std::adjacent_find(values.begin(), values.end(), std::not_equal_to<>()) == values.end();
}

// The patterns of the whole row, as a factor: a few rows that many players share.
double patternFactor(const std::vector<int>& row, const GameDraw* last) {
    double factor = 1.0;
    std::vector<int> steps, decades, columns, slipLines, diagonals, antiDiagonals;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) steps.push_back(row[i] - row[i - 1]);
        decades.push_back(row[i] / 10);
        columns.push_back((row[i] - 1) % SlipWidth);
        slipLines.push_back((row[i] - 1) / SlipWidth);
        diagonals.push_back((row[i] - 1) / SlipWidth - (row[i] - 1) % SlipWidth);
        antiDiagonals.push_back((row[i] - 1) / SlipWidth + (row[i] - 1) % SlipWidth);
    }
    if (allSame(steps)) factor *= steps.front() == 1 ? 2000.0 : 150.0; // 1-2-3-4-5-6, 5-10-15-...
    if (allSame(steps) && row.front() == steps.front()) factor *= 2.0; // the table of a number
    if (allSame(decades) || allSame(slipLines)) factor *= 4.0;
    if (allSame(columns) || allSame(diagonals) || allSame(antiDiagonals)) factor *= 30.0;
    if (row.back() <= 31) factor *= 2.0;
    if (row.back() <= 12) factor *= 3.0;
    int neighbours = 0;
    for (const int step : steps)
        neighbours += step == 1 ? 1 : 0;
    factor *= std::pow(1.15, neighbours);
    if (last) {
        int shared = 0;
        for (const int n : row)
            shared += std::find(last->mainNumbers().begin(), last->mainNumbers().end(), n) !=
                              last->mainNumbers().end()
                          ? 1
                          : 0;
        if (shared == static_cast<int>(row.size()))
            factor *= 500.0;
        else if (shared + 1 == static_cast<int>(row.size()))
            factor *= 3.0;
    }
    return factor;
}

} // namespace

double rowPopularity(const GameEra& era, const GameRow& row, const GameDraw* last) {
    std::vector<int> numbers = row.main;
    std::sort(numbers.begin(), numbers.end());
    if (numbers.empty()) return 1.0;
    double weight = 1.0;
    for (const int n : numbers)
        weight *= numberWeight(n);
    return weight / meanRowWeight(era.mainHigh, era.mainCount) * patternFactor(numbers, last);
}

} // namespace tarvik
