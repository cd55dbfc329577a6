#pragma once

#include "games/Game.h"
#include "games/GameEvaluation.h"

// How many other players likely play the same main numbers: a weight, 1 for an average row, from
// the patterns players are known to favour (dates: numbers up to 31 and up to 12; favourite numbers
// such as 7; arithmetic runs such as 1-2-3-4-5-6; all numbers in one decade; a line of the play
// slip; the last draw played again; neighbours on the slip). It says nothing about the chance of
// winning, which is the same for every row: only with how many others a win is shared.
namespace tarvik {

// The numbers a line of the play slip holds (most slips lay the numbers out in lines of ten).
inline constexpr int SlipWidth = 10;

// The row's weight: about how many times as many players choose its main numbers as choose an
// average row. `last` is the newest draw, or null.
double rowPopularity(const GameEra& era, const GameRow& row, const GameDraw* last);

} // namespace tarvik
