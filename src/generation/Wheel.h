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
// The longest rows the search takes (the games' most main numbers).
constexpr int WheelMaxRowSize = 7;
// The most rows a wheel may need by its lower bound: beyond them it is refused before the search
// (834 ticket files of twelve rows). The wheel found may have more: 45 numbers "4 if 5" need at
// least 6079 rows and get some 19,600 in 2 seconds' budget.
constexpr std::int64_t WheelMaxRows = 10'000;

// Rows of a wheel over v numbers, as bit masks of positions 0..v-1 (bit i = the i-th number).
using WheelMask = std::uint64_t;

// The lower bound on the rows of any wheel of the class over v numbers: Schönheim's bound when
// t = m, otherwise the m-subsets divided by the most one row can cover (rounded up).
std::int64_t wheelLowerBound(int v, WheelClass g);

// The classes offered for v numbers: every t if m with m <= v whose bound stays below
// `maxRows`, so the search stays short and the result fits a handful of ticket files.
std::vector<WheelClass> sensibleWheelClasses(int v, std::int64_t maxRows = 600);

// How many m-subsets of the v numbers no row covers (0: the guarantee holds). Exact: every
// m-subset is checked.
std::int64_t uncoveredSubsets(int v, WheelClass g, std::span<const WheelMask> rows);

// The share of m-subsets the rows cover, 0..1.
double coveredShare(int v, WheelClass g, std::span<const WheelMask> rows);

// Work units per second of a search's time: the seconds a caller gives become a budget of work
// at this fixed rate, so the same seed and seconds give the same wheel however busy the machine.
// A current desktop core does two to four times as many (the largest wheels the fewest), so the
// budget takes well under its seconds of processor time.
inline constexpr double WheelWorkPerSecond = 6.0e7;

struct WheelOptions {
    std::uint64_t seed = 1;
    // The time budget, turned into work units (WheelWorkPerSecond); the clock never ends a
    // search, so the wheel does not depend on the machine's speed or load.
    double seconds = 2.0;
    // Work units for the whole search (greedy cover, local search and exact check); 0 derives
    // them from `seconds`.
    std::int64_t workBudget = 0;
    // Polled now and then (every few hundred moves); returning true stops the search, which
    // then returns the smallest wheel found so far. It may process window events.
    std::function<bool()> poll;
    // Told the size of every smaller complete wheel found.
    std::function<void(int rows)> improved;
};

struct WheelResult {
    std::vector<WheelMask> rows;  // ascending by the numbers they hold
    int greedyRows = 0;           // the size of the plain greedy cover
    std::int64_t bound = 0;       // the lower bound
    std::optional<int> bestKnown; // the best known size, where the table has one
    bool verified = false;        // every m-subset checked and covered
    bool stopped = false;         // ended by poll
    std::int64_t moves = 0;       // local-search moves made
    std::int64_t work = 0;        // work units spent, at most the budget but for the cover itself
};

// Generic over the row size k (1 <= k <= WheelMaxRowSize, k <= v <= WheelMaxNumbers,
// 1 <= t <= m <= k): what the original game's functions below are for k = 5.

// Why the arguments make no wheel the search takes, or nothing: sizes outside the ranges above,
// or a lower bound above WheelMaxRows ("45 numbers need at least 1221759 rows for 5/5, more than
// the 10000 a wheel may have").
std::optional<std::string> wheelRowsProblem(int v, int k, WheelClass g);
std::int64_t wheelRowsLowerBound(int v, int k, WheelClass g);
std::vector<WheelMask> greedyWheelRows(int v, int k, WheelClass g);
// The search: a start (the better of a greedy cover and a known design), then simulated
// annealing over row exchanges that tries to cover all m-subsets with one row fewer each time
// it succeeds, then an exact check. Throws std::invalid_argument where wheelRowsProblem names a
// problem.
WheelResult searchWheelRows(int v, int k, WheelClass g, const WheelOptions& options = {});

// The original game (rows of five). Throws std::invalid_argument for v outside 5..45 or a class
// outside 1 <= t <= m <= 5, and for a wheel above WheelMaxRows.
WheelResult searchWheel(int v, WheelClass g, const WheelOptions& options = {});

// The plain greedy cover alone (every step takes the row that covers most uncovered
// m-subsets, ties to the first row in order).
std::vector<WheelMask> greedyWheel(int v, WheelClass g);

// The player's numbers of one row, ascending; `numbers` ascending, as many as the wheel's v.
std::array<int, 5> wheelRowNumbers(WheelMask row, std::span<const int> numbers);

} // namespace tarvik
