// Wheels for any game: the search is the original game's (generation/Wheel.h) for rows of the
// era's k numbers; here are the game's limits, its bonus numbers and its rows.
#include "games/GameWheel.h"

#include "stats/Binomial.h"

#include <algorithm>
#include <stdexcept>

namespace tarvik {
namespace {

// The bonus numbers of a row when the player gives none: the lowest of each pool of its own drum.
std::vector<int> lowestBonus(const GameEra& era) {
    // Pools drawn from the same drum as another pool add nothing; each other pool adds its count
    // numbers upward from its low, in pool order, so a pool with low 1 and count 2 gives 1 and 2.
    std::vector<int> bonus;
    for (const BonusPool& pool : era.bonus)
        if (!pool.sameDrum)
            for (int i = 0; i < pool.count; ++i)
                bonus.push_back(pool.low + i);
    return bonus;
}

} // namespace

// Only one digit is read on each side of the slash: "3/5" gives t 3 and m 5, while "10/12" fails
// the length test; the class must then satisfy 1 <= t <= m <= k.
std::optional<WheelClass> parseGameWheelClass(const std::string& text, int k) {
    if (text.size() != 3 || text[1] != '/') return std::nullopt;
    const int t = text[0] - '0', m = text[2] - '0';
    if (t < 1 || t > m || m > k) return std::nullopt;
    return WheelClass{t, m};
}

std::optional<std::string> gameWheelProblem(int v, int k, WheelClass g, const MessageTable& messages) {
    // Turns the integers into decimal text and fills them into the message's placeholders in the
    // order given.
    const auto text = [&](Msg entry, const std::vector<std::int64_t>& values) {
        std::vector<std::string> texts;
        for (const std::int64_t value : values)
            texts.push_back(std::to_string(value));
        return fillMessage(messages.Get(entry), texts);
    };
    // The checks run from the row size outward, and the m-subset count is computed only after v
    // and m are bounded, so binomial never sees v past WheelMaxNumbers or m past k.
    if (k < MinMainNumbers || k > MaxMainNumbers)
        return text(Msg::GameWheelRowSize, {MinMainNumbers, MaxMainNumbers, k});
    if (v < k) return text(Msg::GameWheelTooFew, {k, v});
    if (v > WheelMaxNumbers) return text(Msg::GameWheelTooMany, {WheelMaxNumbers, v});
    if (g.t < 1 || g.t > g.m || g.m > k)
        return fillMessage(messages.Get(Msg::GameWheelBadGuarantee),
                           {formatWheelClass(g), std::to_string(k)});
    // For example, v 20 and m 4 give C(20, 4) = 4845 subsets, well under GameWheelMaxSubsets.
    const auto subsets = static_cast<std::int64_t>(binomial(v, g.m));
    if (subsets > GameWheelMaxSubsets)
        return text(Msg::GameWheelSubsets, {v, subsets, g.m, GameWheelMaxSubsets});
    // The shape is sound by now: what is left is a wheel of more rows than one may have.
    if (wheelRowsProblem(v, k, g))
        return fillMessage(messages.Get(Msg::GameWheelTooManyRows),
                           {std::to_string(v), std::to_string(wheelRowsLowerBound(v, k, g)),
                            formatWheelClass(g), std::to_string(WheelMaxRows)});
    return std::nullopt;
}

std::int64_t gameWheelLowerBound(int v, int k, WheelClass g) {
    // Checks with the default English messages, so the exception text is English.
    if (const auto problem = gameWheelProblem(v, k, g)) throw std::invalid_argument(*problem);
    return wheelRowsLowerBound(v, k, g);
}

// Makes no shape check of its own and hands the rows straight to uncoveredSubsets.
std::int64_t uncoveredGameWheelSubsets(int v, WheelClass g, std::span<const WheelMask> rows) {
    return uncoveredSubsets(v, g, rows);
}

std::vector<WheelMask> greedyGameWheel(int v, int k, WheelClass g) {
    if (const auto problem = gameWheelProblem(v, k, g)) throw std::invalid_argument(*problem);
    return greedyWheelRows(v, k, g);
}

WheelResult searchGameWheel(int v, int k, WheelClass g, const WheelOptions& options) {
    if (const auto problem = gameWheelProblem(v, k, g)) throw std::invalid_argument(*problem);
    return searchWheelRows(v, k, g, options);
}

std::vector<int> gameWheelRowNumbers(WheelMask row, std::span<const int> numbers) {
    std::vector<int> out;
    // Bit i of the mask selects numbers[i], reading no more than WheelMaxNumbers bits: mask 0b101
    // over {3, 8, 12} gives {3, 12}, ascending whenever numbers is.
    for (std::size_t i = 0; i < numbers.size() && i < WheelMaxNumbers; ++i)
        if (row & (WheelMask{1} << i)) out.push_back(numbers[i]);
    return out;
}

std::optional<std::string> gameWheelInputProblem(const GameEra& era, const std::vector<int>& numbers,
                                                 WheelClass g, const std::vector<int>& bonus,
                                                 const MessageTable& messages) {
    // Each number is range-checked, then looked for among the earlier ones only, so {5, 9, 5} is
    // reported as 5 given twice when the scan reaches its second copy; the first fault found is
    // the one returned.
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::string number = std::to_string(numbers[i]);
        if (numbers[i] < 1 || numbers[i] > era.mainHigh)
            return fillMessage(messages.Get(Msg::GameWheelNumberRange),
                               {number, std::to_string(era.mainHigh)});
        if (std::find(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(i), numbers[i]) !=
            numbers.begin() + static_cast<std::ptrdiff_t>(i))
            return fillMessage(messages.Get(Msg::GameWheelNumberTwice), {number});
    }
    // The count of numbers becomes the wheel's v, and the era's main count becomes its k.
    if (auto problem = gameWheelProblem(static_cast<int>(numbers.size()), era.mainCount, g, messages))
        return problem;
    if (bonus.empty()) return std::nullopt;
    // The bonus numbers must make a row of the era with any main numbers.
    GameRow row;
    // A row of main numbers 1..mainCount carries the bonus numbers through gameRowText and
    // parseGameRow, so the era's own row rules judge them.
    for (int n = 1; n <= era.mainCount; ++n)
        row.main.push_back(n);
    row.bonus = bonus;
    GameRowParse parse = parseGameRow(era, gameRowText(row), messages);
    if (parse.row) return std::nullopt;
    // A wrong count gets its own message; any other refusal passes the parser's text on.
    if (static_cast<int>(bonus.size()) != era.pickedBonusCount())
        return fillMessage(messages.Get(Msg::GameWheelBonusCount),
                           {std::to_string(era.pickedBonusCount()), std::to_string(bonus.size())});
    return fillMessage(messages.Get(Msg::GameWheelBonusProblem), {parse.problem});
}

GameWheel gameWheel(const GameEra& era, std::vector<int> numbers, WheelClass g, std::vector<int> bonus,
                    const WheelOptions& options) {
    if (const auto problem = gameWheelInputProblem(era, numbers, g, bonus))
        throw std::invalid_argument(*problem);
    GameWheel wheel;
    // Sorting first keeps the rule that gameWheelRowNumbers needs: bit i of every mask stands for
    // the i-th smallest number.
    std::sort(numbers.begin(), numbers.end());
    wheel.numbers = std::move(numbers);
    wheel.guarantee = g;
    wheel.lowestBonus = bonus.empty();
    // Each pool's picks in ascending order, as a row of the era is written.
    GameRow first{std::vector<int>(wheel.numbers.begin(), wheel.numbers.begin() + era.mainCount),
                  bonus.empty() ? lowestBonus(era) : std::move(bonus)};
    // The first mainCount numbers exist because v >= k was checked; the text round trip puts the
    // bonus numbers in the era's written order, and if that parse fails the bonus is kept as
    // given.
    wheel.bonus = parseGameRow(era, gameRowText(first)).row.value_or(first).bonus;
    wheel.search = searchGameWheel(static_cast<int>(wheel.numbers.size()), era.mainCount, g, options);
    // Every row pairs one mask's numbers with the same bonus numbers, in the search's row order.
    for (const WheelMask mask : wheel.search.rows)
        wheel.rows.push_back({gameWheelRowNumbers(mask, wheel.numbers), wheel.bonus});
    return wheel;
}

} // namespace tarvik
