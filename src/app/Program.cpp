#include "app/Program.h"

#include "app/Controls.h"
#include "app/DrawLines.h"
#include "app/HeadlessPorts.h"
#include "app/Languages.h"
#include "app/MemorySettings.h"
#include "app/SettingsControls.h"
#include "app/ShellControls.h"
#include "app/ShownDrawState.h"
#include "app/StatisticsState.h"
#include "app/StoredChoices.h"
#include "app/TicketControls.h"
#include "app/WindowState.h"
#include "engine/DrawLookup.h"
#include "evaluation/TicketCheck.h"
#include "output/FileAccess.h"

#include <filesystem>
#include <set>

namespace tarvik::app {

// The original game's program without a window: the values of its pages the commands read (the
// settings, the ticket, the date pickers, the servers), the shown draw, the statistics and the
// messages, started as the window starts, through the same functions.
struct Program::Parts {
    Parts(const ProgramOptions& options, SettingsStore* settings, HttpClient* http, std::ostream& err)
        : dialogs(err), clock(options.today), store(settings && !options.defaults ? *settings : memory),
          client(http ? *http : noHttp), folder(options.folder), draws(options.folder + DrawFileName) {
        declareShellControls(controls);
        declareTicketControls(controls);
        declareSettingsControls(controls);
    }

    static constexpr const char* DrawFileName = "Powerball.dat";

    HeadlessDialogs dialogs;
    HeadlessClock clock;
    MemorySettings memory;
    NoHttp noHttp;
    SettingsStore& store;
    HttpClient& client;
    std::string folder;
    DrawHistory draws;

    ControlSet controls;
    WindowState window;
    MessageTable messages;
    StatisticsState statistics;
    ShownDrawState shown;
    PowerballStatistics powerball;
    RandomGenerator rng;
    DrawLineTexts lines; // the shown draw's line and its cross-sum line

    bool activating = false;
    bool drawFileChecked = false;
    std::set<std::string> reported; // the language files said once to be unreadable or short

    std::string drawPath() const { return folder + DrawFileName; }
    // A message of the program: on the error stream; closing it activates the program again, unless
    // the activation itself showed it.
    void message(const std::string& text);
    void start(const ProgramOptions& options);
    void activate();
    void applyLanguage();
    void checkDrawFile();
    void lookUp();
    void checkTicket();
};

void Program::Parts::message(const std::string& text) {
    dialogs.showMessage(text);
    if (!activating) activate();
}

void Program::Parts::start(const ProgramOptions& options) {
    // No output may replace the draw file or another file the program keeps.
    if (!folder.empty()) protectProgramFolder(folder, DrawFileName);
    const std::int32_t today = clock.today();
    statistics.EndDate = today;
    restoreStoredValues(controls, store, window, 0, 4, today);
    rng.seed = static_cast<std::uint32_t>(clock.counter());
    statistics.StartDate = controls.value("DateTimePicker2");
    setPickerDay(controls, "DateTimePicker1", today);
    for (const auto& [name, value] : options.settings)
        if (!setSettingByName(controls, name, value))
            throw ProgramOptionError("--set: unknown setting \"" + name + "\"");
    if (options.start && !setPickerDay(controls, "DateTimePicker2", *options.start))
        throw ProgramOptionError("--start: the date is before the first draw (23.05.1996)");
    // The language chosen takes the stored one's place before the activation applies it.
    if (options.language && languageByIndex(*options.language)) window.LanguageIndex = *options.language;
    activate();
}

// The activation: the stored language, the check of the draw file, the lookup of the end date's
// draw, and the number distribution on the chart.
void Program::Parts::activate() {
    activating = true;
    try {
        applyLanguage();
        checkDrawFile();
        lookUp();
        const auto snapshot = draws.snapshot();
        const double start = controls.value("DateTimePicker2");
        const double end = controls.value("DateTimePicker1");
        statistics.carried.numberDistribution(snapshot, start, end, messages).applyTo(statistics.Series);
        statistics.StartDate = start;
        statistics.EndDate = end;
    } catch (...) {
        activating = false;
        throw;
    }
    activating = false;
}

// The language's messages; its captions are the window's. An index of no language applies none.
void Program::Parts::applyLanguage() {
    const Language* language = languageByIndex(window.LanguageIndex);
    if (!language) return;
    const std::string path =
        (resolveChildFolder(std::filesystem::path(folder), "land") / language->file).string();
    LanguageFiles read = readLanguageFiles(folder, path, false);
    if (read.found && read.unreadable) {
        if (reported.insert(path).second)
            message(messages.Get(Msg::LanguageFileUnreadable) + *read.unreadable);
    } else if (read.found && read.withMessages) {
        const auto note = replaceMessages(messages, read.messagesPath, std::move(read.messageLines));
        if (note && reported.insert(read.messagesPath).second) message(*note);
    }
    window.LanguageIndex = language->index;
}

// A damaged draw file is told once, on the error stream; the command line mends it on request.
void Program::Parts::checkDrawFile() {
    if (drawFileChecked || !draws.exists()) return;
    drawFileChecked = true;
    const auto snapshot = draws.snapshot();
    const std::string problem = drawProblemText(drawPath(), *snapshot, clock.today(), messages);
    if (problem.empty()) {
        // A sound history's dates are finite and ascend: the statistics need not check again.
        statistics.carried.knownSorted(snapshot);
        return;
    }
    message(problem);
}

// The draw of the end date, shown as the database page shows it, and the ticket checked against it.
void Program::Parts::lookUp() {
    if (!draws.exists()) {
        // The empty file is made before the message, so that the activation that follows finds it.
        draws.createEmpty();
        message(NoDrawFileYet);
        return;
    }
    const auto records = draws.snapshot();
    const double target = controls.value("DateTimePicker1");
    const DrawLookup found =
        records->empty() ? DrawLookup{} : lookUpDraw(*records, statistics.indexOf(records).sorted, target);
    statistics.StartDate = target;
    shown.ShownIndex = found.index;
    if (found.line != DrawLineKind::Unchanged) {
        const TDrawRecord& record = (*records)[static_cast<std::size_t>(found.index)];
        shown.ShownDraw.Date = record.Date;
        for (std::size_t i = 0; i < 8; ++i)
            shown.ShownDraw.Numbers[i] = record.Numbers[i];
        lines = drawLineTexts(shown.ShownDraw.Date, shown.ShownDraw.Numbers, drawLineStyle(found.line),
                              window.LanguageIndex, messages);
    }
    setPickerDay(controls, "DateTimePicker1", shown.ShownDraw.Date); // a date the picker refuses is ignored
    checkTicket();
}

// The ticket against the shown draw: each scored row's numbers as the check writes them and its
// cross sum.
void Program::Parts::checkTicket() {
    const TicketCheckOutcome outcome =
        tarvik::checkTicket(ticketFieldTexts(controls), shown.ShownDraw.Numbers);
    for (std::size_t r = 0; r < TicketRows; ++r) {
        const TicketRowOutcome& row = outcome.rows[r];
        if (row.abandoned) continue;
        const TicketRowControls& names = ticketRowControls()[r];
        controls.setCaption(names.crossSumLabel, *row.crossSum);
        for (std::size_t k = 0; k < 5; ++k)
            controls.setCaption(names.numbers[k], normalizeTicketField(row.texts[k]));
    }
}

Program::Program(const ProgramOptions& options, SettingsStore* settings, HttpClient* http, std::ostream& err)
    : parts_(std::make_unique<Parts>(options, settings, http, err)) {
    parts_->start(options);
    if (options.end && !lookUp(*options.end))
        throw ProgramOptionError("--end: the date is before the first draw (23.05.1996)");
}

Program::~Program() = default;

const std::string& Program::folder() const {
    return parts_->folder;
}

std::int32_t Program::today() const {
    return parts_->clock.today();
}

DrawHistory& Program::draws() {
    return parts_->draws;
}

std::string Program::drawProblem() {
    return drawProblemText(parts_->drawPath(), *parts_->draws.snapshot(), parts_->clock.today(),
                           parts_->messages);
}

const MessageTable& Program::messages() const {
    return parts_->messages;
}

int Program::languageIndex() const {
    return parts_->window.LanguageIndex;
}

TGenerationSettings Program::generation() const {
    return readGenerationSettings(parts_->controls);
}

AnalysisWindow Program::window() const {
    const ControlSet& controls = parts_->controls;
    return {static_cast<double>(controls.value("DateTimePicker2")),
            static_cast<double>(controls.value("DateTimePicker1"))};
}

double Program::filterEnd() const {
    return parts_->statistics.EndDate;
}

ShownDraw Program::shownDraw() const {
    const auto& shown = parts_->shown.ShownDraw;
    return {shown.Date, shown.Numbers};
}

std::int32_t Program::shownIndex() const {
    return parts_->shown.ShownIndex;
}

ShownDrawLines Program::shownDrawLines() const {
    return {parts_->lines.draw, parts_->lines.crossSum};
}

bool Program::lookUp(std::int32_t date) {
    if (!setPickerDay(parts_->controls, "DateTimePicker1", date)) return false;
    parts_->lookUp();
    return true;
}

TicketTexts Program::ticket() const {
    return ticketFieldTexts(parts_->controls);
}

std::string Program::crossSumCaption(int row) const {
    return parts_->controls.caption(ticketRowControls()[static_cast<std::size_t>(row - 1)].crossSumLabel);
}

const StatSeries& Program::chart() const {
    return parts_->statistics.Series;
}

ComputationInput Program::computationInput() {
    Parts& p = *parts_;
    // The draw of the end date, shown as its lookup shows it, and the two before it.
    p.lookUp();
    RecentDraw last;
    for (std::size_t k = 0; k < 5; ++k)
        last.numbers[k] = p.shown.ShownDraw.Numbers[k];
    last.powerball = p.shown.ShownDraw.Numbers[6];
    ComputationInput input;
    input.draws = p.draws.snapshot();
    input.recent = recentDrawsAt(*input.draws, p.shown.ShownIndex, last);
    input.history = p.statistics.historyIndexOf(input.draws);
    input.window = window();
    input.filterEnd = p.statistics.EndDate;
    input.messages = &p.messages;
    input.settings = readGenerationSettings(p.controls);
    input.rowsToCompute = p.controls.value("UpDown8");
    input.runLimit = p.controls.value("UpDown7") * 1000;
    return input;
}

ComputationCaches Program::caches() {
    return {parts_->statistics.carried, parts_->powerball};
}

RandomGenerator& Program::rng() {
    return parts_->rng;
}

DrawUpdateInput Program::drawUpdateInput() {
    const ControlSet& controls = parts_->controls;
    DrawUpdateInput input;
    input.server = controls.caption("ZiehungsServerEdit");
    input.proxyHost = controls.caption("ProxyHostEdit");
    input.proxyPort = controls.caption("ProxyPortEdit");
    input.today = parts_->clock.today();
    input.messages = &parts_->messages;
    return input;
}

HttpClient& Program::http() {
    return parts_->client;
}

std::string Program::storedDrawLine(const TDrawRecord& record) const {
    return app::storedDrawLine(record, parts_->window.LanguageIndex);
}

const std::string& Program::lastMessage() const {
    return parts_->dialogs.lastShown;
}

} // namespace tarvik::app
