// The command line's outputs on the real history and on two small odd draw files, as the program
// gave them before its faster lookups, statistics and analyses: any change shows up here.
#include "cli/Cli.h"
#include "draws/DrawDate.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sstream>

namespace tarvik::cli {
namespace {

struct PinnedCommand {
    std::vector<std::string> args;
    std::string expected; // standard output, then "rc=" and the exit code
};

struct PinFile {
    std::string today;
    std::string history; // a draw file of tests/data/pins to start with; empty: none
    std::vector<PinnedCommand> commands;
};

PinFile readPins(const std::string& name) {
    std::istringstream in(test::readFile(std::string(TARVIK_TEST_DATA_DIR) + "/pins/" + name));
    PinFile pins;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("# today ", 0) == 0) {
            pins.today = line.substr(8);
        } else if (line.rfind("# history ", 0) == 0) {
            pins.history = line.substr(10);
        } else if (line.rfind("$ ", 0) == 0) {
            PinnedCommand command;
            std::istringstream words(line.substr(2));
            for (std::string word; words >> word;) {
                const auto at = word.find("@DATA@");
                if (at != std::string::npos) word.replace(at, 6, TARVIK_TEST_DATA_DIR);
                command.args.push_back(word);
            }
            pins.commands.push_back(std::move(command));
        } else if (!pins.commands.empty()) {
            pins.commands.back().expected += line + "\n";
        }
    }
    return pins;
}

void checkPins(const std::string& name) {
    const PinFile pins = readPins(name);
    ASSERT_FALSE(pins.commands.empty()) << name;
    test::TempDir dir;
    if (!pins.history.empty())
        std::filesystem::copy_file(std::string(TARVIK_TEST_DATA_DIR) + "/pins/" + pins.history,
                                   dir / "Powerball.dat");
    for (const PinnedCommand& command : pins.commands) {
        std::vector<std::string> args = {"--dir", dir.path().string(), "--today", pins.today, "--defaults"};
        args.insert(args.end(), command.args.begin(), command.args.end());
        std::ostringstream out, err;
        const int code = run(args, Environment{"/nonexistent/", serialFromCivil({2013, 3, 1})}, out, err);
        std::string said;
        for (const auto& word : command.args)
            said += word + " ";
        EXPECT_EQ(out.str() + "rc=" + std::to_string(code) + "\n", command.expected) << name << ": " << said;
    }
}

TEST(CliPins, RealHistory) {
    checkPins("real-history.txt");
}

TEST(CliPins, DrawsOutOfOrderWithRepeatsZerosAndLargeBytes) {
    checkPins("unsorted-odd-draws.txt");
}

TEST(CliPins, DrawsInOrderWithRepeatsZerosAndLargeBytes) {
    checkPins("sorted-odd-draws.txt");
}

} // namespace
} // namespace tarvik::cli
