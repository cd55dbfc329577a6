#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvik {

// A wheel's guarantee "t if m": whenever m of the five drawn main numbers are among the player's
// numbers, at least one row of the wheel holds t of them (1 <= t <= m <= 5).
struct WheelClass {
    int t = 0;
    int m = 0;
    bool operator==(const WheelClass&) const = default;
};

// "T/M" as the command line writes it; nothing when the text is not such a class.
std::optional<WheelClass> parseWheelClass(const std::string& text);
std::string formatWheelClass(WheelClass g); // "T/M"

constexpr int WheelMinNumbers = 5;
constexpr int WheelMaxNumbers = 45;

// Rows of a wheel over v numbers, as bit masks of positions 0..v-1 (bit i = the i-th number).
using WheelMask = std::uint64_t;

// The lower bound on the rows of any wheel of the class over v numbers: Schönheim's bound when
// t = m, otherwise the m-subsets divided by the most one row can cover (rounded up).
std::int64_t wheelLowerBound(int v, WheelClass g);

// The classes offered for v numbers: every t if m with m <= v whose bound stays below
// `maxRows`, so the search stays short and the result fits a handful of ticket files.
std::vector<WheelClass> sensibleWheelClasses(int v, std::int64_t maxRows = 600);

// How many m-subsets of the v numbers no row covers (0: the guarantee holds). Exact: every
// m-subset is visited.
std::int64_t uncoveredSubsets(int v, WheelClass g, std::span<const WheelMask> rows);

// The share of m-subsets the rows cover, 0..1.
double coveredShare(int v, WheelClass g, std::span<const WheelMask> rows);

struct WheelOptions {
    std::uint64_t seed = 1;
    // The time budget. The search itself is bounded by work units (see workBudget) derived from
    // it, so the same seed gives the same wheel on any machine fast enough; the wall clock is
    // only a cap for slow machines.
    double seconds = 2.0;
    // Work units for the local search; 0 derives them from `seconds`.
    std::int64_t workBudget = 0;
    // Polled now and then (every few thousand moves); returning true stops the search, which
    // then returns the smallest wheel found so far. It may process window events.
    std::function<bool()> poll;
    // Told the size of every smaller complete wheel found.
    std::function<void(int rows)> improved;
};

struct WheelResult {
    std::vector<WheelMask> rows; // ascending by the numbers they hold
    int greedyRows = 0;          // the size of the plain greedy cover the search started from
    std::int64_t bound = 0;      // wheelLowerBound
    bool verified = false;       // every m-subset checked and covered
    bool stopped = false;        // ended by poll
    std::int64_t moves = 0;      // local-search moves made
};

// The wheel search: a greedy cover, then simulated annealing over row exchanges that tries to
// cover all m-subsets with one row fewer each time it succeeds, then an exact check.
// Throws std::invalid_argument for v outside 5..45 or a class outside 1 <= t <= m <= 5.
WheelResult searchWheel(int v, WheelClass g, const WheelOptions& options = {});

// The plain greedy cover alone (every step takes the row that covers most uncovered
// m-subsets, ties to the first row in order).
std::vector<WheelMask> greedyWheel(int v, WheelClass g);

// The player's numbers of one row, ascending; `numbers` ascending, as many as the wheel's v.
std::array<int, 5> wheelRowNumbers(WheelMask row, std::span<const int> numbers);

} // namespace tarvik
