#pragma once

#include "generation/Wheel.h"

#include <optional>
#include <string_view>
#include <vector>

// What is known about wheels beyond the search: the sizes of the best wheels known, and designs
// that reach them where a construction exists.
namespace tarvik {

// The best known size of a wheel with rows of k numbers over v numbers, where the table has one.
// A wheel "t if t" is a covering design; the sizes are the covering numbers C(v, k, t) for rows of
// five and six, "2 if 2" to "4 if 4", up to 25 numbers, from the program's table
// data/wheels/covering-records.csv (the La Jolla Covering Repository's table, and the OEIS for the
// proven C(v, 5, 4)): facts to measure the search against, not designs.
std::optional<int> bestKnownWheelRows(int v, int k, WheelClass g);

// Whether that size is proven to be the fewest rows possible.
bool bestKnownWheelRowsProven(int v, int k, WheelClass g);

// The table as shipped (CSV: v,k,t,best_known,lower_bound,schoenheim,exact,source).
std::string_view wheelRecordsText();

// Rows to start the search from, or nothing; the search completes them with its greedy cover where
// they leave m-subsets uncovered. For rows of five and "3 if 3": the 68 circles of the inversive
// plane of order 4 (the Steiner system S(3, 5, 17), every three of 17 points on exactly one
// circle) on the first 17 numbers; over fewer numbers, every circle with at least three of them,
// filled up to five.
std::optional<std::vector<WheelMask>> knownWheelDesign(int v, int k, WheelClass g);

} // namespace tarvik
