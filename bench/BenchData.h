#pragma once

#include "app/HeadlessPorts.h"
#include "app/MemorySettings.h"
#include "app/TForm1.h"
#include "draws/DrawCsv.h"
#include "draws/DrawDate.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace tarvik::bench {

// The real history 1996-2013, read once.
inline const DrawList& realDraws() {
    static const DrawList draws = [] {
        std::ifstream in(TARVIK_TEST_DATA_DIR "/au-powerball-1996-2013.csv");
        std::stringstream text;
        text << in.rdbuf();
        return parseDrawCsv(text.str()).draws;
    }();
    return draws;
}

// `count` random valid draws (five distinct main numbers and a Powerball, each 1..45) from the
// first draw date, 23 May 1996, onwards, one every `stepDays` days. Built once per shape.
inline const DrawList& syntheticDraws(std::size_t count, int stepDays) {
    static std::map<std::pair<std::size_t, int>, DrawList> cache;
    auto& draws = cache[{count, stepDays}];
    if (!draws.empty() || count == 0) return draws;
    std::uint32_t seed = 20260523u;
    const auto next = [&seed](std::uint32_t n) {
        seed = seed * 134775813u + 1u;
        return static_cast<std::uint8_t>((static_cast<std::uint64_t>(seed) * n) >> 32);
    };
    draws.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        TDrawRecord r;
        r.Date = FirstDrawSerial + static_cast<double>(stepDays) * static_cast<double>(i);
        std::uint64_t used = 0;
        for (int position = 1; position <= 5;) {
            const std::uint8_t value = static_cast<std::uint8_t>(1 + next(45));
            if (used & (std::uint64_t{1} << value)) continue;
            used |= std::uint64_t{1} << value;
            r.setNumber(position++, value);
        }
        r.setNumber(TDrawRecord::PowerballPosition, static_cast<std::uint8_t>(1 + next(45)));
        draws.push_back(r);
    }
    return draws;
}

// A program folder of its own holding the given history as Powerball.dat (written once per name).
inline std::filesystem::path programFolder(const std::string& name, const DrawList& draws) {
    static std::map<std::string, std::filesystem::path> written;
    auto& folder = written[name];
    if (folder.empty()) {
        folder = std::filesystem::temp_directory_path() / ("tarvik-bench-" + name);
        std::filesystem::create_directories(folder);
        drawfile::rewrite(folder / "Powerball.dat", draws);
    }
    return folder;
}

// The main window model on a history in a folder of its own, today the day after the last draw,
// the design settings, started and activated as the program does it.
struct Window {
    std::filesystem::path folder;
    app::HeadlessDialogs dialogs{std::cerr};
    app::HeadlessPump pump;
    app::HeadlessClock clock;
    app::HeadlessDesktop desktop;
    app::MemorySettings settings;
    app::NoHttp http;
    app::MemorySettings helperSettings;
    std::unique_ptr<app::TForm1> model;

    Window(const std::string& name, const DrawList& draws, std::int32_t today = 0)
        : folder(programFolder(name, draws)), clock(today != 0 ? today : wholeDay(draws.back().Date) + 1) {
        model = std::make_unique<app::TForm1>(
            app::Ports{dialogs, pump, clock, desktop, settings, http, helperSettings},
            (folder / "").string());
        model->FormCreate();
        model->FormActivate();
    }
    Window() : Window("real", realDraws(), serialFromCivil({2013, 3, 10})) {}
};

} // namespace tarvik::bench
