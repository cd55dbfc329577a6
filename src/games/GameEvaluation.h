#pragma once

#include "games/Game.h"
#include "i18n/ShippedMessages.h"
#include "output/PrintDocument.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Tickets, checks, odds and statistics for any game.
namespace tarvik {

// A row of a ticket: the era's count of main numbers and one number for each bonus number the
// player picks (the pools of a drum of their own, in pool order). Numbers from the main drum
// after the main ones (supplementary numbers) are not picked.
struct GameRow {
    std::vector<int> main;
    std::vector<int> bonus;
    friend bool operator==(const GameRow&, const GameRow&) = default;
};

// A row as typed: numbers separated by commas (a trailing comma allowed), or by blanks; the main
// numbers first, then the picked bonus numbers. Either a row with its numbers sorted as in a
// draw, or why it is none ("7 numbers where 5 + 1 are played", "70 is not from 1 to 69"), in the
// language of the messages.
struct GameRowParse {
    std::optional<GameRow> row;
    std::string problem;
};
GameRowParse parseGameRow(const GameEra& era, std::string_view text,
                          const MessageTable& messages = englishMessages());
// "8,10,14,45,59,5": the row as a line of a ticket file of the game.
std::string gameRowText(const GameRow& row);

// A hit class: the main numbers hit and the bonus numbers hit (summed over the pools). Its name is
// "5+1", "4", "3+2" ...; for a game whose bonus numbers come from the main drum the name of the
// bonus part says so ("5+1s").
struct GameHitClass {
    int main = 0;
    int bonus = 0;
    friend bool operator==(const GameHitClass&, const GameHitClass&) = default;
};
std::string gameHitClassName(const GameEra& era, const GameHitClass& hits);

// What a row hit in a draw of the same era: the class, and for each of the row's numbers whether
// it was hit (the window colours them).
struct GameRowCheck {
    GameHitClass hits;
    std::vector<bool> mainHit;
    std::vector<bool> bonusHit;
};
GameRowCheck checkGameRow(const GameEra& era, const GameRow& row, const GameDraw& draw);

// The classes of the era that the game pays, best first: every class with at least three main
// hits, or with a bonus hit. (The prize tables come later; until then these are the classes a
// check names.)
std::vector<GameHitClass> gameHitClasses(const GameEra& era);

// The chance of one class in one draw, exactly, as favourable outcomes out of all outcomes of the
// era's draw (both fit 64 bits for every allowed matrix).
struct GameClassOdds {
    GameHitClass hits; // the first of `patterns`
    // The classes counted together: one, or the classes an operator pays as one division.
    std::vector<GameHitClass> patterns;
    std::uint64_t favourable = 0;
    std::uint64_t total = 0;
    double probability() const;
    std::optional<std::uint64_t> oneIn() const; // X of "1 in X", rounded; nothing when impossible
};

// For one row: the chance of each class of gameHitClasses. For a ticket of several rows: the chance
// that at least one row lands in each class, counted exactly over the main draws that matter when
// the rows share numbers, otherwise as independent rows (then `independent` says so). The same row
// twice counts once. Throws std::invalid_argument for a row that does not fit the era.
struct GameTicketOdds {
    std::vector<GameClassOdds> classes;
    bool independent = false;
};
GameTicketOdds gameTicketOdds(const GameEra& era, std::span<const GameRow> rows);
// The same for groups of classes (an operator's divisions): the chance of landing in any class of
// each group.
GameTicketOdds gameTicketOdds(const GameEra& era, std::span<const GameRow> rows,
                              std::span<const std::vector<GameHitClass>> groups);

// The statistics of a game over its draws of one era between two dates (inclusive): how often
// each main number and each bonus number was drawn, how many draws ago each was last drawn, and
// the distribution of the main numbers' cross sums. Index 0 of the number tables is unused for
// ranges from 1. The draws are in date order; those before the era's first draw, or whose numbers
// do not fit its matrix, are left out (the caller ends `to` where the next era begins).
struct GameStatistics {
    std::size_t draws = 0;
    std::vector<int> mainFrequency;               // 0..mainHigh
    std::vector<std::vector<int>> bonusFrequency; // per pool: 0..high
    std::vector<int> mainOverdue; // draws waited: 1 for the newest draw's numbers, draws + 1 when never
    // The same for each pool's numbers, with the draws for a number never drawn.
    std::vector<std::vector<int>> bonusOverdue;
    std::vector<std::pair<int, int>> crossSums; // (cross sum, draws), ascending
};
GameStatistics gameStatistics(const GameEra& era, std::span<const GameDraw> draws, std::int32_t from,
                              std::int32_t to);

// The printable sheet of a game's ticket: the game's name, the draw date it is for, the rows with
// their main and bonus numbers.
PrintDocument gameTicketSheet(const Game& game, const GameEra& era, std::span<const GameRow> rows,
                              std::int32_t drawDate, const MessageTable& messages = englishMessages());

// The next draw of the game from today on, by its weekdays: today when it is a draw day and the
// draw is still to come (its time not passed, or either time unknown), otherwise the next draw day
// after it (the next day for a game without draw days). `minuteNow` is the player's time of day.
std::int32_t nextGameDrawDate(const Game& game, std::int32_t today,
                              std::optional<int> minuteNow = std::nullopt);

} // namespace tarvik
