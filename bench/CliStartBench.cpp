// The CPU a process start of tarvik-cli costs, beside a C program that opens the same draw file.
// Each iteration starts one process and waits for it; the time is the child's user and system CPU.
#include "BenchData.h"
#include "draws/DrawFile.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using namespace tarvik;

std::filesystem::path programFolder() {
    static const std::filesystem::path folder = [] {
        const auto path = std::filesystem::temp_directory_path() / "tarvik-bench-start";
        std::filesystem::create_directories(path);
        drawfile::rewrite(path / "Powerball.dat", bench::realDraws());
        return path;
    }();
    return folder;
}

double childrenSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void startEach(benchmark::State& state, std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        const double before = childrenSeconds();
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
        state.SetIterationTime(childrenSeconds() - before);
    }
    posix_spawn_file_actions_destroy(&actions);
}

void BM_StartCProgram(benchmark::State& state) {
    startEach(state, {TARVIK_RUNTIME_DIR "/open_draw_file", (programFolder() / "Powerball.dat").string()});
}
BENCHMARK(BM_StartCProgram)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

// The start of the command line that reads nothing: what loading the C++ program costs by itself.
void BM_StartCliVersion(benchmark::State& state) {
    startEach(state, {TARVIK_RUNTIME_DIR "/tarvik-cli", "--version"});
}
BENCHMARK(BM_StartCliVersion)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

// check: no settings written, no PDF, no HTTP.
void BM_StartCliCheck(benchmark::State& state) {
    startEach(state, {TARVIK_RUNTIME_DIR "/tarvik-cli", "--dir", programFolder().string(), "--defaults",
                      "check", "3,5,14,24,44,5"});
}
BENCHMARK(BM_StartCliCheck)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace
