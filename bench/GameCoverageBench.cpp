#include "games/GameFilterCoverage.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

using namespace tarvik;

// A year of draws of the matrix from a fixed sequence, one every three days.
GameDrawList yearOfDraws(const GameEra& era) {
    std::uint32_t x = 7;
    const auto next = [&](int high) {
        x = x * 1103515245u + 12345u;
        return static_cast<int>((x >> 16) % static_cast<std::uint32_t>(high)) + 1;
    };
    GameDrawList draws;
    for (int i = 0; i < 120; ++i) {
        GameDraw d;
        d.date = era.from + 3 * i;
        GameNumberSet seen;
        while (d.mainCount < era.mainCount) {
            const int n = next(era.mainHigh);
            if (seen.has(n)) continue;
            seen.add(n);
            d.main[d.mainCount++] = static_cast<std::uint8_t>(n);
        }
        for (const BonusPool& pool : era.bonus)
            for (int b = 0; b < pool.count; ++b)
                d.bonus[d.bonusCount++] = static_cast<std::uint8_t>(pool.low + b);
        sortGameDraw(d, era);
        draws.push_back(d);
    }
    return draws;
}

// Every filter on, the equal bonus numbers counted.
void coverageWithEveryFilter(benchmark::State& state, const GameEra& era) {
    const GameDrawList draws = yearOfDraws(era);
    TGenerationSettings settings;
    GameFilterSettings s = gameFilterSettings(era, settings);
    s.forcePair = s.noGroups = true;
    s.limitRecent = {true, true, true};
    s.minEvenOn = s.minOddOn = s.minPrimesOn = true;
    s.noHistoryHit = s.noRecentHit = s.bonusInOverlap = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(gameFilterCoverage(era, draws, era.from, draws.back().date, s));
}

GameEra matrix(int k, int n, int bonusHigh) {
    GameEra era;
    era.from = 20000;
    era.mainCount = k;
    era.mainHigh = n;
    if (bonusHigh > 0) {
        BonusPool pool;
        pool.high = bonusHigh;
        era.bonus.push_back(pool);
    }
    return era;
}

// 5 of 70 + 1 of 25, the largest matrix (goal: under 2 s).
void BM_GameCoverage5of70(benchmark::State& state) {
    coverageWithEveryFilter(state, matrix(5, 70, 25));
}
BENCHMARK(BM_GameCoverage5of70)->Unit(benchmark::kMillisecond);

// 6 of 49 (goal: under 0.3 s).
void BM_GameCoverage6of49(benchmark::State& state) {
    coverageWithEveryFilter(state, matrix(6, 49, 0));
}
BENCHMARK(BM_GameCoverage6of49)->Unit(benchmark::kMillisecond);

} // namespace
