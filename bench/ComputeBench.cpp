#include "BenchData.h"
#include "app/MemorySettings.h"
#include "app/SettingsControls.h"
#include "app/TForm1.h"
#include "cli/CliPorts.h"
#include "draws/DrawCsv.h"
#include "draws/DrawDate.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

using namespace tarvik;

// The main window model on the real history in a folder of its own, today after the last draw.
struct Window {
    std::filesystem::path folder;
    cli::CliDialogs dialogs{std::cerr};
    cli::CliPump pump;
    cli::CliClock clock{serialFromCivil({2013, 3, 10}), {}};
    cli::CliDesktop desktop;
    app::MemorySettings settings;
    cli::NoHttp http;
    app::MemorySettings helperSettings;
    std::unique_ptr<app::TForm1> model;

    Window() {
        folder = std::filesystem::temp_directory_path() / "tarvik-bench-compute";
        std::filesystem::create_directories(folder);
        drawfile::rewrite(folder / "Powerball.dat", folder / "Powerball.dat~", bench::realDraws());
        model = std::make_unique<app::TForm1>(
            app::Ports{dialogs, pump, clock, desktop, settings, http, helperSettings},
            (folder / "").string());
        model->FormCreate();
        model->FormActivate();
    }
};

void runComputation(benchmark::State& state, const std::vector<std::pair<const char*, int>>& settings) {
    Window window;
    for (const auto& [name, value] : settings)
        app::setSettingByName(window.model->Controls, name, value);
    std::uint32_t seed = 1;
    for (auto _ : state) {
        window.model->Rng.seed = seed++;
        window.model->BitBtn4Click();
    }
    state.counters["runs"] = window.model->runs;
}

// Default settings, six rows.
void BM_ComputeDefaults(benchmark::State& state) {
    runComputation(state, {});
}
BENCHMARK(BM_ComputeDefaults)->Unit(benchmark::kMillisecond);

// Nearly every candidate fails the history filter until the relaxation lifts it.
void BM_ComputeHardHistory(benchmark::State& state) {
    runComputation(state, {{"UpDown6", 3}, {"UpDown7", 60}});
}
BENCHMARK(BM_ComputeHardHistory)->Unit(benchmark::kMillisecond);

// Settings no row can meet: the whole run limit of 50,000 is used up.
void BM_ComputeExhaustsLimit(benchmark::State& state) {
    runComputation(state, {{"CheckBox25", 1}, {"CheckBox26", 1}, {"UpDown15", 3}, {"UpDown16", 3}});
}
BENCHMARK(BM_ComputeExhaustsLimit)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The settings backtest from 2 January 1997 to the end of the history (844 passes), default settings.
void BM_BacktestWholeHistory(benchmark::State& state) {
    Window window;
    for (auto _ : state) {
        window.model->setPickerDate("DateTimePicker1", serialFromCivil({1997, 1, 2}));
        window.dialogs.inputAnswers.push_back("4711");
        window.model->BitBtn9Click();
    }
}
BENCHMARK(BM_BacktestWholeHistory)->Unit(benchmark::kMillisecond);

// The draw-similarity analysis over the same range.
void BM_SimilarityWholeHistory(benchmark::State& state) {
    Window window;
    for (auto _ : state) {
        window.model->setPickerDate("DateTimePicker1", serialFromCivil({1997, 1, 2}));
        window.dialogs.inputAnswers.push_back("6");
        window.model->BitBtn19Click();
    }
}
BENCHMARK(BM_SimilarityWholeHistory)->Unit(benchmark::kMillisecond);

} // namespace
