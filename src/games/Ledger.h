#pragma once

#include "games/Game.h"
#include "games/GameEvaluation.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The player's ledger: the rows played for each draw, their cost, and once the draw is stored the
// class each row hit and what it won, so that the running net of each game is known.
//
// Each game keeps "<id>.ledger" beside its draws (the original game "Powerball.ledger"), a text
// file in UTF-8:
//   line 1   "TARVIK LEDGER 1" (the format's version)
//   then one row played a line, five fields separated by tabs:
//     the draw's date (YYYY-MM-DD), the row ("8,10,14,45,59,5": main numbers, then the picked
//     bonus numbers), its cost (two decimals), and once checked the class as the check names it
//     ("3+1", for the original game "3+PB") and the amount won (two decimals); both empty before.
//     A win whose amount the operator pays from the pool (a jackpot, a pari-mutuel division) has
//     "?" for its amount until the player enters what was paid: the ledger books facts only.
// A file of a later version or a line that is none of these is refused with a FileError naming the
// file and the line. Writes take the game's draw file's writer lock and replace the file in one
// step, as the draws are written.
namespace tarvik {

struct LedgerEntry {
    std::int32_t date = 0; // the draw the row was played for
    GameRow row;
    double cost = 0;
    std::optional<GameHitClass> hits; // set once checked against the draw
    double won = 0;
    bool amountPending = false; // won a class whose amount the player has still to enter
    friend bool operator==(const LedgerEntry&, const LedgerEntry&) = default;
};

std::filesystem::path ledgerPath(const std::filesystem::path& folder, const Game& game);

// The game's ledger; a missing file is an empty one. Throws FileError.
std::vector<LedgerEntry> readLedger(const std::filesystem::path& folder, const Game& game);

// Reads the ledger and writes what `change` makes of it under the writer lock; `change` returns
// nothing to write nothing. Throws FileError.
void modifyLedger(
    const std::filesystem::path& folder, const Game& game,
    const std::function<std::optional<std::vector<LedgerEntry>>(std::vector<LedgerEntry>)>& change);

std::string encodeLedger(const Game& game, const std::vector<LedgerEntry>& entries);
std::vector<LedgerEntry> decodeLedger(const Game& game, std::string_view text, const std::string& file);

// Checks every row not yet checked whose draw is stored, with the prize of its class from the
// game's prize table (the jackpot class at the table's jackpot), and writes the ledger. Returns the
// rows checked and what they won.
struct LedgerCheck {
    std::size_t checked = 0;
    double won = 0;          // the fixed prizes booked
    std::size_t pending = 0; // wins whose amount the player has to enter
};
LedgerCheck checkLedger(const std::filesystem::path& folder, const Game& game, std::int32_t today);

// Books what was paid for a win whose amount is pending: the first such entry of the date and row.
// False when the ledger holds none. Throws FileError.
bool enterLedgerAmount(const std::filesystem::path& folder, const Game& game, std::int32_t date,
                       const GameRow& row, double amount);

// Why rows cannot be booked for the draw of `date`: a date before the game's first draw, a day the
// game is not drawn on, a date further ahead than a ticket can be bought for (a year). Nothing for a
// date that takes them.
enum class LedgerDateFault { BeforeFirstDraw, NotADrawDay, TooFarAhead };
inline constexpr std::int32_t MaxLedgerDaysAhead = 366;
std::optional<LedgerDateFault> ledgerDateFault(const Game& game, std::int32_t date, std::int32_t today);
// The same in words, for the command line.
std::string ledgerDateFaultText(const Game& game, std::int32_t date, LedgerDateFault fault);

// How many of the rows the ledger already holds for the date.
std::size_t rowsBookedAlready(const std::vector<LedgerEntry>& entries, std::int32_t date,
                              const std::vector<GameRow>& rows);

// The class as the ledger writes it.
std::string ledgerClassName(const Game& game, const LedgerEntry& entry);

// The CSV of the entries of a game: "date,game,row,cost,class,won" lines (no header), the row
// quoted. A file of them begins with the header line.
inline constexpr std::string_view LedgerCsvHeader = "date,game,row,cost,class,won\n";
std::string ledgerCsvLines(const Game& game, const std::vector<LedgerEntry>& entries);

// What the game's rows cost and won, and the net.
struct LedgerTotals {
    double cost = 0;
    double won = 0;
    std::size_t unchecked = 0;
    std::size_t pending = 0; // wins whose amount is still to be entered
    double net() const { return won - cost; }
};
LedgerTotals ledgerTotals(const std::vector<LedgerEntry>& entries);

// An amount with two decimals.
std::string moneyText(double amount);

} // namespace tarvik
