/*
 * Checks how click scripts are found and refreshed. scriptFolder locates the program's script
 * folder, and prepareScriptChoices lists its .vks files and picks the field's starting text. The
 * server helpers build a script's download path, parse a Last-Modified date and decide whether the
 * server copy replaces the local file. fileModifiedTime reads a local file's time in whole
 * seconds.
 */
#include "submission/ScriptFolder.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using std::chrono::sys_seconds;
using test::TempDir;
using test::writeFile;

// Builds a system time from seconds since the Unix epoch.
sys_seconds at(std::int64_t seconds) {
    return sys_seconds(std::chrono::seconds(seconds));
}

TEST(ScriptFolder, ListsVksFilesOfAnyLetterCaseSortedByName) {
    TempDir program;
    const fs::path folder = program / "script"; // the folder's letter case does not matter either
    fs::create_directory(folder);
    // Only regular files whose names end in .vks, in any letter case, are listed; notes.txt and
    // x.vks.bak are not.
    for (const char* name : {"b.VKS", "a2.vks", "A.vks", "notes.txt", "x.vks.bak"})
        writeFile(folder / name, "");
    fs::create_directory(folder / "old.vks"); // folders are no scripts

    EXPECT_EQ(scriptFolder(program.path()), folder);
    const ScriptChoices choices = prepareScriptChoices(program.path(), "");
    EXPECT_EQ(choices.scripts,
              (std::vector<std::string>{(folder / "A.vks").string(), (folder / "a2.vks").string(),
                                        (folder / "b.VKS").string()}));
    EXPECT_EQ(choices.field, (folder / "b.VKS").string()); // nothing remembered: the last script
}

TEST(ScriptFolder, RememberedScriptStaysEvenWhenItsFileIsGone) {
    TempDir program;
    EXPECT_EQ(prepareScriptChoices(program.path(), "/elsewhere/gone.vks").field, "/elsewhere/gone.vks");
    // No folder, nothing remembered: the folder's path with a trailing separator and an empty list.
    const ScriptChoices none = prepareScriptChoices(program.path(), "");
    EXPECT_TRUE(none.scripts.empty());
    // When no folder exists, the path uses the name Script, capitalised.
    EXPECT_EQ(none.field, (program.path() / "Script" / "").string());
}

TEST(ScriptFolder, ServerPathIsTheScriptsFileNameWithTxt) {
    EXPECT_EQ(scriptServerPath("/p/Script/PowerBall-Beispiel.vks"), "/scripts/PowerBall-Beispiel.vks.txt");
    // The blank and # are percent-encoded as %20 and %23, so the file name stays one URL path
    // segment.
    EXPECT_EQ(scriptServerPath("/p/Script/my script#1.vks"), "/scripts/my%20script%231.vks.txt");
}

TEST(ScriptFolder, ServerCopyReplacesOnlyAnOlderLocalFile) {
    struct Case {
        std::optional<sys_seconds> local;
        std::optional<sys_seconds> server;
        bool replace;
    };
    // Replacing needs both times and a strictly later server time, so a missing local file is
    // never replaced here.
    const Case cases[] = {
        {at(1000), at(1001), true},      {at(1000), at(1000), false},     // equally old
        {at(1001), at(1000), false},     {at(1000), std::nullopt, false}, // no or unreadable Last-Modified
        {std::nullopt, at(1000), false},                                  // no local file: never downloaded
    };
    for (const Case& c : cases)
        EXPECT_EQ(serverCopyIsNewer(c.local, c.server), c.replace);
}

TEST(ScriptFolder, ParsesTheThreeHttpDateForms) {
    const sys_seconds expected = at(784111777); // 6 November 1994, 08:49:37 UTC
    EXPECT_EQ(parseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), expected);
    // The two-digit year 94 is read as 1994; the third form has no zone and pads the day with a
    // blank.
    EXPECT_EQ(parseHttpDate("Sunday, 06-Nov-94 08:49:37 GMT"), expected);
    EXPECT_EQ(parseHttpDate("Sun Nov  6 08:49:37 1994"), expected);
    // Rejected: an impossible day, hour 25, any zone other than GMT and a missing time.
    for (const char* bad : {"", "yesterday", "Sun, 31 Feb 1994 08:49:37 GMT", "Sun, 06 Nov 1994 25:00:00 GMT",
                            "Sun, 06 Nov 1994 08:49:37 CET", "Sun, 06 Nov 1994 GMT"})
        EXPECT_EQ(parseHttpDate(bad), std::nullopt) << bad;
}

TEST(ScriptFolder, FileTimeIsReadToTheSecond) {
    TempDir dir;
    writeFile(dir / "a.vks", "x");
    const auto when = at(1370000000) + std::chrono::milliseconds(700);
    fs::last_write_time(dir / "a.vks", std::chrono::file_clock::from_sys(when));
    // The 700 ms are dropped, not rounded up.
    EXPECT_EQ(fileModifiedTime(dir / "a.vks"), at(1370000000));
    // A missing file gives no time rather than an error.
    EXPECT_EQ(fileModifiedTime(dir / "missing.vks"), std::nullopt);
}

} // namespace
} // namespace tarvik
