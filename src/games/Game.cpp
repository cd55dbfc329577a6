/*
 * Answers questions about a game's eras and checks games and draws against them. An era's bonus
 * numbers are laid out pool by pool in the order of `bonus`, so bonusCount, poolOf, sortGameDraw
 * and gameDrawProblem all walk the pools in that order, advancing an index by each pool's count.
 * gameProblem checks a game's matrices, and gameDrawProblem checks one draw against the era that
 * eraOn picks for its date; both return a sentence naming the first fault found, or nothing.
 * eraText writes the matrix form that MatrixReader in the game catalogue parses back.
 */
#include "games/Game.h"

#include "draws/DrawDate.h"

#include <algorithm>
#include <bitset>
#include <stdexcept>

namespace tarvik {

// Counts both kinds of pool, those with their own drum and those drawn from the main drum.
int GameEra::bonusCount() const {
    int count = 0;
    for (const BonusPool& pool : bonus)
        count += pool.count;
    return count;
}

// Skips the sameDrum pools, since their numbers come from the main drum after the main numbers.
int GameEra::pickedBonusCount() const {
    int count = 0;
    for (const BonusPool& pool : bonus)
        if (!pool.sameDrum) count += pool.count;
    return count;
}

// Subtracts each pool's count until the index falls inside a pool. With pools of 1 and 2 numbers,
// index 2 becomes 1 after the first pool, and 1 < 2 picks the second. An index at or past
// bonusCount() throws.
const BonusPool& GameEra::poolOf(int index) const {
    for (const BonusPool& pool : bonus) {
        if (index < pool.count) return pool;
        index -= pool.count;
    }
    throw std::out_of_range("no bonus number at this index");
}

bool Game::isOriginal() const {
    return id == OriginalGameId;
}

// Keeps the last era that starts on or before the date. gameProblem requires strictly rising start
// dates, so this is the era in force. A date before the first era leaves null.
const GameEra* Game::eraOn(std::int32_t date) const {
    const GameEra* found = nullptr;
    for (const GameEra& era : eras)
        if (era.from <= date) found = &era;
    return found;
}

// Takes the first built-in game, so builtInGames must list the original game first and must not be
// empty.
const Game& originalGame() {
    return builtInGames().front();
}

const Game& builtInGame(std::string_view id) {
    for (const Game& game : builtInGames())
        if (game.id == id) return game;
    throw std::out_of_range("no built-in game \"" + std::string(id) + "\"");
}

// A 6-of-49 era with one sameDrum pool and one own pool 0..9 traces to "6of49", then "+1supp",
// then "+1of0-9".
std::string eraText(const GameEra& era) {
    std::string text = std::to_string(era.mainCount) + "of" + std::to_string(era.mainHigh);
    for (const BonusPool& pool : era.bonus) {
        text += '+' + std::to_string(pool.count);
        if (pool.sameDrum)
            text += "supp";
        else if (pool.low == 1)
            text += "of" + std::to_string(pool.high);
        else
            text += "of" + std::to_string(pool.low) + '-' + std::to_string(pool.high);
    }
    return text;
}

// Only eras after the first add a ';', so the separators fall between eras; a game without eras
// gives an empty string.
std::string erasText(const Game& game) {
    std::string text;
    for (const GameEra& era : game.eras) {
        if (!text.empty()) text += ';';
        text += formatIsoDate(era.from) + ':' + eraText(era);
    }
    return text;
}

// Checks run era by era in a fixed order and stop at the first fault, so the order decides which
// fault is reported.
std::optional<std::string> gameProblem(const Game& game) {
    if (game.eras.empty()) return "the game has no era";
    for (std::size_t e = 0; e < game.eras.size(); ++e) {
        const GameEra& era = game.eras[e];
        const std::string which = "the era from " + formatIsoDate(era.from);
        // Equal start dates fail too, which keeps eraOn's choice of era unambiguous.
        if (e > 0 && era.from <= game.eras[e - 1].from) return which + " is not after the era before it";
        if (era.mainCount < MinMainNumbers || era.mainCount > MaxMainNumbers)
            return which + " draws " + std::to_string(era.mainCount) + " main numbers (4 to 7 allowed)";
        if (era.mainHigh < era.mainCount + 1 || era.mainHigh > MaxMainRange)
            return which + " draws its main numbers from 1.." + std::to_string(era.mainHigh) +
                   " (up to 1..90)";
        if (era.bonus.size() > static_cast<std::size_t>(MaxBonusPools))
            return which + " has more than two bonus pools";
        if (era.bonusCount() > MaxBonusNumbers) return which + " draws more than three bonus numbers";
        // Counts every ball taken from the main drum: the main numbers plus each sameDrum pool, so
        // 6of49+1supp takes 7 of the 49.
        int fromMain = era.mainCount;
        for (const BonusPool& pool : era.bonus) {
            if (pool.count < 1) return which + " has a bonus pool without numbers";
            // A sameDrum pool's low and high are not used, so only pools with their own drum have
            // their range checked; a low of 0 is allowed, as in 0..9.
            if (pool.sameDrum) {
                fromMain += pool.count;
            } else if (pool.low < 0 || pool.high > MaxMainRange || pool.high - pool.low + 1 < pool.count) {
                return which + " has a bonus pool " + std::to_string(pool.low) + ".." +
                       std::to_string(pool.high) + " too small for " + std::to_string(pool.count) +
                       " numbers";
            }
        }
        if (fromMain > era.mainHigh) return which + " draws more numbers than its main drum holds";
    }
    return std::nullopt;
}

namespace {

// At most seven numbers: an insertion sort, which the compiler also sees never leaves the array.
void sortNumbers(std::uint8_t* numbers, int count) {
    // Insertion sort on the `count` numbers starting at `numbers`; a count of 0 or 1 leaves them
    // as they are.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && numbers[j - 1] > numbers[j]; --j)
            std::swap(numbers[j - 1], numbers[j]);
}

} // namespace

// Each pool's slice is sorted on its own, so numbers never move between pools.
void sortGameDraw(GameDraw& draw, const GameEra& era) {
    sortNumbers(draw.main.data(), std::min<int>(draw.mainCount, MaxMainNumbers));
    int start = 0;
    for (const BonusPool& pool : era.bonus) {
        // The min with bonusCount and MaxBonusNumbers keeps each slice inside the draw. With pools
        // of 1 and 2 and bonusCount 2, the slices are [0,1) and [1,2).
        const int end = std::min({start + pool.count, static_cast<int>(draw.bonusCount), MaxBonusNumbers});
        if (start < end) sortNumbers(draw.bonus.data() + start, end - start);
        start = end;
    }
}

std::optional<std::string> gameDrawProblem(const Game& game, const GameDraw& draw) {
    const GameEra* era = game.eraOn(draw.date);
    if (!era) return "the date " + formatIsoDate(draw.date) + " is before the game's first draw";
    const std::string matrix = " (" + eraText(*era) + " from " + formatIsoDate(era->from) + ")";
    // The counts are checked before any number is read, so the loops below read exactly the era's
    // count of numbers.
    if (draw.mainCount != era->mainCount)
        return std::to_string(draw.mainCount) + " main numbers where the game draws " +
               std::to_string(era->mainCount) + matrix;
    if (draw.bonusCount != era->bonusCount())
        return std::to_string(draw.bonusCount) + " bonus numbers where the game draws " +
               std::to_string(era->bonusCount()) + matrix;
    // The main numbers and every sameDrum pool share this set, so a supplementary number equal to
    // a main number is reported as drawn twice; each own-drum pool starts a fresh set.
    std::bitset<MaxMainRange + 1> mainDrum;
    for (const std::uint8_t n : draw.mainNumbers()) {
        if (n < 1 || n > era->mainHigh)
            return "main number " + std::to_string(n) + " is not from 1 to " + std::to_string(era->mainHigh) +
                   matrix;
        if (mainDrum[n]) return "main number " + std::to_string(n) + " is drawn twice";
        mainDrum[n] = true;
    }
    int index = 0;
    for (const BonusPool& pool : era->bonus) {
        std::bitset<MaxMainRange + 1> poolDrum;
        for (int i = 0; i < pool.count; ++i, ++index) {
            // `index` runs over all bonus numbers of the draw in pool order, matching the layout
            // that sortGameDraw and poolOf use.
            const int n = draw.bonus[static_cast<std::size_t>(index)];
            std::bitset<MaxMainRange + 1>& drawn = pool.sameDrum ? mainDrum : poolDrum;
            const int low = pool.sameDrum ? 1 : pool.low;
            const int high = pool.sameDrum ? era->mainHigh : pool.high;
            if (n < low || n > high)
                return pool.name + " " + std::to_string(n) + " is not from " + std::to_string(low) + " to " +
                       std::to_string(high) + matrix;
            if (drawn[static_cast<std::size_t>(n)])
                return pool.name + " " + std::to_string(n) + " is drawn twice";
            drawn[static_cast<std::size_t>(n)] = true;
        }
    }
    return std::nullopt;
}

std::string gameDrawText(const GameDraw& draw) {
    std::string text = formatIsoDate(draw.date);
    for (const std::uint8_t n : draw.mainNumbers())
        text += ' ' + std::to_string(n);
    // The " +" is written only when there are bonus numbers, so a draw without any ends after its
    // main numbers.
    if (draw.bonusCount > 0) text += " +";
    for (const std::uint8_t n : draw.bonusNumbers())
        text += ' ' + std::to_string(n);
    return text;
}

} // namespace tarvik
