#include "games/GameEvaluation.h"

#include "draws/DrawDate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace tarvik {

namespace {

constexpr std::uint64_t choose(int n, int r) {
    if (n < 0 || r < 0 || r > n) return 0;
    r = std::min(r, n - r);
    std::uint64_t result = 1;
    // Each step leaves C(n - r + i, i), so the division is exact.
    for (int i = 1; i <= r; ++i)
        result = result * static_cast<std::uint64_t>(n - r + i) / static_cast<std::uint64_t>(i);
    return result;
}

// The most outcomes a draw can have: 7 of 90 main numbers and three more numbers, at worst two from
// one drum of 91 numbers (0..90) and one from another; three from the main drum or from one drum
// give fewer. Every count below stays under this, so 64 bits hold them.
static_assert(choose(90, 7) * choose(91, 2) * 91 < 10'000'000'000'000'000ULL);
static_assert(choose(91, 2) * 91 > choose(91, 3) && choose(91, 2) * 91 > choose(83, 3));

// A set of numbers 0..127 (every number of every drum).
struct NumberSet {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    void add(int n) { (n < 64 ? low : high) |= std::uint64_t{1} << (n & 63); }
    bool has(int n) const { return ((n < 64 ? low : high) >> (n & 63)) & 1u; }
    int common(const NumberSet& other) const {
        return std::popcount(low & other.low) + std::popcount(high & other.high);
    }
};

// A drum of its own: how many numbers it gives, how many it holds, and where the row's picks for
// it start among the row's bonus numbers.
struct OwnPool {
    int count = 0;
    int size = 0;
    int firstPick = 0;
};

// The era as the counting needs it: k of n main numbers, the numbers drawn after them from the
// main drum (all such pools together: only their sum of hits matters), the drums of their own.
struct Matrix {
    int k = 0;
    int n = 0;
    int supplementary = 0;
    std::vector<OwnPool> pools;
    int picked = 0;
};

Matrix matrixOf(const GameEra& era) {
    Matrix matrix{era.mainCount, era.mainHigh, 0, {}, 0};
    for (const BonusPool& pool : era.bonus) {
        if (pool.sameDrum) {
            matrix.supplementary += pool.count;
        } else {
            matrix.pools.push_back({pool.count, pool.high - pool.low + 1, matrix.picked});
            matrix.picked += pool.count;
        }
    }
    return matrix;
}

std::uint64_t totalOutcomes(const Matrix& m) {
    std::uint64_t total = choose(m.n, m.k) * choose(m.n - m.k, m.supplementary);
    for (const OwnPool& pool : m.pools)
        total *= choose(pool.size, pool.count);
    return total;
}

// Outcomes of the drums of their own by the hits of one row's picks (index: hits).
std::vector<std::uint64_t> ownHitWays(const Matrix& m) {
    std::vector<std::uint64_t> ways{1};
    for (const OwnPool& pool : m.pools) {
        std::vector<std::uint64_t> next(ways.size() + static_cast<std::size_t>(pool.count), 0);
        for (std::size_t have = 0; have < ways.size(); ++have)
            for (int j = 0; j <= pool.count; ++j)
                next[have + static_cast<std::size_t>(j)] +=
                    ways[have] * choose(pool.count, j) * choose(pool.size - pool.count, pool.count - j);
        ways = std::move(next);
    }
    return ways;
}

// The outcomes in which one row lands in the class: the main draw, then the supplementary numbers
// from the n - k numbers left (k - main of the row's among them), then the own drums.
std::uint64_t oneRowWays(const Matrix& m, const std::vector<std::uint64_t>& own, const GameHitClass& c) {
    const std::uint64_t mainWays = choose(m.k, c.main) * choose(m.n - m.k, m.k - c.main);
    std::uint64_t bonusWays = 0;
    for (int j = 0; j <= std::min(c.bonus, m.supplementary); ++j) {
        const auto ownHits = static_cast<std::size_t>(c.bonus - j);
        if (ownHits >= own.size()) continue;
        bonusWays +=
            choose(m.k - c.main, j) * choose(m.n - 2 * m.k + c.main, m.supplementary - j) * own[ownHits];
    }
    return mainWays * bonusWays;
}

bool allFromMainDrum(const GameEra& era) {
    return !era.bonus.empty() &&
           std::all_of(era.bonus.begin(), era.bonus.end(), [](const BonusPool& p) { return p.sameDrum; });
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The row's numbers as typed, or why they cannot be split (an empty place between two commas).
std::optional<std::vector<std::string_view>> splitRow(std::string_view text, std::string& problem,
                                                      const MessageTable& messages) {
    std::vector<std::string_view> tokens;
    if (text.find(',') != std::string_view::npos) {
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = text.find(',', start);
            tokens.push_back(trimmed(text.substr(start, comma - start)));
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        if (tokens.back().empty()) tokens.pop_back(); // a trailing comma
        for (const std::string_view token : tokens)
            if (token.empty()) {
                problem = fillMessage(messages.Get(Msg::GameRowComma), {std::string(trimmed(text))});
                return std::nullopt;
            }
        return tokens;
    }
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t begin = text.find_first_not_of(" \t\r\n", start);
        if (begin == std::string_view::npos) break;
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", begin), text.size());
        tokens.push_back(text.substr(begin, end - begin));
        start = end;
    }
    return tokens;
}

std::optional<int> wholeNumber(std::string_view token) {
    if (token.empty() || token.size() > 9 ||
        !std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    std::from_chars(token.data(), token.data() + token.size(), value);
    return value;
}

std::string playedText(const Matrix& m) {
    std::string text = std::to_string(m.k);
    for (const OwnPool& pool : m.pools)
        text += " + " + std::to_string(pool.count);
    return text;
}

// Reads the numbers of `tokens` into `into`, sorted: each from low to high, none twice; `what` names
// the pool in a problem.
bool readNumbers(std::span<const std::string_view> tokens, int low, int high, const std::string& what,
                 std::vector<int>& into, std::string& problem, const MessageTable& messages) {
    for (const std::string_view token : tokens) {
        const std::optional<int> value = wholeNumber(token);
        const std::string named = what + std::string(token);
        if (!value) {
            problem = fillMessage(messages.Get(Msg::GameRowNotNumber), {std::string(token)});
            return false;
        }
        if (*value < low || *value > high) {
            problem = fillMessage(messages.Get(Msg::GameRowOutOfRange),
                                  {named, std::to_string(low), std::to_string(high)});
            return false;
        }
        if (std::find(into.begin(), into.end(), *value) != into.end()) {
            problem = fillMessage(messages.Get(Msg::GameRowTwice), {named});
            return false;
        }
        into.push_back(*value);
    }
    std::sort(into.begin(), into.end());
    return true;
}

} // namespace

GameRowParse parseGameRow(const GameEra& era, std::string_view text, const MessageTable& messages) {
    GameRowParse result;
    const auto tokens = splitRow(text, result.problem, messages);
    if (!tokens) return result;
    const Matrix m = matrixOf(era);
    const std::size_t expected = static_cast<std::size_t>(m.k + m.picked);
    if (tokens->size() != expected) {
        result.problem =
            fillMessage(messages.Get(Msg::GameRowCount),
                        {countText(messages.Get(Msg::GameRowNumbers), tokens->size()), playedText(m)});
        return result;
    }
    const std::span<const std::string_view> all(*tokens);
    GameRow row;
    if (!readNumbers(all.first(static_cast<std::size_t>(m.k)), 1, m.n, "", row.main, result.problem,
                     messages))
        return result;
    std::size_t next = static_cast<std::size_t>(m.k);
    for (const BonusPool& pool : era.bonus) {
        if (pool.sameDrum) continue;
        std::vector<int> picks;
        if (!readNumbers(all.subspan(next, static_cast<std::size_t>(pool.count)), pool.low, pool.high,
                         pool.name + " ", picks, result.problem, messages))
            return result;
        row.bonus.insert(row.bonus.end(), picks.begin(), picks.end());
        next += static_cast<std::size_t>(pool.count);
    }
    result.row = std::move(row);
    return result;
}

std::string gameRowText(const GameRow& row) {
    std::string text;
    for (const int n : row.main)
        text += (text.empty() ? "" : ",") + std::to_string(n);
    for (const int n : row.bonus)
        text += (text.empty() ? "" : ",") + std::to_string(n);
    return text;
}

std::string gameHitClassName(const GameEra& era, const GameHitClass& hits) {
    std::string name = std::to_string(hits.main);
    if (hits.bonus > 0) name += '+' + std::to_string(hits.bonus) + (allFromMainDrum(era) ? "s" : "");
    return name;
}

GameRowCheck checkGameRow(const GameEra& era, const GameRow& row, const GameDraw& draw) {
    GameRowCheck check;
    check.mainHit.assign(row.main.size(), false);
    check.bonusHit.assign(row.bonus.size(), false);
    const auto in = [](std::span<const std::uint8_t> numbers, int n) {
        return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
    };
    for (std::size_t i = 0; i < row.main.size(); ++i)
        if (in(draw.mainNumbers(), row.main[i])) {
            check.mainHit[i] = true;
            ++check.hits.main;
        }
    const std::span<const std::uint8_t> bonus = draw.bonusNumbers();
    std::size_t drawn = 0;
    std::size_t pick = 0;
    for (const BonusPool& pool : era.bonus) {
        const auto count = static_cast<std::size_t>(pool.count);
        const std::size_t begin = std::min(drawn, bonus.size());
        const std::span<const std::uint8_t> poolNumbers =
            bonus.subspan(begin, std::min(count, bonus.size() - begin));
        drawn += count;
        if (pool.sameDrum) {
            // Supplementary numbers: the row's main numbers drawn after the main ones.
            for (const int n : row.main)
                if (in(poolNumbers, n)) ++check.hits.bonus;
            continue;
        }
        for (std::size_t j = pick; j < std::min(pick + count, row.bonus.size()); ++j)
            if (in(poolNumbers, row.bonus[j])) {
                check.bonusHit[j] = true;
                ++check.hits.bonus;
            }
        pick += count;
    }
    return check;
}

std::vector<GameHitClass> gameHitClasses(const GameEra& era) {
    const Matrix m = matrixOf(era);
    const std::vector<std::uint64_t> own = ownHitWays(m);
    const int mostBonus = m.supplementary + m.picked;
    std::vector<GameHitClass> classes;
    for (int main = m.k; main >= 0; --main)
        for (int bonus = mostBonus; bonus >= 0; --bonus) {
            // Three main hits and more always; fewer only with a bonus hit from a drum of its own.
            const bool paid = main >= 3 || (bonus >= 1 && m.picked > 0);
            if (paid && oneRowWays(m, own, {main, bonus}) > 0) classes.push_back({main, bonus});
        }
    return classes;
}

double GameClassOdds::probability() const {
    return total == 0 ? 0.0 : static_cast<double>(favourable) / static_cast<double>(total);
}

std::optional<std::uint64_t> GameClassOdds::oneIn() const {
    if (favourable == 0) return std::nullopt;
    return (total + favourable / 2) / favourable;
}

namespace {

// Calls visit(set, size) for every subset of `items` with minSize..maxSize numbers.
template <class Visit>
void forEachSubset(std::span<const int> items, int minSize, int maxSize, Visit&& visit) {
    const int count = static_cast<int>(items.size());
    for (int size = std::max(minSize, 0); size <= std::min(maxSize, count); ++size) {
        std::array<int, MaxMainNumbers + 1> at{};
        for (int i = 0; i < size; ++i)
            at[static_cast<std::size_t>(i)] = i;
        while (true) {
            NumberSet set;
            for (int i = 0; i < size; ++i)
                set.add(items[static_cast<std::size_t>(at[static_cast<std::size_t>(i)])]);
            visit(set, size);
            int i = size - 1;
            while (i >= 0 && at[static_cast<std::size_t>(i)] == count - size + i)
                --i;
            if (i < 0) break;
            ++at[static_cast<std::size_t>(i)];
            for (int j = i + 1; j < size; ++j)
                at[static_cast<std::size_t>(j)] = at[static_cast<std::size_t>(j - 1)] + 1;
        }
    }
}

// One outcome of the drums of their own as far as the rows see it: its weight and each row's hits.
struct OwnOutcome {
    std::uint64_t ways = 1;
    std::vector<int> hits;
};

// The outcomes of the own drums, told apart only by which of the rows' picks they hold.
std::vector<OwnOutcome> ownOutcomes(const Matrix& m, std::span<const GameRow> rows) {
    std::vector<OwnOutcome> outcomes{{1, std::vector<int>(rows.size(), 0)}};
    for (const OwnPool& pool : m.pools) {
        std::vector<NumberSet> picks(rows.size());
        std::vector<int> union_;
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int j = 0; j < pool.count; ++j) {
                const int n = rows[r].bonus[static_cast<std::size_t>(pool.firstPick + j)];
                picks[r].add(n);
                if (std::find(union_.begin(), union_.end(), n) == union_.end()) union_.push_back(n);
            }
        const int others = pool.size - static_cast<int>(union_.size());
        std::vector<OwnOutcome> next;
        forEachSubset(union_, pool.count - others, pool.count, [&](const NumberSet& drawn, int size) {
            for (const OwnOutcome& before : outcomes) {
                OwnOutcome outcome{before.ways * choose(others, pool.count - size), before.hits};
                for (std::size_t r = 0; r < rows.size(); ++r)
                    outcome.hits[r] += picks[r].common(drawn);
                next.push_back(std::move(outcome));
            }
        });
        outcomes = std::move(next);
    }
    return outcomes;
}

// The work of the exact count: (main draws x supplementary draws x own outcomes x rows), as told
// apart by the rows' numbers.
double exactWork(const Matrix& m, int unionSize, std::size_t ownCount, std::size_t rowCount) {
    double work = 0;
    for (int d = std::max(0, m.k - (m.n - unionSize)); d <= std::min(m.k, unionSize); ++d) {
        double supplementary = 0;
        const int others = m.n - m.k - (unionSize - d);
        for (int e = std::max(0, m.supplementary - others); e <= std::min(m.supplementary, unionSize - d);
             ++e)
            supplementary += static_cast<double>(choose(unionSize - d, e));
        work += static_cast<double>(choose(unionSize, d)) * supplementary;
    }
    return work * static_cast<double>(ownCount) * static_cast<double>(rowCount);
}

// Above this the exact count would keep the caller waiting (tens of milliseconds).
constexpr double ExactWorkLimit = 3e7;

// Counts, over every main draw (by which of the rows' numbers it holds), every set of supplementary
// numbers (likewise) and every own-drum outcome, the outcomes in which at least one row lands in
// each class.
std::vector<std::uint64_t> countTicketExactly(const Matrix& m, std::span<const GameRow> rows,
                                              const std::vector<int>& unionMain,
                                              const std::vector<OwnOutcome>& own,
                                              std::span<const std::vector<GameHitClass>> classes) {
    // The bit of the class a row lands in, by its main hits (times Stride) plus its bonus hits.
    constexpr std::size_t Stride = MaxMainNumbers + MaxBonusNumbers + 1;
    std::array<std::uint64_t, (MaxMainNumbers + 1) * Stride> classBit{};
    for (std::size_t c = 0; c < classes.size(); ++c)
        for (const GameHitClass& hits : classes[c])
            classBit[static_cast<std::size_t>(hits.main) * Stride + static_cast<std::size_t>(hits.bonus)] |=
                std::uint64_t{1} << c;
    std::vector<NumberSet> rowMain(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (const int n : rows[r].main)
            rowMain[r].add(n);
    // The own drums' outcomes flattened: each outcome's hits of every row in a line.
    std::vector<std::size_t> ownHits;
    for (const OwnOutcome& outcome : own)
        for (const int hits : outcome.hits)
            ownHits.push_back(static_cast<std::size_t>(hits));
    const int u = static_cast<int>(unionMain.size());
    std::vector<std::uint64_t> favourable(classes.size(), 0);
    std::vector<std::size_t> mainHits(rows.size());
    std::vector<std::size_t> rowBase(rows.size());
    std::vector<int> rest;
    std::vector<std::uint64_t> landed(classes.size());
    forEachSubset(unionMain, m.k - (m.n - u), m.k, [&](const NumberSet& mainDrawn, int d) {
        const std::uint64_t mainWays = choose(m.n - u, m.k - d);
        for (std::size_t r = 0; r < rows.size(); ++r)
            mainHits[r] = static_cast<std::size_t>(rowMain[r].common(mainDrawn)) * Stride;
        rest.clear();
        for (const int n : unionMain)
            if (!mainDrawn.has(n)) rest.push_back(n);
        const int others = m.n - m.k - (u - d);
        forEachSubset(
            rest, m.supplementary - others, m.supplementary, [&](const NumberSet& suppDrawn, int e) {
                const std::uint64_t ways = mainWays * choose(others, m.supplementary - e);
                for (std::size_t r = 0; r < rows.size(); ++r)
                    rowBase[r] = mainHits[r] + static_cast<std::size_t>(rowMain[r].common(suppDrawn));
                std::fill(landed.begin(), landed.end(), 0);
                const std::size_t* hits = ownHits.data();
                for (const OwnOutcome& outcome : own) {
                    std::uint64_t present = 0;
                    for (std::size_t r = 0; r < rows.size(); ++r)
                        present |= classBit[rowBase[r] + hits[r]];
                    hits += rows.size();
                    for (; present != 0; present &= present - 1)
                        landed[static_cast<std::size_t>(std::countr_zero(present))] += outcome.ways;
                }
                for (std::size_t c = 0; c < classes.size(); ++c)
                    favourable[c] += ways * landed[c];
            });
    });
    return favourable;
}

} // namespace

GameTicketOdds gameTicketOdds(const GameEra& era, std::span<const GameRow> rows) {
    std::vector<std::vector<GameHitClass>> single;
    for (const GameHitClass& hits : gameHitClasses(era))
        single.push_back({hits});
    return gameTicketOdds(era, rows, single);
}

GameTicketOdds gameTicketOdds(const GameEra& era, std::span<const GameRow> rows,
                              std::span<const std::vector<GameHitClass>> classes) {
    const Matrix m = matrixOf(era);
    for (const GameRow& row : rows)
        if (!parseGameRow(era, gameRowText(row)).row)
            throw std::invalid_argument("the row " + gameRowText(row) + " does not fit the game's matrix");
    // The same row twice adds nothing to the chance that one of them lands in a class.
    std::vector<GameRow> distinct;
    for (const GameRow& row : rows)
        if (std::find(distinct.begin(), distinct.end(), row) == distinct.end()) distinct.push_back(row);

    const std::uint64_t total = totalOutcomes(m);
    const std::vector<std::uint64_t> ownWays = ownHitWays(m);
    GameTicketOdds odds;
    for (const std::vector<GameHitClass>& group : classes) {
        if (classes.size() > 64) throw std::invalid_argument("more than 64 classes to count");
        std::uint64_t ways = 0;
        for (const GameHitClass& c : group) {
            if (c.main < 0 || c.main > m.k || c.bonus < 0 || c.bonus > m.supplementary + m.picked)
                throw std::invalid_argument("the class " + gameHitClassName(era, c) +
                                            " does not fit the game");
            ways += oneRowWays(m, ownWays, c);
        }
        odds.classes.push_back(
            {group.empty() ? GameHitClass{} : group.front(), group, distinct.empty() ? 0 : ways, total});
    }
    if (distinct.size() <= 1) return odds;

    std::vector<int> unionMain;
    for (const GameRow& row : distinct)
        for (const int n : row.main)
            if (std::find(unionMain.begin(), unionMain.end(), n) == unionMain.end()) unionMain.push_back(n);
    std::sort(unionMain.begin(), unionMain.end());
    const std::vector<OwnOutcome> own = ownOutcomes(m, distinct);
    if (distinct.size() <= 64 &&
        exactWork(m, static_cast<int>(unionMain.size()), own.size(), distinct.size()) <= ExactWorkLimit) {
        const std::vector<std::uint64_t> favourable =
            countTicketExactly(m, distinct, unionMain, own, classes);
        for (std::size_t c = 0; c < classes.size(); ++c)
            odds.classes[c].favourable = favourable[c];
        return odds;
    }
    // Too many outcomes to tell apart: the rows as if they were drawn independently.
    odds.independent = true;
    const double rowCount = static_cast<double>(distinct.size());
    for (GameClassOdds& c : odds.classes) {
        const double atLeastOne = -std::expm1(rowCount * std::log1p(-c.probability()));
        c.favourable = std::min(
            total, static_cast<std::uint64_t>(std::llround(atLeastOne * static_cast<double>(total))));
    }
    return odds;
}

namespace {

bool fitsEra(const GameEra& era, const GameDraw& draw) {
    if (draw.mainCount != era.mainCount || draw.bonusCount != era.bonusCount()) return false;
    for (const std::uint8_t n : draw.mainNumbers())
        if (n < 1 || n > era.mainHigh) return false;
    std::size_t index = 0;
    for (const BonusPool& pool : era.bonus)
        for (int i = 0; i < pool.count; ++i, ++index) {
            const int n = draw.bonus[index];
            if (pool.sameDrum ? (n < 1 || n > era.mainHigh) : (n < pool.low || n > pool.high)) return false;
        }
    return true;
}

// How many draws each number has been waiting, counted as the original game counts them: 1 for a
// number of the newest draw of the range, and `never` for a number not drawn in it (one more than
// the draws for a main number, the draws for a bonus number, as the original's Powerball).
std::vector<int> overdue(const std::vector<int>& lastSeen, std::size_t draws, std::size_t never) {
    std::vector<int> result(lastSeen.size());
    for (std::size_t n = 0; n < lastSeen.size(); ++n)
        result[n] = static_cast<int>(lastSeen[n] < 0 ? never : draws - static_cast<std::size_t>(lastSeen[n]));
    return result;
}

} // namespace

GameStatistics gameStatistics(const GameEra& era, std::span<const GameDraw> draws, std::int32_t from,
                              std::int32_t to) {
    GameStatistics stats;
    const auto numbers = [](int high) { return static_cast<std::size_t>(high) + 1; };
    stats.mainFrequency.assign(numbers(era.mainHigh), 0);
    std::vector<int> mainLast(numbers(era.mainHigh), -1);
    std::vector<std::vector<int>> bonusLast;
    for (const BonusPool& pool : era.bonus) {
        const int high = pool.sameDrum ? era.mainHigh : pool.high;
        stats.bonusFrequency.emplace_back(numbers(high), 0);
        bonusLast.emplace_back(numbers(high), -1);
    }
    std::array<int, MaxMainNumbers * MaxMainRange + 1> sums{};
    for (const GameDraw& draw : draws) {
        if (draw.date < from || draw.date > to || draw.date < era.from || !fitsEra(era, draw)) continue;
        const int index = static_cast<int>(stats.draws++);
        int sum = 0;
        for (const std::uint8_t n : draw.mainNumbers()) {
            ++stats.mainFrequency[n];
            mainLast[n] = index;
            sum += n;
        }
        ++sums[static_cast<std::size_t>(sum)];
        std::size_t at = 0;
        for (std::size_t p = 0; p < era.bonus.size(); ++p)
            for (int i = 0; i < era.bonus[p].count; ++i, ++at) {
                const std::uint8_t n = draw.bonus[at];
                ++stats.bonusFrequency[p][n];
                bonusLast[p][n] = index;
            }
    }
    stats.mainOverdue = overdue(mainLast, stats.draws, stats.draws + 1);
    for (const std::vector<int>& last : bonusLast)
        stats.bonusOverdue.push_back(overdue(last, stats.draws, stats.draws));
    for (std::size_t sum = 0; sum < sums.size(); ++sum)
        if (sums[sum] > 0) stats.crossSums.emplace_back(static_cast<int>(sum), sums[sum]);
    return stats;
}

PrintDocument gameTicketSheet(const Game& game, const GameEra& era, std::span<const GameRow> rows,
                              std::int32_t drawDate, const MessageTable& messages) {
    std::vector<std::string> weekdays = entryParts(messages.Get(Msg::GameSheetWeekdays));
    weekdays.resize(7); // a day missing from the entry goes unnamed
    PrintDocument page;
    page.title = game.name;
    page.subtitle =
        fillMessage(messages.Get(Msg::GameSheetDraw),
                    {weekdays[static_cast<std::size_t>(weekdayOfSerial(drawDate))], formatIsoDate(drawDate)});
    page.columns.push_back(messages.Get(Msg::Row));
    for (int i = 1; i <= era.mainCount; ++i)
        page.columns.push_back(std::to_string(i));
    for (const BonusPool& pool : era.bonus) {
        if (pool.sameDrum) continue;
        for (int i = 1; i <= pool.count; ++i)
            page.columns.push_back(pool.count == 1 ? pool.name : pool.name + " " + std::to_string(i));
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::string> cells{std::to_string(r + 1) + "."};
        for (const int n : rows[r].main)
            cells.push_back(std::to_string(n));
        for (const int n : rows[r].bonus)
            cells.push_back(std::to_string(n));
        page.rows.push_back(std::move(cells));
    }
    return page;
}

std::int32_t nextGameDrawDate(const Game& game, std::int32_t today, std::optional<int> minuteNow) {
    const auto drawnOn = [&](std::int32_t day) {
        return std::find(game.weekdays.begin(), game.weekdays.end(), weekdayOfSerial(day)) !=
               game.weekdays.end();
    };
    if (drawnOn(today) && (!minuteNow || !game.drawMinute || *minuteNow < *game.drawMinute)) return today;
    for (std::int32_t day = today + 1; day <= today + 7; ++day)
        if (drawnOn(day)) return day;
    return today + 1; // a game without draw days: every day
}

} // namespace tarvik
