/*
 * Tests the store of a game's draws. encodeGameHistory and decodeGameHistory turn a draw list into
 * file bytes and back. readGameHistory reads <id>.draws from a directory and checks each draw
 * against a given today. modifyGameHistory hands the stored list to a callback and writes the
 * returned list only when it is sound. repairGameHistory rewrites a damaged file after keeping a
 * backup of its bytes. The decoder cases alter single bytes of a known-good encoding, so their
 * offsets follow the record layout that the expected messages reveal; the original game is read
 * from its own draw file and refuses changes made through modifyGameHistory.
 */
#include "games/GameHistory.h"

#include "draws/DrawDate.h"
#include "draws/DrawFile.h"
#include "draws/FileError.h"
#include "support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Builds a GameDraw whose counts come from the list sizes and whose numbers are stored in the
// order given, so a test expecting sorted output must pass them sorted. The result of parseIsoDate
// is dereferenced unchecked, so each date given here must be a valid ISO date.
GameDraw draw(const char* date, std::vector<int> main, std::vector<int> bonus) {
    GameDraw d;
    d.date = *parseIsoDate(date);
    d.mainCount = static_cast<std::uint8_t>(main.size());
    d.bonusCount = static_cast<std::uint8_t>(bonus.size());
    for (std::size_t i = 0; i < main.size(); ++i)
        d.main[i] = static_cast<std::uint8_t>(main[i]);
    for (std::size_t i = 0; i < bonus.size(); ++i)
        d.bonus[i] = static_cast<std::uint8_t>(bonus[i]);
    return d;
}

// Two draws of US Powerball, one in each of two eras.
GameDrawList usDraws() {
    // The second draw's 69 is above the earlier era's limit of 59 named in the decoder cases, so
    // these draws are accepted only if each is checked against the era of its own date.
    return {draw("2015-10-03", {3, 12, 40, 52, 59}, {35}), draw("2015-10-07", {18, 30, 40, 48, 69}, {9})};
}

// Returns the message of a FileError, or "nothing thrown" so that a later find for the expected
// text fails and the missing refusal shows. Any other exception escapes and fails the test.
std::string thrownBy(const std::function<void()>& action) {
    try {
        action();
    } catch (const FileError& error) {
        return error.what();
    }
    return "nothing thrown";
}

// Each game writes into an empty directory, so the callback must see no stored draws. The file
// must then hold exactly the encoder's bytes and read back equal, with INT32_MAX as today so that
// no date counts as in the future.
TEST(GameHistoryTest, DrawsOfEveryKindOfGameComeBackAsWritten) {
    const std::pair<const char*, GameDrawList> histories[] = {
        {"us-powerball", usDraws()},
        // Supplementary numbers from the main drum and a Superzahl of 0..9, then the Superzahl alone.
        {"de-lotto",
         {draw("2013-05-01", {1, 2, 3, 4, 5, 49}, {6, 0}), draw("2013-05-04", {7, 8, 9, 10, 11, 12}, {9})}},
        {"euromillions", {draw("2020-01-03", {1, 20, 30, 40, 50}, {2, 12})}},
    };
    test::TempDir dir;
    for (const auto& [id, draws] : histories) {
        const Game& game = builtInGame(id);
        modifyGameHistory(dir.path(), game, [&](const GameDrawList& old) {
            EXPECT_TRUE(old.empty());
            return draws;
        });
        // The file is named by the game id plus .draws, the same name the other tests write and
        // find in messages.
        EXPECT_EQ(test::readFile(dir / (std::string(id) + ".draws")), encodeGameHistory(game, draws));
        EXPECT_EQ(readGameHistory(dir.path(), game, INT32_MAX), draws) << id;
    }
}

TEST(GameHistoryTest, TheDecoderRefusesEveryFaultNamingTheFileAndTheFault) {
    const Game& game = builtInGame("us-powerball");
    // Every case below starts from this known-good encoding of two draws, so each refusal can come
    // only from the one change that case makes.
    const std::string good = encodeGameHistory(game, usDraws());
    // Copies the good bytes and replaces the byte at one offset. The expected messages show the
    // layout: byte 8 holds the format version, byte 10 the record length, byte 12 the draw count,
    // and the 16-byte records start at offset 48.
    const auto with = [&](std::size_t at, char byte) {
        std::string bytes = good;
        bytes[at] = byte;
        return bytes;
    };
    // The encoder must accept these unsorted and repeated lists so that the decoder can be shown
    // to refuse them.
    GameDrawList swapped = usDraws();
    std::swap(swapped[0], swapped[1]);
    const GameDrawList twice = {usDraws()[1], usDraws()[1]};
    // Within a record, offset 4 holds the main count and the main numbers start at offset 6.
    // Offset 6 + 4 is the fifth main number, and 6 + 5 is the first place past this game's five
    // main numbers, which must stay unused.
    const struct {
        std::string bytes;
        const char* fault;
    } cases[] = {
        {with(0, 'X'), "does not begin with TVKDRAWS"},
        {good.substr(0, 20), "ends within its header"},
        {with(8, 2), "format version 2; this program reads version 1 (a later program wrote it)"},
        {with(10, 17), "records are 17 bytes long, not 16"},
        {good.substr(0, good.size() - 1), "announces 2 draws but holds 31 bytes"},
        {with(12, 3), "announces 3 draws but holds 32 bytes"},
        {encodeGameHistory(builtInGame("us-mega-millions"), usDraws()),
         "the draws of the game \"us-mega-millions\", not of \"us-powerball\""},
        {with(48 + 6 + 4, 60), "draw 1 (2015-10-03): main number 60 is not from 1 to 59"},
        {with(48 + 16 + 4, 6), "draw 2 (2015-10-07): 6 main numbers where the game draws 5"},
        {with(48 + 6 + 5, 1), "draw 1 (2015-10-03) has a number in an unused place"},
        {encodeGameHistory(game, swapped), "draw 2 (2015-10-03) is dated before the draw in front of it"},
        {encodeGameHistory(game, twice), "draw 2 (2015-10-07) is a second draw on that date"},
    };
    for (const auto& c : cases) {
        // The path given to the decoder is only used in the message. Each message must begin with
        // Cannot read and the quoted path, then contain the expected fault.
        const std::string message = thrownBy([&] { decodeGameHistory(game, c.bytes, "us.draws"); });
        EXPECT_TRUE(message.starts_with("Cannot read \"us.draws\": ")) << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
}

// A draw dated in the future (a record of 2119) is damage on reading, like any other: the file is
// refused naming the draw and the repair. The repair keeps a copy, drops the damaged draws and
// orders the rest; a sound file and a file of another game stay byte for byte as they were.
TEST(GameHistoryTest, TheRepairKeepsTheSoundDrawsAndACopyOfTheDamagedFile) {
    const Game& game = builtInGame("us-powerball");
    // Today is fixed so that the 2119 draw is always in the future and the draw a week ahead is
    // always within reach.
    const std::int32_t today = *parseIsoDate("2026-07-12");
    const GameDraw future = draw("2119-01-04", {1, 2, 3, 4, 5}, {6});
    const GameDraw soon = draw("2026-07-19", {1, 2, 3, 4, 5}, {6}); // within a week: kept
    GameDrawList swapped = usDraws();
    std::swap(swapped[0], swapped[1]);
    // The first draw's fifth main number becomes 60, above the earlier era's 59, so the repair
    // keeps only the second draw.
    std::string badNumber = encodeGameHistory(game, usDraws());
    badNumber[48 + 6 + 4] = 60;
    // The count of dropped draws and the draws that are kept are both checked. The swapped pair is
    // only reordered, so it drops 0. The three trailing bytes of the partial record are no draw
    // and also drop 0.
    const struct {
        const char* name;
        std::string bytes;
        std::size_t dropped;
        GameDrawList kept;
    } cases[] = {
        {"a draw of 2119",
         encodeGameHistory(game, {usDraws()[0], usDraws()[1], soon, future}),
         1,
         {usDraws()[0], usDraws()[1], soon}},
        {"out of order", encodeGameHistory(game, swapped), 0, usDraws()},
        {"a second draw of a date", encodeGameHistory(game, {usDraws()[0], usDraws()[0], usDraws()[1]}), 1,
         usDraws()},
        {"a number out of range", badNumber, 1, {usDraws()[1]}},
        {"a partial record", encodeGameHistory(game, usDraws()) + "abc", 0, usDraws()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        test::writeFile(dir / "us-powerball.draws", c.bytes);
        // Reading must refuse each damaged file and name it before any repair.
        const std::string message = thrownBy([&] { readGameHistory(dir.path(), game, today); });
        EXPECT_NE(message.find("us-powerball.draws"), std::string::npos) << message;
        // Only the 2119 case drops one draw and keeps three. The full message, with the draw's
        // place, its date, today and the repair command, is checked for that case alone.
        if (c.dropped == 1 && c.kept.size() == 3) {
            EXPECT_NE(message.find("draw 4 (2119-01-04) is dated after today (2026-07-12) (tarvik-cli --game "
                                   "us-powerball repair keeps the sound draws)"),
                      std::string::npos)
                << message;
        }
        // The backup must hold the damaged bytes unchanged. The rewritten file must read back as
        // the kept draws, and a second repair must find nothing to do.
        const GameHistoryRepair repair = repairGameHistory(dir.path(), game, today);
        EXPECT_TRUE(repair.repaired);
        EXPECT_EQ(repair.dropped, c.dropped);
        EXPECT_EQ(test::readFile(repair.backup), c.bytes);
        EXPECT_EQ(readGameHistory(dir.path(), game, today), c.kept);
        EXPECT_FALSE(repairGameHistory(dir.path(), game, today).repaired); // sound now
    }
    // A fresh directory for the link and other-game checks, apart from the per-case directories
    // above.
    test::TempDir dir;
#ifndef _WIN32
    // A link whose target is gone is a history that cannot be found, not an empty one.
    std::filesystem::create_symlink(dir / "gone.draws", dir / "us-powerball.draws");
    EXPECT_NE(thrownBy([&] { readGameHistory(dir.path(), game, today); }).find("which does not exist"),
              std::string::npos);
    // The dangling link is removed so that the next write creates a regular file in its place.
    std::filesystem::remove(dir / "us-powerball.draws");
#endif
    // The repair refuses a file holding another game's draws. It neither rewrites it nor backs it
    // up, so no .bak appears beside it.
    const std::string other = encodeGameHistory(builtInGame("us-mega-millions"), usDraws());
    test::writeFile(dir / "us-powerball.draws", other);
    EXPECT_NE(thrownBy([&] { repairGameHistory(dir.path(), game, today); }).find("not of \"us-powerball\""),
              std::string::npos);
    EXPECT_EQ(test::readFile(dir / "us-powerball.draws"), other);
    EXPECT_FALSE(std::filesystem::exists(dir / "us-powerball.draws.bak"));
}

TEST(GameHistoryTest, ChangesAreWrittenUnderTheLockAndOnlyWhenSound) {
    test::TempDir dir;
    const Game& game = builtInGame("us-powerball");
    const auto file = dir / "us-powerball.draws";
    EXPECT_TRUE(readGameHistory(dir.path(), game, INT32_MAX).empty()); // no file yet
    // A callback returning nullopt means no change, and with no stored file nothing is created.
    modifyGameHistory(dir.path(), game, [](const GameDrawList&) { return std::nullopt; });
    EXPECT_FALSE(std::filesystem::exists(file));

    // The file behind a link: the link stays, its target takes the draws.
    std::filesystem::create_directory(dir / "data");
    test::writeFile(dir / "data" / "us.draws", encodeGameHistory(game, {usDraws()[0]}));
    std::filesystem::create_symlink(dir / "data" / "us.draws", file);
    // The callback sees the single draw stored in the link's target and appends the second one.
    modifyGameHistory(dir.path(), game, [](const GameDrawList& old) {
        EXPECT_EQ(old.size(), 1u);
        GameDrawList changed = old;
        changed.push_back(usDraws()[1]);
        return changed;
    });
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(readGameHistory(dir.path(), game, INT32_MAX), usDraws());
    // The lock file is made beside the link's target, not beside the link, so it sits with the
    // file that is actually written.
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "us.draws.lock"));

    // A change that is no sound history is refused and the file stays as it was.
    const std::string before = test::readFile(file);
    EXPECT_NE(thrownBy([&] {
                  modifyGameHistory(dir.path(), game, [](const GameDrawList& old) {
                      // Reversing the two stored draws gives a list out of date order, which the
                      // write must refuse.
                      return GameDrawList{old[1], old[0]};
                  });
              }).find("is dated before the draw in front of it"),
              std::string::npos);
    EXPECT_EQ(test::readFile(file), before);
    // The data directory holds only the target and its lock, so a refused write leaves no
    // temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "data"), {}), 2); // no temporary file

    EXPECT_NE(thrownBy([&] {
                  // The original game's draws cannot be changed through this path. The message
                  // points to its own commands.
                  modifyGameHistory(dir.path(), originalGame(), [](auto&) { return std::nullopt; });
              }).find("its own commands"),
              std::string::npos);
}

TEST(GameHistoryTest, AFileLargerThanAnyHistoryIsRefusedUnread) {
    test::TempDir dir;
    const auto file = dir / "euromillions.draws";
    test::writeFile(file, "");
    // 65u << 20 is 65 × 1,048,576 = 68,157,440 bytes. The read must refuse the file by its size
    // alone.
    std::filesystem::resize_file(file, 65u << 20); // sparse: nothing is written
    EXPECT_NE(thrownBy([&] {
                  readGameHistory(dir.path(), builtInGame("euromillions"), INT32_MAX);
              }).find("larger than"),
              std::string::npos);
}

TEST(GameHistoryTest, TheOriginalGameReadsTheSoundRecordsOfItsDrawFileInDateOrder) {
    test::TempDir dir;
    // Sets main numbers in positions 1 to 5 and the Powerball at PowerballPosition. Position 8
    // carries 99, which the read must ignore, since no expected draw holds 99.
    const auto record = [](const char* date, std::array<int, 5> main, int powerball) {
        TDrawRecord r;
        r.Date = *parseIsoDate(date);
        for (int i = 0; i < 5; ++i)
            r.setNumber(i + 1, static_cast<std::uint8_t>(main[static_cast<std::size_t>(i)]));
        r.setNumber(TDrawRecord::PowerballPosition, static_cast<std::uint8_t>(powerball));
        r.setNumber(8, 99); // the extra value is not a number of the draw
        return r;
    };
    TDrawRecord notADate = record("2000-01-06", {1, 2, 3, 4, 5}, 6);
    // A record whose date is NaN must be skipped, not read as some date.
    notADate.Date = std::nan("");
    // The records are written out of date order, so the read must sort them.
    drawfile::rewrite(dir / "Powerball.dat",
                      {
                          record("2000-01-13", {45, 3, 17, 9, 1}, 45),
                          record("2000-01-06", {1, 2, 3, 4, 5}, 6),
                          record("2000-01-20", {1, 2, 3, 4, 46}, 6),  // out of range
                          record("1996-05-16", {1, 2, 3, 4, 5}, 6),   // before the first
                          record("2000-01-13", {7, 8, 9, 10, 11}, 1), // second of a date
                          notADate,
                      });
    // Of six records two survive. The dates are put in order and the main numbers sorted, so 45 3
    // 17 9 1 becomes 1 3 9 17 45. The 46 is out of range, 1996 is before the first draw and the
    // NaN date is skipped. For the two records of 2000-01-13, the one earlier in the file is kept.
    EXPECT_EQ(readGameHistory(dir.path(), originalGame(), INT32_MAX),
              (GameDrawList{draw("2000-01-06", {1, 2, 3, 4, 5}, {6}),
                            draw("2000-01-13", {1, 3, 9, 17, 45}, {45})}));
    // A missing directory reads as no draws, unlike the dangling link above, which is refused.
    EXPECT_TRUE(readGameHistory(dir / "missing", originalGame(), INT32_MAX).empty());
}

} // namespace
} // namespace tarvik
