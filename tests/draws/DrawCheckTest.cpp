// The check of the stored history and its repair, on real files.
#include "draws/DrawCheck.h"

#include "draws/DrawDate.h"
#include "draws/FileError.h"
#include "support/Draws.h"
#include "support/TempDir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace tarvik {
namespace {

const std::int32_t Today = serialFromCivil({2013, 3, 1});

TDrawRecord on(CivilDate date, std::array<std::uint8_t, 5> main) {
    return test::draw(date, {main[0], main[1], main[2], main[3], main[4], 0, 7, 0});
}

// Damage that looks like draws: each is found at its record, and the repair removes it, keeping
// the first record of a date.
TEST(DrawCheck, FindsRepeatedNumbersRepeatedRecordsAndSecondDrawsOfADate) {
    const TDrawRecord first = on({1996, 5, 23}, {1, 2, 3, 4, 5});
    const TDrawRecord second = on({1996, 5, 30}, {6, 7, 8, 9, 10});
    struct Case {
        const char* name;
        TDrawRecord bad;
        DrawFault fault;
    };
    const Case cases[] = {
        {"5,5,5,5,5", on({1996, 6, 6}, {5, 5, 5, 5, 5}), DrawFault::RepeatedNumber},
        {"one number twice", on({1996, 6, 6}, {1, 2, 3, 4, 4}), DrawFault::RepeatedNumber},
        {"the same record twice", second, DrawFault::DuplicateRecord},
        {"two draws of one date", on({1996, 5, 30}, {11, 12, 13, 14, 15}), DrawFault::SecondOfDate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawList records = {first, second, c.bad};
        const auto problem = findDrawProblem(records, Today);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->index, 2u);
        EXPECT_EQ(problem->fault, c.fault);

        test::TempDir dir;
        const auto file = dir / "Powerball.dat";
        drawfile::rewrite(file, records);
        const DrawRepair repair = repairDrawFile(file, Today);
        EXPECT_EQ(repair.dropped, 1u);
        EXPECT_EQ(drawfile::readAll(file), (DrawList{first, second}));
        EXPECT_FALSE(findDrawProblem(drawfile::readAll(file), Today));
    }
}

// A file that ends in a partial record is read as shorter: the check says so and the repair
// removes the partial record.
TEST(DrawCheck, APartialRecordAtTheEndIsFoundAndRemoved) {
    test::TempDir dir;
    const auto file = dir / "Powerball.dat";
    for (const std::size_t whole : {0u, 2u}) {
        SCOPED_TRACE(whole);
        const DrawList records =
            whole == 0 ? DrawList{}
                       : DrawList{on({1996, 5, 23}, {1, 2, 3, 4, 5}), on({1996, 5, 30}, {6, 7, 8, 9, 10})};
        drawfile::rewrite(file, records);
        test::writeFile(file, test::readFile(file) + std::string(31, '\x01'));
        EXPECT_EQ(partialRecordBytes(file), 31u);
        EXPECT_EQ(drawfile::readAll(file), records);
        const DrawRepair repair = repairDrawFile(file, Today);
        EXPECT_EQ(repair.partialBytes, 31u);
        EXPECT_EQ(std::filesystem::file_size(file), whole * TDrawRecord::Size);
        EXPECT_EQ(std::filesystem::file_size(repair.backup), whole * TDrawRecord::Size + 31);
        std::filesystem::remove(repair.backup);
    }
    EXPECT_EQ(partialRecordBytes(dir / "missing.dat"), 0u);
}

// A repair that cannot write its backup copy (here: a file size limit, as a full disk would)
// names the backup and the cause, leaves no partial copy and keeps the draw file as it was.
TEST(DrawCheck, ARepairThatCannotWriteItsBackupLeavesNothingBehind) {
    test::TempDir dir;
    const auto file = dir / "Powerball.dat";
    DrawList records;
    for (int week = 0; week < 400; ++week) { // larger than the limit below
        TDrawRecord r = on({1996, 5, 23}, {1, 2, 3, 4, 5});
        r.Date += 7 * week;
        records.push_back(r);
    }
    records.push_back(on({1996, 5, 23}, {5, 5, 5, 5, 5}));
    drawfile::rewrite(file, records);
    const std::string original = test::readFile(file);

    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limited = previous;
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    std::string message;
    try {
        repairDrawFile(file, Today);
    } catch (const FileError& e) {
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_NE(message.find("Powerball.dat.bak\""), std::string::npos) << message;
    EXPECT_NE(message.find("File too large; the draw file is unchanged"), std::string::npos) << message;
    EXPECT_EQ(test::readFile(file), original);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_TRUE(entry.path() == file || entry.path().filename() == "Powerball.dat.lock") << entry.path();
}

} // namespace
} // namespace tarvik
