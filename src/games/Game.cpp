#include "games/Game.h"

#include "draws/DrawDate.h"

#include <algorithm>
#include <bitset>
#include <stdexcept>

namespace tarvik {

int GameEra::bonusCount() const {
    int count = 0;
    for (const BonusPool& pool : bonus)
        count += pool.count;
    return count;
}

int GameEra::pickedBonusCount() const {
    int count = 0;
    for (const BonusPool& pool : bonus)
        if (!pool.sameDrum) count += pool.count;
    return count;
}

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

const GameEra* Game::eraOn(std::int32_t date) const {
    const GameEra* found = nullptr;
    for (const GameEra& era : eras)
        if (era.from <= date) found = &era;
    return found;
}

namespace {

std::int32_t day(int year, int month, int dayOfMonth) {
    return serialFromCivil({year, month, dayOfMonth});
}

BonusPool drum(std::string name, int count, int high, int low = 1) {
    return {std::move(name), count, false, low, high};
}

BonusPool fromMainDrum(std::string name, int count) {
    return {std::move(name), count, true, 0, 0};
}

// The matrices and the dates of their first draws are public facts, as the lottery operators
// publish them (and as the result files show: each matrix's largest numbers start on that date).
constexpr int Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6;

void addAustralianGames(std::vector<Game>& games) {
    // The original: the history shipped with the program, Powerball.dat.
    games.push_back({std::string(OriginalGameId),
                     "Powerball (Australia, 1996-2013)",
                     {Thursday},
                     0.95,
                     "AUD",
                     {{FirstDrawSerial, 5, 45, {drum("Powerball", 1, 45)}}},
                     {}});
    // The Lott: Powerball changed to 6 of 40 + 1 of 20 in April 2013 and to 7 of 35 + 1 of 20 in
    // April 2018.
    games.push_back({"au-powerball",
                     "Powerball (Australia)",
                     {Thursday},
                     1.70,
                     "AUD",
                     {{day(2013, 4, 18), 6, 40, {drum("Powerball", 1, 20)}},
                      {day(2018, 4, 19), 7, 35, {drum("Powerball", 1, 20)}}},
                     {}});
    // The Lott: Oz Lotto became 7 of 45 with two supplementary numbers in October 2005 and 7 of 47
    // with three in May 2022.
    games.push_back({"au-oz-lotto",
                     "Oz Lotto",
                     {Tuesday},
                     1.55,
                     "AUD",
                     {{day(2005, 10, 18), 7, 45, {fromMainDrum("Supplementary", 2)}},
                      {day(2022, 5, 17), 7, 47, {fromMainDrum("Supplementary", 3)}}},
                     {}});
    // The Lott: Saturday Lotto, 6 of 45 with two supplementary numbers.
    games.push_back({"au-saturday-lotto",
                     "Saturday Lotto",
                     {Saturday},
                     0.75,
                     "AUD",
                     {{day(1985, 1, 5), 6, 45, {fromMainDrum("Supplementary", 2)}}},
                     {}});
}

void addAmericanGames(std::vector<Game>& games) {
    // Multi-State Lottery Association: 5 of 59 + 1 of 39 from January 2009, 1 of 35 from January
    // 2012, 5 of 69 + 1 of 26 from October 2015; Monday draws since August 2021.
    games.push_back({"us-powerball",
                     "Powerball (United States)",
                     {Monday, Wednesday, Saturday},
                     2.00,
                     "USD",
                     {{day(2009, 1, 7), 5, 59, {drum("Powerball", 1, 39)}},
                      {day(2012, 1, 18), 5, 59, {drum("Powerball", 1, 35)}},
                      {day(2015, 10, 7), 5, 69, {drum("Powerball", 1, 26)}}},
                     {}});
    // Mega Millions: 5 of 52 + 1 of 52 from May 2002, 5 of 56 + 1 of 46 from June 2005, 5 of 75 +
    // 1 of 15 from October 2013, 5 of 70 + 1 of 25 from October 2017, 5 of 70 + 1 of 24 from April
    // 2025.
    games.push_back({"us-mega-millions",
                     "Mega Millions",
                     {Tuesday, Friday},
                     5.00,
                     "USD",
                     {{day(2002, 5, 17), 5, 52, {drum("Mega Ball", 1, 52)}},
                      {day(2005, 6, 24), 5, 56, {drum("Mega Ball", 1, 46)}},
                      {day(2013, 10, 22), 5, 75, {drum("Mega Ball", 1, 15)}},
                      {day(2017, 10, 31), 5, 70, {drum("Mega Ball", 1, 25)}},
                      {day(2025, 4, 8), 5, 70, {drum("Mega Ball", 1, 24)}}},
                     {}});
}

void addEuropeanGames(std::vector<Game>& games) {
    // EuroMillions: 2 Lucky Stars of 9 from February 2004, of 11 from May 2011, of 12 from
    // September 2016.
    games.push_back({"euromillions",
                     "EuroMillions",
                     {Tuesday, Friday},
                     2.50,
                     "EUR",
                     {{day(2004, 2, 13), 5, 50, {drum("Lucky Stars", 2, 9)}},
                      {day(2011, 5, 10), 5, 50, {drum("Lucky Stars", 2, 11)}},
                      {day(2016, 9, 27), 5, 50, {drum("Lucky Stars", 2, 12)}}},
                     {}});
    // Eurojackpot: 2 Euro numbers of 8 from March 2012, of 10 from October 2014, of 12 from March
    // 2022.
    games.push_back({"eurojackpot",
                     "Eurojackpot",
                     {Tuesday, Friday},
                     2.00,
                     "EUR",
                     {{day(2012, 3, 23), 5, 50, {drum("Euro numbers", 2, 8)}},
                      {day(2014, 10, 10), 5, 50, {drum("Euro numbers", 2, 10)}},
                      {day(2022, 3, 25), 5, 50, {drum("Euro numbers", 2, 12)}}},
                     {}});
    // The National Lottery: 6 of 49 and a bonus ball from November 1994, 6 of 59 from October 2015.
    games.push_back({"uk-lotto",
                     "Lotto (United Kingdom)",
                     {Wednesday, Saturday},
                     2.00,
                     "GBP",
                     {{day(1994, 11, 19), 6, 49, {fromMainDrum("Bonus ball", 1)}},
                      {day(2015, 10, 10), 6, 59, {fromMainDrum("Bonus ball", 1)}}},
                     {}});
    // Lotto 6 aus 49: a Zusatzzahl from the main drum and a Superzahl 0..9 from December 1991; the
    // Zusatzzahl was dropped in May 2013.
    games.push_back({"de-lotto",
                     "Lotto 6 aus 49",
                     {Wednesday, Saturday},
                     1.20,
                     "EUR",
                     {{day(1991, 12, 7), 6, 49, {fromMainDrum("Zusatzzahl", 1), drum("Superzahl", 1, 9, 0)}},
                      {day(2013, 5, 4), 6, 49, {drum("Superzahl", 1, 9, 0)}}},
                     {}});
}

std::vector<Game> makeBuiltInGames() {
    std::vector<Game> games;
    addAustralianGames(games);
    addAmericanGames(games);
    addEuropeanGames(games);
    return games;
}

} // namespace

const std::vector<Game>& builtInGames() {
    static const std::vector<Game> games = makeBuiltInGames();
    return games;
}

const Game& originalGame() {
    return builtInGames().front();
}

const Game& builtInGame(std::string_view id) {
    for (const Game& game : builtInGames())
        if (game.id == id) return game;
    throw std::out_of_range("no built-in game \"" + std::string(id) + "\"");
}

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

std::string erasText(const Game& game) {
    std::string text;
    for (const GameEra& era : game.eras) {
        if (!text.empty()) text += ';';
        text += formatIsoDate(era.from) + ':' + eraText(era);
    }
    return text;
}

std::optional<std::string> gameProblem(const Game& game) {
    if (game.eras.empty()) return "the game has no era";
    for (std::size_t e = 0; e < game.eras.size(); ++e) {
        const GameEra& era = game.eras[e];
        const std::string which = "the era from " + formatIsoDate(era.from);
        if (e > 0 && era.from <= game.eras[e - 1].from) return which + " is not after the era before it";
        if (era.mainCount < MinMainNumbers || era.mainCount > MaxMainNumbers)
            return which + " draws " + std::to_string(era.mainCount) + " main numbers (4 to 7 allowed)";
        if (era.mainHigh < era.mainCount + 1 || era.mainHigh > MaxMainRange)
            return which + " draws its main numbers from 1.." + std::to_string(era.mainHigh) +
                   " (up to 1..90)";
        if (era.bonus.size() > static_cast<std::size_t>(MaxBonusPools))
            return which + " has more than two bonus pools";
        if (era.bonusCount() > MaxBonusNumbers) return which + " draws more than three bonus numbers";
        int fromMain = era.mainCount;
        for (const BonusPool& pool : era.bonus) {
            if (pool.count < 1) return which + " has a bonus pool without numbers";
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
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && numbers[j - 1] > numbers[j]; --j)
            std::swap(numbers[j - 1], numbers[j]);
}

} // namespace

void sortGameDraw(GameDraw& draw, const GameEra& era) {
    sortNumbers(draw.main.data(), std::min<int>(draw.mainCount, MaxMainNumbers));
    int start = 0;
    for (const BonusPool& pool : era.bonus) {
        const int end = std::min({start + pool.count, static_cast<int>(draw.bonusCount), MaxBonusNumbers});
        if (start < end) sortNumbers(draw.bonus.data() + start, end - start);
        start = end;
    }
}

std::optional<std::string> gameDrawProblem(const Game& game, const GameDraw& draw) {
    const GameEra* era = game.eraOn(draw.date);
    if (!era) return "the date " + formatIsoDate(draw.date) + " is before the game's first draw";
    const std::string matrix = " (" + eraText(*era) + " from " + formatIsoDate(era->from) + ")";
    if (draw.mainCount != era->mainCount)
        return std::to_string(draw.mainCount) + " main numbers where the game draws " +
               std::to_string(era->mainCount) + matrix;
    if (draw.bonusCount != era->bonusCount())
        return std::to_string(draw.bonusCount) + " bonus numbers where the game draws " +
               std::to_string(era->bonusCount()) + matrix;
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
    if (draw.bonusCount > 0) text += " +";
    for (const std::uint8_t n : draw.bonusNumbers())
        text += ' ' + std::to_string(n);
    return text;
}

} // namespace tarvik
