#pragma once

#include "generation/Random.h"
#include "generation/Ticket.h"

#include <array>
#include <string>
#include <string_view>

namespace tarvik {

// The weighted number list of the number-selection dialog, index 1..45 (0 unused).
struct NumberList {
    std::array<bool, 46> ticked{};
    std::array<std::string, 46> weights{};
};

// A list file (".vlw"): 45 lines with CR LF, line i the weight of number i when it is ticked (a
// ticked number without a weight is written as 1), empty when not. Returns the file's bytes.
std::string formatNumberListFile(NumberList& list);
// Reads the lines back (lines missing at the end read as empty): a non-empty line ticks the
// number with that weight; an empty line unticks it and sets its weight to "1".
void parseNumberListFile(std::string_view decodedText, NumberList& list);

// The row editor: the ticked numbers, lowest first, go into the row's number fields from field 1
// on (at most five; fields beyond the count keep their content); the field after the last one
// written (the Powerball field after five) gets Random(44) + 1 when it is empty. Nothing ticked:
// number field 1 gets it when empty.
RowTexts applyRowSelection(const RowTexts& row, const std::array<bool, 46>& ticked, RandomGenerator& rng);

} // namespace tarvik
