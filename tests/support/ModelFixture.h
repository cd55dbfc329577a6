#pragma once

#include "app/TForm1.h"
#include "draws/DrawDate.h"
#include "draws/DrawFile.h"
#include "support/Draws.h"
#include "support/FakePorts.h"
#include "support/TempDir.h"

#include <filesystem>
#include <memory>

namespace tarvik::test {

// A program folder of its own and fakes of every port: what a window model runs on in a test.
// A test fixture derives from it (beside ::testing::Test) or a test keeps one as a local.
struct FakeProgram {
    TempDir dir;
    FakePorts fakes;

    // The day after the last draw of the sample history, the day most tests take as today.
    static constexpr CivilDate SampleToday{2013, 3, 1};

    std::filesystem::path drawFile() const { return dir / "Powerball.dat"; }
    void writeHistory(const DrawList& draws) const { drawfile::rewrite(drawFile(), draws); }
    // The real history 1996-2013 of the test data (876 draws).
    void writeSampleHistory() const { writeHistory(realHistory()); }
    void writeEmptyHistory() const { drawfile::createEmpty(drawFile()); }
    void setToday(CivilDate day) { fakes.clock.day = serialFromCivil(day); }

    // The fakes' ports with a real HTTP client, and a real desktop where one is given, in their place.
    app::Ports portsWith(app::HttpClient& http, app::Desktop* desktop = nullptr) {
        return {fakes.dialogs,  fakes.pump, fakes.clock,         desktop ? *desktop : fakes.desktop,
                fakes.settings, http,       fakes.helperSettings};
    }
    // A model of this folder, for a test that starts the program more than once or late.
    std::unique_ptr<app::TForm1> newModel() { return newModel(fakes.ports()); }
    std::unique_ptr<app::TForm1> newModel(const app::Ports& ports) {
        return std::make_unique<app::TForm1>(ports, dir.folder());
    }
};

// The window model on a fake program, not yet created: a test creates it as the window would.
struct ModelFixture : FakeProgram {
    app::TForm1 model{fakes.ports(), dir.folder()};

    // Writes the history, takes the day as today and creates the model (FormCreate).
    void create(const DrawList& draws, CivilDate today = SampleToday) {
        writeHistory(draws);
        setToday(today);
        model.FormCreate();
    }
    // The same, and shows the window (FormActivate: the newest draw, the number chart).
    void open(const DrawList& draws, CivilDate today = SampleToday) {
        create(draws, today);
        model.FormActivate();
    }

    // Fills a ticket row's five numbers and Powerball as the program does, through the field rule.
    void setRow(int row, const RowTexts& texts) {
        const auto& c = app::ticketRowControls()[static_cast<std::size_t>(row - 1)];
        for (std::size_t k = 0; k < 5; ++k)
            model.setTicketField(c.numbers[k], texts[k]);
        model.setTicketField(c.powerball, texts[5]);
    }
};

} // namespace tarvik::test
