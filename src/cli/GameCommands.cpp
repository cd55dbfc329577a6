// The command line for the games other than the original one: their draws are imported from the
// result files players download, kept in "<id>.draws", checked, counted and printed here.
#include "app/HonestNumbers.h"
#include "app/ImportTexts.h"
#include "app/StoredChoices.h"
#include "cli/CliCommon.h"
#include "draws/DrawDate.h"
#include "draws/FileError.h"
#include "engine/GameBacktest.h"
#include "engine/GameTicketComputation.h"
#include "engine/GameUpdate.h"
#include "games/GameCatalog.h"
#include "games/GameEvaluation.h"
#include "games/GameFilterCoverage.h"
#include "games/GameHistory.h"
#include "games/GameImport.h"
#include "games/GameSimilarity.h"
#include "games/GameWheel.h"
#include "games/PrizeTable.h"
#include "games/WheelCondition.h"
#include "i18n/Formats.h"
#include "i18n/ShippedMessages.h"
#include "output/FileAccess.h"
#include "output/PrintDocument.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <numeric>
#include <sstream>

namespace tarvik::cli {
namespace {

// The commands that serve every game; the others are for the original game until they learn more
// matrices.
constexpr const char* EveryGameCommands[] = {"import-csv", "export-csv", "update",   "check",
                                             "stats",      "odds",       "sheet",    "similarity",
                                             "wheel",      "compute",    "coverage", "backtest"};

// The chosen game of the catalog; an id it does not know is a usage error.
const Game& chosenGame(const GameCatalog& catalog, const std::string& id) {
    // A null result means the catalog has no game with this id; the UsageError makes it a usage
    // failure with exit code 2.
    if (const Game* game = catalog.find(id)) return *game;
    throw UsageError{"--game: unknown game \"" + id + "\" (tarvik-cli games lists them)"};
}

bool hasWord(const Options& options, const char* word) {
    // The search starts after the command word, so the command itself never counts as one of its
    // options. The command must not be empty.
    return std::find(options.command.begin() + 1, options.command.end(), word) != options.command.end();
}

// The words after the command that are neither options nor their values.
std::vector<std::string> operands(const Options& options, std::initializer_list<const char*> valueOptions) {
    std::vector<std::string> words;
    // Example: {"similarity","--from","2020-01-01","--pdf","a.pdf","x"} with "--from" and "--pdf"
    // as value options gives {"x"}.
    for (std::size_t i = 1; i < options.command.size(); ++i) {
        const std::string& word = options.command[i];
        if (std::any_of(valueOptions.begin(), valueOptions.end(), [&](const char* o) { return word == o; })) {
            // The option's value is skipped along with the option, so a date or file name never
            // counts as an operand.
            ++i;
            continue;
        }
        // Other "--" words are flags and are skipped. The size test keeps a lone "-" as an
        // operand, which import-csv and export-csv read as the standard streams.
        if (word.size() > 1 && word.rfind("--", 0) == 0) continue;
        words.push_back(word);
    }
    return words;
}

std::string optionValue(const Options& options, const char* name) {
    // The bound i + 1 < size means a name in the last position has no value. The name's first
    // occurrence wins.
    for (std::size_t i = 1; i + 1 < options.command.size(); ++i)
        if (options.command[i] == name) return options.command[i + 1];
    // The name is present but only as the last word, so it has no value to take.
    if (hasWord(options, name)) throw UsageError{std::string(name) + " needs a value"};
    // An absent option and one given an empty value both come back empty, and the callers treat
    // empty as "not given".
    return {};
}

// The texts of a report: the language --language gave, else English, whatever the folder holds.
MessageTable reportMessages(const Options& options) {
    // Only --language reads a message table from the program folder; without it the built-in
    // English table is used.
    return options.language ? app::languageMessages(options.folder, *options.language) : englishMessages();
}

// The lines of a refused import, each naming the file, the line and the column; in the language of
// the messages when --language gave one.
void reportRefusals(const std::string& file, const std::vector<ResultRefusal>& refused, std::size_t count,
                    std::ostream& err, const MessageTable* messages = nullptr) {
    // With a message table, the refusal line is phrased in that language; without one, it is built
    // in English from the line, the column (when known) and the reason.
    for (const ResultRefusal& r : refused) {
        if (messages)
            err << "tarvik-cli: " << file << ": " << app::resultRefusalLine(r, *messages) << '\n';
        else
            err << "tarvik-cli: " << file << ", line " << r.line
                << (r.column.empty() ? "" : ", column " + r.column) << ": " << r.reason << '\n';
    }
    // `refused` may hold fewer entries than `count`. Example: 120 refused lines with 20 kept print
    // 20 lines and "... and 100 more refused lines".
    if (count > refused.size())
        err << "tarvik-cli: ... and " << count - refused.size() << " more refused lines\n";
}

void printEraCounts(const Game& game, const std::vector<std::size_t>& perEra, std::ostream& out) {
    // The bound stops at the shorter list, so a game with more eras than counts never reads past
    // `perEra`.
    for (std::size_t e = 0; e < game.eras.size() && e < perEra.size(); ++e)
        out << formatIsoDate(game.eras[e].from) << ':' << eraText(game.eras[e]) << '\t' << perEra[e] << '\n';
}

int importResults(const Game& game, const Options& options, std::ostream& out, std::ostream& err) {
    const auto files = operands(options, {});
    if (files.size() != 1) throw UsageError{"import-csv needs exactly one FILE"};
    // The flags decide only the date order; when neither is given, dayFirst keeps the reader's
    // default.
    const bool dayFirst = hasWord(options, "--day-first"), monthFirst = hasWord(options, "--month-first");
    if (dayFirst && monthFirst)
        throw UsageError{"import-csv: --day-first and --month-first exclude each other"};
    ResultImportOptions read;
    if (dayFirst || monthFirst) read.dayFirst = dayFirst;
    // latestDate gives the reader today's date.
    read.latestDate = options.today;
    const std::string& file = files.front();
    // "-" reads the whole standard input into memory first, under readStandardInput's size limit.
    const ResultImport result =
        file == "-" ? parseResultFile(game, readStandardInput(), read) : readResultFile(game, file, read);
    const std::string shownName = file == "-" ? "standard input" : file;
    std::optional<MessageTable> messages;
    if (options.language) messages = app::languageMessages(options.folder, *options.language);
    // `language` points into `messages` and stays valid while `messages` lives, which is to the
    // end of this function.
    const MessageTable* language = messages ? &*messages : nullptr;

    // A preview prints the detected layout, the sample lines and the draws per era, and writes
    // nothing. It still exits 1 when any line was refused, so a script can test a file before
    // importing it.
    if (hasWord(options, "--preview")) {
        out << "layout\t" << resultLayoutName(result.layout) << '\t'
            << (language ? app::resultColumnsText(result, *language) : result.columns) << '\n';
        for (const std::string& line :
             resultPreview(result, ResultPreviewLines, language ? *language : englishMessages()))
            out << line << '\n';
        printEraCounts(game, result.perEra, out);
        checkWritten(out);
        reportRefusals(shownName, result.refused, result.refusedCount, err, language);
        return result.refusedCount == 0 ? 0 : 1;
    }
    const bool skipRefused = hasWord(options, "--skip-refused");
    // Refused lines stop the import before the stored history is touched, unless --skip-refused
    // was given.
    if (result.refusedCount != 0 && !skipRefused) {
        reportRefusals(shownName, result.refused, result.refusedCount, err, language);
        err << "tarvik-cli: nothing written: " << result.refusedCount
            << " lines refused (--skip-refused leaves them out)\n";
        return 1;
    }
    GameMerge merge;
    // The callback merges the stored draws with the imported ones. It gives back no list when
    // there are conflicts without --skip-refused, or when nothing new was added. `merge` is
    // captured so that the counts outlive the callback.
    modifyGameHistory(options.folder, game, [&](const GameDrawList& stored) -> std::optional<GameDrawList> {
        merge = mergeGameDraws(stored, result);
        if (!merge.conflicts.empty() && !skipRefused) return std::nullopt;
        if (merge.added == 0) return std::nullopt;
        return merge.merged;
    });
    // Conflicts are draws that differ from the stored draws of their dates. With --skip-refused
    // they are reported and counted as refused, and the import still succeeds.
    if (!merge.conflicts.empty()) {
        reportRefusals(shownName, merge.conflicts, merge.conflicts.size(), err, language);
        if (!skipRefused) {
            err << "tarvik-cli: nothing written: " << merge.conflicts.size()
                << " draws differ from the stored draws of their dates (--skip-refused leaves them out)\n";
            return 1;
        }
    }
    // The refused count adds the lines the reader refused to the conflicting draws. Example: 3
    // refused lines and 2 conflicts print "5 refused".
    out << merge.added << " added, " << merge.alreadyPresent << " already present, "
        << result.refusedCount + merge.conflicts.size() << " refused\n";
    // The rows played are checked against the draws just stored, as after an update.
    if (merge.added > 0) reportLedgerCheck(options.folder, game, options.today, out);
    checkWritten(out);
    return 0;
}

// The most main and bonus numbers a draw of any of the game's eras has.
std::pair<int, int> widestDraw(const Game& game) {
    // Taking the maximum over every era lets one CSV table hold the draws of all the game's
    // matrices.
    int main = 0, bonus = 0;
    for (const GameEra& era : game.eras) {
        main = std::max(main, era.mainCount);
        bonus = std::max(bonus, era.bonusCount());
    }
    return {main, bonus};
}

std::string historyCsv(const Game& game, const GameDrawList& draws) {
    // Example: eras of 5+2 and 6+1 numbers give the header "date,n1,...,n6,b1,b2". A 5+2 draw then
    // leaves the n6 cell empty, and a 6+1 draw leaves b2 empty.
    const auto [mainColumns, bonusColumns] = widestDraw(game);
    std::string text = "date";
    for (int n = 1; n <= mainColumns; ++n)
        text += ",n" + std::to_string(n);
    for (int b = 1; b <= bonusColumns; ++b)
        text += ",b" + std::to_string(b);
    text += '\n';
    for (const GameDraw& draw : draws) {
        text += formatIsoDate(draw.date);
        for (int n = 0; n < mainColumns; ++n)
            text += ',' + (n < draw.mainCount ? std::to_string(draw.main[static_cast<std::size_t>(n)]) : "");
        for (int b = 0; b < bonusColumns; ++b)
            text +=
                ',' + (b < draw.bonusCount ? std::to_string(draw.bonus[static_cast<std::size_t>(b)]) : "");
        text += '\n';
    }
    return text;
}

int exportHistory(const Game& game, const Options& options, std::ostream& out) {
    const auto files = operands(options, {});
    if (files.size() > 1) throw UsageError{"export-csv takes at most one FILE"};
    const std::filesystem::path history = gameHistoryPath(options.folder, game);
    if (!files.empty() && files.front() != "-") {
        // The error_code form is used so that a target which does not exist yet counts as not
        // equivalent instead of throwing.
        std::error_code ec;
        // Writing the CSV over the game's own draw file would replace the history with its export,
        // so that target is refused.
        if (std::filesystem::equivalent(files.front(), history, ec))
            throw FileError(files.front(), "export to", "it is the game's draw file itself");
    }
    // The whole history is read and formatted before anything is written.
    const std::string text = historyCsv(game, readGameHistory(options.folder, game, options.today));
    // No FILE, or "-", sends the CSV to the standard output.
    if (files.empty() || files.front() == "-") {
        out << text;
        checkWritten(out);
    } else {
        writeFileReplacing(files.front(), text);
    }
    return 0;
}

// The draws stored for the game; none is an error that says how to get them.
GameDrawList storedDraws(const Game& game, const Options& options) {
    GameDrawList draws = readGameHistory(options.folder, game, options.today);
    // An empty history is a command failure (exit 1), not a usage error, and the message names the
    // import-csv command that fills it.
    if (draws.empty())
        throw std::runtime_error("no draws of " + game.id + " are stored in " +
                                 gameHistoryPath(options.folder, game).string() + " (tarvik-cli --game " +
                                 game.id + " import-csv FILE imports a result file)");
    return draws;
}

// The draw on or before --end (the newest without it).
const GameDraw& shownGameDraw(const GameDrawList& draws, const Options& options) {
    // Without --end the newest draw is shown; `draws` must not be empty, which storedDraws
    // ensures.
    if (!options.end) return draws.back();
    // upper_bound needs the draws in date order. Example: dates 10, 14 and 17 with --end 15 stop
    // at 17, so the draw of 14 is shown.
    const auto after =
        std::upper_bound(draws.begin(), draws.end(), *options.end,
                         [](std::int32_t day, const GameDraw& draw) { return day < draw.date; });
    // Every stored draw lies after --end, so nothing is on or before it.
    if (after == draws.begin())
        throw std::runtime_error("no draw stored on or before " + formatIsoDate(*options.end));
    return *std::prev(after);
}

// The player's stored choices of the computation (the design ones with --defaults), with --set.
app::StoredChoices storedChoices(const Options& options, const Environment& env) {
    try {
        // --defaults passes no settings store, so the design values are used; the --set pairs
        // apply either way.
        return app::readStoredChoices(options.defaults ? nullptr : env.settings, options.settings);
    } catch (const app::UnknownSettingError& e) {
        // A --set naming an unknown setting is a usage error rather than a failure of the command.
        throw UsageError{e.what()};
    }
}

int checkGameRows(const Game& game, const Options& options, std::ostream& out) {
    const auto texts = operands(options, {});
    // At least one row must be typed; the stored draws are read only after this check.
    if (texts.empty()) throw UsageError{"check needs at least one ROW"};
    const GameDrawList draws = storedDraws(game, options);
    const GameDraw& draw = shownGameDraw(draws, options);
    // The era is the one in force on the shown draw's date, so each row is parsed and checked
    // against that draw's own matrix.
    const GameEra& era = *game.eraOn(draw.date);
    const std::vector<GameRow> rows = parseRows(era, texts, "check");
    out << gameDrawText(draw) << '\n';
    for (const GameRow& row : rows)
        out << gameRowText(row) << '\t' << gameHitClassName(era, checkGameRow(era, row, draw).hits) << '\n';
    checkWritten(out);
    return 0;
}

// The statistics of a game by name: each gives the bars (number, value) and its title.
struct GameStatistic {
    const char* name;
    const char* title;
    int pool; // -1: the main numbers
    bool overdue;
};
constexpr GameStatistic GameStatisticsTable[] = {
    {"distribution", "main numbers drawn", -1, false},
    {"overdue", "draws since each main number", -1, true},
    {"bonus", "first bonus pool drawn", 0, false},
    {"bonus-overdue", "draws since each first-pool number", 0, true},
    {"bonus2", "second bonus pool drawn", 1, false},
    {"bonus2-overdue", "draws since each second-pool number", 1, true},
    {"crosssum", "cross sums of the main numbers", -1, false},
};

int printGameStatistic(const Game& game, const Options& options, std::ostream& out) {
    const auto names = operands(options, {});
    if (names.size() != 1) throw UsageError{"stats needs exactly one NAME (see --help)"};
    // The name must match a table entry exactly; an unknown name is a usage error that lists the
    // valid names.
    const auto* statistic = std::find_if(std::begin(GameStatisticsTable), std::end(GameStatisticsTable),
                                         [&](const GameStatistic& s) { return names.front() == s.name; });
    if (statistic == std::end(GameStatisticsTable))
        throw UsageError{"unknown statistic \"" + names.front() + "\" for " + game.id +
                         " (distribution, overdue, bonus, bonus-overdue, bonus2, bonus2-overdue, crosssum)"};
    const GameDrawList draws = storedDraws(game, options);
    const GameDraw& newest = shownGameDraw(draws, options);
    const GameEra& era = *game.eraOn(newest.date);
    const GameStatistics stats =
        gameStatistics(era, draws, std::max(options.start.value_or(era.from), era.from), newest.date);
    std::vector<std::pair<int, int>> bars;
    const std::string name = statistic->name;
    // Cross sums come as ready (sum, count) pairs; every other statistic is a per-number vector.
    if (name == "crosssum") {
        bars = stats.crossSums;
    } else {
        const bool main = statistic->pool < 0;
        // Asking for a pool the era lacks fails instead of indexing past era.bonus.
        if (!main && static_cast<std::size_t>(statistic->pool) >= era.bonus.size())
            throw std::runtime_error("the era from " + formatIsoDate(era.from) + " (" + eraText(era) +
                                     ") has no " + (statistic->pool == 0 ? "bonus" : "second bonus") +
                                     " pool");
        // For the main numbers, pool is -1 and unused; clamping it to 0 keeps the cast to size_t
        // from wrapping.
        const auto pool = static_cast<std::size_t>(std::max(statistic->pool, 0));
        const std::vector<int>& values =
            main ? (statistic->overdue ? stats.mainOverdue : stats.mainFrequency)
                 : (statistic->overdue ? stats.bonusOverdue[pool] : stats.bonusFrequency[pool]);
        // The vectors are indexed by the number itself. Main numbers start at 1; a pool drawn from
        // the main drum (sameDrum) starts at 1 too; any other pool starts at its own low number.
        const int low = main ? 1 : (era.bonus[pool].sameDrum ? 1 : era.bonus[pool].low);
        for (int n = low; n < static_cast<int>(values.size()); ++n)
            bars.emplace_back(n, values[static_cast<std::size_t>(n)]);
    }
    // --csv prints "number,value" lines with a header and no title; otherwise values are
    // space-separated and a title line follows.
    const bool csv = hasWord(options, "--csv");
    if (csv) out << "number,value\n";
    for (const auto& [x, y] : bars)
        out << x << (csv ? ',' : ' ') << y << '\n';
    if (!csv)
        out << "title: " << statistic->title << ", " << stats.draws << " draws from "
            << formatIsoDate(era.from) << " (" << eraText(era) << ")\n";
    checkWritten(out);
    return 0;
}

std::uint64_t greatestDivisor(std::uint64_t a, std::uint64_t b) {
    // std::gcd gives 0 only when both values are 0, which the caller guards against.
    return std::gcd(a, b);
}

int printGameOdds(const Game& game, const Options& options, std::ostream& out) {
    const GameEra& era = game.newestEra();
    std::vector<GameRow> rows = parseRows(era, operands(options, {}), "odds");
    // With no row typed, one representative row is built. It takes the first mainCount main
    // numbers and the lowest numbers of each pool not drawn from the main drum. Every row has the
    // same odds, so one row stands for all.
    if (rows.empty()) {
        // Every row has the same odds: the first numbers of each range.
        GameRow any;
        for (int n = 1; n <= era.mainCount; ++n)
            any.main.push_back(n);
        for (const BonusPool& pool : era.bonus)
            if (!pool.sameDrum)
                for (int i = 0; i < pool.count; ++i)
                    any.bonus.push_back(pool.low + i);
        rows.push_back(any);
    }
    const PrizeTable table = prizeTable(options.folder, game, era);
    // A prize table with divisions labels each line "Division N:"; otherwise the line shows only
    // its hit classes.
    const bool divisions = !prizeDivisions(table).empty();
    const GameTicketOdds odds = divisionOdds(era, table, rows);
    for (std::size_t i = 0; i < odds.classes.size(); ++i) {
        const GameClassOdds& c = odds.classes[i];
        // An empty oneIn means the class cannot be reached, printed as "never".
        const auto x = c.oneIn();
        // The fraction is reduced by its gcd. Example: 6 favourable out of 120 gives d = 6 and
        // prints 1/20.
        const std::uint64_t d = greatestDivisor(c.favourable, c.total);
        const std::string classes = divisionClassesText(era, c, game.isOriginal());
        out << (divisions ? "Division " + std::to_string(i + 1) + ": " + classes : classes) << '\t'
            << (x ? "1 in " + std::to_string(*x) : "never") << '\t' << (d ? c.favourable / d : 0) << '/'
            << (d ? c.total / d : c.total);
        // The odds note "independent rows" when divisionOdds marks its result as independent.
        if (odds.independent) out << "\tindependent rows";
        out << '\n';
    }
    checkWritten(out);
    return 0;
}

int writeGameSheet(const Game& game, const Options& options, const Environment& env) {
    // --pdf is checked first, and "--pdf" is named as a value option below, so that the file name
    // is not parsed as a row.
    const std::string file = optionValue(options, "--pdf");
    if (file.empty()) throw UsageError{"sheet needs --pdf FILE"};
    // A build without PDF output fails here, before any row is parsed.
    if (!env.writePdf) throw std::runtime_error("PDF output is not available here");
    const GameEra& era = game.newestEra();
    const std::vector<GameRow> rows = parseRows(era, operands(options, {"--pdf"}), "sheet");
    if (rows.empty()) throw UsageError{"sheet needs at least one ROW"};
    env.writePdf(
        gameTicketSheet(game, era, rows, nextGameDrawDate(game, options.today), reportMessages(options)),
        file);
    return 0;
}

// Each draw from --from on against the earlier draws (from --start on) and the next one, over the
// draws of the matrix in force on that date.
int compareGameHistory(const Game& game, const Options& options, const Environment& env, std::ostream& out) {
    // Only the option values may follow the command; any operand is a usage error.
    if (!operands(options, {"--from", "--threshold", "--pdf"}).empty())
        throw UsageError{"similarity: unexpected words (see --help)"};
    const std::string fromText = optionValue(options, "--from");
    if (fromText.empty()) throw UsageError{"similarity needs --from D"};
    const auto from = parseIsoDate(fromText);
    if (!from) throw UsageError{"--from: invalid date \"" + fromText + "\" (expected YYYY-MM-DD)"};
    // The era in force on --from decides the matrix; a date before the game's first era is
    // refused.
    const GameEra* era = game.eraOn(*from);
    if (!era)
        throw UsageError{"--from: the date is before the first matrix of " + game.id + " (" +
                         formatIsoDate(game.eras.front().from) + ")"};
    // Without --threshold the threshold equals the era's main count; a given value must lie from 1
    // to that count.
    int threshold = era->mainCount;
    if (const std::string text = optionValue(options, "--threshold"); !text.empty()) {
        const auto value = formats::parseWholeNumber(text);
        if (!value || *value < 1 || *value > era->mainCount)
            throw UsageError{"--threshold: a whole number from 1 to " + std::to_string(era->mainCount)};
        threshold = *value;
    }
    const std::string pdf = optionValue(options, "--pdf");
    // --pdf is refused before any draw is read when the build cannot write PDFs.
    if (!pdf.empty() && !env.writePdf) throw UsageError{"--pdf is not available in this build"};
    // Only draws of this era's matrix are compared, so draws of other matrices never mix in.
    const GameDrawList draws = eraMatrixDraws(game, *era, storedDraws(game, options));
    // At least one draw of the matrix must lie on or after --from. Otherwise there is nothing to
    // compare, and the command fails.
    if (draws.empty() || draws.back().date < *from)
        throw std::runtime_error("no draw of " + game.id + " (" + eraText(*era) + ") is stored from " +
                                 formatIsoDate(*from) + " on");
    // --start can only move the earliest draw later, never before the first draw of the matrix.
    const std::int32_t earliest = std::max(options.start.value_or(draws.front().date), draws.front().date);
    const std::vector<std::string> report =
        gameSimilarityReport(game, *era, compareGameDraws(*era, draws, *from, earliest, threshold), earliest,
                             threshold, reportMessages(options));
    for (const std::string& line : report)
        out << line << '\n';
    checkWritten(out);
    // The PDF is written only after the standard output has been flushed without error, and it
    // holds the same lines.
    if (!pdf.empty()) env.writePdf(reportDocument(report), pdf);
    return 0;
}

// "N,N,...": whole numbers separated by commas; `what` names them in the refusal.
std::vector<int> parseNumberList(const std::string& text, const char* what) {
    std::vector<int> numbers;
    // Each item must be a whole number from 0 to 999. An empty item, as in "1,,3" or an empty
    // text, is refused, because commaList gives it no number.
    for (const ListItem& item : commaList(text)) {
        if (!item.number || *item.number < 0 || *item.number > 999)
            throw UsageError{std::string("wheel: \"") + item.text + "\" of the " + what + " is not a number"};
        numbers.push_back(*item.number);
    }
    return numbers;
}

// The search's seed and budget as the original game's wheel reads them.
void readWheelSearch(const Options& options, WheelOptions& search) {
    // An absent --seed or --seconds leaves the default of WheelOptions; a given one is checked by
    // wheelSeed or wheelSeconds.
    if (const std::string value = optionValue(options, "--seed"); !value.empty())
        search.seed = wheelSeed(value);
    if (const std::string value = optionValue(options, "--seconds"); !value.empty())
        search.seconds = wheelSeconds(value);
}

// The wheel for today's matrix of the game: "--numbers N,...[+B,...]" gives the main numbers and,
// after "+", the bonus numbers every row plays (the lowest of each pool without them).
int computeGameWheel(const Game& game, const Options& options, std::ostream& out) {
    // Every input comes from an option, so any operand is a usage error.
    if (!operands(options, {"--numbers", "--guarantee", "--seed", "--seconds"}).empty())
        throw UsageError{"wheel takes no operands (see --help)"};
    const std::string numbersText = optionValue(options, "--numbers");
    const std::string guaranteeText = optionValue(options, "--guarantee");
    if (numbersText.empty() || guaranteeText.empty())
        throw UsageError{"wheel needs --numbers and --guarantee"};
    const GameEra& era = game.newestEra();
    // The guarantee is parsed against the newest era's main count, so T/M must satisfy 1 <= T <= M
    // <= that count.
    const auto guarantee = parseGameWheelClass(guaranteeText, era.mainCount);
    const std::string k = std::to_string(era.mainCount);
    if (!guarantee)
        throw UsageError{"wheel: --guarantee \"" + guaranteeText + "\" is not T/M with 1 <= T <= M <= " + k +
                         " for rows of " + k + " numbers"};
    // The numbers split at the first "+". Without one, substr(0, npos) keeps the whole text as the
    // main numbers and the bonus list stays empty.
    const std::size_t plus = numbersText.find('+');
    const std::vector<int> numbers = parseNumberList(numbersText.substr(0, plus), "numbers");
    const std::vector<int> bonus = plus == std::string::npos
                                       ? std::vector<int>{}
                                       : parseNumberList(numbersText.substr(plus + 1), "bonus numbers");
    // Problems that depend on the matrix together, such as the numbers and the guarantee, are
    // usage errors reported in gameWheelInputProblem's words.
    if (const auto problem = gameWheelInputProblem(era, numbers, *guarantee, bonus))
        throw UsageError{"wheel: " + *problem};
    WheelOptions search;
    readWheelSearch(options, search);
    const GameWheel wheel = gameWheel(era, numbers, *guarantee, bonus, search);
    for (const GameRow& row : wheel.rows)
        out << gameRowText(row) << '\n';
    out << wheelSizeLine(wheel.search, *guarantee) << '\n';
    // With bonus numbers chosen, the line names them, and it says when the lowest of each pool
    // stood in because none was given.
    if (!wheel.bonus.empty()) {
        std::string played;
        for (const int n : wheel.bonus)
            played += (played.empty() ? "" : ",") + std::to_string(n);
        out << "the wheel covers the main numbers; every row plays the bonus numbers " << played
            << (wheel.lowestBonus ? " (the lowest of each pool; --numbers N,...+B,... chooses them)\n"
                                  : "\n");
    }
    // The guarantee's "if": how often it applies at all, beside as many random rows.
    const auto size = static_cast<int>(numbers.size());
    const auto rows = static_cast<int>(wheel.rows.size());
    // The line compares how often the guarantee's condition (M of the chosen numbers drawn) is met
    // with the wheel's row count against as many random rows, over the era's main range.
    out << wheelConditionLine(
               size, guarantee->t, guarantee->m, rows,
               wheelConditionChance(era.mainHigh, era.mainCount, size, guarantee->t, guarantee->m, rows))
        << '\n';
    checkWritten(out);
    // The rows are printed even when the search could not verify the guarantee; the exit code 1
    // then marks the wheel as unverified.
    return wheel.search.verified ? 0 : 1;
}

// The game's results address as the window stores it.
std::string storedResultsAddress(const Environment& env, const Game& game) {
    // The address is read from the setting "GameResults.<id>". With no settings store, or no
    // stored value, it is empty.
    if (!env.settings) return {};
    return env.settings->readText("GameResults." + game.id).value_or("");
}

int updateGame(const Game& game, const Options& options, const Environment& env, std::ostream& out,
               std::ostream& err) {
    // Only the values of --server and --proxy may follow the command; a file name is refused,
    // since update fetches its data itself.
    if (!operands(options, {"--server", "--proxy"}).empty()) throw UsageError{"update takes no FILE"};
    GameUpdateInput input;
    input.address = optionValue(options, "--server");
    // --server overrides the stored results address for this run only.
    if (input.address.empty()) input.address = storedResultsAddress(env, game);
    if (const std::string proxy = optionValue(options, "--proxy"); !proxy.empty()) {
        // The split is at the last colon, so "host:8080" gives host "host" and port "8080"; a text
        // without a colon is refused.
        const auto colon = proxy.rfind(':');
        if (colon == std::string::npos) throw UsageError{"update: --proxy needs HOST:PORT"};
        input.proxyHost = proxy.substr(0, colon);
        input.proxyPort = proxy.substr(colon + 1);
    }
    input.today = options.today;
    // The HTTP client is checked after the options, so a usage error is reported before a missing
    // client is.
    if (!env.http) throw std::runtime_error("no HTTP client here");
    const GameUpdateResult result = updateGameDraws(options.folder, game, input, *env.http);
    // A failed fetch or store becomes an exception with the failure's message, which means exit 1.
    if (result.failure) throw std::runtime_error(result.failure->message());
    const std::string source = input.address;
    // Any refused line or conflicting draw in the answer makes the update fail with exit 1. Unlike
    // import-csv, update has no --skip-refused.
    if (result.import.refusedCount != 0 || !result.conflicts.empty()) {
        reportRefusals(source, result.import.refused, result.import.refusedCount, err);
        reportRefusals(source, result.conflicts, result.conflicts.size(), err);
        err << "tarvik-cli: nothing written: the answer of " << source << " has refused lines\n";
        return 1;
    }
    out << result.added << " added, " << result.alreadyPresent << " already present\n";
    // A successful update checks the played rows against the stored draws, as import-csv does
    // after it adds draws.
    reportLedgerCheck(options.folder, game, options.today, out);
    checkWritten(out);
    return 0;
}

// The ticket of the game's era in force at the shown draw, computed from the lucky number with
// the stored settings over the era's draws up to the shown one.
int computeGameRows(const Game& game, const Options& options, const Environment& env, std::ostream& out) {
    const std::string seedText = optionValue(options, "--seed");
    // The seed is required, and apart from the option values no word may follow the command.
    if (seedText.empty() || !operands(options, {"--seed", "--avoid-popular"}).empty())
        throw UsageError{"compute needs --seed N"};
    const auto seed = formats::parseWholeNumber(seedText);
    if (!seed) throw UsageError{"compute: the seed \"" + seedText + "\" is not a whole number"};
    double popularityLimit = 0;
    // Without --avoid-popular the limit stays 0, which the computation receives as given.
    if (const std::string limit = optionValue(options, "--avoid-popular"); !limit.empty())
        popularityLimit = parsePopularityLimit(limit);
    const GameDrawList draws = storedDraws(game, options);
    const GameDraw& newest = shownGameDraw(draws, options);
    const GameEra& era = *game.eraOn(newest.date);
    const app::StoredChoices stored = storedChoices(options, env);
    const GameComputationInput input{era,
                                     draws,
                                     std::max(options.start.value_or(era.from), era.from),
                                     newest.date,
                                     stored.settings,
                                     stored.rowsToCompute,
                                     stored.runLimit,
                                     popularityLimit};
    RandomGenerator rng;
    // The seed is cast to 32 bits. Values outside the range wrap modulo 2^32; for example, -1
    // becomes 4294967295.
    rng.seed = static_cast<std::uint32_t>(*seed);
    const GameComputationResult result = computeGameTicket(input, rng);
    for (const GameRow& row : result.rows)
        out << gameRowText(row) << '\n';
    // The closing line says whether the computation finished or stopped incomplete; an incomplete
    // one still exits 0.
    out << reportMessages(options).Get(result.status == GameComputationStatus::Complete
                                           ? Msg::ComputationDone
                                           : Msg::ComputationIncomplete)
        << '\n';
    checkWritten(out);
    return 0;
}

// What the row filters of the stored settings keep of the matrix of the era in force at the shown
// draw and of its draws, in the original game's table.
int printGameCoverage(const Game& game, const Options& options, const Environment& env, std::ostream& out) {
    // Only the command word itself is allowed, because the filters come from the stored settings
    // and --set.
    if (options.command.size() != 1) throw UsageError{"coverage takes no arguments"};
    const GameDrawList draws = storedDraws(game, options);
    const GameDraw& newest = shownGameDraw(draws, options);
    const GameEra& era = *game.eraOn(newest.date);
    // A matrix whose count would run for minutes is refused up front, as a wheel too large is.
    if (const std::uint64_t combinations = gameCoverageCombinations(era);
        combinations > MaxCoverageCombinations)
        throw std::runtime_error("coverage: the matrix " + eraText(era) + " has " +
                                 std::to_string(combinations) + " combinations, more than the " +
                                 std::to_string(MaxCoverageCombinations) + " a coverage counts");
    const GameFilterSettings filters = gameFilterSettings(era, storedChoices(options, env).settings);
    const GameFilterCoverage coverage = gameFilterCoverage(
        era, draws, std::max(options.start.value_or(era.from), era.from), newest.date, filters);
    // Each line gives the combinations and draws a filter keeps out of the totals, which are the
    // same on every line.
    out << "filter\tcombinations kept\tcombinations\tdraws kept\tdraws\n";
    const auto line = [&](std::string_view name, std::uint64_t combinationsKept, std::uint64_t drawsKept) {
        out << name << '\t' << combinationsKept << '\t' << coverage.combinations << '\t' << drawsKept << '\t'
            << coverage.draws << '\n';
    };
    // Only the active filters get a line, and the last line, "all", shows what is kept with all of
    // them together.
    for (std::size_t f = 0; f < RowFilterCount; ++f)
        if (coverage.active[f])
            line(RowFilterTable[f].name, coverage.combinationsKept[f], coverage.drawsKept[f]);
    line("all", coverage.allCombinationsKept, coverage.allDrawsKept);
    checkWritten(out);
    return 0;
}

// The stored settings replayed over the draws of the era in force on --from, from that draw on,
// beside random tickets of as many rows; the report, and a PDF of it with --pdf.
int backtestGame(const Game& game, const Options& options, const Environment& env, std::ostream& out) {
    // Only the option values may follow the command. --from and --seed are required, and
    // --baseline and --pdf are optional.
    if (!operands(options, {"--from", "--seed", "--baseline", "--pdf"}).empty())
        throw UsageError{"backtest: unexpected words (see --help)"};
    const std::string fromText = optionValue(options, "--from");
    if (fromText.empty()) throw UsageError{"backtest needs --from D"};
    const auto from = parseIsoDate(fromText);
    if (!from) throw UsageError{"--from: invalid date \"" + fromText + "\" (expected YYYY-MM-DD)"};
    const std::string seedText = optionValue(options, "--seed");
    if (seedText.empty()) throw UsageError{"backtest needs --seed N"};
    const auto seed = formats::parseWholeNumber(seedText);
    if (!seed) throw UsageError{"backtest: the seed \"" + seedText + "\" is not a whole number"};
    // The era in force on --from decides the matrix that the replay uses.
    const GameEra* era = game.eraOn(*from);
    if (!era)
        throw UsageError{"--from: the date is before the first matrix of " + game.id + " (" +
                         formatIsoDate(game.eras.front().from) + ")"};
    const std::string pdf = optionValue(options, "--pdf");
    if (!pdf.empty() && !env.writePdf) throw UsageError{"--pdf is not available in this build"};
    const GameDrawList draws = storedDraws(game, options);
    const app::StoredChoices stored = storedChoices(options, env);
    GameBacktestInput input;
    input.era = *era;
    input.draws = draws;
    // As for compute, --start can only move the window later, never before the era begins.
    input.start = std::max(options.start.value_or(era->from), era->from);
    input.from = *from;
    input.settings = stored.settings;
    input.rowsToCompute = stored.rowsToCompute;
    input.runLimit = stored.runLimit;
    input.seed = static_cast<std::uint32_t>(*seed);
    // --baseline sets the number of random repetitions, from 1 to 100000; without it,
    // GameBacktestInput's default stays.
    if (const std::string baseline = optionValue(options, "--baseline"); !baseline.empty()) {
        const auto repetitions = formats::parseWholeNumber(baseline);
        if (!repetitions || *repetitions < 1 || *repetitions > 100000)
            throw UsageError{"backtest: --baseline \"" + baseline +
                             "\" is not a number of repetitions from 1 to 100000"};
        input.repetitions = *repetitions;
    }
    const std::vector<std::string> report =
        gameBacktestReport(game, *era, replayGameSettings(input),
                           options.language ? app::chanceTexts(reportMessages(options)) : ChanceTexts{});
    for (const std::string& line : report)
        out << line << '\n';
    checkWritten(out);
    // As with similarity, the PDF repeats the printed lines and is written only after the standard
    // output is flushed without error.
    if (!pdf.empty()) env.writePdf(reportDocument(report), pdf);
    return 0;
}

} // namespace

std::uint64_t wheelSeed(const std::string& value) {
    const auto seed = formats::parseWholeNumber(value);
    // Negative seeds are refused, so the cast to unsigned never wraps.
    if (!seed || *seed < 0) throw UsageError{"wheel: the seed \"" + value + "\" is not a whole number >= 0"};
    return static_cast<std::uint64_t>(*seed);
}

double wheelSeconds(const std::string& value) {
    // Read with a point as the decimal mark whatever the locale says.
    double seconds = 0;
    const char* last = value.data() + value.size();
    // from_chars ignores the locale, so "1.5" is read as 1.5 while "1,5" stops at the comma and is
    // refused.
    const auto [end, error] = std::from_chars(value.data(), last, seconds);
    // The whole text must be read, and the value must be above 0 and at most 3600. The !(seconds >
    // 0) form also refuses NaN.
    if (error != std::errc() || end != last || !(seconds > 0) || seconds > 3600)
        throw UsageError{"wheel: --seconds \"" + value + "\" is not a time from 0 to 3600"};
    return seconds;
}

// Example: "1,x,3" gives three items, with numbers 1, none and 3. "" gives one empty item, and
// "1,2," ends with an empty one.
std::vector<ListItem> commaList(const std::string& text) {
    std::vector<ListItem> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto number = formats::parseWholeNumber(item);
        items.push_back({std::move(item), number});
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

std::string readStandardInput() {
    constexpr std::size_t Limit = MaxImportFileBytes;
    std::string text;
    char block[65536];
    // Reading continues while a full block arrives, or while the last, partial read still gave
    // bytes; it ends at end of input.
    while (std::cin.read(block, sizeof block) || std::cin.gcount() > 0) {
        text.append(block, static_cast<std::size_t>(std::cin.gcount()));
        // The check comes after each append, so at most one block past the limit is held before
        // the error. Limit >> 20 states the limit in whole MiB.
        if (text.size() > Limit)
            throw std::runtime_error("the standard input holds more than " + std::to_string(Limit >> 20) +
                                     " MiB");
    }
    return text;
}

double parsePopularityLimit(const std::string& text) {
    // Read with a point as the decimal mark whatever the locale says.
    double limit = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, limit);
    // The empty text is checked first, and the whole text must be read. The range is inclusive,
    // from 1 to 1000000, and NaN fails the range test.
    if (text.empty() || error != std::errc() || end != last || !(limit >= 1 && limit <= 1e6))
        throw UsageError{"compute: --avoid-popular \"" + text + "\" is not a popularity from 1 to 1000000"};
    return limit;
}

std::vector<GameRow> parseRows(const GameEra& era, const std::vector<std::string>& texts,
                               const char* command) {
    std::vector<GameRow> rows;
    for (std::size_t r = 0; r < texts.size(); ++r) {
        // Each text is parsed against the given era's matrix; the first row that does not fit
        // stops the parse.
        GameRowParse parse = parseGameRow(era, texts[r]);
        if (!parse.row)
            throw std::runtime_error(std::string(command) + ": row " + std::to_string(r + 1) + " \"" +
                                     texts[r] + "\": " + parse.problem);
        rows.push_back(std::move(*parse.row));
    }
    return rows;
}

// Keeps the sound draws of a damaged history, in date order, and the damaged file beside it.
int repairGameDraws(const Game& game, const Options& options, std::ostream& out) {
    // Only the command word is allowed; the repair works on the game's draw file in the program
    // folder.
    if (options.command.size() != 1) throw UsageError{"repair takes no arguments"};
    const GameHistoryRepair repair = repairGameHistory(options.folder, game, options.today);
    // A sound file is left as it is and the command still exits 0; otherwise the repair is
    // reported through the shared reportRepair line.
    if (!repair.repaired) {
        out << "The draw file is sound; nothing to repair\n";
    } else {
        reportRepair(out, repair.dropped, repair.partialBytes, repair.backup);
    }
    checkWritten(out);
    return 0;
}

bool servesEveryGame(const std::string& command) {
    // The test is exact, case and all.
    return std::any_of(std::begin(EveryGameCommands), std::end(EveryGameCommands),
                       [&](const char* name) { return command == name; });
}

namespace {

// The lines of a text, the empty last one left out.
std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    // getline drops each newline, so "a\nb\n" gives {"a","b"} with no empty last line.
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// "ID: " and the first line, the others indented below it.
void printSummary(std::ostream& out, const std::string& id, const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        out << (i == 0 ? id + ": " : std::string(id.size() + 2, ' ')) << lines[i] << '\n';
}

} // namespace

int updateEveryGame(const Options& options, const Environment& env, std::ostream& out, std::ostream& err,
                    const std::function<int(std::ostream& out, std::ostream& err)>& updateOriginal) {
    // Games are updated in catalog order, each writing into its own string streams so that its
    // output can become a summary.
    const GameCatalog catalog = loadGameCatalog(options.folder);
    bool failed = false;
    for (const Game& game : catalog.games) {
        std::ostringstream summary, faults;
        int code = 1;
        try {
            if (game.isOriginal()) {
                code = updateOriginal(summary, faults);
            } else if (storedResultsAddress(env, game).empty()) {
                out << game.id << ": skipped: no results address set (--game " << game.id
                    << " update --server URL fetches a result file, import-csv FILE reads one)\n";
                continue;
            } else {
                // The copy runs as a bare "update", so the words of "update --all" are not taken
                // as operands; those would fail with "update takes no FILE".
                Options one = options;
                one.command = {"update"};
                code = updateGame(game, one, env, summary, faults);
            }
        } catch (const std::exception& e) {
            faults << "tarvik-cli: " << e.what() << '\n';
            code = 1;
        }
        std::vector<std::string> lines = textLines(summary.str());
        // The original game prints each stored draw before its count: the summary is the count on.
        const auto count = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.ends_with(" draws added");
        });
        // Lines before the first " draws added" line are dropped; without such a line every line
        // is kept.
        if (count != lines.end()) lines.erase(lines.begin(), count);
        if (code != 0) {
            failed = true;
            std::vector<std::string> causes = textLines(faults.str());
            for (std::string& cause : causes)
                if (cause.starts_with("tarvik-cli: ")) cause.erase(0, 12);
            // A failed game's summary is "failed", then its causes, then whatever it printed
            // before failing.
            causes.insert(causes.begin(), "failed");
            causes.insert(causes.end(), lines.begin(), lines.end());
            printSummary(out, game.id, causes);
        } else {
            printSummary(out, game.id, lines);
        }
    }
    checkWritten(out);
    // The summary lines all go to the standard output, and a single line on the error stream tells
    // that at least one game failed.
    if (failed) err << "tarvik-cli: update --all: not every game was updated\n";
    return failed ? 1 : 0;
}

int runGameCommand(const Options& options, const Environment& env, std::ostream& out, std::ostream& err) {
    // The catalog is loaded again from the program folder on every call, and the game is resolved
    // before the command name is looked at.
    const GameCatalog catalog = loadGameCatalog(options.folder);
    const Game& game = chosenGame(catalog, options.game);
    const std::string& name = options.command.front();
    if (name == "import-csv") return importResults(game, options, out, err);
    if (name == "export-csv") return exportHistory(game, options, out);
    if (name == "update") return updateGame(game, options, env, out, err);
    if (name == "check") return checkGameRows(game, options, out);
    if (name == "stats") return printGameStatistic(game, options, out);
    if (name == "odds") return printGameOdds(game, options, out);
    if (name == "sheet") return writeGameSheet(game, options, env);
    if (name == "similarity") return compareGameHistory(game, options, env, out);
    if (name == "wheel") return computeGameWheel(game, options, out);
    if (name == "compute") return computeGameRows(game, options, env, out);
    if (name == "coverage") return printGameCoverage(game, options, env, out);
    if (name == "backtest") return backtestGame(game, options, env, out);
    if (name == "repair") return repairGameDraws(game, options, out);
    // A command not listed here is not a usage error: it fails with exit 1 and says that it serves
    // only the original game.
    throw std::runtime_error(name + " works for the original game (" + std::string(OriginalGameId) +
                             ") only; --game " + game.id + " is not served by it yet");
}

int listGames(const Options& options, const Environment&, std::ostream& out, std::ostream& err) {
    if (options.command.size() != 1) throw UsageError{"games takes no arguments"};
    const GameCatalog catalog = loadGameCatalog(options.folder);
    // Each line is the game's id, its name and its eras' text, separated by tabs.
    for (const Game& game : catalog.games)
        out << game.id << '\t' << game.name << '\t' << erasText(game) << '\n';
    checkWritten(out);
    // Problems found while loading the catalog go to the error stream after the list, and the
    // command still exits 0.
    for (const GameFileProblem& problem : catalog.problems)
        err << "tarvik-cli: " << problem.message() << '\n';
    return 0;
}

} // namespace tarvik::cli
