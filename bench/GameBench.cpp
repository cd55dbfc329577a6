#include "draws/DrawDate.h"
#include "games/GameEvaluation.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using namespace tarvik;

// `count` random draws of the era, one every third day from its first draw on.
std::vector<GameDraw> syntheticGameDraws(const GameEra& era, std::size_t count) {
    std::uint32_t seed = 20151007u;
    const auto next = [&seed](int n) {
        seed = seed * 134775813u + 1u;
        return static_cast<int>((static_cast<std::uint64_t>(seed) * static_cast<std::uint64_t>(n)) >> 32);
    };
    std::vector<GameDraw> draws(count);
    for (std::size_t i = 0; i < count; ++i) {
        GameDraw& d = draws[i];
        d.date = era.from + 3 * static_cast<std::int32_t>(i);
        d.mainCount = static_cast<std::uint8_t>(era.mainCount);
        d.bonusCount = static_cast<std::uint8_t>(era.bonusCount());
        std::uint64_t used[2] = {0, 0};
        for (int at = 0; at < era.mainCount;) {
            const int n = 1 + next(era.mainHigh);
            if ((used[n / 64] >> (n % 64)) & 1u) continue;
            used[n / 64] |= std::uint64_t{1} << (n % 64);
            d.main[static_cast<std::size_t>(at++)] = static_cast<std::uint8_t>(n);
        }
        const BonusPool& pool = era.bonus.front();
        d.bonus[0] = static_cast<std::uint8_t>(pool.low + next(pool.high - pool.low + 1));
        sortGameDraw(d, era);
    }
    return draws;
}

// 5,000 draws of US Powerball (target: well under 1 ms).
void BM_GameStatistics(benchmark::State& state) {
    const GameEra& era = builtInGame("us-powerball").newestEra();
    const std::vector<GameDraw> draws = syntheticGameDraws(era, 5000);
    for (auto _ : state)
        benchmark::DoNotOptimize(gameStatistics(era, draws, draws.front().date, draws.back().date));
}
BENCHMARK(BM_GameStatistics)->Unit(benchmark::kMicrosecond);

// Twelve rows of consecutive main numbers, each starting a little further on, spread over the first
// `spread` numbers (wrapping around), each with its own picks.
std::vector<GameRow> twelveRows(const GameEra& era, int spread) {
    const int step = std::max(1, (spread - era.mainCount) / 11);
    std::vector<GameRow> rows;
    for (int r = 0; r < 12; ++r) {
        std::string text;
        for (int i = 0; i < era.mainCount; ++i)
            text += std::to_string(1 + (r * step + i) % spread) + " ";
        for (const BonusPool& pool : era.bonus)
            for (int i = 0; !pool.sameDrum && i < pool.count; ++i)
                text += std::to_string(pool.low + (r + i) % (pool.high - pool.low + 1)) + " ";
        rows.push_back(*parseGameRow(era, text).row);
    }
    return rows;
}

// Arg: how many numbers the twelve rows share among them; few: counted exactly, the whole drum:
// as independent rows.
void BM_TicketOdds(benchmark::State& state, const char* id) {
    const GameEra& era = builtInGame(id).newestEra();
    const std::vector<GameRow> rows = twelveRows(era, static_cast<int>(state.range(0)));
    bool independent = false;
    for (auto _ : state) {
        const GameTicketOdds odds = gameTicketOdds(era, rows);
        independent = odds.independent;
        benchmark::DoNotOptimize(odds);
    }
    state.SetLabel(independent ? "independent" : "exact");
}
BENCHMARK_CAPTURE(BM_TicketOdds, us_powerball, "us-powerball")
    ->Arg(10)
    ->Arg(20)
    ->Arg(28)
    ->Arg(69)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TicketOdds, oz_lotto, "au-oz-lotto")
    ->Arg(12)
    ->Arg(16)
    ->Arg(47)
    ->Unit(benchmark::kMicrosecond);

} // namespace
