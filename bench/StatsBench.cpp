/*
 * Times each statistic and each group statistic over a history chosen by the benchmark's argument,
 * and times the ticket distribution over 72 filled fields. The two templates take the statistic
 * function or the group kind as a template argument, so one body serves every registration. Each
 * run passes the whole span of the draw list as its window and labels the result with the number
 * of draws.
 */
#include "BenchData.h"
#include "stats/Statistics.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using namespace tarvik;

const DrawList& drawsFor(const benchmark::State& state) {
    // Argument 0 selects the real draws. Any other argument selects syntheticDraws(100000, 7).
    return state.range(0) == 0 ? bench::realDraws() : bench::syntheticDraws(100000, 7);
}

// Only functions with exactly this signature can be registered through the template.
template <StatResult (*Statistic)(const DrawList&, double, double, const MessageTable&)>
void BM_Statistic(benchmark::State& state) {
    const DrawList& draws = drawsFor(state);
    const MessageTable messages;
    for (auto _ : state)
        benchmark::DoNotOptimize(Statistic(draws, draws.front().Date - 1, draws.back().Date, messages));
    state.SetLabel(std::to_string(draws.size()) + " draws");
}

template <GroupKind Kind> void BM_Group(benchmark::State& state) {
    const DrawList& draws = drawsFor(state);
    const MessageTable messages;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            groupStatistic(Kind, draws, draws.front().Date - 1, draws.back().Date, messages));
    state.SetLabel(std::to_string(draws.size()) + " draws");
}

// Arg 0: the 876 real draws (target well under 1 ms); arg 1: 100,000 synthetic weekly draws
// (under 20 ms).
BENCHMARK(BM_Statistic<numberDistribution>)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Statistic<powerballFrequency>)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Statistic<overdueNumbers>)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Statistic<powerballOverdue>)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Statistic<crossSumDistribution>)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Group<GroupKind::Pairs>)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Group<GroupKind::Triples>)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Group<GroupKind::Quadruples>)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The ticket's 72 fields, all filled.
void BM_TicketDistribution(benchmark::State& state) {
    std::vector<std::string> fields;
    for (int i = 0; i < 72; ++i)
        fields.push_back(std::to_string(1 + (i * 7) % 45));
    const MessageTable messages;
    for (auto _ : state)
        benchmark::DoNotOptimize(ticketDistribution(fields, messages));
}
BENCHMARK(BM_TicketDistribution)->Unit(benchmark::kMicrosecond);

} // namespace
