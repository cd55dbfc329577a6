#pragma once

#include "games/Game.h"
#include "games/GameEvaluation.h"
#include "games/Ledger.h"
#include "i18n/MessageTable.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// What the ledger page shows of the chosen game's ledger and what its commands do: the rows played
// with their checks, the totals and the running net, the ticket marked as played, rows removed and
// the ledger written as CSV. The same file and format as `tarvik-cli ledger`.
namespace tarvik::app {

class TForm1;

// The net after each draw date: what the rows of that date and the earlier ones won, less what
// they cost (a row not yet checked has cost its stake and won nothing so far).
struct LedgerPoint {
    std::int32_t date = 0;
    double net = 0;
};

// The ledger as the page lists it: the entries in date order (those of one date as they were
// added), the totals and the running net, one point per date.
struct LedgerSummary {
    std::vector<LedgerEntry> entries;
    LedgerTotals totals;
    std::vector<LedgerPoint> runningNet;
};
LedgerSummary summarizeLedger(std::vector<LedgerEntry> entries);

// Checks the rows whose draws are stored meanwhile (by hand or by an import), then reads the
// ledger. Throws FileError naming the file and the line of a damaged ledger; nothing is written then.
LedgerSummary loadLedger(const std::filesystem::path& folder, const Game& game, std::int32_t today);

// The cells of a listed row in the program's formats: the draw's date, the row ("3 12 19 27 33 + 7"),
// the cost, the class or that the row is not checked yet, and the amount won (empty until checked;
// for a win paid from the pool, that its amount is still to be entered).
std::vector<std::string> ledgerCells(const Game& game, const LedgerEntry& entry,
                                     const MessageTable& messages);
// "Eingesetzt 3,80, gewonnen 12,00, Saldo 8,20 AUD", how many rows are not checked yet and how many
// wins wait for the amount paid.
std::string ledgerTotalsText(const Game& game, const LedgerTotals& totals, const MessageTable& messages);

// The date the ticket is proposed to be played for: the game's next draw from today on (today while
// today's draw is still to come), or today for a game whose draw days are not known.
std::int32_t proposedLedgerDate(const Game& game, std::int32_t today,
                                std::optional<int> minuteNow = std::nullopt);
// Whether the game is drawn on that day; every day is one for a game whose draw days are not known.
// A row played for another day is only checked if a draw of that day is stored after all.
bool isGameDrawDay(const Game& game, std::int32_t date);

// The original game's ticket: its complete rows (five different numbers 1..45 and a Powerball).
std::vector<GameRow> originalTicketRows(const TForm1& form);

// Adds the rows as played for the draw of `date`, each at the price of the game's prize table, then
// checks the ledger at once (the draw may be stored already). Refused with std::runtime_error in the
// messages' language: no row, a date before the game's first draw, a day the game is not drawn on,
// a date more than a year ahead, a row the matrix of that date does not take, and rows booked for
// the draw already unless `again` (the page asks first, see rowsBookedFor). Returns what the page
// tells: the rows added, and what the check found.
std::string addPlayedRows(const std::filesystem::path& folder, const Game& game, std::int32_t date,
                          const std::vector<GameRow>& rows, const MessageTable& messages, std::int32_t today,
                          bool again = false);

// How many of the rows the ledger holds for the draw of `date` already. Throws FileError.
std::size_t rowsBookedFor(const std::filesystem::path& folder, const Game& game, std::int32_t date,
                          const std::vector<GameRow>& rows);

// An amount as a player types it: "1234.56", "1.234,56", "1,234.56", "250": the last '.' or ','
// followed by one or two digits is the decimal mark, the others group thousands. Nothing for a
// text that is no amount from 0 to 1e15.
std::optional<double> parsePaidAmount(std::string_view text);

// Removes these entries (as the page listed them) from the ledger; an entry the file no longer
// holds is passed over. Returns how many were removed.
std::size_t removeLedgerEntries(const std::filesystem::path& folder, const Game& game,
                                const std::vector<LedgerEntry>& removed);

// Writes the game's ledger to `file` as `tarvik-cli ledger export` writes it. The program's own
// files, the ledgers among them, are refused with FileError.
void exportLedgerCsv(const std::filesystem::path& folder, const Game& game,
                     const std::filesystem::path& file);

} // namespace tarvik::app
