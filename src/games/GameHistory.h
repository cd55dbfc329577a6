#pragma once

#include "draws/DrawRecord.h"
#include "games/Game.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Where each game keeps its draws, and the file format of the games other than the original one.
//
// The original game keeps Powerball.dat (32-byte records, written by the draw file's own code).
// Every other game keeps "<id>.draws" in the program folder:
//   bytes 0..7    "TVKDRAWS"
//   bytes 8..9    format version, little-endian (1)
//   bytes 10..11  record size, little-endian (16)
//   bytes 12..15  the number of records, little-endian
//   bytes 16..47  the game's id, NUL-padded (a file of another game is refused)
//   then the records, in date order, 16 bytes each:
//     0..3   the draw's day count (days since 30 December 1899), little-endian, signed
//     4      the count of main numbers; 5 the count of bonus numbers
//     6..12  the main numbers (unused places 0); 13..15 the bonus numbers (unused places 0)
// A file of a later version, a record size other than 16, a count that does not match the
// file's length or a record that is not a draw of the game is refused with FileError naming the
// file and the fault. Writes take the same writer lock as the draw file ("<file>.lock"), write an
// exclusively created temporary file, flush it to disk and rename it over the file.
namespace tarvik {

// The file of the game's draws in the program folder.
std::filesystem::path gameHistoryPath(const std::filesystem::path& folder, const Game& game);

// A record of Powerball.dat as a draw of the original game.
GameDraw gameDrawFromRecord(const TDrawRecord& record);

// A stored draw may be dated this many days after the player's today (a clock set wrong, an
// operator in a time zone ahead), as the original's draw file allows; a later one is damage.
inline constexpr std::int32_t FutureDrawTolerance = 7;

// The game's draws in date order; a missing file is an empty history. A draw dated after today
// (and the tolerance) is damage like any other: the game's file is refused with FileError naming
// it and the draw; for the original game the draw file is read as it stands and every sound record
// taken (the draw file's own commands repair it). Throws FileError.
GameDrawList readGameHistory(const std::filesystem::path& folder, const Game& game, std::int32_t today);

// Reads the game's draws and writes what `change` makes of them, under the writer lock, so that no
// other writer's change comes in between; `change` returns nothing to write nothing. Not for the
// original game, whose draw file has its own commands. Throws FileError.
void modifyGameHistory(const std::filesystem::path& folder, const Game& game,
                       const std::function<std::optional<GameDrawList>(const GameDrawList&)>& change);

// The game file's bytes for the draws, and the draws of such bytes (`file` names the file in
// errors). Exposed for the tests and the fuzz target.
std::string encodeGameHistory(const Game& game, const GameDrawList& draws);
GameDrawList decodeGameHistory(const Game& game, std::string_view bytes, const std::string& file,
                               std::int32_t latestDate = INT32_MAX);

struct GameHistoryRepair {
    bool repaired = false;        // false: the file was sound (or missing), nothing was written
    std::size_t dropped = 0;      // draws left out: damaged, dated after today, a second of a date
    std::size_t partialBytes = 0; // the partial record at the end, removed
    std::filesystem::path backup; // the copy of the damaged file, beside it
};

// Repairs a game's draw file under the writer lock: keeps a copy beside it (a new name, never an
// older copy's), then writes the sound draws in date order. A file whose header is not one of this
// game's draws is refused as it stands. Not for the original game. Throws FileError.
GameHistoryRepair repairGameHistory(const std::filesystem::path& folder, const Game& game,
                                    std::int32_t today);

} // namespace tarvik
