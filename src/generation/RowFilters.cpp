#include "generation/RowFilters.h"

#include "generation/RowFilterTable.h"
#include "stats/Binomial.h"
#include "stats/Popcount.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>

namespace tarvik {
namespace {

std::uint64_t bitOf(int number) {
    return std::uint64_t{1} << number;
}

// The picks (a bit per position) of each size from five positions; C(5, size) of them.
struct Picks {
    std::array<unsigned, 10> picks{};
    std::size_t count = 0;
};
constexpr auto PicksOfSize = [] {
    std::array<Picks, 6> bySize{};
    for (unsigned pick = 0; pick < 32; ++pick) {
        Picks& p = bySize[static_cast<std::size_t>(std::popcount(pick))];
        p.picks[p.count++] = pick;
    }
    return bySize;
}();

// The rank of the subset of `values` (ascending, 1..45) that `pick` takes, among all subsets of
// 1..45 of its size in colexicographic order.
std::uint32_t subsetRank(const std::array<int, 5>& values, unsigned pick) {
    std::uint32_t rank = 0;
    int taken = 0;
    for (std::size_t p = 0; p < 5; ++p)
        if ((pick >> p) & 1u) rank += static_cast<std::uint32_t>(binomialInTable(values[p] - 1, ++taken));
    return rank;
}

// The five numbers of a well-formed mask, ascending.
std::array<int, 5> valuesOf(std::uint64_t mask) {
    std::array<int, 5> values{};
    for (std::size_t k = 0; k < 5 && mask != 0; ++k, mask &= mask - 1)
        values[k] = std::countr_zero(mask);
    return values;
}

// Asks for a memory line before it is read.
void prefetch(const void* address) {
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// Shorter windows are scanned: that is as quick as looking the subsets up.
constexpr std::size_t IndexedWindow = 64;
// A window under this share of a long history is scanned too: building the index of the whole
// history for it would cost more than the scans of a backtest, and would grow with the history.
constexpr std::size_t ScannedShare = 64;

} // namespace

int rowOverlap(const std::array<int, 5>& a, const std::array<int, 5>& b) {
    int pairs = 0;
    for (int x : a)
        for (int y : b)
            pairs += x == y ? 1 : 0;
    return pairs;
}

TARVIK_POPCOUNT_DISPATCH
bool passesTicketOverlap(const CandidateRow& c, std::span<const std::array<int, 5>> earlierRows,
                         const TGenerationSettings& s) {
    if (earlierRows.empty()) return true;
    // Five distinct candidate numbers below 64 as bits: a row's overlap is then how many of its
    // values are among them, counted with their repetitions.
    std::uint64_t candidate = 0;
    for (int n : c.numbers)
        candidate |= n >= 0 && n < 64 ? bitOf(n) : 0;
    const bool asBits = std::popcount(candidate) == 5;
    const auto overlap = [&](const std::array<int, 5>& row) {
        if (!asBits) return rowOverlap(c.numbers, row);
        int pairs = 0;
        for (int y : row)
            pairs += y >= 0 && y < 64 ? static_cast<int>((candidate >> y) & 1u) : 0;
        return pairs;
    };
    return overlapLimitsHold(earlierRows, overlap, s);
}

bool passesForcedPair(const CandidateRow& c, const TGenerationSettings& s) {
    if (!s.forcePair) return true;
    for (std::size_t i = 0; i + 1 < c.numbers.size(); ++i)
        if (c.numbers[i + 1] - c.numbers[i] == 1) return true;
    return false;
}

bool passesNoGroups(const CandidateRow& c, const TGenerationSettings& s) {
    if (!s.noGroups) return true;
    for (std::size_t i = 0; i + 2 < c.numbers.size(); ++i)
        if (c.numbers[i + 1] == c.numbers[i] + 1 && c.numbers[i + 2] == c.numbers[i] + 2) return false;
    return true;
}

bool passesCrossSum(const CandidateRow& c, const TGenerationSettings& s) {
    return c.crossSum >= s.crossSumMin && c.crossSum <= s.crossSumMax;
}

int hitsWith(const CandidateRow& c, const std::array<int, 5>& drawNumbers) {
    int hits = 0;
    for (int n : c.numbers)
        if (std::find(drawNumbers.begin(), drawNumbers.end(), n) != drawNumbers.end()) ++hits;
    return hits;
}

bool passesRecentDraw(const CandidateRow& c, const std::array<int, 5>& drawNumbers, bool limitOn,
                      int maximum) {
    if (!limitOn || maximum <= 0) return true;
    return hitsWith(c, drawNumbers) <= maximum;
}

bool passesEven(const CandidateRow& c, const TGenerationSettings& s) {
    if (!s.minEvenOn) return true;
    const auto even = std::count_if(c.numbers.begin(), c.numbers.end(), [](int n) { return n % 2 == 0; });
    return even >= s.minEven;
}

bool passesOdd(const CandidateRow& c, const TGenerationSettings& s) {
    if (!s.minOddOn) return true;
    const auto odd = std::count_if(c.numbers.begin(), c.numbers.end(), [](int n) { return n % 2 != 0; });
    return odd >= s.minOdd;
}

bool passesPrimes(const CandidateRow& c, const TGenerationSettings& s) {
    if (!s.minPrimesOn) return true;
    int primes = isPrimeNumber(c.powerball) ? 1 : 0;
    for (int n : c.numbers)
        primes += isPrimeNumber(n) ? 1 : 0;
    return primes >= s.minPrimes;
}

bool passesRowFilters(const CandidateRow& c, const RowFilterContext& context, const TGenerationSettings& s) {
    if (!passesTicketOverlap(c, context.earlierRows, s)) return false;
    return [&]<std::size_t... F>(std::index_sequence<F...>) {
        return (rowFilterPasses<F>(c, context, s) && ...);
    }
    (std::make_index_sequence<RowFilterCount>{});
}

HistoryIndex::HistoryIndex(const DrawList& draws) {
    static std::atomic<std::uint64_t> indexes{0};
    id_ = ++indexes;
    const std::size_t n = draws.size();
    dates_.reserve(n);
    masks_.reserve(n);
    powerballs_.reserve(n);
    raw_.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const TDrawRecord& d = draws[i];
        dates_.push_back(d.Date);
        powerballs_.push_back(d.powerball());
        raw_.push_back({d.number(1), d.number(2), d.number(3), d.number(4), d.number(5)});
        std::uint64_t mask = 0;
        bool wellFormed = true;
        for (std::uint8_t v : raw_.back()) {
            if (v < 1 || v > 45 || (mask & bitOf(v)) != 0)
                wellFormed = false;
            else
                mask |= bitOf(v);
        }
        // A draw that repeats a number counts a matching row number once per repetition, and
        // bytes outside 1..45 need their own comparison: such draws are scored byte by byte. The
        // fast scan sees only their Powerball, a part of their score that never exceeds it.
        masks_.push_back(wellFormed ? mask : 0);
        if (!wellFormed) exactDraws_.push_back(i);
    }
    // Draw files are in date order; a file that is not (or holds a date that is not a number)
    // is scanned whole instead of by date range.
    sorted_ = std::none_of(dates_.begin(), dates_.end(), [](double x) { return std::isnan(x); }) &&
              std::is_sorted(dates_.begin(), dates_.end());
}

int HistoryIndex::exactScore(std::size_t i, const std::array<int, 5>& numbers) const {
    int pairs = 0;
    for (std::uint8_t v : raw_[i])
        for (int k : numbers)
            pairs += k == v ? 1 : 0;
    return pairs;
}

const HistoryIndex::SubsetTable* HistoryIndex::subsetTable(int subsetSize, bool withPowerball) const {
    const auto slot = static_cast<std::size_t>(subsetSize + (withPowerball ? 6 : 0));
    SubsetTable& table = tables_[slot];
    std::call_once(tablesBuilt_[slot], [&] { buildSubsetTable(table, subsetSize, withPowerball); });
    return table.usable ? &table : nullptr;
}

void HistoryIndex::buildSubsetTable(SubsetTable& table, int subsetSize, bool withPowerball) const {
    const Picks& picks = PicksOfSize[static_cast<std::size_t>(subsetSize)];
    const std::size_t wellFormed =
        masks_.size() - static_cast<std::size_t>(std::count(masks_.begin(), masks_.end(), 0u));
    // Positions and offsets must fit 32 bits.
    if (masks_.size() > 0xffffffffu || wellFormed * picks.count > 0xffffffffu) return;
    // The draws in the order their positions take within a rank: by Powerball byte (a stable
    // counting sort), then by position.
    std::vector<std::uint32_t> order;
    order.reserve(wellFormed);
    if (withPowerball) {
        std::array<std::size_t, 257> start{};
        for (std::size_t i = 0; i < masks_.size(); ++i)
            if (masks_[i] != 0) ++start[std::size_t{powerballs_[i]} + 1];
        for (std::size_t b = 1; b < start.size(); ++b)
            start[b] += start[b - 1];
        order.resize(wellFormed);
        for (std::size_t i = 0; i < masks_.size(); ++i)
            if (masks_[i] != 0) order[start[powerballs_[i]]++] = static_cast<std::uint32_t>(i);
    } else {
        for (std::size_t i = 0; i < masks_.size(); ++i)
            if (masks_[i] != 0) order.push_back(static_cast<std::uint32_t>(i));
    }
    table.first.assign(static_cast<std::size_t>(binomial(45, subsetSize)) + 1, 0);
    const auto forEachSubset = [&](auto&& visit) {
        for (const std::uint32_t i : order) {
            const auto values = valuesOf(masks_[i]);
            for (std::size_t p = 0; p < picks.count; ++p)
                visit(subsetRank(values, picks.picks[p]), i);
        }
    };
    forEachSubset([&](std::uint32_t rank, std::uint32_t) { ++table.first[rank + 1]; });
    for (std::size_t r = 1; r < table.first.size(); ++r)
        table.first[r] += table.first[r - 1];
    std::vector<std::uint32_t> next(table.first.begin(), table.first.end() - 1);
    table.positions.resize(table.first.back());
    forEachSubset([&](std::uint32_t rank, std::uint32_t i) { table.positions[next[rank]++] = i; });
    if (!withPowerball) {
        table.ends.assign(table.first.size() - 1, 0xffffffffu);
        for (std::size_t r = 0; r < table.ends.size(); ++r)
            if (table.first[r] < table.first[r + 1])
                table.ends[r] = std::uint64_t{table.positions[table.first[r + 1] - 1]} << 32 |
                                table.positions[table.first[r]];
        table.usable = true;
        return;
    }
    table.powerballs.resize(table.positions.size());
    for (std::size_t e = 0; e < table.positions.size(); ++e)
        table.powerballs[e] = powerballs_[table.positions[e]];
    // About one bit in eight set, up to 2^25 bits (4 MB): most subsets no draw holds are answered
    // from here. Past that the long histories hold nearly every subset anyway.
    const auto keyBits = std::bit_width(table.positions.size() * 8);
    table.presenceShift = 64 - std::clamp(static_cast<int>(keyBits), 12, 25);
    table.present.assign((std::size_t{1} << (64 - table.presenceShift)) / 64, 0);
    for (std::uint32_t rank = 0; rank + 1 < table.first.size(); ++rank)
        for (std::uint32_t e = table.first[rank]; e < table.first[rank + 1]; ++e) {
            const std::uint64_t key = std::uint64_t{rank} * 256 + table.powerballs[e];
            const std::uint64_t bit = table.presenceBit(key);
            table.present[bit >> 6] |= std::uint64_t{1} << (bit & 63);
        }
    table.usable = true;
}

bool HistoryIndex::SubsetTable::anyWithin(std::size_t begin, std::size_t end, std::size_t from,
                                          std::size_t to) const {
    const auto stop = positions.begin() + static_cast<std::ptrdiff_t>(end);
    const auto it = std::lower_bound(positions.begin() + static_cast<std::ptrdiff_t>(begin), stop, from);
    return it != stop && *it < to;
}

bool HistoryIndex::SubsetTable::holdsAnyByEnds(const std::array<int, 5>& values,
                                               std::span<const unsigned> picks, std::size_t from,
                                               std::size_t to) const {
    std::array<std::uint32_t, 10> ranks{};
    std::size_t n = 0;
    for (const unsigned pick : picks) {
        ranks[n] = subsetRank(values, pick);
        prefetch(&ends[ranks[n++]]);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t e = ends[ranks[i]];
        const std::size_t firstAt = e & 0xffffffffu, lastAt = e >> 32;
        if (firstAt == 0xffffffffu || lastAt < from) continue; // none, or all before the window
        if (firstAt >= from) {
            if (firstAt < to) return true;
            continue; // all after the window
        }
        if (lastAt < to) return true;
        // The window lies between the ends: the positions between them are searched.
        if (anyWithin(first[ranks[i]], first[ranks[i] + 1], from, to)) return true;
    }
    return false;
}

bool HistoryIndex::SubsetTable::holdsAny(const std::array<int, 5>& values, std::span<const unsigned> picks,
                                         int powerball, std::size_t from, std::size_t to) const {
    if (powerballs.empty()) return holdsAnyByEnds(values, picks, from, to);
    // The subsets' places in the table are asked for all at once, so that the memory reads of
    // the subsets overlap instead of following one another.
    const auto byte = static_cast<std::uint64_t>(powerball);
    std::array<std::uint32_t, 10> ranks{};
    std::size_t n = 0;
    for (const unsigned pick : picks) {
        const std::uint32_t rank = subsetRank(values, pick);
        const std::uint64_t bit = presenceBit(std::uint64_t{rank} * 256 + byte);
        if ((present[bit >> 6] & (std::uint64_t{1} << (bit & 63))) == 0) continue;
        ranks[n++] = rank;
        prefetch(&first[rank]);
    }
    for (std::size_t i = 0; i < n; ++i)
        prefetch(&positions[first[ranks[i]]]);
    for (std::size_t i = 0; i < n; ++i) {
        const auto bytes = powerballs.begin();
        const auto range = std::equal_range(bytes + first[ranks[i]], bytes + first[ranks[i] + 1],
                                            static_cast<std::uint8_t>(powerball));
        if (anyWithin(static_cast<std::size_t>(range.first - bytes),
                      static_cast<std::size_t>(range.second - bytes), from, to))
            return true;
    }
    return false;
}

bool HistoryIndex::indexedHit(const std::array<int, 5>& values, int size, int powerball, std::size_t from,
                              std::size_t to, bool& answered) const {
    // A well-formed draw scores its shared numbers, plus one for the Powerball: it reaches `size`
    // when it holds `size` of the candidate's numbers, or `size - 1` of them and its Powerball.
    answered = false;
    if (size <= 0) {
        answered = true;
        return from < to;
    }
    const SubsetTable* numbersOnly = nullptr;
    if (size <= 5 && (numbersOnly = subsetTable(size, false)) == nullptr) return false;
    const SubsetTable* withPowerball = nullptr;
    if (powerball <= 255 && size - 1 <= 5 && (withPowerball = subsetTable(size - 1, true)) == nullptr)
        return false;
    answered = true;
    const auto picksOf = [](int subsetSize) {
        const Picks& picks = PicksOfSize[static_cast<std::size_t>(subsetSize)];
        return std::span<const unsigned>(picks.picks.data(), picks.count);
    };
    if (numbersOnly && numbersOnly->holdsAny(values, picksOf(size), 0, from, to)) return true;
    return withPowerball && withPowerball->holdsAny(values, picksOf(size - 1), powerball, from, to);
}

std::pair<std::size_t, std::size_t> HistoryIndex::windowPositions(double after, double upTo) const {
    // A computation asks for the windows of the history filter and the recent-hit filter for every
    // candidate: the last two of this thread are kept.
    struct Window {
        std::uint64_t index = 0;
        double after = 0, upTo = 0;
        std::size_t from = 0, to = 0;
    };
    thread_local std::array<Window, 2> kept{};
    thread_local std::size_t next = 0;
    for (const Window& w : kept)
        if (w.index == id_ && w.after == after && w.upTo == upTo) return {w.from, w.to};
    const auto position = [&](double date) {
        return static_cast<std::size_t>(std::upper_bound(dates_.begin(), dates_.end(), date) -
                                        dates_.begin());
    };
    Window& w = kept[next++ % kept.size()];
    w = {id_, after, upTo, position(after), position(upTo)};
    return {w.from, w.to};
}

TARVIK_POPCOUNT_DISPATCH
bool HistoryIndex::passes(const CandidateRow& c, double after, double upTo, int size,
                          bool powerballCounts) const {
    // No date lies in a window bounded by something that is not a number.
    if (std::isnan(after) || std::isnan(upTo)) return true;
    const auto inWindow = [&](std::size_t i) { return dates_[i] > after && dates_[i] <= upTo; };
    const auto powerballScore = [&](std::size_t i) {
        return powerballCounts && powerballs_[i] == c.powerball ? 1 : 0;
    };

    // The fast scan needs five distinct numbers from 1..45, as every drawn candidate has; any
    // other row is scored pair by pair.
    std::uint64_t candidate = 0;
    bool distinct = true;
    for (int n : c.numbers) {
        if (n < 1 || n > 45 || (candidate & bitOf(n)) != 0)
            distinct = false;
        else
            candidate |= bitOf(n);
    }
    if (!distinct) {
        for (std::size_t i = 0; i < dates_.size(); ++i)
            if (inWindow(i) && exactScore(i, c.numbers) + powerballScore(i) >= size) return false;
        return true;
    }

    for (std::size_t i : exactDraws_) {
        if (!inWindow(i)) continue;
        int score = powerballScore(i);
        for (std::uint8_t v : raw_[i])
            if (v <= 45 && (candidate & bitOf(v)) != 0) ++score;
        if (score >= size) return false;
    }

    // 256 matches no stored byte: the Powerball does not count, or cannot match.
    const int powerball = powerballCounts && c.powerball >= 0 && c.powerball <= 255 ? c.powerball : 256;
    const auto score = [&](std::size_t i) {
        return std::popcount(masks_[i] & candidate) + (powerballs_[i] == powerball ? 1 : 0);
    };
    if (!sorted_) {
        for (std::size_t i = 0; i < dates_.size(); ++i)
            if (inWindow(i) && score(i) >= size) return false;
        return true;
    }
    auto [i, last] = windowPositions(after, upTo);
    if (last > i && last - i >= IndexedWindow && (last - i) * ScannedShare >= dates_.size()) {
        bool answered = false;
        const bool hit = indexedHit(valuesOf(candidate), size, powerball, i, last, answered);
        if (answered) return !hit;
    }
    // Blocks without an early exit inside keep the loop free of branches.
    constexpr std::size_t Block = 32;
    while (i < last) {
        const std::size_t end = std::min(last, i + Block);
        bool reached = false;
        for (; i < end; ++i)
            reached |= score(i) >= size;
        if (reached) return false;
    }
    return true;
}

std::string candidateStatusText(int row, const CandidateRow& c, const MessageTable& messages) {
    const auto& n = c.numbers;
    std::string text = std::to_string(row) + "." + messages.Get(Msg::Row) + ":  " + std::to_string(n[0]) +
                       " " + std::to_string(n[1]) + "  " + std::to_string(n[2]) + "  " +
                       std::to_string(n[3]) + "  " + std::to_string(n[4]);
    if (row == 7 || row == 9) text += "  " + std::to_string(c.powerball);
    if (row == 3)
        text += "    CS: ";
    else if (row == 2 || row == 4)
        text += "   CS: ";
    else
        text += "  CS: ";
    return text + std::to_string(c.crossSum);
}

} // namespace tarvik
