#include "app/ProgramFolder.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tarvik::app {
namespace {

namespace fs = std::filesystem;

TEST(ProgramFolder, IsTheExecutablesFolderWhenWritable) {
    test::TempDir dir;
    const auto choice = chooseProgramFolder(dir.path(), dir / "user");
    EXPECT_EQ(choice.folder, dir.path());
    EXPECT_FALSE(choice.perUser);
    EXPECT_EQ(withTrailingSeparator(dir.path()).back(), '/');
    EXPECT_EQ(withTrailingSeparator(dir.folder()), dir.folder());
}

TEST(ProgramFolder, AnInstalledProgramUsesThePerUserFolder) {
    test::TempDir dir;
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "share/tarvik/land");
    const auto choice = chooseProgramFolder(dir / "bin", dir / "user");
    EXPECT_TRUE(choice.perUser);
    EXPECT_EQ(choice.folder, dir / "user");
    EXPECT_EQ(installedDataFolder(dir / "bin"), dir / "share/tarvik");
}

TEST(ProgramFolder, SeedingCopiesWhatIsMissingAndKeepsTheUsersFiles) {
    test::TempDir dir;
    const auto shipped = dir / "shipped";
    fs::create_directories(shipped / "land");
    test::writeFile(shipped / "land/powerball.txt", "index");
    test::writeFile(shipped / "Powerball.dat", "sample");
    test::writeFile(shipped / "yippee.wav", "sound");
    const auto user = dir / "user";
    fs::create_directories(user);
    test::writeFile(user / "Powerball.dat", "mine");

    seedProgramFolder(shipped, user);
    EXPECT_EQ(test::readFile(user / "Powerball.dat"), "mine");
    EXPECT_EQ(test::readFile(user / "land/powerball.txt"), "index");
    EXPECT_EQ(test::readFile(user / "yippee.wav"), "sound");
}

} // namespace
} // namespace tarvik::app
