#pragma once

#include "app/Ports.h"
#include "draws/DrawFile.h"
#include "engine/DrawUpdate.h"
#include "engine/TicketComputation.h"
#include "evaluation/RowCheck.h"
#include "generation/GenerationSettings.h"
#include "generation/Random.h"
#include "generation/Ticket.h"
#include "i18n/MessageTable.h"
#include "stats/StatSeries.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tarvik::app {

// How a run without the window starts: the program folder, the day taken as today, the settings
// (the stored ones or the design ones, with single values changed by the names the settings
// store keeps them under), the analysis window's dates and the language.
struct ProgramOptions {
    std::string folder; // with a trailing separator
    std::int32_t today = 0;
    bool defaults = false;
    std::vector<std::pair<std::string, int>> settings; // NAME=VALUE: CheckBox8=1, UpDown7=60 ...
    std::optional<std::int32_t> start, end;
    std::optional<int> language; // the stored language index
};

// An option the program refuses: an unknown setting, a date before the first draw.
struct ProgramOptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The shown draw: its date and its eight number positions (as the statistics may have left them).
struct ShownDraw {
    double Date = 0;
    DrawNumbers Numbers{};
};

// The shown draw's line and its cross-sum line, as the draw's lookup shows them.
struct ShownDrawLines {
    std::string draw;
    std::string crossSum;
};

// The original game's program without its window, for the command line: it starts as the window
// does, through the same functions (the stored settings, the language's messages, the check of the
// draw file, the lookup of the end date's draw; messages go to the error stream), without the
// window's model, and then gives what the computations take as values.
class Program {
  public:
    Program(const ProgramOptions& options, SettingsStore* settings, HttpClient* http, std::ostream& err);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    const std::string& folder() const;
    std::int32_t today() const;
    DrawHistory& draws();
    // The message naming the draw file and its first bad record; empty for a sound history.
    std::string drawProblem();
    const MessageTable& messages() const;
    int languageIndex() const;

    TGenerationSettings generation() const;
    // The analysis window chosen: the start date, and the end date as its lookup moved it.
    AnalysisWindow window() const;
    // The end date the history filters use until a statistic sets it.
    double filterEnd() const;
    ShownDraw shownDraw() const;
    std::int32_t shownIndex() const;
    ShownDrawLines shownDrawLines() const;
    // Moves the end date to `date` and looks up its draw; false when the date is refused.
    bool lookUp(std::int32_t date);

    // The stored ticket's rows and the texts the row labels start with (cross sums, hits).
    TicketTexts ticket() const;
    std::string crossSumCaption(int row) const;
    // The chart as the program starts with it.
    const StatSeries& chart() const;

    // The computation's inputs as the window would build them, and what it keeps between runs.
    ComputationInput computationInput();
    ComputationCaches caches();
    RandomGenerator& rng();

    // The Internet update's inputs as the stored settings give them (server, proxy, request
    // limits, today), the client it asks through, and the line shown for a draw it stored.
    DrawUpdateInput drawUpdateInput();
    HttpClient& http();
    std::string storedDrawLine(const TDrawRecord& record) const;

    // What a failed start-up or command told the user last (the window shows it in a message).
    const std::string& lastMessage() const;

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace tarvik::app
