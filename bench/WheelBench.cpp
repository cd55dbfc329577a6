// Wheel search quality: the rows found beside the best known size (where the table has one) or
// the lower bound, and beside the plain greedy cover the search starts from.
//
// Counters: rows (the wheel found), greedy (plain greedy cover), bound (Schönheim or counting
// bound), best_known and over_known_pct (rows above the best known size, goal <= 3), gap_pct
// (rows above the bound), verified (1 when every m-subset was checked covered), work (units spent).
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

// Rows of five and six, "3 if 3" and "4 if 4" over 8..20 numbers, in the default budget: the rows
// beside the best known size of the shipped table (goal: within 3 %).
void BM_WheelBesideTheBestKnown(benchmark::State& state) {
    const int v = static_cast<int>(state.range(0));
    const int k = static_cast<int>(state.range(1));
    const WheelClass g{static_cast<int>(state.range(2)), static_cast<int>(state.range(2))};
    WheelResult wheel;
    for (auto _ : state)
        wheel = searchWheelRows(v, k, g);
    report(state, wheel);
    state.counters["work"] = static_cast<double>(wheel.work);
    if (wheel.bestKnown) {
        const double known = *wheel.bestKnown;
        state.counters["best_known"] = known;
        state.counters["over_known_pct"] = 100.0 * (static_cast<double>(wheel.rows.size()) - known) / known;
    }
}
BENCHMARK(BM_WheelBesideTheBestKnown)
    ->ArgsProduct({benchmark::CreateDenseRange(8, 20, 1), {5, 6}, {3, 4}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The largest wheels the search takes, 45 numbers "4 if 5" and "3 if 5", in budgets of 1 and 30
// seconds: the work stays within the budget (work_share <= 1), the processor time shows its rate.
void BM_WheelLargeInItsBudget(benchmark::State& state) {
    const WheelClass g{static_cast<int>(state.range(0)), 5};
    WheelOptions options;
    options.seconds = static_cast<double>(state.range(1));
    WheelResult wheel;
    for (auto _ : state)
        wheel = searchWheel(45, g, options);
    report(state, wheel);
    state.counters["work_share"] = static_cast<double>(wheel.work) / (options.seconds * WheelWorkPerSecond);
}
BENCHMARK(BM_WheelLargeInItsBudget)
    ->Args({4, 1})
    ->Args({4, 30})
    ->Args({3, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// "2 if 2" and "3 if 4" with 8..15 numbers: never above the greedy cover; gap to the bound.
void BM_Wheel(benchmark::State& state) {
    const int v = static_cast<int>(state.range(0));
    const WheelClass g{static_cast<int>(state.range(1)), static_cast<int>(state.range(2))};
    WheelResult wheel;
    for (auto _ : state)
        wheel = searchWheel(v, g);
    report(state, wheel);
}
BENCHMARK(BM_Wheel)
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
