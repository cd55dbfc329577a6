/*
 * Writes a chart's bars as CSV text, with each X and Y formatted by statValueText.
 */
#include "stats/StatCsv.h"

#include <charconv>
#include <cmath>

namespace tarvik {

std::string statValueText(double value) {
    // Whole values below 1e15 convert exactly to long long, so 3.0 prints "3"; NaN, infinities and
    // 2.5 go to std::to_chars instead.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string statBarsCsv(const StatSeries& series) {
    std::string text = "number,value\n";
    for (const StatBar& bar : series.Bars)
        text += statValueText(bar.X) + ',' + statValueText(bar.Y) + '\n';
    return text;
}

} // namespace tarvik
