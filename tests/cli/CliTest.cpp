/*
 * Drives the command-line front end through run(), giving it argument lists and capturing its exit
 * code, standard output and error stream as strings. Most tests first build a draw history in a
 * fresh temporary folder by importing the bundled Powerball CSV for 1996 to 2013. They then run a
 * command against that folder and compare the printed text either with expected text or with
 * counts taken independently from the same CSV. The cases treat exit code 2 as a usage error and 1
 * as a failure of the work itself. The Environment handed to run carries a fixed today of
 * 2013-03-01 unless --today overrides it, and it can carry an HTTP client so that updates run
 * without a network.
 */
#include "cli/Cli.h"

#include "draws/DrawDate.h"
#include "draws/DrawRecord.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <set>
#include <sstream>

namespace tarvik::cli {
namespace {

// Everything one call of run() produced: its exit code and the full text of each of its two
// streams.
struct CliRun {
    int code;
    std::string out, err;
};

// Runs the command line with both streams captured in memory and today fixed at 2013-03-01, the
// date the import checks treat as today; tests that need another day pass --today on the command
// line instead.
CliRun runCli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = run(args, Environment{"/nonexistent/", serialFromCivil({2013, 3, 1})}, out, err);
    return {code, out.str(), err.str()};
}

// Writes records as a raw draw file. Each record is encoded into its own TDrawRecord::Size slot in
// the order given, so an empty list gives an empty file, and out-of-order or invalid records reach
// the file exactly as built.
void writeDraws(const std::filesystem::path& file, const std::vector<TDrawRecord>& records) {
    std::string bytes(records.size() * TDrawRecord::Size, '\0');
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].encode(reinterpret_cast<std::uint8_t*>(bytes.data()) + i * TDrawRecord::Size);
    test::writeFile(file, bytes);
}

// Builds a record whose date and first number vary; the export in the repair test shows such a
// record with n2..n5 of 12,23,34,45 and a Powerball of 6.
TDrawRecord record(double date, std::uint8_t first) {
    TDrawRecord r;
    r.Date = date;
    r.Numbers = {first, 12, 23, 34, 45, 0, 6, 0};
    return r;
}

// The full history this suite imports. Its own bytes are also the expected export, so importing it
// and exporting again must reproduce the file exactly.
const std::string HistoryCsv = std::string(TARVIK_TEST_DATA_DIR) + "/au-powerball-1996-2013.csv";

// The codes of --language, in its help and its error, are those of the language table.
TEST(Cli, LanguageCodesComeFromTheLanguageTable) {
    // An unknown code fails before --help is handled, with exit code 2 and the list of known codes
    // in the message.
    const auto unknown = runCli({"--language", "xx", "--help"});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.err,
              "tarvik-cli: --language: unknown language \"xx\" (de, en, fr, es, it, ru, pt, cn, in)\n");
    EXPECT_NE(runCli({"--help"})
                  .out.find("  --language CODE     the language of texts, sheets and reports: de, en, "
                            "fr, es, it, ru, pt,\n                      cn or in (default: en, "
                            "whatever the window uses)\n\nCommands:\n"),
              std::string::npos);
    // A known code lets --help succeed.
    EXPECT_EQ(runCli({"--language", "cn", "--help"}).code, 0);
}

TEST(Cli, ImportThenExportGivesBackTheHistory) {
    test::TempDir dir;
    // A fresh folder holds no draw file, so every line of the CSV counts as new.
    const auto first = runCli({"--dir", dir.path().string(), "import-csv", HistoryCsv});
    EXPECT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, "876 added, 0 already present, 0 rejected\n");
    // The draw file holds exactly 876 times 32 bytes, one fixed-size slot for each imported draw.
    EXPECT_EQ(std::filesystem::file_size(dir / "Powerball.dat"), 876u * 32);

    // Without a file name, export writes to the standard output.
    const auto exported = runCli({"--dir", dir.path().string(), "export-csv"});
    EXPECT_EQ(exported.code, 0);
    EXPECT_EQ(exported.out, test::readFile(HistoryCsv));

    // "-" is the standard output, as for every game: no file of that name.
    const auto dash = runCli({"--dir", dir.path().string(), "export-csv", "-"});
    EXPECT_EQ(dash.out, exported.out);
    EXPECT_FALSE(std::filesystem::exists(dir / "-"));

    // Importing the same file again matches each stored draw, so nothing is added and nothing is
    // rejected.
    const auto again = runCli({"--dir", dir.path().string(), "import-csv", HistoryCsv});
    EXPECT_EQ(again.out, "0 added, 876 already present, 0 rejected\n");

    // Export to a named file writes the same text that went to the standard output.
    EXPECT_EQ(runCli({"--dir", dir.path().string(), "export-csv", (dir / "out.csv").string()}).code, 0);
    EXPECT_EQ(test::readFile(dir / "out.csv"), test::readFile(HistoryCsv));
}

TEST(Cli, ARejectedLineWritesNothing) {
    test::TempDir dir;
    test::writeFile(dir / "in.csv",
                    "date,n1,n2,n3,n4,n5,powerball\n2013-02-07,1,2,3,4,5,6\n2013-02-14,1,2,3,4,99,6\n");
    const auto result = runCli({"--dir", dir.path().string(), "import-csv", (dir / "in.csv").string()});
    // One refused line stops the whole import: exit code 1, nothing on the standard output, and no
    // draw file is created.
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out, "");
    const std::string file = (dir / "in.csv").string();
    EXPECT_EQ(result.err,
              "tarvik-cli: " + file + ", line 3: number \"99\" is not a whole number from 1 to 45\n" +
                  "tarvik-cli: nothing written: 1 lines refused (--skip-refused leaves them out)\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "Powerball.dat"));
}

// The command line prints its reports; it leaves no report file in the program folder.
TEST(Cli, AnAnalysisLeavesNoReportFileBehind) {
    test::TempDir dir;
    ASSERT_EQ(runCli({"--dir", dir.path().string(), "import-csv", HistoryCsv}).code, 0);
    // Both commands run with --defaults; each must print a report and leave no Test.rtf in the
    // folder.
    const std::vector<std::vector<std::string>> commands = {
        {"backtest", "--from", "2013-02-14", "--seed", "4711"},
        {"similarity", "--from", "2013-02-14"},
    };
    for (const auto& command : commands) {
        auto args = std::vector<std::string>{"--dir", dir.path().string(), "--defaults"};
        args.insert(args.end(), command.begin(), command.end());
        const auto written = runCli(args);
        EXPECT_EQ(written.code, 0) << written.err;
        EXPECT_NE(written.out, "") << command[0];
        EXPECT_FALSE(std::filesystem::exists(dir / "Test.rtf")) << command[0];
    }
}

TEST(Cli, ChecksRowsAgainstTheShownDraw) {
    test::TempDir dir;
    ASSERT_EQ(runCli({"--dir", dir.path().string(), "import-csv", HistoryCsv}).code, 0);
    // Without --end the rows are checked against the newest draw, here 28 February 2013 with 3 5
    // 14 24 44 and Powerball 5.
    const auto newest =
        runCli({"--dir", dir.path().string(), "check", "44,3,14,5,24,5,", "1,2,3,4,6,9,", ",,,,,,"});
    EXPECT_EQ(newest.code, 0) << newest.err;
    // Each row is printed sorted, then its class, then the sum of its five numbers. The first row
    // has all five and the Powerball, and 3+5+14+24+44 gives 90. The row 1,2,3,4,6,9 matches only
    // 3, so its class is 1, and 1+2+3+4+6 gives 16. The empty row leaves both fields empty.
    EXPECT_EQ(newest.out, "Thu 28.02.13    3  5  14  24  44   PB: 5\n"
                          "Quersumme: 90\n"
                          "3,5,14,24,44,5,\t5 + BP\t90\n"
                          "1,2,3,4,6,9,\t1\t16\n"
                          ",,,,,,\t\t\n");

    // The draw of 4 January 2001, looked up from the 1st.
    const auto older =
        runCli({"--dir", dir.path().string(), "--end", "2001-01-01", "check", "13,25,31,36,37,44,"});
    // The sum is 13+25+31+36+37, which gives 142.
    EXPECT_EQ(older.out, "Thu 04.01.01    13  25  31  36  37 PB:44\n"
                         "Quersumme: 142\n"
                         "13,25,31,36,37,44,\t5 + BP\t142\n");

    // check needs at least one row, and an --end before the first draw leaves no draw to check
    // against; both are usage errors.
    EXPECT_EQ(runCli({"--dir", dir.path().string(), "check"}).code, 2);
    EXPECT_EQ(runCli({"--dir", dir.path().string(), "--end", "1990-01-01", "check", "1,2,3,4,5,6,"}).code, 2);
}

// Counts taken straight from the CSV text, to compare with what the program prints.
struct HistoryCounts {
    // Each map is keyed by ball number, except crossSums, which is keyed by the sum of the five
    // main numbers. pairs counts the draws holding both n and n+1, and lastSeen is the 1-based
    // index of the latest draw that held the number.
    std::map<int, int> numbers, powerballs, crossSums, pairs, lastSeen;
    int draws = 0;
};

// Reads the CSV directly, skips its header, and counts the draws dated after from and up to to;
// the yyyy-mm-dd dates compare correctly as plain strings.
HistoryCounts countHistory(const std::string& from, const std::string& to) {
    HistoryCounts counts;
    std::istringstream csv(test::readFile(HistoryCsv));
    std::string line;
    std::getline(csv, line); // header
    while (std::getline(csv, line)) {
        const std::string date = line.substr(0, 10);
        if (date <= from || date > to) continue; // the window of these statistics starts after `from`
        int values[6];
        // Skips the 10-character date and its comma, then reads the five main numbers followed by
        // the Powerball.
        std::sscanf(line.c_str() + 11, "%d,%d,%d,%d,%d,%d", &values[0], &values[1], &values[2], &values[3],
                    &values[4], &values[5]);
        ++counts.draws;
        int sum = 0;
        // The five main numbers as a set, so the neighbour test below is a lookup.
        std::set<int> drawn(values, values + 5);
        for (int k = 0; k < 5; ++k) {
            ++counts.numbers[values[k]];
            sum += values[k];
            counts.lastSeen[values[k]] = counts.draws;
        }
        // For n = 44 this tests 44 together with 45, the highest number.
        for (int n = 1; n <= 44; ++n)
            counts.pairs[n] += drawn.count(n) && drawn.count(n + 1) ? 1 : 0;
        ++counts.powerballs[values[5]];
        ++counts.crossSums[sum];
    }
    return counts;
}

// Reads whitespace-separated integer pairs as bar position and height. Extraction stops at the
// first token that is not an integer, so only the leading run of pairs is read; a repeated
// position keeps its last height.
std::map<int, int> bars(const std::string& printed) {
    std::map<int, int> result;
    std::istringstream in(printed);
    int x = 0, y = 0;
    while (in >> x >> y)
        result[x] = y;
    return result;
}

TEST(Cli, StatisticsMatchCountsTakenFromTheHistory) {
    test::TempDir dir;
    ASSERT_EQ(runCli({"--dir", dir.path().string(), "import-csv", HistoryCsv}).code, 0);
    // The same window that countHistory is given below, in the date form the program takes.
    const std::vector<std::string> window = {"--dir", dir.path().string(), "--start", "2005-01-06",
                                             "--end", "2010-12-30"};
    auto stats = [&](const char* name) {
        auto args = window;
        args.insert(args.end(), {"stats", name});
        const auto result = runCli(args);
        EXPECT_EQ(result.code, 0) << result.err;
        return result.out;
    };
    const HistoryCounts counts = countHistory("2005-01-06", "2010-12-30");
    // Makes sure the window really spans years of draws, so the comparisons below are not
    // trivially empty.
    ASSERT_GT(counts.draws, 300);

    const auto overdue = bars(stats("overdue"));
    const auto crossSums = bars(stats("crosssum"));
    const auto pairs = bars(stats("pairs"));
    for (int n = 1; n <= 45; ++n) {
        // Overdue is the number of draws since the number last came up, plus one. With 300 draws
        // and a last sighting at draw 298 the bar is 3; a number never drawn in the window shows
        // 301.
        EXPECT_EQ(overdue.at(n), counts.draws - (counts.lastSeen.count(n) ? counts.lastSeen.at(n) : 0) + 1)
            << n;
        if (n <= 44) {
            // Only 44 neighbour pairs exist, since 45 has no n+1.
            EXPECT_EQ(pairs.at(n), counts.pairs.at(n)) << n;
        }
    }
    // Each sum that occurred must carry its counted height; sums that never occurred are not
    // checked here.
    for (const auto& [sum, count] : counts.crossSums)
        EXPECT_EQ(crossSums.at(sum), count) << sum;
    // The printed bars start at the smallest sum that actually occurred in the window.
    EXPECT_EQ(crossSums.begin()->first, counts.crossSums.begin()->first);

    // The number distribution and the Powerball frequency count the draw on the start date too.
    const HistoryCounts withStart = countHistory("2005-01-05", "2010-12-30");
    const std::string distribution = stats("distribution");
    const auto numbers = bars(distribution);
    const auto powerballs = bars(stats("powerball"));
    for (int n = 1; n <= 45; ++n) {
        EXPECT_EQ(numbers.at(n), withStart.numbers.at(n)) << n;
        // A Powerball never drawn in the window must still show a bar of zero.
        EXPECT_EQ(powerballs.at(n), (withStart.powerballs.count(n) ? withStart.powerballs.at(n) : 0)) << n;
    }
    // The distribution header states the draw count, and that count must also include the start
    // date's draw.
    EXPECT_NE(distribution.find("title: Zahlenverteilung     Ziehungen: " + std::to_string(withStart.draws) +
                                "    Quersumme: "),
              std::string::npos)
        << distribution;
    // The quads statistic only has to announce an automatic axis here.
    EXPECT_NE(stats("quads").find("axis auto\n"), std::string::npos);
    // An unknown statistic is a usage error.
    EXPECT_EQ(runCli({"stats", "median"}).code, 2);

    // --csv: a header line, then the same bars as number,value lines and nothing else.
    auto args = window;
    args.insert(args.end(), {"stats", "distribution", "--csv"});
    const auto csv = runCli(args);
    ASSERT_EQ(csv.code, 0) << csv.err;
    std::string expected = "number,value\n";
    for (int n = 1; n <= 45; ++n)
        expected += std::to_string(n) + ',' + std::to_string(withStart.numbers.at(n)) + '\n';
    EXPECT_EQ(csv.out, expected);
    // Swapping --csv for --svg, which stats does not take, is a usage error.
    args.back() = "--svg";
    EXPECT_EQ(runCli(args).code, 2);
}

TEST(Cli, ComputesTheSameTicketForTheSameSeed) {
    test::TempDir dir;
    ASSERT_EQ(runCli({"--dir", dir.path().string(), "import-csv", HistoryCsv}).code, 0);
    // A fixed seed with fixed settings must give the same ticket on each run.
    const std::vector<std::string> args = {"--dir", dir.path().string(), "--defaults", "--set",  "UpDown8=4",
                                           "--set", "RadioButton3=1",    "compute",    "--seed", "4711"};
    const auto first = runCli(args);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(runCli(args).out, first.out);
    std::istringstream lines(first.out);
    std::string line, last;
    int filled = 0, count = 0;
    while (std::getline(lines, line)) {
        if (++count <= 12) filled += line != ",,,,,," ? 1 : 0;
        last = line;
    }
    EXPECT_EQ(count, 13);
    // With these settings exactly four of the twelve rows are filled.
    EXPECT_EQ(filled, 4);
    EXPECT_EQ(last, "Tipps wurden neu berechnet");

    // An unknown control name, a check-box value that is not a number, a seed that is not a
    // number, and compute without --seed are each a usage error.
    for (const auto& bad :
         {std::vector<std::string>{"--set", "UpDown99=1", "compute", "--seed", "1"},
          std::vector<std::string>{"--set", "CheckBox1=yes", "compute", "--seed", "1"},
          std::vector<std::string>{"compute", "--seed", "x"}, std::vector<std::string>{"compute"}}) {
        auto full = std::vector<std::string>{"--dir", dir.path().string()};
        full.insert(full.end(), bad.begin(), bad.end());
        EXPECT_EQ(runCli(full).code, 2) << bad[1];
    }
}

// Asked to avoid popular rows, by the option or by the stored setting, the original game's
// computation keeps none above the limit, as the popularity command scores them.
TEST(Cli, ComputeAvoidsPopularRowsAboveTheLimit) {
    test::TempDir dir;
    const std::string folder = dir.path().string();
    ASSERT_EQ(runCli({"--dir", folder, "import-csv", HistoryCsv}).code, 0);
    const auto compute = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"--dir", folder, "--defaults"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runCli(args);
    };
    // Seed 2 computes a row with popularity 3.63 when free.
    const CliRun free = compute({"compute", "--seed", "2"});
    // A limit of 1 must change that ticket, since the free one holds a row scoring 3.63.
    const CliRun avoiding = compute({"compute", "--seed", "2", "--avoid-popular", "1"});
    ASSERT_EQ(avoiding.code, 0) << avoiding.err;
    EXPECT_NE(avoiding.out, free.out);
    // Setting the two stored controls gives the same ticket as the option does.
    EXPECT_EQ(compute({"--set", "CheckBox32=1", "--set", "UpDown20=1", "compute", "--seed", "2"}).out,
              avoiding.out);

    // Feeds the computed rows back to the popularity command, at most 12 of them after the three
    // fixed arguments.
    std::vector<std::string> scoring = {"--dir", folder, "popularity"};
    std::istringstream lines(avoiding.out);
    for (std::string line; std::getline(lines, line) && scoring.size() < 15;)
        if (std::isdigit(static_cast<unsigned char>(line[0]))) scoring.push_back(line); // a row found
    const CliRun scores = runCli(scoring);
    ASSERT_EQ(scores.code, 0) << scores.err;
    std::istringstream scored(scores.out);
    int rows = 0;
    // Each scored line ends with its score after a tab, and no score may be above the limit of 1.
    for (std::string line; std::getline(scored, line); ++rows)
        EXPECT_LE(std::stod(line.substr(line.find('\t') + 1)), 1.0) << line;
    // One scored line must come back for each row handed over.
    EXPECT_EQ(rows + 3, static_cast<int>(scoring.size()));
    EXPECT_GT(rows, 0);

    // A zero limit, a word, 1e7, and the option with no value are each refused.
    for (const char* bad : {"0", "x", "1e7"})
        EXPECT_EQ(compute({"compute", "--seed", "1", "--avoid-popular", bad}).code, 2) << bad;
    EXPECT_EQ(compute({"compute", "--seed", "1", "--avoid-popular"}).code, 2);
}

TEST(Cli, WheelPrintsProvenRowsTheSameForTheSameSeed) {
    test::TempDir dir;
    ASSERT_EQ(runCli({"--dir", dir.path().string(), "import-csv", HistoryCsv}).code, 0);
    // "2 if 2" over 10 numbers reaches its bound of 6 rows, so the search ends the same way
    // however busy the machine is.
    const std::vector<std::string> args = {"--dir",       dir.path().string(),
                                           "--defaults",  "wheel",
                                           "--numbers",   "3,7,12,18,22,27,31,36,40,44",
                                           "--guarantee", "2/2",
                                           "--seed",      "9"};
    // The same seed must reproduce the same rows.
    const auto first = runCli(args);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(runCli(args).out, first.out);
    std::istringstream lines(first.out);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);)
        all.push_back(line);
    // Six rows, then the summary line, then the filter line.
    ASSERT_EQ(all.size(), 8u) << first.out;
    const std::set<int> chosen = {3, 7, 12, 18, 22, 27, 31, 36, 40, 44};
    std::set<std::pair<int, int>> pairs;
    // Each row must be five sorted numbers from the chosen ten; its 10 pairs are collected so the
    // pair set can be checked afterwards.
    for (std::size_t r = 0; r < 6; ++r) {
        std::vector<int> row;
        std::istringstream fields(all[r]);
        for (std::string field; std::getline(fields, field, ',');)
            row.push_back(std::stoi(field));
        ASSERT_EQ(row.size(), 5u) << all[r];
        EXPECT_TRUE(std::is_sorted(row.begin(), row.end())) << all[r];
        for (std::size_t a = 0; a < 5; ++a) {
            EXPECT_TRUE(chosen.count(row[a])) << all[r];
            for (std::size_t b = a + 1; b < 5; ++b)
                pairs.insert({row[a], row[b]});
        }
    }
    EXPECT_EQ(pairs.size(), 45u); // every pair of the ten numbers is in a row
    // The summary gives the row count, the bound and the best known size, here all 6, and says the
    // 2/2 guarantee was verified.
    EXPECT_EQ(all[6], "rows 6 bound 6 best known 6 guarantee 2/2 verified");
    // The last line says how many of the 45 pairs would still be covered once the filters refuse
    // rows.
    EXPECT_EQ(all[7].rfind("filters refuse ", 0), 0u) << all[7];
    EXPECT_NE(all[7].find(" of 45 2-subsets still covered ("), std::string::npos) << all[7];

    // Seventeen numbers "3 if 3": the best known size beside the wheel's.
    auto seventeen = args;
    // Index 5 is the --numbers value and index 7 the --guarantee value in args.
    seventeen[5] = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17";
    seventeen[7] = "3/3";
    const auto best = runCli(seventeen);
    EXPECT_NE(best.out.find("\nrows 68 bound 68 best known 68 guarantee 3/3 verified\n"), std::string::npos)
        << best.out;

    // A wheel beyond the most rows is refused before the program starts, with its size.
    std::string all45 = "1";
    for (int n = 2; n <= 45; ++n)
        all45 += "," + std::to_string(n);
    const auto huge =
        runCli({"--dir", dir.path().string(), "wheel", "--numbers", all45, "--guarantee", "5/5"});
    EXPECT_EQ(huge.code, 2);
    EXPECT_EQ(huge.err,
              "tarvik-cli: wheel: 45 numbers need at least 1221759 rows for 5/5, more than the 10000 "
              "a wheel may have\n");
    EXPECT_EQ(huge.out, "");

    // Four numbers, a repeated number, 46, a guarantee of 4/3, zero seconds, and a missing
    // guarantee are each refused, with a message naming wheel.
    for (const auto& bad :
         {std::vector<std::string>{"wheel", "--numbers", "1,2,3,4", "--guarantee", "2/2"},
          std::vector<std::string>{"wheel", "--numbers", "1,2,3,4,4", "--guarantee", "2/2"},
          std::vector<std::string>{"wheel", "--numbers", "1,2,3,4,46", "--guarantee", "2/2"},
          std::vector<std::string>{"wheel", "--numbers", "1,2,3,4,5", "--guarantee", "4/3"},
          std::vector<std::string>{"wheel", "--numbers", "1,2,3,4,5", "--guarantee", "2/2", "--seconds", "0"},
          std::vector<std::string>{"wheel", "--numbers", "1,2,3,4,5"}}) {
        auto full = std::vector<std::string>{"--dir", dir.path().string()};
        full.insert(full.end(), bad.begin(), bad.end());
        const auto result = runCli(full);
        EXPECT_EQ(result.code, 2) << bad[2];
        EXPECT_NE(result.err.find("wheel"), std::string::npos) << result.err;
    }
}

// With --language the outcome and the reasons are in that language, as the window says them.
TEST(Cli, ImportReasonsInTheLanguageGiven) {
    test::TempDir dir;
    // Copies the source tree's data/land folder into the program folder before asking for German
    // output.
    std::filesystem::copy(TARVIK_SOURCE_DIR "/data/land", dir / "land");
    test::writeFile(dir / "in.csv", "2013-02-07,1,2,3,4,5,6\n2013-02-14,1,2,3,4,99,6\n2013-02-21,1,2,3\n");
    const auto result =
        runCli({"--dir", dir.path().string(), "--language", "de", "import-csv", (dir / "in.csv").string()});
    EXPECT_EQ(result.code, 1);
    // Here the outcome and each reason go to the standard output. The count still shows one good
    // line, yet the closing sentence and the missing draw file confirm that nothing was stored.
    EXPECT_EQ(result.out, "1 neu, 0 schon vorhanden, 2 abgelehnt\n"
                          "Zeile 2: Zahl \"99\" ist keine ganze Zahl von 1 bis 45\n"
                          "Zeile 3: 7 Felder erwartet (Datum,n1,n2,n3,n4,n5,Powerball), 4 gefunden\n"
                          "Es wurde nichts übernommen.\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "Powerball.dat"));
}

TEST(Cli, ImportsEveryLineEndAndChecksTheDates) {
    test::TempDir dir;
    const std::string in = (dir / "in.csv").string();
    // CR alone, CR LF and LF.
    test::writeFile(in, "date,n1,n2,n3,n4,n5,powerball\r2013-02-14,1,2,3,4,5,6\r\n2013-02-21,1,2,3,4,5,7\n"
                        "2013-02-28,1,2,3,4,5,8\r");
    auto result = runCli({"--dir", dir.path().string(), "import-csv", in});
    EXPECT_EQ(result.out, "3 added, 0 already present, 0 rejected\n");
    EXPECT_EQ(result.code, 0);

    // Before the first draw, after today (2013-03-01 here, or --today).
    test::writeFile(in, "1996-05-22,1,2,3,4,5,6\n1996-05-23,1,2,3,4,5,6\n2013-03-02,1,2,3,4,5,6\n");
    result = runCli({"--dir", dir.path().string(), "import-csv", in});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err,
              "tarvik-cli: " + in +
                  ", line 1: the date \"1996-05-22\" is before the first draw (1996-05-23)\n" +
                  "tarvik-cli: " + in + ", line 3: the date \"2013-03-02\" is after today (2013-03-01)\n" +
                  "tarvik-cli: nothing written: 2 lines refused (--skip-refused leaves them out)\n");
    // Once today moves on, only the 1996-05-22 line is refused.
    result = runCli({"--dir", dir.path().string(), "--today", "2099-01-01", "import-csv", in});
    EXPECT_NE(result.err.find("nothing written: 1 lines refused"), std::string::npos) << result.err;

    // An empty file, or a header alone, holds no history: refused, as for every game.
    for (const char* text : {"", "date,n1,n2,n3,n4,n5,powerball\n"}) {
        test::writeFile(in, text);
        result = runCli({"--dir", dir.path().string(), "import-csv", in});
        EXPECT_EQ(result.code, 1);
        EXPECT_EQ(result.err,
                  "tarvik-cli: " + in + ": no draws in it (date,n1,n2,n3,n4,n5,powerball a line)\n");
    }
}

TEST(Cli, EchoesTheFirst20RejectedLinesEscapedThenACount) {
    test::TempDir dir;
    // One overlong line plus 29 lines whose bad date carries an escape sequence make 30 refused
    // lines.
    std::string text = std::string(100000, ',') + "\n"; // a line far over the limit
    for (int i = 0; i < 29; ++i)
        text += "2013-01-0\x1b[31m,1,2,3,4,5,6\n";
    test::writeFile(dir / "in.csv", text);
    const auto result = runCli({"--dir", dir.path().string(), "import-csv", (dir / "in.csv").string()});
    EXPECT_EQ(result.code, 1);
    // The escape byte is echoed as the text \x1b, so no raw control byte reaches the error stream.
    EXPECT_EQ(result.err.find('\x1b'), std::string::npos);
    std::istringstream lines(result.err);
    std::vector<std::string> printed;
    for (std::string line; std::getline(lines, line);)
        printed.push_back(line);
    // The output is 20 echoed lines, one line for the 10 more, and the summary: 22 in all.
    ASSERT_EQ(printed.size(), 22u) << result.err;
    const std::string file = "tarvik-cli: " + (dir / "in.csv").string();
    EXPECT_EQ(printed[0], file + ", line 1: the line is longer than 1024 characters");
    EXPECT_EQ(printed[1], file + ", line 2: invalid date \"2013-01-0\\x1b[31m\" (expected yyyy-mm-dd)");
    EXPECT_EQ(printed[20], "tarvik-cli: ... and 10 more refused lines");
    EXPECT_EQ(printed[21], "tarvik-cli: nothing written: 30 lines refused (--skip-refused leaves them out)");
}

TEST(Cli, ExportNeverDestroysTheHistoryAndReportsWriteErrors) {
    test::TempDir dir;
    ASSERT_EQ(runCli({"--dir", dir.path().string(), "import-csv", HistoryCsv}).code, 0);
    const std::string before = test::readFile(dir / "Powerball.dat");
    // A symbolic link pointing at the draw file must be refused just as the draw file itself is.
    std::filesystem::create_symlink(dir / "Powerball.dat", dir / "link.csv");
    for (const auto& target : {dir / "Powerball.dat", dir / "link.csv"}) {
        const auto result = runCli({"--dir", dir.path().string(), "export-csv", target.string()});
        EXPECT_EQ(result.code, 1);
        EXPECT_NE(result.err.find("it is the draw file itself"), std::string::npos) << result.err;
    }
    // Both refusals leave the draw file byte for byte as it was.
    EXPECT_EQ(test::readFile(dir / "Powerball.dat"), before);

    // An output that cannot be written is a failure.
    std::ostringstream err;
    // A stream built without a buffer has badbit set, so each write to it fails.
    std::ostream broken(nullptr);
    // Export to a failing standard output ends with exit code 1 and names the standard output in
    // the error.
    EXPECT_EQ(run({"--dir", dir.path().string(), "export-csv"}, Environment{"/nonexistent/", 0}, broken, err),
              1);
    EXPECT_NE(err.str().find("Cannot write to the standard output"), std::string::npos) << err.str();
    std::ostringstream err2;
    // An import whose report cannot be printed also fails with exit code 1.
    EXPECT_EQ(run({"--dir", dir.path().string(), "import-csv", HistoryCsv},
                  Environment{"/nonexistent/", serialFromCivil({2013, 3, 1})}, broken, err2),
              1);
}

TEST(Cli, AnUpdateThatReachesNoServerFails) {
    test::TempDir dir;
    ASSERT_EQ(runCli({"--dir", dir.path().string(), "import-csv", HistoryCsv}).code, 0);
    // No server answers at this address; the update still reports 0 draws added before failing
    // with the connection message.
    const auto result = runCli(
        {"--dir", dir.path().string(), "--today", "2013-03-20", "update", "--server", "http://127.0.0.1:9"});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out, "0 draws added\n");
    EXPECT_NE(result.err.find("keine Verbindung zum Server \"http://127.0.0.1:9\": no network access"),
              std::string::npos)
        << result.err;
}

// A server that answers "not found" for every week asked stores nothing and says why; one that
// has none of the weeks asked for says so.
TEST(Cli, AnUpdateThatFindsNoDrawFails) {
    // Answers every request with the status held in status, a matching status line, and no body.
    struct Answers : app::HttpClient {
        int status = 404;
        app::HttpResponse get(const app::HttpRequest&) override {
            return app::HttpAnswer{status, "HTTP/1.1 " + std::to_string(status), "", std::nullopt};
        }
    } http;
    test::TempDir dir;
    std::ostringstream out, err;
    // Builds the history first through run with no client set, so the update below starts from a
    // history ending 28.02.2013.
    ASSERT_EQ(run({"--dir", dir.path().string(), "import-csv", HistoryCsv},
                  Environment{"/nonexistent/", serialFromCivil({2013, 3, 1})}, out, err),
              0);
    Environment env{"/nonexistent/", serialFromCivil({2013, 3, 1})};
    env.http = &http;
    // With the history ending 28.02.2013 and today 20.03.2013, two weeks are asked, the first
    // being 07.03.2013. A 404 ends the update at that first week, while a 200 that carries nothing
    // usable ends with the two-weeks message.
    const std::pair<int, const char*> cases[] = {
        {404, "tarvik-cli: Die Aktualisierung hat nichts geladen: keine brauchbare Antwort vom Server "
              "\"http://draws.example\": der Server antwortete mit dem Fehler 404; nichts wurde geladen; "
              "angefragt war die Ziehung vom 07.03.2013\n"},
        {200, "tarvik-cli: no draws found on http://draws.example for the 2 weeks asked\n"},
    };
    for (const auto& [status, message] : cases) {
        http.status = status;
        // Clears both streams so that each case is compared only on its own output.
        out.str("");
        err.str("");
        const int code = run({"--dir", dir.path().string(), "--today", "2013-03-20", "update", "--server",
                              "http://draws.example"},
                             env, out, err);
        EXPECT_EQ(code, 1);
        EXPECT_EQ(out.str(), "0 draws added\n");
        EXPECT_EQ(err.str(), message);
    }
}

// A damaged history is reported; the analyses end on it (an empty one with a message);
// `repair` mends the file and keeps the original.
TEST(Cli, ADamagedHistoryIsReportedAndRepaired) {
    test::TempDir dir;
    const std::string folder = dir.path().string();
    // An empty draw file makes the analysis fail with the no-draws message.
    writeDraws(dir / "Powerball.dat", {});
    auto result = runCli({"--dir", folder, "similarity", "--from", "2000-01-06"});
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("Die Ziehungsdatei enthält keine Ziehungen."), std::string::npos) << result.err;

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The list holds three good dates out of order, a NaN date, two huge dates, a number 46 and a
    // date in 2099. Record 3, dated 35215, is older than 35222 just before it, which is the damage
    // reported.
    const std::vector<TDrawRecord> damaged = {
        record(35208, 1), record(35222, 2),  record(35215, 3),  record(nan, 4),
        record(1e308, 5), record(-1e308, 6), record(35229, 46), record(serialFromCivil({2099, 1, 1}), 7)};
    writeDraws(dir / "Powerball.dat", damaged);
    const std::string original = test::readFile(dir / "Powerball.dat");
    // Each analysis stops at the first fault found and names it by its 1-based record position.
    for (const char* command : {"backtest", "similarity"}) {
        result = runCli({"--dir", folder, command, "--from", "1996-05-23",
                         std::string(command) == "backtest" ? "--seed" : "--threshold", "5"});
        // The analysis ends; the damage is reported on the error stream.
        EXPECT_NE(
            result.err.find("Powerball.dat\" ist fehlerhaft: Datensatz 3 ist älter als der Datensatz davor."),
            std::string::npos)
            << result.err;
    }
    // Repair drops the five unusable records, leaves the three good ones in date order as the
    // export shows, and keeps the old file as Powerball.dat.bak.
    result = runCli({"--dir", folder, "repair"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.out.find("5 records removed"), std::string::npos) << result.out;
    EXPECT_EQ(test::readFile(dir / "Powerball.dat.bak"), original);
    const auto exported = runCli({"--dir", folder, "export-csv"});
    EXPECT_EQ(exported.out, "date,n1,n2,n3,n4,n5,powerball\n1996-05-23,1,12,23,34,45,6\n"
                            "1996-05-30,3,12,23,34,45,6\n1996-06-06,2,12,23,34,45,6\n");
    EXPECT_TRUE(exported.err.empty()) << exported.err;
    // A second repair finds nothing left to do.
    EXPECT_EQ(runCli({"--dir", folder, "repair"}).out, "The draw file is sound; nothing to repair\n");
}

TEST(Cli, PrintsTheOddsOfARowAndOfATicket) {
    // With no row given, the output gives the odds of one row for each prize class, as a rounded
    // "1 in" figure and as a reduced fraction.
    const auto one = runCli({"odds"});
    EXPECT_EQ(one.code, 0) << one.err;
    EXPECT_EQ(one.out, "5+PB\t1 in 54979155\t1/54979155\n"
                       "5\t1 in 1249526\t4/4998105\n"
                       "4+PB\t1 in 274896\t40/10995831\n"
                       "4\t1 in 6248\t160/999621\n"
                       "3+PB\t1 in 7049\t520/3665277\n"
                       "3\t1 in 160\t2080/333207\n"
                       "2+PB\t1 in 556\t19760/10995831\n"
                       "1+PB\t1 in 120\t91390/10995831\n"
                       "PB\t1 in 84\t73112/6108795\n");
    // The same numbers with two Powerballs: twice the "5+PB", and "5" with any Powerball.
    const auto two = runCli({"odds", "1,2,3,4,5,6,", "5,4,3,2,1,7,"});
    EXPECT_EQ(two.code, 0) << two.err;
    EXPECT_NE(two.out.find("5+PB\t1 in 27489578\t2/54979155\n5\t1 in 1221759\t1/1221759\n"),
              std::string::npos)
        << two.out;
    // A repeated number and a row of only five fields are usage errors.
    EXPECT_EQ(runCli({"odds", "1,2,3,4,4,6,"}).code, 2);
    EXPECT_EQ(runCli({"odds", "1,2,3,4,5,"}).code, 2);
}

// Settings by name: the list shows what --set gives, and a name sets what its control name sets.
TEST(Cli, SettingsGoByTheirNamesAndTheControlNamesStillWork) {
    test::TempDir dir;
    ASSERT_EQ(runCli({"--dir", dir.path().string(), "import-csv", HistoryCsv}).code, 0);
    // The list shows each setting as its name, its current value, and further tab-separated fields
    // that include its range or choices and the control names behind it.
    const auto listed = runCli({"--dir", dir.path().string(), "--defaults", "--set", "maxOverlap=4", "--set",
                                "powerballMode=overdue", "settings"});
    ASSERT_EQ(listed.code, 0) << listed.err;
    EXPECT_NE(listed.out.find("maxOverlap\t4\t2\t0..5\tUpDown3\t"), std::string::npos) << listed.out;
    EXPECT_NE(
        listed.out.find("powerballMode\toverdue\trandom\trandom|rarest|overdue\tRadioButton1,RadioButton2,"
                        "RadioButton3\t"),
        std::string::npos)
        << listed.out;
    const auto compute = [&](std::vector<std::string> sets) {
        std::vector<std::string> args = {"--dir", dir.path().string(), "--defaults"};
        for (const std::string& set : sets)
            args.insert(args.end(), {"--set", set});
        args.insert(args.end(), {"compute", "--seed", "4711"});
        return runCli(args).out;
    };
    // Names and control names must give the same ticket, and these settings must give a ticket
    // different from the defaults.
    EXPECT_EQ(compute({"maxOverlap=4", "powerballMode=rarest", "forcePair=on"}),
              compute({"UpDown3=4", "RadioButton2=1", "CheckBox8=1"}));
    EXPECT_NE(compute({"maxOverlap=4", "powerballMode=rarest", "forcePair=on"}), compute({}));
}

TEST(Cli, CoverageCountsEachActiveFilterAndAll) {
    test::TempDir dir;
    ASSERT_EQ(runCli({"--dir", dir.path().string(), "import-csv", HistoryCsv}).code, 0);
    // Uses the same window as countHistory, with forcePair switched on and CheckBox4 switched off.
    const auto result = runCli({"--dir", dir.path().string(), "--defaults", "--start", "2005-01-06", "--end",
                                "2010-12-30", "--set", "forcePair=on", "--set", "CheckBox4=0", "coverage"});
    ASSERT_EQ(result.code, 0) << result.err;
    const HistoryCounts counts = countHistory("2005-01-06", "2010-12-30");
    std::istringstream lines(result.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "filter\tcombinations kept\tcombinations\tdraws kept\tdraws");
    std::vector<std::string> names;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string name;
        unsigned long long kept = 0, total = 0, drawsKept = 0, draws = 0;
        // Each line holds the filter name, the combinations it keeps, all 54979155 combinations
        // (1,221,759 five-number rows times 45 Powerballs), the window's draws it keeps, and all
        // draws in the window.
        fields >> name >> kept >> total >> drawsKept >> draws;
        names.push_back(name);
        EXPECT_EQ(total, 54979155u) << line;
        EXPECT_EQ(draws, static_cast<unsigned long long>(counts.draws)) << line;
        EXPECT_LE(kept, total) << line;
        EXPECT_LE(drawsKept, draws) << line;
        if (name == "crossSum") {
            EXPECT_EQ(kept, 54566910u) << line; // sums 50..200: all but 9,161 of the 1,221,759, times 45
        }
    }
    // The defaults and the pair, in the order of the row search, without the last draw; each named
    // as --set switches it.
    EXPECT_EQ(names, (std::vector<std::string>{"forcePair", "noGroups", "crossSum", "limitSecondLastDraw",
                                               "limitThirdLastDraw", "noHistoryHit", "noRecentHit", "all"}));
    // coverage takes no argument.
    EXPECT_EQ(runCli({"--dir", dir.path().string(), "coverage", "x"}).code, 2);
}

TEST(Cli, ReportsUsageAndFileErrors) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {{}, 2, "no command"},
        {{"frobnicate"}, 2, "unknown command \"frobnicate\" (see --help)"},
        {{"statz"}, 2, "unknown command \"statz\" (did you mean stats? see --help)"},
        {{"--frobnicate", "stats"}, 2, "unknown option \"--frobnicate\" (see --help)"},
        {{"--today", "2013-02-30", "export-csv"}, 2, "--today: invalid date"},
        {{"--dir"}, 2, "--dir needs a value"},
        {{"import-csv"}, 2, "import-csv needs exactly one FILE"},
        {{"--dir", "/nonexistent", "export-csv"}, 1, "--dir: the folder \"/nonexistent/\" does not exist"},
        {{"import-csv", "/nonexistent/in.csv"}, 1, "Cannot open \"/nonexistent/in.csv\""},
    };
    // Each error must be a single line that contains the message.
    for (const Case& c : cases) {
        const auto result = runCli(c.args);
        EXPECT_EQ(result.code, c.code) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    // Version and help go to the standard output.
    EXPECT_EQ(runCli({"--version"}).out, "tarvik-cli 1.1.0\n");
    EXPECT_NE(runCli({"--help"}).out.find("import-csv FILE"), std::string::npos);
}

// A command's help, "--name=value" and option-looking words the command does not know.
TEST(Cli, ReadsHelpAndOptionsTheUsualWays) {
    test::TempDir dir;
    ASSERT_EQ(runCli({"--dir", dir.path().string(), "import-csv", HistoryCsv}).code, 0);
    const std::string exportHelp =
        "  export-csv [FILE]   write the draw history as CSV (standard output without FILE or with -)\n";
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string out; // the start of the standard output
        std::string err; // a part of the error stream
    };
    const Case cases[] = {
        {{"export-csv", "--help"}, 0, exportHelp, ""},
        {{"export-csv", "-h"}, 0, exportHelp, ""},
        {{"help", "export-csv"}, 0, exportHelp, ""},
        {{"help"}, 0, "Usage: tarvik-cli", ""},
        {{"help", "frobnicate"}, 2, "", "unknown command \"frobnicate\""},
        {{"export-csv", "--bogus"}, 2, "", "export-csv: unknown option \"--bogus\""},
        {{"stats", "distribution", "--csv=1"}, 2, "", "unknown option \"--csv=1\""},
        {{"--dir=" + dir.path().string(), "--end=2001-01-01", "check", "13,25,31,36,37,44,"},
         0,
         "Thu 04.01.01    13  25  31  36  37 PB:44\n",
         ""},
        {{"--dir", dir.path().string(), "--today=2013-02-30", "check", "1,2,3,4,5,6,"},
         2,
         "",
         "--today: invalid"},
        {{"--dir", dir.path().string(), "compute", "--seed=7"}, 0, "", ""},
        // A row without its trailing comma, and rows that cannot be scored.
        {{"--dir", dir.path().string(), "check", "1,2,3,4,6,9"}, 0, "", ""},
        {{"--dir", dir.path().string(), "check", "1,2,3,4,5,6,", "abc"},
         1,
         "",
         "tarvik-cli: check: row 2 \"abc\" is not a ticket row"},
        {{"--dir", dir.path().string(), "check", "1,2,x,4,5,6,"},
         1,
         "",
         "\"x\" is not a number from 1 to 45"},
        {{"--dir", dir.path().string(), "check", "1,2,3,4,5,46,"}, 1, "", "\"46\" is not a number"},
        {{"--dir", dir.path().string(), "check", "1,2,3,4,5,6,7,8"}, 1, "", "is not a ticket row"},
        {{"odds", "1,2,3,4,5,6"}, 0, "5+PB\t1 in 54979155\t", ""},
    };
    // Only the start of the standard output is compared, and the expected error text need only
    // occur; a success must print no error text at all.
    for (const Case& c : cases) {
        const auto result = runCli(c.args);
        const std::string said = ::testing::PrintToString(c.args);
        EXPECT_EQ(result.code, c.code) << said << result.err;
        EXPECT_EQ(result.out.substr(0, c.out.size()), c.out) << said;
        EXPECT_NE(result.err.find(c.err), std::string::npos) << said << result.err;
        if (c.code == 0) {
            EXPECT_EQ(result.err, "") << said;
        }
    }
    // --help after export-csv was read as help, not as the name of a file to write.
    EXPECT_FALSE(std::filesystem::exists("--help"));
    // The row without its comma scores as the row with it.
    const auto withComma = runCli({"--dir", dir.path().string(), "check", "1,2,3,4,6,9,"});
    EXPECT_EQ(runCli({"--dir", dir.path().string(), "check", "1,2,3,4,6,9"}).out, withComma.out);
}

// The seconds of a wheel search are read with a point under a locale that writes a comma.
TEST(Cli, ReadsNumbersTheSameUnderEveryLocale) {
    // Saves the numeric locale to restore it later, since the setting is global to the process.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE"))
        GTEST_SKIP() << "no German locale on this machine";
    test::TempDir dir;
    const auto result = runCli({"--dir", dir.path().string(), "--defaults", "wheel", "--numbers",
                                "1,2,3,4,5,6", "--guarantee", "3/3", "--seconds", "0.5"});
    // Restored before any check, so later tests run under the old locale.
    std::setlocale(LC_NUMERIC, previous.c_str());
    // Under a comma locale, 0.5 must still be read as half a second and not refused.
    EXPECT_EQ(result.err.find("--seconds"), std::string::npos) << result.err;
    EXPECT_EQ(result.code, 0) << result.err;
}

TEST(Cli, TheBacktestsChanceBaselineFollowsTheReportItLeavesAlone) {
    test::TempDir dir;
    ASSERT_EQ(runCli({"--dir", dir.path().string(), "import-csv", HistoryCsv}).code, 0);
    const std::vector<std::string> args = {"--dir",  dir.path().string(), "--defaults", "backtest",
                                           "--from", "2013-01-31",        "--seed",     "4711"};
    // Runs the same backtest twice, once plain and once with a chance baseline of 30 tickets.
    const auto plain = runCli(args);
    ASSERT_EQ(plain.code, 0) << plain.err;
    auto withBaseline = args;
    withBaseline.insert(withBaseline.end(), {"--baseline", "30"});
    const auto compared = runCli(withBaseline);
    ASSERT_EQ(compared.code, 0) << compared.err;
    // The report with the baseline starts with the plain report unchanged and only appends the
    // chance section.
    EXPECT_EQ(compared.out.rfind(plain.out, 0), 0u);
    const std::string added = compared.out.substr(plain.out.size());
    EXPECT_EQ(added.rfind("\nChance: 30 random tickets of as many rows over the same ", 0), 0u) << added;
    EXPECT_NE(added.find("\nclass\tsettings\tchance mean\tchance 95 %\tverdict\n5+PB\t"), std::string::npos);
    EXPECT_NE(added.find("\nThe settings did "), std::string::npos);
    // The run with the baseline repeats exactly with the same seed.
    EXPECT_EQ(runCli(withBaseline).out, compared.out);
    // Zero baseline tickets is a usage error.
    withBaseline.back() = "0";
    EXPECT_EQ(runCli(withBaseline).code, 2);
}

TEST(Cli, TheOriginalGamesLedgerNamesClassesAsItsCheckDoes) {
    test::TempDir dir;
    ASSERT_EQ(runCli({"--dir", dir.path().string(), "import-csv", HistoryCsv}).code, 0);
    // Adds two rows dated to the 28.02.2013 draw of 3 5 14 24 44 with Powerball 5. The first row
    // holds all of it; the second matches only 3 and 5 plus the Powerball, which the export names
    // 2+PB.
    const auto added = runCli({"--dir", dir.path().string(), "ledger", "add", "--date", "2013-02-28",
                               "3,5,14,24,44,5", "3,5,9,10,11,5"});
    ASSERT_EQ(added.code, 0) << added.err;
    // Each entry holds the date, the game, the row as one quoted field, a cost of 0.95, the class
    // and an empty won field.
    EXPECT_EQ(runCli({"--dir", dir.path().string(), "ledger", "export"}).out,
              "date,game,row,cost,class,won\n"
              "2013-02-28,au-powerball-1996,\"3,5,14,24,44,5\",0.95,5+PB,\n"
              "2013-02-28,au-powerball-1996,\"3,5,9,10,11,5\",0.95,2+PB,\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "Powerball.ledger"));
    // value prints the classes of a row with their odds and ends with an expected line.
    const auto value = runCli({"--dir", dir.path().string(), "value", "3,5,14,24,44,5"});
    ASSERT_EQ(value.code, 0) << value.err;
    EXPECT_NE(value.out.find("\n5+PB\t1 in 54979155\tjackpot\t"), std::string::npos) << value.out;
    EXPECT_NE(value.out.find("\nexpected\t"), std::string::npos);
}

} // namespace
} // namespace tarvik::cli
