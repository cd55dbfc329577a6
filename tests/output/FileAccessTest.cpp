#include "output/FileAccess.h"

#include "draws/FileError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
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
