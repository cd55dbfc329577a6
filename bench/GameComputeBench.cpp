#include "engine/GameTicketComputation.h"
#include "games/GameImport.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

using namespace tarvik;

// Twelve rows for US Powerball from its real history's newest era, with the settings of a fresh
// installation (target: under 20 ms).
void BM_GameComputeUsPowerball(benchmark::State& state) {
    const Game* game = &builtInGame("us-powerball");
    const GameDrawList draws = readResultFile(*game, std::filesystem::path(TARVIK_TEST_DATA_DIR) / "games" /
                                                         "us-powerball-2010-2026.csv")
                                   .draws;
    GameComputationInput input;
    input.era = game->newestEra();
    input.draws = draws;
    input.from = input.era.from;
    input.to = draws.back().date;
    input.runLimit = input.settings.runLimitThousands * 1000;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        RandomGenerator rng;
        rng.seed = seed++;
        benchmark::DoNotOptimize(computeGameTicket(input, rng));
    }
}
BENCHMARK(BM_GameComputeUsPowerball)->Unit(benchmark::kMillisecond);

} // namespace
