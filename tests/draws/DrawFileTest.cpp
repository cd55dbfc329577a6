#include "draws/DrawFile.h"

#include "draws/FileError.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {
namespace {

using test::TempDir;

TDrawRecord draw(double date, std::uint8_t first) {
    TDrawRecord r;
    r.Date = date;
    r.Numbers = {first, 2, 3, 4, 5, 0, 6, 0};
    return r;
}

TEST(DrawFile, EmptyFileHasNoDraws) {
    TempDir dir;
    const auto file = dir / "Powerball.dat";
    drawfile::createEmpty(file);
    EXPECT_TRUE(drawfile::readAll(file).empty());
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
}

TEST(DrawFile, RoundTripsRecordsIncludingDayZero) {
    TempDir dir;
    const auto file = dir / "Powerball.dat";
    const DrawList records = {draw(0.0, 1), draw(35208.0, 9), draw(35215.0, 45)};
    drawfile::rewrite(file, records);
    EXPECT_EQ(drawfile::readAll(file), records);
    EXPECT_EQ(std::filesystem::file_size(file), 96u);
    // Nothing but the file and its lock file is left in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_TRUE(entry.path() == file || entry.path().filename() == "Powerball.dat.lock") << entry.path();
}

TEST(DrawFile, IgnoresAPartialRecordAndAppendsAlignedOverIt) {
    TempDir dir;
    const auto file = dir / "Powerball.dat";
    drawfile::rewrite(file, {draw(35208.0, 1), draw(35215.0, 2)});
    {
        std::ofstream torn(file, std::ios::binary | std::ios::app);
        torn << "0123456789"; // a torn tail of 10 bytes
    }
    EXPECT_EQ(drawfile::readAll(file).size(), 2u);

    drawfile::append(file, {draw(35222.0, 3)});
    const auto records = drawfile::readAll(file);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2], draw(35222.0, 3));
    EXPECT_EQ(std::filesystem::file_size(file), 96u);
}

TEST(DrawFile, MissingFileIsAnErrorNamingTheFile) {
    TempDir dir;
    const auto file = dir / "Powerball.dat";
    try {
        drawfile::readAll(file);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No such file"), std::string::npos) << e.what();
    }
    EXPECT_THROW(drawfile::append(file, {draw(35208.0, 1)}), FileError);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(DrawFile, FailedRewriteLeavesTheFileUnchanged) {
    TempDir dir;
    const auto file = dir / "Powerball.dat";
    const DrawList before = {draw(35208.0, 1)};
    drawfile::rewrite(file, before);
    // The new file cannot take the old one's place: a folder stands in its way.
    const auto blocked = dir / "blocked";
    std::filesystem::create_directory(blocked);
    std::filesystem::create_directory(blocked / "Powerball.dat");
    std::filesystem::create_symlink(blocked / "Powerball.dat", dir / "link.dat");
    EXPECT_THROW(drawfile::rewrite(dir / "link.dat", {draw(35215.0, 2)}), FileError);
    for (const auto& entry : std::filesystem::directory_iterator(blocked)) // no temporary file left
        EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
    EXPECT_EQ(drawfile::readAll(file), before);
}

// The temporary file is always a new one: an old "Powerball.dat~" or any other name beside the
// file, even a link to another file, is never written.
TEST(DrawFile, RewriteNeverFollowsALinkToItsTemporaryFileAndKeepsTheFileALink) {
    TempDir dir;
    const auto victim = dir / "victim.txt";
    test::writeFile(victim, "keep me");
    const auto data = dir / "data";
    std::filesystem::create_directory(data);
    drawfile::rewrite(data / "Powerball.dat", {draw(35208.0, 1)});
    std::filesystem::create_symlink(victim, data / "Powerball.dat~");
    std::filesystem::create_symlink(data / "Powerball.dat", dir / "Powerball.dat");

    drawfile::rewrite(dir / "Powerball.dat", {draw(35215.0, 2)});
    EXPECT_EQ(test::readFile(victim), "keep me");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "Powerball.dat"));
    EXPECT_EQ(drawfile::readAll(data / "Powerball.dat"), DrawList{draw(35215.0, 2)});
}

// Only a regular file is the draw file: a pipe would block, a device would never end.
TEST(DrawFile, RefusesAnythingButARegularFile) {
    TempDir dir;
    const auto pipe = dir / "Powerball.dat";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto zero = dir / "zero.dat";
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const auto& file : {pipe, zero, dir.path()}) {
        SCOPED_TRACE(file.string());
        try {
            drawfile::readAll(file);
            FAIL() << "no error";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
        }
        EXPECT_THROW(drawfile::append(file, {draw(35208.0, 1)}), FileError);
        EXPECT_THROW(drawfile::createEmpty(file), FileError);
        EXPECT_THROW(drawfile::rewrite(file, {}), FileError);
    }
    // It is there, and it is reported as what it is rather than taken for a missing file.
    DrawHistory history(pipe);
    EXPECT_TRUE(history.exists());
    EXPECT_THROW(history.snapshot(), FileError);
}

// A file larger than any history (a sparse one costs no disk) is refused, not read into memory.
TEST(DrawFile, RefusesAFileLargerThanAnyHistory) {
    TempDir dir;
    const auto file = dir / "Powerball.dat";
    test::writeFile(file, "");
    std::filesystem::resize_file(file, drawfile::MaxFileBytes + TDrawRecord::Size);
    try {
        drawfile::readAll(file);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("Powerball.dat\": it is larger than"), std::string::npos)
            << e.what();
    }
}

// A draw file that is a link to a missing file stays that link: nothing is written in its place.
TEST(DrawHistory, ALinkToAMissingFileIsNotReplaced) {
    TempDir dir;
    std::filesystem::create_symlink(dir / "gone.dat", dir / "Powerball.dat");
    DrawHistory history(dir / "Powerball.dat");
    try {
        history.modify([](const DrawList&) { return DrawList{draw(35208.0, 1)}; });
        FAIL() << "no error";
    } catch (const FileError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Powerball.dat\": it is a link to \"" + (dir / "gone.dat").string()),
                  std::string::npos)
            << message;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "Powerball.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir / "gone.dat"));
}

// One writer at a time: a second one waits for the lock, then gives up with a message.
TEST(DrawFile, ASecondWriterIsRefusedWhileTheLockIsHeld) {
    TempDir dir;
    const auto file = dir / "Powerball.dat";
    drawfile::rewrite(file, {draw(35208.0, 1)});
    {
        drawfile::WriterLock held(file);
        try {
            drawfile::WriterLock second(file, 200);
            FAIL() << "no error";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("another program is writing"), std::string::npos)
                << e.what();
        }
    }
    drawfile::WriterLock again(file, 200); // free once the first writer is done
}

// A rewrite made on a snapshot that another writer has outdated writes nothing.
TEST(DrawHistory, ARewriteDoesNotOverwriteAnotherWritersChange) {
    TempDir dir;
    const auto file = dir / "Powerball.dat";
    drawfile::rewrite(file, {draw(35208.0, 1)});
    DrawHistory history(file);
    DrawList mine = *history.snapshot();
    mine.push_back(draw(35215.0, 2));
    drawfile::append(file, {draw(35222.0, 3)}); // another program
    EXPECT_THROW(history.rewrite(mine), FileError);
    EXPECT_EQ(drawfile::readAll(file).size(), 2u);

    // Read, change and write under the lock take the other change in.
    history.modify([](const DrawList& current) {
        DrawList changed = current;
        changed.insert(changed.begin() + 1, draw(35215.0, 2));
        return std::optional<DrawList>(changed);
    });
    EXPECT_EQ(drawfile::readAll(file), (DrawList{draw(35208.0, 1), draw(35215.0, 2), draw(35222.0, 3)}));
    history.rewrite({draw(35208.0, 1)}); // its own writes do not count as another's
    EXPECT_EQ(drawfile::readAll(file).size(), 1u);
}

TEST(DrawHistory, ReusesTheSnapshotUntilTheFileChanges) {
    TempDir dir;
    const auto file = dir / "Powerball.dat";
    drawfile::rewrite(file, {draw(35208.0, 1)});
    DrawHistory history(file);
    const auto first = history.snapshot();
    EXPECT_EQ(history.snapshot(), first);

    history.append({draw(35215.0, 2)});
    const auto second = history.snapshot();
    EXPECT_EQ(second->size(), 2u);

    // A change made behind the program's back is seen too.
    drawfile::append(file, {draw(35222.0, 3)});
    EXPECT_EQ(history.snapshot()->size(), 3u);
    EXPECT_EQ(first->size(), 1u); // a snapshot already handed out stays as it was
}

TEST(DrawHistory, AHeldCommandChecksTheFileOnce) {
    TempDir dir;
    const auto file = dir / "Powerball.dat";
    drawfile::rewrite(file, {draw(35208.0, 1)});
    DrawHistory history(file);
    const auto before = history.snapshot();
    drawfile::append(file, {draw(35215.0, 2)}); // changed before the command
    {
        const DrawHistory::Hold command(history);
        const auto first = history.snapshot(); // the first look sees the change
        EXPECT_EQ(first->size(), 2u);
        drawfile::append(file, {draw(35222.0, 3)}); // behind the program's back, during the command
        EXPECT_EQ(history.snapshot(), first);
        {
            const DrawHistory::Hold nested(history);
            EXPECT_EQ(history.snapshot(), first);
        }
        EXPECT_EQ(history.snapshot(), first);
        history.append({draw(35229.0, 4)}); // the program's own write is seen at once
        EXPECT_EQ(history.snapshot()->size(), 4u);
    }
    drawfile::append(file, {draw(35236.0, 5)});
    EXPECT_EQ(history.snapshot()->size(), 5u); // after the command every look checks again
    EXPECT_EQ(before->size(), 1u);
}

TEST(DrawFile, ReadsLongFilesWithATornTail) {
    TempDir dir;
    const auto file = dir / "Powerball.dat";
    DrawList draws;
    for (int i = 0; i < 10000; ++i)
        draws.push_back(draw(35208.0 + i, static_cast<std::uint8_t>(1 + i % 45)));
    drawfile::rewrite(file, draws);
    {
        std::ofstream torn(file, std::ios::binary | std::ios::app);
        torn << "0123456789";
    }
    EXPECT_EQ(drawfile::readAll(file), draws);
}

// Writers killed before their rename leave their temporary files; the next writer removes those
// nobody holds, and never the file of a writer still at work (which holds a lock on it).
TEST(DrawFile, TheNextWriterRemovesTemporaryFilesOfKilledWriters) {
    TempDir dir;
    const auto file = dir / "Powerball.dat";
    drawfile::rewrite(file, {draw(35208.0, 1)});
    const std::string full(4096, 'x');
    test::writeFile(dir / "Powerball.dat.tmp-AbC123", full); // of a killed writer
    test::writeFile(dir / "Powerball.dat.tmp-live01", full); // of a writer at work
    test::writeFile(dir / "Powerball.dat.tmp-other-name", full);
    test::writeFile(dir / "Other.dat.tmp-AbC123", full);
    const int live = ::open((dir / "Powerball.dat.tmp-live01").c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    drawfile::rewrite(file, {draw(35215.0, 2)});
    ::close(live);
    EXPECT_FALSE(std::filesystem::exists(dir / "Powerball.dat.tmp-AbC123"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Powerball.dat.tmp-live01"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Powerball.dat.tmp-other-name"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Other.dat.tmp-AbC123"));
    EXPECT_EQ(drawfile::readAll(file), (DrawList{draw(35215.0, 2)}));
}

} // namespace
} // namespace tarvik
