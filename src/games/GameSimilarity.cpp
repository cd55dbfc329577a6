/*
 * Compares a game's draws by how many main numbers they share and writes the result as report
 * lines. eraMatrixDraws narrows a draw list to one matrix. compareGameDraws turns each draw into a
 * bit mask and, for each draw from a start date on, counts the shared numbers with every earlier
 * draw in the window and with the next draw, keeping the pairs at a threshold.
 * gameSimilarityReport sets those counts beside the expected counts, which are the chances from
 * sharedNumberChances times the same number of pairs.
 */
#include "games/GameSimilarity.h"

#include "draws/DrawDate.h"
#include "stats/Binomial.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>

namespace tarvik {

bool eraMatricesEqual(const GameEra& a, const GameEra& b) {
    return a.mainCount == b.mainCount && a.mainHigh == b.mainHigh && a.bonus == b.bonus;
}

GameDrawList eraMatrixDraws(const Game& game, const GameEra& era, std::span<const GameDraw> draws) {
    GameDrawList kept;
    for (const GameDraw& draw : draws) {
        const GameEra* own = game.eraOn(draw.date);
        // A draw is kept only when the era in force on its date has an equal matrix and the draw
        // itself carries that era's count of main numbers, so draws of other matrices never mix
        // into the counts.
        if (own && eraMatricesEqual(*own, era) && draw.mainCount == era.mainCount) kept.push_back(draw);
    }
    return kept;
}

std::vector<double> sharedNumberChances(const GameEra& era) {
    const int k = era.mainCount, n = era.mainHigh;
    const auto all = static_cast<double>(binomial(n, k));
    std::vector<double> chances;
    for (int h = 0; h <= k; ++h)
        chances.push_back(static_cast<double>(binomial(k, h) * binomial(n - k, k - h)) / all);
    return chances;
}

namespace {

// A draw's main numbers as bits (bit n for the number n; up to 90 needs two words).
using MainMask = std::array<std::uint64_t, 2>;

MainMask mainMask(const GameDraw& draw) {
    MainMask mask{};
    for (const std::uint8_t n : draw.mainNumbers())
        mask[n >> 6] |= std::uint64_t{1} << (n & 63);
    return mask;
}

int sharedNumbers(const MainMask& a, const MainMask& b) {
    return std::popcount(a[0] & b[0]) + std::popcount(a[1] & b[1]);
}

} // namespace

GameSimilarity compareGameDraws(const GameEra& era, std::span<const GameDraw> draws, std::int32_t from,
                                std::int32_t earliest, int threshold) {
    GameSimilarity result;
    const auto cells = static_cast<std::size_t>(era.mainCount) + 1;
    result.earlier.assign(cells, 0);
    result.next.assign(cells, 0);
    std::vector<MainMask> masks;
    masks.reserve(draws.size());
    for (const GameDraw& draw : draws)
        masks.push_back(mainMask(draw));
    // lower_bound needs the draws in date order; the result is the first position dated on or
    // after the day, or draws.size() when there is none.
    const auto firstOn = [&](std::int32_t date) {
        return static_cast<std::size_t>(
            std::lower_bound(draws.begin(), draws.end(), date,
                             [](const GameDraw& d, std::int32_t day) { return d.date < day; }) -
            draws.begin());
    };
    const std::size_t start = firstOn(from), oldest = firstOn(earliest);
    // Each pair is counted once, from its newer draw, so the work grows with the square of the
    // window. With 4 draws, start = 2 and oldest = 0, the earlier column gets 2 + 3 = 5 pairs and
    // the next column gets 1, since the newest draw has no next.
    for (std::size_t i = start; i < draws.size(); ++i) {
        for (std::size_t j = oldest; j < i; ++j) {
            const int shared = sharedNumbers(masks[i], masks[j]);
            // Every pair is counted here, including those below the threshold; only the listing
            // and pairCount are limited to the threshold.
            ++result.earlier[static_cast<std::size_t>(shared)];
            if (shared < threshold) continue;
            // The list stops at MaxListedPairs while pairCount keeps counting, and the report
            // prints the difference.
            if (result.pairs.size() < MaxListedPairs) result.pairs.push_back({draws[i], draws[j], shared});
            ++result.pairCount;
        }
        if (i + 1 < draws.size())
            ++result.next[static_cast<std::size_t>(sharedNumbers(masks[i], masks[i + 1]))];
    }
    // When no draw falls on or after `from`, draws stays 0 and both dates stay 0, which the report
    // answers with its no-draw line.
    if (start < draws.size()) {
        result.draws = draws.size() - start;
        result.firstDate = draws[start].date;
        result.lastDate = draws.back().date;
    }
    return result;
}

namespace {

// Expected counts in English notation, with a decimal point.
std::string decimal(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

long long sum(const std::vector<long long>& counts) {
    long long total = 0;
    for (const long long c : counts)
        total += c;
    return total;
}

} // namespace

std::vector<std::string> gameSimilarityReport(const Game& game, const GameEra& era,
                                              const GameSimilarity& similarity, std::int32_t earliest,
                                              int threshold, const MessageTable& messages) {
    // The column totals are the pair counts that each chance is scaled by to give the expected
    // counts.
    const long long earlierPairs = sum(similarity.earlier), nextPairs = sum(similarity.next);
    std::vector<std::string> lines;
    lines.push_back(fillMessage(messages.Get(Msg::GameSimilarityTitle), {game.name, eraText(era)}));
    if (similarity.draws == 0) {
        lines.push_back(messages.Get(Msg::GameSimilarityNoDraw));
        return lines;
    }
    lines.push_back(fillMessage(messages.Get(Msg::GameSimilarityDraws),
                                {std::to_string(similarity.draws), formatIsoDate(similarity.firstDate),
                                 formatIsoDate(similarity.lastDate), formatIsoDate(earliest)}));
    lines.push_back("");
    lines.push_back(tableColumns(messages.Get(Msg::GameSimilarityHeading)));
    const std::vector<double> chances = sharedNumberChances(era);
    // chances has k + 1 entries, as do earlier and next, provided the era is the one
    // compareGameDraws was given.
    for (std::size_t h = 0; h < chances.size(); ++h)
        lines.push_back(std::to_string(h) + "\t" + std::to_string(similarity.earlier[h]) + "\t" +
                        decimal(chances[h] * static_cast<double>(earlierPairs)) + "\t" +
                        std::to_string(similarity.next[h]) + "\t" +
                        decimal(chances[h] * static_cast<double>(nextPairs)));
    lines.push_back(messages.Get(Msg::GameSimilarityPairs) + "\t" + std::to_string(earlierPairs) + "\t\t" +
                    std::to_string(nextPairs));
    lines.push_back("");
    lines.push_back(fillMessage(messages.Get(Msg::GameSimilaritySharing),
                                {std::to_string(threshold), similarity.pairCount == 0
                                                                ? messages.Get(Msg::GameSimilarityNone)
                                                                : std::to_string(similarity.pairCount)}));
    for (const GameSimilarPair& pair : similarity.pairs)
        lines.push_back(gameDrawText(pair.draw) + "\t" + gameDrawText(pair.earlier) + "\t" +
                        std::to_string(pair.shared));
    if (similarity.pairCount > static_cast<long long>(similarity.pairs.size()))
        lines.push_back(fillMessage(
            messages.Get(Msg::GameSimilarityMore),
            {std::to_string(similarity.pairCount - static_cast<long long>(similarity.pairs.size()))}));
    return lines;
}

} // namespace tarvik
