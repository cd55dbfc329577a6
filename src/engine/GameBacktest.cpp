// The replay of a game's settings over its past draws and the chance block beside it.
#include "engine/GameBacktest.h"

#include "draws/DrawDate.h"
#include "games/GameRowFilters.h"
#include "games/PrizeTable.h"
#include "i18n/MessageTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace tarvik {
namespace {

// Counts of rows by main hits (0..k) and bonus hits (0..the most a row can have).
class HitTable {
  public:
    // A flat table of (mainCount + 1) rows by (mostBonus + 1) columns, all zero at the start. For
    // example, 6 main numbers and at most 1 bonus hit give a width of 2 and 14 cells. Every hit
    // class passed in must stay within those bounds.
    HitTable(int mainCount, int mostBonus)
        : width_(static_cast<std::size_t>(mostBonus) + 1),
          counts_((static_cast<std::size_t>(mainCount) + 1) * width_, 0) {}
    void add(const GameHitClass& hits) { ++counts_[index(hits)]; }
    long long at(const GameHitClass& hits) const { return counts_[index(hits)]; }
    void clear() { std::fill(counts_.begin(), counts_.end(), 0); }

  private:
    // The cell for (main, bonus) is main * width + bonus. With a width of 2, 5 main hits and 1
    // bonus hit land in cell 11.
    std::size_t index(const GameHitClass& hits) const {
        return static_cast<std::size_t>(hits.main) * width_ + static_cast<std::size_t>(hits.bonus);
    }
    std::size_t width_;
    std::vector<long long> counts_;
};

// A same-drum pool can hit no more often than a row has main numbers, so its count is capped at
// mainCount. A pool of its own can hit every one of its numbers. One same-drum number plus a
// separate pool of 2 gives at most 3.
int mostBonusHits(const GameEra& era) {
    int most = 0;
    for (const BonusPool& pool : era.bonus)
        most += pool.sameDrum ? std::min(pool.count, era.mainCount) : pool.count;
    return most;
}

// A draw as sets: the main numbers, and the numbers of each bonus pool.
struct DrawSets {
    GameNumberSet main;
    std::vector<GameNumberSet> pools;
};

// Bonus slots are handed to the pools in era order, count by count. When the draw's bonusCount
// runs out, the remaining pools get shorter or empty sets. Every pool still gets an entry, so
// pools[p] lines up with era.bonus[p].
DrawSets drawSets(const GameEra& era, const GameDraw& draw) {
    DrawSets sets{mainNumberSet(draw), {}};
    std::size_t at = 0;
    for (const BonusPool& pool : era.bonus) {
        GameNumberSet numbers;
        for (int i = 0; i < pool.count && at < draw.bonusCount; ++i, ++at)
            numbers.add(draw.bonus[at]);
        sets.pools.push_back(numbers);
    }
    return sets;
}

// Random rows drawn uniformly from the matrix: k different main numbers of 1..N and, for each pool
// of a drum of its own, its count of different numbers; checked as the ticket check does.
class RandomRows {
  public:
    // Same-drum pools get an empty drum, so poolDrums_ keeps the indices of era.bonus. Their hits
    // are found among the main picks instead.
    explicit RandomRows(const GameEra& era) : era_(era) {
        for (int n = 1; n <= era.mainHigh; ++n)
            mainDrum_.push_back(static_cast<std::uint8_t>(n));
        for (const BonusPool& pool : era.bonus) {
            std::vector<std::uint8_t> drum;
            if (!pool.sameDrum)
                for (int n = pool.low; n <= pool.high; ++n)
                    drum.push_back(static_cast<std::uint8_t>(n));
            poolDrums_.push_back(std::move(drum));
        }
    }

    // The drums keep their shuffled order from earlier calls. This does not bias the picks,
    // because each pick is uniform over the positions not yet taken in this row.
    GameHitClass drawAndCheck(RandomGenerator& rng, const DrawSets& draw) {
        GameHitClass hits;
        const auto size = static_cast<std::int32_t>(mainDrum_.size());
        // Capping at the drum's size keeps pick within the drum when it holds fewer numbers than a
        // row.
        for (std::int32_t i = 0; i < era_.mainCount && i < size; ++i) {
            const int n = pick(rng, mainDrum_, i);
            if (draw.main.has(n)) ++hits.main;
            // Supplementary numbers are the row's main numbers drawn after the main ones.
            for (std::size_t p = 0; p < era_.bonus.size(); ++p)
                if (era_.bonus[p].sameDrum && draw.pools[p].has(n)) ++hits.bonus;
        }
        // Separate-drum pools are drawn after the main numbers and checked only against their own
        // pool's numbers.
        for (std::size_t p = 0; p < era_.bonus.size(); ++p) {
            if (era_.bonus[p].sameDrum) continue;
            std::vector<std::uint8_t>& drum = poolDrums_[p];
            const auto poolSize = static_cast<std::int32_t>(drum.size());
            for (std::int32_t i = 0; i < era_.bonus[p].count && i < poolSize; ++i)
                if (draw.pools[p].has(pick(rng, drum, i))) ++hits.bonus;
        }
        return hits;
    }

  private:
    // The i-th of different numbers of the drum, by a partial shuffle: any number not yet picked.
    static int pick(RandomGenerator& rng, std::vector<std::uint8_t>& drum, std::int32_t i) {
        // This is one step of a partial shuffle. Positions 0..i-1 hold this row's earlier picks,
        // and j is taken from i..size-1 and swapped into position i. With 45 numbers, i = 1
        // chooses from positions 1..44, so the number picked at i = 0 cannot come again.
        const auto size = static_cast<std::int32_t>(drum.size());
        const std::int32_t j = i + rng.Random(size - i);
        std::swap(drum[static_cast<std::size_t>(i)], drum[static_cast<std::size_t>(j)]);
        return drum[static_cast<std::size_t>(i)];
    }

    // Only a reference is held, so the era must outlive this object.
    const GameEra& era_;
    std::vector<std::uint8_t> mainDrum_;
    std::vector<std::vector<std::uint8_t>> poolDrums_;
};

// The mean and the 95 % range of the repetitions' counts.
void summarise(std::vector<long long> counts, GameBacktestClass& into) {
    // With no repetitions, the class keeps its existing chance figures.
    if (counts.empty()) return;
    std::sort(counts.begin(), counts.end());
    const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
    into.chanceMean = total / static_cast<double>(counts.size());
    // The percentiles are taken by index into the sorted copy. With 200 counts, last is 199, low
    // is index floor(4.975) = 4 and high is index ceil(194.025) = 195.
    const double last = static_cast<double>(counts.size() - 1);
    into.chanceLow = counts[static_cast<std::size_t>(std::floor(0.025 * last))];
    into.chanceHigh = counts[static_cast<std::size_t>(std::ceil(0.975 * last))];
}

// Draws dated before the era, or with a different count of main or bonus numbers, are left out of
// both the replay and the statistics.
bool fitsMatrix(const GameEra& era, const GameDraw& draw) {
    return draw.date >= era.from && draw.mainCount == era.mainCount && draw.bonusCount == era.bonusCount();
}

std::string decimal(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// "above chance", "within chance" or "below chance".
const std::string& verdict(const GameBacktestClass& c, const ChanceTexts& texts) {
    // The comparisons are strict, so a count equal to a bound of the range reads as within chance.
    if (c.settings > c.chanceHigh) return texts.above;
    if (c.settings < c.chanceLow) return texts.below;
    return texts.within;
}

// The columns follow tableHead once its '|' marks become tabs: name, settings, mean to two places,
// low-high range, verdict.
std::string classLine(const std::string& name, const GameBacktestClass& c, const ChanceTexts& texts) {
    return name + "\t" + std::to_string(c.settings) + "\t" + decimal(c.chanceMean) + "\t" +
           std::to_string(c.chanceLow) + "-" + std::to_string(c.chanceHigh) + "\t" + verdict(c, texts);
}

} // namespace

GameBacktest replayGameSettings(const GameBacktestInput& input, GameComputationEvents& events) {
    const GameEra& era = input.era;
    GameBacktest result;
    // A negative count of repetitions is treated as none.
    result.repetitions = std::max(input.repetitions, 0);
    const std::vector<GameHitClass> paid = gameHitClasses(era);
    for (const GameHitClass& hits : paid)
        result.classes.push_back({hits});

    // The era's draws (those the computation counts), and where the replay begins: a ticket needs
    // at least one earlier draw.
    std::vector<GameDraw> eraDraws;
    for (const GameDraw& draw : input.draws)
        if (fitsMatrix(era, draw)) eraDraws.push_back(draw);
    // The statistics never count from before the era's first draw.
    const std::int32_t start = std::max(input.start, era.from);
    std::size_t first = 0;
    // A draw is skipped while it comes before input.from or falls on or before the statistics'
    // start.
    while (first < eraDraws.size() && (eraDraws[first].date < input.from || eraDraws[first].date <= start))
        ++first;

    HitTable settings(era.mainCount, mostBonusHits(era));
    std::vector<GameDraw> replayed;
    std::vector<int> rowsPerDraw;
    for (std::size_t d = first; d < eraDraws.size(); ++d) {
        // A stop ends the replay between draws. Only the draws already replayed, with their row
        // counts, go on to the chance block.
        if (events.stopRequested()) break;
        // The ticket sees the era's draws only up to the date of the draw before the one it is
        // checked against.
        const GameComputationInput computation{
            era, eraDraws, start, eraDraws[d - 1].date, input.settings, input.rowsToCompute, input.runLimit};
        RandomGenerator rng;
        // Each draw gets its own seed. With seed 100, the third draw replayed starts from 102,
        // whatever the earlier tickets consumed.
        rng.seed = input.seed + static_cast<std::uint32_t>(d - first);
        const GameComputationResult ticket = computeGameTicket(computation, rng, events);
        int rows = 0;
        for (const GameRow& row : ticket.rows) {
            // computeGameTicket sizes its rows to TicketRows and leaves empty any row it found no
            // candidate for. Such rows are neither checked nor counted, so the random tickets
            // match only the real rows.
            if (row.main.empty()) continue;
            settings.add(checkGameRow(era, row, eraDraws[d]).hits);
            ++rows;
        }
        replayed.push_back(eraDraws[d]);
        rowsPerDraw.push_back(rows);
        result.rows += rows;
        // The post-increment sets firstDate on the first replayed draw only.
        if (result.draws++ == 0) result.firstDate = eraDraws[d].date;
        result.lastDate = eraDraws[d].date;
    }
    // Each checked row lands in one cell, so summing the paid classes' cells gives the rows that
    // won anything.
    for (GameBacktestClass& c : result.classes) {
        c.settings = settings.at(c.hits);
        result.anyPrize.settings += c.settings;
    }
    compareWithChance(era, replayed, rowsPerDraw, input.seed, result);
    return result;
}

void compareWithChance(const GameEra& era, std::span<const GameDraw> draws, std::span<const int> rowsPerDraw,
                       std::uint32_t seed, GameBacktest& backtest) {
    std::vector<DrawSets> replayed;
    for (const GameDraw& draw : draws)
        replayed.push_back(drawSets(era, draw));
    // One generator from the seed runs through every repetition.
    RandomGenerator rng;
    // A single stream runs through all repetitions, so each repetition draws different rows. The
    // whole block still repeats exactly for the same seed and draws.
    rng.seed = seed;
    RandomRows random(era);
    HitTable chance(era.mainCount, mostBonusHits(era));
    // Each list collects one count per repetition for its class.
    std::vector<std::vector<long long>> perClass(backtest.classes.size());
    std::vector<long long> anyPrize;
    for (int r = 0; r < backtest.repetitions; ++r) {
        // Counts start over for each repetition, so each entry of perClass is that repetition's
        // total alone.
        chance.clear();
        // The loop stops at the shorter of the two spans.
        for (std::size_t d = 0; d < replayed.size() && d < rowsPerDraw.size(); ++d)
            for (int i = 0; i < rowsPerDraw[d]; ++i)
                chance.add(random.drawAndCheck(rng, replayed[d]));
        long long prizes = 0;
        for (std::size_t c = 0; c < backtest.classes.size(); ++c) {
            // The any-prize figure is summed within each repetition. Its range is therefore its
            // own percentile, not the sum of the classes' ranges.
            perClass[c].push_back(chance.at(backtest.classes[c].hits));
            prizes += perClass[c].back();
        }
        anyPrize.push_back(prizes);
    }
    // With zero repetitions the lists are empty, and summarise leaves the chance figures at their
    // defaults.
    for (std::size_t c = 0; c < backtest.classes.size(); ++c)
        summarise(std::move(perClass[c]), backtest.classes[c]);
    summarise(std::move(anyPrize), backtest.anyPrize);
}

// This overload passes a default GameComputationEvents of its own.
GameBacktest replayGameSettings(const GameBacktestInput& input) {
    GameComputationEvents none;
    return replayGameSettings(input, none);
}

std::vector<std::string> gameBacktestReport(const Game& game, const GameEra& era,
                                            const GameBacktest& backtest, const ChanceTexts& texts) {
    std::vector<std::string> lines;
    lines.push_back(fillMessage(texts.title, {game.name, eraText(era)}));
    // With nothing replayed, the report is only the title and the no-draw line.
    if (backtest.draws == 0) {
        lines.push_back(texts.noDraw);
        return lines;
    }
    lines.push_back(
        fillMessage(texts.replayed, {std::to_string(backtest.draws), formatIsoDate(backtest.firstDate),
                                     formatIsoDate(backtest.lastDate), std::to_string(backtest.rows)}));
    lines.push_back(fillMessage(texts.heading, {std::to_string(backtest.repetitions)}));
    lines.push_back("");
    const auto comparison = chanceComparisonLines(
        backtest, [&](const GameHitClass& hits) { return gameHitClassName(era, hits); }, texts);
    lines.insert(lines.end(), comparison.begin(), comparison.end());
    return lines;
}

GameBacktest originalChanceBaseline(const BacktestOutcome& outcome, int repetitions, std::uint32_t seed) {
    const GameEra& era = originalGame().newestEra();
    GameBacktest baseline;
    baseline.repetitions = std::max(repetitions, 0);
    for (const GameHitClass& hits : gameHitClasses(era)) {
        // The tally is indexed as sums[main hits][bonus hits], the same pair that names the class.
        const long long rows =
            outcome.tally.sums[static_cast<std::size_t>(hits.main)][static_cast<std::size_t>(hits.bonus)];
        baseline.classes.push_back({hits, rows});
        baseline.anyPrize.settings += rows;
    }
    std::vector<GameDraw> draws;
    std::vector<int> rowsPerDraw;
    for (const BacktestCheckedDraw& checked : outcome.checked) {
        GameDraw draw;
        // Each checked draw is rebuilt as 5 main numbers from numbers[0..4] and one bonus from
        // numbers[6]. numbers[5] is not read. Values are clamped to 0..255 to fit the byte fields.
        draw.mainCount = 5;
        draw.bonusCount = 1;
        for (std::size_t k = 0; k < 5; ++k)
            draw.main[k] = static_cast<std::uint8_t>(std::clamp(checked.numbers[k], 0, 255));
        draw.bonus[0] = static_cast<std::uint8_t>(std::clamp(checked.numbers[6], 0, 255));
        draws.push_back(draw);
        rowsPerDraw.push_back(checked.rows);
        baseline.rows += checked.rows;
    }
    // The settings' figures come from the replay's tally, not from a new replay. Only the chance
    // side is computed here.
    baseline.draws = draws.size();
    compareWithChance(era, draws, rowsPerDraw, seed, baseline);
    return baseline;
}

std::vector<std::string> originalBaselineLines(const GameBacktest& baseline, std::uint32_t seed,
                                               const ChanceTexts& texts) {
    const GameEra& era = originalGame().newestEra();
    // The leading empty line separates these lines from the replay report they follow.
    std::vector<std::string> lines = {
        "", fillMessage(texts.originalHeading,
                        {std::to_string(baseline.repetitions), std::to_string(baseline.draws),
                         std::to_string(baseline.rows), std::to_string(seed)})};
    const auto comparison = chanceComparisonLines(
        baseline, [&](const GameHitClass& hits) { return prizeClassName(era, hits, true); }, texts);
    lines.insert(lines.end(), comparison.begin(), comparison.end());
    return lines;
}

std::vector<std::string>
chanceComparisonLines(const GameBacktest& backtest,
                      const std::function<std::string(const GameHitClass&)>& className,
                      const ChanceTexts& texts) {
    std::vector<std::string> lines;
    std::string head = texts.tableHead;
    // Every '|' in the head becomes a tab, giving the same columns as classLine.
    std::replace(head.begin(), head.end(), '|', '\t');
    lines.push_back(head);
    for (const GameBacktestClass& c : backtest.classes)
        lines.push_back(classLine(className(c.hits), c, texts));
    lines.push_back(classLine(texts.anyPrize, backtest.anyPrize, texts));
    lines.push_back("");
    const GameBacktestClass& any = backtest.anyPrize;
    // %1 is the settings' winning rows and %2 the chance range, which is filled from texts.range.
    const std::vector<std::string> values = {
        std::to_string(any.settings),
        fillMessage(texts.range, {std::to_string(any.chanceLow), std::to_string(any.chanceHigh)})};
    // With no repetitions there is no range to judge by, so the plain note replaces the verdict.
    if (backtest.repetitions == 0)
        lines.push_back(texts.nothingDrawn);
    else if (any.settings > any.chanceHigh)
        lines.push_back(fillMessage(texts.better, values));
    else if (any.settings < any.chanceLow)
        lines.push_back(fillMessage(texts.worse, values));
    else
        lines.push_back(fillMessage(texts.same, values));
    // The warning is appended in every case.
    lines.push_back(texts.warning);
    return lines;
}

} // namespace tarvik
