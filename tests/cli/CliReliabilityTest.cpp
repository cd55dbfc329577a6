#include "cli/Cli.h"
#include "draws/DrawDate.h"
#include "draws/DrawRecord.h"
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

// Lines of the server's answer that are no draw are reported, and the update says it did not go
// well; the sound draws are stored.
TEST(CliReliability, AnUpdateReportsTheLinesItRefused) {
    test::TempDir dir;
    std::ostringstream out, err;
    ASSERT_EQ(run({"--dir", dir.path().string(), "import-csv", HistoryCsv}, environment(), out, err), 0);
    test::FakeHttp http;
    http.answers.emplace("http://draws.example/zahlen/powerball.asp?Programm=Tarvik&Datum=20130307",
                         app::HttpAnswer{200, "HTTP/1.1 200 OK", "300,2,3,4,5,6,0\n1,2,3,4,5,6,0\n", {}});
    Environment later = environment(&http);
    later.systemToday = serialFromCivil({2013, 3, 7});
    out.str("");
    EXPECT_EQ(
        run({"--dir", dir.path().string(), "update", "--server", "http://draws.example"}, later, out, err),
        1);
    EXPECT_NE(out.str().find("1 draws added"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("the answer for 2013-03-07, line 1, not stored: number \"300\" is not a whole "
                             "number from 1 to 45"),
              std::string::npos)
        << err.str();
}

// The repair takes what the check finds: a second record of a date and a partial record at the end.
TEST(CliReliability, RepairRemovesSecondRecordsOfADateAndAPartialRecord) {
    test::TempDir dir;
    std::ostringstream out, err;
    ASSERT_EQ(run({"--dir", dir.path().string(), "import-csv", HistoryCsv}, environment(), out, err), 0);
    const auto file = dir / "Powerball.dat";
    const std::string stored = test::readFile(file);
    const std::string last = stored.substr(stored.size() - TDrawRecord::Size);
    test::writeFile(file, stored + last + last.substr(0, 31));
    out.str("");
    ASSERT_EQ(run({"--dir", dir.path().string(), "repair"}, environment(), out, err), 0) << err.str();
    EXPECT_NE(out.str().find("1 records removed, the rest in date order, the partial record at the end (31 "
                             "bytes) too"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(test::readFile(file), stored);
    out.str("");
    ASSERT_EQ(run({"--dir", dir.path().string(), "repair"}, environment(), out, err), 0);
    EXPECT_EQ(out.str(), "The draw file is sound; nothing to repair\n");
}

} // namespace
} // namespace tarvik::cli
