#pragma once

#include "games/Game.h"
#include "games/GameEvaluation.h"
#include "games/PrizeTable.h"

#include <optional>
#include <span>
#include <vector>

// What a ticket returns on average: each class's chance times its prize, and the jackpot shared with
// the other winners a draw of that many sales brings (Poisson), more of them for a popular row.
namespace tarvik {

// The chance of each class of hits (main hits, bonus hits summed over the pools) for one row in one
// draw, every class that can happen, best first.
struct ClassChance {
    GameHitClass hits;
    double probability = 0;
};
std::vector<ClassChance> rowClassChances(const GameEra& era);

// The share of the jackpot a winning row can expect when `others` other rows are expected to win
// it too (their number Poisson distributed): E[1 / (1 + K)] = (1 - e^-others) / others.
double jackpotShare(double others);

struct RowValue {
    double expected = 0;     // the row's expected return
    double jackpotPart = 0;  // of it, the jackpot's part
    double otherWinners = 0; // expected other jackpot winners, were this row to win
};

struct TicketValue {
    std::vector<RowValue> rows;
    double expected = 0;
    double cost = 0;
    // The jackpot at which the ticket returns its cost on average; nothing when no jackpot could
    // (no jackpot class), 0 when the other prizes alone pay it.
    std::optional<double> breakEvenJackpot;
};

// What the player assumes beyond the prize table: the share of the advertised jackpot a winner who
// takes the cash option gets, and the tax taken from every prize.
struct ValueAssumptions {
    double cashShare = 1; // 0..1 of the advertised jackpot
    double taxRate = 0;   // 0..1 of every prize
};

// The value of the rows of `popularity` (one weight per row, 1 = an average row) for an advertised
// jackpot and the rows sold for the draw; the break-even jackpot is an advertised one too.
TicketValue ticketValue(const GameEra& era, const PrizeTable& table, double jackpot, double sales,
                        std::span<const double> popularity, const ValueAssumptions& assume = {});

} // namespace tarvik
