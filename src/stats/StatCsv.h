#pragma once

#include "stats/StatSeries.h"

#include <string>

namespace tarvik {

// The bars of a chart as CSV: the header line "number,value", then one line "X,Y" per bar in bar
// order, each ended by a line feed. Whole values are written without a fraction, others with as
// many digits as they need.
std::string statBarsCsv(const StatSeries& series);

// A bar's value as the CSV writes it: whole values without a fraction, others with as many digits
// as they need.
std::string statValueText(double value);

} // namespace tarvik
