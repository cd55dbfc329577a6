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
        drawfile::rewrite(path, bench::realDraws());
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

#include "HeapPeak.h"
#include "cli/Cli.h"
#include "draws/DrawDate.h"

namespace {

// One million daily draws as a CSV file (about 28 MB), written once.
std::filesystem::path millionCsv() {
    static const std::filesystem::path file = [] {
        const auto path = std::filesystem::temp_directory_path() / "tarvik-bench-daily-1000000.csv";
        std::ofstream out(path, std::ios::binary);
        writeDrawCsv(out, bench::syntheticDraws(1000000, 1));
        return path;
    }();
    return file;
}

int runCli(const std::vector<std::string>& args) {
    cli::Environment env;
    env.systemToday = wholeDay(bench::syntheticDraws(1000000, 1).back().Date) + 1;
    std::ostringstream out, err;
    return cli::run(args, env, out, err);
}

void reportHeap(benchmark::State& state, double peakTotal) {
    state.counters["heap_peak_MiB"] =
        benchmark::Counter(peakTotal / (1024.0 * 1024.0), benchmark::Counter::kAvgIterations);
}

// tarvik-cli import-csv of 1M daily draws into an empty program folder.
// Goal: <= 0.3 s, <= 100 MiB heap.
void BM_Import1M(benchmark::State& state) {
    const auto csv = millionCsv();
    const auto folder = std::filesystem::temp_directory_path() / "tarvik-bench-import";
    std::filesystem::create_directories(folder);
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(folder / "Powerball.dat");
        bench::resetHeapPeak();
        const auto before = bench::heapInUseBytes();
        state.ResumeTiming();
        if (runCli({"--dir", folder.string(), "import-csv", csv.string()}) != 0)
            state.SkipWithError("import failed");
        peak += static_cast<double>(bench::heapPeakBytes() - before);
    }
    reportHeap(state, peak);
    state.SetLabel("goal <= 300 ms, <= 100 MiB");
}
BENCHMARK(BM_Import1M)->Unit(benchmark::kMillisecond);

// tarvik-cli export-csv of 1M daily draws to a file.
void BM_Export1M(benchmark::State& state) {
    const auto folder = bench::programFolder("daily-1000000", bench::syntheticDraws(1000000, 1));
    const auto target = std::filesystem::temp_directory_path() / "tarvik-bench-export.csv";
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::resetHeapPeak();
        const auto before = bench::heapInUseBytes();
        state.ResumeTiming();
        if (runCli({"--dir", folder.string(), "export-csv", target.string()}) != 0)
            state.SkipWithError("export failed");
        peak += static_cast<double>(bench::heapPeakBytes() - before);
    }
    reportHeap(state, peak);
    state.SetLabel("goal <= 100 MiB");
}
BENCHMARK(BM_Export1M)->Unit(benchmark::kMillisecond);

// tarvik-cli stats distribution over 1M daily draws, the file read included.
// Goal: <= 40 ms, <= 100 MiB heap.
void BM_Stats1M(benchmark::State& state) {
    const DrawList& draws = bench::syntheticDraws(1000000, 1);
    const auto folder = bench::programFolder("daily-1000000", draws);
    const std::string end = formatIsoDate(wholeDay(draws.back().Date));
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::resetHeapPeak();
        const auto before = bench::heapInUseBytes();
        state.ResumeTiming();
        if (runCli({"--dir", folder.string(), "--start", "1996-05-23", "--end", end, "stats",
                    "distribution"}) != 0)
            state.SkipWithError("stats failed");
        peak += static_cast<double>(bench::heapPeakBytes() - before);
    }
    reportHeap(state, peak);
    state.SetLabel("goal <= 40 ms, <= 100 MiB");
}
BENCHMARK(BM_Stats1M)->Unit(benchmark::kMillisecond);

} // namespace
