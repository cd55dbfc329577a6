#include "games/GameImport.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using namespace tarvik;

// Importing a real result file as the user does: read from disk, parsed, merged into an empty
// history. Each must take well under 50 ms.
void importRealFile(benchmark::State& state, const char* gameId, const char* file) {
    const Game& game = builtInGame(gameId);
    const auto path = std::filesystem::path(TARVIK_TEST_DATA_DIR) / "games" / file;
    for (auto _ : state) {
        const ResultImport result = readResultFile(game, path);
        const GameMerge merge = mergeGameDraws({}, result);
        if (result.refusedCount != 0 || merge.added != result.draws.size())
            state.SkipWithError("lines refused");
        benchmark::DoNotOptimize(merge.merged.data());
    }
}
BENCHMARK_CAPTURE(importRealFile, us_powerball, "us-powerball", "us-powerball-2010-2026.csv")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(importRealFile, us_mega_millions, "us-mega-millions", "us-mega-millions-2002-2026.csv")
    ->Unit(benchmark::kMillisecond);

} // namespace
