#pragma once

#include "app/Ports.h"
#include "engine/GameTicketComputation.h"
#include "engine/GameUpdate.h"
#include "games/GameCatalog.h"
#include "games/GameEvaluation.h"
#include "games/GameFilterCoverage.h"
#include "games/GameImport.h"
#include "games/GameWheel.h"
#include "i18n/MessageTable.h"
#include "stats/StatSeries.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

// The game the player has chosen and what the window shows of it: its draws, the ticket of the
// game with its check against the shown draw, the ticket's odds, the statistics and the import of
// result files. The original game is served by the window model (TForm1) as it always was; for it
// this keeps only the choice.
namespace tarvik::app {

inline constexpr int GameTicketRows = 12;

// An analysis's outcome as its report's lines in the language of the messages given: kept, it is
// shown again in another language without the analysis running again.
using GameReport = std::function<std::vector<std::string>(const MessageTable&)>;

// The names under which the settings store keeps the choice, and each game's ticket and results
// address. "Game" is written only when the user chooses a game.
inline constexpr const char* GameSettingName = "Game";
std::string gameTicketSettingName(const std::string& gameId);
std::string gameResultsSettingName(const std::string& gameId);

// A ticket row as the window shows it: the row when its fields make one, otherwise why not (empty
// when the row is empty); checked against the shown draw, its hit class and the fields hit.
struct GameRowState {
    std::optional<GameRow> row;
    std::string problem;
    std::optional<GameRowCheck> check;
    std::string hitClass;
};

// A chart of the statistics page: its button's caption and its bars.
struct GameChart {
    std::string caption;
    StatSeries series;
};

// The original's settings as the window stands, which the computation, the coverage and the
// backtest of every game carry over to its matrix.
struct GameComputeSettings {
    TGenerationSettings settings;
    std::int32_t rowsToCompute = TicketRows;
    std::int32_t runLimit = 0;   // candidates at most
    int chanceRepetitions = 200; // random tickets the backtest is compared with
};

// A row filter as the computation page shows it for the matrix: its name, whether its switch is on
// (`control`: the original's check box; none for a filter that is always on), the value carried
// over, and why it is off when the matrix gives it no meaning.
struct GameFilterLine {
    std::string name;
    std::string control;
    bool on = false;
    std::string value;
    std::string offReason; // empty: usable
};

// What the coverage is counted from; equal inputs give equal counts.
struct GameCoverageInput {
    GameEra era;
    std::shared_ptr<const GameDrawList> draws;
    std::int32_t from = 0, to = 0;
    GameFilterSettings filters;
    friend bool operator==(const GameCoverageInput& a, const GameCoverageInput& b) {
        return a.draws == b.draws && a.from == b.from && a.to == b.to && a.filters == b.filters &&
               a.era.from == b.era.from;
    }
};

// What the user decides after the import's preview. With refused lines, only leaving them out
// explicitly stores the rest.
enum class GameImportChoice { Store, StoreWithoutRefused };

class GameSession {
  public:
    GameSession(std::filesystem::path folder, SettingsStore& settings, Clock& clock);

    // Reads the catalog and the stored choice (an unknown or missing one is the original game);
    // writes nothing. Throws FileError when the chosen game's draws cannot be read.
    void restore();
    // The user chooses a game: it is remembered and its draws, ticket and address are read.
    void choose(const std::string& id);

    const GameCatalog& catalog() const { return catalog_; }
    const Game& game() const;
    bool isOriginal() const { return game().isOriginal(); }

    // The draws in date order; the shown one (the newest at first).
    const GameDrawList& draws() const { return draws_; }
    const GameDraw* shownDraw() const;
    void showFirst();
    void showPrevious();
    void showNext();
    void showLast();
    // The newest draw on or before the date, or the oldest when all are later.
    void showDate(std::int32_t date);

    // The ticket of the game's newest era: per row its main fields, then the picked bonus fields.
    int mainFields() const;
    int bonusFields() const;
    const std::string& field(int row, int index) const;
    // Keeps the digits of the text (at most two) and remembers the ticket.
    void setField(int row, int index, const std::string& text);
    void clearTicket();
    GameRowState rowState(int row, const MessageTable& messages = englishMessages()) const;
    // The shown draw belongs to an earlier matrix than the ticket: nothing is checked.
    bool shownDrawOfAnotherEra() const;

    // The odds of the ticket's complete rows: a heading, then one line per class (empty without rows).
    std::vector<std::string> oddsLines(const MessageTable& messages) const;
    // What the ticket's complete rows return on average and how popular each is (see
    // gameTicketValueLines); nothing without a complete row or a prize table.
    std::vector<std::string> valueLines(const MessageTable& messages) const;
    std::vector<GameRow> ticketRows() const;

    // The statistics of the newest era's draws: main numbers, each bonus pool, overdue main
    // numbers, cross sums.
    std::vector<GameChart> charts(const MessageTable& messages) const;
    const GameStatistics& statistics() const { return statistics_; }

    // A result file read for the game (dates after today refused), nothing stored yet.
    ResultImport readImport(const std::filesystem::path& file) const;
    // A draw the player typed, "2026-07-11 8 10 14 45 59 + 5": the date as yyyy-mm-dd, then the main
    // and bonus numbers separated by blanks, commas or '+', read as a line of a result file of the
    // era in force on that date (a date after today refused).
    ResultImport readTypedDraw(const std::string& text) const;
    // Why a typed draw was refused, in the language of the messages; empty when it was not.
    std::string typedDrawProblem(const ResultImport& result, const MessageTable& messages) const;
    // What the preview shows: layout and columns, counts, the first draws and the refused lines.
    std::vector<std::string> importPreview(const ResultImport& result, const MessageTable& messages) const;
    // Whether the choice may store the import.
    static bool mayStore(const ResultImport& result, GameImportChoice choice);
    // Stores the accepted draws merged into the game's history; nothing when the choice may not.
    std::optional<GameMerge> storeImport(const ResultImport& result, GameImportChoice choice);
    std::string mergeSummary(const GameMerge& merge, const MessageTable& messages) const;

    std::string resultsAddress() const { return resultsAddress_; }
    void setResultsAddress(const std::string& address);

    // Fetches the results address once and stores the draws the game's file lacks (see
    // updateGameDraws; the address and today are the session's own); the draws are read anew
    // when any were stored. A game file that cannot be read or written throws FileError.
    GameUpdateResult update(GameUpdateInput input, HttpClient& http);
    // What an update did, in the language of the messages: the draws added, nothing new, why
    // nothing could be fetched, or the refused lines and conflicts for which nothing was stored;
    // nothing when the user stopped it.
    std::string updateSummary(const GameUpdateResult& result, const MessageTable& messages) const;

    // "Draws stored: 1,234" and the eras, for the draws page.
    std::vector<std::string> historyLines(const MessageTable& messages) const;

    // The era the computation, the coverage and the wheel work on: the one in force at the newest
    // draw (today's matrix while no draw is stored).
    const GameEra& computationEra() const;
    // The ticket computed from the lucky number over the era's draws up to the newest one, as
    // `tarvik-cli --game ID compute --seed N` computes it; its rows replace the ticket's (a row
    // not found leaves its fields empty). Throws std::runtime_error without draws.
    GameComputationResult computeTicket(const GameComputeSettings& settings, std::uint32_t seed,
                                        GameComputationEvents& events, const MessageTable& messages);
    // The filters as the settings carry them over to the computation's era, in the search's order
    // after the ticket overlap.
    std::vector<GameFilterLine> filterLines(const TGenerationSettings& settings,
                                            const MessageTable& messages) const;
    // The coverage of the settings: counted off the window's thread (computeCoverage), then shown
    // as one line per active filter and the total.
    GameCoverageInput coverageInput(const TGenerationSettings& settings) const;
    static std::optional<GameFilterCoverage> computeCoverage(const GameCoverageInput& input,
                                                             std::stop_token stop = {});
    static std::vector<std::string> coverageLines(const GameFilterCoverage& coverage,
                                                  const MessageTable& messages);

    // A wheel over the player's numbers ("1 2 3 ..." or "1,2,3"), bonus numbers every row plays
    // (empty: the lowest of each pool) and the guarantee t if m, with rows of the era's k. Throws
    // std::runtime_error naming the problem.
    GameWheel wheel(const std::string& numbers, const std::string& bonus, WheelClass guarantee,
                    const WheelOptions& search, const MessageTable& messages) const;
    std::vector<std::string> wheelLines(const GameWheel& wheel, const MessageTable& messages) const;
    // The wheel's first rows into the ticket.
    void putIntoTicket(const std::vector<GameRow>& rows);

    // The settings replayed over the draws of the era in force on `from` (see replayGameSettings)
    // and the similarity of the draws from `from` on (see compareGameDraws); each gives its report,
    // to be written in any language. `messages` words a failure.
    GameReport backtest(std::int32_t from, std::uint32_t seed, const GameComputeSettings& settings,
                        GameComputationEvents& events, const MessageTable& messages) const;
    GameReport similarity(std::int32_t from, int threshold, const MessageTable& messages) const;
    // "Is the history random?" over the draws of the newest era, as a report of its own.
    GameReport randomness(const MessageTable& messages) const;

  private:
    void load(const Game& game);
    void readDraws();
    void saveTicket();

    std::filesystem::path folder_;
    SettingsStore& settings_;
    Clock& clock_;
    GameCatalog catalog_;
    std::size_t chosen_ = 0; // index into the catalog
    const GameEra& eraOnOrThrow(std::int32_t date, const MessageTable& messages) const;
    void requireDraws(const MessageTable& messages) const;

    std::shared_ptr<const GameDrawList> drawsShared_; // the draws as the coverage counts them
    GameDrawList draws_;
    std::size_t shown_ = 0; // index into draws_, when there are draws
    std::vector<std::vector<std::string>> ticket_;
    GameStatistics statistics_;
    std::string resultsAddress_;
};

// Replaces %1, %2 ... in a message by the values.
using tarvik::fillMessage;
// "from 18.01.2012: 5 of 59 + 1 of 35 (Powerball)" in the language of the messages.
std::string eraDescription(const GameEra& era, const MessageTable& messages);
// The shown draw as the window writes it: "11.07.2026   8 10 14 45 59  + 5".
std::string shownGameDrawText(const GameDraw& draw);

} // namespace tarvik::app
