#include "generation/SelectionPool.h"

#include "i18n/Formats.h"
#include "stats/Popcount.h"

#include <algorithm>
#include <bitset>
#include <cmath>

namespace tarvik {
namespace {

using Bars = StatisticBars;

Bars fetchBars(const PoolCallbacks& callbacks, PoolStatistic kind) {
    // The bars are counts; a value that is not whole would be taken to its nearest whole number.
    std::vector<std::int64_t> values;
    for (double v : callbacks.statistic(kind))
        values.push_back(static_cast<std::int64_t>(std::nearbyint(v)));
    return barsOf(std::move(values));
}

class PoolBuilder {
  public:
    PoolBuilder(const MessageTable& messages, const PoolCallbacks& callbacks)
        : messages_(messages), callbacks_(callbacks) {}

    TSelectionPool pool;

    void status(const std::string& text) const {
        if (callbacks_.status) callbacks_.status(text);
    }

    Bars runStatistic(Msg message, PoolStatistic kind) const {
        status(messages_.Get(message));
        return fetchBars(callbacks_, kind);
    }

    // "Min: lo  Max: hi  n"; some passes have only one blank before "Max".
    void boundsLine(std::int64_t lo, std::int64_t hi, bool oneBlank) const {
        status("Min: " + formats::formatInteger(lo) + (oneBlank ? " Max: " : "  Max: ") +
               formats::formatInteger(hi) + "  " +
               formats::formatInteger(static_cast<std::int64_t>(pool.entries.size())));
    }

    void append(int number, int times) {
        for (int i = 0; i < times; ++i)
            pool.entries.push_back(static_cast<std::uint8_t>(number));
    }

    // Group bars: bar i stands for the numbers i+1 .. i+size; the last size-1 bars are not looked
    // at. A bar with lo < v <= hi appends every number of its group once.
    void groupPass(const Bars& bars, int size, std::int64_t lo, std::int64_t hi, bool oneBlank) {
        boundsLine(lo, hi, oneBlank);
        const std::size_t looked = bars.values.size() >= static_cast<std::size_t>(size)
                                       ? bars.values.size() - static_cast<std::size_t>(size) + 1
                                       : 0;
        for (std::size_t i = 0; i < looked; ++i) {
            const std::int64_t v = bars.values[i];
            if (lo < v && v <= hi)
                for (int k = 1; k <= size; ++k)
                    append(static_cast<int>(i) + k, 1);
        }
    }

    // Number bars: bar i stands for number i+1; a bar with lo <= v <= hi appends it `times` times.
    void numberPass(const Bars& bars, std::int64_t lo, std::int64_t hi, int times, bool oneBlank) {
        boundsLine(lo, hi, oneBlank);
        const std::size_t looked = std::min<std::size_t>(bars.values.size(), 45);
        for (std::size_t i = 0; i < looked; ++i) {
            const std::int64_t v = bars.values[i];
            if (lo <= v && v <= hi) append(static_cast<int>(i) + 1, times);
        }
    }

    // Frequent groups take the bars in the top 30 % of the range, rarest groups the non-zero bars
    // in the bottom 30 %. The rarest stage reuses the statistic when the frequent stage ran it.
    void groupStages(bool frequent, bool rarest, Msg message, PoolStatistic kind, int size,
                     bool rarestOneBlank) {
        Bars bars;
        if (frequent) {
            bars = runStatistic(message, kind);
            groupPass(bars, size, nearestHalfEven(10 * bars.max - 3 * bars.range(), 10), bars.max, false);
        }
        if (rarest) {
            if (!frequent) bars = runStatistic(message, kind);
            groupPass(bars, size, 0, nearestHalfEven(10 * bars.min + 3 * bars.range(), 10), rarestOneBlank);
        }
    }

    // The top p % of the range gives a number two extra entries, the top p/2 % a third one.
    void topPercent(const Bars& bars, std::int64_t p, bool firstOneBlank) {
        numberPass(bars, nearestHalfEven(100 * bars.max - p * bars.range(), 100), bars.max, 2, firstOneBlank);
        numberPass(bars, nearestHalfEven(200 * bars.max - p * bars.range(), 200), bars.max, 1, false);
    }

    void bottomPercent(const Bars& bars, std::int64_t p) {
        numberPass(bars, bars.min, nearestHalfEven(100 * bars.min + p * bars.range(), 100), 2, false);
        numberPass(bars, bars.min, nearestHalfEven(200 * bars.min + p * bars.range(), 200), 1, false);
    }

    template <class Predicate> void removeIf(Predicate remove) { std::erase_if(pool.entries, remove); }

  private:
    const MessageTable& messages_;
    const PoolCallbacks& callbacks_;
};

} // namespace

StatisticBars barsOf(std::vector<std::int64_t> values) {
    StatisticBars bars{std::move(values), 0, 0};
    if (!bars.values.empty()) {
        const auto [lowest, highest] = std::minmax_element(bars.values.begin(), bars.values.end());
        bars.min = *lowest;
        bars.max = *highest;
    }
    return bars;
}

int TSelectionPool::count(int number) const {
    return static_cast<int>(std::count(entries.begin(), entries.end(), number));
}

TARVIK_POPCOUNT_DISPATCH
int TSelectionPool::distinctNumbers() const {
    std::bitset<256> seen;
    for (std::uint8_t e : entries)
        seen.set(e);
    return static_cast<int>(seen.count());
}

TSelectionPool buildSelectionPool(const TGenerationSettings& settings,
                                  const std::array<RecentDraw, 3>& recent, const MessageTable& messages,
                                  const PoolCallbacks& callbacks) {
    PoolBuilder b(messages, callbacks);

    b.groupStages(settings.preferPairs, settings.preferRarePairs, Msg::PairsProgress, PoolStatistic::Pairs, 2,
                  false);
    b.groupStages(settings.preferTriples, settings.preferRareTriples, Msg::TriplesProgress,
                  PoolStatistic::Triples, 3, false);
    b.groupStages(settings.preferQuads, settings.preferRareQuads, Msg::QuadruplesProgress,
                  PoolStatistic::Quadruples, 4, true);

    Bars distribution;
    if (settings.preferFrequent) {
        distribution = b.runStatistic(Msg::DistributionProgress, PoolStatistic::Distribution);
        b.topPercent(distribution, settings.frequentPercent, false);
    }
    if (settings.preferRare) {
        if (!settings.preferFrequent)
            distribution = b.runStatistic(Msg::DistributionProgress, PoolStatistic::Distribution);
        b.bottomPercent(distribution, settings.rarePercent);
    }
    if (settings.preferOverdue) {
        const Bars overdue = b.runStatistic(Msg::OverdueProgress, PoolStatistic::Overdue);
        b.topPercent(overdue, settings.overduePercent, true);
    }

    if (settings.preferNeighbours) {
        b.status(messages.Get(Msg::NeighboursProgress));
        const RecentDraw& last = recent[0];
        std::array<int, 6> numbers{};
        std::copy(last.numbers.begin(), last.numbers.end(), numbers.begin());
        numbers[5] = last.powerball;
        // A neighbour goes in only when it is a number of the game (1..45): a stored byte far
        // outside the range has no neighbour that could be drawn.
        for (int n : numbers) {
            if (n >= 2 && n <= 46) b.append(n - 1, 4);
            if (n >= 0 && n <= 44) b.append(n + 1, 4);
        }
    }

    if (!settings.onlyPreferred) {
        for (int n = 1; n <= 45; ++n)
            b.append(n, 1);
        b.append(1, 1);
    }

    // A recent draw whose overlap limit is 0 contributes none of its numbers; higher limits are
    // tested per candidate row instead.
    const std::array<bool, 3> excluded = {settings.limitLastDraw && settings.maxLastDraw == 0,
                                          settings.limitSecondLastDraw && settings.maxSecondLastDraw == 0,
                                          settings.limitThirdLastDraw && settings.maxThirdLastDraw == 0};
    for (std::size_t d = 0; d < 3; ++d) {
        if (!excluded[d]) continue;
        const auto& drawn = recent[d].numbers;
        b.removeIf(
            [&drawn](std::uint8_t e) { return std::find(drawn.begin(), drawn.end(), e) != drawn.end(); });
    }

    if (settings.avoidMonths) b.removeIf([](std::uint8_t e) { return e < 13; });

    if (settings.weakenDays) {
        auto& entries = b.pool.entries;
        for (int n = 1; n <= 31; ++n) {
            const auto first = std::find(entries.begin(), entries.end(), n);
            if (first != entries.end()) entries.erase(first);
        }
    }

    return std::move(b.pool);
}

std::optional<WeightedListError> rebuildSelectionPool(TSelectionPool& pool,
                                                      const std::array<bool, 46>& ticked,
                                                      const std::array<std::string, 46>& weights) {
    std::vector<std::uint8_t> entries;
    for (std::size_t n = 1; n <= 45; ++n) {
        if (!ticked[n]) continue;
        std::int32_t weight = 0;
        if (!weights[n].empty()) {
            const auto parsed = formats::parseWholeNumber(weights[n]);
            if (!parsed || *parsed > MaxListWeight) return WeightedListError{static_cast<int>(n), weights[n]};
            weight = *parsed;
        }
        // A weight of 0 still keeps the ticked number in the pool; a negative one adds nothing.
        const std::int32_t copies = weight == 0 ? 1 : std::max(weight, 0);
        entries.insert(entries.end(), static_cast<std::size_t>(copies), static_cast<std::uint8_t>(n));
    }
    pool.entries = std::move(entries);
    return std::nullopt;
}

std::int64_t nearestHalfEven(std::int64_t numerator, std::int64_t denominator) {
    // Floor division with a remainder in 0 .. denominator-1, then compare the remainder with the
    // half without forming 2 * remainder (which could overflow).
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    if (remainder < 0) {
        remainder += denominator;
        --quotient;
    }
    const std::int64_t rest = denominator - remainder;
    if (remainder < rest) return quotient;
    if (remainder > rest) return quotient + 1;
    return quotient % 2 == 0 ? quotient : quotient + 1;
}

} // namespace tarvik
