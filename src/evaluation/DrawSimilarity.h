#pragma once

#include "draws/DrawFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tarvik {

// Comparing one row with many draws on bit masks (bit n for the number n). The masks stand for
// the row check only where it is a plain count of shared numbers: a row of five distinct whole
// numbers 1..45 against a draw whose five main numbers are distinct numbers 1..45. Everything
// else has mask 0 and is checked text by text, as before.

// The draw's five main numbers as a mask; 0 when they are not five distinct numbers 1..45.
std::uint64_t drawMask(const TDrawRecord& draw);

// The masks of all draws, in file order.
std::vector<std::uint64_t> drawMasks(const DrawList& draws);

// The row's five main-number texts as a mask; 0 unless they are five distinct whole numbers 1..45.
std::uint64_t rowMask(std::span<const std::string_view, 5> texts);

// For the draws from..to-1: adds 1 to shared[h] for each draw sharing h numbers with the row, and
// stops before the first draw whose mask is 0 or that shares `stopAt` or more numbers. Returns
// the index it stopped at (`to` when it went through).
std::size_t tallySharedNumbers(std::span<const std::uint64_t> masks, std::size_t from, std::size_t to,
                               std::uint64_t row, int stopAt, std::array<long long, 7>& shared);

} // namespace tarvik
