#pragma once

#include "games/Game.h"
#include "games/GameEvaluation.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a game pays: the prize of each hit class of an era, the price of a row, the share of sales
// paid out, and the jackpot and sales a player's estimate starts from.
//
// The built-in tables hold the operators' published prize structures (fixed prizes as they stand;
// for a class paid from a share of the prize pool its share and a typical amount, as the operator's
// results of recent years show). They are data files of the program (data/games/prizes.<id>, built
// in), each era's table after an "era" line that names the first draws of the eras it serves:
//   era 2004-02-13 2011-05-10 ...
// A player adjusts them in "prizes.<game id>" in the program folder, a text file of lines (blank
// lines and lines from '#' on are skipped):
//   price 2.00 [USD]      the price of one row (and its currency)
//   payout 0.50           the share of sales paid out as prizes (0..1)
//   jackpot 100000000     the jackpot an estimate starts from
//   sales 15000000        the rows sold for a draw an estimate starts from
//   source TEXT           where the figures come from
//   multiplier 2:15 3:10  a multiplier drawn with the numbers that multiplies every fixed prize:
//                         each factor and its weight (balls in its drum); the amounts given are
//                         those at the smallest factor
//   5+1 jackpot           the class that wins the jackpot
//   5 1000000             a class and its amount (a fixed prize, or the typical amount of a share)
//   4+1 50000 0.0125      ... and, after the amount, its share of the prize pool ("pool" for a share
//                         the rules do not fix)
//   4,4+1s,4+2s 25 pool   several classes the operator pays as one division, each with the amount
// Classes are named as the check names them ("5+1", "4", "6+1s"; for the original game "5+PB" and
// "PB" as well). The file changes the table of the game's newest era; a class it names that the
// table lacks is added, and a class given 0 pays nothing. A line that is none of these is refused
// with a FileError naming the file and the line.
namespace tarvik {

enum class PrizeKind { Jackpot, Fixed, PoolShare };

struct PrizeClass {
    GameHitClass hits;
    PrizeKind kind = PrizeKind::Fixed;
    double amount = 0; // the fixed prize, or the typical amount of a pool share; unused for the jackpot
    double share = 0;  // the share of the prize pool (PoolShare), as the rules give it
    int division = 0;  // the operator's division it belongs to: classes of one line share one
};

struct PrizeTable {
    double price = 0;
    double payout = 0;
    double jackpot = 0; // the default jackpot of an estimate
    double sales = 0;   // the default rows sold of an estimate
    std::string currency;
    std::string source; // where the figures come from
    std::vector<PrizeClass> classes;
    // The multiplier drawn with the numbers: each factor and its weight; empty when there is none.
    std::vector<std::pair<double, double>> multipliers;

    // What a fixed prize given at the smallest factor is worth on average: the mean factor over the
    // smallest (1 without a multiplier).
    double fixedPrizeFactor() const;

    // The class's entry; nothing for a class that pays nothing.
    const PrizeClass* find(const GameHitClass& hits) const;
    const PrizeClass* jackpotClass() const;
};

// The operator's divisions of a table, in the table's order (best first): the classes of each. A
// class named on a line of its own is a division of its own.
std::vector<std::vector<GameHitClass>> prizeDivisions(const PrizeTable& table);

// The chance of each division of the table for the rows (gameTicketOdds over its classes); of each
// class a check names where the table lists none (a player's game without a prizes file).
GameTicketOdds divisionOdds(const GameEra& era, const PrizeTable& table, std::span<const GameRow> rows);

// The classes of one entry of divisionOdds as a player reads them: "4, 4+1s, 4+2s".
std::string divisionClassesText(const GameEra& era, const GameClassOdds& odds, bool original);

// The built-in table of the era (data/games/prizes.<id>); nothing for an era the program knows no
// prizes of (a player's own game, an era long gone).
std::optional<PrizeTable> builtInPrizeTable(const Game& game, const GameEra& era);

// The player's file of the game's prizes in the folder.
std::filesystem::path prizeFilePath(const std::filesystem::path& folder, const Game& game);

// The table of the era: the built-in one, changed by the player's file for the newest era. Without
// either the table is empty (price from the game, no classes). Throws FileError for a damaged file.
PrizeTable prizeTable(const std::filesystem::path& folder, const Game& game, const GameEra& era);

// Applies the lines of a prizes file (`file` names it in errors) to the table.
void applyPrizeFile(const GameEra& era, std::string_view text, const std::string& file, PrizeTable& table,
                    bool original);

// A class as the check writes it: "5+1" ("5+1s" for numbers from the main drum); for the original
// game "5+PB", "5" ... "1+PB", "PB".
std::string prizeClassName(const GameEra& era, const GameHitClass& hits, bool original);
std::optional<GameHitClass> parsePrizeClassName(const GameEra& era, std::string_view name, bool original);

} // namespace tarvik
