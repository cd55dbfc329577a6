/*
 * Times the history filter that tests candidate rows against past draws, the building of its
 * HistoryIndex, and the building of a selection pool. The history filter runs over two histories:
 * the real draws, and 100,000 synthetic weekly draws. Both histories and the 1,024 candidate rows
 * are made once in function-local statics, so their setup stays out of every timing.
 * runHistoryFilter builds the index before its loop, so only passes() is measured.
 * HistoryIndexBuild100000Draws measures the construction alone.
 */
#include "BenchData.h"
#include "draws/DrawCsv.h"
#include "generation/Random.h"
#include "generation/RowFilters.h"
#include "generation/SelectionPool.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <sstream>

namespace {

using namespace tarvik;

const DrawList& historyDraws() {
    return bench::realDraws();
}

// Weekly draws of five distinct numbers, far longer than any real history.
const DrawList& longHistory() {
    // A fixed seed of 1 makes the same list on every run.
    static const DrawList draws = [] {
        DrawList list;
        RandomGenerator rng{1};
        for (int i = 0; i < 100000; ++i) {
            TDrawRecord r;
            r.Date = 35208.0 + 7.0 * i;
            // Bit `value` of `used` marks that number as taken. On a repeat, `continue` draws
            // again for the same position, because `position` advances only on a new value.
            std::uint64_t used = 0;
            for (int position = 1; position <= 5;) {
                const int value = rng.Random(45) + 1;
                if (used & (std::uint64_t{1} << value)) continue;
                used |= std::uint64_t{1} << value;
                r.setNumber(position++, static_cast<std::uint8_t>(value));
            }
            // The number for position 7 is drawn apart from the five and may equal one of them.
            r.setNumber(7, static_cast<std::uint8_t>(rng.Random(45) + 1));
            list.push_back(r);
        }
        return list;
    }();
    return draws;
}

// A fixed set of candidate rows, as the row search would draw them.
const std::vector<CandidateRow>& candidates() {
    static const std::vector<CandidateRow> rows = [] {
        std::vector<CandidateRow> list;
        RandomGenerator rng{7};
        for (int i = 0; i < 1024; ++i) {
            CandidateRow c;
            // k advances only when n is not already in the row, so the five numbers are distinct.
            for (std::size_t k = 0; k < 5;) {
                const int n = rng.Random(45) + 1;
                if (std::find(c.numbers.begin(), c.numbers.end(), n) != c.numbers.end()) continue;
                c.numbers[k++] = n;
            }
            std::sort(c.numbers.begin(), c.numbers.end());
            c.powerball = rng.Random(45) + 1;
            // The cross sum is accumulated over the five sorted numbers, as the filter reads it.
            for (int n : c.numbers)
                c.crossSum += n;
            list.push_back(c);
        }
        return list;
    }();
    return rows;
}

// size 4 with the Powerball: the default history filter, which stops at the first scoring draw;
// size 7 can never be reached, so every draw of the window is scored.
void runHistoryFilter(benchmark::State& state, const DrawList& draws) {
    // The index is built once, outside the loop, so the timing covers only passes().
    const HistoryIndex index(draws);
    const int size = static_cast<int>(state.range(0));
    const auto& rows = candidates();
    // The counter cycles through the 1,024 rows, so successive iterations test different
    // candidates.
    std::size_t i = 0;
    for (auto _ : state) {
        const bool passes =
            index.passes(rows[i++ % rows.size()], draws.front().Date - 1, draws.back().Date, size, true);
        benchmark::DoNotOptimize(passes);
    }
    // Counting one item per iteration reports the rate as rows checked per second.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void HistoryFilterRealHistory(benchmark::State& state) {
    runHistoryFilter(state, historyDraws());
}
BENCHMARK(HistoryFilterRealHistory)->Arg(4)->Arg(7);

void HistoryFilter100000Draws(benchmark::State& state) {
    runHistoryFilter(state, longHistory());
}
BENCHMARK(HistoryFilter100000Draws)->Arg(4)->Arg(7);

void HistoryIndexBuild100000Draws(benchmark::State& state) {
    for (auto _ : state) {
        // A new index is built every iteration. Reading its size keeps the construction from being
        // optimized away.
        HistoryIndex index(longHistory());
        benchmark::DoNotOptimize(index.size());
    }
}
BENCHMARK(HistoryIndexBuild100000Draws);

// Default settings, the overdue statistic as fixed bars (the statistic itself is measured apart).
void SelectionPoolDefaultSettings(benchmark::State& state) {
    std::vector<double> overdue;
    // The bars are (n·7) % 23 + 1: n = 1 gives 8 and n = 4 gives 6, so every value lies in 1..23.
    for (int n = 1; n <= 45; ++n)
        overdue.push_back((n * 7) % 23 + 1);
    // The callbacks return the same bars for any statistic and ignore the message string, so only
    // the pool building is timed.
    const PoolCallbacks callbacks{[&overdue](PoolStatistic) { return overdue; }, [](const std::string&) {}};
    const std::array<RecentDraw, 3> recent = {RecentDraw{{3, 12, 19, 27, 33}, 7},
                                              RecentDraw{{1, 8, 22, 30, 41}, 2},
                                              RecentDraw{{5, 14, 25, 36, 44}, 9}};
    const MessageTable messages;
    const TGenerationSettings settings;
    for (auto _ : state) {
        TSelectionPool pool = buildSelectionPool(settings, recent, messages, callbacks);
        benchmark::DoNotOptimize(pool.entries.data());
    }
}
BENCHMARK(SelectionPoolDefaultSettings);

} // namespace
