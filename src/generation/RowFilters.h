#pragma once

#include "draws/DrawFile.h"
#include "generation/GenerationSettings.h"
#include "i18n/MessageTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// A candidate row: five distinct numbers sorted ascending, its Powerball (0 = none) and cross sum.
struct CandidateRow {
    std::array<int, 5> numbers{};
    int powerball = 0;
    int crossSum = 0;
};

// Pairs of equal values between two rows of five numbers (zeros count like any value).
int rowOverlap(const std::array<int, 5>& a, const std::array<int, 5>& b);

// The ticket overlap's limits over a candidate's overlap with each earlier row (at least one), for
// every matrix: with `overlapPerRow` each overlap lies within both limits, otherwise the largest
// reaches the minimum and the smallest stays within the maximum. `s` gives the four switches and
// limits by their names.
template <class Rows, class Overlap, class Limits>
bool overlapLimitsHold(const Rows& earlierRows, Overlap overlap, const Limits& s) {
    bool first = true;
    int hmax = 0, hmin = 0;
    for (const auto& row : earlierRows) {
        const int h = overlap(row);
        if (s.overlapPerRow && (h > s.maxOverlap || h < s.minOverlap)) return false;
        hmax = first ? h : std::max(hmax, h);
        hmin = first ? h : std::min(hmin, h);
        first = false;
    }
    if (first) return true;
    if (s.limitMaxOverlap && s.maxOverlap < hmin) return false;
    if (s.limitMinOverlap && hmax < s.minOverlap) return false;
    return true;
}

// The cheap filters, in the order the search runs them (filters 1-9 and 12 of the search).
// earlierRows: the rows finished before this one (rows 1..r-1), empty rows as five zeros.
bool passesTicketOverlap(const CandidateRow& c, std::span<const std::array<int, 5>> earlierRows,
                         const TGenerationSettings& s);
bool passesForcedPair(const CandidateRow& c, const TGenerationSettings& s);
bool passesNoGroups(const CandidateRow& c, const TGenerationSettings& s);
bool passesCrossSum(const CandidateRow& c, const TGenerationSettings& s);
// How many of the candidate's numbers are among the draw's five main numbers.
int hitsWith(const CandidateRow& c, const std::array<int, 5>& drawNumbers);
bool passesRecentDraw(const CandidateRow& c, const std::array<int, 5>& drawNumbers, bool limitOn,
                      int maximum);
bool passesEven(const CandidateRow& c, const TGenerationSettings& s);
bool passesOdd(const CandidateRow& c, const TGenerationSettings& s);
// The prime filter counts the primes among the numbers and the Powerball.
bool passesPrimes(const CandidateRow& c, const TGenerationSettings& s);
constexpr bool isPrimeNumber(int n) {
    // 47 is no number of the game, but the set the count has always used holds it.
    constexpr std::uint64_t primes = [] {
        std::uint64_t set = 0;
        for (int p : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47})
            set |= std::uint64_t{1} << p;
        return set;
    }();
    return n >= 0 && n < 64 && ((primes >> n) & 1u) != 0;
}

// The draws of the history filters, prepared for fast scoring. A draw's score for a candidate is
// what the row check would count (every pair of equal values between the candidate's numbers and
// the draw's five main numbers), plus 1 when the Powerball counts and equals the draw's.
class HistoryIndex {
  public:
    explicit HistoryIndex(const DrawList& draws);

    // True when no draw with after < Date <= upTo reaches the score `size`.
    bool passes(const CandidateRow& c, double after, double upTo, int size, bool powerballCounts) const;

    std::size_t size() const { return dates_.size(); }

  private:
    // The well-formed draws by the subsets of their main numbers, for one subset size, with or
    // without their Powerball. `positions` holds, rank after rank (the subset's rank among the
    // subsets of its size), the positions of the draws holding the subset, ordered by Powerball
    // byte (with it) and position; `first[rank]` is the first of a rank, and `powerballs` the
    // Powerball byte of each position when the table has it. A candidate is then checked by
    // looking its own subsets up, in time that grows with the logarithm of the history only.
    struct SubsetTable {
        std::vector<std::uint32_t> first;
        std::vector<std::uint32_t> positions;
        std::vector<std::uint8_t> powerballs; // empty without the Powerball
        // Without the Powerball: per rank, its first position (low half) and its last (high half),
        // the first 0xffffffff for a rank no draw holds. Most windows are decided by the ends.
        std::vector<std::uint64_t> ends;
        bool usable = false; // false: positions would not fit 32 bits, the window is scanned
        // With the Powerball, a bit per hashed key (rank * 256 + Powerball byte), set for the keys
        // the draws hold: a clear bit answers that no draw holds the subset without reaching into
        // the positions.
        std::vector<std::uint64_t> present;
        int presenceShift = 64;
        std::uint64_t presenceBit(std::uint64_t key) const {
            return (key * 0x9E3779B97F4A7C15u) >> presenceShift;
        }
        // True when a draw at a position in [from, to) holds one of the subsets the `picks` take
        // from `values` (with the Powerball byte `powerball`, ignored by a table without it).
        bool holdsAny(const std::array<int, 5>& values, std::span<const unsigned> picks, int powerball,
                      std::size_t from, std::size_t to) const;
        bool holdsAnyByEnds(const std::array<int, 5>& values, std::span<const unsigned> picks,
                            std::size_t from, std::size_t to) const;
        // Whether a position of the range begin..end-1 of `positions` lies in [from, to).
        bool anyWithin(std::size_t begin, std::size_t end, std::size_t from, std::size_t to) const;
    };
    // Built on first use; null when the history is too long for 32-bit positions.
    const SubsetTable* subsetTable(int subsetSize, bool withPowerball) const;
    void buildSubsetTable(SubsetTable& table, int subsetSize, bool withPowerball) const;
    // The index answers the size and the Powerball parts of the score separately.
    bool indexedHit(const std::array<int, 5>& values, int size, int powerball, std::size_t from,
                    std::size_t to, bool& answered) const;

    // Pairs of equal values between the candidate's numbers and draw i's main-number bytes.
    int exactScore(std::size_t i, const std::array<int, 5>& numbers) const;

    // The positions of the draws with after < Date <= upTo (the dates ascending).
    std::pair<std::size_t, std::size_t> windowPositions(double after, double upTo) const;

    std::uint64_t id_ = 0; // this index among all made: names it in the windows kept per thread
    std::vector<double> dates_;
    std::vector<std::uint64_t> masks_;             // main numbers as bits when distinct 1..45, else 0
    std::vector<std::uint8_t> powerballs_;         // the Powerball bytes
    std::vector<std::array<std::uint8_t, 5>> raw_; // the main-number bytes as stored
    std::vector<std::size_t> exactDraws_;          // draws whose main numbers are counted from raw_
    bool sorted_ = false;                          // dates ascending: the window is found by search
    mutable std::array<SubsetTable, 12> tables_;   // subset sizes 0..5, without and with the Powerball
    mutable std::array<std::once_flag, 12> tablesBuilt_;
};

// What the filters compare a candidate with besides the settings: the rows already on the ticket,
// the three most recent draws and the draw history with its analysis window.
struct RowFilterContext {
    std::span<const std::array<int, 5>> earlierRows; // rows finished before this one (none for row 1)
    std::array<std::array<int, 5>, 3> recentDraws{}; // main numbers of the last draw and the two before
    const HistoryIndex& history;
    double startDate = 0; // the history filter covers the draws after startDate up to endDate;
    double endDate = 0;   // the recent-hit filter the settings' recent draws before endDate
};

// The whole filter chain of the row search: the ticket overlap, then the filters of
// RowFilterTable (generation/RowFilterTable.h) in its order. True when the candidate may become a
// row of the ticket.
bool passesRowFilters(const CandidateRow& c, const RowFilterContext& context, const TGenerationSettings& s);

// The candidate as status-bar panel 1 shows it while it is tested (row 1..12).
std::string candidateStatusText(int row, const CandidateRow& c, const MessageTable& messages);

} // namespace tarvik
