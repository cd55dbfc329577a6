// The wheel search: the fewest rows of k numbers that guarantee "t if m" over the player's
// numbers (rows of five for the original game, of each game's k for the others).
//
// The m-subsets of the v numbers are the targets; a row covers a target when they share at
// least t numbers. The search keeps a coverage count per target (targets are indexed by their
// colex rank, masks are 64-bit) and works in three steps:
//  1. a plain greedy cover (the row that covers most uncovered targets, over all rows while that
//     is cheap and within half the budget, else rows grown from the uncovered targets), or a
//     known design completed by the same greedy cover where that is smaller;
//  2. simulated annealing with one row fewer than the best complete wheel: a move takes an
//     uncovered target and exchanges numbers of one of the rows closest to covering it so that
//     it does; the cost is the number of uncovered targets; when it reaches 0 the wheel is kept
//     and the row that covers least on its own is dropped;
//  3. an exact check of every m-subset.
// All three count their work in units (a target visited, a row scanned); the budget bounds their
// sum (beyond the cover and the check themselves, which every wheel needs), and the clock plays
// no part, so the same seed and budget give the same wheel on any machine under any load.
#include "generation/Wheel.h"

#include "generation/CoveringAnnealing.h"
#include "generation/OrbitCovering.h"
#include "generation/SearchRandom.h"
#include "generation/WheelDesigns.h"
#include "generation/WheelSubsets.h"
#include "stats/Binomial.h"
#include "stats/Popcount.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <limits>
#include <numeric>
#include <queue>
#include <stdexcept>

namespace tarvik {
namespace {

// The orbit search lists every row; above this many it is left out. Each of its shifts (none to
// MostFixed numbers left in place) gets one in OrbitShare of the budget.
constexpr std::int64_t MaxOrbitRows = 300'000;
constexpr std::int64_t OrbitShare = 10;
constexpr int MostFixed = 5;

// Signed, as the search's ranks and counts are.
std::int64_t choose(int n, int k) {
    return static_cast<std::int64_t>(binomial(n, k));
}

// The original game's arguments: 5 to 45 numbers, rows of five.
void checkArguments(int v, WheelClass g) {
    if (v < WheelMinNumbers || v > WheelMaxNumbers)
        throw std::invalid_argument("a wheel needs 5 to 45 numbers, not " + std::to_string(v));
    if (g.t < 1 || g.t > g.m || g.m > 5)
        throw std::invalid_argument("the guarantee " + formatWheelClass(g) + " is not one of 1/1 to 5/5");
}

// The sizes alone, before the size of the wheel is looked at.
std::optional<std::string> shapeProblem(int v, int k, WheelClass g) {
    if (k < 1 || k > WheelMaxRowSize)
        return "a wheel has rows of 1 to " + std::to_string(WheelMaxRowSize) + " numbers, not " +
               std::to_string(k);
    if (v < k || v > WheelMaxNumbers)
        return "a wheel of rows of " + std::to_string(k) + " takes " + std::to_string(k) + " to " +
               std::to_string(WheelMaxNumbers) + " numbers, not " + std::to_string(v);
    if (g.t < 1 || g.t > g.m || g.m > k)
        return "the guarantee " + formatWheelClass(g) + " is not one of 1/1 to " + std::to_string(k) + "/" +
               std::to_string(k);
    return std::nullopt;
}

// The next mask with the same number of bits (Gosper): masks of one size in ascending order,
// which is the colex order of the subsets.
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
    std::array<int, WheelMaxRowSize + 1> index{};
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
    int m() const { return m_; }
    std::int64_t count() const { return count_; }
    std::int64_t perRow() const { return perRow_; } // targets one row covers

    std::int64_t rank(WheelMask target) const {
        std::int64_t r = 0;
        for (int i = 1; target != 0; ++i, target &= target - 1)
            r += choose(std::countr_zero(target), i);
        return r;
    }

    bool covers(WheelMask row, WheelMask target) const { return std::popcount(row & target) >= t_; }

    // f(target mask) for every target the row covers (a row of any size).
    template <class F> void forEachCovered(WheelMask row, F&& f) const {
        std::array<WheelMask, WheelMaxNumbers> in{};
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
        : targets_(targets), counts_(static_cast<std::size_t>(targets.count())) {}

    const std::vector<std::int32_t>& uncovered() const { return counts_.uncovered(); }
    std::uint32_t count(std::int64_t rank) const { return counts_[rank]; }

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
    void increment(std::int64_t rank) { counts_.increment(rank); }
    void decrement(std::int64_t rank) { counts_.decrement(rank); }

    const Targets& targets_;
    wheel::CoverCounts counts_;
};

// Completes the rows from the uncovered targets in colex order: each is filled up with the
// numbers used least so far. Costs a step per target and the targets of each new row.
void completeFromTargets(const Targets& targets, Coverage& coverage, std::vector<WheelMask>& rows,
                         std::int64_t& work) {
    std::vector<std::int64_t> used(static_cast<std::size_t>(targets.v()), 0);
    const auto countUses = [&](WheelMask row) {
        for (int i = 0; i < targets.v(); ++i)
            if (row & (WheelMask{1} << i)) ++used[static_cast<std::size_t>(i)];
    };
    for (const WheelMask row : rows)
        countUses(row);
    const WheelMask end = WheelMask{1} << targets.v();
    for (WheelMask target = firstSubset(targets.m()); target < end && !coverage.uncovered().empty();
         target = nextSubset(target)) {
        ++work;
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
        countUses(row);
        coverage.add(row);
        rows.push_back(row);
        work += targets.perRow() + targets.v();
    }
}

// Greedy over every row, with lazily refreshed gains (a gain only falls as rows are added); each
// rating costs the targets the row covers. Past `cap` work units the rest is completed from the
// uncovered targets.
std::vector<WheelMask> greedyOverAllRows(const Targets& targets, std::vector<WheelMask> rows,
                                         std::int64_t cap, std::int64_t& work) {
    std::vector<WheelMask> candidates;
    candidates.reserve(static_cast<std::size_t>(choose(targets.v(), targets.k())));
    const WheelMask end = WheelMask{1} << targets.v();
    for (WheelMask row = firstSubset(targets.k()); row < end; row = nextSubset(row))
        candidates.push_back(row);
    work += static_cast<std::int64_t>(candidates.size()) + targets.count();
    using Entry = std::pair<std::int64_t, std::int64_t>; // gain, -index: larger first
    std::priority_queue<Entry> queue;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        queue.emplace(targets.perRow(), -static_cast<std::int64_t>(i));
    Coverage coverage(targets);
    for (const WheelMask row : rows)
        coverage.add(row);
    work += static_cast<std::int64_t>(rows.size()) * targets.perRow();
    while (!coverage.uncovered().empty() && !queue.empty() && work < cap) {
        const Entry top = queue.top();
        queue.pop();
        const WheelMask row = candidates[static_cast<std::size_t>(-top.second)];
        const Entry fresh{coverage.gain(row), top.second};
        work += targets.perRow();
        if (fresh.first == 0) continue;
        if (queue.empty() || fresh >= queue.top()) {
            coverage.add(row);
            rows.push_back(row);
            work += targets.perRow();
        } else {
            queue.push(fresh);
        }
    }
    completeFromTargets(targets, coverage, rows, work);
    return rows;
}

// The greedy cover, completing the rows given, within half the budget where rating every row is
// cheap enough, else grown from the uncovered targets alone.
std::vector<WheelMask> greedyCover(const Targets& targets, std::vector<WheelMask> rows, std::int64_t budget,
                                   std::int64_t& work) {
    const std::int64_t cap = budget / 2;
    if (choose(targets.v(), targets.k()) * targets.perRow() <= std::min<std::int64_t>(20'000'000, cap))
        return greedyOverAllRows(targets, std::move(rows), cap, work);
    Coverage coverage(targets);
    for (const WheelMask row : rows)
        coverage.add(row);
    work += targets.count() + static_cast<std::int64_t>(rows.size()) * targets.perRow();
    completeFromTargets(targets, coverage, rows, work);
    return rows;
}

// The work units of a search: those asked for, else those of its time budget.
std::int64_t workBudget(const WheelOptions& options) {
    return options.workBudget > 0
               ? options.workBudget
               : static_cast<std::int64_t>(std::max(0.0, options.seconds) * WheelWorkPerSecond);
}

// The exact check's work: every row's targets marked, every target looked at.
std::int64_t checkWork(const Targets& targets, std::size_t rows) {
    return targets.count() + static_cast<std::int64_t>(rows) * targets.perRow();
}

// The annealing step: the rows being improved, what they cover, the generator, the temperature
// and the work spent. The work counts the rows each move scans and the targets it visits; it
// depends on the instance and the seed only, never on the clock.
class Annealing {
  public:
    Annealing(const Targets& targets, WheelClass g, std::vector<WheelMask> rows, std::uint64_t seed)
        : targets_(targets), g_(g), rows_(std::move(rows)), random_(seed), coverage_(targets),
          moveTargets_(4 * targets.perRow() + 8) {
        for (WheelMask row : rows_)
            coverage_.add(row);
        work_ = startCost(targets, rows_.size());
    }

    // Setting up the coverage counts of the start.
    static std::int64_t startCost(const Targets& targets, std::size_t rows) {
        return targets.count() + static_cast<std::int64_t>(rows) * targets.perRow();
    }

    const std::vector<WheelMask>& rows() const { return rows_; }
    bool complete() const { return coverage_.uncovered().empty(); }
    std::int64_t work() const { return work_; }
    std::int64_t moveCost() const { return static_cast<std::int64_t>(rows_.size()) + moveTargets_; }
    std::int64_t dropCost() const { return static_cast<std::int64_t>(rows_.size() + 1) * targets_.perRow(); }

    // Drops the row that covers least on its own, ties to a random one of them.
    void dropWeakest() {
        const std::size_t pick =
            random_.smallest(rows_.size(), [&](std::size_t i) { return coverage_.alone(rows_[i]); });
        work_ += dropCost();
        coverage_.remove(rows_[pick]);
        rows_[pick] = rows_.back();
        rows_.pop_back();
    }

    // An uncovered target, and one of the rows that share most numbers with it exchanges numbers
    // so that it covers the target; the exchange is kept by the annealing rule.
    void move() {
        const WheelMask target = uncoveredTarget();
        const int most = closestRows(target);
        const std::size_t at = closest_[random_.below(closest_.size())];
        const WheelMask from = rows_[at];
        WheelMask to = from;
        for (int k = most; k < g_.t; ++k) {
            const WheelMask in = random_.bitOf(target & ~to);
            const WheelMask out = random_.bitOf(from & ~target & to);
            to = (to | in) & ~out;
        }
        const std::int64_t d = coverage_.delta(from, to);
        work_ += moveCost();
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

// The annealing from a complete start down to `bound` rows at most, within `budget` work units:
// a step is only taken when its cost fits, so the work never exceeds the budget.
void anneal(const Targets& targets, WheelClass g, std::int64_t bound, std::int64_t budget,
            const WheelOptions& options, std::vector<WheelMask>& best, WheelResult& result) {
    const auto aboveBound = [&] { return static_cast<std::int64_t>(best.size()) > bound; };
    if (!aboveBound() || best.size() <= 1 || Annealing::startCost(targets, best.size()) > budget) return;
    Annealing annealing(targets, g, best, options.seed);
    const auto fits = [&](std::int64_t cost) { return annealing.work() + cost <= budget; };
    if (fits(annealing.dropCost())) annealing.dropWeakest();
    while (aboveBound() && fits(annealing.moveCost())) {
        if (annealing.complete()) {
            best = annealing.rows();
            if (options.improved) options.improved(static_cast<int>(best.size()));
            if (!aboveBound() || annealing.rows().size() <= 1 || !fits(annealing.dropCost())) break;
            annealing.dropWeakest();
            continue;
        }
        if ((result.moves & 255) == 0 && options.poll && options.poll()) {
            result.stopped = true;
            break;
        }
        ++result.moves;
        annealing.move();
    }
    result.work += annealing.work();
}

std::int64_t lowerBound(const Targets& targets, WheelClass g) {
    if (g.t == g.m) {
        // Schönheim: L(v, k, t) = ceil(v/k * ceil((v-1)/(k-1) * ... ceil((v-t+1)/(k-t+1)))).
        std::int64_t bound = 1;
        for (int i = g.t - 1; i >= 0; --i) {
            const std::int64_t num = static_cast<std::int64_t>(targets.v() - i) * bound;
            const std::int64_t den = targets.k() - i;
            bound = (num + den - 1) / den;
        }
        return bound;
    }
    return std::max<std::int64_t>(1, (targets.count() + targets.perRow() - 1) / targets.perRow());
}

} // namespace

std::optional<WheelClass> parseWheelClass(const std::string& text) {
    if (text.size() != 3 || text[1] != '/') return std::nullopt;
    const int t = text[0] - '0', m = text[2] - '0';
    if (t < 1 || t > m || m > 5) return std::nullopt;
    return WheelClass{t, m};
}

std::string formatWheelClass(WheelClass g) {
    return std::to_string(g.t) + "/" + std::to_string(g.m);
}

std::optional<std::string> wheelRowsProblem(int v, int k, WheelClass g) {
    if (auto problem = shapeProblem(v, k, g)) return problem;
    const std::int64_t bound = lowerBound(Targets(v, k, g), g);
    if (bound > WheelMaxRows)
        return std::to_string(v) + " numbers need at least " + std::to_string(bound) + " rows for " +
               formatWheelClass(g) + ", more than the " + std::to_string(WheelMaxRows) + " a wheel may have";
    return std::nullopt;
}

std::int64_t wheelRowsLowerBound(int v, int k, WheelClass g) {
    if (const auto problem = shapeProblem(v, k, g)) throw std::invalid_argument(*problem);
    return lowerBound(Targets(v, k, g), g);
}

std::int64_t wheelLowerBound(int v, WheelClass g) {
    checkArguments(v, g);
    return wheelRowsLowerBound(v, 5, g);
}

std::vector<WheelClass> sensibleWheelClasses(int v, std::int64_t maxRows) {
    std::vector<WheelClass> classes;
    if (v < WheelMinNumbers || v > WheelMaxNumbers) return classes;
    for (int m = 1; m <= 5; ++m)
        for (int t = 1; t <= m; ++t)
            if (wheelLowerBound(v, {t, m}) <= std::min(maxRows, WheelMaxRows)) classes.push_back({t, m});
    return classes;
}

std::int64_t uncoveredSubsets(int v, WheelClass g, std::span<const WheelMask> rows) {
    if (v < 1 || v > WheelMaxNumbers || g.t < 1 || g.t > g.m || g.m > std::min(v, WheelMaxRowSize))
        throw std::invalid_argument("no " + formatWheelClass(g) + " wheel over " + std::to_string(v) +
                                    " numbers");
    // Every m-subset a row covers is marked (rows of any size), then every m-subset is looked at.
    const Targets targets(v, std::min(v, WheelMaxRowSize), g);
    std::vector<bool> covered(static_cast<std::size_t>(targets.count()), false);
    const WheelMask numbers = (WheelMask{1} << v) - 1;
    for (const WheelMask row : rows)
        targets.forEachCovered(row & numbers, [&](WheelMask target) {
            covered[static_cast<std::size_t>(targets.rank(target))] = true;
        });
    return std::count(covered.begin(), covered.end(), false);
}

double coveredShare(int v, WheelClass g, std::span<const WheelMask> rows) {
    const auto all = static_cast<double>(choose(v, g.m));
    return (all - static_cast<double>(uncoveredSubsets(v, g, rows))) / all;
}

std::vector<WheelMask> greedyWheelRows(int v, int k, WheelClass g) {
    if (const auto problem = wheelRowsProblem(v, k, g)) throw std::invalid_argument(*problem);
    std::int64_t work = 0;
    return greedyCover(Targets(v, k, g), {}, std::numeric_limits<std::int64_t>::max(), work);
}

std::vector<WheelMask> greedyWheel(int v, WheelClass g) {
    checkArguments(v, g);
    return greedyWheelRows(v, 5, g);
}

namespace {

// The wheels a cyclic shift maps onto themselves (over all numbers, and with one to MostFixed of
// them left in place), each within one in OrbitShare of the budget: the smallest complete one replaces
// `best` where it is smaller. Only where the rows are few enough to list.
void startFromOrbits(const Targets& targets, WheelClass g, std::int64_t goal, std::int64_t budget,
                     const WheelOptions& options, std::vector<WheelMask>& best, WheelResult& result) {
    if (choose(targets.v(), targets.k()) > MaxOrbitRows || budget <= 0) return;
    for (int fixed = 0; fixed <= MostFixed && static_cast<std::int64_t>(best.size()) > goal; ++fixed) {
        OrbitCoveringResult found =
            searchOrbitCovering(targets.v(), targets.k(), g.t, fixed, goal, budget / OrbitShare,
                                options.seed + static_cast<std::uint64_t>(fixed), options.poll);
        result.work += found.work;
        result.moves += found.moves;
        result.stopped = found.stopped;
        if (!found.rows.empty() && found.rows.size() < best.size()) {
            best = std::move(found.rows);
            if (options.improved) options.improved(static_cast<int>(best.size()));
        }
        if (found.stopped) return;
    }
}

// The cover and the local search into `best`: the hot loops, so the dispatched kernel. No exception
// may leave it (see Popcount.h): one comes back as `failure`.
#if defined(__GNUC__) && !defined(__clang__)
[[gnu::flatten]]
#endif
TARVIK_POPCOUNT_DISPATCH void
searchRows(const Targets& targets, WheelClass g, const WheelOptions& options, WheelResult& result,
           std::vector<WheelMask>& best, std::exception_ptr& failure) {
    try {
        const std::int64_t budget = workBudget(options);
        best = greedyCover(targets, {}, budget, result.work);
        result.greedyRows = static_cast<int>(best.size());
        if (auto design = knownWheelDesign(targets.v(), targets.k(), g)) {
            std::vector<WheelMask> completed = greedyCover(targets, std::move(*design), budget, result.work);
            if (completed.size() < best.size()) best = std::move(completed);
        }
        // The local search gets what the cover and the exact check leave of the budget; the check
        // costs less than its reserve, as the wheel only gets smaller.
        const std::int64_t reserve = checkWork(targets, best.size());
        // A wheel of the best known size ends the search: the records are the work of long searches
        // and constructions (most of them proven or long unbeaten), and the player waits no longer.
        const std::int64_t goal = std::max<std::int64_t>(result.bound, result.bestKnown.value_or(0));
        std::int64_t left = budget - result.work - reserve;
        if (g.t == g.m && g.t >= 2) {
            startFromOrbits(targets, g, goal, left, options, best, result);
            left = budget - result.work - reserve;
            if (result.stopped) return;
            const CoveringSearchOutcome outcome =
                annealCovering(targets.v(), targets.k(), g.t, goal, left, options, best);
            result.moves += outcome.moves;
            result.work += outcome.work;
            result.stopped = outcome.stopped;
        } else {
            anneal(targets, g, goal, left, options, best, result);
        }
    } catch (...) {
        failure = std::current_exception();
    }
}

} // namespace

WheelResult searchWheelRows(int v, int k, WheelClass g, const WheelOptions& options) {
    if (const auto problem = wheelRowsProblem(v, k, g)) throw std::invalid_argument(*problem);
    const Targets targets(v, k, g);
    WheelResult result;
    result.bound = lowerBound(targets, g);
    result.bestKnown = bestKnownWheelRows(v, k, g);
    std::vector<WheelMask> best;
    std::exception_ptr failure;
    searchRows(targets, g, options, result, best, failure);
    if (failure) std::rethrow_exception(failure);

    sortByNumbers(best);
    result.rows = std::move(best);
    result.verified = uncoveredSubsets(v, g, result.rows) == 0;
    result.work += checkWork(targets, result.rows.size());
    return result;
}

WheelResult searchWheel(int v, WheelClass g, const WheelOptions& options) {
    checkArguments(v, g);
    return searchWheelRows(v, 5, g, options);
}

std::array<int, 5> wheelRowNumbers(WheelMask row, std::span<const int> numbers) {
    std::array<int, 5> out{};
    std::size_t k = 0;
    for (std::size_t i = 0; i < numbers.size() && k < 5; ++i)
        if (row & (WheelMask{1} << i)) out[k++] = numbers[i];
    return out;
}

} // namespace tarvik
