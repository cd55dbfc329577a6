// The honest numbers on the command line: what a ticket returns on average, how popular its rows
// are, and the player's ledger of rows played.
#include "cli/CliCommon.h"
#include "draws/DrawDate.h"
#include "games/ExpectedValue.h"
#include "games/GameCatalog.h"
#include "games/GameEvaluation.h"
#include "games/GameHistory.h"
#include "games/GameWheel.h"
#include "games/Ledger.h"
#include "games/Popularity.h"
#include "games/PrizeTable.h"
#include "games/WheelCondition.h"
#include "i18n/Formats.h"
#include "output/FileAccess.h"
#include "output/TicketFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace tarvik::cli {
namespace {

// The game --game names (the original one without it).
const Game& commandGame(const GameCatalog& catalog, const Options& options) {
    // An empty --game or the original id selects the original game; any other id must be in the
    // catalog.
    if (options.game.empty() || options.game == OriginalGameId) return originalGame();
    if (const Game* game = catalog.find(options.game)) return *game;
    throw UsageError{"--game: unknown game \"" + options.game + "\" (tarvik-cli games lists them)"};
}

// The words after the command that are not options, and the value of each option given.
struct CommandWords {
    // Words that are not options, kept in the order given.
    std::vector<std::string> operands;
    // Options in the order given, duplicates included; a switch is stored with an empty value.
    std::vector<std::pair<std::string, std::string>> values;
    // A repeated option resolves to its first occurrence, because the search stops at the first
    // match.
    std::optional<std::string> value(const std::string& name) const {
        for (const auto& [option, text] : values)
            if (option == name) return text;
        return std::nullopt;
    }
};
// Reads options.command from index first. "--again" is the only switch; any other word longer than
// two characters that starts with "--" takes the next word as its value, even if that word itself
// starts with "--". "-", "--" and everything else become operands. For example, with first 1, the
// words value --jackpot 5e6 1,2,3 give the value (--jackpot, 5e6) and the operand 1,2,3.
CommandWords splitWords(const Options& options, std::size_t first) {
    CommandWords words;
    for (std::size_t i = first; i < options.command.size(); ++i) {
        const std::string& word = options.command[i];
        if (word == "--again") { // a switch: it takes no value
            words.values.emplace_back(word, "");
        } else if (word.size() > 2 && word.rfind("--", 0) == 0) {
            // An option as the last word has nothing to take, so it is refused rather than given
            // an empty value.
            if (i + 1 >= options.command.size()) throw UsageError{word + " needs a value"};
            words.values.emplace_back(word, options.command[++i]);
        } else {
            words.operands.push_back(word);
        }
    }
    return words;
}

// Parses with std::from_chars, so leading spaces, a leading '+' and trailing text are all refused.
// The negated range test also rejects NaN, because every comparison with NaN is false, and it
// rejects infinity as above 1e15.
double positiveAmount(const std::string& option, const std::string& text) {
    double value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc() || end != last || !(value >= 0 && value <= 1e15))
        throw UsageError{option + ": \"" + text + "\" is not an amount from 0 to 1e15"};
    return value;
}

std::string fixed2(double value) {
    return moneyText(value);
}

// The count picks singular or plural: 1 gives "1 win paid ...", 3 gives "3 wins paid ...".
std::string pendingText(std::size_t wins) {
    return std::to_string(wins) + (wins == 1 ? " win" : " wins") +
           " paid from the pool: enter the amount paid with ledger paid --date D ROW AMOUNT";
}

// Rounds the reciprocal. For example, p = 0.0001 gives "1 in 10000" and p = 0.3 gives "1 in 3". A
// zero or negative chance reads "never".
std::string oneIn(double p) {
    if (p <= 0) return "never";
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "1 in %.0f", std::round(1 / p));
    return buffer;
}

// The newest stored draw of the game, for the popularity of playing it again.
std::optional<GameDraw> newestDraw(const Options& options, const Game& game) {
    // The last entry of the history read is taken as the newest draw. With no stored draws,
    // popularity is computed without a previous draw.
    const GameDrawList draws = readGameHistory(options.folder, game, options.today);
    if (draws.empty()) return std::nullopt;
    return draws.back();
}

std::vector<double> popularities(const GameEra& era, const std::vector<GameRow>& rows,
                                 const std::optional<GameDraw>& last) {
    // There is one weight per row, in the order of rows; the draw is passed as a pointer, or
    // nullptr when there is none.
    std::vector<double> weights;
    for (const GameRow& row : rows)
        weights.push_back(rowPopularity(era, row, last ? &*last : nullptr));
    return weights;
}

// "multiplier: the fixed prizes are those at 2x; a draw's multiplier is 2x 15/32, ... (mean 3.00x):
// the expected return counts each fixed prize at 1.50 times the amount shown".
std::string multiplierLine(const PrizeTable& table) {
    // Needs at least one multiplier, since front() is read; valueCommand calls this only when the
    // list is not empty. weights sums all weights to form the denominator of each share, and
    // smallest is the lowest factor.
    double weights = 0, smallest = table.multipliers.front().first;
    for (const auto& [factor, weight] : table.multipliers) {
        weights += weight;
        smallest = std::min(smallest, factor);
    }
    std::ostringstream line;
    line << "multiplier: the fixed prizes are those at " << smallest << "x; a draw's multiplier is";
    // Each entry is shown as its factor and its weight over the summed weights, such as 2x 15/32.
    for (const auto& [factor, weight] : table.multipliers)
        line << (factor == table.multipliers.front().first ? " " : ", ") << factor << "x " << weight << '/'
             << weights;
    // The printed mean is fixedPrizeFactor() times the smallest factor. So with a mean of 3.00x
    // and fixed prizes at 2x, the factor applied to each fixed prize is 1.50.
    line << " (mean " << fixed2(table.fixedPrizeFactor() * smallest) << "x): the expected return counts each "
         << "fixed prize at " << fixed2(table.fixedPrizeFactor()) << " times the amount shown";
    return line.str();
}

// The class table of the value: each class's chance, prize and part of the ticket's return.
void printValueClasses(const GameEra& era, const PrizeTable& table, const TicketValue& value, bool original,
                       const ValueAssumptions& assume, std::ostream& out) {
    out << "class\tchance\tprize\texpected\n";
    // Every non-jackpot class's expected part is multiplied by the number of rows on the ticket.
    const double rows = static_cast<double>(value.rows.size());
    for (const ClassChance& c : rowClassChances(era)) {
        const PrizeClass* prize = table.find(c.hits);
        // Chance classes with no entry in the prize table are left out of the table.
        if (!prize) continue;
        const bool top = prize->kind == PrizeKind::Jackpot;
        // Only fixed prizes are scaled by the multiplier factor; any other kind counts at face
        // value.
        const double factor = prize->kind == PrizeKind::Fixed ? table.fixedPrizeFactor() : 1;
        // Worked example: chance 0.001, prize 10, factor 1.5, tax 0.2 and 2 rows give 0.001 × 10 ×
        // 1.5 × 0.8 × 2 = 0.024.
        double part = c.probability * prize->amount * factor * (1 - assume.taxRate) * rows;
        // The jackpot part ignores the formula above and sums the per-row jackpotPart values that
        // ticketValue computed from each row's weight.
        if (top) {
            part = 0;
            for (const RowValue& row : value.rows)
                part += row.jackpotPart;
        }
        out << prizeClassName(era, c.hits, original) << '\t' << oneIn(c.probability) << '\t'
            << (top ? "jackpot" : fixed2(prize->amount)) << '\t' << fixed2(part) << '\n';
    }
}

} // namespace

int valueCommand(const Options& options, const Environment&, std::ostream& out, std::ostream&) {
    const GameCatalog catalog = loadGameCatalog(options.folder);
    const Game& game = commandGame(catalog, options);
    const CommandWords words = splitWords(options, 1);
    const GameEra& era = game.newestEra();
    // The table supplies the default jackpot, sales, price, currency and source. A table without a
    // jackpot class cannot be valued, so the command stops with a hint naming the prize file.
    const PrizeTable table = prizeTable(options.folder, game, era);
    if (!table.jackpotClass())
        throw std::runtime_error("no prize table of " + game.id + " (" + eraText(era) + ") is known; " +
                                 prizeFilePath(options.folder, game).string() + " can give it (see --help)");
    // --jackpot and --sales override the table's figures, each limited to 0 to 1e15 by
    // positiveAmount.
    const double jackpot =
        words.value("--jackpot") ? positiveAmount("--jackpot", *words.value("--jackpot")) : table.jackpot;
    const double sales =
        words.value("--sales") ? positiveAmount("--sales", *words.value("--sales")) : table.sales;
    // Shares reuse the amount parser and then also refuse anything above 1, so 0.35 passes and 1.2
    // is a usage error.
    const auto share = [&](const char* option) {
        const auto text = words.value(option);
        if (!text) return std::optional<double>();
        const double v = positiveAmount(option, *text);
        if (v > 1) throw UsageError{std::string(option) + ": \"" + *text + "\" is not a share from 0 to 1"};
        return std::optional<double>(v);
    };
    // By default the whole advertised jackpot is taken as cash and no tax is deducted.
    const ValueAssumptions assume{share("--cash").value_or(1), share("--tax").value_or(0)};
    std::vector<GameRow> rows = parseRows(era, words.operands, "value");
    const std::optional<GameDraw> last = newestDraw(options, game);
    std::vector<double> weights = popularities(era, rows, last);
    // With no ROW given, a single weight of 1.0 values one average row. rows stays empty, so the
    // per-row lines below print nothing.
    if (rows.empty()) weights.push_back(1.0); // an average row
    const TicketValue value = ticketValue(era, table, jackpot, sales, weights, assume);
    printValueClasses(era, table, value, game.isOriginal(), assume, out);
    // The same valuation for one row of weight 1.0 gives the baseline number of co-winners that
    // each row is compared against.
    const double averageOthers =
        ticketValue(era, table, jackpot, sales, std::vector<double>{1.0}, assume).rows[0].otherWinners;
    for (std::size_t r = 0; r < rows.size(); ++r)
        out << "row " << r + 1 << '\t' << gameRowText(rows[r]) << "\tpopularity " << fixed2(weights[r])
            << "\tif this row wins the jackpot, you share it with about "
            << fixed2(value.rows[r].otherWinners) << " others instead of " << fixed2(averageOthers) << '\n';
    char sold[48];
    // %.0f prints the sales count without decimals or an exponent, so 1.2e7 prints as 12000000.
    std::snprintf(sold, sizeof sold, "%.0f", sales);
    out << "jackpot " << fixed2(jackpot) << ", " << sold << " rows sold: a ticket costs "
        << fixed2(value.cost) << " and returns " << fixed2(value.expected) << " on average";
    // The break-even jackpot is optional and is printed only when ticketValue gives one.
    if (value.breakEvenJackpot) out << "; it breaks even at a jackpot of " << fixed2(*value.breakEvenJackpot);
    out << " (" << table.currency << "; prizes: " << table.source << ")\n";
    if (!table.multipliers.empty()) out << multiplierLine(table) << '\n';
    // The assumptions are stated only when --cash or --tax was given, so the defaults are never
    // echoed.
    if (words.value("--cash") || words.value("--tax"))
        out << "assumed: the jackpot taken as cash, " << fixed2(assume.cashShare * 100)
            << " % of the advertised one; " << fixed2(assume.taxRate * 100)
            << " % of every prize taken as tax\n";
    // The last line repeats expected return and cost as tab-separated fields after the prose
    // summary.
    out << "expected\t" << fixed2(value.expected) << "\tcost\t" << fixed2(value.cost) << '\n';
    checkWritten(out);
    return 0;
}

int popularityCommand(const Options& options, const Environment&, std::ostream& out, std::ostream&) {
    const GameCatalog catalog = loadGameCatalog(options.folder);
    const Game& game = commandGame(catalog, options);
    const CommandWords words = splitWords(options, 1);
    // Unlike value, popularity has no average-row fallback, so at least one ROW is required.
    if (words.operands.empty()) throw UsageError{"popularity needs at least one ROW"};
    const GameEra& era = game.newestEra();
    const std::vector<GameRow> rows = parseRows(era, words.operands, "popularity");
    const std::vector<double> weights = popularities(era, rows, newestDraw(options, game));
    for (std::size_t r = 0; r < rows.size(); ++r)
        out << gameRowText(rows[r]) << '\t' << fixed2(weights[r]) << '\n';
    checkWritten(out);
    return 0;
}

namespace {

// The rows of a ticket file ("-": the standard input): one a line, empty lines skipped. A pipe, a
// device or a file far larger than a ticket is refused rather than read without end.
std::vector<std::string> ticketFileRows(const std::string& file) {
    // "-" reads the standard input; any other name goes through readBoundedFile with
    // MaxTicketFileBytes as its limit.
    std::istringstream lines(file == "-" ? readStandardInput() : readBoundedFile(file, MaxTicketFileBytes));
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) {
        // Drops the carriage return of CRLF line endings so rows parse the same from either kind
        // of file.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Lines made only of spaces, tabs and commas count as empty and are skipped.
        if (line.find_first_not_of(" \t,") != std::string::npos) rows.push_back(line);
    }
    return rows;
}

int addToLedger(const Game& game, const Options& options, const CommandWords& words, std::ostream& out) {
    const auto dateText = words.value("--date");
    if (!dateText) throw UsageError{"ledger add needs --date D"};
    // The date must parse as YYYY-MM-DD and must pass ledgerDateFault against today before its era
    // is looked up.
    const auto date = parseIsoDate(*dateText);
    if (!date) throw UsageError{"--date: invalid date \"" + *dateText + "\" (expected YYYY-MM-DD)"};
    if (const auto fault = ledgerDateFault(game, *date, options.today))
        throw UsageError{"--date: " + ledgerDateFaultText(game, *date, *fault)};
    const GameEra* era = game.eraOn(*date);
    // Rows given as operands come first, followed by the rows of --file in file order.
    std::vector<std::string> texts = words.operands;
    if (const auto file = words.value("--file")) {
        const std::vector<std::string> fromFile = ticketFileRows(*file);
        texts.insert(texts.end(), fromFile.begin(), fromFile.end());
    }
    if (texts.empty()) throw UsageError{"ledger add needs at least one ROW (or --file TICKET)"};
    const std::vector<GameRow> rows = parseRows(*era, texts, "ledger add");
    // Each row is booked at the price of the prize table of the era in force on the date, not the
    // newest era.
    const double price = prizeTable(options.folder, game, *era).price;
    const bool again = words.value("--again").has_value();
    // The edit works on a copy of the entries. Throwing inside the lambda leaves the stored ledger
    // as it was, which is why the message says nothing was added.
    modifyLedger(options.folder, game, [&](std::vector<LedgerEntry> entries) {
        // A ticket booked twice for one draw is most often a slip: said, unless asked for.
        if (const std::size_t booked = rowsBookedAlready(entries, *date, rows); booked > 0 && !again)
            throw std::runtime_error(std::to_string(booked) + " of the rows are booked for " +
                                     formatIsoDate(*date) +
                                     " already; nothing was added (--again books them once more)");
        for (const GameRow& row : rows)
            entries.push_back({*date, row, price, std::nullopt, 0});
        return std::optional(std::move(entries));
    });
    out << "added " << rows.size() << " rows for " << formatIsoDate(*date) << " at " << fixed2(price)
        << " each\n";
    // After booking, the ledger is checked against stored draws up to today, so rows of past draws
    // show their results at once.
    const LedgerCheck check = checkLedger(options.folder, game, options.today);
    if (check.checked > 0) out << "checked " << check.checked << " rows: won " << fixed2(check.won) << '\n';
    if (check.pending > 0) out << pendingText(check.pending) << '\n';
    return 0;
}

// ledger paid --date D ROW AMOUNT: what the operator paid for a win of the pool.
int enterPaidAmount(const Game& game, const Options& options, const CommandWords& words, std::ostream& out) {
    const auto dateText = words.value("--date");
    // A missing or unparsable --date, or anything other than exactly two operands, gives the same
    // usage message.
    const auto date = dateText ? parseIsoDate(*dateText) : std::nullopt;
    if (!date || words.operands.size() != 2)
        throw UsageError{"ledger paid needs --date D, the ROW and the AMOUNT paid"};
    const GameEra* era = game.eraOn(*date);
    // A date before the game's first era has no rules to parse the row by, so it is reported as
    // before the first draw.
    if (!era)
        throw UsageError{"--date: " + ledgerDateFaultText(game, *date, LedgerDateFault::BeforeFirstDraw)};
    const std::vector<GameRow> rows = parseRows(*era, {words.operands[0]}, "ledger paid");
    const double paid = positiveAmount("AMOUNT", words.operands[1]);
    // Fails when the ledger has no win for this row and date that is awaiting an amount.
    if (!enterLedgerAmount(options.folder, game, *date, rows.front(), paid))
        throw std::runtime_error("the ledger of " + game.id + " holds no win of " +
                                 gameRowText(rows.front()) + " on " + formatIsoDate(*date) +
                                 " whose amount is to be entered");
    out << "booked " << fixed2(paid) << " for " << gameRowText(rows.front()) << " on " << formatIsoDate(*date)
        << '\n';
    return 0;
}

// The games whose ledgers the command shows: the one --game names, or every game with a ledger.
std::vector<const Game*> ledgerGames(const GameCatalog& catalog, const Options& options) {
    // With --game, only that game is shown, even if it has no ledger, and an unknown id is a usage
    // error.
    if (!options.game.empty()) return {&commandGame(catalog, options)};
    std::vector<const Game*> games;
    // The error_code overload makes a failing existence check count as no ledger instead of
    // throwing.
    std::error_code ec;
    for (const Game& game : catalog.games)
        if (std::filesystem::exists(ledgerPath(options.folder, game), ec)) games.push_back(&game);
    return games;
}

int listLedger(const GameCatalog& catalog, const Options& options, std::ostream& out) {
    for (const Game* game : ledgerGames(catalog, options)) {
        const std::vector<LedgerEntry> entries = readLedger(options.folder, *game);
        // The last column reads "to be entered" for a win whose amount is still awaited, the
        // amount won for any other entry with hits, and stays empty otherwise.
        for (const LedgerEntry& e : entries)
            out << formatIsoDate(e.date) << '\t' << game->id << '\t' << gameRowText(e.row) << '\t'
                << fixed2(e.cost) << '\t' << ledgerClassName(*game, e) << '\t'
                << (e.amountPending ? std::string("to be entered")
                    : e.hits        ? fixed2(e.won)
                                    : std::string())
                << '\n';
        // Each game ends with its own net line, so totals are never mixed across games or
        // currencies.
        const LedgerTotals totals = ledgerTotals(entries);
        out << "net\t" << game->id << "\tcost " << fixed2(totals.cost) << "\twon " << fixed2(totals.won)
            << "\tnet " << fixed2(totals.net()) << "\tunchecked " << totals.unchecked;
        if (totals.pending > 0) out << "\tto be entered " << totals.pending;
        out << '\n';
    }
    return 0;
}

int exportLedger(const GameCatalog& catalog, const Options& options, const CommandWords& words,
                 std::ostream& out) {
    // The CSV header is written once, followed by the lines of every selected game in catalog
    // order.
    if (words.operands.size() > 1) throw UsageError{"ledger export takes at most one FILE"};
    std::string csv(LedgerCsvHeader);
    for (const Game* game : ledgerGames(catalog, options))
        csv += ledgerCsvLines(*game, readLedger(options.folder, *game));
    // No FILE, or "-": the standard output.
    if (words.operands.empty() || words.operands.front() == "-")
        out << csv;
    else
        writeFileReplacing(words.operands.front(), csv);
    return 0;
}

} // namespace

int ledgerCommand(const Options& options, const Environment&, std::ostream& out, std::ostream&) {
    // options.command[1] is the action; the words after it are split from index 2.
    if (options.command.size() < 2) throw UsageError{"ledger needs add, paid, list, export or check"};
    const GameCatalog catalog = loadGameCatalog(options.folder);
    const std::string& action = options.command[1];
    const CommandWords words = splitWords(options, 2);
    if (action == "add") {
        addToLedger(commandGame(catalog, options), options, words, out);
    } else if (action == "paid") {
        enterPaidAmount(commandGame(catalog, options), options, words, out);
    } else if (action == "list" || action == "check") {
        // Any operand or option word, including --again, is refused for list and check.
        if (!words.operands.empty() || !words.values.empty())
            throw UsageError{"ledger " + action + " takes no arguments"};
        // check reports for every selected game and prints nothing for a game with nothing checked
        // or pending.
        if (action == "check")
            for (const Game* game : ledgerGames(catalog, options))
                reportLedgerCheck(options.folder, *game, options.today, out);
        else
            listLedger(catalog, options, out);
    } else if (action == "export") {
        exportLedger(catalog, options, words, out);
    } else {
        throw UsageError{"ledger: unknown action \"" + action + "\" (add, paid, list, export or check)"};
    }
    checkWritten(out);
    return 0;
}

int wheelChanceCommand(const Options& options, const Environment&, std::ostream& out, std::ostream&) {
    const GameCatalog catalog = loadGameCatalog(options.folder);
    const GameEra& era = commandGame(catalog, options).newestEra();
    const CommandWords words = splitWords(options, 1);
    // Reads a required whole-number option and refuses it when absent, unparsable or outside low
    // to high.
    const auto whole = [&](const char* option, int low, int high) {
        const auto text = words.value(option);
        const auto value = text ? formats::parseWholeNumber(*text) : std::nullopt;
        if (!value || *value < low || *value > high)
            throw UsageError{std::string("wheel-chance needs ") + option + " from " + std::to_string(low) +
                             " to " + std::to_string(high)};
        return static_cast<int>(*value);
    };
    if (!words.operands.empty()) throw UsageError{"wheel-chance takes no operands (see --help)"};
    // The numbers wheeled must be at least one row's worth and at most the highest main number of
    // the era.
    const int numbers = whole("--numbers", era.mainCount, era.mainHigh);
    const int rows = whole("--rows", 1, 1000000);
    // A missing --guarantee is parsed as an empty text, and any text the parser rejects gives the
    // usage error below.
    const auto guarantee = parseGameWheelClass(words.value("--guarantee").value_or(""), era.mainCount);
    if (!guarantee)
        throw UsageError{"wheel-chance needs --guarantee T/M with 1 <= T <= M <= " +
                         std::to_string(era.mainCount)};
    // The line states the chance computed from the era's pool size and row length together with
    // the numbers, the guarantee and the row count.
    out << wheelConditionLine(
               numbers, guarantee->t, guarantee->m, rows,
               wheelConditionChance(era.mainHigh, era.mainCount, numbers, guarantee->t, guarantee->m, rows))
        << '\n';
    checkWritten(out);
    return 0;
}

// Prints nothing unless rows were checked or wins await an amount, and prefixes each line with the
// game id so several games can share one output.
void reportLedgerCheck(const std::string& folder, const Game& game, std::int32_t today, std::ostream& out) {
    const LedgerCheck check = checkLedger(folder, game, today);
    if (check.checked > 0)
        out << "ledger " << game.id << ": checked " << check.checked << " rows, won " << moneyText(check.won)
            << '\n';
    if (check.pending > 0) out << "ledger " << game.id << ": " << pendingText(check.pending) << '\n';
}

} // namespace tarvik::cli
