/*
 * Tests where the program keeps its files and how shipped files are copied there. A writable
 * folder is used as it is, while a bin folder with share/tarvik/land beside it sends the program
 * to the per-user folder. seedProgramFolder copies shipped files into the user folder, refreshing
 * the shipped files the user left unchanged. It returns each edited file it moved aside, together
 * with the name it was kept under, and it keeps the user's own Powerball.dat.
 */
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
    // withTrailingSeparator adds a '/' when the path lacks one and returns a path that already
    // ends in one unchanged.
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
    // Installed data is looked up in share/tarvik next to the bin folder, not in bin itself.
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

    // A first seeding only adds what the user folder lacks, so Powerball.dat stays "mine" and
    // nothing is reported as moved.
    EXPECT_TRUE(seedProgramFolder(shipped, user, "1.1.0").empty());
    EXPECT_EQ(test::readFile(user / "Powerball.dat"), "mine");
    EXPECT_EQ(test::readFile(user / "land/powerball.txt"), "index");
    EXPECT_EQ(test::readFile(user / "yippee.wav"), "sound");
}

// What a release ships: two language files, a script and the sample draws.
void ship(const fs::path& shipped, const std::string& release) {
    fs::create_directories(shipped / "land");
    fs::create_directories(shipped / "Script");
    test::writeFile(shipped / "land/Power_en.txt", "english " + release);
    test::writeFile(shipped / "land/Power_fr.txt", "french " + release);
    test::writeFile(shipped / "Script/Beispiel.vks", "script " + release);
    test::writeFile(shipped / "Powerball.dat", "sample " + release);
}

TEST(ProgramFolder, AnUpgradeRefreshesTheShippedFilesAndKeepsTheUsersChanges) {
    test::TempDir dir;
    const auto user = dir / "user";
    ship(dir / "old", "1");
    ASSERT_TRUE(seedProgramFolder(dir / "old", user, "1.0.0").empty());
    test::writeFile(user / "land/Power_fr.txt", "french, my words");
    test::writeFile(user / "Powerball.dat", "my draws");

    // A newer package refreshes what it changed even when its version number stayed the same.
    ship(dir / "new", "2");
    // The version string is the same but the contents differ. Files the user left as shipped are
    // refreshed, while the edited French file is replaced and the user's text kept beside it under
    // a .user-1.0.0 name; the draw file keeps the user's draws.
    const auto moved = seedProgramFolder(dir / "new", user, "1.0.0");
    EXPECT_EQ(test::readFile(user / "land/Power_en.txt"), "english 2");
    EXPECT_EQ(test::readFile(user / "Script/Beispiel.vks"), "script 2");
    EXPECT_EQ(test::readFile(user / "land/Power_fr.txt"), "french 2");
    EXPECT_EQ(test::readFile(user / "Powerball.dat"), "my draws");
    ASSERT_EQ(moved.size(), 1U);
    EXPECT_EQ(moved[0].file, user / "land/Power_fr.txt");
    EXPECT_EQ(moved[0].keptAs, user / "land/Power_fr.txt.user-1.0.0");
    EXPECT_EQ(test::readFile(moved[0].keptAs), "french, my words");

    // The next start finds its files as it left them, and so does one of a new version number
    // that ships the same files.
    EXPECT_TRUE(seedProgramFolder(dir / "new", user, "1.0.0").empty());
    // With unchanged shipped contents nothing is moved, whatever version string is passed, and the
    // refreshed file stays as it is.
    EXPECT_TRUE(seedProgramFolder(dir / "new", user, "1.2.0").empty());
    EXPECT_EQ(test::readFile(user / "land/Power_fr.txt"), "french 2");
}

TEST(ProgramFolder, ACopyFromBeforeTheManifestKeepsEveryFileThatDiffers) {
    test::TempDir dir;
    const auto user = dir / "user";
    fs::create_directories(user / "land");
    test::writeFile(user / "land/Power_en.txt", "english 1");
    test::writeFile(user / "land/Power_en.txt.user-old", "an earlier one");
    ship(dir / "new", "2");
    test::writeFile(dir / "new/land/Power_fr.txt", "french 2");
    // Power_en.txt differs from the shipped one, so it is moved aside. The .user-old name is
    // taken, so the kept copy gets -2 and the earlier one is left untouched, while Power_fr.txt,
    // new to the folder, is just copied in.
    const auto moved = seedProgramFolder(dir / "new", user, "1.2.0");
    ASSERT_EQ(moved.size(), 1U);
    EXPECT_EQ(moved[0].keptAs, user / "land/Power_en.txt.user-old-2");
    EXPECT_EQ(test::readFile(user / "land/Power_en.txt.user-old"), "an earlier one");
    EXPECT_EQ(test::readFile(user / "land/Power_en.txt"), "english 2");
    EXPECT_EQ(test::readFile(user / "land/Power_fr.txt"), "french 2");
}

} // namespace
} // namespace tarvik::app
