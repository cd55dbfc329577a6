#pragma once

#include "generation/GenerationSettings.h"
#include "i18n/MessageTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The weighted list the computation draws candidate numbers from: a number with three entries is
// three times as likely as one with one entry. Entries keep the order in which they were appended
// (also when others are removed), since a draw picks a position. There is no fixed capacity.
struct TSelectionPool {
    std::vector<std::uint8_t> entries;

    int count(int number) const; // entries equal to the number
    int distinctNumbers() const;
};

// The statistics the pool is built from; each returns its bar values in bar order, after the
// caller has run the statistic (which also puts it on the chart).
enum class PoolStatistic { Pairs, Triples, Quadruples, Distribution, Overdue };

// The bar values of one statistic (bar i for number or starting number i + 1) and their
// value-axis range, the largest and the smallest bar, which the preference thresholds divide.
struct StatisticBars {
    std::vector<std::int64_t> values;
    std::int64_t max = 0;
    std::int64_t min = 0;

    std::int64_t range() const { return max - min; }
};
StatisticBars barsOf(std::vector<std::int64_t> values);

struct PoolCallbacks {
    std::function<std::vector<double>(PoolStatistic)> statistic;
    std::function<void(const std::string&)> status; // status-bar panel 1
};

// The five main numbers and the Powerball of one recent draw.
struct RecentDraw {
    std::array<int, 5> numbers{};
    int powerball = 0;
};

// Builds the pool: the preference stages (frequent and rarest pairs, triples, quadruples, frequent
// or rare numbers, overdue numbers, neighbours of the last draw), the base entries, and the
// removal of the recent draws' numbers, month numbers and day numbers. recent[0] is the last
// draw, recent[1] the one before, recent[2] the one before that. Each stage shows its progress
// text (message table) and its bounds line through the callbacks.
TSelectionPool buildSelectionPool(const TGenerationSettings& settings,
                                  const std::array<RecentDraw, 3>& recent, const MessageTable& messages,
                                  const PoolCallbacks& callbacks);

// Rebuilds the pool from a weighted number list (index 1..45): for each ticked number in
// ascending order its weight adds that many entries; an empty weight or a weight of 0 adds one,
// a negative weight none. A weight that is not a whole number, or is above MaxListWeight, is
// refused: the result names the first such number and the pool is left as it was.
inline constexpr std::int32_t MaxListWeight = 100000;
struct WeightedListError {
    int number = 0;
    std::string weight;
};
std::optional<WeightedListError> rebuildSelectionPool(TSelectionPool& pool,
                                                      const std::array<bool, 46>& ticked,
                                                      const std::array<std::string, 46>& weights);

// x = numerator / denominator taken to the nearest integer, halves to the even neighbour;
// exact for every 64-bit numerator (denominator > 0).
std::int64_t nearestHalfEven(std::int64_t numerator, std::int64_t denominator);

} // namespace tarvik
