#include "games/GameFilterCoverage.h"

#include "games/GameCombinations.h"
#include "stats/Binomial.h"
#include "stats/Popcount.h"

#include <algorithm>
#include <bit>

namespace tarvik {
namespace {

// The numbers lo..hi (within 0..127) as a set; empty when lo > hi.
GameNumberSet numbersFromTo(int lo, int hi) {
    GameNumberSet set;
    lo = std::max(lo, 0);
    hi = std::min(hi, 127);
    for (std::size_t w = 0; w < 2; ++w) {
        const int first = std::max(lo, static_cast<int>(w) * 64),
                  last = std::min(hi, static_cast<int>(w) * 64 + 63);
        if (first > last) continue;
        const int bits = last - first + 1;
        const std::uint64_t ones = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
        set.words[w] = ones << (first - static_cast<int>(w) * 64);
    }
    return set;
}

GameNumberSet numbersFrom1To(int top) {
    return numbersFromTo(1, top);
}

GameNumberSet intersection(const GameNumberSet& a, const GameNumberSet& b) {
    return {{a.words[0] & b.words[0], a.words[1] & b.words[1]}};
}

GameNumberSet without(const GameNumberSet& a, const GameNumberSet& b) {
    return {{a.words[0] & ~b.words[0], a.words[1] & ~b.words[1]}};
}

// The first `count` numbers in ascending order (a handful: insertion).
void sortFirst(std::array<int, MaxMainNumbers>& values, int count) {
    for (int i = 1; i < count; ++i)
        for (int j = i;
             j > 0 && values[static_cast<std::size_t>(j - 1)] > values[static_cast<std::size_t>(j)]; --j)
            std::swap(values[static_cast<std::size_t>(j - 1)], values[static_cast<std::size_t>(j)]);
}

// The pools of a drum of their own, whose numbers the player picks: their first place among the
// draw's bonus numbers, their count and range.
struct PickedPool {
    int first = 0, count = 1, low = 1, high = 0;
};

std::vector<PickedPool> pickedPools(const GameEra& era) {
    std::vector<PickedPool> pools;
    int place = 0;
    for (const BonusPool& pool : era.bonus) {
        if (!pool.sameDrum) pools.push_back({place, pool.count, pool.low, pool.high});
        place += pool.count;
    }
    return pools;
}

using PickedBonus = std::array<int, MaxBonusNumbers>;

// The picked bonus numbers of a draw, pool by pool, as a row holds them.
PickedBonus pickedBonusOf(const GameDraw& draw, const std::vector<PickedPool>& pools, int& count) {
    PickedBonus picked{};
    count = 0;
    for (const PickedPool& pool : pools)
        for (int i = 0; i < pool.count && count < MaxBonusNumbers; ++i)
            picked[static_cast<std::size_t>(count++)] =
                pool.first + i < draw.bonusCount ? draw.bonus[static_cast<std::size_t>(pool.first + i)] : 0;
    return picked;
}

// Every outcome of the picked bonus numbers: each pool's numbers ascending, pool after pool.
std::vector<PickedBonus> bonusOutcomes(const std::vector<PickedPool>& pools) {
    std::vector<PickedBonus> outcomes(1);
    std::size_t at = 0;
    for (const PickedPool& pool : pools) {
        std::vector<PickedBonus> grown;
        std::array<int, MaxBonusNumbers> pick{};
        const auto extend = [&](auto& self, int i, int lowest) -> void {
            if (i == pool.count) {
                for (PickedBonus o : outcomes) {
                    for (int j = 0; j < pool.count; ++j)
                        o[at + static_cast<std::size_t>(j)] = pick[static_cast<std::size_t>(j)];
                    grown.push_back(o);
                }
                return;
            }
            for (int n = lowest; n <= pool.high; ++n) {
                pick[static_cast<std::size_t>(i)] = n;
                self(self, i + 1, n + 1);
            }
        };
        if (at + static_cast<std::size_t>(pool.count) > MaxBonusNumbers) break;
        extend(extend, 0, pool.low);
        outcomes = std::move(grown);
        at += static_cast<std::size_t>(pool.count);
    }
    return outcomes;
}

// The equal numbers of the same pool in two picks.
int equalBonus(const PickedBonus& a, const PickedBonus& b, const std::vector<PickedPool>& pools) {
    int equal = 0;
    std::size_t at = 0;
    for (const PickedPool& pool : pools) {
        const auto end = std::min(at + static_cast<std::size_t>(pool.count), std::size_t{MaxBonusNumbers});
        for (std::size_t x = at; x < end; ++x)
            for (std::size_t y = at; y < end; ++y)
                equal += a[x] == b[y] ? 1 : 0;
        at = end;
    }
    return equal;
}

// The positions of every l-subset of k sorted numbers.
std::vector<std::array<int, MaxMainNumbers>> subsetPatterns(int k, int l) {
    std::vector<std::array<int, MaxMainNumbers>> patterns;
    for (unsigned p = 0; p < (1u << k); ++p) {
        if (std::popcount(p) != l) continue;
        std::array<int, MaxMainNumbers> at{};
        int i = 0;
        for (int b = 0; b < k; ++b)
            if (p & (1u << b)) at[static_cast<std::size_t>(i++)] = b;
        patterns.push_back(at);
    }
    return patterns;
}

// The colex rank of the subset of `values` (ascending, 1..N) at the pattern's positions.
std::size_t subsetRank(const std::array<int, MaxMainNumbers>& values,
                       const std::array<int, MaxMainNumbers>& at, int l) {
    std::size_t rank = 0;
    for (int i = 0; i < l; ++i)
        rank += binomialInTable(values[static_cast<std::size_t>(at[static_cast<std::size_t>(i)])] - 1, i + 1);
    return rank;
}

// The bonus outcomes each combination fails with under one history filter: a draw whose score (the
// main numbers in common, plus the equal picked bonus numbers when they count) reaches `size`.
// A combination shares at least l numbers with a draw exactly when it holds one of the draw's
// l-subsets, so the draws' subsets are marked once and each combination looks its own up.
class HistoryFailures {
  public:
    HistoryFailures(const GameEra& era, std::span<const GameDraw> draws, int size, bool bonusCounts,
                    const std::vector<PickedPool>& pools, const std::vector<PickedBonus>& outcomes)
        : k_(era.mainCount), words_((outcomes.size() + 63) / 64), size_(size), pools_(pools),
          outcomes_(outcomes), upperFailing_(words_, 0) {
        if (size <= 0) {
            everything_ = true;
            return;
        }
        const int picked = bonusCounts ? static_cast<int>(std::min<std::size_t>(
                                             outcomes.empty() ? 0 : countPicked(), MaxBonusNumbers))
                                       : 0;
        bonusCounts_ = picked > 0;
        if (size <= k_) {
            all_.size = size;
            all_.patterns = subsetPatterns(k_, size);
            // Three words more, so that a window of 128 flags read anywhere stays inside.
            all_.flag.assign(binomial(era.mainHigh, size) / 64 + 4, 0);
        }
        for (int j = 1; j <= picked; ++j) {
            const int l = std::max(size - j, 0);
            if (l > k_) continue;
            BonusLevel level;
            level.equal = j;
            level.size = l;
            level.patterns = subsetPatterns(k_, l);
            level.slot.assign(binomial(era.mainHigh, l), 0);
            level.masks.assign(words_, 0); // slot 0: no draw
            bonus_.push_back(std::move(level));
        }
        std::vector<std::uint64_t> mask(words_);
        for (const GameDraw& draw : draws) {
            int count = 0;
            const PickedBonus bonus = pickedBonusOf(draw, pools_, count);
            if (!drawFitsEra(era, draw)) {
                odd_.push_back({mainNumberSet(draw), bonus});
                continue;
            }
            std::array<int, MaxMainNumbers> values{};
            for (int i = 0; i < k_; ++i)
                values[static_cast<std::size_t>(i)] = draw.main[static_cast<std::size_t>(i)];
            sortFirst(values, k_);
            if (!all_.flag.empty())
                for (const auto& at : all_.patterns) {
                    const std::size_t rank = subsetRank(values, at, all_.size);
                    all_.flag[rank / 64] |= std::uint64_t{1} << (rank % 64);
                }
            for (BonusLevel& level : bonus_) {
                std::fill(mask.begin(), mask.end(), 0);
                bool any = false;
                for (std::size_t o = 0; o < outcomes_.size(); ++o)
                    if (equalBonus(outcomes_[o], bonus, pools_) >= level.equal) {
                        mask[o / 64] |= std::uint64_t{1} << (o % 64);
                        any = true;
                    }
                if (!any) continue;
                for (const auto& at : level.patterns) {
                    std::uint32_t& slot = level.slot[subsetRank(values, at, level.size)];
                    if (slot == 0) {
                        slot = static_cast<std::uint32_t>(level.masks.size() / words_);
                        level.masks.resize(level.masks.size() + words_, 0);
                    }
                    for (std::size_t w = 0; w < words_; ++w)
                        level.masks[slot * words_ + w] |= mask[w];
                }
            }
        }
    }

    // The combinations to come share their larger numbers, values[1..k-1] (values[0] is 1): looks
    // up the subsets without the smallest number once for all of them. Those with it lie side by
    // side in the tables (their rank grows by one with the smallest number).
    void prepareBlock(const std::array<int, MaxMainNumbers>& values) {
        if (!everything_) prepare(values);
    }

    // Whether some combination of a block fails with only a part of the outcomes: the picked bonus
    // numbers count, or a draw of repeated or out-of-range numbers is scored one by one.
    bool perOutcome() const { return !everything_ && (!bonus_.empty() || !odd_.empty()); }

    // The smallest numbers of 1..top with which the combination of the block prepared fails with
    // every outcome through the draws' full subsets.
    GameNumberSet failingAll(int top) const {
        const GameNumberSet candidates = numbersFrom1To(top);
        if (everything_ || upperFailsAll_) return candidates;
        GameNumberSet failing;
        for (const std::size_t base : all_.bases) {
            // The flags base + a - 1 for a = 1..top, as the bits 1..top.
            const std::size_t w = base / 64;
            const auto shift = static_cast<unsigned>(base % 64);
            const auto window = [&](std::size_t i) {
                const std::uint64_t low = all_.flag[i] >> shift;
                return shift == 0 ? low : low | all_.flag[i + 1] << (64 - shift);
            };
            const std::uint64_t first = window(w), second = window(w + 1);
            failing.words[0] |= first << 1;
            failing.words[1] |= second << 1 | first >> 63;
        }
        return intersection(failing, candidates);
    }

    // The outcomes the combination of the block prepared with the smallest number a (as a set:
    // `main`) fails with, where markFailingAll left it; true when it fails with every outcome.
    bool failingOutcomes(int a, const GameNumberSet& main, std::span<std::uint64_t> failing) const {
        std::copy(upperFailing_.begin(), upperFailing_.end(), failing.begin());
        const auto smallest = static_cast<std::size_t>(a - 1);
        for (const BonusLevel& level : bonus_)
            for (const std::size_t base : level.bases)
                if (const std::uint32_t slot = level.slot[base + smallest]; slot != 0)
                    for (std::size_t w = 0; w < words_; ++w)
                        failing[w] |= level.masks[slot * words_ + w];
        for (const OddDraw& odd : odd_) {
            const int shared = sharedCount(main, odd.main);
            if (shared >= size_) return true;
            if (!bonusCounts_) continue;
            for (std::size_t o = 0; o < outcomes_.size(); ++o)
                if (shared + equalBonus(outcomes_[o], odd.bonus, pools_) >= size_)
                    failing[o / 64] |= std::uint64_t{1} << (o % 64);
        }
        return false;
    }

  private:
    std::size_t countPicked() const {
        std::size_t n = 0;
        for (const PickedPool& pool : pools_)
            n += static_cast<std::size_t>(pool.count);
        return n;
    }

    // Looks up the subsets of values[1..k-1], and notes where those with the smallest number start
    // (their rank less the smallest number's part, C(smallest - 1, 1)).
    void prepare(const std::array<int, MaxMainNumbers>& values) {
        upperFailsAll_ = false;
        std::fill(upperFailing_.begin(), upperFailing_.end(), 0);
        const auto split = [&](const auto& level, std::vector<std::size_t>& bases, auto&& fixed) {
            bases.clear();
            for (const auto& at : level.patterns) {
                if (level.size > 0 && at[0] == 0)
                    bases.push_back(subsetRank(values, at, level.size) -
                                    static_cast<std::size_t>(values[0] - 1));
                else
                    fixed(subsetRank(values, at, level.size));
            }
        };
        if (!all_.flag.empty())
            split(all_, all_.bases, [&](std::size_t rank) {
                upperFailsAll_ |= ((all_.flag[rank / 64] >> (rank % 64)) & 1u) != 0;
            });
        for (BonusLevel& level : bonus_)
            split(level, level.bases, [&](std::size_t rank) {
                if (const std::uint32_t slot = level.slot[rank]; slot != 0)
                    for (std::size_t w = 0; w < words_; ++w)
                        upperFailing_[w] |= level.masks[slot * words_ + w];
            });
    }

    struct AllLevel {
        int size = 0;
        std::vector<std::array<int, MaxMainNumbers>> patterns;
        std::vector<std::uint64_t> flag; // bit per subset: a draw holds it, every outcome fails
        std::vector<std::size_t>
            bases; // of the subsets with the smallest number, for the combinations to come
    };
    struct BonusLevel {
        int equal = 1; // the equal bonus numbers that, with `size` main numbers, reach the limit
        int size = 0;
        std::vector<std::array<int, MaxMainNumbers>> patterns;
        std::vector<std::uint32_t> slot; // per subset: its outcomes in `masks`, 0 for none
        std::vector<std::uint64_t> masks;
        std::vector<std::size_t> bases;
    };
    struct OddDraw {
        GameNumberSet main;
        PickedBonus bonus;
    };

    int k_;
    std::size_t words_;
    int size_;
    bool everything_ = false, bonusCounts_ = false;
    const std::vector<PickedPool>& pools_;
    const std::vector<PickedBonus>& outcomes_;
    AllLevel all_;
    std::vector<BonusLevel> bonus_;
    std::vector<OddDraw> odd_;
    // What the subsets without the smallest number of the block prepared decide.
    bool upperFailsAll_ = false;
    std::vector<std::uint64_t> upperFailing_;
};

std::size_t indexOf(RowFilter f) {
    return static_cast<std::size_t>(f);
}

int popcount(std::span<const std::uint64_t> words) {
    int n = 0;
    for (const std::uint64_t w : words)
        n += std::popcount(w);
    return n;
}

} // namespace

namespace {

// Each draw of the window as the computation of the day before it would see it: its three recent
// draws are the draws of the matrix before it, also those before the window's start.
void countDrawsKept(GameFilterCoverage& coverage, const GameEra& era, std::span<const GameDraw> matrix,
                    std::size_t windowStart, const std::vector<PickedPool>& pools,
                    const GameFilterSettings& s) {
    const std::span<const GameDraw> window = matrix.subspan(windowStart);
    const GameHistoryIndex history(era, matrix);
    for (std::size_t at = 0; at < window.size(); ++at) {
        const GameDraw& draw = window[at];
        const std::size_t inMatrix = windowStart + at;
        GameCandidate c;
        for (const std::uint8_t n : draw.mainNumbers()) {
            c.numbers[static_cast<std::size_t>(c.count++)] = n;
            c.main.add(n);
            c.crossSum += n;
        }
        sortFirst(c.numbers, c.count);
        c.bonus = pickedBonusOf(draw, pools, c.bonusCount);
        GameFilterContext context;
        for (std::size_t d = 0; d < 3; ++d)
            if (inMatrix > d) context.recentDraws[d] = mainNumberSet(matrix[inMatrix - 1 - d]);
        context.history = &history;
        context.historyDraws = inMatrix; // the draws before it
        context.historyStart = windowStart;
        bool all = true;
        for (const RowFilterEntry& entry : RowFilterTable) {
            if (passesGameFilter(entry.id, c, context, s))
                ++coverage.drawsKept[indexOf(entry.id)];
            else
                all = false;
        }
        if (all) ++coverage.allDrawsKept;
        ++coverage.draws;
    }
}

// The main numbers of the window's newest three draws, newest first.
std::array<GameNumberSet, 3> newestMainSets(std::span<const GameDraw> window) {
    std::array<GameNumberSet, 3> recent{};
    for (std::size_t d = 0; d < 3 && d < window.size(); ++d)
        recent[d] = mainNumberSet(window[window.size() - 1 - d]);
    return recent;
}

// The smallest numbers 1..top that pass a filter on the main numbers with the larger numbers of
// the block: the filter decides as gameMainKeeps does for the whole combination.
GameNumberSet smallestPassing(RowFilter f, const GameCombinationBlock& block, int k,
                              const std::array<GameNumberSet, 3>& recent, const GameFilterSettings& s) {
    const int top = block.top;
    const GameNumberSet candidates = numbersFrom1To(top);
    GameNumberSet upper;
    upper.words = block.upper.words;
    // The larger numbers of a kind, and the least the whole combination must have.
    const auto atLeast = [&](int least) {
        const int count = sharedCount(upper, *gameFilterKind(f));
        if (count >= least) return candidates;
        if (count + 1 == least) return intersection(candidates, *gameFilterKind(f));
        return GameNumberSet{};
    };
    switch (f) {
    case RowFilter::Pair:
        // The smallest number makes a pair only with the next larger one.
        if (gameMainKeeps(f, upper, block.upperSum, recent, s)) return candidates;
        return k == 1 ? GameNumberSet{} : numbersFromTo(top, top);
    case RowFilter::NoGroups:
        // ... and a run of three only with the next two.
        if (!gameMainKeeps(f, upper, block.upperSum, recent, s)) return {};
        if (k >= 3 && block.values[2] == block.values[1] + 1)
            return without(candidates, numbersFromTo(top, top));
        return candidates;
    case RowFilter::CrossSum:
        return intersection(candidates,
                            numbersFromTo(s.crossSumMin - block.upperSum, s.crossSumMax - block.upperSum));
    case RowFilter::LastDraw:
    case RowFilter::SecondLastDraw:
    case RowFilter::ThirdLastDraw: {
        const std::size_t d = indexOf(f) - indexOf(RowFilter::LastDraw);
        const int most = std::max(s.maxRecent[d], 0);
        const int shared = sharedCount(upper, recent[d]);
        if (shared < most) return candidates;
        return shared == most ? without(candidates, recent[d]) : GameNumberSet{};
    }
    case RowFilter::Even:
        return atLeast(s.minEven);
    case RowFilter::Odd:
        return atLeast(s.minOdd);
    case RowFilter::Primes:
        return atLeast(s.minPrimes);
    case RowFilter::History:
    case RowFilter::RecentDraws:
        break;
    }
    return candidates;
}

// The history filters' counts, block by block.
class HistoryCounts {
  public:
    HistoryCounts(std::vector<std::pair<RowFilter, HistoryFailures>> filters, std::uint64_t outcomeCount)
        : filters_(std::move(filters)), outcomeCount_(outcomeCount), words_((outcomeCount + 63) / 64),
          failing_(words_), together_(words_), failsAll_(filters_.size()), failed_(filters_.size()),
          outcomesFailed_(filters_.size()) {
        for (const auto& [f, history] : filters_)
            perOutcome_ = perOutcome_ || history.perOutcome();
    }

    // Counts what each history filter keeps of the block, and returns the outcomes of those of
    // its combinations, `kept` by the other filters with every outcome (`keptSome` with the
    // outcomes of `someOutcomes` only), that every filter keeps.
    std::uint64_t keptOf(const GameCombinationBlock& block, const GameNumberSet& kept,
                         const GameNumberSet& keptSome = {},
                         const std::vector<std::uint64_t>& someOutcomes = {}) {
        GameNumberSet failsAny;
        for (std::size_t h = 0; h < filters_.size(); ++h) {
            HistoryFailures& history = filters_[h].second;
            history.prepareBlock(block.values);
            failsAll_[h] = history.failingAll(block.top);
            failed_[h] += static_cast<std::uint64_t>(failsAll_[h].size());
            failsAny.words = {failsAny.words[0] | failsAll_[h].words[0],
                              failsAny.words[1] | failsAll_[h].words[1]};
        }
        if (!perOutcome_)
            return static_cast<std::uint64_t>(without(kept, failsAny).size()) * outcomeCount_ +
                   static_cast<std::uint64_t>(without(keptSome, failsAny).size()) *
                       static_cast<std::uint64_t>(popcount(someOutcomes));
        // The combinations that fail with a part of the outcomes, one by one.
        std::uint64_t keptOutcomes = 0;
        for (int a = 1; a <= block.top; ++a) {
            GameNumberSet main;
            main.words = block.upper.words;
            main.add(a);
            bool failsAllOutcomes = false;
            std::fill(together_.begin(), together_.end(), 0);
            for (std::size_t h = 0; h < filters_.size(); ++h) {
                if (failsAll_[h].has(a) || filters_[h].second.failingOutcomes(a, main, failing_)) {
                    failed_[h] += failsAll_[h].has(a) ? 0u : 1u;
                    failsAllOutcomes = true;
                    continue;
                }
                outcomesFailed_[h] += static_cast<std::uint64_t>(popcount(failing_));
                for (std::size_t w = 0; w < words_; ++w)
                    together_[w] |= failing_[w];
            }
            if (kept.has(a) && !failsAllOutcomes)
                keptOutcomes += outcomeCount_ - static_cast<std::uint64_t>(popcount(together_));
            if (keptSome.has(a) && !failsAllOutcomes)
                for (std::size_t w = 0; w < words_ && w < someOutcomes.size(); ++w)
                    keptOutcomes +=
                        static_cast<std::uint64_t>(std::popcount(someOutcomes[w] & ~together_[w]));
        }
        return keptOutcomes;
    }

    // What each history filter kept of the main combinations.
    void addKept(GameFilterCoverage& coverage, std::uint64_t mainCombinations) const {
        for (std::size_t h = 0; h < filters_.size(); ++h)
            coverage.combinationsKept[indexOf(filters_[h].first)] =
                (mainCombinations - failed_[h]) * outcomeCount_ - outcomesFailed_[h];
    }

  private:
    std::vector<std::pair<RowFilter, HistoryFailures>> filters_;
    std::uint64_t outcomeCount_;
    std::size_t words_;
    bool perOutcome_ = false;
    std::vector<std::uint64_t> failing_, together_;
    std::vector<GameNumberSet> failsAll_;       // per filter, the smallest numbers failing every outcome
    std::vector<std::uint64_t> failed_;         // per filter, the combinations failing every outcome
    std::vector<std::uint64_t> outcomesFailed_; // of the combinations failing in part
};

// The primes filter of a matrix whose bonus number counts among the primes (the original game's
// Powerball): enough primes among the main numbers keep a combination with every outcome, one too
// few with the outcomes whose bonus number is a prime.
class PrimesWithBonus {
  public:
    PrimesWithBonus(const GameFilterSettings& s, const std::vector<PickedBonus>& outcomes)
        : on_(gameFilterActive(RowFilter::Primes, s) && s.primeBonusPlace >= 0), s_(s), onePrimeLess_(s),
          outcomes_((outcomes.size() + 63) / 64), outcomeCount_(outcomes.size()) {
        onePrimeLess_.minPrimes = s.minPrimes - 1;
        for (std::size_t o = 0; o < outcomes.size() && on_; ++o)
            if (isPrimeNumber(outcomes[o][static_cast<std::size_t>(s.primeBonusPlace)]))
                outcomes_[o / 64] |= std::uint64_t{1} << (o % 64);
        primeOutcomes_ = static_cast<std::uint64_t>(popcount(outcomes_));
    }
    bool on() const { return on_; }

    // What every filter keeps of the block's combinations `kept` by the others, counted as outcomes.
    std::uint64_t allKept(const GameCombinationBlock& block, int k,
                          const std::array<GameNumberSet, 3>& recent, const GameNumberSet& kept,
                          HistoryCounts& history) {
        const GameNumberSet all = smallestPassing(RowFilter::Primes, block, k, recent, s_);
        const GameNumberSet some =
            without(smallestPassing(RowFilter::Primes, block, k, recent, onePrimeLess_), all);
        kept_ += static_cast<std::uint64_t>(all.size()) * outcomeCount_ +
                 static_cast<std::uint64_t>(some.size()) * primeOutcomes_;
        return history.keptOf(block, intersection(kept, all), intersection(kept, some), outcomes_);
    }
    std::uint64_t kept() const { return kept_; }

  private:
    bool on_;
    const GameFilterSettings& s_;
    GameFilterSettings onePrimeLess_;
    std::vector<std::uint64_t> outcomes_; // the outcomes whose bonus number is a prime
    std::uint64_t outcomeCount_, primeOutcomes_ = 0, kept_ = 0;
};

// Everything the count calls here is compiled into it, so that its bit counts take the dispatched
// instruction too.
#if defined(__GNUC__) && !defined(__clang__)
[[gnu::flatten]]
#endif
TARVIK_POPCOUNT_DISPATCH std::optional<GameFilterCoverage>
countCoverage(const GameEra& era, std::span<const GameDraw> draws, std::int32_t from, std::int32_t to,
              const GameFilterSettings& s, const std::stop_token& stop) {
    GameFilterCoverage coverage;
    // The draws of the matrix up to `to`; the window is those from `from` on.
    const std::vector<GameDraw> matrix = gameWindowDraws(era, draws, era.from, to);
    const std::size_t windowStart = firstDrawFrom(matrix, from);
    const std::span<const GameDraw> window = std::span(matrix).subspan(windowStart);
    const std::vector<PickedPool> pools = pickedPools(era);
    const std::vector<PickedBonus> outcomes = bonusOutcomes(pools);
    const std::uint64_t outcomeCount = outcomes.size();
    coverage.bonusOutcomes = outcomeCount;
    coverage.combinations = binomial(era.mainHigh, era.mainCount) * outcomeCount;

    std::vector<RowFilter> mainFilters;
    std::vector<std::pair<RowFilter, HistoryFailures>> historyFilters;
    PrimesWithBonus primes(s, outcomes);
    for (const RowFilterEntry& entry : RowFilterTable) {
        const auto f = entry.id;
        coverage.active[indexOf(f)] = gameFilterActive(f, s);
        if (!coverage.active[indexOf(f)]) {
            coverage.combinationsKept[indexOf(f)] = coverage.combinations; // a filter that is off keeps all
            continue;
        }
        if (f == RowFilter::History) {
            historyFilters.emplace_back(
                f, HistoryFailures(era, window, s.historyHitSize, s.bonusInOverlap, pools, outcomes));
        } else if (f == RowFilter::RecentDraws) {
            // The newest draws of the matrix, wherever the window starts.
            const std::size_t last = static_cast<std::size_t>(std::max(s.recentDraws, 0));
            const std::size_t first = matrix.size() > last ? matrix.size() - last : 0;
            historyFilters.emplace_back(f,
                                        HistoryFailures(era, std::span(matrix).subspan(first),
                                                        s.recentHitSize, s.bonusInOverlap, pools, outcomes));
        } else if (f == RowFilter::Primes && primes.on()) {
            continue; // counted with the bonus number
        } else {
            mainFilters.push_back(f);
        }
    }
    const std::array<GameNumberSet, 3> recent = newestMainSets(matrix);
    HistoryCounts history(std::move(historyFilters), outcomeCount);
    std::array<std::uint64_t, RowFilterCount> mainKept{};
    std::uint64_t allKept = 0, visited = 0;
    bool stopped = false;
    forEachGameCombinationBlock(era.mainHigh, era.mainCount, [&](const GameCombinationBlock& block) {
        const auto top = static_cast<unsigned>(block.top);
        if (((visited += top) & 0xffffu) < top && stop.stop_requested()) {
            stopped = true;
            return false;
        }
        GameNumberSet kept = numbersFrom1To(block.top); // by every filter on the main numbers
        for (std::size_t i = 0; i < mainFilters.size(); ++i) {
            const GameNumberSet passing = smallestPassing(mainFilters[i], block, era.mainCount, recent, s);
            mainKept[i] += static_cast<std::uint64_t>(passing.size());
            kept = intersection(kept, passing);
        }
        allKept += primes.on() ? primes.allKept(block, era.mainCount, recent, kept, history)
                               : history.keptOf(block, kept);
        return true;
    });
    if (primes.on()) coverage.combinationsKept[indexOf(RowFilter::Primes)] = primes.kept();
    for (std::size_t i = 0; i < mainFilters.size(); ++i)
        coverage.combinationsKept[indexOf(mainFilters[i])] = mainKept[i] * outcomeCount;
    history.addKept(coverage, binomial(era.mainHigh, era.mainCount));
    coverage.allCombinationsKept = allKept;
    if (stopped) return std::nullopt;

    countDrawsKept(coverage, era, matrix, windowStart, pools, s);
    return coverage;
}

} // namespace

std::uint64_t gameCoverageCombinations(const GameEra& era) {
    return binomial(era.mainHigh, era.mainCount) * bonusOutcomes(pickedPools(era)).size();
}

GameFilterCoverage gameFilterCoverage(const GameEra& era, std::span<const GameDraw> draws, std::int32_t from,
                                      std::int32_t to, const GameFilterSettings& s) {
    return *countCoverage(era, draws, from, to, s, std::stop_token());
}

std::optional<GameFilterCoverage> gameFilterCoverage(const GameEra& era, std::span<const GameDraw> draws,
                                                     std::int32_t from, std::int32_t to,
                                                     const GameFilterSettings& s, std::stop_token stop) {
    return countCoverage(era, draws, from, to, s, stop);
}

} // namespace tarvik
