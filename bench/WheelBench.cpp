// Wheel search quality in the default budget: the rows found beside the proven minimum (for "4 if
// 4") or the lower bound, and beside the plain greedy cover the search starts from.
//
// Counters: rows (the wheel found), greedy (plain greedy cover), bound (Schönheim or counting
// bound), minimum (proven minimum, "4 if 4" only), over_min_pct (rows above the minimum, goal
// <= 10), gap_pct (rows above the bound), verified (1 when every m-subset was checked covered).
#include "generation/Wheel.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tarvik;

void report(benchmark::State& state, const WheelResult& wheel) {
    const auto rows = static_cast<double>(wheel.rows.size());
    state.counters["rows"] = rows;
    state.counters["greedy"] = wheel.greedyRows;
    state.counters["bound"] = static_cast<double>(wheel.bound);
    state.counters["gap_pct"] =
        100.0 * (rows - static_cast<double>(wheel.bound)) / static_cast<double>(wheel.bound);
    state.counters["verified"] = wheel.verified ? 1 : 0;
    if (!wheel.verified) state.SkipWithError("the wheel does not hold its guarantee");
    if (rows > wheel.greedyRows) state.SkipWithError("the search ended above the greedy cover");
}

// "4 if 4" with 8..11 numbers: proven minimums 20, 30, 51, 66.
void BM_WheelFourIfFour(benchmark::State& state) {
    const int v = static_cast<int>(state.range(0));
    const int minimum = static_cast<int>(state.range(1));
    WheelResult wheel;
    for (auto _ : state)
        wheel = searchWheel(v, {4, 4});
    report(state, wheel);
    state.counters["minimum"] = minimum;
    state.counters["over_min_pct"] = 100.0 * (static_cast<double>(wheel.rows.size()) - minimum) / minimum;
}
BENCHMARK(BM_WheelFourIfFour)
    ->Args({8, 20})
    ->Args({9, 30})
    ->Args({10, 51})
    ->Args({11, 66})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// "3 if 3", "2 if 2", "3 if 4" with 8..15 numbers: never above the greedy cover; gap to the bound.
void BM_Wheel(benchmark::State& state) {
    const int v = static_cast<int>(state.range(0));
    const WheelClass g{static_cast<int>(state.range(1)), static_cast<int>(state.range(2))};
    WheelResult wheel;
    for (auto _ : state)
        wheel = searchWheel(v, g);
    report(state, wheel);
}
BENCHMARK(BM_Wheel)
    ->ArgsProduct({benchmark::CreateDenseRange(8, 15, 1), {3}, {3}})
    ->ArgsProduct({benchmark::CreateDenseRange(8, 15, 1), {2}, {2}})
    ->ArgsProduct({benchmark::CreateDenseRange(8, 15, 1), {3}, {4}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The exact check alone, on a large wheel: every 5-subset of 20 numbers against "3 if 5".
void BM_WheelVerification(benchmark::State& state) {
    const std::vector<WheelMask> rows = greedyWheel(20, {3, 5});
    for (auto _ : state)
        benchmark::DoNotOptimize(uncoveredSubsets(20, {3, 5}, rows));
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_WheelVerification)->Unit(benchmark::kMillisecond);

} // namespace
