// Wheels and combination counts for the games beside the original.
//
// The enumerator: every combination of a matrix with a trivial constraint (5 of 70: goal under 2 s,
// 6 of 49: under 0.3 s). The wheel: rows of six over twelve numbers, "4 if 4", in the default
// budget (counters as in WheelBench: rows, greedy, bound, gap_pct, verified).
#include "games/GameCombinations.h"
#include "games/GameWheel.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tarvik;

void GameCombinationsTrivialConstraint(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0)), k = static_cast<int>(state.range(1));
    std::uint64_t kept = 0;
    for (auto _ : state) {
        kept = countKeptCombinations(n, k, [](const GameCombination& c) { return c.crossSum % 2 == 0; });
        benchmark::DoNotOptimize(kept);
    }
    state.counters["combinations"] = static_cast<double>(binomial(n, k));
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(GameCombinationsTrivialConstraint)
    ->Args({70, 5})
    ->Args({49, 6})
    ->Args({47, 7})
    ->Unit(benchmark::kMillisecond);

void GameWheelSixOfTwelveFourIfFour(benchmark::State& state) {
    WheelResult wheel;
    for (auto _ : state)
        wheel = searchGameWheel(12, 6, {4, 4});
    const auto rows = static_cast<double>(wheel.rows.size());
    state.counters["rows"] = rows;
    state.counters["greedy"] = wheel.greedyRows;
    state.counters["bound"] = static_cast<double>(wheel.bound);
    state.counters["gap_pct"] =
        100.0 * (rows - static_cast<double>(wheel.bound)) / static_cast<double>(wheel.bound);
    state.counters["verified"] = wheel.verified ? 1 : 0;
    if (!wheel.verified) state.SkipWithError("the wheel does not hold its guarantee");
}
BENCHMARK(GameWheelSixOfTwelveFourIfFour)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
