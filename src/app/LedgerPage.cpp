// The ledger page's model: the rows played of the chosen game, their totals and running net, and
// the page's commands on the ledger file.
#include "app/LedgerPage.h"

#include "app/HonestNumbers.h"
#include "app/TForm1.h"
#include "draws/DrawDate.h"
#include "games/PrizeTable.h"
#include "i18n/Formats.h"
#include "output/FileAccess.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace tarvik::app {
namespace {

std::string amount(double value) {
    return formats::formatDecimal(value, 2, true);
}

// Main numbers are separated by blanks, the first bonus follows " + " and any further bonus a
// blank: main {3, 12, 19, 27, 33} with bonus {7} gives "3 12 19 27 33 + 7", and a row without
// bonus has no plus.
std::string rowText(const GameRow& row) {
    std::string text;
    for (const int n : row.main)
        text += (text.empty() ? "" : " ") + std::to_string(n);
    for (std::size_t b = 0; b < row.bonus.size(); ++b)
        text += (b == 0 ? " + " : " ") + std::to_string(row.bonus[b]);
    return text;
}

} // namespace

LedgerSummary summarizeLedger(std::vector<LedgerEntry> entries) {
    LedgerSummary summary;
    // The sort is stable so that the entries of one date keep the order in which they were added.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LedgerEntry& a, const LedgerEntry& b) { return a.date < b.date; });
    summary.totals = ledgerTotals(entries);
    double net = 0;
    for (const LedgerEntry& e : entries) {
        // The net accumulates over all entries; consecutive entries of one date share one point
        // holding the net after the last of them. Costs 2 and 2 with 10 won on date A, then cost 2
        // on date B, give (A, 6) and (B, 4). This works only because the entries were sorted
        // first.
        net += e.won - e.cost;
        if (summary.runningNet.empty() || summary.runningNet.back().date != e.date)
            summary.runningNet.push_back({e.date, net});
        else
            summary.runningNet.back().net = net;
    }
    // The entries are moved only after the totals and the running net have been taken from them.
    summary.entries = std::move(entries);
    return summary;
}

LedgerSummary loadLedger(const std::filesystem::path& folder, const Game& game, std::int32_t today) {
    // The read follows the check so that the summary can include rows the check has just settled.
    checkLedger(folder, game, today);
    return summarizeLedger(readLedger(folder, game));
}

std::vector<std::string> ledgerCells(const Game& game, const LedgerEntry& entry,
                                     const MessageTable& messages) {
    // A pending amount wins over the amount won; the won amount is shown only once hits are known,
    // and otherwise the cell is empty.
    return {formats::formatDate(entry.date), rowText(entry.row), amount(entry.cost),
            entry.hits ? ledgerClassName(game, entry) : messages.Get(Msg::LedgerUnchecked),
            entry.amountPending ? messages.Get(Msg::LedgerAmountPending)
            : entry.hits        ? amount(entry.won)
                                : std::string()};
}

std::string ledgerTotalsText(const Game& game, const LedgerTotals& totals, const MessageTable& messages) {
    // The message is filled with cost, won, net and currency in that order; the two counts are
    // added only when they are not zero.
    std::string text = fillMessage(messages.Get(Msg::LedgerTotals), {amount(totals.cost), amount(totals.won),
                                                                     amount(totals.net()), game.currency});
    if (totals.unchecked > 0)
        text += "; " + countText(messages.Get(Msg::LedgerUncheckedCount), totals.unchecked);
    if (totals.pending > 0) text += "; " + countText(messages.Get(Msg::LedgerPendingCount), totals.pending);
    return text;
}

std::int32_t proposedLedgerDate(const Game& game, std::int32_t today, std::optional<int> minuteNow) {
    return game.weekdays.empty() ? today : nextGameDrawDate(game, today, minuteNow);
}

bool isGameDrawDay(const Game& game, std::int32_t date) {
    return game.weekdays.empty() || std::find(game.weekdays.begin(), game.weekdays.end(),
                                              weekdayOfSerial(date)) != game.weekdays.end();
}

std::vector<GameRow> originalTicketRows(const TForm1& form) {
    std::vector<GameRow> rows;
    for (const OddsRow& odds : ticketOddsRows(form)) {
        // Each odds row becomes a game row with its numbers, sorted ascending, as main numbers and
        // its Powerball as the only bonus.
        GameRow row{{odds.numbers.begin(), odds.numbers.end()}, {odds.powerball}};
        std::sort(row.main.begin(), row.main.end());
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string addPlayedRows(const std::filesystem::path& folder, const Game& game, std::int32_t date,
                          const std::vector<GameRow>& rows, const MessageTable& messages, std::int32_t today,
                          bool again) {
    // The refusals are tried in order (no rows, a bad date, a row outside the matrix, rows booked
    // already), and every one of them throws before anything is written.
    if (rows.empty()) throw std::runtime_error(messages.Get(Msg::LedgerEmptyTicket));
    if (const auto fault = ledgerDateFault(game, date, today)) {
        // Any fault other than the first two is reported as too far ahead.
        const Msg text = *fault == LedgerDateFault::BeforeFirstDraw ? Msg::LedgerBeforeFirstDraw
                         : *fault == LedgerDateFault::NotADrawDay   ? Msg::LedgerNotADrawDayRefused
                                                                    : Msg::LedgerTooFarAhead;
        throw std::runtime_error(fillMessage(messages.Get(text), {formats::formatDate(date), game.name}));
    }
    // The era in force on the draw date decides both the matrix each row must fit and the price.
    const GameEra* era = game.eraOn(date);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Each row is turned back into text and parsed by the era, so a row is taken exactly when
        // the era's parser takes it; the first refused row throws with the parser's problem text.
        const GameRowParse fits = parseGameRow(*era, gameRowText(rows[r]), messages);
        if (!fits.row)
            throw std::runtime_error(
                fillMessage(messages.Get(Msg::LedgerRowNotInMatrix),
                            {rowText(rows[r]), formats::formatDate(date), fits.problem}));
    }
    const double price = prizeTable(folder, game, *era).price;
    modifyLedger(folder, game, [&](std::vector<LedgerEntry> entries) {
        // The duplicate check runs inside the modification, on the entries as modifyLedger hands
        // them over; with `again` the rows are added even if some are booked.
        if (const std::size_t booked = rowsBookedAlready(entries, date, rows); booked > 0 && !again)
            throw std::runtime_error(fillMessage(messages.Get(Msg::LedgerBookedAlready),
                                                 {std::to_string(booked), formats::formatDate(date)}));
        for (const GameRow& row : rows)
            entries.push_back({date, row, price, std::nullopt, 0});
        return std::optional(std::move(entries));
    });
    std::string said =
        fillMessage(messages.Get(Msg::LedgerAdded),
                    {formats::formatDate(date), std::to_string(rows.size()), amount(price), game.currency});
    // The check runs right after the write, because the draw of that date may be stored already;
    // its findings are appended to the message.
    const LedgerCheck check = checkLedger(folder, game, today);
    if (check.checked > 0)
        said += " " + fillMessage(messages.Get(Msg::LedgerCheckedAtOnce), {amount(check.won), game.currency});
    if (check.pending > 0)
        said += " " + countText(messages.Get(Msg::LedgerPendingCount), check.pending) + ".";
    return said;
}

std::size_t rowsBookedFor(const std::filesystem::path& folder, const Game& game, std::int32_t date,
                          const std::vector<GameRow>& rows) {
    return rowsBookedAlready(readLedger(folder, game), date, rows);
}

std::optional<double> parsePaidAmount(std::string_view text) {
    // Blanks and tabs are dropped first.
    std::string digits;
    for (const char c : text)
        if (c != ' ' && c != '\t') digits += c;
    const auto mark = digits.find_last_of(".,");
    // The last '.' or ',' is a decimal mark only when one or two digits follow it; any other mark
    // is dropped. "1.234,56" gives "1234.56", "1,234" gives "1234" and "12." gives "12".
    const bool decimal =
        mark != std::string::npos && digits.size() - mark - 1 >= 1 && digits.size() - mark - 1 <= 2;
    std::string plain;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (digits[i] != '.' && digits[i] != ',')
            plain += digits[i];
        else if (decimal && i == mark)
            plain += '.';
    }
    // A leading '.' is refused, so ".5" gives nothing, and so does any sign or letter, such as
    // "-5".
    if (plain.empty() || plain.find_first_not_of("0123456789.") != std::string::npos || plain.front() == '.')
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // The whole text must be consumed, and values above 1e15 are refused.
    if (error != std::errc() || end != plain.data() + plain.size() || value > 1e15) return std::nullopt;
    return value;
}

std::size_t removeLedgerEntries(const std::filesystem::path& folder, const Game& game,
                                const std::vector<LedgerEntry>& removed) {
    std::size_t count = 0;
    modifyLedger(folder, game,
                 [&](std::vector<LedgerEntry> entries) -> std::optional<std::vector<LedgerEntry>> {
                     for (const LedgerEntry& gone : removed) {
                         // One entry for each listed: the same row played twice for a draw is two entries.
                         const auto it = std::find(entries.begin(), entries.end(), gone);
                         if (it == entries.end()) continue;
                         entries.erase(it);
                         ++count;
                     }
                     // When no listed entry was found, the callback hands back no new list.
                     if (count == 0) return std::nullopt;
                     return entries;
                 });
    return count;
}

void exportLedgerCsv(const std::filesystem::path& folder, const Game& game,
                     const std::filesystem::path& file) {
    // The CSV is the fixed header followed by the game's ledger lines, and the file is replaced as
    // a whole.
    writeFileReplacing(file, std::string(LedgerCsvHeader) + ledgerCsvLines(game, readLedger(folder, game)));
}

} // namespace tarvik::app
