#include "output/FileAccess.h"

#include "draws/FileError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <thread>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;

std::vector<std::string> folderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

#ifndef _WIN32
TEST(FileAccess, AFailedWriteLeavesTheExistingFileIntact) {
    TempDir dir;
    const std::string good = "3,12,19,27,33,7,\r\n";
    writeFile(dir / "t.vlt", good);
    // The file-size limit makes every write past 8 bytes fail, whoever runs the test.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limit = previous;
    limit.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_THROW(writeFileReplacing(dir / "t.vlt", std::string(100, 'x')), FileError);
    setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_EQ(readFile(dir / "t.vlt"), good);
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"t.vlt"}); // no temporary file left
}

TEST(FileAccess, ReplacingFollowsALinkAndKeepsTheTarget) {
    TempDir dir;
    writeFile(dir / "real.txt", "old");
    fs::create_symlink(dir / "real.txt", dir / "link.txt");
    writeFileReplacing(dir / "link.txt", "new");
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(readFile(dir / "real.txt"), "new");
}
#endif

#ifndef _WIN32
// Whatever name or link leads to one of the program's own files, no output replaces it.
TEST(FileAccess, OutputsRefuseTheProgramsOwnFilesUnderAnyName) {
    TempDir dir, other;
    const fs::path program = dir / "program";
    fs::create_directories(program / "land");
    fs::create_directories(program / "Script");
    const std::vector<std::string> owned = {"Powerball.dat",
                                            "Powerball.dat.lock",
                                            "us-powerball.draws",
                                            "us-powerball.draws.lock",
                                            "land/Power_de.txt",
                                            "my-lotto.game",
                                            "prizes.us-powerball",
                                            "us-powerball.ledger",
                                            "Powerball.dat.bak",
                                            "Powerball.dat.bak2",
                                            "Script/PowerBall-Beispiel.vks",
                                            "yippee.wav",
                                            ".tarvik-shipped"};
    for (const std::string& name : owned)
        writeFile(program / name, "own");
    writeFile(other / "Tarvik.conf", "own");
    protectProgramFolder(program);
    protectOwnFile(other / "Tarvik.conf", "the settings store");
    fs::create_symlink(program / "Powerball.dat", other / "link.pdf");
    fs::create_hard_link(program / "us-powerball.draws", other / "hard.csv");
    fs::create_symlink(program / "land" / "Power_de.txt", other / "lang.txt");
    std::vector<fs::path> targets = {other / "link.pdf", other / "hard.csv", other / "lang.txt",
                                     program / "land" / ".." / "Powerball.dat", other / "Tarvik.conf"};
    for (const std::string& name : owned)
        targets.push_back(program / name);
    for (const fs::path& target : targets) {
        try {
            writeFileReplacing(target, "replaced");
            ADD_FAILURE() << target << " was written";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("it is "), std::string::npos) << e.what();
        }
        EXPECT_EQ(readFile(target), "own") << target;
    }
    EXPECT_TRUE(fs::is_symlink(other / "link.pdf"));

    // A draw file that is not there yet is not created by an output either.
    fs::remove(program / "Powerball.dat");
    EXPECT_THROW(writeFileReplacing(program / "Powerball.dat", "x"), FileError);
    EXPECT_FALSE(fs::exists(program / "Powerball.dat"));

    // The language template may write the language files, but still not the draw file's lock.
    writeFileReplacing(program / "land" / "Power_de.txt", "template", OwnFiles::LanguageFilesAllowed);
    EXPECT_EQ(readFile(program / "land" / "Power_de.txt"), "template");
    EXPECT_THROW(writeFileReplacing(program / "Powerball.dat.lock", "x", OwnFiles::LanguageFilesAllowed),
                 FileError);
    writeFileReplacing(program / "Test.rtf", "report"); // the program's folder is not closed to outputs
    EXPECT_EQ(readFile(program / "Test.rtf"), "report");
}

// A pipe or a device is written in place, never replaced by a regular file; a pipe nobody reads
// is refused without waiting.
TEST(FileAccess, APipeOrADeviceIsWrittenInPlace) {
    TempDir dir;
    const fs::path fifo = dir / "pipe.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_THROW(writeFileReplacing(fifo, "nobody reads"), FileError);

    std::string received;
    std::thread reader([&] {
        const int fd = ::open(fifo.c_str(), O_RDONLY);
        char buffer[64];
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(got));
        ::close(fd);
    });
    // The reader may not have opened the pipe yet: the write is tried until it has.
    for (int attempt = 0; attempt < 500; ++attempt) {
        try {
            writeFileReplacing(fifo, "through the pipe");
            break;
        } catch (const FileError&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    reader.join();
    EXPECT_EQ(received, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"pipe.csv"});

    writeFileReplacing("/dev/null", "gone");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    if (fs::exists("/dev/full")) {
        try {
            writeFileReplacing("/dev/full", "full");
            ADD_FAILURE() << "a full device took the bytes";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("/dev/full"), std::string::npos) << e.what();
        }
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
}

// Temporary names are fresh: names left over or planted beside the file are neither used nor
// in the way.
TEST(FileAccess, PlantedTemporaryNamesAreNeitherUsedNorInTheWay) {
    TempDir dir;
    writeFile(dir / "victim", "keep");
    for (int n = 0; n < 100; ++n)
        fs::create_symlink(dir / "victim", dir / ("out.csv.~" + std::to_string(n)));
    fs::create_symlink(dir / "victim", dir / "out.csv.tmp");
    writeFileReplacing(dir / "out.csv", "export");
    EXPECT_EQ(readFile(dir / "out.csv"), "export");
    EXPECT_EQ(readFile(dir / "victim"), "keep");
    EXPECT_EQ(folderEntries(dir.path()).size(), 103u); // no temporary file left
}

// Links: one whose target is missing is refused, not replaced; one another user planted in a
// shared folder (sticky and writable by all, like /tmp) is not followed.
TEST(FileAccess, DanglingAndPlantedLinksAreNotFollowed) {
    TempDir dir;
    fs::create_symlink(dir / "missing.csv", dir / "dangling.csv");
    try {
        writeFileReplacing(dir / "dangling.csv", "x");
        ADD_FAILURE() << "written";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.csv\", which does not exist"), std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.csv"));
    EXPECT_FALSE(fs::exists(dir / "missing.csv"));

    if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link of another user";
    const fs::path shared = dir / "shared";
    fs::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    writeFile(dir / "bashrc", "mine");
    fs::create_symlink(dir / "bashrc", shared / "export.csv");
    ASSERT_EQ(::lchown((shared / "export.csv").c_str(), 65534, 65534), 0);
    EXPECT_THROW(writeFileReplacing(shared / "export.csv", "replaced"), FileError);
    EXPECT_EQ(readFile(dir / "bashrc"), "mine");
    fs::create_symlink(dir / "bashrc", shared / "own.csv"); // the user's own link is followed
    writeFileReplacing(shared / "own.csv", "replaced");
    EXPECT_EQ(readFile(dir / "bashrc"), "replaced");
}
#endif

TEST(FileAccess, AFolderInPlaceOfTheFileIsAnErrorNamingTheFile) {
    TempDir dir;
    fs::create_directories(dir / "Tipp.txt" / "inside");
    try {
        writeFileReplacing(dir / "Tipp.txt", "text");
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("Tipp.txt"), std::string::npos) << e.what();
    }
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"Tipp.txt"});
}

TEST(FileAccess, ChildFoldersMatchWithoutRegardToLetterCase) {
    TempDir dir;
    fs::create_directory(dir / "script");
    writeFile(dir / "LAND", "a file, not a folder");
    EXPECT_EQ(resolveChildFolder(dir.path(), "Script"), dir.path() / "script");
    EXPECT_EQ(resolveChildFolder(dir.path(), "land"), dir.path() / "land"); // files do not count
    EXPECT_EQ(findEntryIgnoringCase(dir.path(), "land"), dir.path() / "LAND");
    EXPECT_EQ(findEntryIgnoringCase(dir.path(), "yippee.wav"), std::nullopt);
    EXPECT_EQ(ensureChildFolder(dir.path(), "SCRIPT"), dir.path() / "script");
    EXPECT_EQ(ensureChildFolder(dir.path(), "Tipps"), dir.path() / "Tipps");
    EXPECT_TRUE(fs::is_directory(dir / "Tipps"));
}

} // namespace
} // namespace tarvik
