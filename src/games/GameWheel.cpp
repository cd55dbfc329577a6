// The wheel search for rows of any size k. The m-subsets of the v numbers are the targets; a row
// covers a target when they share at least t numbers. The search keeps a coverage count per target
// (targets indexed by their colex rank, rows and targets as 64-bit masks of positions) and works in
// three steps:
//  1. a plain greedy cover (the row that covers most uncovered targets, over all rows while that is
//     cheap, else rows grown from the first uncovered target);
//  2. simulated annealing with one row fewer than the best complete wheel: a move takes an uncovered
//     target and exchanges numbers of one of the rows closest to covering it so that it does; the
//     cost is the number of uncovered targets; when it reaches 0 the wheel is kept and the row that
//     covers least on its own is dropped;
//  3. an exact check of every m-subset.
#include "games/GameWheel.h"

#include "stats/Binomial.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <numeric>
#include <queue>
#include <stdexcept>

namespace tarvik {
namespace {

// Signed, as the search's ranks and counts are.
std::int64_t choose(int n, int k) {
    return static_cast<std::int64_t>(binomial(n, k));
}

void checkArguments(int v, int k, WheelClass g) {
    if (const auto problem = gameWheelProblem(v, k, g)) throw std::invalid_argument(*problem);
}

// The next mask with the same number of bits (Gosper): masks of one size in ascending order, which
// is the colex order of the subsets.
WheelMask nextSubset(WheelMask x) {
    const WheelMask lowest = x & (~x + 1);
    const WheelMask ripple = x + lowest;
    return (((ripple ^ x) >> 2) / lowest) | ripple;
}

WheelMask firstSubset(int size) {
    return size == 0 ? 0 : (WheelMask{1} << size) - 1;
}

// Calls f(mask) for every size-subset of the given single-bit elements.
template <class F> void forEachCombination(const WheelMask* elements, int n, int size, F&& f) {
    if (size > n) return;
    std::array<int, MaxMainNumbers + 1> index{};
    for (int i = 0; i < size; ++i)
        index[static_cast<std::size_t>(i)] = i;
    for (;;) {
        WheelMask mask = 0;
        for (int i = 0; i < size; ++i)
            mask |= elements[index[static_cast<std::size_t>(i)]];
        f(mask);
        int i = size - 1;
        while (i >= 0 && index[static_cast<std::size_t>(i)] == n - size + i)
            --i;
        if (i < 0) return;
        ++index[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < size; ++j)
            index[static_cast<std::size_t>(j)] = index[static_cast<std::size_t>(j - 1)] + 1;
    }
}

// The targets of one instance and the rows that cover them.
class Targets {
  public:
    Targets(int v, int k, WheelClass g) : v_(v), k_(k), t_(g.t), m_(g.m), count_(choose(v, g.m)) {
        for (int j = t_; j <= m_; ++j)
            perRow_ += choose(k_, j) * choose(v_ - k_, m_ - j);
    }

    int v() const { return v_; }
    int k() const { return k_; }
    std::int64_t count() const { return count_; }
    std::int64_t perRow() const { return perRow_; } // targets one row covers

    std::int64_t rank(WheelMask target) const {
        std::int64_t r = 0;
        for (int i = 1; target != 0; ++i, target &= target - 1)
            r += choose(std::countr_zero(target), i);
        return r;
    }

    bool covers(WheelMask row, WheelMask target) const { return std::popcount(row & target) >= t_; }

    // f(target mask) for every target the row covers.
    template <class F> void forEachCovered(WheelMask row, F&& f) const {
        std::array<WheelMask, MaxMainNumbers> in{};
        std::array<WheelMask, WheelMaxNumbers> out{};
        int nin = 0, nout = 0;
        for (int i = 0; i < v_; ++i) {
            const WheelMask bit = WheelMask{1} << i;
            if (row & bit)
                in[static_cast<std::size_t>(nin++)] = bit;
            else
                out[static_cast<std::size_t>(nout++)] = bit;
        }
        for (int j = t_; j <= m_; ++j) {
            forEachCombination(in.data(), nin, j, [&](WheelMask a) {
                forEachCombination(out.data(), nout, m_ - j, [&](WheelMask b) { f(a | b); });
            });
        }
    }

  private:
    int v_, k_, t_, m_;
    std::int64_t count_;
    std::int64_t perRow_ = 0;
};

// Coverage counts of a multiset of rows, with the uncovered targets listed for random picks.
class Coverage {
  public:
    explicit Coverage(const Targets& targets)
        : targets_(targets), count_(static_cast<std::size_t>(targets.count()), 0),
          position_(static_cast<std::size_t>(targets.count())) {
        uncovered_.resize(static_cast<std::size_t>(targets.count()));
        std::iota(uncovered_.begin(), uncovered_.end(), 0);
        std::iota(position_.begin(), position_.end(), 0);
    }

    const std::vector<std::int32_t>& uncovered() const { return uncovered_; }
    std::uint32_t count(std::int64_t rank) const { return count_[static_cast<std::size_t>(rank)]; }

    void add(WheelMask row) {
        targets_.forEachCovered(row, [&](WheelMask target) { increment(targets_.rank(target)); });
    }
    void remove(WheelMask row) {
        targets_.forEachCovered(row, [&](WheelMask target) { decrement(targets_.rank(target)); });
    }

    // How many more targets would be uncovered with `to` in place of `from`.
    std::int64_t delta(WheelMask from, WheelMask to) const {
        std::int64_t d = 0;
        targets_.forEachCovered(from, [&](WheelMask target) {
            if (!targets_.covers(to, target) && count(targets_.rank(target)) == 1) ++d;
        });
        targets_.forEachCovered(to, [&](WheelMask target) {
            if (!targets_.covers(from, target) && count(targets_.rank(target)) == 0) --d;
        });
        return d;
    }

    void replace(WheelMask from, WheelMask to) {
        targets_.forEachCovered(from, [&](WheelMask target) {
            if (!targets_.covers(to, target)) decrement(targets_.rank(target));
        });
        targets_.forEachCovered(to, [&](WheelMask target) {
            if (!targets_.covers(from, target)) increment(targets_.rank(target));
        });
    }

    // Targets that only this row covers.
    std::int64_t alone(WheelMask row) const {
        std::int64_t n = 0;
        targets_.forEachCovered(row, [&](WheelMask target) { n += count(targets_.rank(target)) == 1; });
        return n;
    }

    // Targets the row would newly cover.
    std::int64_t gain(WheelMask row) const {
        std::int64_t n = 0;
        targets_.forEachCovered(row, [&](WheelMask target) { n += count(targets_.rank(target)) == 0; });
        return n;
    }

  private:
    void increment(std::int64_t rank) {
        const auto r = static_cast<std::size_t>(rank);
        if (count_[r]++ == 0) {
            // Swap the target out of the uncovered list.
            const std::int32_t last = uncovered_.back();
            const std::int32_t at = position_[r];
            uncovered_[static_cast<std::size_t>(at)] = last;
            position_[static_cast<std::size_t>(last)] = at;
            uncovered_.pop_back();
            position_[r] = -1;
        }
    }
    void decrement(std::int64_t rank) {
        const auto r = static_cast<std::size_t>(rank);
        if (--count_[r] == 0) {
            position_[r] = static_cast<std::int32_t>(uncovered_.size());
            uncovered_.push_back(static_cast<std::int32_t>(rank));
        }
    }

    const Targets& targets_;
    std::vector<std::uint32_t> count_;
    std::vector<std::int32_t> position_; // index in uncovered_, -1 when covered
    std::vector<std::int32_t> uncovered_;
};

// The search's own generator (splitmix64): fixed arithmetic, so a seed means the same on every
// platform and library.
class SearchRandom {
  public:
    explicit SearchRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(((next() >> 32) * n) >> 32); }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

  private:
    std::uint64_t state_;
};

WheelMask randomBit(WheelMask set, SearchRandom& random) {
    auto skip = random.below(static_cast<std::size_t>(std::popcount(set)));
    while (skip-- > 0)
        set &= set - 1;
    return set & (~set + 1);
}

// Greedy over every row, with lazily refreshed gains (a gain only falls as rows are added).
std::vector<WheelMask> greedyOverAllRows(const Targets& targets) {
    std::vector<WheelMask> candidates;
    candidates.reserve(static_cast<std::size_t>(choose(targets.v(), targets.k())));
    const WheelMask end = WheelMask{1} << targets.v();
    for (WheelMask row = firstSubset(targets.k()); row < end; row = nextSubset(row))
        candidates.push_back(row);
    using Entry = std::pair<std::int64_t, std::int64_t>; // gain, -index: larger first
    std::priority_queue<Entry> queue;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        queue.emplace(targets.perRow(), -static_cast<std::int64_t>(i));
    Coverage coverage(targets);
    std::vector<WheelMask> rows;
    while (!coverage.uncovered().empty() && !queue.empty()) {
        const Entry top = queue.top();
        queue.pop();
        const WheelMask row = candidates[static_cast<std::size_t>(-top.second)];
        const Entry fresh{coverage.gain(row), top.second};
        if (fresh.first == 0) continue;
        if (queue.empty() || fresh >= queue.top()) {
            coverage.add(row);
            rows.push_back(row);
        } else {
            queue.push(fresh);
        }
    }
    return rows;
}

// For instances with too many rows to rate them all: each uncovered target in turn, completed with
// the numbers used least so far.
std::vector<WheelMask> greedyFromTargets(const Targets& targets, int m) {
    Coverage coverage(targets);
    std::vector<WheelMask> rows;
    std::vector<std::int64_t> used(static_cast<std::size_t>(targets.v()), 0);
    const WheelMask end = WheelMask{1} << targets.v();
    for (WheelMask target = firstSubset(m); target < end; target = nextSubset(target)) {
        if (coverage.count(targets.rank(target)) > 0) continue;
        WheelMask row = target;
        while (std::popcount(row) < targets.k()) {
            int pick = -1;
            for (int i = 0; i < targets.v(); ++i) {
                if (row & (WheelMask{1} << i)) continue;
                if (pick < 0 || used[static_cast<std::size_t>(i)] < used[static_cast<std::size_t>(pick)])
                    pick = i;
            }
            row |= WheelMask{1} << pick;
        }
        for (int i = 0; i < targets.v(); ++i)
            if (row & (WheelMask{1} << i)) ++used[static_cast<std::size_t>(i)];
        coverage.add(row);
        rows.push_back(row);
        if (coverage.uncovered().empty()) break;
    }
    return rows;
}

// Work units budgeted per second of the time budget, as for the original game's wheel: the budget
// takes well under its time on a current desktop core, so the clock is only a cap for a slow or
// busy machine.
constexpr double WorkUnitsPerSecond = 6.0e7;

std::int64_t workBudget(const WheelOptions& options) {
    return options.workBudget > 0
               ? options.workBudget
               : static_cast<std::int64_t>(std::max(0.0, options.seconds) * WorkUnitsPerSecond);
}

// The annealing step: the rows being improved, what they cover, the generator, the temperature and
// the work spent. The work counts the rows each move scans and the targets it visits; it depends on
// the instance and the seed only, never on the clock.
class Annealing {
  public:
    Annealing(const Targets& targets, WheelClass g, std::vector<WheelMask> rows, std::uint64_t seed)
        : targets_(targets), g_(g), rows_(std::move(rows)), random_(seed), coverage_(targets),
          moveTargets_(4 * targets.perRow() + 8) {
        for (WheelMask row : rows_)
            coverage_.add(row);
    }

    const std::vector<WheelMask>& rows() const { return rows_; }
    bool complete() const { return coverage_.uncovered().empty(); }
    std::int64_t work() const { return work_; }

    // Drops the row that covers least on its own, ties to a random one of them.
    void dropWeakest() {
        std::int64_t fewest = -1;
        std::size_t pick = 0, ties = 0;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const std::int64_t alone = coverage_.alone(rows_[i]);
            if (fewest < 0 || alone < fewest) {
                fewest = alone;
                pick = i;
                ties = 1;
            } else if (alone == fewest && random_.below(++ties) == 0) {
                pick = i;
            }
        }
        work_ += static_cast<std::int64_t>(rows_.size()) * targets_.perRow();
        coverage_.remove(rows_[pick]);
        rows_[pick] = rows_.back();
        rows_.pop_back();
    }

    // An uncovered target, and one of the rows that share most numbers with it exchanges numbers so
    // that it covers the target; the exchange is kept by the annealing rule.
    void move() {
        const WheelMask target = uncoveredTarget();
        const int most = closestRows(target);
        const std::size_t at = closest_[random_.below(closest_.size())];
        const WheelMask from = rows_[at];
        WheelMask to = from;
        for (int k = most; k < g_.t; ++k) {
            const WheelMask in = randomBit(target & ~to, random_);
            const WheelMask out = randomBit(from & ~target & to, random_);
            to = (to | in) & ~out;
        }
        const std::int64_t d = coverage_.delta(from, to);
        work_ += static_cast<std::int64_t>(rows_.size()) + moveTargets_;
        if (d <= 0 || random_.unit() < std::exp(-static_cast<double>(d) / temperature_)) {
            coverage_.replace(from, to);
            rows_[at] = to;
        }
        // The temperature falls geometrically and starts over when it is cold (a deterministic
        // schedule: it depends on the move count only).
        temperature_ *= Cooling;
        if (temperature_ < ColdTemperature) temperature_ = HotTemperature;
    }

  private:
    static constexpr double HotTemperature = 0.6, ColdTemperature = 0.05, Cooling = 0.9995;

    // A random uncovered target: its colex rank unranked back to its mask.
    WheelMask uncoveredTarget() {
        const auto& open = coverage_.uncovered();
        std::int64_t rank = open[random_.below(open.size())];
        WheelMask target = 0;
        for (int i = g_.m, n = targets_.v() - 1; i >= 1; --i) {
            while (choose(n, i) > rank)
                --n;
            target |= WheelMask{1} << n;
            rank -= choose(n, i);
            --n;
        }
        return target;
    }

    // The rows that share most numbers with the target, into closest_; returns how many they share.
    int closestRows(WheelMask target) {
        int most = -1;
        closest_.clear();
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const int shared = std::popcount(rows_[i] & target);
            if (shared > most) {
                most = shared;
                closest_.clear();
            }
            if (shared == most) closest_.push_back(i);
        }
        return most;
    }

    const Targets& targets_;
    WheelClass g_;
    std::vector<WheelMask> rows_;
    SearchRandom random_;
    Coverage coverage_;
    std::int64_t moveTargets_;
    std::int64_t work_ = 0;
    double temperature_ = HotTemperature;
    std::vector<std::size_t> closest_;
};

// Ascending by the numbers the rows hold: the lowest differing position decides.
void sortByNumbers(std::vector<WheelMask>& rows) {
    std::sort(rows.begin(), rows.end(), [](WheelMask a, WheelMask b) {
        const WheelMask differ = a ^ b;
        const WheelMask lowest = differ & (~differ + 1);
        return (a & lowest) != 0;
    });
}

// The bonus numbers of a row when the player gives none: the lowest of each pool of its own drum.
std::vector<int> lowestBonus(const GameEra& era) {
    std::vector<int> bonus;
    for (const BonusPool& pool : era.bonus)
        if (!pool.sameDrum)
            for (int i = 0; i < pool.count; ++i)
                bonus.push_back(pool.low + i);
    return bonus;
}

} // namespace

std::optional<WheelClass> parseGameWheelClass(const std::string& text, int k) {
    if (text.size() != 3 || text[1] != '/') return std::nullopt;
    const int t = text[0] - '0', m = text[2] - '0';
    if (t < 1 || t > m || m > k) return std::nullopt;
    return WheelClass{t, m};
}

std::optional<std::string> gameWheelProblem(int v, int k, WheelClass g) {
    if (k < MinMainNumbers || k > MaxMainNumbers)
        return "a wheel has rows of " + std::to_string(MinMainNumbers) + " to " +
               std::to_string(MaxMainNumbers) + " numbers, not " + std::to_string(k);
    if (v < k)
        return "a wheel of rows of " + std::to_string(k) + " needs at least " + std::to_string(k) +
               " numbers, not " + std::to_string(v);
    if (v > WheelMaxNumbers)
        return "a wheel takes at most " + std::to_string(WheelMaxNumbers) + " numbers, not " +
               std::to_string(v);
    if (g.t < 1 || g.t > g.m || g.m > k)
        return "the guarantee " + formatWheelClass(g) + " is not one of 1/1 to " + std::to_string(k) + "/" +
               std::to_string(k);
    if (choose(v, g.m) > GameWheelMaxSubsets)
        return std::to_string(v) + " numbers have " + std::to_string(choose(v, g.m)) + " " +
               std::to_string(g.m) + "-subsets, more than the " + std::to_string(GameWheelMaxSubsets) +
               " a wheel can cover";
    return std::nullopt;
}

std::int64_t gameWheelLowerBound(int v, int k, WheelClass g) {
    checkArguments(v, k, g);
    if (g.t == g.m) {
        // Schönheim: L(v, k, t) = ceil(v/k * ceil((v-1)/(k-1) * ... ceil((v-t+1)/(k-t+1)))).
        std::int64_t bound = 1;
        for (int i = g.t - 1; i >= 0; --i) {
            const std::int64_t num = static_cast<std::int64_t>(v - i) * bound;
            const std::int64_t den = k - i;
            bound = (num + den - 1) / den;
        }
        return bound;
    }
    const Targets targets(v, k, g);
    return std::max<std::int64_t>(1, (targets.count() + targets.perRow() - 1) / targets.perRow());
}

std::int64_t uncoveredGameWheelSubsets(int v, WheelClass g, std::span<const WheelMask> rows) {
    if (v < 1 || v > WheelMaxNumbers || g.t < 1 || g.t > g.m || g.m > v)
        throw std::invalid_argument("no " + formatWheelClass(g) + " wheel over " + std::to_string(v) +
                                    " numbers");
    std::int64_t uncovered = 0;
    std::size_t last = 0; // the row that covered the previous subset often covers the next one
    const WheelMask end = WheelMask{1} << v;
    for (WheelMask subset = firstSubset(g.m); subset < end; subset = nextSubset(subset)) {
        bool covered = false;
        for (std::size_t i = 0; i < rows.size() && !covered; ++i) {
            const std::size_t at = (last + i) % rows.size();
            if (std::popcount(rows[at] & subset) >= g.t) {
                covered = true;
                last = at;
            }
        }
        uncovered += !covered;
    }
    return uncovered;
}

std::vector<WheelMask> greedyGameWheel(int v, int k, WheelClass g) {
    checkArguments(v, k, g);
    const Targets targets(v, k, g);
    // Rating every row costs one pass over its covered targets per row; beyond a few ten million
    // steps the rows grow from uncovered targets instead.
    if (choose(v, k) * targets.perRow() <= 20'000'000) return greedyOverAllRows(targets);
    return greedyFromTargets(targets, g.m);
}

WheelResult searchGameWheel(int v, int k, WheelClass g, const WheelOptions& options) {
    checkArguments(v, k, g);
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(std::max(0.0, options.seconds)));
    const Targets targets(v, k, g);
    WheelResult result;
    result.bound = gameWheelLowerBound(v, k, g);
    std::vector<WheelMask> best = greedyGameWheel(v, k, g);
    result.greedyRows = static_cast<int>(best.size());

    // The same seed and budget give the same wheel; the deadline only cuts a run short on a machine
    // too slow for the budget, and poll only when the caller asks to stop.
    const std::int64_t budget = workBudget(options);
    Annealing annealing(targets, g, best, options.seed);
    const auto aboveBound = [&] { return static_cast<std::int64_t>(best.size()) > result.bound; };
    if (aboveBound() && annealing.rows().size() > 1) annealing.dropWeakest();
    while (aboveBound() && annealing.work() < budget) {
        if (annealing.complete()) {
            best = annealing.rows();
            if (options.improved) options.improved(static_cast<int>(best.size()));
            if (!aboveBound() || annealing.rows().size() <= 1) break;
            annealing.dropWeakest();
            continue;
        }
        if ((result.moves & 255) == 0) {
            if (Clock::now() >= deadline) break;
            if (options.poll && options.poll()) {
                result.stopped = true;
                break;
            }
        }
        ++result.moves;
        annealing.move();
    }

    sortByNumbers(best);
    result.rows = std::move(best);
    result.verified = uncoveredGameWheelSubsets(v, g, result.rows) == 0;
    return result;
}

std::vector<int> gameWheelRowNumbers(WheelMask row, std::span<const int> numbers) {
    std::vector<int> out;
    for (std::size_t i = 0; i < numbers.size() && i < WheelMaxNumbers; ++i)
        if (row & (WheelMask{1} << i)) out.push_back(numbers[i]);
    return out;
}

std::optional<std::string> gameWheelInputProblem(const GameEra& era, const std::vector<int>& numbers,
                                                 WheelClass g, const std::vector<int>& bonus) {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] < 1 || numbers[i] > era.mainHigh)
            return std::to_string(numbers[i]) + " is not a number from 1 to " + std::to_string(era.mainHigh);
        if (std::find(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(i), numbers[i]) !=
            numbers.begin() + static_cast<std::ptrdiff_t>(i))
            return std::to_string(numbers[i]) + " is given twice";
    }
    if (auto problem = gameWheelProblem(static_cast<int>(numbers.size()), era.mainCount, g)) return problem;
    if (bonus.empty()) return std::nullopt;
    // The bonus numbers must make a row of the era with any main numbers.
    GameRow row;
    for (int n = 1; n <= era.mainCount; ++n)
        row.main.push_back(n);
    row.bonus = bonus;
    GameRowParse parse = parseGameRow(era, gameRowText(row));
    if (parse.row) return std::nullopt;
    if (static_cast<int>(bonus.size()) != era.pickedBonusCount())
        return "the rows play " + std::to_string(era.pickedBonusCount()) + " bonus numbers, not " +
               std::to_string(bonus.size());
    return "bonus numbers: " + parse.problem;
}

GameWheel gameWheel(const GameEra& era, std::vector<int> numbers, WheelClass g, std::vector<int> bonus,
                    const WheelOptions& options) {
    if (const auto problem = gameWheelInputProblem(era, numbers, g, bonus))
        throw std::invalid_argument(*problem);
    GameWheel wheel;
    std::sort(numbers.begin(), numbers.end());
    wheel.numbers = std::move(numbers);
    wheel.guarantee = g;
    wheel.lowestBonus = bonus.empty();
    // Each pool's picks in ascending order, as a row of the era is written.
    GameRow first{std::vector<int>(wheel.numbers.begin(), wheel.numbers.begin() + era.mainCount),
                  bonus.empty() ? lowestBonus(era) : std::move(bonus)};
    wheel.bonus = parseGameRow(era, gameRowText(first)).row.value_or(first).bonus;
    wheel.search = searchGameWheel(static_cast<int>(wheel.numbers.size()), era.mainCount, g, options);
    for (const WheelMask mask : wheel.search.rows)
        wheel.rows.push_back({gameWheelRowNumbers(mask, wheel.numbers), wheel.bonus});
    return wheel;
}

} // namespace tarvik
