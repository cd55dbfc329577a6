#include "BenchData.h"
#include "draws/DrawCsv.h"
#include "draws/DrawFile.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace tarvik;

std::filesystem::path sampleFile() {
    static const std::filesystem::path file = [] {
        const auto path = std::filesystem::temp_directory_path() / "tarvik-bench-Powerball.dat";
        drawfile::rewrite(path, path.string() + "~", bench::realDraws());
        return path;
    }();
    return file;
}

// Reading the whole real history from disk.
void BM_ReadDrawFile(benchmark::State& state) {
    const auto file = sampleFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(drawfile::readAll(file));
}
BENCHMARK(BM_ReadDrawFile)->Unit(benchmark::kMicrosecond);

// Asking for the snapshot while the file is unchanged: a stat, no read.
void BM_SnapshotUnchanged(benchmark::State& state) {
    DrawHistory history(sampleFile());
    history.snapshot();
    for (auto _ : state)
        benchmark::DoNotOptimize(history.snapshot());
}
BENCHMARK(BM_SnapshotUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace
