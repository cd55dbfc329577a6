// The player's ledger of rows played, kept per game beside its draws.
#include "games/Ledger.h"

#include "draws/DrawDate.h"
#include "draws/DrawFile.h"
#include "draws/FileError.h"
#include "games/GameHistory.h"
#include "games/PrizeTable.h"
#include "output/FileAccess.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace tarvik {
namespace {

// The first line must begin with this text, followed directly by the version number, as in "TARVIK
// LEDGER 1".
constexpr std::string_view Header = "TARVIK LEDGER ";
constexpr int FormatVersion = 1;
// Some five million rows played; a ledger is never written larger than it can be read back.
constexpr std::size_t MaxLedgerBytes = 256u << 20;
constexpr double MaxAmount = 1e15; // more than any prize or stake; its text keeps two decimals

// Splits on every tab and keeps empty fields, so n tabs give n + 1 fields: "a\t\tb" gives "a", "",
// "b", and an unchecked entry's two trailing tabs give two empty fields.
std::vector<std::string> tabFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

// The whole text must be one number; the negated range test also refuses NaN, and an empty text is
// refused outright.
std::optional<double> parseMoney(const std::string& text) {
    double value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || end != last || !(value >= 0 && value <= MaxAmount))
        return std::nullopt;
    return value;
}

// The entry of a line, or why it is none.
std::optional<std::string> parseEntry(const Game& game, const std::string& line, LedgerEntry& entry) {
    const std::vector<std::string> fields = tabFields(line);
    // There must be exactly five fields, even for an unchecked row, whose last two are empty.
    if (fields.size() != 5) return "it has " + std::to_string(fields.size()) + " fields where 5 belong";
    const auto date = parseIsoDate(fields[0]);
    if (!date) return "\"" + fields[0] + "\" is not a date (YYYY-MM-DD)";
    // The era in force on the date decides how the row and the class name are read.
    const GameEra* era = game.eraOn(*date);
    if (!era) return "the date " + fields[0] + " is before the game's first draw";
    GameRowParse row = parseGameRow(*era, fields[1]);
    if (!row.row) return "the row \"" + fields[1] + "\": " + row.problem;
    const auto cost = parseMoney(fields[2]);
    if (!cost) return "the cost \"" + fields[2] + "\" is not an amount";
    // The entry is filled before the class fields are read; if both are empty it stays unchecked,
    // with hits unset.
    entry = {*date, std::move(*row.row), *cost, std::nullopt, 0};
    if (fields[3].empty() && fields[4].empty()) return std::nullopt;
    entry.hits = parsePrizeClassName(*era, fields[3], game.isOriginal());
    if (!entry.hits) return "\"" + fields[3] + "\" is no hit class of " + eraText(*era);
    // A "?" marks a win whose amount is still to be entered; won stays 0 until enterLedgerAmount
    // sets it.
    if (fields[4] == "?") {
        entry.amountPending = true;
        return std::nullopt;
    }
    const auto won = parseMoney(fields[4]);
    if (!won) return "the amount won \"" + fields[4] + "\" is not an amount";
    entry.won = *won;
    return std::nullopt;
}

} // namespace

std::string moneyText(double amount) {
    char buffer[64];
    // Rounds to two decimals, so 2.5 becomes "2.50", the form parseMoney reads back.
    std::snprintf(buffer, sizeof buffer, "%.2f", amount);
    return buffer;
}

std::filesystem::path ledgerPath(const std::filesystem::path& folder, const Game& game) {
    // The original game keeps a fixed file name; every other game is named by its id.
    return folder / ((game.isOriginal() ? std::string("Powerball") : game.id) + ".ledger");
}

std::string ledgerClassName(const Game& game, const LedgerEntry& entry) {
    // Empty for an unchecked entry or for a date without an era.
    if (!entry.hits) return {};
    const GameEra* era = game.eraOn(entry.date);
    return era ? prizeClassName(*era, *entry.hits, game.isOriginal()) : std::string();
}

std::string encodeLedger(const Game& game, const std::vector<LedgerEntry>& entries) {
    std::string text = std::string(Header) + std::to_string(FormatVersion) + '\n';
    for (const LedgerEntry& e : entries) {
        // Each entry is one line: date, row and cost, then the class and either "?" or the amount
        // once checked, or two empty fields before that, which are exactly the five fields
        // parseEntry expects.
        text += formatIsoDate(e.date) + '\t' + gameRowText(e.row) + '\t' + moneyText(e.cost) + '\t';
        if (e.hits)
            text += ledgerClassName(game, e) + '\t' + (e.amountPending ? std::string("?") : moneyText(e.won));
        else
            text += '\t';
        text += '\n';
    }
    return text;
}

std::vector<LedgerEntry> decodeLedger(const Game& game, std::string_view text, const std::string& file) {
    std::istringstream lines{std::string(text)};
    std::string line;
    // A trailing carriage return is dropped so that files with CRLF line ends read the same; an
    // empty text leaves line empty, which fails the header test.
    if (std::getline(lines, line) && !line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(Header, 0) != 0)
        throw FileError(file, "read", "it is not a ledger (it does not begin with \"TARVIK LEDGER\")");
    // The version is the rest of the first line and is compared as text, so "TARVIK LEDGER 2" is
    // refused here.
    const std::string version = line.substr(Header.size());
    if (version != std::to_string(FormatVersion))
        throw FileError(file, "read",
                        "it is a ledger of version " + version + ", which this program does not know");
    std::vector<LedgerEntry> entries;
    for (int number = 2; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        LedgerEntry entry;
        if (auto fault = parseEntry(game, line, entry))
            throw FileError(file, "read", "line " + std::to_string(number) + ": " + *fault);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<LedgerEntry> readLedger(const std::filesystem::path& folder, const Game& game) {
    const std::filesystem::path file = ledgerPath(folder, game);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    return decodeLedger(game, readBoundedFile(file, MaxLedgerBytes), file.string());
}

void modifyLedger(
    const std::filesystem::path& folder, const Game& game,
    const std::function<std::optional<std::vector<LedgerEntry>>(std::vector<LedgerEntry>)>& change) {
    // The lock is the game history file's writer lock, so a ledger change cannot interleave with a
    // draw write or with another ledger change; the read, the change and the write happen under it
    // as one step.
    drawfile::WriterLock lock(gameHistoryPath(folder, game));
    const std::optional<std::vector<LedgerEntry>> changed = change(readLedger(folder, game));
    // When change returns no value, nothing is written and the file stays as it was.
    if (!changed) return;
    const std::string text = encodeLedger(game, *changed);
    // The size is checked before any write, so a ledger that readLedger's MaxLedgerBytes limit
    // would refuse is never produced.
    if (text.size() > MaxLedgerBytes)
        throw FileError(ledgerPath(folder, game), "write",
                        "the ledger would be larger than " + std::to_string(MaxLedgerBytes) +
                            " bytes, more than the program reads back; nothing was written");
    drawfile::locked::replaceContent(
        ledgerPath(folder, game),
        [&text](const drawfile::locked::ByteSink& sink) { sink(text.data(), text.size()); });
}

LedgerCheck checkLedger(const std::filesystem::path& folder, const Game& game, std::int32_t today) {
    LedgerCheck result;
    std::error_code ec;
    // Without a ledger file, nothing is read or written and all counts stay 0.
    if (!std::filesystem::exists(ledgerPath(folder, game), ec)) return result;
    // The history is read before the lock is taken; the lower_bound below relies on its draws
    // being in date order.
    const GameDrawList draws = readGameHistory(folder, game, today);
    // Each era's prizes, read once for all of its rows.
    std::map<const GameEra*, PrizeTable> tables;
    modifyLedger(
        folder, game, [&](std::vector<LedgerEntry> entries) -> std::optional<std::vector<LedgerEntry>> {
            for (LedgerEntry& entry : entries) {
                // Rows already checked are skipped, so running the check again books nothing
                // twice.
                if (entry.hits) continue;
                const auto draw =
                    std::lower_bound(draws.begin(), draws.end(), entry.date,
                                     [](const GameDraw& d, std::int32_t day) { return d.date < day; });
                // Without a stored draw of that exact date, the row stays unchecked until a later
                // run.
                if (draw == draws.end() || draw->date != entry.date) continue;
                // eraOn cannot be null here, because parseEntry refused any date without an era.
                const GameEra& era = *game.eraOn(entry.date);
                entry.hits = checkGameRow(era, entry.row, *draw).hits;
                auto found = tables.find(&era);
                // The prize table is read once per era and kept, keyed by the era's address.
                if (found == tables.end()) found = tables.emplace(&era, prizeTable(folder, game, era)).first;
                const PrizeTable& table = found->second;
                const PrizeClass* prize = table.find(*entry.hits);
                // A fixed prize is a fact; what the pool pays (a jackpot, a pari-mutuel division) and a
                // prize times the multiplier of a draw the history does not hold are known only once
                // paid, and wait for the player to enter them.
                const bool fact = prize && prize->kind == PrizeKind::Fixed && table.multipliers.empty();
                // Hits with no class in the table are neither pending nor won, only checked with
                // won 0; any table with multipliers makes every prize it finds pending.
                entry.amountPending = prize && !fact;
                entry.won = fact ? prize->amount : 0;
                if (entry.amountPending) ++result.pending;
                ++result.checked;
                result.won += entry.won;
            }
            // When no row was checked, the ledger is not rewritten.
            if (result.checked == 0) return std::nullopt;
            return entries;
        });
    return result;
}

std::string ledgerCsvLines(const Game& game, const std::vector<LedgerEntry>& entries) {
    std::string text;
    // The row is quoted because its text holds commas; won is left empty for unchecked rows and
    // pending amounts rather than showing 0.
    for (const LedgerEntry& e : entries)
        text += formatIsoDate(e.date) + ',' + game.id + ",\"" + gameRowText(e.row) + "\"," +
                moneyText(e.cost) + ',' + ledgerClassName(game, e) + ',' +
                (e.hits && !e.amountPending ? moneyText(e.won) : std::string()) + '\n';
    return text;
}

LedgerTotals ledgerTotals(const std::vector<LedgerEntry>& entries) {
    LedgerTotals totals;
    // Cost counts every entry, but won counts only the amounts booked, since pending and unchecked
    // entries add 0.
    for (const LedgerEntry& e : entries) {
        totals.cost += e.cost;
        totals.won += e.won;
        if (!e.hits) ++totals.unchecked;
        if (e.amountPending) ++totals.pending;
    }
    return totals;
}

bool enterLedgerAmount(const std::filesystem::path& folder, const Game& game, std::int32_t date,
                       const GameRow& row, double amount) {
    bool found = false;
    modifyLedger(folder, game,
                 [&](std::vector<LedgerEntry> entries) -> std::optional<std::vector<LedgerEntry>> {
                     for (LedgerEntry& entry : entries) {
                         // Only the first pending entry with the same date and row is changed,
                         // even if the ledger holds that row twice; without one, the lambda writes
                         // nothing and found stays false.
                         if (entry.date != date || entry.row != row || !entry.amountPending) continue;
                         entry.amountPending = false;
                         entry.won = amount;
                         found = true;
                         return entries;
                     }
                     return std::nullopt;
                 });
    return found;
}

std::optional<LedgerDateFault> ledgerDateFault(const Game& game, std::int32_t date, std::int32_t today) {
    // The faults are tested in this order, so a date that is both before the first draw and off a
    // draw day reports BeforeFirstDraw; an empty weekday list accepts any day, and past dates are
    // not limited.
    if (!game.eraOn(date)) return LedgerDateFault::BeforeFirstDraw;
    if (!game.weekdays.empty() &&
        std::find(game.weekdays.begin(), game.weekdays.end(), weekdayOfSerial(date)) == game.weekdays.end())
        return LedgerDateFault::NotADrawDay;
    // The difference is taken in 64 bits so it cannot overflow: today + 366 passes, and today +
    // 367 is too far ahead.
    if (static_cast<std::int64_t>(date) - today > MaxLedgerDaysAhead) return LedgerDateFault::TooFarAhead;
    return std::nullopt;
}

std::string ledgerDateFaultText(const Game& game, std::int32_t date, LedgerDateFault fault) {
    const std::string day = formatIsoDate(date);
    switch (fault) {
    case LedgerDateFault::BeforeFirstDraw:
        return day + " is before the first draw of " + game.id;
    case LedgerDateFault::NotADrawDay:
        return day + " is not a draw day of " + game.id;
    case LedgerDateFault::TooFarAhead:
        return day + " is more than a year ahead";
    }
    return day;
}

std::size_t rowsBookedAlready(const std::vector<LedgerEntry>& entries, std::int32_t date,
                              const std::vector<GameRow>& rows) {
    // Counts each given row that some entry of the date holds, so a row listed twice counts twice;
    // each row scans all entries.
    return static_cast<std::size_t>(std::count_if(rows.begin(), rows.end(), [&](const GameRow& row) {
        return std::any_of(entries.begin(), entries.end(),
                           [&](const LedgerEntry& e) { return e.date == date && e.row == row; });
    }));
}

} // namespace tarvik
