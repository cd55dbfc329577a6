#pragma once

#include "games/Game.h"
#include "i18n/ShippedMessages.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// How alike the draws of a game are: each draw from a date on against the earlier draws and the
// next one, counted by the main numbers they share, beside what pure chance gives as many pairs.
namespace tarvik {

// Whether two eras draw the same matrix (the same main numbers and bonus pools), whatever their
// first dates.
bool eraMatricesEqual(const GameEra& a, const GameEra& b);

// The draws (in date order) that belong to an era whose matrix equals `era`'s: the draws an
// analysis of that matrix may compare.
GameDrawList eraMatrixDraws(const Game& game, const GameEra& era, std::span<const GameDraw> draws);

// The chance that two draws of the era share h main numbers, h = 0..k: C(k,h) C(N-k,k-h) / C(N,k).
std::vector<double> sharedNumberChances(const GameEra& era);

// Two draws that share the threshold's count of main numbers or more.
struct GameSimilarPair {
    GameDraw draw;
    GameDraw earlier;
    int shared = 0;
};

struct GameSimilarity {
    std::size_t draws = 0;      // the draws compared, from the date on
    std::int32_t firstDate = 0; // the first and the last of them
    std::int32_t lastDate = 0;
    std::vector<long long> earlier;     // pairs with an earlier draw, by shared main numbers 0..k
    std::vector<long long> next;        // pairs with the next draw, by shared main numbers 0..k
    std::vector<GameSimilarPair> pairs; // the first MaxListedPairs pairs at the threshold or above
    long long pairCount = 0;            // all of them
};

inline constexpr std::size_t MaxListedPairs = 50;

// Compares each draw on or after `from` with every earlier draw on or after `earliest` and with
// the draw after it (the newest has none). The draws are of one matrix, in date order.
GameSimilarity compareGameDraws(const GameEra& era, std::span<const GameDraw> draws, std::int32_t from,
                                std::int32_t earliest, int threshold);

// The report: the counts of shared numbers with the earlier and the next draws beside what chance
// expects for as many pairs, and the pairs at the threshold.
std::vector<std::string> gameSimilarityReport(const Game& game, const GameEra& era,
                                              const GameSimilarity& similarity, std::int32_t earliest,
                                              int threshold,
                                              const MessageTable& messages = englishMessages());

} // namespace tarvik
