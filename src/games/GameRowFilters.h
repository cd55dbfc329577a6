#pragma once

#include "games/Game.h"
#include "games/GameEvaluation.h"
#include "generation/GenerationSettings.h"
#include "generation/RowFilterTable.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The row filters of the ticket computation for a game of any matrix: the same filters, switches
// and values as the original game's (RowFilterTable), each given a meaning for k of 1..N main
// numbers. CONTRIBUTING.md has the table of what each one means and its range.
namespace tarvik {

// A set of numbers 0..127 as bits: the main numbers of a row or of a draw.
struct GameNumberSet {
    std::array<std::uint64_t, 2> words{};

    void add(int n) { words[static_cast<std::size_t>(n >> 6)] |= std::uint64_t{1} << (n & 63); }
    bool has(int n) const { return ((words[static_cast<std::size_t>(n >> 6)] >> (n & 63)) & 1u) != 0; }
    int size() const { return std::popcount(words[0]) + std::popcount(words[1]); }
    // A row shares few numbers with a draw, mostly none or one: clearing the lowest bit per shared
    // number is quicker than a full count where the processor has no count instruction.
    friend int sharedCount(const GameNumberSet& a, const GameNumberSet& b) {
        int shared = 0;
        for (std::uint64_t low = a.words[0] & b.words[0]; low != 0; low &= low - 1)
            ++shared;
        for (std::uint64_t high = a.words[1] & b.words[1]; high != 0; high &= high - 1)
            ++shared;
        return shared;
    }
    friend bool operator==(const GameNumberSet&, const GameNumberSet&) = default;
};
GameNumberSet mainNumberSet(const GameDraw& draw);

// The draws a computation of the era over the days from..to counts, in date order: those of the
// era's matrix in that span.
std::vector<GameDraw> gameWindowDraws(const GameEra& era, std::span<const GameDraw> draws, std::int32_t from,
                                      std::int32_t to);
// Where the draws (in date order) from `day` on begin: the window's first draw among the matrix's.
std::size_t firstDrawFrom(std::span<const GameDraw> draws, std::int32_t day);

// The settings as the filters use them for one matrix: the original's switches as they stand,
// their values carried over to k of N (see gameFilterSettings), and the filters the matrix
// leaves without a meaning switched off.
struct GameFilterSettings {
    int mainCount = 5;
    // The overlap between the rows of the ticket.
    bool limitMaxOverlap = false, limitMinOverlap = false, overlapPerRow = false;
    int maxOverlap = 0, minOverlap = 0;
    bool forcePair = false;
    bool noGroups = false;
    int crossSumMin = 0, crossSumMax = 0;
    std::array<bool, 3> limitRecent{}; // the last draw, the one before, the one before that
    std::array<int, 3> maxRecent{};
    bool minEvenOn = false;
    int minEven = 0;
    bool minOddOn = false;
    int minOdd = 0;
    bool noHistoryHit = false;
    int historyHitSize = 0;
    bool bonusInOverlap = false; // equal picked bonus numbers add to the history filters' score
    bool noRecentHit = false;
    int recentHitSize = 0;
    int recentDraws = 0; // the recent-hit filter's draws, counted back from the newest one
    bool minPrimesOn = false;
    int minPrimes = 0;
    // The place among the picked bonus numbers of one that counts among the primes too: a bonus
    // number from a drum of the main numbers' own range (the original game's Powerball); none: -1.
    int primeBonusPlace = -1;
    std::array<bool, RowFilterCount> usable{}; // false: the filter has no meaning for the matrix

    friend bool operator==(const GameFilterSettings&, const GameFilterSettings&) = default;
};

// The original's settings carried over to the era's matrix of k of 1..N:
//  - cross sum: each bound keeps its share of the combinations of 5 of 45 it cuts off, as the
//    same share of the combinations of k of N (a quantile of the cross-sum distribution);
//  - even, odd and the row overlaps: counts over five numbers, scaled to k (rounded, half up);
//    primes: a count over six numbers (the original counts the Powerball), scaled to k;
//  - history and recent hits: the same distance from a full match, size + (k - 5);
//  - the recent-draw limits, the pair and the groups: as they stand (0..k).
GameFilterSettings gameFilterSettings(const GameEra& era, const TGenerationSettings& settings);

// What a filter means for a matrix, the range of its value there, and why it is off when the
// matrix gives it no sound meaning (English; the window translates it).
struct GameFilterRule {
    RowFilter filter = RowFilter::Pair;
    std::string meaning;
    int low = 0, high = 0; // the range of its value; both 0 for a plain switch
    std::optional<std::string> offReason;
};
// The one bonus number drawn from a drum of the main numbers' own range (the original game's
// Powerball): it counts among a row's primes and has its neighbours preferred. None elsewhere.
const BonusPool* bonusOfMainRange(const GameEra& era);

// The rules of every filter of RowFilterTable, in its order.
std::vector<GameFilterRule> gameFilterRules(const GameEra& era);

// How many k-subsets of 1..n have each cross sum (index: the sum, 0 .. the largest).
std::vector<std::uint64_t> crossSumCounts(int k, int n);
// A bound of the original's cross-sum filter as the same quantile of k of N.
int mappedCrossSumMin(int k, int n, int originalMin);
int mappedCrossSumMax(int k, int n, int originalMax);

// A candidate row: its main numbers (ascending, `count` of them, and as a set), its cross sum and
// its picked bonus numbers (pool by pool, as in a GameRow).
struct GameCandidate {
    std::array<int, MaxMainNumbers> numbers{};
    int count = 0;
    GameNumberSet main;
    int crossSum = 0;
    std::array<int, MaxBonusNumbers> bonus{};
    int bonusCount = 0;
};
GameCandidate gameCandidate(const GameRow& row);

// The draws the history filters compare a candidate with (the draws of the computation's window,
// in date order): their main numbers as sets and their picked bonus numbers.
class GameHistoryIndex {
  public:
    GameHistoryIndex(const GameEra& era, std::span<const GameDraw> draws);

    // True when none of the draws at positions from..to-1 reaches the score `size`: the main
    // numbers in common, plus the equal picked bonus numbers of each pool when `bonusCounts`.
    bool passes(const GameCandidate& c, std::size_t from, std::size_t to, int size, bool bonusCounts) const;
    bool passes(const GameCandidate& c, std::size_t from, int size, bool bonusCounts) const {
        return passes(c, from, main_.size(), size, bonusCounts);
    }
    std::size_t size() const { return main_.size(); }

  private:
    std::vector<GameNumberSet> main_;
    std::vector<std::array<std::uint8_t, MaxBonusNumbers>> bonus_;
    std::vector<std::pair<int, int>> pools_; // the picked pools: first place, count
};

// What the filters compare a candidate with besides the settings.
struct GameFilterContext {
    std::span<const GameNumberSet> earlierRows; // the rows finished before this one
    std::array<GameNumberSet, 3> recentDraws{}; // the last draw's main numbers and two before
    const GameHistoryIndex* history = nullptr;  // none: the history filters pass every row
    // The history filters see this many of the index's first draws (all of them by default): the
    // history filter from `historyStart` on (the analysis window's first draw), the recent-draws
    // filter the newest of them wherever the window starts.
    std::size_t historyDraws = std::numeric_limits<std::size_t>::max();
    std::size_t historyStart = 0;
};

// Each filter's test of a candidate; a filter that is off, or has no meaning for the matrix,
// passes every row.
bool gameFilterActive(RowFilter filter, const GameFilterSettings& s);
bool passesGameFilter(RowFilter filter, const GameCandidate& c, const GameFilterContext& context,
                      const GameFilterSettings& s);
bool passesGameTicketOverlap(const GameCandidate& c, std::span<const GameNumberSet> earlierRows,
                             const GameFilterSettings& s);
// The whole chain: the ticket overlap, then the filters in the table's order.
bool passesGameRowFilters(const GameCandidate& c, const GameFilterContext& context,
                          const GameFilterSettings& s);

// The numbers a filter counts in a row when it asks for a least count of a kind (the even, the odd,
// the prime numbers); nothing for the other filters.
const GameNumberSet* gameFilterKind(RowFilter filter);

// The test of the filters that the main numbers decide alone (all but the history filters), on a
// combination as the coverage count visits it: its numbers as a set and its cross sum.
bool gameMainKeeps(RowFilter filter, const GameNumberSet& main, int crossSum,
                   const std::array<GameNumberSet, 3>& recentDraws, const GameFilterSettings& s);

} // namespace tarvik
