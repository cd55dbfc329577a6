#include "cli/Cli.h"

#include "app/ProgramFolder.h"
#include "draws/DrawCsv.h"
#include "draws/DrawDate.h"
#include "draws/FileError.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace tarvik::cli {
namespace {

constexpr const char* Usage =
    "Usage: tarvik-cli [--dir FOLDER] [--today YYYY-MM-DD] COMMAND\n"
    "\n"
    "Options:\n"
    "  --dir FOLDER        the program folder (default: the program's own)\n"
    "  --today YYYY-MM-DD  the date taken as today (default: the system date)\n"
    "\n"
    "Commands:\n"
    "  import-csv FILE     merge the draws of a CSV file (date,n1,n2,n3,n4,n5,powerball)\n"
    "                      into Powerball.dat; nothing is written if any line is rejected\n"
    "  export-csv [FILE]   write the draw history as CSV (standard output without FILE)\n"
    "  --version           print the version\n"
    "  --help              print this text\n";

struct UsageError {
    std::string message;
};

struct Options {
    std::string folder;
    int today = 0;
    std::vector<std::string> command;
};

Options parseOptions(const std::vector<std::string>& args, const Environment& env) {
    Options options{env.defaultProgramFolder, env.systemToday, {}};
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--dir" || arg == "--today") {
            if (i + 1 >= args.size()) throw UsageError{arg + " needs a value"};
            const std::string& value = args[++i];
            if (arg == "--dir") {
                if (value.empty()) throw UsageError{"--dir needs a folder"};
                options.folder = app::withTrailingSeparator(value);
            } else {
                const auto date = parseIsoDate(value);
                if (!date) throw UsageError{"--today: invalid date \"" + value + "\" (expected YYYY-MM-DD)"};
                options.today = *date;
            }
        } else {
            break;
        }
    }
    options.command.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    return options;
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError(path, "open", lastSystemError());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw FileError(path, "read", lastSystemError());
    return text.str();
}

int importCsv(const Options& options, std::ostream& out) {
    if (options.command.size() != 2) throw UsageError{"import-csv needs exactly one FILE"};
    const auto parsed = parseDrawCsv(readWholeFile(options.command[1]));
    DrawHistory history(options.folder + "Powerball.dat");
    const DrawList stored = history.exists() ? *history.snapshot() : DrawList{};
    auto merge = mergeDraws(stored, parsed);

    auto rejected = parsed.rejected;
    rejected.insert(rejected.end(), merge.rejected.begin(), merge.rejected.end());
    std::stable_sort(rejected.begin(), rejected.end(), [](const auto& a, const auto& b) { return a.line < b.line; });

    out << merge.added << " added, " << merge.alreadyPresent << " already present, " << rejected.size()
        << " rejected\n";
    for (const auto& r : rejected) out << "line " << r.line << ": " << r.reason << '\n';
    if (!rejected.empty()) return 1;
    if (merge.added > 0 || !history.exists()) history.rewrite(history.path().string() + "~", merge.merged);
    return 0;
}

int exportCsv(const Options& options, std::ostream& out) {
    if (options.command.size() > 2) throw UsageError{"export-csv takes at most one FILE"};
    DrawHistory history(options.folder + "Powerball.dat");
    const auto records = history.snapshot();
    if (options.command.size() == 1) {
        writeDrawCsv(out, *records);
        out.flush();
        return 0;
    }
    const std::string& target = options.command[1];
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    if (!file) throw FileError(target, "create", lastSystemError());
    writeDrawCsv(file, *records);
    file.close();
    if (!file) throw FileError(target, "write to", lastSystemError());
    return 0;
}

} // namespace

int run(const std::vector<std::string>& args, const Environment& env, std::ostream& out, std::ostream& err) {
    try {
        const Options options = parseOptions(args, env);
        if (options.command.empty()) throw UsageError{"no command given (see --help)"};
        const std::string& name = options.command[0];
        if (name == "--help" || name == "-h") {
            out << Usage;
            return 0;
        }
        if (name == "--version") {
            out << "tarvik-cli 1.1\n";
            return 0;
        }
        if (name == "import-csv") return importCsv(options, out);
        if (name == "export-csv") return exportCsv(options, out);
        throw UsageError{"unknown command \"" + name + "\" (see --help)"};
    } catch (const UsageError& e) {
        err << "tarvik-cli: " << e.message << '\n';
        return 2;
    } catch (const std::exception& e) {
        err << "tarvik-cli: " << e.what() << '\n';
        return 1;
    }
}

} // namespace tarvik::cli
