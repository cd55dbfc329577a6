#pragma once

#include "draws/DrawFile.h"
#include "i18n/MessageTable.h"
#include "stats/StatSeries.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvik {

// The statistics over the draw history, as plain functions. Each takes the draws in file order and
// the analysis window (start and end date as day counts, compared with every record's Date as
// stated per statistic; the end date is always inclusive) and returns the new chart content. The
// caller reads the pickers, reads the draw file, switches pages and shows the cursor.
//
// Numbers outside 1..45 are never counted as numbers; cross sums are the plain sums of the five
// main-number bytes, whatever their values.

struct StatResult {
    std::vector<StatBar> Bars;
    ValueAxis Axis;
    // The new category-axis title; no value where the chart keeps the title it has (the titles that
    // show an average are left alone when no draw was counted).
    std::optional<std::string> Title;
    int DrawCount = 0; // draws inside the window

    // Puts the result on the chart: bars and axis replaced, the title only when there is one.
    void applyTo(StatSeries& chart) const;
};

// Number distribution (`SpeedButton2Click`): draws with start <= Date <= end. 45 bars, X = 1..45,
// Y = how often X was drawn as a main number, prime colours; axis fixed from the smallest to the
// largest count. Title: entry 46, five blanks, entry 32, ": ", draw count, four blanks, entry 43,
// ": ", average cross sum.
StatResult numberDistribution(const DrawList& draws, double start, double end, const MessageTable& messages);

// Powerball frequency (`SpeedButton3Click`): draws with start <= Date <= end. 45 bars, Y = how
// often X was the Powerball, series colour; axis fixed from the smallest to the largest count.
// Title: entry 47.
StatResult powerballFrequency(const DrawList& draws, double start, double end, const MessageTable& messages);

// Overdue numbers (`Button5Click`): draws with start < Date <= end. 45 bars, Y = 1 for a number of
// the last counted draw, k + 1 for one last drawn k counted draws earlier, 1 + draw count for one
// never drawn; prime colours; axis fixed from the smallest to the largest gap. Title: entry 26.
StatResult overdueNumbers(const DrawList& draws, double start, double end, const MessageTable& messages);

// Powerball overdue (`Button8Click`): draws with start < Date <= end. Like the overdue numbers for
// the Powerball, except that a value never drawn has the draw count itself as its gap; series
// colour. Title: entry 10.
StatResult powerballOverdue(const DrawList& draws, double start, double end, const MessageTable& messages);

// The four statistics above for a window whose end moves forward, as the computation runs them
// pass after pass in an analysis: on a snapshot sorted by date, each keeps what its window added
// up to, and a later call with the same snapshot and start date and a later end adds only the
// draws the window gained. Any other call starts again. Results equal the plain functions'.
class CarriedStatistics {
  public:
    CarriedStatistics();
    ~CarriedStatistics();
    CarriedStatistics(const CarriedStatistics&) = delete;
    CarriedStatistics& operator=(const CarriedStatistics&) = delete;

    StatResult numberDistribution(const std::shared_ptr<const DrawList>& draws, double start, double end,
                                  const MessageTable& messages);
    StatResult powerballFrequency(const std::shared_ptr<const DrawList>& draws, double start, double end,
                                  const MessageTable& messages);
    StatResult overdueNumbers(const std::shared_ptr<const DrawList>& draws, double start, double end,
                              const MessageTable& messages);
    StatResult powerballOverdue(const std::shared_ptr<const DrawList>& draws, double start, double end,
                                const MessageTable& messages);

    // True when the snapshot's dates ascend and all of them are numbers: windows are then found
    // by binary search. Checked once per snapshot.
    bool sortedSnapshot(const std::shared_ptr<const DrawList>& snapshot);
    // Tells what a check of the whole snapshot found out already: its dates are finite and ascend.
    void knownSorted(const std::shared_ptr<const DrawList>& snapshot);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Cross-sum distribution (`SpeedButton9Click`): draws with start < Date <= end. One bar for every
// sum from the smallest to the largest seen (none without draws), Y = how many draws had that
// sum, series colour; automatic axis. Title: entry 56, five blanks, entry 53 directly followed by
// the draw count, four blanks, entry 43, ": ", average cross sum.
StatResult crossSumDistribution(const DrawList& draws, double start, double end,
                                const MessageTable& messages);

// Ticket number distribution (`Button6Click`): the ticket's 72 field texts in row order (each
// row's five main numbers, then its Powerball). Reading stops at the first text that is not a
// whole number; values 1..45 are counted. 45 bars, prime colours, axis fixed from the smallest to
// the largest count. Title: entry 25. DrawCount stays 0.
StatResult ticketDistribution(std::span<const std::string> fields, const MessageTable& messages);

// Group statistics: how often runs of consecutive numbers were drawn together, over the draws
// with start < Date <= end.
enum class GroupKind {
    Pairs,     // `Button2Click`: n, n+1; 44 bars X = 1..44, axis fixed to the counters' range
    Triples,   // `Button3Click`: n..n+2; 43 bars X = 1..43, axis fixed to the counters' range
    Quadruples // `Button4Click`: n..n+3 for n = 1..43; 45 bars X = 1..45 (44, 45 always 0), automatic axis
};

struct GroupStatResult : StatResult {
    int GroupCount = 0; // the sum of all counters
    // The eight number bytes of the last counted draw: the group statistics leave them in
    // ShownDraw.Numbers. Empty when no draw was counted (ShownDraw stays as it is).
    std::optional<std::array<std::uint8_t, 8>> LastCountedNumbers;
};

// A group n counts for a draw exactly when the row check (`Zettelcheck`) of the made-up row
// (the group's numbers, "0" in the remaining main places) against the draw gives a HitCount equal
// to the group size: HitCount counts the equal pairs between the five row numbers and draw
// positions 1..5, so a repeated draw number counts once per repetition and a "0" in the row
// matches every 0 byte of the draw. (With well-formed draws that is simply "all of the group's
// numbers were drawn".) Title: entry 53, ": ", draw count, three blanks, the group's entry
// (54, 55, 57), ":" and the group count; it is set even when no draw was counted.
GroupStatResult groupStatistic(GroupKind kind, const DrawList& draws, double start, double end,
                               const MessageTable& messages);

// Total divided by count, rounded to the nearest whole number, halves to the even neighbour.
// Count must be positive.
std::int64_t roundedAverage(std::int64_t total, std::int64_t count);

} // namespace tarvik
