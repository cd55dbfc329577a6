#include "BenchData.h"
#include "HeapPeak.h"
#include "cli/Cli.h"
#include "draws/DrawCsv.h"
#include "draws/DrawDate.h"
#include "draws/DrawFile.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// Runs the command line once per iteration, `prepare` first (untimed), and reports the heap peak
// above what was in use before, averaged over the iterations.
template <class Prepare>
void measureCli(benchmark::State& state, const std::vector<std::string>& args, Prepare prepare) {
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        bench::resetHeapPeak();
        const auto before = bench::heapInUseBytes();
        state.ResumeTiming();
        if (runCli(args) != 0) state.SkipWithError("the command failed");
        peak += static_cast<double>(bench::heapPeakBytes() - before);
    }
    state.counters["heap_peak_MiB"] =
        benchmark::Counter(peak / (1024.0 * 1024.0), benchmark::Counter::kAvgIterations);
}

void measureCli(benchmark::State& state, const std::vector<std::string>& args) {
    measureCli(state, args, [] {});
}

// tarvik-cli import-csv of 1M daily draws into an empty program folder.
// Goal: <= 0.3 s, <= 100 MiB heap.
void BM_Import1M(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "tarvik-bench-import";
    std::filesystem::create_directories(folder);
    measureCli(state, {"--dir", folder.string(), "import-csv", millionCsv().string()},
               [&] { std::filesystem::remove(folder / "Powerball.dat"); });
    state.SetLabel("goal <= 300 ms, <= 100 MiB");
}
BENCHMARK(BM_Import1M)->Unit(benchmark::kMillisecond);

// tarvik-cli export-csv of 1M daily draws to a file.
void BM_Export1M(benchmark::State& state) {
    const auto folder = bench::programFolder("daily-1000000", bench::syntheticDraws(1000000, 1));
    const auto target = std::filesystem::temp_directory_path() / "tarvik-bench-export.csv";
    measureCli(state, {"--dir", folder.string(), "export-csv", target.string()});
    state.SetLabel("goal <= 100 MiB");
}
BENCHMARK(BM_Export1M)->Unit(benchmark::kMillisecond);

// tarvik-cli stats distribution over 1M daily draws, the file read included.
// Goal: <= 40 ms, <= 100 MiB heap.
void BM_Stats1M(benchmark::State& state) {
    const DrawList& draws = bench::syntheticDraws(1000000, 1);
    const auto folder = bench::programFolder("daily-1000000", draws);
    const std::string end = formatIsoDate(wholeDay(draws.back().Date));
    measureCli(state,
               {"--dir", folder.string(), "--start", "1996-05-23", "--end", end, "stats", "distribution"});
    state.SetLabel("goal <= 40 ms, <= 100 MiB");
}
BENCHMARK(BM_Stats1M)->Unit(benchmark::kMillisecond);

} // namespace
