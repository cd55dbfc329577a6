/*
 * Runs the command-line tool, one command per call. runCommandLine reads the global options until
 * the first word that is not one; that word names a row of the Commands table, and the rest of the
 * command line is split into words for it. The command then goes either to the runner for the
 * other games (when --game names one) or to its own handler. Most handlers start an app::Program
 * over the program folder, hand its inputs to an engine computation and print the outcome. A usage
 * error ends with exit status 2 and any other exception with 1; run then turns a failed write to
 * the output stream into 1 as well.
 */
#include "cli/Cli.h"

#include "app/ImportTexts.h"
#include "app/LanguageTemplate.h"
#include "app/Languages.h"
#include "app/Program.h"
#include "app/ProgramFolder.h"
#include "app/StoredChoices.h"
#include "cli/CliCommon.h"
#include "draws/DrawCheck.h"
#include "draws/DrawCsv.h"
#include "draws/DrawDate.h"
#include "draws/FileError.h"
#include "engine/Analyses.h"
#include "engine/DrawUpdate.h"
#include "engine/GameBacktest.h"
#include "engine/TicketComputation.h"
#include "engine/WheelComputation.h"
#include "evaluation/TicketCheck.h"
#include "evaluation/TicketOdds.h"
#include "games/Game.h"
#include "games/GameCatalog.h"
#include "games/GameHistory.h"
#include "games/GameSimilarity.h"
#include "games/Randomness.h"
#include "generation/Coverage.h"
#include "generation/SettingsTable.h"
#include "generation/Ticket.h"
#include "generation/Wheel.h"
#include "i18n/Formats.h"
#include "output/FileAccess.h"
#include "output/PrintDocument.h"
#include "output/TicketFile.h"
#include "output/TicketSheet.h"
#include "stats/StatCsv.h"
#include "stats/Statistics.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace tarvik::cli {
namespace {

// The fixed head of --help. usageHead adds the --language line, built from the language table, and
// the "Commands:" heading. printUsage then appends each command's own usage lines in table order.
constexpr const char* UsageHead =
    "Usage: tarvik-cli [--dir FOLDER] [--today YYYY-MM-DD] [--start D] [--end D] [--defaults]\n"
    "                  [--set NAME=VALUE ...] [--game ID] COMMAND\n"
    "\n"
    "Options:\n"
    "  --dir FOLDER        the program folder (default: the program's own)\n"
    "  --today YYYY-MM-DD  the date taken as today (default: the system date)\n"
    "  --start YYYY-MM-DD  the analysis start date (the chart page's date)\n"
    "  --end YYYY-MM-DD    the analysis end date (the database page's date); its draw is shown\n"
    "  --defaults          the design settings instead of the user's stored ones\n"
    "  --game ID           the game (default: au-powerball-1996, the original; see games)\n"
    "  --set NAME=VALUE    one setting by name: --set maxOverlap=3, --set noGroups=off,\n"
    "                      --set powerballMode=rarest (tarvik-cli settings lists them); the\n"
    "                      control names of earlier versions still work (--set CheckBox8=1)\n";

// The codes --language takes, in the order of the stored language index: "de, en, ..., cn" and
// the last one after lastSeparator.
std::string languageCodes(const char* lastSeparator) {
    // Sorts pointers rather than copies, so the language table itself keeps its order. Sorting by
    // index makes the list follow the stored language index. For three codes a, b, c with
    // lastSeparator " or ", the result is "a, b or c".
    std::vector<const app::Language*> byIndex;
    for (const app::Language& language : app::languages())
        byIndex.push_back(&language);
    std::sort(byIndex.begin(), byIndex.end(),
              [](const app::Language* a, const app::Language* b) { return a->index < b->index; });
    std::string codes;
    for (const app::Language* language : byIndex) {
        // No separator goes before the first code. The last code is found by pointer, which works
        // because each language is listed once. With a single language there is no separator at
        // all.
        if (!codes.empty()) codes += language == byIndex.back() ? lastSeparator : ", ";
        codes += language->code;
    }
    return codes;
}

// An option's lines in --help: the description beside the option, wrapped at the last word that
// fits in the help's width and continued under itself.
std::string optionUsage(const std::string& option, const std::string& description) {
    // Width is the full line width, counted from the line's start, so the option column counts on
    // the first line. Indent is the column where descriptions start, which matches the alignment
    // in UsageHead.
    constexpr std::size_t Width = 94;
    constexpr std::size_t Indent = 22;
    std::string text = "  " + option;
    // Pads the option out to the description column. resize also cuts any text past Indent, so "
    // " plus the option must stay shorter than 22 characters.
    text.resize(Indent, ' ');
    std::size_t lineStart = 0;
    std::istringstream words(description);
    std::string word;
    for (bool first = true; words >> word; first = false) {
        if (!first && text.size() - lineStart + 1 + word.size() > Width) {
            text += '\n';
            lineStart = text.size();
            text.append(Indent, ' ');
        } else if (!first) {
            text += ' ';
        }
        text += word;
    }
    return text + '\n';
}

// Builds the full help head. It is rebuilt on each call from the language table, so a new language
// appears in --help without editing the text.
std::string usageHead() {
    return UsageHead +
           optionUsage("--language CODE",
                       "the language of texts, sheets and reports: " + languageCodes(" or ") +
                           " (default: en, whatever the window uses)") +
           "\nCommands:\n";
}

// The global options that take a value, as "--name value" or "--name=value".
bool takesValue(const std::string& name) {
    // The value-taking global options. --defaults is not listed, so it is a flag, and
    // "--defaults=x" is never split.
    for (const char* option : {"--dir", "--today", "--start", "--end", "--language", "--set", "--game"})
        if (name == option) return true;
    return false;
}

// Reads global options from the front only. The first word that is none of them ends the loop, and
// that word plus everything after it become options.command. Folder and today start from the
// environment; start, end, language and game stay empty unless given.
Options parseOptions(const std::vector<std::string>& args, const Environment& env) {
    Options options{env.defaultProgramFolder, false, env.systemToday, {}};
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> given; // the value written after '='
        const auto equals = arg.find('=');
        // Splits "--name=value" only when the part before the first '=' takes a value. So
        // "--set=a=b" gives --set with "a=b", while an unknown "--x=1" stays whole and later ends
        // the options as the command word.
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos && takesValue(arg.substr(0, equals))) {
            given = arg.substr(equals + 1);
            arg.resize(equals);
        }
        // Without '=', the next word is the value, whatever it looks like. An option in last place
        // has no value and gets a message written for it.
        if (takesValue(arg) && !given) {
            if (i + 1 >= args.size())
                throw UsageError{arg == "--set"        ? "--set needs NAME=VALUE"
                                 : arg == "--language" ? "--language needs a CODE"
                                                       : arg + " needs a value"};
            given = args[++i];
        }
        if (arg == "--dir" || arg == "--today" || arg == "--start" || arg == "--end") {
            const std::string& value = *given;
            if (arg == "--dir") {
                if (value.empty()) throw UsageError{"--dir needs a folder"};
                // The folder always ends in a separator, because later code forms paths by plain
                // concatenation such as folder + "Powerball.dat".
                options.folder = app::withTrailingSeparator(value);
                options.folderGiven = true;
            } else {
                // The date is refused as a usage error if it does not parse. The conditional then
                // picks the target: today is assigned directly, and for start or end, emplace()
                // creates the optional's value and returns a reference that the date is assigned
                // to.
                const auto date = parseIsoDate(value);
                if (!date) throw UsageError{arg + ": invalid date \"" + value + "\" (expected YYYY-MM-DD)"};
                (arg == "--today"   ? options.today
                 : arg == "--start" ? options.start.emplace()
                                    : options.end.emplace()) = *date;
            }
        } else if (arg == "--language") {
            const std::string& code = *given;
            const app::Language* language = app::languageByCode(code);
            // An unknown code is refused with the accepted codes listed, in stored-index order,
            // separated by commas.
            if (!language)
                throw UsageError{"--language: unknown language \"" + code + "\" (" + languageCodes(", ") +
                                 ")"};
            options.language = language->index;
        } else if (arg == "--game") {
            // "--game=" yields an empty value, which is refused here. A separate empty word after
            // --game is refused the same way.
            if (given->empty()) throw UsageError{"--game needs a game's ID (tarvik-cli games lists them)"};
            options.game = *given;
        } else if (arg == "--defaults") {
            options.defaults = true;
        } else if (arg == "--set") {
            // Each --set is parsed at once and appended. Repeated --set options keep their order,
            // so a later assignment to the same name comes after an earlier one.
            const SettingParse parsed = parseSettingAssignment(*given);
            if (!parsed.assignment) throw UsageError{parsed.error};
            options.settings.emplace_back(parsed.assignment->key, parsed.assignment->value);
        } else {
            // The first word that is not a global option, including an unknown "--foo", ends the
            // options. For example, "--dir X stats pairs" leaves command = {"stats", "pairs"}.
            break;
        }
    }
    // i indexes that first non-option word, or args.size() when there is none, which leaves the
    // command empty.
    options.command.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    return options;
}

// The import's outcome in the language of the messages, as the window says it: the counts, each
// rejected line with its reason, and whether nothing was written.
void reportCsvImport(const CsvImport& import, bool skipRefused, const MessageTable& messages,
                     std::ostream& out) {
    // Prints the three counts on one line, each followed by its message text.
    out << import.merge.added << messages.Get(Msg::ImportAdded) << import.merge.alreadyPresent
        << messages.Get(Msg::ImportPresent) << import.rejectedCount << messages.Get(Msg::ImportRejected)
        << '\n';
    for (const auto& r : import.rejected)
        out << messages.Get(Msg::ImportLine) << r.line << ": " << app::csvRejectionText(r, messages) << '\n';
    // The rejected list may hold fewer entries than rejectedCount. The ellipsis marks the lines
    // counted but not listed.
    if (import.rejectedCount > import.rejected.size()) out << "…\n";
    // The refusal is all or nothing: with any refused line and no --skip-refused, modify wrote
    // nothing, and this line says so.
    if (import.rejectedCount != 0 && !skipRefused) out << messages.Get(Msg::ImportNothingTaken) << '\n';
    checkWritten(out);
}

// Imports a CSV of draws into the draw file. It prints localized messages when --language was
// given and fixed English lines for scripts otherwise. Exit status 1 means refused lines blocked
// the write.
int importCsv(const Options& options, const Environment&, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    bool skipRefused = false;
    // commandWords has already let through --preview and the date-order options, since the command
    // table lists them. Here any option word other than --skip-refused is refused. "-" counts as a
    // file name.
    for (std::size_t i = 1; i < options.command.size(); ++i) {
        const std::string& word = options.command[i];
        if (word == "--skip-refused")
            skipRefused = true;
        else if (word.rfind("--", 0) == 0 && word != "-")
            throw UsageError{"import-csv: " + word + " is for the result files of the other games"};
        else
            files.push_back(word);
    }
    // Exactly one source is accepted: one file, or "-".
    if (files.size() != 1) throw UsageError{"import-csv needs exactly one FILE"};
    // "-" is the standard input, as for every game.
    const bool standardInput = files.front() == "-";
    const std::string shownName = standardInput ? "standard input" : files.front();
    // Today is passed so the parser can judge each line's date against it.
    const CsvParseResult parsed = standardInput ? parseDrawCsv(readStandardInput(), options.today)
                                                : readDrawCsvFile(files.front(), options.today);
    // A file without a single line of draws is no history: refused as the other games refuse it.
    if (parsed.draws.empty() && parsed.rejectedCount == 0)
        throw std::runtime_error(shownName + ": no draws in it (date,n1,n2,n3,n4,n5,powerball a line)");
    // Formed by concatenation, which relies on the trailing separator parseOptions guarantees.
    DrawHistory history(options.folder + "Powerball.dat");
    // Read, merge and write under the writer lock: a draw another writer stores meanwhile is kept.
    CsvImport import;
    // The lambda returns nullopt to leave the file as it is, or a list to write in its place. It
    // runs with the stored draws read under the lock, so the merge sees every draw already stored.
    history.modify([&](const DrawList& stored) -> std::optional<DrawList> {
        import = importDrawCsv(stored, parsed);
        if (import.rejectedCount != 0 && !skipRefused) return std::nullopt;
        // Writes when draws were added, or when no file exists yet, so that the first import
        // creates one. The merged list is moved out; after this only import's counts are read.
        if (import.merge.added > 0 || !history.exists()) return std::move(import.merge.merged);
        return std::nullopt;
    });
    const CsvMergeResult& merge = import.merge;
    // The ledger check runs only when this import actually wrote new draws.
    const bool stored = merge.added > 0 && (import.rejectedCount == 0 || skipRefused);
    // With --language, the report follows the window's wording and the exit status follows the
    // same all-or-nothing rule; the error-stream lines below are skipped.
    if (options.language) {
        reportCsvImport(import, skipRefused, app::languageMessages(options.folder, *options.language), out);
        if (stored) reportLedgerCheck(options.folder, originalGame(), options.today, out);
        // Exit status 1 means nothing was written because lines were refused without
        // --skip-refused.
        return import.rejectedCount != 0 && !skipRefused ? 1 : 0;
    }
    // Refused lines go to the error stream with the file's name, as for every game.
    for (const auto& r : import.rejected)
        err << "tarvik-cli: " << shownName << ", line " << r.line << ": " << r.reason << '\n';
    // Same cut-off as in the localized report: the refused lines not listed are counted in one
    // line.
    if (import.rejectedCount > import.rejected.size())
        err << "tarvik-cli: ... and " << import.rejectedCount - import.rejected.size()
            << " more refused lines\n";
    // Nothing was written, so exit status 1, and the counts line scripts read is not printed.
    if (import.rejectedCount != 0 && !skipRefused) {
        err << "tarvik-cli: nothing written: " << import.rejectedCount
            << " lines refused (--skip-refused leaves them out)\n";
        return 1;
    }
    // Said only now that the draws are stored, in the words scripts have read since the first version.
    out << merge.added << " added, " << merge.alreadyPresent << " already present, " << import.rejectedCount
        << " rejected\n";
    // The rows played are checked against the draws just stored, as after an update.
    if (stored) reportLedgerCheck(options.folder, originalGame(), options.today, out);
    // Throws if the output stream failed, so the success status is never returned for output that
    // was lost.
    checkWritten(out);
    return 0;
}

// Writes the whole draw history as CSV, to the standard output or to FILE.
int exportCsv(const Options& options, const Environment&, std::ostream& out, std::ostream&) {
    if (options.command.size() > 2) throw UsageError{"export-csv takes at most one FILE"};
    DrawHistory history(options.folder + "Powerball.dat");
    if (options.command.size() == 2 && options.command[1] != "-") {
        // The history itself is never the target, under any name.
        std::error_code ec;
        // With the error_code overload, a target that does not exist yet compares as not
        // equivalent instead of throwing. A link or another spelling of the draw file is still
        // caught.
        if (std::filesystem::equivalent(options.command[1], history.path(), ec))
            throw FileError(options.command[1], "export to", "it is the draw file itself");
    }
    // One snapshot serves the whole export, so the CSV reflects a single state of the history.
    const auto records = history.snapshot();
    // No FILE, or "-": the standard output, as for every game.
    if (options.command.size() == 1 || options.command[1] == "-") {
        // Goes straight to the stream, then checks that the write succeeded.
        writeDrawCsv(out, *records);
        checkWritten(out);
        return 0;
    }
    // The CSV is built completely in memory before the file is touched, so writeFileReplacing
    // receives the finished text.
    std::ostringstream text;
    writeDrawCsv(text, *records);
    // A new file takes the old one's place in one step, only once it is complete.
    writeFileReplacing(options.command[1], text.str());
    return 0;
}

} // namespace

// Starts the program model for a command. Without --language, the English messages are used
// instead of the stored window language. A ProgramOptionError, from bad --set, --start or --end
// values, becomes a usage error with exit status 2.
std::unique_ptr<app::Program> startProgram(const Options& options, const Environment& env,
                                           std::ostream& err) {
    // Scripts read what the commands print: the window's language does not change it.
    const std::optional<int> language =
        options.language ? options.language : app::languageByCode("en")->index;
    // Carries the global options into the program: its folder, today, default settings, setting
    // assignments, window dates and language.
    app::ProgramOptions program{options.folder, options.today, options.defaults, options.settings,
                                options.start,  options.end,   language};
    try {
        // The stored settings and the HTTP client come from the environment, and startup
        // complaints go to err.
        return std::make_unique<app::Program>(program, env.settings, env.http, err);
    } catch (const app::ProgramOptionError& e) {
        throw UsageError{e.what()};
    }
}

// The wheel's size line. Example: 12 rows, bound 9, best known 10, guarantee 3/4, verified gives
// "rows 12 bound 9 best known 10 (+20.0 %) guarantee 3/4 verified", since 100 × (12 − 10) / 10 =
// 20.0.
std::string wheelSizeLine(const WheelResult& search, WheelClass guarantee) {
    std::string line =
        "rows " + std::to_string(search.rows.size()) + " bound " + std::to_string(search.bound);
    if (search.bestKnown) {
        line += " best known " + std::to_string(*search.bestKnown);
        // The percentage appears only when the search used more rows than the best known count.
        // Equal or fewer rows show no gap.
        if (static_cast<int>(search.rows.size()) > *search.bestKnown) {
            const double gap =
                100.0 * (static_cast<double>(search.rows.size()) - *search.bestKnown) / *search.bestKnown;
            std::ostringstream percent;
            // Fixed notation with precision 1 prints exactly one digit after the point.
            percent.precision(1);
            percent << std::fixed << gap;
            line += " (+" + percent.str() + " %)";
        }
    }
    return line + " guarantee " + formatWheelClass(guarantee) +
           (search.verified ? " verified" : " not verified");
}

namespace {

// A ticket row given on the command line, as a ticket-file line; the trailing comma after the
// Powerball may be left out.
RowTexts commandLineRow(const std::string& line) {
    // A row with five commas has six fields; the added comma gives it the seventh, empty field of
    // a ticket-file line. For example, "41,2,30,9,17,7" becomes "41,2,30,9,17,7,".
    const auto commas = std::count(line.begin(), line.end(), ',');
    return parseTicketLine(commas == 5 ? line + ',' : line);
}

// Why a row given to check cannot be scored, or nothing: it has six or seven fields, each empty or
// a number from 1 to 45.
std::optional<std::string> rowProblem(const std::string& line) {
    // Only five or six commas are accepted, that is six or seven fields.
    const auto commas = std::count(line.begin(), line.end(), ',');
    if (commas < 5 || commas > 6)
        return "is not a ticket row (six numbers separated by commas, such as 41,2,30,9,17,7,)";
    // Empty fields pass, as on the ticket. A non-empty field fails when normalizeTicketField turns
    // it into an empty text.
    for (const std::string& field : commandLineRow(line))
        if (!field.empty() && normalizeTicketField(field).empty())
            return "\"" + field + "\" is not a number from 1 to 45";
    return std::nullopt;
}

// Scores up to TicketRows rows against the shown draw. It prints the draw line, the cross-sum
// line, then a line per given row: the row, its hit label and its cross sum.
int checkRows(const Options& options, const Environment& env, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> rows(options.command.begin() + 1, options.command.end());
    if (rows.empty()) throw UsageError{"check needs at least one ROW"};
    // The given rows replace stored rows one for one, so there can be no more than the ticket
    // holds.
    if (rows.size() > static_cast<std::size_t>(TicketRows)) throw UsageError{"check takes at most 12 ROWs"};
    // Every row is checked before the program starts, so a bad row fails without reading any
    // files. The message names the row's position, counted from 1.
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (const auto problem = rowProblem(rows[r]))
            throw std::runtime_error("check: row " + std::to_string(r + 1) + " \"" + rows[r] + "\" " +
                                     *problem);
    const auto program = startProgram(options, env, err);
    // The rows given take the places of the stored ticket's first rows, through the field rule.
    std::array<RowTexts, TicketRows> ticket = program->ticket();
    // The given rows replace the stored ticket's first rows field by field, all seven of them.
    // Later stored rows stay in the ticket that is checked but are not printed.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t k = 0; k < 7; ++k)
            ticket[r][k] = normalizeTicketField(commandLineRow(rows[r])[k]);
    const TicketCheckOutcome outcome = checkTicket(ticket, program->shownDraw().Numbers);
    const app::ShownDrawLines lines = program->shownDrawLines();
    out << lines.draw << '\n' << lines.crossSum << '\n';
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TicketRowOutcome& row = outcome.rows[r];
        RowTexts texts = ticket[r];
        // An abandoned row is printed as given, with an empty hit label. Otherwise its five
        // numbers are printed as the check left them, normalized again.
        if (!row.abandoned)
            for (std::size_t k = 0; k < 5; ++k)
                texts[k] = normalizeTicketField(row.texts[k]);
        const int number = static_cast<int>(r + 1);
        // A row without a cross sum prints the program's caption for that row number instead.
        out << formatTicketLine(texts) << '\t' << (row.abandoned ? std::string() : row.hitLabel) << '\t'
            << row.crossSum.value_or(program->crossSumCaption(number)) << '\n';
    }
    return 0;
}

// Computes the full ticket from a seed, optionally refusing rows more popular than a limit. It
// prints every ticket row and then the final status text.
int computeTicket(const Options& options, const Environment& env, std::ostream& out, std::ostream& err) {
    std::optional<std::string> seedText;
    double popularityLimit = 0;
    for (std::size_t i = 1; i < options.command.size(); ++i) {
        const std::string& arg = options.command[i];
        // Options come in pairs. Any other word, or an option with no value after it, gives the
        // same seed message.
        if ((arg != "--seed" && arg != "--avoid-popular") || i + 1 >= options.command.size())
            throw UsageError{"compute needs --seed N"};
        const std::string& value = options.command[++i];
        if (arg == "--seed")
            seedText = value;
        else
            popularityLimit = parsePopularityLimit(value);
    }
    if (!seedText) throw UsageError{"compute needs --seed N"};
    // A seed that is not a whole number is refused. The cast to 32 bits wraps by the language's
    // rules, so -1 seeds as 4294967295.
    const auto seed = formats::parseWholeNumber(*seedText);
    if (!seed) throw UsageError{"compute: the seed \"" + *seedText + "\" is not a whole number"};
    const auto program = startProgram(options, env, err);
    // The lucky number seeds the computation's random numbers.
    program->rng().seed = static_cast<std::uint32_t>(*seed);
    // The limit from --avoid-popular replaces the input's limit. Without the option it is 0.
    ComputationInput input = program->computationInput();
    input.popularityLimit = popularityLimit;
    ComputationCaches caches = program->caches();
    // Default events, so no progress is reported and no stop is requested.
    ComputationEvents quiet;
    const ComputationResult result = tarvik::computeTicket(input, caches, program->rng(), quiet);
    // Prints all TicketRows rows, with each row's extra field from result.extras.
    for (std::size_t r = 0; r < TicketRows; ++r)
        out << formatTicketLine(
                   fieldTexts(result.rows[r].numbers, result.rows[r].powerball, result.extras[r]))
            << '\n';
    // The status tells whether the computation finished within its run limit.
    out << program->messages().Get(result.withinRunLimit() ? Msg::ComputationDone
                                                           : Msg::ComputationIncomplete)
        << '\n';
    return 0;
}

// Parses --numbers. Each item must be a whole number from 1 to 45 and appear once; order is kept.
// The first bad item is reported by its own text.
std::vector<int> parseWheelNumbers(const std::string& text) {
    std::vector<int> numbers;
    for (const ListItem& item : commaList(text)) {
        if (!item.number || *item.number < 1 || *item.number > 45)
            throw UsageError{"wheel: \"" + item.text + "\" is not a number from 1 to 45"};
        if (std::find(numbers.begin(), numbers.end(), *item.number) != numbers.end())
            throw UsageError{"wheel: " + item.text + " is given twice"};
        numbers.push_back(*item.number);
    }
    // Fewer than WheelMinNumbers is refused. The upper limit is left to wheelRowsProblem.
    if (numbers.size() < WheelMinNumbers) throw UsageError{"wheel needs at least 5 numbers"};
    return numbers;
}

// Finds a wheel: the fewest rows over the given numbers that guarantee T right whenever M of them
// are drawn. It prints the rows, the size line and the filter line. Exit status 1 means the
// guarantee was not verified.
int computeWheel(const Options& options, const Environment& env, std::ostream& out, std::ostream& err) {
    std::optional<std::vector<int>> numbers;
    std::optional<WheelClass> guarantee;
    WheelOptions search;
    for (std::size_t i = 1; i < options.command.size(); ++i) {
        const std::string& arg = options.command[i];
        // Every wheel option takes a value. A trailing option without one is refused, and a
        // repeated option overwrites the earlier value.
        if (i + 1 >= options.command.size()) throw UsageError{"wheel: " + arg + " needs a value"};
        const std::string& value = options.command[++i];
        if (arg == "--numbers") {
            numbers = parseWheelNumbers(value);
        } else if (arg == "--guarantee") {
            guarantee = parseWheelClass(value);
            if (!guarantee)
                throw UsageError{"wheel: --guarantee \"" + value + "\" is not T/M with 1 <= T <= M <= 5"};
        } else if (arg == "--seed") {
            search.seed = wheelSeed(value);
        } else if (arg == "--seconds") {
            search.seconds = wheelSeconds(value);
        } else {
            throw UsageError{"wheel: unexpected \"" + arg + "\" (see --help)"};
        }
    }
    if (!numbers || !guarantee) throw UsageError{"wheel needs --numbers and --guarantee"};
    // Refused before the program starts when the search cannot take a wheel this large, with rows
    // of 5 numbers.
    if (const auto problem = wheelRowsProblem(static_cast<int>(numbers->size()), 5, *guarantee))
        throw UsageError{"wheel: " + *problem};
    const auto program = startProgram(options, env, err);
    // The Powerballs of the rows come from the program's generator, seeded like the search.
    program->rng().seed = static_cast<std::uint32_t>(search.seed);
    const WheelInput input = wheelInput(program->computationInput(), *numbers, *guarantee, search);
    ComputationCaches caches = program->caches();
    WheelEvents quiet;
    // Default events: nothing is reported and the search is never asked to stop.
    const WheelOutcome wheel = tarvik::computeWheel(input, caches, program->rng(), quiet);
    for (const CandidateRow& row : wheel.rows)
        out << row.numbers[0] << ',' << row.numbers[1] << ',' << row.numbers[2] << ',' << row.numbers[3]
            << ',' << row.numbers[4] << '\n';
    out << wheelSizeLine(wheel.search, *guarantee) << '\n';
    // Coverage is shown in hundredths of a percent, cut rather than rounded. For example, 1 of 3
    // subsets gives 10000 / 3 = 3333, printed as "33.33%".
    const std::int64_t hundredths = wheel.coveredAfterFilters * 10000 / wheel.subsets;
    out << "filters refuse " << wheel.refused << " rows, " << wheel.coveredAfterFilters << " of "
        << wheel.subsets << ' ' << guarantee->m << "-subsets still covered (" << hundredths / 100 << '.'
        << (hundredths % 100) / 10 << hundredths % 10 << "%)\n";
    // A wheel that was not verified still prints its rows but exits with status 1.
    return wheel.search.verified ? 0 : 1;
}

// Fetches the draws after the newest stored one. It prints each stored draw, a count line and the
// ledger check. It exits 1 when the server sent refused lines and throws when the update fails.
int updateDraws(const Options& options, const Environment& env, std::ostream& out, std::ostream& err) {
    std::optional<std::string> server, proxy;
    // "update --all" alone hands each game to updateEveryGame. The callback runs this function
    // again with just "update", so the original game's run cannot re-enter --all.
    if (options.command.size() == 2 && options.command[1] == "--all") {
        Options original = options;
        original.command = {"update"};
        return updateEveryGame(options, env, out, err, [&](std::ostream& summary, std::ostream& faults) {
            return updateDraws(original, env, summary, faults);
        });
    }
    for (std::size_t i = 1; i < options.command.size(); ++i) {
        const std::string& arg = options.command[i];
        // --all must stand alone; with other options it is refused.
        if (arg == "--all")
            throw UsageError{"update: --all takes no other option (each game's address is used)"};
        // Both options need a value after them; a repeated option overwrites the earlier one.
        if ((arg == "--server" || arg == "--proxy") && i + 1 < options.command.size()) {
            (arg == "--server" ? server : proxy) = options.command[++i];
        } else {
            throw UsageError{"update: unexpected \"" + arg + "\" (see --help)"};
        }
    }
    const auto program = startProgram(options, env, err);
    // The server and the proxy are the stored ones unless the options name others.
    DrawUpdateInput input = program->drawUpdateInput();
    if (server) input.server = *server;
    // Splits at the last ':'. "[::1]:8080" gives close 4 and colon 5 = close + 1, so the host is
    // "::1" and the port is "8080". "[::1]" alone fails, because its last ':' is not right after
    // the bracket. "host:80" gives host "host".
    if (proxy) {
        // HOST:PORT, an IPv6 host in brackets: [::1]:8080.
        const auto close = proxy->rfind(']');
        const auto colon = proxy->rfind(':');
        const bool bracketed = !proxy->empty() && proxy->front() == '[';
        if (colon == std::string::npos || (bracketed && (close == std::string::npos || colon != close + 1)))
            throw UsageError{"update: --proxy needs HOST:PORT"};
        input.proxyHost = bracketed ? proxy->substr(1, close - 1) : proxy->substr(0, colon);
        input.proxyPort = proxy->substr(colon + 1);
        // A text such as ":8080" leaves the host empty and is refused.
        if (input.proxyHost.empty())
            throw UsageError{"update: --proxy \"" + *proxy + "\" names no host (expected HOST:PORT)"};
    }
    // Each draw is printed once it is in the draw file.
    struct Printer : DrawUpdateEvents {
        // The printer prints each draw as it is stored and counts requests, answers and stored
        // draws. The counts decide below whether an update that stored nothing counts as a
        // failure.
        const app::Program& program;
        std::ostream& out;
        std::ostream& err;
        int added = 0;
        int asked = 0; // the weeks asked for
        int read = 0;  // the answers that carried lines to read
        Printer(const app::Program& p, std::ostream& o, std::ostream& e) : program(p), out(o), err(e) {}
        // Counts each week asked for; the day argument is not used.
        void requesting(std::int32_t) override { ++asked; }
        void reading(std::int32_t) override { ++read; }
        // Prints the draw line as soon as the record is in the draw file, then counts it.
        void drawStored(const TDrawRecord& record) override {
            out << program.storedDrawLine(record) << '\n';
            ++added;
        }
        // Refused answer lines go to the error stream with their day and line. The run goes on,
        // and the exit status reports them at the end.
        void refused(const DrawLineRefusal& refusal) override {
            err << "tarvik-cli: the answer for " << formatIsoDate(refusal.day) << ", line "
                << refusal.rejection.line << ", not stored: " << refusal.rejection.reason << '\n';
        }
    } printer(*program, out, err);
    // Declared before the try block so that result.refusedCount can set the exit status after it.
    DrawUpdateResult result;
    try {
        // Events arrive through printer while the update runs, so printer's counts are complete
        // when this call returns.
        result = tarvik::updateDraws(program->draws(), input, program->http(), printer);
        // A server that cannot be reached is a failure, whatever was stored before.
        if (result.failure) throw std::runtime_error(result.failure->message());
        // A server that has none of the weeks asked for is not an update that found nothing new.
        if (printer.asked > 0 && printer.read == 0 && printer.added == 0 && !result.stopped)
            throw std::runtime_error("no draws found on " + input.server + " for the " +
                                     std::to_string(printer.asked) + " weeks asked");
    } catch (...) {
        // Even on failure, the count of stored draws is printed and those draws are checked
        // against the ledger. The exception is then rethrown and becomes exit status 1.
        out << printer.added << " draws added\n";
        // The draws stored before the failure are checked against the rows played all the same.
        if (printer.added > 0) reportLedgerCheck(program->folder(), originalGame(), options.today, out);
        throw;
    }
    out << printer.added << " draws added\n";
    // The ledger check runs after every successful update, even when nothing was added.
    reportLedgerCheck(program->folder(), originalGame(), options.today, out);
    checkWritten(out);
    // Lines the server sent that break the rules of a draw are a fault of the server: reported.
    return result.refusedCount > 0 ? 1 : 0;
}

// Repairs the draw file only when the program reports a problem with it; a sound file is left
// untouched.
int repairDraws(const Options& options, const Environment& env, std::ostream& out, std::ostream& err) {
    if (options.command.size() != 1) throw UsageError{"repair takes no arguments"};
    const auto program = startProgram(options, env, err);
    const std::string problem = program->drawProblem();
    if (problem.empty()) {
        out << "The draw file is sound; nothing to repair\n";
    } else {
        // Called before the file is rewritten below.
        program->draws().invalidate();
        // The repair is given today to judge the dates. The report lists the dropped records, any
        // partial bytes and the backup file.
        const DrawRepair repair = repairDrawFile(program->draws().path(), options.today);
        reportRepair(out, repair.dropped, repair.partialBytes, repair.backup);
    }
    checkWritten(out);
    return 0;
}

// Where the window shows a message instead of a report, the message goes to the error stream and
// the command fails with it.
[[noreturn]] void noReport(const std::string& message, std::ostream& err) {
    // The message reaches err twice: once as it stands here, and again through the exception that
    // runCommandLine prints with exit status 1.
    err << message << '\n';
    throw std::runtime_error("no report written: " + message);
}

// The replay of the settings from the draw the program shows on, with the lucky number `seed`.
BacktestOutcome replayOutcome(app::Program& program, double from, const std::string& seed,
                              std::ostream& err) {
    // The lucky number must be a whole number; otherwise the window's message becomes the failure.
    const auto lucky = formats::parseWholeNumber(seed);
    if (!lucky) noReport(program.messages().Get(Msg::LuckyNumberError), err);
    BacktestInput input;
    input.computation = program.computationInput();
    const AnalysisWindow window = program.window();
    // The history filters of the first pass end where the analysis window does.
    input.computation.filterEnd = window.end;
    input.ticket = program.ticket();
    input.from = from;
    input.today = program.today();
    input.lucky = *lucky;
    // The shown draw is identified by its date, its numbers and its position in the history.
    input.shown = {program.shownDraw().Date, program.shownDraw().Numbers, program.shownIndex()};
    input.end.day = static_cast<std::int32_t>(window.end);
    ComputationCaches caches = program.caches();
    BacktestEvents quiet;
    // Default events, so no progress is reported during the replay.
    return replaySettings(input, caches, program.rng(), quiet);
}

// The similarity of the draws from the one the program shows on, reported at `thresholdText` shared
// numbers.
std::vector<std::string> similarityLines(app::Program& program, const std::string& thresholdText) {
    // Taken before lookUp below, so the ten days are counted from the window end as it stood
    // before the lookup.
    const double until = program.window().end + 10.0; // ten days after the first draw compared
    const auto threshold = formats::parseWholeNumber(thresholdText);
    // The threshold must be a whole number; otherwise the failure message quotes the text given.
    if (!threshold)
        throw std::runtime_error("\"" + thresholdText + "\"" + program.messages().Get(Msg::NotWholeNumber));
    // The first draw is looked up once more from its own date: where the last draws share it, the
    // analysis starts at the first of them.
    program.lookUp(static_cast<std::int32_t>(program.window().end));
    SimilarityInput input;
    // A snapshot of the draws, taken after the lookup above.
    input.draws = program.draws().snapshot();
    input.window = program.window();
    input.shown = {program.shownDraw().Date, program.shownDraw().Numbers, program.shownIndex()};
    input.end.day = static_cast<std::int32_t>(input.window.end);
    input.until = until;
    input.threshold = *threshold;
    input.ticket = program.ticket();
    // The hits of the ticket's last complete row against that draw, as its check left them.
    const TicketCheckOutcome checked = checkTicket(input.ticket, input.shown.numbers);
    // When the ticket has no complete row, the hit count is 0.
    input.hitCount = checked.last ? checked.last->HitCount : 0;
    input.messages = &program.messages();
    ComputationCaches caches = program.caches();
    SimilarityEvents quiet;
    // Only the report lines are returned; the rest of the comparison's outcome is not used.
    return compareDraws(input, caches.carried, quiet).report;
}

// Runs both backtest and similarity, chosen by the command word. Options come in pairs: --seed and
// --baseline belong to backtest only, --threshold to similarity only, and --from and --pdf to
// both.
int runAnalysis(const Options& options, const Environment& env, std::ostream& out, std::ostream& err) {
    const bool backtest = options.command[0] == "backtest";
    std::optional<int> from;
    std::optional<std::string> seed, threshold, pdf;
    std::optional<int> baseline;
    for (std::size_t i = 1; i < options.command.size(); ++i) {
        const std::string& arg = options.command[i];
        if (i + 1 >= options.command.size()) throw UsageError{arg + " needs a value"};
        const std::string& value = options.command[++i];
        if (arg == "--from") {
            from = parseIsoDate(value);
            if (!from) throw UsageError{"--from: invalid date \"" + value + "\" (expected YYYY-MM-DD)"};
        } else if (arg == "--seed" && backtest) {
            seed = value;
        } else if (arg == "--baseline" && backtest) {
            baseline = formats::parseWholeNumber(value);
            // --baseline must be a whole number from 1 to 100000.
            if (!baseline || *baseline < 1 || *baseline > 100000)
                throw UsageError{"backtest: --baseline \"" + value +
                                 "\" is not a number of repetitions from 1 to 100000"};
        } else if (arg == "--threshold" && !backtest) {
            threshold = value;
        } else if (arg == "--pdf") {
            pdf = value;
        } else {
            throw UsageError{options.command[0] + ": unexpected \"" + arg + "\" (see --help)"};
        }
    }
    if (!from) throw UsageError{options.command[0] + " needs --from D"};
    if (backtest && !seed) throw UsageError{"backtest needs --seed N"};
    // Without a PDF writer in the environment, --pdf is refused before the program starts.
    if (pdf && !env.writePdf) throw UsageError{"--pdf is not available in this build"};
    const auto program = startProgram(options, env, err);
    // lookUp fails when --from lies before the first stored draw.
    if (!program->lookUp(*from)) throw UsageError{"--from: the date is before the first draw (23.05.1996)"};
    // With no draw file, or an empty one, no report is written and the window's message is the
    // failure.
    if (!program->draws().exists() || program->draws().snapshot()->empty())
        noReport(program->messages().Get(Msg::NoDraws), err);
    std::vector<std::string> report;
    if (backtest) {
        const BacktestOutcome outcome = replayOutcome(*program, *from, *seed, err);
        report = outcome.report;
        if (baseline) {
            // The random tickets start from the lucky number, so that the same command gives the same report.
            const auto lucky = static_cast<std::uint32_t>(formats::parseWholeNumber(*seed).value_or(0));
            const auto lines =
                originalBaselineLines(originalChanceBaseline(outcome, *baseline, lucky), lucky);
            report.insert(report.end(), lines.begin(), lines.end());
        }
    } else {
        // Without --threshold, similarity reports at 5 shared numbers.
        report = similarityLines(*program, threshold.value_or("5"));
    }
    for (const auto& line : report)
        out << line << '\n';
    // The PDF holds the same lines as the printed report, including the baseline lines.
    if (pdf) env.writePdf(reportDocument(report), *pdf);
    return 0;
}

// "Is the history random?" for any game, the original one too (its draw file read as a game's
// draws): the chi-square tests of the draws of an era, a line each, and what they show.
int printRandomness(const Options& options, const Environment&, std::ostream& out, std::ostream&) {
    // Runs the chi-square tests of one era's draws. With --era, the era is the one in force on
    // that date; otherwise it is the newest.
    std::optional<std::int32_t> eraDate;
    for (std::size_t i = 1; i < options.command.size(); ++i) {
        const std::string& arg = options.command[i];
        if (arg != "--era") throw UsageError{"randomness: unexpected \"" + arg + "\" (see --help)"};
        if (i + 1 >= options.command.size()) throw UsageError{"--era needs a value"};
        const std::string& value = options.command[++i];
        eraDate = parseIsoDate(value);
        if (!eraDate) throw UsageError{"--era: invalid date \"" + value + "\" (expected YYYY-MM-DD)"};
    }
    // No --game, or the original game's ID, selects the built-in game. Its default-constructed
    // catalog is then never searched.
    const bool original = options.game.empty() || options.game == OriginalGameId;
    const GameCatalog catalog = original ? GameCatalog{} : loadGameCatalog(options.folder);
    // game may point into catalog, which lives until the end of this function.
    const Game* game = original ? &originalGame() : catalog.find(options.game);
    if (!game)
        throw UsageError{"--game: unknown game \"" + options.game + "\" (tarvik-cli games lists them)"};
    // eraOn returns null for a date before the game's first era. The message then shows the first
    // era's starting date.
    const GameEra* era = eraDate ? game->eraOn(*eraDate) : &game->newestEra();
    if (!era)
        throw UsageError{"--era: the date is before the first matrix of " + game->id + " (" +
                         formatIsoDate(game->eras.front().from) + ")"};
    // Only the draws played under the era's matrix are tested.
    const GameDrawList draws =
        eraMatrixDraws(*game, *era, readGameHistory(options.folder, *game, options.today));
    if (draws.empty())
        throw std::runtime_error("no draws of " + game->id + " (" + eraText(*era) + ") are stored");
    // Prints one line per test, followed by what the tests show.
    for (const std::string& line : randomnessLines(*era, draws, testRandomness(*era, draws)))
        out << line << '\n';
    checkWritten(out);
    return 0;
}

// Writes the printable sheet as a PDF. "--pdf FILE" must come first, followed by at least one row.
int writeSheet(const Options& options, const Environment& env, std::ostream&, std::ostream& err) {
    if (options.command.size() < 3 || options.command[1] != "--pdf")
        throw UsageError{"sheet needs --pdf FILE and at least one ROW"};
    const std::string& file = options.command[2];
    const std::vector<std::string> rows(options.command.begin() + 3, options.command.end());
    if (rows.size() > static_cast<std::size_t>(TicketRows)) throw UsageError{"sheet takes at most 12 ROWs"};
    if (!env.writePdf) throw UsageError{"--pdf is not available in this build"};
    const auto program = startProgram(options, env, err);
    TicketTexts texts{};
    // The rows are taken as written, without rowProblem's check. Ticket rows not given stay empty.
    for (std::size_t r = 0; r < rows.size(); ++r)
        texts[r] = commandLineRow(rows[r]);
    // The sheet is dated for the draw after the one the program shows.
    const double nextDraw = nextDrawDate(program->shownDraw().Date);
    env.writePdf(ticketSheetDocument(texts, nextDraw, std::nullopt, program->messages()), file);
    return 0;
}

// Prints, for each hit class, the chance per draw that at least one of the given rows falls into
// it.
int printOdds(const Options& options, const Environment&, std::ostream& out, std::ostream&) {
    std::vector<OddsRow> rows;
    for (std::size_t i = 1; i < options.command.size(); ++i) {
        const RowTexts texts = commandLineRow(options.command[i]);
        std::array<int, 5> numbers{};
        std::optional<int> powerball;
        bool whole = true;
        for (std::size_t k = 0; k < 5; ++k) {
            // All five main fields must be whole numbers. A missing one is set to 0 but still
            // makes the row fail.
            const auto n = formats::parseWholeNumber(texts[k]);
            whole = whole && n.has_value();
            numbers[k] = n.value_or(0);
        }
        powerball = formats::parseWholeNumber(texts[5]);
        // makeOddsRow returns nothing for any row the odds cannot take, and that row is refused
        // with the full text as given.
        const auto row = whole && powerball ? makeOddsRow(numbers, *powerball) : std::nullopt;
        if (!row)
            throw UsageError{"odds: \"" + options.command[i] +
                             "\" is not a row of five different numbers 1..45 and a Powerball 1..45"};
        rows.push_back(*row);
    }
    const TicketOdds odds = ticketOdds(rows);
    for (std::size_t k = 0; k < HitClassCount; ++k) {
        const ClassOdds& c = odds.classes[k];
        // oneIn gives nothing when the chance is zero, printed as "never". The exact fraction
        // follows in either case.
        const auto x = c.oneIn();
        out << hitClassName(static_cast<HitClass>(k)) << '\t' << (x ? "1 in " + std::to_string(*x) : "never")
            << '\t' << c.fraction();
        // Marks every class line when the odds treated the rows as independent.
        if (odds.independent) out << "\tindependent rows";
        out << '\n';
    }
    return 0;
}

// Counts what the active row filters keep: of all combinations, and of the real draws in the
// analysis window. There is one line per active filter and a final "all" line.
int printCoverage(const Options& options, const Environment& env, std::ostream& out, std::ostream& err) {
    if (options.command.size() != 1) throw UsageError{"coverage takes no arguments"};
    const auto program = startProgram(options, env, err);
    const TGenerationSettings settings = program->generation();
    const auto draws = program->draws().snapshot();
    const AnalysisWindow window = program->window();
    const FilterCoverage coverage = filterCoverage(*draws, window.start, window.end, settings);
    out << "filter\tcombinations kept\tcombinations\tdraws kept\tdraws\n";
    // Every line repeats the two totals beside that filter's kept counts.
    const auto line = [&](std::string_view name, std::uint64_t combinationsKept, std::uint64_t drawsKept) {
        out << name << '\t' << combinationsKept << '\t' << coverage.combinations.total << '\t' << drawsKept
            << '\t' << coverage.draws.total << '\n';
    };
    for (std::size_t f = 0; f < RowFilterCount; ++f) {
        const RowFilterEntry& filter = RowFilterTable[f];
        // Inactive filters are left out; "all" counts what every active filter keeps together.
        if (filter.active(settings)) line(filter.name, coverage.combinations.kept[f], coverage.draws.kept[f]);
    }
    line("all", coverage.combinations.allKept, coverage.draws.allKept);
    return 0;
}

// "settings": one line per setting, "NAME<TAB>VALUE<TAB>DEFAULT<TAB>VALUES<TAB>KEY<TAB>MEANING" (the
// value the stored settings, --defaults and --set give), in the order of the settings pages;
// --set takes the NAME (or the KEY, the control name of earlier versions).
int listSettings(const Options& options, const Environment& env, std::ostream& out, std::ostream&) {
    // --defaults passes no stored settings, so only the design values and --set apply. An unknown
    // --set name is a usage error, with exit status 2.
    if (options.command.size() != 1) throw UsageError{"settings takes no arguments"};
    app::StoredChoices chosen;
    try {
        chosen = app::readStoredChoices(options.defaults ? nullptr : env.settings, options.settings);
    } catch (const app::UnknownSettingError& e) {
        throw UsageError{e.what()};
    }
    for (const SettingDefinition& setting : settingTable()) {
        // These two keys are held outside the generation settings, so their values are read from
        // the choices directly.
        const int value = setting.key == "UpDown8"    ? chosen.rowsToCompute
                          : setting.key == "UpDown21" ? chosen.chanceRepetitions
                                                      : setting.valueIn(chosen.settings);
        // The VALUES column depends on the kind: "on|off", "min..max", or the choice names joined
        // by '|'. For a choice, the KEY column lists each choice's key, comma-separated, instead
        // of the setting's own key.
        std::string values, keys(setting.key);
        if (setting.kind == SettingKind::Switch) values = "on|off";
        if (setting.kind == SettingKind::Number)
            values = std::to_string(setting.minimum) + ".." + std::to_string(setting.maximum);
        if (setting.kind == SettingKind::Choice) {
            keys.clear();
            for (const SettingChoice& choice : setting.choices) {
                values += (values.empty() ? "" : "|") + std::string(choice.name);
                keys += (keys.empty() ? "" : ",") + std::string(choice.key);
            }
        }
        // The current value and the default are printed through the setting's own text form, the
        // same one --set accepts.
        out << setting.name << '\t' << setting.text(value) << '\t' << setting.text(setting.defaultValue())
            << '\t' << values << '\t' << keys << '\t' << setting.meaning << '\n';
    }
    checkWritten(out);
    return 0;
}

// Prints the count that writeLanguageTemplate returns, followed by " components".
int writeLanguageTemplate(const Options& options, const Environment&, std::ostream& out, std::ostream&) {
    if (options.command.size() != 2) throw UsageError{"language-template needs exactly one FOLDER"};
    out << app::writeLanguageTemplate(options.command[1]) << " components\n";
    return 0;
}

// The statistics by name: what each counts over the analysis window.
using Statistic = StatResult (*)(app::Program& program, const std::shared_ptr<const DrawList>& draws);
// Declared ahead so the table can hold this function under its own name. printStatistic compares
// the pointer to this one to pick its draw handling.
StatResult powerballOverdue(app::Program& program, const std::shared_ptr<const DrawList>& draws);

// Each statistic by name. Lambdas without captures convert to the Statistic pointer type. The same
// names, in this order, feed the bash completion.
const std::pair<const char*, Statistic> Statistics[] = {
    {"distribution",
     [](app::Program& p, const std::shared_ptr<const DrawList>& draws) {
         return p.caches().carried.numberDistribution(draws, p.window().start, p.window().end, p.messages());
     }},
    {"powerball",
     [](app::Program& p, const std::shared_ptr<const DrawList>& draws) {
         return p.caches().carried.powerballFrequency(draws, p.window().start, p.window().end, p.messages());
     }},
    {"overdue",
     [](app::Program& p, const std::shared_ptr<const DrawList>& draws) {
         return p.caches().carried.overdueNumbers(draws, p.window().start, p.window().end, p.messages());
     }},
    {"powerball-overdue", powerballOverdue},
    {"crosssum",
     [](app::Program& p, const std::shared_ptr<const DrawList>& draws) {
         return crossSumDistribution(*draws, p.window().start, p.window().end, p.messages());
     }},
    {"pairs",
     [](app::Program& p, const std::shared_ptr<const DrawList>& draws) -> StatResult {
         return groupStatistic(GroupKind::Pairs, *draws, p.window().start, p.window().end, p.messages());
     }},
    {"triples",
     [](app::Program& p, const std::shared_ptr<const DrawList>& draws) -> StatResult {
         return groupStatistic(GroupKind::Triples, *draws, p.window().start, p.window().end, p.messages());
     }},
    {"quads",
     [](app::Program& p, const std::shared_ptr<const DrawList>& draws) -> StatResult {
         return groupStatistic(GroupKind::Quadruples, *draws, p.window().start, p.window().end, p.messages());
     }},
    {"ticket",
     [](app::Program& p, const std::shared_ptr<const DrawList>&) {
         // Each row's five main numbers and its Powerball, in row order.
         std::vector<std::string> fields;
         // Takes the first six fields of each row, the five numbers and the Powerball, and leaves
         // out the extra field. The draws are not used.
         for (const RowTexts& row : p.ticket())
             fields.insert(fields.end(), row.begin(), row.begin() + 6);
         return ticketDistribution(fields, p.messages());
     }},
};

// A named function rather than a lambda, so that printStatistic can recognize this entry by its
// pointer.
StatResult powerballOverdue(app::Program& program, const std::shared_ptr<const DrawList>& draws) {
    return program.caches().carried.powerballOverdue(draws, program.window().start, program.window().end,
                                                     program.messages());
}

int printStatistic(const Options& options, const Environment& env, std::ostream& out, std::ostream& err) {
    // --csv is accepted only as the third word, after NAME.
    const bool csv = options.command.size() == 3 && options.command[2] == "--csv";
    if (options.command.size() != 2 && !csv) throw UsageError{"stats needs exactly one NAME (see --help)"};
    const std::string& name = options.command[1];
    // The name is looked up before the program starts, so an unknown name costs no file reading.
    const auto it = std::find_if(std::begin(Statistics), std::end(Statistics),
                                 [&](const auto& entry) { return name == entry.first; });
    if (it == std::end(Statistics)) throw UsageError{"unknown statistic \"" + name + "\" (see --help)"};
    const auto program = startProgram(options, env, err);
    std::shared_ptr<const DrawList> draws;
    // For this statistic, a draw file that cannot be read counts as no draws instead of failing.
    if (it->second == powerballOverdue) {
        // This statistic reports no file errors: without a readable file it counts no draw.
        try {
            draws = program->draws().snapshot();
        } catch (const std::exception&) {
            draws = std::make_shared<const DrawList>();
        }
    } else if (name != "ticket") {
        draws = program->draws().snapshot();
    }
    // The program's chart is filled by the statistic, and the bars, axis and title are printed
    // from it.
    StatSeries chart = program->chart();
    it->second(*program, draws).applyTo(chart);
    if (csv) {
        out << statBarsCsv(chart);
        return 0;
    }
    // X and Y are cut to whole numbers, one bar per line.
    for (const StatBar& bar : chart.Bars)
        out << static_cast<long long>(bar.X) << ' ' << static_cast<long long>(bar.Y) << '\n';
    if (chart.Axis.Automatic) {
        out << "axis auto\n";
    } else {
        // A fixed axis prints its minimum and maximum, cut to whole numbers.
        out << "axis " << static_cast<long long>(chart.Axis.Minimum) << ' '
            << static_cast<long long>(chart.Axis.Maximum) << '\n';
    }
    out << "title: " << chart.CategoryTitle << '\n';
    return 0;
}

// Declared ahead because the Commands table names them, while they read the table themselves.
int printUsage(const Options&, const Environment&, std::ostream& out, std::ostream&);
int printBashCompletion(const Options& options, const Environment&, std::ostream& out, std::ostream&);
int printHelp(const Options& options, const Environment& env, std::ostream& out, std::ostream& err);

// TARVIK_VERSION is a macro that is not defined in this file.
int printVersion(const Options&, const Environment&, std::ostream& out, std::ostream&) {
    out << "tarvik-cli " << TARVIK_VERSION << '\n';
    return 0;
}

// A command of the command line: its name, its lines in the help text and what runs it. A new
// command is a handler above and a row in this table; --help lists the rows in this order.
struct Command {
    // The exact word findCommand matches; a leading "-" marks --version and --help.
    const char* name;
    // Complete help lines, already indented and ending in a newline. printUsage and printHelp
    // print them as they are.
    const char* usage;
    // Called with the words that commandWords has already split.
    int (*run)(const Options& options, const Environment& env, std::ostream& out, std::ostream& err);
    // The options the command knows, separated by spaces; "--name=" takes a value.
    const char* options = "";
};

// The table's order is the order of --help, of the completion's command list, and of ties in the
// nearest-command suggestion.
const Command Commands[] = {
    {"import-csv",
     "  import-csv FILE     merge the draws of a CSV file (date,n1,n2,n3,n4,n5,powerball; - for\n"
     "                      the standard input) into Powerball.dat; nothing is written if any line\n"
     "                      is refused, unless --skip-refused; refused lines go to the error stream\n"
     "                      other games: a result file as players download it (the New York\n"
     "                      open-data layout, the UK layout, or columns found by their names);\n"
     "                      --preview shows how it maps and writes nothing, --skip-refused stores\n"
     "                      the accepted lines, --day-first/--month-first read dates such as 03/04/2020\n",
     importCsv, "--preview --skip-refused --day-first --month-first"},
    {"export-csv",
     "  export-csv [FILE]   write the draw history as CSV (standard output without FILE or with -)\n",
     exportCsv},
    {"stats",
     "  stats NAME [--csv]  print a statistic's bars (X Y), its value axis and its title; NAME is\n"
     "                      distribution, powerball, overdue, powerball-overdue, crosssum,\n"
     "                      pairs, triples, quads or ticket; --csv prints the bars as CSV\n"
     "                      (number,value) with a header line\n",
     printStatistic, "--csv"},
    {"compute",
     "  compute --seed N    compute the ticket from the lucky number N; prints the twelve rows as\n"
     "                      ticket-file lines and the final status text; other games: the rows\n"
     "                      as lines such as 8,10,14,45,59,5 (an empty line for a row not found);\n"
     "                      --avoid-popular X refuses rows more popular than X (see popularity);\n"
     "                      without it the stored setting (CheckBox32, UpDown20) decides\n",
     computeTicket, "--seed= --avoid-popular="},
    {"wheel",
     "  wheel --numbers N,N,... --guarantee T/M [--seed S] [--seconds X]\n"
     "                      the fewest rows over the numbers that guarantee T right whenever M\n"
     "                      of them are drawn (1 <= T <= M <= 5); prints the rows, then\n"
     "                      \"rows R bound B [best known K] guarantee T/M verified\" (or \"not\n"
     "                      verified\", exit 1), then what the active row filters leave of the\n"
     "                      guarantee; --seconds sets the search's work (X seconds at a fixed\n"
     "                      rate: the same seed and X give the same wheel on any machine); a\n"
     "                      wheel of more than 10000 rows is refused;\n"
     "                      other games: rows of the game's k numbers (1 <= T <= M <= k), and\n"
     "                      N,...+B,... gives the bonus numbers every row plays; a last line says\n"
     "                      how often M of the numbers are drawn at all (see wheel-chance)\n",
     computeWheel, "--numbers= --guarantee= --seed= --seconds="},
    {"wheel-chance",
     "  wheel-chance --numbers K --guarantee T/M --rows R\n"
     "                      the \"if\" of a wheel of R rows over K numbers: how often M of them are\n"
     "                      drawn at all, and how often R random rows have T right\n",
     wheelChanceCommand, "--numbers= --guarantee= --rows="},
    {"update",
     "  update [--server URL] [--proxy HOST:PORT] | update --all\n"
     "                      fetch the draws after the newest stored one from the draw server;\n"
     "                      other games: fetch the result file at URL (or the game's stored results\n"
     "                      address) and store the draws it adds, all or none; --all updates every\n"
     "                      game that has an address, one line each, exit status 1 if any failed\n",
     updateDraws, "--server= --proxy= --all"},
    {"backtest",
     "  backtest --from D --seed N [--baseline N] [--pdf FILE]\n"
     "                      replay the settings from date D with lucky number N; prints the report\n"
     "                      (and writes it as a PDF file with --pdf); --baseline N adds N random\n"
     "                      tickets of as many rows over the same draws, their 95 % range and whether\n"
     "                      the settings did better than chance\n"
     "                      other games: over the draws of the matrix in force on D, beside 200\n"
     "                      (or N) random tickets of as many rows, saying whether it beat chance\n",
     runAnalysis, "--from= --seed= --baseline= --pdf="},
    {"similarity",
     "  similarity --from D [--threshold N] [--pdf FILE]\n"
     "                      compare each draw from date D with the earlier and the next draws\n"
     "                      other games: by shared main numbers, beside what chance expects,\n"
     "                      and listing the pairs sharing N (default: all) or more\n",
     runAnalysis, "--from= --threshold= --pdf="},
    {"repair",
     "  repair              put the draw file's records in date order and remove damaged ones\n"
     "                      (dates outside 1996-05-23 .. today + 7 days, numbers outside 1..45,\n"
     "                      a main number twice, a second record of a date, a partial record);\n"
     "                      the original is kept beside it as Powerball.dat.bak; with --game, the\n"
     "                      game's draws (damaged or future records, a second draw of a date)\n",
     repairDraws},
    {"sheet",
     "  sheet --pdf FILE ROW...\n"
     "                      write the printable sheet of the ticket rows (ticket-file lines) as PDF,\n"
     "                      for the draw after the shown one\n",
     writeSheet, "--pdf="},
    {"check",
     "  check ROW...        score ticket rows (ticket-file lines such as 41,2,30,9,17,7,)\n"
     "                      against the shown draw\n",
     checkRows},
    {"odds",
     "  odds [ROW ...]      the chance, for one draw, of each hit class: for one row, or for at\n"
     "                      least one of the ticket rows given (ticket-file lines)\n",
     printOdds},
    {"coverage",
     "  coverage            what the row filters of the settings keep: of all 54979155\n"
     "                      combinations, and of the real draws in the analysis window;\n"
     "                      other games: of every combination of the era's matrix (with the\n"
     "                      picked bonus numbers), and of its draws up to the shown one\n",
     printCoverage},
    {"randomness",
     "  randomness [--era FROM]\n"
     "                      is the history random? chi-square tests of the draws of the era in\n"
     "                      force on FROM (default: today's): TEST<TAB>chi2<TAB>df<TAB>p a line\n"
     "                      (main-frequency, bonus-frequency, gaps, cross-sums), then what they show\n",
     printRandomness, "--era="},
    {"value",
     "  value [--jackpot J] [--sales S] [--cash SHARE] [--tax RATE] [ROW...]\n"
     "                      what the ticket's rows (an average row without) return on average: each\n"
     "                      class's chance times its prize, the jackpot J shared with the other\n"
     "                      winners S rows sold bring (more for a popular row), the break-even\n"
     "                      jackpot; ends with expected<TAB>X<TAB>cost<TAB>C. Prizes: the game's\n"
     "                      table, changed by prizes.ID in the program folder (lines such as\n"
     "                      \"5+1 jackpot\", \"4 100\", \"price 2.00\", \"jackpot 5000000\"); --cash takes\n"
     "                      that share (0..1) of the advertised jackpot, --tax that share of every prize\n",
     valueCommand, "--jackpot= --sales= --cash= --tax="},
    {"popularity",
     "  popularity ROW...   how many other players likely play each row: ROW<TAB>score a line, 1 for\n"
     "                      an average row, higher for more popular ones (the chance to win is the\n"
     "                      same; a win is shared with more players)\n",
     popularityCommand},
    {"ledger",
     "  ledger add --date D [--file TICKET] [--again] [ROW...] | paid --date D ROW AMOUNT\n"
     "         | list | export [FILE] | check\n"
     "                      the rows played: add them for the draw on D (from the rows or a ticket\n"
     "                      file; --again books rows booked for D already), enter what was paid\n"
     "                      for a win of the pool, list them with the net per game, export them\n"
     "                      as CSV (date,game,row,cost,class,won), check them against the stored\n"
     "                      draws (every command that stores draws does it too); without --game\n"
     "                      list and export show every game\n",
     ledgerCommand, "--date= --file= --again"},
    {"language-template",
     "  language-template FOLDER\n"
     "                      write the language index and the German language and message files\n"
     "                      from the program's own controls and messages (after adding a control)\n",
     writeLanguageTemplate},
    {"settings",
     "  settings            list the settings --set takes: name, value, default, values, the\n"
     "                      control name of earlier versions, and what the setting does\n",
     listSettings},
    {"games",
     "  games               list the games, one a line: ID, name and eras (FROM:kofN+bofM, \"supp\"\n"
     "                      for numbers from the main drum); the player's own come from *.game files\n",
     listGames},
    {"bash-completion", "  bash-completion     print the bash completion of these commands and options\n",
     printBashCompletion},
    {"help", "  help [COMMAND]      print this text, or a command's lines of it\n", printHelp},
    {"--version", "  --version           print the version\n", printVersion},
    {"--help", "  --help              print this text\n", printUsage},
};

// Prints the full help: the head, then each command's usage lines.
int printUsage(const Options&, const Environment&, std::ostream& out, std::ostream&) {
    out << usageHead();
    for (const Command& command : Commands)
        out << command.usage;
    return 0;
}

// An exact, case-sensitive match. It returns null when no command has that name.
const Command* findCommand(const std::string& name) {
    const auto command = std::find_if(std::begin(Commands), std::end(Commands),
                                      [&](const Command& c) { return name == c.name; });
    return command == std::end(Commands) ? nullptr : command;
}

// "help" alone prints everything, "help NAME" prints that command's lines, and more words are
// refused.
int printHelp(const Options& options, const Environment& env, std::ostream& out, std::ostream& err) {
    if (options.command.size() == 1) return printUsage(options, env, out, err);
    if (options.command.size() > 2) throw UsageError{"help takes at most one COMMAND"};
    const Command* command = findCommand(options.command[1]);
    if (!command) throw UsageError{"unknown command \"" + options.command[1] + "\" (see --help)"};
    out << command->usage;
    return 0;
}

// Whether the command knows `option`, and whether it takes a value.
std::optional<bool> knownOption(const Command& command, const std::string& option) {
    // Example: with "--seed= --avoid-popular=", "--seed" gives true, "--x" gives nothing, and with
    // "--csv", "--csv" gives false.
    std::istringstream known(command.options);
    for (std::string word; known >> word;) {
        const bool value = word.back() == '=';
        if (value) word.pop_back();
        if (word == option) return value;
    }
    return std::nullopt;
}

// The words after the command, with each "--name=value" of an option it knows split into its name
// and value. A word that looks like an option and is none of the command's is refused, so that it
// is never taken for a file name or a row.
std::vector<std::string> commandWords(const Command& command, const std::vector<std::string>& given) {
    // The command word itself is kept as the first word.
    std::vector<std::string> words{given.front()};
    for (std::size_t i = 1; i < given.size(); ++i) {
        const std::string& word = given[i];
        // A '-' followed by a digit is not an option, so negative numbers pass as plain words. "-"
        // alone also passes, as the standard input.
        const bool optionLike =
            word.size() > 1 && word[0] == '-' && !std::isdigit(static_cast<unsigned char>(word[1]));
        if (!optionLike) {
            words.push_back(word);
            continue;
        }
        const auto equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const auto value = knownOption(command, name);
        // Refused when the command does not know the name, or when "--name=value" is given to an
        // option that takes no value, such as "--csv=1".
        if (!value || (equals != std::string::npos && !*value))
            throw UsageError{std::string(command.name) + ": unknown option \"" + word +
                             "\" (see tarvik-cli help " + command.name + ")"};
        words.push_back(name);
        // "--seed=7" becomes "--seed", "7". A value-taking option without '=' at the end of the
        // words is pushed alone, and the handler reports the missing value.
        if (equals != std::string::npos) {
            words.push_back(word.substr(equals + 1));
        } else if (*value && i + 1 < given.size()) {
            words.push_back(given[++i]); // the value, whatever it looks like
        }
    }
    return words;
}

// The completion after --game: the games of the folder --dir names, when it names one.
constexpr const char* GameCompletion =
    "        --game)\n"
    "            local dir=() j\n"
    "            for ((j = 1; j < cword; j++)); do\n"
    "                [[ ${words[j]} == --dir ]] && dir=(--dir \"${words[j + 1]}\")\n"
    "                [[ ${words[j]} == --dir=* ]] && dir=(\"${words[j]}\")\n"
    "            done\n"
    "            COMPREPLY=($(compgen -W \"$(\"${words[0]}\" \"${dir[@]}\" games 2>/dev/null | cut -f1)\" "
    "-- \"$cur\"))\n"
    "            return ;;\n";

// The bash completion of the command line, written from the command table, so that every command
// and option is offered as it stands.
int printBashCompletion(const Options& options, const Environment&, std::ostream& out, std::ostream&) {
    // Prints a bash completion function built from the Commands, Statistics, settings and language
    // tables.
    if (options.command.size() != 1) throw UsageError{"bash-completion takes no arguments"};
    // valueOptions starts with the global value options. Each command option ending in '=' is
    // added unless the text already contains it, so the script can tell when the previous word
    // expects a value.
    std::string names, valueOptions = "--dir --today --start --end --set --language --game", perCommand;
    for (const Command& command : Commands) {
        names += std::string(names.empty() ? "" : " ") + command.name;
        std::string words;
        std::istringstream known(command.options);
        for (std::string word; known >> word;) {
            if (word.back() == '=') {
                word.pop_back();
                if (valueOptions.find(word) == std::string::npos) valueOptions += ' ' + word;
            }
            words += (words.empty() ? "" : " ") + word;
        }
        // Only commands with options get a case line; the others leave the offered word list
        // empty.
        if (!words.empty())
            perCommand += std::string("        ") + command.name + ") offered='" + words + "' ;;\n";
    }
    // The statistic names come from the table. The bonus names in the script are written as
    // literals.
    std::string statistics;
    for (const auto& statistic : Statistics)
        statistics += std::string(statistics.empty() ? "" : " ") + statistic.first;
    // --set offers the settings by name, each ready for its value.
    std::string settingNames;
    for (const SettingDefinition& setting : settingTable())
        settingNames += (settingNames.empty() ? "" : " ") + std::string(setting.name) + "=";
    // languageCodes(" ") gives "a, b c"; removing the commas leaves the word list "a b c".
    std::string languagesList = languageCodes(" ");
    languagesList.erase(std::remove(languagesList.begin(), languagesList.end(), ','), languagesList.end());
    // The script first completes the value of the previous word. It then skips global options and
    // their values to find the command word, and offers either the global words and command names
    // or that command's own options.
    out << "# bash completion for tarvik-cli (written by tarvik-cli bash-completion)\n\n"
           "_tarvik_cli() {\n"
           "    local cur prev words cword\n"
           "    _init_completion || return\n\n"
           "    case $prev in\n"
           "        --dir | language-template) _filedir -d; return ;;\n"
           "        --language) COMPREPLY=($(compgen -W '"
        << languagesList << "' -- \"$cur\")); return ;;\n"
        << GameCompletion
        << "        ledger) COMPREPLY=($(compgen -W 'add paid list export check' -- \"$cur\")); return ;;\n"
           "        import-csv | export-csv | --pdf) _filedir; return ;;\n"
           "        stats) COMPREPLY=($(compgen -W '"
        << statistics
        << " bonus bonus-overdue bonus2 bonus2-overdue' -- \"$cur\")); return ;;\n"
           "        help) COMPREPLY=($(compgen -W '"
        << names
        << "' -- \"$cur\")); return ;;\n"
           "        --set) compopt -o nospace; COMPREPLY=($(compgen -W '"
        << settingNames
        << "' -- \"$cur\")); "
           "return ;;\n"
           "    esac\n"
           "    case \" "
        << valueOptions
        << " \" in *\" $prev \"*) return ;; esac\n\n"
           "    # The command, once given, decides what follows.\n"
           "    local i command= offered=\n"
           "    for ((i = 1; i < cword; i++)); do\n"
           "        case ${COMP_WORDS[i]} in\n"
           "            --dir | --today | --start | --end | --set | --language | --game) ((i++)) ;;\n"
           "            -*) ;;\n"
           "            *) command=${COMP_WORDS[i]}; break ;;\n"
           "        esac\n"
           "    done\n"
           "    case $command in\n"
           "        '') offered='--dir --today --start --end --defaults --set --language --game "
        << names << "' ;;\n"
        << perCommand
        << "    esac\n"
           // --help once: the commands' list holds it already.
           "    COMPREPLY=($(compgen -W \"$offered${command:+ --help}\" -- \"$cur\"))\n"
           "} &&\n"
           "    complete -F _tarvik_cli tarvik-cli\n";
    checkWritten(out);
    return 0;
}

// The steps that turn one name into the other: letters put in, left out or changed.
std::size_t editDistance(std::string_view a, std::string_view b) {
    // Computes the Levenshtein distance with a single row of the table. For example, "statz" and
    // "stats" are 1 apart, by one changed letter.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // diagonal keeps the previous row's value at j − 1 before it is overwritten.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // row[j] + 1 leaves out a letter of a, row[j − 1] + 1 puts one in, and the diagonal
            // changes or keeps a letter.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// "unknown option" for what looks like one, "unknown command" otherwise, with the nearest command
// when one is a slip away ("statz": stats).
std::string unknownCommandText(const std::string& name) {
    // Anything starting with '-' is called an option, and no near command is suggested for it.
    if (name.starts_with("-")) return "unknown option \"" + name + "\" (see --help)";
    const Command* nearest = nullptr;
    // Only distances 1 and 2 are suggested. Because the comparison is strict, a tie keeps the
    // command that comes first in the table.
    std::size_t distance = 3;
    for (const Command& command : Commands) {
        // --version and --help are never suggested.
        if (std::string_view(command.name).starts_with("-")) continue;
        if (const std::size_t d = editDistance(name, command.name); d < distance) {
            distance = d;
            nearest = &command;
        }
    }
    return "unknown command \"" + name + "\"" +
           (nearest ? std::string(" (did you mean ") + nearest->name + "? see --help)"
                    : std::string(" (see --help)"));
}

// Whether the command goes to the commands of the other games when --game names one (those that
// work on no draws, and those that serve every game by themselves, do not).
bool followsTheGame(const Command& command) {
    // These commands run their own handler even when --game names another game.
    for (const char* own : {"games", "settings", "help", "--version", "--help", "language-template",
                            "bash-completion", "randomness", "value", "popularity", "ledger", "wheel-chance"})
        if (std::string_view(command.name) == own) return false;
    return true;
}

// The order of steps matters. The options are parsed, the folder is protected, and the command is
// found. A missing --dir folder is refused except for --help, --version and help. "COMMAND --help"
// is answered before the command's words are split, and the other games are dispatched before the
// handler runs.
int runCommandLine(const std::vector<std::string>& args, const Environment& env, std::ostream& out,
                   std::ostream& err) {
    try {
        const Options options = parseOptions(args, env);
        // Called only when a folder is set.
        if (!options.folder.empty()) protectProgramFolder(options.folder);
        if (options.command.empty()) throw UsageError{"no command given (see --help)"};
        // "-h" is an alias for "--help" as a command word.
        const std::string name = options.command[0] == "-h" ? "--help" : options.command[0];
        const Command* command = findCommand(name);
        if (!command) throw UsageError{unknownCommandText(name)};
        std::error_code missing;
        // Checked only when --dir was given. The error_code overload keeps a failed check from
        // throwing.
        if (options.folderGiven && !std::filesystem::is_directory(options.folder, missing) &&
            !std::string_view(command->name).starts_with("-") && std::string_view(command->name) != "help")
            throw std::runtime_error("--dir: the folder \"" + options.folder + "\" does not exist");
        // "COMMAND --help" prints the command's lines of the help.
        if (std::any_of(options.command.begin() + 1, options.command.end(),
                        [](const std::string& word) { return word == "--help" || word == "-h"; }))
            return printHelp({.command = {"help", command->name}}, env, out, err);
        // A copy, so the command's split words replace the raw ones without changing the parsed
        // options.
        Options given = options;
        given.command = commandWords(*command, options.command);
        // Only a game other than the original, and only a command that follows the game, goes to
        // the game runner.
        if (!given.game.empty() && given.game != OriginalGameId && followsTheGame(*command))
            return runGameCommand(given, env, out, err);
        return command->run(given, env, out, err);
    } catch (const UsageError& e) {
        err << "tarvik-cli: " << e.message << '\n';
        return 2;
    } catch (const std::exception& e) {
        err << "tarvik-cli: " << e.what() << '\n';
        return 1;
    }
}

} // namespace

int run(const std::vector<std::string>& args, const Environment& env, std::ostream& out, std::ostream& err) {
    // Exceptions are handled inside runCommandLine, so a status always comes back here.
    const int code = runCommandLine(args, env, out, err);
    // Output that could not be written (a full disk, a closed pipe) fails every command that
    // would otherwise have succeeded.
    out.flush();
    // The output check applies only to a successful run; a nonzero status is returned as it is.
    if (!out && code == 0) {
        err << "tarvik-cli: Cannot write to the standard output\n";
        return 1;
    }
    return code;
}

} // namespace tarvik::cli
