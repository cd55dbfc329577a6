// The expected return of a ticket from the prize table and the exact chances of its classes.
#include "games/ExpectedValue.h"

#include "stats/Binomial.h"

#include <algorithm>
#include <cmath>

namespace tarvik {
namespace {

// C(n, k) as a number to compute chances with; 0 for k outside 0..n.
double choose(int n, int k) {
    return n < 0 ? 0.0 : static_cast<double>(binomial(n, k));
}

// The chance of b hits when a drum of `range` draws `count` numbers and the row picks as many.
double poolHits(int range, int count, int b) {
    return choose(count, b) * choose(range - count, count - b) / choose(range, count);
}

} // namespace

std::vector<ClassChance> rowClassChances(const GameEra& era) {
    const int n = era.mainHigh, k = era.mainCount;
    int supplementary = 0;
    std::vector<double> own{1.0}; // the distribution of hits over the pools of a drum of their own
    for (const BonusPool& pool : era.bonus) {
        if (pool.sameDrum) {
            supplementary += pool.count;
            continue;
        }
        const int range = pool.high - pool.low + 1;
        std::vector<double> next(own.size() + static_cast<std::size_t>(pool.count), 0.0);
        for (std::size_t a = 0; a < own.size(); ++a)
            for (int b = 0; b <= pool.count; ++b)
                next[a + static_cast<std::size_t>(b)] += own[a] * poolHits(range, pool.count, b);
        own = std::move(next);
    }
    std::vector<ClassChance> chances;
    for (int main = k; main >= 0; --main) {
        const double mainChance = choose(k, main) * choose(n - k, k - main) / choose(n, k);
        // Supplementary numbers come from the n - k numbers left, of which the row holds k - main.
        std::vector<double> bonus(static_cast<std::size_t>(supplementary) + own.size(), 0.0);
        for (int s = 0; s <= supplementary; ++s) {
            const double supp = choose(k - main, s) * choose(n - k - (k - main), supplementary - s) /
                                choose(n - k, supplementary);
            for (std::size_t b = 0; b < own.size(); ++b)
                bonus[static_cast<std::size_t>(s) + b] += supp * own[b];
        }
        for (int b = static_cast<int>(bonus.size()) - 1; b >= 0; --b)
            if (const double p = mainChance * bonus[static_cast<std::size_t>(b)]; p > 0)
                chances.push_back({{main, b}, p});
    }
    return chances;
}

double jackpotShare(double others) {
    if (others < 1e-9) return 1.0 - others / 2; // the series' first terms
    return -std::expm1(-others) / others;
}

TicketValue ticketValue(const GameEra& era, const PrizeTable& table, double jackpot, double sales,
                        std::span<const double> popularity, const ValueAssumptions& assume) {
    const double kept = 1 - std::clamp(assume.taxRate, 0.0, 1.0);
    const double paid = std::clamp(assume.cashShare, 0.0, 1.0) * kept; // of each unit of advertised jackpot
    double jackpotChance = 0, others = 0;
    const PrizeClass* top = table.jackpotClass();
    for (const ClassChance& c : rowClassChances(era)) {
        const PrizeClass* prize = table.find(c.hits);
        if (!prize) continue;
        if (prize == top)
            jackpotChance = c.probability;
        else
            others += c.probability * prize->amount *
                      (prize->kind == PrizeKind::Fixed ? table.fixedPrizeFactor() : 1) * kept;
    }
    TicketValue value;
    value.cost = table.price * static_cast<double>(popularity.size());
    double jackpotWeight = 0; // the ticket's expected return per unit of jackpot
    for (const double weight : popularity) {
        RowValue row;
        row.otherWinners = std::max(sales, 0.0) * jackpotChance * std::max(weight, 0.0);
        const double perUnit = jackpotChance * jackpotShare(row.otherWinners) * paid;
        row.jackpotPart = perUnit * jackpot;
        row.expected = others + row.jackpotPart;
        jackpotWeight += perUnit;
        value.expected += row.expected;
        value.rows.push_back(row);
    }
    const double rest = others * static_cast<double>(popularity.size());
    if (rest >= value.cost)
        value.breakEvenJackpot = 0.0;
    else if (jackpotWeight > 0)
        value.breakEvenJackpot = (value.cost - rest) / jackpotWeight;
    return value;
}

} // namespace tarvik
