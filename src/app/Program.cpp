#include "app/Program.h"

#include "app/HeadlessPorts.h"
#include "app/Languages.h"
#include "app/MemorySettings.h"
#include "app/SettingsControls.h"
#include "app/TForm1.h"
#include "app/TicketControls.h"

namespace tarvik::app {

// The window model without a window, with the ports of a run without a display.
struct Program::Parts {
    Parts(const ProgramOptions& options, SettingsStore* settings, HttpClient* http, std::ostream& err)
        : dialogs(err), clock(options.today),
          model({dialogs, pump, clock, desktop, settings && !options.defaults ? *settings : memory,
                 http ? *http : noHttp, helperMemory},
                options.folder) {}

    HeadlessDialogs dialogs;
    HeadlessPump pump;
    HeadlessClock clock;
    HeadlessDesktop desktop;
    MemorySettings memory;
    MemorySettings helperMemory;
    NoHttp noHttp;
    TForm1 model;
};

Program::Program(const ProgramOptions& options, SettingsStore* settings, HttpClient* http, std::ostream& err)
    : parts_(std::make_unique<Parts>(options, settings, http, err)) {
    TForm1& model = parts_->model;
    model.FormCreate();
    // A damaged draw file is reported on the error stream; the command line mends it on request.
    model.files.offerDrawFileRepair = false;
    for (const auto& [name, value] : options.settings) {
        if (!setSettingByName(model.Controls, name, value))
            throw ProgramOptionError("--set: unknown setting \"" + name + "\"");
    }
    if (options.start && !model.setPickerDate("DateTimePicker2", *options.start))
        throw ProgramOptionError("--start: the date is before the first draw (23.05.1996)");
    // The language chosen takes the stored one's place before the activation applies it, so that
    // the language files are read once and every text of the start is in that language.
    if (options.language && languageByIndex(*options.language))
        model.window.LanguageIndex = *options.language;
    model.FormActivate();
    if (options.end && !lookUp(*options.end))
        throw ProgramOptionError("--end: the date is before the first draw (23.05.1996)");
}

Program::~Program() = default;

const std::string& Program::folder() const {
    return parts_->model.files.ProgramFolder;
}

std::int32_t Program::today() const {
    return parts_->clock.today();
}

DrawHistory& Program::draws() {
    return parts_->model.draws();
}

std::string Program::drawProblem() {
    TForm1& model = parts_->model;
    return model.drawProblemText(*model.draws().snapshot());
}

const MessageTable& Program::messages() const {
    return parts_->model.Messages;
}

int Program::languageIndex() const {
    return parts_->model.window.LanguageIndex;
}

TGenerationSettings Program::generation() const {
    return readGenerationSettings(parts_->model.Controls);
}

AnalysisWindow Program::window() const {
    const ControlSet& controls = parts_->model.Controls;
    return {static_cast<double>(controls.value("DateTimePicker2")),
            static_cast<double>(controls.value("DateTimePicker1"))};
}

double Program::filterEnd() const {
    return parts_->model.statistics.EndDate;
}

ShownDraw Program::shownDraw() const {
    const auto& shown = parts_->model.shown.ShownDraw;
    return {shown.Date, shown.Numbers};
}

std::int32_t Program::shownIndex() const {
    return parts_->model.shown.ShownIndex;
}

ShownDrawLines Program::shownDrawLines() const {
    const ControlSet& controls = parts_->model.Controls;
    return {controls.caption("Label29"), controls.caption("Label13")};
}

bool Program::lookUp(std::int32_t date) {
    TForm1& model = parts_->model;
    if (!model.setPickerDate("DateTimePicker1", date)) return false;
    model.SpeedButton5Click();
    return true;
}

TicketTexts Program::ticket() const {
    return parts_->model.ticketTexts();
}

std::string Program::crossSumCaption(int row) const {
    return parts_->model.Controls.caption(
        ticketRowControls()[static_cast<std::size_t>(row - 1)].crossSumLabel);
}

const StatSeries& Program::chart() const {
    return parts_->model.statistics.Series;
}

ComputationInput Program::computationInput() {
    TForm1& model = parts_->model;
    return model.computationInput(model.readRecentDraws());
}

ComputationCaches Program::caches() {
    TForm1& model = parts_->model;
    return {model.statistics.carried, model.computation.powerball};
}

RandomGenerator& Program::rng() {
    return parts_->model.computation.Rng;
}

DrawUpdateInput Program::drawUpdateInput() {
    return parts_->model.drawUpdateInput();
}

HttpClient& Program::http() {
    return parts_->model.ports().http;
}

std::string Program::storedDrawLine(const TDrawRecord& record) const {
    return parts_->model.storedDrawLine(record);
}

const std::string& Program::lastMessage() const {
    return parts_->dialogs.lastShown;
}

} // namespace tarvik::app
