#pragma once

#include "games/Game.h"
#include "i18n/ShippedMessages.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Result files as players download them, read into the draws of a game.
namespace tarvik {

// The layouts the import knows:
//  - NewYork: the New York State open-data export: "Draw Date","Winning Numbers",... with dates
//    mm/dd/yyyy, the main numbers space-separated in one field, the bonus number last in that
//    field or in a column of its own ("Mega Ball"); other columns are ignored;
//  - UnitedKingdom: DrawDate,Ball 1,...,Ball 6,Bonus Ball,Ball Set,Machine,... with dates such as
//    10-Sep-2025;
//  - General: a header line whose columns are found by their names (a date column; numbered
//    columns for the numbers or one column with all of them; bonus columns by name), separated by
//    ',', ';' or tab, fields quoted or not, dates yyyy-mm-dd, dd.mm.yyyy, dd/mm/yyyy or
//    mm/dd/yyyy (day or month first as the options say, otherwise as the game's region writes
//    them), other columns ignored.
enum class ResultLayout { NewYork, UnitedKingdom, General };
const char* resultLayoutName(ResultLayout layout);

struct ResultImportOptions {
    std::optional<bool> dayFirst;        // for dates such as 03/04/2020; nothing: the game's habit
    std::int32_t latestDate = INT32_MAX; // later dates (after today) are refused
};

// Why a line is not a draw of the game; each kind has its English wording (resultRefusalPattern)
// with the values of the refusal in place of %1, %2 ..., and an entry of the message table for
// the other languages. "Matrix" stands for two values: the era's matrix and the date it starts.
enum class ResultRefusalKind {
    NoHeader,
    NoDateColumn,
    NoNumberColumns,
    TooManyColumns,      // the columns, their names, the game, the most it draws
    TooFewColumns,       // the columns, their names, the game, the fewest it draws
    TooManyBonusColumns, // the columns, their names, the game, the most it draws
    LineTooLong,         // the longest length
    QuoteNotClosed,
    DateUnreadable,   // the date as written, the order the import expects (mm/dd/yyyy or dd/mm/yyyy)
    DateAfterToday,   // the date, today
    DateBeforeGame,   // the date, the game's first draw
    NumberUnreadable, // the number as written
    NumbersCount,     // found, main numbers, bonus numbers, matrix
    MainCount,        // found, main numbers, matrix
    BonusCount,       // found, bonus numbers, matrix
    PoolCount,        // found, the pool's name, its numbers, matrix
    NoSuchBonus,      // matrix
    MainOutOfRange,   // the number, the highest, matrix
    MainTwice,        // the number
    PoolOutOfRange,   // the pool's name, the number, the lowest, the highest, matrix
    PoolTwice,        // the pool's name, the number
    SecondDraw,       // the date, the line of the first draw, that draw
    Conflict,         // the stored draw
};
const char* resultRefusalPattern(ResultRefusalKind kind);

// A line that is not a draw of the game: its line number (1-based), the column it failed on
// (its header name, or empty for the whole line) and why.
struct ResultRefusal {
    std::size_t line = 0;
    std::string column;
    std::string reason; // in English
    ResultRefusalKind kind = ResultRefusalKind::NoHeader;
    std::vector<std::string> values; // what the reason names, as it shows them
};

// How the header's columns were mapped, the parts of ResultImport::columns.
struct ResultColumns {
    std::string date;
    bool monthFirst = false;
    std::string main;  // the main numbers' column or columns
    std::string bonus; // the bonus columns; empty: the bonus numbers are the last of the main ones
};

// At most this many refusals are kept with their reasons; all are counted.
inline constexpr std::size_t MaxKeptRefusals = 50;
inline constexpr std::size_t MaxResultLineLength = 1024;
// An answer of a results address may be this long at most.
inline constexpr std::size_t MaxResultFileBytes = std::size_t{16} << 20;
// A result file may be as long as the game's history file: what is exported can be imported again.
inline constexpr std::size_t MaxImportFileBytes = std::size_t{64} << 20;

struct ResultImport {
    ResultLayout layout = ResultLayout::General;
    std::string columns;                // how the columns were mapped, for the preview
    ResultColumns columnParts;          // the same in parts, for the preview in other languages
    GameDrawList draws;                 // the accepted lines, sorted into date order
    std::vector<std::size_t> drawLines; // the line of each accepted draw
    std::vector<ResultRefusal> refused; // the first MaxKeptRefusals refused lines, in line order
    std::size_t refusedCount = 0;
    // How many accepted draws fall into each era of the game (same order as Game::eras).
    std::vector<std::size_t> perEra;
};

// Reads a result file's text for the game. A header that matches no layout refuses line 1 and
// nothing else is read.
ResultImport parseResultFile(const Game& game, std::string_view text,
                             const ResultImportOptions& options = {});
// The same for a file; only a regular file of at most MaxImportFileBytes is read. Throws FileError.
ResultImport readResultFile(const Game& game, const std::filesystem::path& file,
                            const ResultImportOptions& options = {});

// The first lines of a result, as the preview shows them: "line 2: 2026-07-11 8 10 14 45 59 + 5".
inline constexpr std::size_t ResultPreviewLines = 5;
std::vector<std::string> resultPreview(const ResultImport& result, std::size_t lines = ResultPreviewLines,
                                       const MessageTable& messages = englishMessages());

struct GameMerge {
    GameDrawList merged; // the stored draws with the new ones, in date order
    std::size_t added = 0;
    std::size_t alreadyPresent = 0;
    std::vector<ResultRefusal> conflicts; // new draws on a date that has another stored draw
};

// The accepted draws merged into the stored ones: stored draws stay, exact duplicates are skipped,
// a different draw on a stored date is a conflict (and not merged).
GameMerge mergeGameDraws(const GameDrawList& stored, const ResultImport& result);

} // namespace tarvik
