#pragma once

#include "cli/Cli.h"
#include "games/Game.h"
#include "games/GameEvaluation.h"
#include "generation/Wheel.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tarvik::app {
class Program;
}

namespace tarvik::cli {

// A command line the program refuses: exit code 2, the message on the error stream.
struct UsageError {
    std::string message;
};

// The options before the command, and the command's words (options it knows split from values).
struct Options {
    std::string folder;
    bool folderGiven = false; // --dir named the folder
    int today = 0;
    std::optional<int> start;
    std::optional<int> end;
    bool defaults = false;
    std::vector<std::pair<std::string, int>> settings;
    std::optional<int> language; // LanguageIndex
    std::string game;            // the game's id; empty: the original game
    std::vector<std::string> command;
};

// What a repair of a draw file did, as every game's repair says it.
inline void reportRepair(std::ostream& out, std::size_t dropped, std::uintmax_t partialBytes,
                         const std::filesystem::path& backup) {
    out << dropped << " records removed, the rest in date order";
    if (partialBytes > 0) out << ", the partial record at the end (" << partialBytes << " bytes) too";
    out << "; the original is kept as \"" << backup.string() << "\"\n";
}

// Output that cannot be written (a full disk, a closed pipe) is an error, not a success.
inline void checkWritten(std::ostream& out) {
    out.flush();
    if (!out) throw std::runtime_error("Cannot write to the standard output");
}

// The program without its window, started as the options say (the stored settings, the original
// game's draw file); an option it refuses is a usage error.
std::unique_ptr<app::Program> startProgram(const Options& options, const Environment& env, std::ostream& err);

// The commands for a game other than the original one: whether the command serves such a game,
// and running it (`options.game` names the game).
bool servesEveryGame(const std::string& command);
int runGameCommand(const Options& options, const Environment& env, std::ostream& out, std::ostream& err);

// `update --all`: the original game's update, then every other game's that has a results address;
// a summary line per game, 1 when any of them failed.
int updateEveryGame(const Options& options, const Environment& env, std::ostream& out, std::ostream& err,
                    const std::function<int(std::ostream& out, std::ostream& err)>& updateOriginal);
// A wheel's size line: "rows R bound B[ best known K] guarantee T/M verified" (or "not verified").
std::string wheelSizeLine(const WheelResult& search, WheelClass guarantee);

// "games": one line per game, "ID<TAB>name<TAB>eras".
int listGames(const Options& options, const Environment& env, std::ostream& out, std::ostream& err);

// A wheel's --seed (a whole number >= 0) and --seconds (a time up to an hour, with a point as the
// decimal mark); a wrong one is a usage error.
std::uint64_t wheelSeed(const std::string& value);
double wheelSeconds(const std::string& value);

// The items of "A,B,...", each with its whole number (none where it is not one).
struct ListItem {
    std::string text;
    std::optional<std::int32_t> number;
};
std::vector<ListItem> commaList(const std::string& text);

// The standard input as a whole, for "-" in place of a file; more than a result file may hold is an error.
std::string readStandardInput();

// The value of compute's --avoid-popular: a popularity from 1 to 1000000 (see popularity).
double parsePopularityLimit(const std::string& text);

// The rows as typed, for the era; a row that does not fit it fails naming the command and the row.
std::vector<GameRow> parseRows(const GameEra& era, const std::vector<std::string>& texts,
                               const char* command);

// "value", "popularity", "ledger" and "wheel-chance": the honest numbers of any game (--game chooses it).
int valueCommand(const Options& options, const Environment& env, std::ostream& out, std::ostream& err);
int popularityCommand(const Options& options, const Environment& env, std::ostream& out, std::ostream& err);
int ledgerCommand(const Options& options, const Environment& env, std::ostream& out, std::ostream& err);
int wheelChanceCommand(const Options& options, const Environment& env, std::ostream& out, std::ostream& err);
// Checks the game's ledger against the stored draws and says what the rows checked won (nothing
// when none was checked); after an update.
void reportLedgerCheck(const std::string& folder, const Game& game, std::int32_t today, std::ostream& out);

} // namespace tarvik::cli
