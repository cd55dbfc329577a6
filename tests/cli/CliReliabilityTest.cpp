#include "cli/Cli.h"
#include "draws/DrawDate.h"
#include "support/FakePorts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sstream>
#include <streambuf>

namespace tarvik::cli {
namespace {

const std::string HistoryCsv = std::string(TARVIK_TEST_DATA_DIR) + "/au-powerball-1996-2013.csv";

Environment environment(app::HttpClient* http = nullptr) {
    Environment env{"/nonexistent/", serialFromCivil({2013, 3, 1})};
    env.http = http;
    return env;
}

// Standard output on a full disk or a closed pipe: it takes nothing.
class FailingBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// No command reports success when its output could not be written.
TEST(CliReliability, AnOutputThatCannotBeWrittenFailsEveryCommand) {
    test::TempDir dir;
    std::ostringstream quiet;
    ASSERT_EQ(run({"--dir", dir.path().string(), "import-csv", HistoryCsv}, environment(), quiet, quiet), 0);
    const std::string folder = dir.path().string();
    const std::vector<std::vector<std::string>> commands = {
        {"--help"},
        {"odds", "1,2,3,4,5,6"},
        {"--dir", folder, "stats", "distribution"},
        {"--dir", folder, "coverage"},
        {"--dir", folder, "check", "1,2,3,4,5,6,"},
        {"--dir", folder, "compute", "--seed", "7"},
        {"--dir", folder, "wheel", "--numbers", "1,2,3,4,5,6,7", "--guarantee", "3/3"},
        {"--dir", folder, "similarity", "--from", "2012-06-07"},
    };
    for (const auto& args : commands) {
        FailingBuffer failing;
        std::ostream out(&failing);
        std::ostringstream err;
        EXPECT_EQ(run(args, environment(), out, err), 1) << args.back();
        EXPECT_NE(err.str().find("Cannot write to the standard output"), std::string::npos)
            << args.back() << ": " << err.str();
    }
}

// The same row played many times has the chance of one row.
TEST(CliReliability, IdenticalOddsRowsCountOnce) {
    std::ostringstream one, many, err;
    ASSERT_EQ(run({"odds", "1,2,3,4,5,6"}, environment(), one, err), 0);
    std::vector<std::string> args{"odds"};
    for (int i = 0; i < 100; ++i)
        args.push_back(i % 2 == 0 ? "1,2,3,4,5,6" : "5,4,3,2,1,6");
    ASSERT_EQ(run(args, environment(), many, err), 0);
    EXPECT_EQ(many.str(), one.str());
}

// A proxy needs a host; an IPv6 host comes in brackets and is taken without them.
TEST(CliReliability, TheProxyNeedsAHostAndTakesBracketedAddresses) {
    test::TempDir dir;
    std::ostringstream out, err;
    ASSERT_EQ(run({"--dir", dir.path().string(), "import-csv", HistoryCsv}, environment(), out, err), 0);
    test::FakeHttp http;
    std::ostringstream refusedErr;
    EXPECT_EQ(run({"--dir", dir.path().string(), "update", "--proxy", ":8080"}, environment(&http), out,
                  refusedErr),
              2);
    EXPECT_NE(refusedErr.str().find("\":8080\" names no host"), std::string::npos) << refusedErr.str();
    EXPECT_TRUE(http.requests.empty());

    Environment later = environment(&http);
    later.systemToday = serialFromCivil({2013, 3, 10}); // a draw is due
    run({"--dir", dir.path().string(), "update", "--proxy", "[::1]:8080"}, later, out, err);
    ASSERT_FALSE(http.requests.empty());
    EXPECT_EQ(http.requests.front().proxyHost, "::1");
    EXPECT_EQ(http.requests.front().proxyPort, 8080);
}

} // namespace
} // namespace tarvik::cli
