// The ticket computation for any matrix: the selection pool, the row search with the game's
// filters and relaxations, and the bonus numbers, on explicit inputs.
#include "engine/GameTicketComputation.h"

#include "games/Popularity.h"
#include "generation/SelectionPool.h"

#include <algorithm>
#include <bit>

namespace tarvik {
namespace {

using Bars = StatisticBars;

// Numbers 1..N from a table indexed by the number.
Bars numberBars(const std::vector<int>& byNumber, int high) {
    std::vector<std::int64_t> values;
    for (int n = 1; n <= high && n < static_cast<int>(byNumber.size()); ++n)
        values.push_back(byNumber[static_cast<std::size_t>(n)]);
    return barsOf(std::move(values));
}

// How often each run n, n+1 .. n+size-1 was drawn whole, for n = 1 .. N - size + 1: each draw
// adds the runs that start at one of its numbers (a draw holds k numbers, far fewer than N).
Bars runBars(std::span<const GameNumberSet> drawn, int high, int size) {
    std::vector<std::int64_t> values(static_cast<std::size_t>(std::max(0, high - size + 1)), 0);
    for (const GameNumberSet& d : drawn)
        for (std::size_t w = 0; w < d.words.size(); ++w)
            for (std::uint64_t bits = d.words[w]; bits != 0; bits &= bits - 1) {
                const int n = static_cast<int>(w) * 64 + std::countr_zero(bits);
                if (n < 1 || n + size - 1 > high) continue;
                int last = n + 1;
                while (last < n + size && d.has(last))
                    ++last;
                if (last == n + size) ++values[static_cast<std::size_t>(n - 1)];
            }
    return barsOf(std::move(values));
}

class GamePoolBuilder {
  public:
    std::vector<std::uint8_t> entries;

    void append(int number, int times) {
        for (int i = 0; i < times; ++i)
            entries.push_back(static_cast<std::uint8_t>(number));
    }

    // A run's bar with lo < v <= hi appends every number of its run once.
    void runPass(const Bars& bars, int size, std::int64_t lo, std::int64_t hi) {
        for (std::size_t i = 0; i < bars.values.size(); ++i)
            if (lo < bars.values[i] && bars.values[i] <= hi)
                for (int k = 1; k <= size; ++k)
                    append(static_cast<int>(i) + k, 1);
    }

    // A number's bar with lo <= v <= hi appends it `times` times.
    void numberPass(const Bars& bars, std::int64_t lo, std::int64_t hi, int times) {
        for (std::size_t i = 0; i < bars.values.size(); ++i)
            if (lo <= bars.values[i] && bars.values[i] <= hi) append(static_cast<int>(i) + 1, times);
    }

    // Frequent runs: the bars in the top 30 % of the range; rare runs: the non-zero bars in the
    // bottom 30 %.
    void runStages(bool frequent, bool rare, const Bars& bars, int size) {
        if (frequent) runPass(bars, size, nearestHalfEven(10 * bars.max - 3 * bars.range(), 10), bars.max);
        if (rare) runPass(bars, size, 0, nearestHalfEven(10 * bars.min + 3 * bars.range(), 10));
    }

    // The top p % of the range gives a number two extra entries, the top p/2 % a third one.
    void topPercent(const Bars& bars, std::int64_t p) {
        numberPass(bars, nearestHalfEven(100 * bars.max - p * bars.range(), 100), bars.max, 2);
        numberPass(bars, nearestHalfEven(200 * bars.max - p * bars.range(), 200), bars.max, 1);
    }

    void bottomPercent(const Bars& bars, std::int64_t p) {
        numberPass(bars, bars.min, nearestHalfEven(100 * bars.min + p * bars.range(), 100), 2);
        numberPass(bars, bars.min, nearestHalfEven(200 * bars.min + p * bars.range(), 200), 1);
    }
};

} // namespace

std::vector<std::uint8_t> buildGamePool(const GameEra& era, std::span<const GameDraw> window,
                                        const TGenerationSettings& s, const GameFilterSettings& filters) {
    const int high = era.mainHigh;
    std::vector<GameNumberSet> drawn;
    drawn.reserve(window.size());
    for (const GameDraw& d : window)
        drawn.push_back(mainNumberSet(d));
    GamePoolBuilder b;
    const std::array<std::pair<bool, bool>, 3> runs = {std::pair{s.preferPairs, s.preferRarePairs},
                                                       std::pair{s.preferTriples, s.preferRareTriples},
                                                       std::pair{s.preferQuads, s.preferRareQuads}};
    for (std::size_t r = 0; r < runs.size(); ++r)
        if (runs[r].first || runs[r].second) {
            const int size = static_cast<int>(r) + 2;
            b.runStages(runs[r].first, runs[r].second, runBars(drawn, high, size), size);
        }

    const std::int32_t to = window.empty() ? era.from : window.back().date;
    const GameStatistics stats = gameStatistics(era, window, era.from, to);
    if (s.preferFrequent) b.topPercent(numberBars(stats.mainFrequency, high), s.frequentPercent);
    if (s.preferRare) b.bottomPercent(numberBars(stats.mainFrequency, high), s.rarePercent);
    if (s.preferOverdue) b.topPercent(numberBars(stats.mainOverdue, high), s.overduePercent);

    if (s.preferNeighbours && !window.empty()) {
        // The last draw's main numbers, and its bonus numbers from a drum of the main numbers'
        // own range (the original game's Powerball of 1..45), have their neighbours preferred.
        std::vector<int> numbers(window.back().mainNumbers().begin(), window.back().mainNumbers().end());
        std::size_t index = 0;
        for (const BonusPool& pool : era.bonus)
            for (int i = 0; i < pool.count; ++i, ++index)
                if (&pool == bonusOfMainRange(era) && index < window.back().bonusCount)
                    numbers.push_back(window.back().bonus[index]);
        for (const int n : numbers) {
            if (n >= 2) b.append(n - 1, 4);
            if (n + 1 <= high) b.append(n + 1, 4);
        }
    }

    if (!s.onlyPreferred)
        for (int n = 1; n <= high; ++n)
            b.append(n, 1);

    // A recent draw whose limit is 0 gives none of its numbers; higher limits are tested per row.
    for (std::size_t d = 0; d < 3 && d < drawn.size(); ++d) {
        const auto filter = static_cast<RowFilter>(static_cast<std::size_t>(RowFilter::LastDraw) + d);
        if (!gameFilterActive(filter, filters) || filters.maxRecent[d] > 0) continue;
        const GameNumberSet& recent = drawn[drawn.size() - 1 - d];
        std::erase_if(b.entries, [&](std::uint8_t e) { return recent.has(e); });
    }
    if (s.avoidMonths) std::erase_if(b.entries, [](std::uint8_t e) { return e < 13; });
    if (s.weakenDays)
        for (int n = 1; n <= 31; ++n)
            if (const auto first = std::find(b.entries.begin(), b.entries.end(), n); first != b.entries.end())
                b.entries.erase(first);
    return std::move(b.entries);
}

GameBonusChooser::GameBonusChooser(const GameEra& era, const GameStatistics& stats,
                                   const TGenerationSettings& s)
    : random_(s.powerballMode == PowerballMode::Random) {
    for (std::size_t p = 0; p < era.bonus.size(); ++p) {
        const BonusPool& bonus = era.bonus[p];
        if (bonus.sameDrum) continue;
        const std::vector<int>& frequency = stats.bonusFrequency[p];
        const std::vector<int>& overdue = stats.bonusOverdue[p];
        const auto at = [](const std::vector<int>& table, int n) {
            return table[static_cast<std::size_t>(n)];
        };
        Pool pool;
        pool.count = bonus.count;
        pool.low = bonus.low;
        pool.high = bonus.high;
        std::vector<int> numbers;
        for (int n = bonus.low; n <= bonus.high; ++n)
            numbers.push_back(n);
        // Higher numbers first among equals, as the original's Powerball rule takes them.
        std::vector<int> ranked(numbers.rbegin(), numbers.rend());
        if (s.powerballMode == PowerballMode::Rarest)
            std::stable_sort(ranked.begin(), ranked.end(),
                             [&](int a, int b) { return at(frequency, a) < at(frequency, b); });
        else
            std::stable_sort(ranked.begin(), ranked.end(),
                             [&](int a, int b) { return at(overdue, a) > at(overdue, b); });
        // Numbers drawn within the recent draws are refused while enough others are left.
        const auto refused = [&](int n) {
            return s.powerballNotRecent && at(overdue, n) < s.powerballRecentDraws;
        };
        const auto allowedCount =
            std::count_if(numbers.begin(), numbers.end(), [&](int n) { return !refused(n); });
        if (allowedCount >= bonus.count) {
            std::erase_if(numbers, refused);
            std::erase_if(ranked, refused);
        }
        pool.allowed = std::move(numbers);
        pool.ranked = std::move(ranked);
        pools_.push_back(std::move(pool));
    }
}

std::vector<int> GameBonusChooser::choose(RandomGenerator& rng) const {
    std::vector<int> picked;
    for (const Pool& pool : pools_) {
        const auto first = picked.size();
        if (random_) {
            // Drawn from the whole drum until a number is allowed and not picked yet, as the original
            // game draws its Powerball.
            const std::int32_t size = pool.high - pool.low + 1;
            while (static_cast<int>(picked.size() - first) < pool.count) {
                const int n = pool.low + rng.Random(size);
                if (std::find(pool.allowed.begin(), pool.allowed.end(), n) != pool.allowed.end() &&
                    std::find(picked.begin() + static_cast<std::ptrdiff_t>(first), picked.end(), n) ==
                        picked.end())
                    picked.push_back(n);
            }
        } else {
            picked.insert(picked.end(), pool.ranked.begin(), pool.ranked.begin() + pool.count);
        }
        std::sort(picked.begin() + static_cast<std::ptrdiff_t>(first), picked.end());
    }
    return picked;
}

namespace {

class GameTicketSearch {
  public:
    GameTicketSearch(const GameComputationInput& input, RandomGenerator& rng, GameComputationEvents& events)
        : input_(input), era_(input.era), rng_(rng), events_(events),
          filters_(gameFilterSettings(input.era, input.settings)),
          matrix_(gameWindowDraws(input.era, input.draws, input.era.from, input.to)),
          windowStart_(firstDrawFrom(matrix_, input.from)),
          window_(matrix_.begin() + static_cast<std::ptrdiff_t>(windowStart_), matrix_.end()),
          stats_(gameStatistics(era_, window_, era_.from, input.to)), bonus_(era_, stats_, input.settings),
          history_(era_, matrix_) {
        // The three newest draws of the matrix and its recent draws, also where they are before the
        // window's start; the window is the newest of the matrix's draws.
        for (std::size_t d = 0; d < 3 && d < matrix_.size(); ++d)
            recent_[d] = mainNumberSet(matrix_[matrix_.size() - 1 - d]);
    }

    GameComputationResult run() {
        pool_ = buildGamePool(era_, window_, input_.settings, filters_);
        GameNumberSet distinct;
        for (const std::uint8_t e : pool_)
            distinct.add(e);
        poolUsable_ = distinct.size() >= era_.mainCount;
        result_.rows.resize(TicketRows);
        for (int r = 1; r <= TicketRows; ++r) {
            std::optional<GameCandidate> found = searchRow(r);
            if (!found) continue;
            GameRow& row = result_.rows[static_cast<std::size_t>(r - 1)];
            row.main.assign(found->numbers.begin(), found->numbers.begin() + found->count);
            row.bonus.assign(found->bonus.begin(), found->bonus.begin() + found->bonusCount);
            earlier_.push_back(found->main);
        }
        result_.runs = runs_;
        if (stopped_)
            result_.status = GameComputationStatus::Stopped;
        else if (!poolUsable_)
            result_.status = GameComputationStatus::PoolTooSmall;
        else if (runs_ >= input_.runLimit)
            result_.status = GameComputationStatus::RunLimitReached;
        return result_;
    }

  private:
    std::optional<GameCandidate> searchRow(int row) {
        const std::int32_t limit = input_.runLimit;
        const bool searched = row == 1 || (runs_ < limit && row - 1 < input_.rowsToCompute);
        bool complete = false;
        GameCandidate candidate;
        while (searched && !complete && runs_ < limit) {
            if (events_.stopRequested()) {
                stopped_ = true;
                break;
            }
            ++runs_;
            relax(row);
            if (!poolUsable_) {
                // Fewer different numbers than a row holds can never make one: as if the limit were reached.
                runs_ = limit;
                break;
            }
            candidate = drawCandidate();
            GameFilterContext context{earlier_, recent_, &history_};
            context.historyStart = windowStart_;
            complete = passesGameRowFilters(candidate, context, filters_) && notTooPopular(candidate);
        }
        if (runs_ >= limit || !complete) return std::nullopt;
        return candidate;
    }

    bool notTooPopular(const GameCandidate& candidate) const {
        const double limit = input_.popularityLimit > 0     ? input_.popularityLimit
                             : input_.settings.avoidPopular ? input_.settings.popularityLimit
                                                            : 0.0;
        if (limit <= 0) return true;
        const GameRow row{{candidate.numbers.begin(), candidate.numbers.begin() + candidate.count}, {}};
        return rowPopularity(era_, row, window_.empty() ? nullptr : &window_.back()) <= limit;
    }

    // What the search loosens as its runs run out, as the original's does: half way the forced
    // pair goes; near the end of the runs of rows 3 to 12 the history and recent-draw limits.
    void relax(int row) {
        const std::int32_t limit = input_.runLimit;
        if (runs_ == limit / 2) filters_.forcePair = false;
        if (row < 3) return;
        if (runs_ == limit - 20000) filters_.historyHitSize = era_.mainCount + 1;
        if (runs_ == limit - 10000) filters_.maxRecent[1] = 2, filters_.maxRecent[0] = 1;
        if (runs_ == limit - 5000) filters_.maxRecent[1] = 3, filters_.maxRecent[0] = 2;
    }

    // k different numbers from the pool, then the bonus numbers.
    GameCandidate drawCandidate() {
        const auto size = static_cast<std::int32_t>(pool_.size());
        GameCandidate c;
        for (int filled = 0; filled < era_.mainCount;) {
            const int number = pool_[static_cast<std::size_t>(rng_.Random(size))];
            if (c.main.has(number)) continue;
            c.main.add(number);
            c.crossSum += number;
            ++filled;
        }
        for (std::size_t w = 0; w < c.main.words.size(); ++w)
            for (std::uint64_t bits = c.main.words[w]; bits != 0; bits &= bits - 1)
                c.numbers[static_cast<std::size_t>(c.count++)] =
                    static_cast<int>(w * 64) + std::countr_zero(bits);
        const std::vector<int> bonus = bonus_.choose(rng_);
        for (const int b : bonus)
            c.bonus[static_cast<std::size_t>(c.bonusCount++)] = b;
        return c;
    }

    const GameComputationInput& input_;
    const GameEra& era_;
    RandomGenerator& rng_;
    GameComputationEvents& events_;
    GameFilterSettings filters_;   // as the search uses them now
    std::vector<GameDraw> matrix_; // the matrix's draws up to the window's end, the window's last
    std::size_t windowStart_ = 0;  // the window's first draw among them
    std::vector<GameDraw> window_; // the analysis window's draws
    GameStatistics stats_;
    GameBonusChooser bonus_;
    GameHistoryIndex history_;
    std::array<GameNumberSet, 3> recent_{};
    std::vector<std::uint8_t> pool_;
    bool poolUsable_ = false;
    bool stopped_ = false;
    std::int32_t runs_ = 0;
    std::vector<GameNumberSet> earlier_; // the rows found so far
    GameComputationResult result_;
};

} // namespace

GameComputationResult computeGameTicket(const GameComputationInput& input, RandomGenerator& rng,
                                        GameComputationEvents& events) {
    return GameTicketSearch(input, rng, events).run();
}

GameComputationResult computeGameTicket(const GameComputationInput& input, RandomGenerator& rng) {
    GameComputationEvents none;
    return computeGameTicket(input, rng, none);
}

} // namespace tarvik
