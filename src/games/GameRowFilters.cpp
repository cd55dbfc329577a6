/*
 * Maps generation settings tuned for a five-of-45 matrix onto any game era, and tests candidate
 * rows against the resulting row filters. gameFilterSettings scales counts in proportion to the
 * era's main count and moves cross-sum bounds so each keeps the share of combinations it cut off
 * in five of 45. Those shares come from crossSumCounts and are cached per matrix behind a mutex.
 * passesGameRowFilters takes a candidate from gameCandidate, checks overlap with earlier rows,
 * then walks RowFilterTable. For History and RecentDraws it asks a GameHistoryIndex built once
 * from the era's draws. firstDrawFrom needs draws sorted by date.
 */
#include "games/GameRowFilters.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <numeric>
#include <utility>

namespace tarvik {
namespace {

// The matrix whose settings the filters' values were made for: five of 45.
constexpr int OriginalCount = 5;
constexpr int OriginalHigh = 45;

// A count over `base` numbers carried over to k numbers, rounded half up (negative values stay).
int scaled(int value, int k, int base) {
    // Zero and negative values come back unchanged, so a switched-off or unlimited setting stays
    // so. Otherwise value*k/base is rounded half up: value 3, k 6, base 5 gives (36+5)/10 = 4,
    // since 3.6 rounds up.
    if (value <= 0) return value;
    return (2 * value * k + base) / (2 * base);
}

// Trial division up to the square root; constexpr so the prime set below is built at compile time.
constexpr bool isPrime(int n) {
    if (n < 2) return false;
    for (int d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

// Number n sets bit n&63 of word n>>6; for example 70 lands in word 1, bit 6. Bit 0 is never set
// because the loop starts at 1.
constexpr GameNumberSet numbersWhere(bool (*property)(int)) {
    GameNumberSet set;
    for (int n = 1; n <= MaxMainRange; ++n)
        if (property(n)) set.words[static_cast<std::size_t>(n >> 6)] |= std::uint64_t{1} << (n & 63);
    return set;
}
constexpr GameNumberSet EvenNumbers = numbersWhere([](int n) { return n % 2 == 0; });
constexpr GameNumberSet OddNumbers = numbersWhere([](int n) { return n % 2 != 0; });
constexpr GameNumberSet PrimeNumbers = numbersWhere(isPrime);

int countIn(const GameNumberSet& numbers, const GameNumberSet& kind) {
    return sharedCount(numbers, kind);
}

// The set shifted down by `by` numbers (n becomes n - by).
GameNumberSet shiftedDown(const GameNumberSet& s, int by) {
    GameNumberSet out;
    // The low bits of word 1 move into the top of word 0. Only numbers below 128 are carried, and
    // callers pass a shift of 1 or 2.
    out.words[0] = (s.words[0] >> by) | (s.words[1] << (64 - by));
    out.words[1] = s.words[1] >> by;
    return out;
}

GameNumberSet intersection(const GameNumberSet& a, const GameNumberSet& b) {
    return {{a.words[0] & b.words[0], a.words[1] & b.words[1]}};
}

bool isEmpty(const GameNumberSet& s) {
    return (s.words[0] | s.words[1]) == 0;
}

// A number n whose n+1 is also in the set survives the intersection. For {3,4,9} the shifted set
// is {2,3,8}, and the intersection {3} is not empty.
bool hasPair(const GameNumberSet& s) {
    return !isEmpty(intersection(s, shiftedDown(s, 1)));
}

// Keeps each n for which n+1 and n+2 are also present, i.e. the start of a run of three.
bool hasRunOfThree(const GameNumberSet& s) {
    return !isEmpty(intersection(intersection(s, shiftedDown(s, 1)), shiftedDown(s, 2)));
}

// Whether the three recent draws can be left out of the selection pool and leave k numbers.
bool recentDrawsFit(const GameEra& era) {
    // Each of the three recent draws can take mainCount numbers out of the pool. For 6 of 49,
    // 49-18 = 31 >= 6 fits; for 6 of 20, 20-18 = 2 < 6 does not.
    return era.mainHigh - 3 * era.mainCount >= era.mainCount;
}

std::size_t indexOf(RowFilter f) {
    return static_cast<std::size_t>(f);
}

} // namespace

GameNumberSet mainNumberSet(const GameDraw& draw) {
    GameNumberSet set;
    for (const std::uint8_t n : draw.mainNumbers())
        set.add(n);
    return set;
}

// Counts the k-subsets of 1..n by their sum, a 0/1 knapsack. j and s run downward so each number
// joins a subset at most once, and j never exceeds the numbers seen so far. For k 2 and n 3 the
// largest sum is 6-1 = 5, and the result has one way each at sums 3, 4 and 5. Entries below
// k(k+1)/2 stay zero, and the entries add up to C(n,k).
std::vector<std::uint64_t> crossSumCounts(int k, int n) {
    // ways[j][s]: the j-subsets of the numbers seen so far with the sum s.
    const int largest = std::max(0, k * n - k * (k - 1) / 2);
    std::vector<std::vector<std::uint64_t>> ways(
        static_cast<std::size_t>(k) + 1, std::vector<std::uint64_t>(static_cast<std::size_t>(largest) + 1));
    ways[0][0] = 1;
    for (int number = 1; number <= n; ++number)
        for (int j = std::min(k, number); j >= 1; --j) {
            auto& to = ways[static_cast<std::size_t>(j)];
            const auto& from = ways[static_cast<std::size_t>(j - 1)];
            for (int s = largest; s >= number; --s)
                to[static_cast<std::size_t>(s)] += from[static_cast<std::size_t>(s - number)];
        }
    return ways[static_cast<std::size_t>(k)];
}

namespace {

// counts is indexed by sum; total is the number of all combinations of the matrix.
struct CrossSumShares {
    std::vector<std::uint64_t> counts;
    std::uint64_t total = 0;
    // The combinations with a sum below s (s may be one past the largest sum).
    std::uint64_t below(int s) const {
        // Sums 0..s-1 are added linearly each call. A negative s gives 0, and an s past the last
        // index gives total.
        const auto end = static_cast<std::size_t>(std::clamp(s, 0, static_cast<int>(counts.size())));
        return std::accumulate(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(end),
                               std::uint64_t{0});
    }
};

CrossSumShares sharesOf(int k, int n) {
    CrossSumShares shares{crossSumCounts(k, n), 0};
    shares.total = std::accumulate(shares.counts.begin(), shares.counts.end(), std::uint64_t{0});
    return shares;
}

// The shares of one matrix, counted once: every computation maps the bounds again, and a replay
// computes a ticket for each of its draws.
const CrossSumShares& cachedShares(int k, int n) {
    static std::mutex guard;
    static std::map<std::pair<int, int>, CrossSumShares> cache;
    const std::lock_guard lock(guard);
    auto found = cache.find({k, n});
    if (found == cache.end()) found = cache.emplace(std::pair{k, n}, sharesOf(k, n)).first;
    return found->second;
}

const CrossSumShares& originalShares() {
    // A function-local static is initialized once, even with concurrent callers.
    static const CrossSumShares shares = sharesOf(OriginalCount, OriginalHigh);
    return shares;
}

} // namespace

int mappedCrossSumMin(int k, int n, int originalMin) {
    // The smallest bound that cuts off at least the original's share of combinations below it
    // (both sides of the comparison are below 2^63: at most C(90,7) times C(45,5)).
    const CrossSumShares& from = originalShares();
    const CrossSumShares& to = cachedShares(k, n);
    // cut is how many five-of-45 combinations have a sum below originalMin.
    const std::uint64_t cut = from.below(originalMin);
    std::uint64_t below = 0;
    for (int s = 0; s <= static_cast<int>(to.counts.size()); ++s) {
        // Compares below/to.total with cut/from.total by cross-multiplying, which avoids floating
        // point. If cut is 0, s 0 is returned at once. At s equal to counts.size() below equals
        // to.total, so the comparison then holds.
        if (below * from.total >= cut * to.total) return s;
        if (s < static_cast<int>(to.counts.size())) below += to.counts[static_cast<std::size_t>(s)];
    }
    return static_cast<int>(to.counts.size());
}

int mappedCrossSumMax(int k, int n, int originalMax) {
    // The largest bound that cuts off at least the original's share of combinations above it.
    const CrossSumShares& from = originalShares();
    const CrossSumShares& to = cachedShares(k, n);
    // cut is how many five-of-45 combinations have a sum above originalMax; an originalMax at or
    // past the largest original sum gives 0.
    const std::uint64_t cut = from.total - from.below(originalMax + 1);
    std::uint64_t above = 0;
    for (int s = static_cast<int>(to.counts.size()) - 1; s >= 0; --s) {
        // above counts the target combinations with a sum greater than s. Scanning down from the
        // largest sum, the first s whose share reaches the original's is the largest bound that
        // qualifies. A cut of 0 returns the largest sum.
        if (above * from.total >= cut * to.total) return s;
        above += to.counts[static_cast<std::size_t>(s)];
    }
    return -1;
}

// Finds the first pool drawing one number from a separate drum over exactly 1..mainHigh; that
// number is counted among the primes. The pointer refers into era.bonus.
const BonusPool* bonusOfMainRange(const GameEra& era) {
    for (const BonusPool& pool : era.bonus)
        if (!pool.sameDrum && pool.count == 1 && pool.low == 1 && pool.high == era.mainHigh) return &pool;
    return nullptr;
}

namespace {

std::string primesMeaning(const GameEra& era) {
    const std::string k = std::to_string(era.mainCount);
    if (const BonusPool* bonus = bonusOfMainRange(era))
        return "at least the set count of primes among the " + k + " main numbers and the " + bonus->name +
               ", as set";
    return "at least the set count of primes among the " + k + " main numbers, scaled from 6 to " + k;
}

} // namespace

// Settings with a count are scaled from five numbers to k, the cross-sum bounds are mapped by
// share, and hit sizes are shifted by k-5.
GameFilterSettings gameFilterSettings(const GameEra& era, const TGenerationSettings& s) {
    const int k = era.mainCount;
    GameFilterSettings g;
    g.mainCount = k;
    g.limitMaxOverlap = s.limitMaxOverlap;
    g.limitMinOverlap = s.limitMinOverlap;
    g.overlapPerRow = s.overlapPerRow;
    g.maxOverlap = scaled(s.maxOverlap, k, OriginalCount);
    g.minOverlap = scaled(s.minOverlap, k, OriginalCount);
    g.forcePair = s.forcePair;
    g.noGroups = s.noGroups;
    g.crossSumMin = mappedCrossSumMin(k, era.mainHigh, s.crossSumMin);
    g.crossSumMax = mappedCrossSumMax(k, era.mainHigh, s.crossSumMax);
    g.limitRecent = {s.limitLastDraw, s.limitSecondLastDraw, s.limitThirdLastDraw};
    g.maxRecent = {s.maxLastDraw, s.maxSecondLastDraw, s.maxThirdLastDraw};
    g.minEvenOn = s.minEvenOn;
    g.minEven = scaled(s.minEven, k, OriginalCount);
    g.minOddOn = s.minOddOn;
    g.minOdd = scaled(s.minOdd, k, OriginalCount);
    g.noHistoryHit = s.noHistoryHit;
    // Shifted, not scaled: a set size of 4 becomes 5 for a six-number game, and never less than 1.
    g.historyHitSize = std::max(1, s.historyHitSize + k - OriginalCount);
    // Bonus numbers can join the overlap only when the era has a picked bonus.
    g.bonusInOverlap = s.powerballInOverlap && era.pickedBonusCount() > 0;
    g.noRecentHit = s.noRecentHit;
    g.recentHitSize = std::max(1, s.recentHitSize + k - OriginalCount);
    g.recentDraws = s.recentDraws;
    g.minPrimesOn = s.minPrimesOn;
    // The original counts its Powerball among the primes of a row: six numbers. A matrix whose one
    // bonus number comes from the main numbers' range counts it too.
    int place = 0;
    // place indexes the candidate's bonus numbers. Same-drum pools are skipped without advancing
    // it, because candidates list only the picked pools, pool by pool. A negative primeBonusPlace
    // means no pool matched.
    for (const BonusPool& pool : era.bonus) {
        if (pool.sameDrum) continue;
        if (&pool == bonusOfMainRange(era)) g.primeBonusPlace = place;
        place += pool.count;
    }
    // The scaling starts from six numbers, the original five plus its Powerball. With a bonus
    // counted the target is k+1. For example a setting of 3 with seven main numbers and no such
    // bonus gives (42+6)/12 = 4.
    g.minPrimes = scaled(s.minPrimes, k + (g.primeBonusPlace >= 0 ? 1 : 0), OriginalCount + 1);
    for (const GameFilterRule& rule : gameFilterRules(era))
        g.usable[indexOf(rule.filter)] = !rule.offReason;
    return g;
}

std::vector<GameFilterRule> gameFilterRules(const GameEra& era) {
    const int k = era.mainCount;
    const int n = era.mainHigh;
    const std::string kText = std::to_string(k);
    const bool picked = era.pickedBonusCount() > 0;
    const std::optional<std::string> recentOff =
        recentDrawsFit(era) ? std::nullopt
                            : std::optional<std::string>("1.." + std::to_string(n) +
                                                         " is too small to leave out the numbers of the "
                                                         "last three draws and still fill a row of " +
                                                         kText);
    const auto recent = [&](RowFilter f, const char* which) {
        return GameFilterRule{f,
                              std::string("at most the set count of the ") + which +
                                  " draw's main numbers in a row; 0 leaves them out of the selection pool",
                              0, k, recentOff};
    };
    const std::string bonusPart = picked ? " (plus each equal picked bonus number when the bonus counts)"
                                         : " (the game has no picked bonus)";
    // Sums of the smallest and largest k numbers: 21 and 279 for 6 of 49, 15 and 215 for 5 of 45.
    const int lowestSum = k * (k + 1) / 2;
    const int highestSum = k * n - k * (k - 1) / 2;
    return {
        {RowFilter::Pair, "at least two consecutive numbers among the " + kText, 0, 0, std::nullopt},
        {RowFilter::NoGroups, "no three consecutive numbers (n, n+1, n+2) among the " + kText, 0, 0,
         std::nullopt},
        {RowFilter::CrossSum,
         "the sum of the " + kText +
             " numbers between the bounds; each bound keeps the share of the "
             "combinations it cuts off in 5 of 45",
         lowestSum, highestSum, std::nullopt},
        recent(RowFilter::LastDraw, "last"),
        recent(RowFilter::SecondLastDraw, "second last"),
        recent(RowFilter::ThirdLastDraw, "third last"),
        {RowFilter::Even,
         "at least the set count of even numbers among the " + kText + ", scaled from 5 to " + kText, 0, k,
         std::nullopt},
        {RowFilter::Odd,
         "at least the set count of odd numbers among the " + kText + ", scaled from 5 to " + kText, 0, k,
         std::nullopt},
        {RowFilter::History,
         "no draw of the window shares the set count + " + std::to_string(k - OriginalCount) + " of its " +
             kText + " main numbers" + bonusPart,
         std::max(1, k - 2), k + (picked ? 2 : 0), std::nullopt},
        {RowFilter::RecentDraws,
         "no draw among the set number of newest draws shares the set count + " +
             std::to_string(k - OriginalCount) + " of its main numbers" + bonusPart,
         std::max(1, k - 3), k + 1, std::nullopt},
        {RowFilter::Primes, primesMeaning(era), 0, k + (bonusOfMainRange(era) ? 1 : 0), std::nullopt},
    };
}

// At most MaxMainNumbers main numbers are taken. A number outside 0..127 still counts in numbers
// and crossSum but not in the set, so set-based filters ignore it. Bonus numbers beyond
// MaxBonusNumbers are dropped.
GameCandidate gameCandidate(const GameRow& row) {
    GameCandidate c;
    for (const int n : row.main) {
        if (c.count >= MaxMainNumbers) break;
        c.numbers[static_cast<std::size_t>(c.count++)] = n;
        if (n >= 0 && n < 128) c.main.add(n);
        c.crossSum += n;
    }
    for (const int b : row.bonus)
        if (c.bonusCount < MaxBonusNumbers) c.bonus[static_cast<std::size_t>(c.bonusCount++)] = b;
    return c;
}

// pools_ keeps, for each picked pool, its first position in a stored draw's bonus array and its
// count. place advances over every pool, including same-drum ones, because stored draws list all
// pools. Index i of the main and bonus vectors is draw i of the span.
GameHistoryIndex::GameHistoryIndex(const GameEra& era, std::span<const GameDraw> draws) {
    int place = 0;
    for (const BonusPool& pool : era.bonus) {
        if (!pool.sameDrum) pools_.emplace_back(place, pool.count);
        place += pool.count;
    }
    main_.reserve(draws.size());
    bonus_.reserve(draws.size());
    for (const GameDraw& draw : draws) {
        main_.push_back(mainNumberSet(draw));
        // The picked pools' numbers, in the candidate's order (pool by pool, without the others).
        std::array<std::uint8_t, MaxBonusNumbers> picked{};
        std::size_t at = 0;
        for (const auto& [first, count] : pools_)
            for (int i = 0; i < count && at < picked.size(); ++i)
                picked[at++] =
                    first + i < draw.bonusCount ? draw.bonus[static_cast<std::size_t>(first + i)] : 0;
        bonus_.push_back(picked);
    }
}

bool GameHistoryIndex::passes(const GameCandidate& c, std::size_t from, std::size_t to, int size,
                              bool bonusCounts) const {
    // Only draws from `from` up to the smaller of `to` and the draw count are checked, and an
    // empty range passes.
    const bool withBonus = bonusCounts && !pools_.empty() && c.bonusCount > 0;
    for (std::size_t i = from; i < std::min(to, main_.size()); ++i) {
        int score = sharedCount(c.main, main_[i]);
        // The bonus can add at most c.bonusCount, so matching is skipped when even that could not
        // reach size. With size 5, four shared main numbers and one equal bonus in the same pool
        // reach 5, and the row is refused.
        if (withBonus && score + c.bonusCount >= size) {
            // Equal numbers of the same pool: a pool's numbers are distinct, so each value once.
            std::size_t at = 0;
            for (const auto& pool : pools_) {
                const auto count = static_cast<std::size_t>(pool.second);
                for (std::size_t x = at; x < at + count && x < MaxBonusNumbers; ++x)
                    for (std::size_t y = at; y < at + count && y < MaxBonusNumbers; ++y)
                        score += c.bonus[x] == bonus_[i][y] ? 1 : 0;
                at += count;
            }
        }
        // The first draw reaching size refuses the candidate.
        if (score >= size) return false;
    }
    return true;
}

// A filter marked unusable for the era is never active. The cross sum has no switch of its own and
// is active whenever usable.
bool gameFilterActive(RowFilter filter, const GameFilterSettings& s) {
    if (!s.usable[indexOf(filter)]) return false;
    switch (filter) {
    case RowFilter::Pair:
        return s.forcePair;
    case RowFilter::NoGroups:
        return s.noGroups;
    case RowFilter::CrossSum:
        return true;
    case RowFilter::LastDraw:
        return s.limitRecent[0];
    case RowFilter::SecondLastDraw:
        return s.limitRecent[1];
    case RowFilter::ThirdLastDraw:
        return s.limitRecent[2];
    case RowFilter::Even:
        return s.minEvenOn;
    case RowFilter::Odd:
        return s.minOddOn;
    case RowFilter::History:
        return s.noHistoryHit;
    case RowFilter::RecentDraws:
        return s.noRecentHit;
    case RowFilter::Primes:
        return s.minPrimesOn;
    }
    return false;
}

// Returns the static set a counting filter tests against, or nullptr for filters that count no
// kind.
const GameNumberSet* gameFilterKind(RowFilter filter) {
    switch (filter) {
    case RowFilter::Even:
        return &EvenNumbers;
    case RowFilter::Odd:
        return &OddNumbers;
    case RowFilter::Primes:
        return &PrimeNumbers;
    default:
        return nullptr;
    }
}

// Checks only what the main numbers decide. History and RecentDraws need the index, so they pass
// here, and Primes here ignores the bonus.
bool gameMainKeeps(RowFilter filter, const GameNumberSet& main, int crossSum,
                   const std::array<GameNumberSet, 3>& recentDraws, const GameFilterSettings& s) {
    if (!gameFilterActive(filter, s)) return true;
    switch (filter) {
    case RowFilter::Pair:
        return hasPair(main);
    case RowFilter::NoGroups:
        return !hasRunOfThree(main);
    case RowFilter::CrossSum:
        return crossSum >= s.crossSumMin && crossSum <= s.crossSumMax;
    case RowFilter::LastDraw:
    case RowFilter::SecondLastDraw:
    case RowFilter::ThirdLastDraw: {
        // This relies on LastDraw, SecondLastDraw and ThirdLastDraw being consecutive in
        // RowFilter, giving d 0, 1 or 2.
        const std::size_t d = indexOf(filter) - indexOf(RowFilter::LastDraw);
        // A negative limit acts as 0.
        return sharedCount(main, recentDraws[d]) <= std::max(s.maxRecent[d], 0);
    }
    case RowFilter::Even:
        return countIn(main, EvenNumbers) >= s.minEven;
    case RowFilter::Odd:
        return countIn(main, OddNumbers) >= s.minOdd;
    case RowFilter::Primes:
        return countIn(main, PrimeNumbers) >= s.minPrimes;
    case RowFilter::History:
    case RowFilter::RecentDraws:
        return true;
    }
    return true;
}

bool passesGameFilter(RowFilter filter, const GameCandidate& c, const GameFilterContext& context,
                      const GameFilterSettings& s) {
    if (!gameFilterActive(filter, s)) return true;
    if (filter == RowFilter::History || filter == RowFilter::RecentDraws) {
        if (!context.history) return true;
        const GameHistoryIndex& history = *context.history;
        // Draws at or past historyDraws are not looked at, and without an index both history
        // filters pass.
        const std::size_t end = std::min(history.size(), context.historyDraws);
        if (filter == RowFilter::History)
            return history.passes(c, std::min(context.historyStart, end), end, s.historyHitSize,
                                  s.bonusInOverlap);
        const std::size_t last = static_cast<std::size_t>(std::max(s.recentDraws, 0));
        // The newest recentDraws draws before end are checked: end 100 and recentDraws 10 give
        // 90..99. A negative count gives an empty range, which passes.
        const std::size_t from = end > last ? end - last : 0;
        return history.passes(c, from, end, s.recentHitSize, s.bonusInOverlap);
    }
    if (filter == RowFilter::Primes && s.primeBonusPlace >= 0) {
        const auto place = static_cast<std::size_t>(s.primeBonusPlace);
        // The bonus at primeBonusPlace adds one when the candidate has it and it is prime.
        const bool primeBonus = s.primeBonusPlace < c.bonusCount && isPrime(c.bonus[place]);
        return countIn(c.main, PrimeNumbers) + (primeBonus ? 1 : 0) >= s.minPrimes;
    }
    return gameMainKeeps(filter, c.main, c.crossSum, context.recentDraws, s);
}

bool passesGameTicketOverlap(const GameCandidate& c, std::span<const GameNumberSet> earlierRows,
                             const GameFilterSettings& s) {
    return overlapLimitsHold(
        earlierRows, [&](const GameNumberSet& row) { return sharedCount(c.main, row); }, s);
}

bool passesGameRowFilters(const GameCandidate& c, const GameFilterContext& context,
                          const GameFilterSettings& s) {
    // Overlap with earlier rows of the ticket is checked first. Filters then run in RowFilterTable
    // order, stopping at the first that refuses.
    if (!passesGameTicketOverlap(c, context.earlierRows, s)) return false;
    for (const RowFilterEntry& entry : RowFilterTable)
        if (!passesGameFilter(entry.id, c, context, s)) return false;
    return true;
}

std::vector<GameDraw> gameWindowDraws(const GameEra& era, std::span<const GameDraw> draws, std::int32_t from,
                                      std::int32_t to) {
    std::vector<GameDraw> window;
    // The window is inclusive at both ends. It also drops draws before the era starts and draws
    // whose main or bonus count differs from the era's, and it keeps the input order.
    for (const GameDraw& d : draws)
        if (d.date >= from && d.date <= to && d.date >= era.from && d.mainCount == era.mainCount &&
            d.bonusCount == era.bonusCount())
            window.push_back(d);
    return window;
}

std::size_t firstDrawFrom(std::span<const GameDraw> draws, std::int32_t day) {
    // Binary search over draws sorted by ascending date; returns draws.size() when every draw is
    // earlier than day.
    return static_cast<std::size_t>(
        std::lower_bound(draws.begin(), draws.end(), day,
                         [](const GameDraw& d, std::int32_t from) { return d.date < from; }) -
        draws.begin());
}

} // namespace tarvik
