#include "engine/GameBacktest.h"
#include "games/GameImport.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

using namespace tarvik;

// The settings of a fresh installation replayed over every draw of US Powerball's newest era in
// its real history, beside random tickets repeated as many times as the argument says (target:
// under 200 ms at 20 repetitions).
void BM_GameBacktestUsPowerball(benchmark::State& state) {
    const Game* game = &builtInGame("us-powerball");
    const GameDrawList draws = readResultFile(*game, std::filesystem::path(TARVIK_TEST_DATA_DIR) / "games" /
                                                         "us-powerball-2010-2026.csv")
                                   .draws;
    GameBacktestInput input;
    input.era = game->newestEra();
    input.draws = draws;
    input.start = input.era.from;
    input.from = input.era.from;
    input.runLimit = input.settings.runLimitThousands * 1000;
    input.repetitions = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const GameBacktest backtest = replayGameSettings(input);
        benchmark::DoNotOptimize(backtest.anyPrize.settings);
        state.counters["draws"] = static_cast<double>(backtest.draws);
    }
}
BENCHMARK(BM_GameBacktestUsPowerball)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
