#include "games/GameImport.h"
#include "games/GameSimilarity.h"
#include "games/Randomness.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using namespace tarvik;

const Game& usPowerball() {
    for (const Game& game : builtInGames())
        if (game.id == "us-powerball") return game;
    throw std::logic_error("no game us-powerball");
}

// The real US Powerball draws of today's matrix, read once.
const GameDrawList& newestEraDraws() {
    static const GameDrawList draws = [] {
        const Game& game = usPowerball();
        const auto file =
            std::filesystem::path(TARVIK_TEST_DATA_DIR) / "games" / "us-powerball-2010-2026.csv";
        return eraMatrixDraws(game, game.newestEra(), readResultFile(game, file).draws);
    }();
    return draws;
}

// Every draw of the newest era against all earlier ones and the next, with the report: well under
// 200 ms.
void BM_GameSimilarityUsPowerball(benchmark::State& state) {
    const Game& game = usPowerball();
    const GameDrawList& draws = newestEraDraws();
    for (auto _ : state) {
        const GameSimilarity similarity =
            compareGameDraws(game.newestEra(), draws, draws.front().date, draws.front().date, 4);
        const auto report = gameSimilarityReport(game, game.newestEra(), similarity, draws.front().date, 4);
        benchmark::DoNotOptimize(report.data());
    }
}
BENCHMARK(BM_GameSimilarityUsPowerball)->Unit(benchmark::kMillisecond);

void BM_GameRandomnessUsPowerball(benchmark::State& state) {
    const GameDrawList& draws = newestEraDraws();
    for (auto _ : state) {
        const RandomnessReport report = testRandomness(usPowerball().newestEra(), draws);
        benchmark::DoNotOptimize(report.tests.data());
    }
}
BENCHMARK(BM_GameRandomnessUsPowerball)->Unit(benchmark::kMillisecond);

} // namespace
