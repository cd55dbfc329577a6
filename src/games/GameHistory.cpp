/*
 * Reads, checks, writes and repairs a game's stored draw history. The original game's history
 * comes from its own draw file, converted record by record, with unusable records dropped and the
 * rest put in date order. Every other game has a binary file: a 48-byte header holding the magic,
 * the format version, the record size, the record count and the zero-padded game id, followed by
 * fixed 16-byte records. decodeGameHistory refuses the whole file at its first fault, while
 * repairGameHistory keeps the sound records and writes them back after making a backup copy.
 * Writes and repairs run under a writer lock, so reading, changing and replacing the file happen
 * as one step.
 */
#include "games/GameHistory.h"

#include "draws/DrawCheck.h"
#include "draws/DrawDate.h"
#include "draws/DrawFile.h"
#include "draws/FileError.h"
#include "output/FileAccess.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

namespace tarvik {
namespace {

constexpr std::string_view Magic = "TVKDRAWS";
constexpr std::uint16_t FormatVersion = 1;
constexpr std::size_t RecordSize = 16;
constexpr std::size_t IdSize = 32;
// The first 16 bytes are the 8-byte magic, the version at offset 8 (2 bytes), the record size at
// 10 (2 bytes) and the record count at 12 (4 bytes); the id field starts at 16.
constexpr std::size_t HeaderSize = 16 + IdSize;
// Far more than any game's draws could fill (a draw a day for a thousand years is under 6 MiB).
constexpr std::size_t MaxFileBytes = 64u << 20;
// Record layout: the date in bytes 0 to 3, the main count at 4, the bonus count at 5, the main
// numbers from 6 and the bonus numbers from 13.
constexpr std::size_t MainPlace = 6;
constexpr std::size_t BonusPlace = 13;

// Little-endian: the loop starts at the highest byte and shifts each lower one in, so the bytes
// 0x01 0x02 read at width 2 give 0x0201, which is 513.
std::uint32_t readLittle(std::string_view bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Appends the lowest byte first, so 513 at width 2 becomes 0x01 then 0x02, which readLittle turns
// back into 513.
void writeLittle(std::string& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes += static_cast<char>(value >> (8 * i) & 0xff);
}

// Why the draw at `index` cannot follow the one before it in the game's history, or nothing.
std::optional<std::string> drawFault(const Game& game, const GameDrawList& draws, std::size_t index,
                                     std::int32_t latestDate = INT32_MAX) {
    const GameDraw& draw = draws[index];
    // Draws are numbered from 1 in messages.
    const std::string which = "draw " + std::to_string(index + 1) + " (" + formatIsoDate(draw.date) + ")";
    if (auto problem = gameDrawProblem(game, draw)) return which + ": " + *problem;
    // With the default INT32_MAX no date is too late, so only the decoder applies the future
    // check; the message subtracts the tolerance again to show today's date.
    if (draw.date > latestDate)
        return which + " is dated after today (" + formatIsoDate(latestDate - FutureDrawTolerance) + ")";
    // Together with the next check, dates must rise strictly from one draw to the next.
    if (index > 0 && draw.date < draws[index - 1].date)
        return which + " is dated before the draw in front of it";
    if (index > 0 && draw.date == draws[index - 1].date) return which + " is a second draw on that date";
    return std::nullopt;
}

// Reports only the first fault in file order, and without a date limit, so draws already in the
// future are not refused on write.
std::optional<std::string> historyFault(const Game& game, const GameDrawList& draws) {
    for (std::size_t i = 0; i < draws.size(); ++i)
        if (auto fault = drawFault(game, draws, i)) return fault;
    return std::nullopt;
}

// The header's fault, or nothing; `count` is the number of records it announces, or with
// `wholeRecords` the number of whole records the file holds, whatever it announces.
std::optional<std::string> headerFault(const Game& game, std::string_view bytes, std::size_t& count,
                                       bool wholeRecords = false) {
    // The magic is checked before the length, so a short file that lacks it is called foreign
    // rather than truncated.
    if (bytes.substr(0, Magic.size()) != Magic)
        return "it is not a file of a game's draws (it does not begin with " + std::string(Magic) + ")";
    if (bytes.size() < HeaderSize) return "it ends within its header";
    const std::uint32_t version = readLittle(bytes, 8, 2);
    if (version != FormatVersion)
        return "it is written in format version " + std::to_string(version) +
               "; this program reads version " + std::to_string(FormatVersion) +
               (version > FormatVersion ? " (a later program wrote it)" : "");
    const std::uint32_t recordSize = readLittle(bytes, 10, 2);
    if (recordSize != RecordSize)
        return "its records are " + std::to_string(recordSize) + " bytes long, not " +
               std::to_string(RecordSize);
    count = readLittle(bytes, 12, 4);
    // Cannot wrap, because the size was checked against HeaderSize above.
    const std::size_t body = bytes.size() - HeaderSize;
    // Repair counts only whole records: a body of 40 bytes gives 2 records and leaves 8 stray
    // bytes, whatever count the header announces.
    if (wholeRecords) count = body / RecordSize;
    if (!wholeRecords && (body % RecordSize != 0 || body / RecordSize != count))
        return "it announces " + std::to_string(count) + " draws but holds " + std::to_string(body) +
               " bytes of draws";
    const std::string_view idField = bytes.substr(16, IdSize);
    // The id runs to the first NUL; with no NUL, find gives npos and min caps the id at all 32
    // bytes.
    const std::string_view id = idField.substr(0, std::min(idField.find('\0'), IdSize));
    // Every byte after the id must be zero, so an id that merely begins with the game's id does
    // not match.
    if (id != game.id || idField.find_first_not_of('\0', id.size()) != std::string_view::npos)
        return "it holds the draws of the game \"" + std::string(id) + "\", not of \"" + game.id + "\"";
    return std::nullopt;
}

// The record's draw, or its fault; places beyond the counts must be empty.
std::optional<std::string> decodeRecord(std::string_view record, std::size_t index, GameDraw& draw) {
    // The 32 stored bits are taken back as a signed day number, the reverse of the cast in
    // encodeGameHistory.
    draw.date = static_cast<std::int32_t>(readLittle(record, 0, 4));
    draw.mainCount = static_cast<std::uint8_t>(record[4]);
    draw.bonusCount = static_cast<std::uint8_t>(record[5]);
    const std::string which = "draw " + std::to_string(index + 1) + " (" + formatIsoDate(draw.date) + ")";
    // The counts are bounded before the loops use them; the numbers themselves are judged later by
    // gameDrawProblem.
    if (draw.mainCount > MaxMainNumbers || draw.bonusCount > MaxBonusNumbers)
        return which + " has " + std::to_string(draw.mainCount) + " main and " +
               std::to_string(draw.bonusCount) + " bonus numbers";
    for (std::size_t i = 0; i < MaxMainNumbers; ++i) {
        draw.main[i] = static_cast<std::uint8_t>(record[MainPlace + i]);
        // Unused places must hold zero, as encodeGameHistory writes them, so each record has only
        // one valid encoding.
        if (i >= draw.mainCount && draw.main[i] != 0) return which + " has a number in an unused place";
    }
    for (std::size_t i = 0; i < MaxBonusNumbers; ++i) {
        draw.bonus[i] = static_cast<std::uint8_t>(record[BonusPlace + i]);
        if (i >= draw.bonusCount && draw.bonus[i] != 0) return which + " has a number in an unused place";
    }
    return std::nullopt;
}

// Whether the file is there, behind links. A link whose target is missing is no empty history but
// a history that cannot be found: refused with FileError.
bool existsBehindLinks(const std::filesystem::path& file) {
    std::error_code ec;
    // exists follows links, so a dangling link gives false here; an error code is likewise treated
    // as "not there" and falls through to the link test.
    if (std::filesystem::exists(file, ec)) return true;
    std::error_code linkError;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, linkError)))
        throw FileError(file, "read",
                        "it is a link to \"" + std::filesystem::read_symlink(file, linkError).string() +
                            "\", which does not exist");
    return false;
}

GameDrawList readOtherGame(const std::filesystem::path& file, const Game& game,
                           std::int32_t latestDate = INT32_MAX) {
    // A missing file is an empty history, not an error.
    if (!existsBehindLinks(file)) return {};
    return decodeGameHistory(game, readBoundedFile(file, MaxFileBytes), file.string(), latestDate);
}

// The last day a stored draw may carry.
std::int32_t latestDrawDate(std::int32_t today) {
    // Clamped so that a today near INT32_MAX cannot overflow when the tolerance is added.
    return today > INT32_MAX - FutureDrawTolerance ? INT32_MAX : today + FutureDrawTolerance;
}

} // namespace

std::filesystem::path gameHistoryPath(const std::filesystem::path& folder, const Game& game) {
    return folder / (game.isOriginal() ? std::string("Powerball.dat") : game.id + ".draws");
}

// The original game's records always have 5 main numbers and one bonus number, sorted by its
// newest era's rules.
GameDraw gameDrawFromRecord(const TDrawRecord& record) {
    GameDraw draw;
    draw.date = wholeDay(record.Date);
    draw.mainCount = 5;
    draw.bonusCount = 1;
    for (int position = 1; position <= 5; ++position)
        draw.main[static_cast<std::size_t>(position - 1)] = record.number(position);
    draw.bonus[0] = record.powerball();
    sortGameDraw(draw, originalGame().newestEra());
    return draw;
}

GameDrawList readGameHistory(const std::filesystem::path& folder, const Game& game, std::int32_t today) {
    const std::filesystem::path file = gameHistoryPath(folder, game);
    const std::int32_t latest = latestDrawDate(today);
    if (!game.isOriginal()) return readOtherGame(file, game, latest);
    if (!existsBehindLinks(file)) return {};
    GameDrawList draws;
    for (const TDrawRecord& record : drawfile::readAll(file)) {
        // A non-finite date is skipped before wholeDay sees it.
        if (!std::isfinite(record.Date)) continue;
        const GameDraw draw = gameDrawFromRecord(record);
        // Unlike other games' files, which are refused outright, invalid or future records are
        // dropped here without a word.
        if (!gameDrawProblem(game, draw) && draw.date <= latest) draws.push_back(draw);
    }
    // In date order; of two records of one date the first stands, as the draw file's own
    // commands keep one draw a date.
    std::stable_sort(draws.begin(), draws.end(),
                     [](const GameDraw& a, const GameDraw& b) { return a.date < b.date; });
    // Because the sort is stable, records of one date keep their file order, and unique keeps the
    // first of each run.
    draws.erase(std::unique(draws.begin(), draws.end(),
                            [](const GameDraw& a, const GameDraw& b) { return a.date == b.date; }),
                draws.end());
    return draws;
}

void modifyGameHistory(const std::filesystem::path& folder, const Game& game,
                       const std::function<std::optional<GameDrawList>(const GameDrawList&)>& change) {
    const std::filesystem::path file = gameHistoryPath(folder, game);
    if (game.isOriginal())
        throw FileError(file, "write", "the original game's draw file is changed by its own commands only");
    drawfile::WriterLock lock(file);
    // Read without the date limit, so stored draws beyond today still reach the change; a change
    // returning nothing leaves the file alone.
    const std::optional<GameDrawList> changed = change(readOtherGame(file, game));
    if (!changed) return;
    if (auto fault = historyFault(game, *changed)) throw FileError(file, "write", *fault);
    const std::string bytes = encodeGameHistory(game, *changed);
    // Never a file larger than the program reads back.
    if (bytes.size() > MaxFileBytes)
        throw FileError(file, "write",
                        "the draws would take more than " + std::to_string(MaxFileBytes) +
                            " bytes, more than the program reads back; nothing was written");
    drawfile::locked::replaceContent(
        file, [&bytes](const drawfile::locked::ByteSink& sink) { sink(bytes.data(), bytes.size()); });
}

std::string encodeGameHistory(const Game& game, const GameDrawList& draws) {
    std::string bytes(Magic);
    bytes.reserve(HeaderSize + draws.size() * RecordSize);
    writeLittle(bytes, FormatVersion, 2);
    writeLittle(bytes, RecordSize, 2);
    // The count is stored in 32 bits.
    writeLittle(bytes, static_cast<std::uint32_t>(draws.size()), 4);
    // Truncated to the 32-byte field and padded with zeros, which headerFault expects after the
    // id.
    std::string id = game.id.substr(0, IdSize);
    id.resize(IdSize, '\0');
    bytes += id;
    for (const GameDraw& draw : draws) {
        writeLittle(bytes, static_cast<std::uint32_t>(draw.date), 4);
        bytes += static_cast<char>(draw.mainCount);
        bytes += static_cast<char>(draw.bonusCount);
        for (std::size_t i = 0; i < MaxMainNumbers; ++i)
            bytes += static_cast<char>(i < draw.mainCount ? draw.main[i] : 0);
        for (std::size_t i = 0; i < MaxBonusNumbers; ++i)
            bytes += static_cast<char>(i < draw.bonusCount ? draw.bonus[i] : 0);
    }
    return bytes;
}

GameDrawList decodeGameHistory(const Game& game, std::string_view bytes, const std::string& file,
                               std::int32_t latestDate) {
    // These lambdas only build the error; the caller throws it.
    const auto refuse = [&](const std::string& fault) { return FileError(file, "read", fault); };
    // A damaged draw can be left out by the repair, which keeps the sound ones.
    const auto refuseDraw = [&](const std::string& fault) {
        return refuse(fault + " (tarvik-cli --game " + game.id + " repair keeps the sound draws)");
    };
    std::size_t count = 0;
    if (auto fault = headerFault(game, bytes, count)) throw refuse(*fault);
    // headerFault has matched the body to count whole records, so every substr below gets a full
    // 16 bytes.
    GameDrawList draws(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (auto fault = decodeRecord(bytes.substr(HeaderSize + i * RecordSize, RecordSize), i, draws[i]))
            throw refuseDraw(*fault);
        // draws[i - 1] is already sorted when it is compared here; only its date matters for the
        // order checks.
        if (auto fault = drawFault(game, draws, i, latestDate)) throw refuseDraw(*fault);
        // Each pool's numbers in ascending order, however another program wrote them.
        sortGameDraw(draws[i], *game.eraOn(draws[i].date));
    }
    return draws;
}

GameHistoryRepair repairGameHistory(const std::filesystem::path& folder, const Game& game,
                                    std::int32_t today) {
    const std::filesystem::path file = gameHistoryPath(folder, game);
    if (game.isOriginal())
        throw FileError(file, "repair", "the original game's draw file has its own repair");
    drawfile::WriterLock lock(file);
    GameHistoryRepair result;
    if (!existsBehindLinks(file)) return result;
    const std::string bytes = readBoundedFile(file, MaxFileBytes);
    const std::int32_t latest = latestDrawDate(today);
    try {
        // A trial read: a file that decodes cleanly is left untouched and reported as not
        // repaired.
        decodeGameHistory(game, bytes, file.string(), latest);
        return result; // sound
    } catch (const FileError&) {
    }
    // Only the records can be mended: a file of another game or format stays as it is.
    std::size_t count = 0;
    // A wrong magic, version, record size or game id still refuses the repair; only the record
    // count is ignored.
    if (auto fault = headerFault(game, bytes, count, true)) throw FileError(file, "repair", *fault);
    GameDrawList kept;
    for (std::size_t i = 0; i < count; ++i) {
        GameDraw draw;
        // Dropped: records that do not decode, that break the game's rules, or that are dated past
        // the limit; order and duplicate faults are settled by the sort below.
        if (decodeRecord(bytes.substr(HeaderSize + i * RecordSize, RecordSize), i, draw) ||
            gameDrawProblem(game, draw) || draw.date > latest)
            continue;
        sortGameDraw(draw, *game.eraOn(draw.date));
        kept.push_back(draw);
    }
    // In date order; of two draws of one date the first in the file stays.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const GameDraw& a, const GameDraw& b) { return a.date < b.date; });
    kept.erase(std::unique(kept.begin(), kept.end(),
                           [](const GameDraw& a, const GameDraw& b) { return a.date == b.date; }),
               kept.end());
    // Counts every whole record not kept, duplicates of a date included.
    result.dropped = count - kept.size();
    // Trailing bytes too few for a record, such as 8 bytes after the last whole record, are
    // reported and not written back.
    result.partialBytes = (bytes.size() - HeaderSize) % RecordSize;
    // The backup is taken before the content is replaced.
    result.backup = keepBackupCopy(file);
    const std::string repaired = encodeGameHistory(game, kept);
    drawfile::locked::replaceContent(file, [&repaired](const drawfile::locked::ByteSink& sink) {
        sink(repaired.data(), repaired.size());
    });
    result.repaired = true;
    return result;
}

} // namespace tarvik
