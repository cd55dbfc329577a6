#pragma once

#include "stats/Binomial.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tarvik {

// Every outcome of one draw: C(45, 5) main draws times 45 Powerballs.
constexpr std::uint64_t MainDrawCount = binomial(45, 5);
constexpr std::uint64_t DrawOutcomeCount = MainDrawCount * 45; // 54,979,155

// The prize classes of one row, best first.
enum class HitClass { FivePB, Five, FourPB, Four, ThreePB, Three, TwoPB, OnePB, PBOnly };
constexpr std::size_t HitClassCount = 9;

// "5+PB", "5", "4+PB" ... "1+PB", "PB".
const char* hitClassName(HitClass c);

// A row of a ticket: five distinct numbers 1..45 and a Powerball 1..45.
struct OddsRow {
    std::array<int, 5> numbers{};
    int powerball = 0;
};

// The chance of one class: favourable outcomes out of `total`. For a ticket too large for the exact
// count the rows are taken as independent: the chance is 1 - (1 - favourable/total)^rows, which no
// small fraction holds; `independentRows` then gives the exponent.
struct ClassOdds {
    std::uint64_t favourable = 0;
    std::uint64_t total = DrawOutcomeCount;
    std::uint64_t independentRows = 0; // 0: exact

    double probability() const;
    // X of "1 in X", rounded to a whole number (halves to the even neighbour); empty when the
    // class cannot occur.
    std::optional<std::uint64_t> oneIn() const;
    // "favourable/total" in lowest terms, or "1-(1-a/b)^n" for independent rows.
    std::string fraction() const;
};

struct TicketOdds {
    std::array<ClassOdds, HitClassCount> classes{};
    bool independent = false; // the rows were taken as independent (too many for the exact count)
    std::size_t rows = 0;
};

// Checks and takes a row; empty when the numbers are not five distinct values 1..45 or the
// Powerball is not 1..45.
std::optional<OddsRow> makeOddsRow(const std::array<int, 5>& numbers, int powerball);

// The chance, for one draw, that at least one of the rows lands in each class. Up to `exactLimit`
// rows are counted exactly over every outcome of the draw, overlaps between the rows included;
// more rows are taken as independent. An empty ticket gives the odds of one row.
TicketOdds ticketOdds(std::span<const OddsRow> rows, std::size_t exactLimit = 64);

} // namespace tarvik
