#include "draws/DrawFile.h"

#include "draws/FileError.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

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
    drawfile::rewrite(file, dir / "Powerball.dat~", records);
    EXPECT_EQ(drawfile::readAll(file), records);
    EXPECT_EQ(std::filesystem::file_size(file), 96u);
    EXPECT_FALSE(std::filesystem::exists(dir / "Powerball.dat~"));
}

TEST(DrawFile, IgnoresAPartialRecordAndAppendsAlignedOverIt) {
    TempDir dir;
    const auto file = dir / "Powerball.dat";
    drawfile::rewrite(file, dir / "t~", {draw(35208.0, 1), draw(35215.0, 2)});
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
    drawfile::rewrite(file, dir / "t~", before);
    // The temporary file cannot be created: its name is taken by a folder.
    std::filesystem::create_directory(dir / "Powerball.dat~");
    EXPECT_THROW(drawfile::rewrite(file, dir / "Powerball.dat~", {draw(35215.0, 2)}), FileError);
    EXPECT_EQ(drawfile::readAll(file), before);
}

TEST(DrawHistory, ReusesTheSnapshotUntilTheFileChanges) {
    TempDir dir;
    const auto file = dir / "Powerball.dat";
    drawfile::rewrite(file, dir / "t~", {draw(35208.0, 1)});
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
    drawfile::rewrite(file, dir / "t~", {draw(35208.0, 1)});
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
    drawfile::rewrite(file, dir / "t~", draws);
    {
        std::ofstream torn(file, std::ios::binary | std::ios::app);
        torn << "0123456789";
    }
    EXPECT_EQ(drawfile::readAll(file), draws);
}

} // namespace
} // namespace tarvik
