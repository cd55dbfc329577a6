#include "BenchData.h"
#include "draws/DrawCsv.h"
#include "stats/Statistics.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <sstream>

namespace {

using namespace tarvik;

const DrawList& realDraws() {
    return bench::realDraws();
}

// Weekly draws of five distinct numbers, a long history far beyond any real one.
const DrawList& syntheticDraws() {
    static const DrawList draws = [] {
        DrawList list;
        std::uint32_t seed = 1;
        const auto next = [&seed](std::uint32_t n) {
            seed = seed * 134775813u + 1u;
            return static_cast<std::uint8_t>((static_cast<std::uint64_t>(seed) * n) >> 32);
        };
        for (int i = 0; i < 100000; ++i) {
            TDrawRecord r;
            r.Date = 35208.0 + 7.0 * i;
            std::uint64_t used = 0;
            for (int position = 1; position <= 5;) {
                const std::uint8_t value = static_cast<std::uint8_t>(1 + next(45));
                if (used & (std::uint64_t{1} << value)) continue;
                used |= std::uint64_t{1} << value;
                r.setNumber(position++, value);
            }
            r.setNumber(TDrawRecord::PowerballPosition, static_cast<std::uint8_t>(1 + next(45)));
            list.push_back(r);
        }
        return list;
    }();
    return draws;
}

const DrawList& drawsFor(const benchmark::State& state) {
    return state.range(0) == 0 ? realDraws() : syntheticDraws();
}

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

// Arg 0: the 876 real draws (target well under 1 ms); arg 1: 100,000 synthetic draws (under 20 ms).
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
