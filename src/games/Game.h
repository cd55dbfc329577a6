#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The lotto games the program knows: each game has one or more eras, and an era is the matrix in
// force from a date on. The original game (five of 45 and a Powerball of 45, kept in Powerball.dat)
// is one of them and stays the default; every other game is served by the code in this folder.
namespace tarvik {

// The most numbers a draw of any game has.
inline constexpr int MaxMainNumbers = 7;
inline constexpr int MaxBonusNumbers = 3;
inline constexpr int MinMainNumbers = 4;
inline constexpr int MaxMainRange = 90;
inline constexpr int MaxBonusPools = 2;

// Numbers drawn besides the main ones: from a drum of their own (a Powerball 1..26, two Lucky Stars
// 1..12, a Superzahl 0..9: the player picks them), or more balls from the main drum after the main
// numbers (supplementary numbers, a bonus ball: the player does not pick them).
struct BonusPool {
    std::string name; // "Powerball", "Lucky Stars", "Supplementary" ...
    int count = 1;
    bool sameDrum = false;
    int low = 1; // a drum of its own: its range; the main drum: unused
    int high = 0;

    friend bool operator==(const BonusPool&, const BonusPool&) = default;
};

// The matrix in force from a date on: k of 1..N main numbers and the bonus pools.
struct GameEra {
    std::int32_t from = 0; // the first draw of the matrix, as a day count
    int mainCount = 5;
    int mainHigh = 45;
    std::vector<BonusPool> bonus;

    // All bonus numbers of a draw, and those the player picks (the pools of their own drum).
    int bonusCount() const;
    int pickedBonusCount() const;
    // The range of the bonus number at `index` (0-based over all bonus numbers of the draw).
    const BonusPool& poolOf(int index) const;

    friend bool operator==(const GameEra&, const GameEra&) = default;
};

// A game: its id (the name on the command line and in the settings), its name, the weekdays it is
// drawn on (0 = Sunday ... 6 = Saturday) and the time of the draw where known, the price of one row
// and its currency, its eras in date order, and where it came from (empty for a built-in game,
// otherwise the file that defines it).
struct Game {
    std::string id;
    std::string name;
    std::vector<int> weekdays;
    double price = 0;
    std::string currency;
    std::vector<GameEra> eras;
    std::string file;
    // The draw's time of day in minutes after midnight, on the operator's clock; nothing when unknown.
    std::optional<int> drawMinute;

    bool isOriginal() const;
    // The era in force on the date; nothing before the first one.
    const GameEra* eraOn(std::int32_t date) const;
    const GameEra& newestEra() const { return eras.back(); }
};

// The original game's id: five of 45 and a Powerball of 45, the program's default game.
inline constexpr std::string_view OriginalGameId = "au-powerball-1996";

// The games built into the program, the original one first.
const std::vector<Game>& builtInGames();
const Game& originalGame();
// The built-in game of that id; throws std::out_of_range for an id no built-in game has.
const Game& builtInGame(std::string_view id);

// "5of69+1of26": k of N, then each bonus pool: "+bofM" for a drum of its own 1..M, "+bof0-9" for
// one with another lowest number, "+bsupp" for numbers drawn from the main drum.
std::string eraText(const GameEra& era);
// The eras as "FROM:MATRIX" joined by ';', e.g. "2012-01-18:5of59+1of35;2015-10-07:5of69+1of26".
std::string erasText(const Game& game);

// Why the game cannot be used (no era, eras out of date order, a matrix outside 4..7 of up to 90,
// more than two bonus pools, a pool's range empty or smaller than its count, more numbers from the
// main drum than it holds), or nothing.
std::optional<std::string> gameProblem(const Game& game);

// One draw of any game: the main numbers in ascending order, then the bonus numbers pool by pool
// (each pool's numbers in ascending order).
struct GameDraw {
    std::int32_t date = 0;
    std::uint8_t mainCount = 0;
    std::uint8_t bonusCount = 0;
    std::array<std::uint8_t, MaxMainNumbers> main{};
    std::array<std::uint8_t, MaxBonusNumbers> bonus{};

    std::span<const std::uint8_t> mainNumbers() const { return {main.data(), mainCount}; }
    std::span<const std::uint8_t> bonusNumbers() const { return {bonus.data(), bonusCount}; }

    friend bool operator==(const GameDraw&, const GameDraw&) = default;
};

using GameDrawList = std::vector<GameDraw>;

// Puts the main numbers, and each pool's bonus numbers, in ascending order.
void sortGameDraw(GameDraw& draw, const GameEra& era);

// Why the draw does not belong to the game (a date in no era, the wrong count of numbers, a number
// out of its range, a number twice where a drum cannot give it twice), or nothing.
std::optional<std::string> gameDrawProblem(const Game& game, const GameDraw& draw);

// "2015-10-07 18 30 40 48 52 + 09": the date, the main numbers and the bonus numbers.
std::string gameDrawText(const GameDraw& draw);

} // namespace tarvik
