#pragma once

#include "generation/Wheel.h"

#include <optional>
#include <vector>

// What is known about wheels beyond the search: the sizes of the best wheels known, and designs
// that reach them where a construction exists.
namespace tarvik {

// The best known size of a wheel with rows of k numbers over v numbers, where the table has one.
// A wheel "t if t" is a covering design; the sizes are the covering numbers C(v, 5, 3) and
// C(v, 5, 4) of the La Jolla Covering Repository (D. Gordon, https://www.ccrwest.org/cover.html),
// listed only where they are proven minimums: C(v, 5, 4) for 8 to 12 numbers (20, 30, 51, 66,
// 113) and C(17, 5, 3) = 68, met by the Steiner system S(3, 5, 17).
std::optional<int> bestKnownWheelRows(int v, int k, WheelClass g);

// Rows to start the search from, or nothing; the search completes them with its greedy cover where
// they leave m-subsets uncovered. For rows of five and "3 if 3": the 68 circles of the inversive
// plane of order 4 (the Steiner system S(3, 5, 17), every three of 17 points on exactly one
// circle) on the first 17 numbers; over fewer numbers, every circle with at least three of them,
// filled up to five.
std::optional<std::vector<WheelMask>> knownWheelDesign(int v, int k, WheelClass g);

} // namespace tarvik
