#include "games/GameFilterCoverage.h"

#include "games/GameCombinations.h"
#include "stats/Binomial.h"
#include "stats/Popcount.h"

#include <algorithm>
#include <bit>

namespace tarvik {
namespace {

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
            all_.flag.assign(binomial(era.mainHigh, size), 0);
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
                for (const auto& at : all_.patterns)
                    all_.flag[subsetRank(values, at, all_.size)] = 1;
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

    // True when the combination (its numbers ascending, and as a set) fails with every outcome;
    // otherwise `failing` holds the outcomes it fails with. The combinations come in rank order, so
    // all but the smallest number stay the same from one to the next: the subsets without the
    // smallest number are looked up once for all of them, and those with it lie side by side in
    // the tables (their rank grows by one with the smallest number).
    bool fails(const std::array<int, MaxMainNumbers>& values, const GameNumberSet& main,
               std::span<std::uint64_t> failing) {
        if (everything_) return true;
        bool same = prepared_;
        for (std::size_t i = 1; same && i < static_cast<std::size_t>(k_); ++i)
            same = values[i] == upper_[i];
        if (!same) prepare(values);
        const auto a = static_cast<std::size_t>(values[0] - 1);
        if (upperFailsAll_) return true;
        for (const std::size_t base : all_.bases)
            if (all_.flag[base + a] != 0) return true;
        std::copy(upperFailing_.begin(), upperFailing_.end(), failing.begin());
        for (const BonusLevel& level : bonus_)
            for (const std::size_t base : level.bases)
                if (const std::uint32_t slot = level.slot[base + a]; slot != 0)
                    for (std::size_t w = 0; w < words_; ++w)
                        failing[w] |= level.masks[slot * words_ + w];
        // Draws with repeated or out-of-range numbers: scored one by one.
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

    // The larger numbers of the combinations to come are values[1..k-1]: looks up the subsets
    // without the smallest number, and notes where those with it start (their rank less the
    // smallest number's part, C(smallest - 1, 1)).
    void prepare(const std::array<int, MaxMainNumbers>& values) {
        upper_ = values;
        prepared_ = true;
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
            split(all_, all_.bases, [&](std::size_t rank) { upperFailsAll_ |= all_.flag[rank] != 0; });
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
        std::vector<std::uint8_t> flag; // a draw holds the subset: every outcome fails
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
    // The larger numbers last prepared for, and what their subsets without the smallest number
    // decide.
    std::array<int, MaxMainNumbers> upper_{};
    bool prepared_ = false, upperFailsAll_ = false;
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

// Each draw of the window as the computation of the day before it would see it.
void countDrawsKept(GameFilterCoverage& coverage, const GameEra& era, const std::vector<GameDraw>& window,
                    const std::vector<PickedPool>& pools, const GameFilterSettings& s) {
    const GameHistoryIndex history(era, window);
    for (std::size_t at = 0; at < window.size(); ++at) {
        const GameDraw& draw = window[at];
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
            if (at > d) context.recentDraws[d] = mainNumberSet(window[at - 1 - d]);
        context.history = &history;
        context.historyDraws = at; // the draws before it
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

// The numbers of a set, smallest first.
std::array<int, MaxMainNumbers> numbersOf(const GameNumberSet& main) {
    std::array<int, MaxMainNumbers> values{};
    std::size_t i = 0;
    for (std::size_t w = 0; w < 2; ++w)
        for (std::uint64_t bits = main.words[w]; bits != 0; bits &= bits - 1)
            values[i++] = static_cast<int>(w * 64) + std::countr_zero(bits);
    return values;
}

// The main numbers of the window's newest three draws, newest first.
std::array<GameNumberSet, 3> newestMainSets(std::span<const GameDraw> window) {
    std::array<GameNumberSet, 3> recent{};
    for (std::size_t d = 0; d < 3 && d < window.size(); ++d)
        recent[d] = mainNumberSet(window[window.size() - 1 - d]);
    return recent;
}

// Everything the count calls here is compiled into it, so that its bit counts take the dispatched
// instruction too.
#if defined(__GNUC__) && !defined(__clang__)
[[gnu::flatten]]
#endif
TARVIK_POPCOUNT_DISPATCH std::optional<GameFilterCoverage>
countCoverage(const GameEra& era, std::span<const GameDraw> draws, std::int32_t from, std::int32_t to,
              const GameFilterSettings& s, const std::stop_token& stop) {
    GameFilterCoverage coverage;
    const std::vector<GameDraw> window = gameWindowDraws(era, draws, from, to);
    const std::vector<PickedPool> pools = pickedPools(era);
    const std::vector<PickedBonus> outcomes = bonusOutcomes(pools);
    const std::uint64_t outcomeCount = outcomes.size();
    coverage.bonusOutcomes = outcomeCount;
    coverage.combinations = binomial(era.mainHigh, era.mainCount) * outcomeCount;

    std::vector<RowFilter> mainFilters;
    std::vector<std::pair<RowFilter, HistoryFailures>> historyFilters;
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
            const std::size_t last = static_cast<std::size_t>(std::max(s.recentDraws, 0));
            const std::size_t first = window.size() > last ? window.size() - last : 0;
            historyFilters.emplace_back(f,
                                        HistoryFailures(era, std::span(window).subspan(first),
                                                        s.recentHitSize, s.bonusInOverlap, pools, outcomes));
        } else {
            mainFilters.push_back(f);
        }
    }
    const std::array<GameNumberSet, 3> recent = newestMainSets(window);

    const std::size_t words = (outcomes.size() + 63) / 64;
    std::vector<std::uint64_t> failing(words), together(words);
    std::uint32_t visited = 0;
    bool stopped = false;
    // No exception leaves the count: it ends the walk instead when it is no longer wanted.
    forEachGameCombination(era.mainHigh, era.mainCount, [&](const GameCombination& c) {
        if ((++visited & 0xffffu) == 0 && stop.stop_requested()) {
            stopped = true;
            return false;
        }
        GameNumberSet main;
        main.words = c.numbers.words;
        bool keptByMain = true;
        for (const RowFilter f : mainFilters) {
            if (gameMainKeeps(f, main, c.crossSum, recent, s))
                coverage.combinationsKept[indexOf(f)] += outcomeCount;
            else
                keptByMain = false;
        }
        if (historyFilters.empty()) {
            if (keptByMain) coverage.allCombinationsKept += outcomeCount;
            return true;
        }
        const std::array<int, MaxMainNumbers> values = numbersOf(main);
        bool failsAll = false;
        std::fill(together.begin(), together.end(), 0);
        for (auto& [f, history] : historyFilters) {
            if (history.fails(values, main, failing)) {
                failsAll = true;
                continue;
            }
            coverage.combinationsKept[indexOf(f)] +=
                outcomeCount - static_cast<std::uint64_t>(popcount(failing));
            for (std::size_t w = 0; w < words; ++w)
                together[w] |= failing[w];
        }
        if (keptByMain && !failsAll)
            coverage.allCombinationsKept += outcomeCount - static_cast<std::uint64_t>(popcount(together));
        return true;
    });
    if (stopped) return std::nullopt;

    countDrawsKept(coverage, era, window, pools, s);
    return coverage;
}

} // namespace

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
