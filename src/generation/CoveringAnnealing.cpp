// The covering search: the rows of a wheel "t if t" as a multiset of k-subsets, the number of
// t-subsets no row holds as the cost.
//
// A move takes an uncovered t-subset T and a row that holds t-1 of its numbers (found through the
// index of the rows holding each (t-1)-subset), and exchanges one of the row's numbers outside T
// for the missing one, so that the row holds T. Half the moves weigh every such row and number and
// take the best exchange, even one that uncovers more, but never one that brings a number straight
// back into the row that gave it up (a tabu list); the other half take a random exchange, kept by
// the annealing rule at a low fixed temperature. Every step is counted in work units, never timed.
#include "generation/CoveringAnnealing.h"

#include "generation/SearchRandom.h"
#include "generation/WheelSubsets.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace tarvik {
namespace {

using namespace wheel;

class Covering {
  public:
    Covering(int v, int k, int t, std::vector<WheelMask> rows, std::uint64_t seed)
        : v_(v), k_(k), t_(t), rows_(std::move(rows)), random_(seed),
          counts_(static_cast<std::size_t>(choose(v, t))),
          holders_(static_cast<std::size_t>(choose(v, t - 1))) {
        for (const WheelMask row : rows_)
            forEachSubsetOf(row, t_, [&](WheelMask s) { counts_.increment(rankOf(s)); });
        indexRows();
        work_ = static_cast<std::int64_t>(counts_.size() + holders_.size()) +
                static_cast<std::int64_t>(rows_.size()) * (choose(k_, t_) + choose(k_, t_ - 1));
    }

    const std::vector<WheelMask>& rows() const { return rows_; }
    bool complete() const { return counts_.uncovered().empty(); }
    std::int64_t work() const { return work_; }
    // The most one step may cost, so that the caller stops before the budget runs out: every row
    // that holds t-1 of a target's numbers, each of its numbers it could give up weighed.
    std::int64_t moveCost() const {
        return t_ * maxHolders_ * (1 + (k_ - t_ + 1) * 2 * choose(k_ - 1, t_ - 1)) + 4 * choose(k_, t_) +
               2 * choose(k_, t_ - 1) + 64;
    }
    std::int64_t dropCost() const {
        return static_cast<std::int64_t>(rows_.size()) * (choose(k_, t_) + choose(k_, t_ - 1)) +
               static_cast<std::int64_t>(holders_.size());
    }

    // Half the moves the best exchange (tabuMove), half a random one (move): the first finds the
    // way down quickly, the second keeps it from circling in one place.
    void step() {
        if (random_.below(2) == 0)
            tabuMove();
        else
            move();
    }

  private:
    // Moves at this temperature take an exchange that uncovers one more t-subset one time in 150.
    static constexpr double Temperature = 0.2;
    // For this many moves a row does not take back a number it gave up.
    static constexpr std::int64_t Tenure = 5;

    void move() {
        const WheelMask target =
            unrank(counts_.uncovered()[random_.below(counts_.uncovered().size())], t_, v_);
        candidates_.clear();
        forEachSubsetOf(target, t_ - 1, [&](WheelMask part) {
            const WheelMask missing = target & ~part;
            for (const std::int32_t row : holders_[static_cast<std::size_t>(rankOf(part))])
                candidates_.push_back({row, missing});
        });
        work_ += static_cast<std::int64_t>(candidates_.size()) + t_;
        std::size_t at = 0;
        WheelMask to = 0;
        if (candidates_.empty()) {
            // No row holds t-1 of its numbers: a random row takes in the missing ones.
            at = random_.below(rows_.size());
            to = rows_[at];
            while (std::popcount(to & target) < t_)
                to = (to | random_.bitOf(target & ~to)) & ~random_.bitOf(to & ~target);
        } else {
            const auto [row, missing] = candidates_[random_.below(candidates_.size())];
            at = static_cast<std::size_t>(row);
            to = (rows_[at] & ~random_.bitOf(rows_[at] & ~target)) | missing;
        }
        const WheelMask from = rows_[at];
        const std::int64_t d = delta(from, to);
        work_ += 2 * choose(k_, t_);
        if (d <= 0 || random_.unit() < std::exp(-static_cast<double>(d) / Temperature)) replace(at, from, to);
    }

    // The best exchange for an uncovered t-subset among all rows that hold t-1 of its numbers and all
    // numbers they could give up, leaving out those that would bring back a number a row gave up
    // within the last `tenure` moves; ties at random. Taken even when it uncovers more.
    void tabuMove() {
        const WheelMask target =
            unrank(counts_.uncovered()[random_.below(counts_.uncovered().size())], t_, v_);
        ++iteration_;
        if (tabu_.size() < rows_.size() * static_cast<std::size_t>(v_))
            tabu_.resize(rows_.size() * static_cast<std::size_t>(v_), 0);
        candidates_.clear();
        forEachSubsetOf(target, t_ - 1, [&](WheelMask part) {
            const WheelMask missing = target & ~part;
            for (const std::int32_t row : holders_[static_cast<std::size_t>(rankOf(part))])
                candidates_.push_back({row, missing});
        });
        if (candidates_.empty()) {
            move();
            return;
        }
        std::int64_t bestDelta = 0;
        std::size_t ties = 0, bestAt = 0;
        WheelMask bestTo = 0;
        for (const auto& [row, missing] : candidates_) {
            const auto at = static_cast<std::size_t>(row);
            const WheelMask from = rows_[at];
            const int in = std::countr_zero(missing);
            if (tabu_[at * static_cast<std::size_t>(v_) + static_cast<std::size_t>(in)] > iteration_)
                continue;
            for (WheelMask out = from & ~target; out != 0; out &= out - 1) {
                const WheelMask gone = out & ~(out - 1);
                const WheelMask to = (from & ~gone) | missing;
                const std::int64_t d = exchangeDelta(from & ~gone, gone, missing);
                work_ += 2 * choose(k_ - 1, t_ - 1);
                if (ties == 0 || d < bestDelta) {
                    bestDelta = d;
                    ties = 1;
                    bestAt = at;
                    bestTo = to;
                } else if (d == bestDelta && random_.below(++ties) == 0) {
                    bestAt = at;
                    bestTo = to;
                }
            }
        }
        work_ += static_cast<std::int64_t>(candidates_.size()) + t_;
        if (ties == 0) return;
        const WheelMask from = rows_[bestAt];
        const int gone = std::countr_zero(from & ~bestTo);
        tabu_[bestAt * static_cast<std::size_t>(v_) + static_cast<std::size_t>(gone)] = iteration_ + Tenure;
        replace(bestAt, from, bestTo);
    }

  public:
    // Drops the row that covers least on its own, ties to a random one of them.
    void dropWeakest() {
        const std::size_t pick = random_.smallest(rows_.size(), [&](std::size_t i) {
            std::int64_t alone = 0;
            forEachSubsetOf(rows_[i], t_, [&](WheelMask s) { alone += count(s) == 1; });
            return alone;
        });
        work_ += dropCost();
        forEachSubsetOf(rows_[pick], t_, [&](WheelMask s) { counts_.decrement(rankOf(s)); });
        rows_[pick] = rows_.back();
        rows_.pop_back();
        std::fill(tabu_.begin(), tabu_.end(), 0);
        indexRows();
    }

  private:
    std::uint32_t count(WheelMask subset) const { return counts_[rankOf(subset)]; }

    // How many more t-subsets would be uncovered if a row of `rest` and `out` held `in` in place of
    // `out`: only the t-subsets with the number exchanged change.
    std::int64_t exchangeDelta(WheelMask rest, WheelMask out, WheelMask in) const {
        std::int64_t d = 0;
        forEachSubsetOf(rest, t_ - 1, [&](WheelMask s) {
            d += count(s | out) == 1;
            d -= count(s | in) == 0;
        });
        return d;
    }

    // How many more t-subsets would be uncovered with `to` in place of `from`.
    std::int64_t delta(WheelMask from, WheelMask to) const {
        std::int64_t d = 0;
        forEachSubsetOf(from, t_, [&](WheelMask s) { d += !inside(s, to) && count(s) == 1; });
        forEachSubsetOf(to, t_, [&](WheelMask s) { d -= !inside(s, from) && count(s) == 0; });
        return d;
    }

    void replace(std::size_t at, WheelMask from, WheelMask to) {
        forEachSubsetOf(from, t_, [&](WheelMask s) {
            if (!inside(s, to)) counts_.decrement(rankOf(s));
        });
        forEachSubsetOf(to, t_, [&](WheelMask s) {
            if (!inside(s, from)) counts_.increment(rankOf(s));
        });
        const auto row = static_cast<std::int32_t>(at);
        forEachSubsetOf(from, t_ - 1, [&](WheelMask s) {
            if (inside(s, to)) return;
            auto& list = holders_[static_cast<std::size_t>(rankOf(s))];
            *std::find(list.begin(), list.end(), row) = list.back();
            list.pop_back();
        });
        forEachSubsetOf(to, t_ - 1, [&](WheelMask s) {
            if (!inside(s, from)) addHolder(s, row);
        });
        rows_[at] = to;
        work_ += 2 * (choose(k_, t_) + choose(k_, t_ - 1)) + maxHolders_;
    }

    void addHolder(WheelMask part, std::int32_t row) {
        auto& list = holders_[static_cast<std::size_t>(rankOf(part))];
        list.push_back(row);
        maxHolders_ = std::max<std::int64_t>(maxHolders_, static_cast<std::int64_t>(list.size()));
    }

    void indexRows() {
        for (auto& list : holders_)
            list.clear();
        maxHolders_ = 0;
        for (std::size_t i = 0; i < rows_.size(); ++i)
            forEachSubsetOf(rows_[i], t_ - 1,
                            [&](WheelMask s) { addHolder(s, static_cast<std::int32_t>(i)); });
    }

    int v_, k_, t_;
    std::vector<WheelMask> rows_;
    SearchRandom random_;
    CoverCounts counts_;
    std::vector<std::vector<std::int32_t>> holders_; // per (t-1)-subset, the rows that hold it
    std::int64_t maxHolders_ = 0;
    std::int64_t work_ = 0;
    std::vector<std::pair<std::int32_t, WheelMask>> candidates_;
    std::vector<std::int64_t> tabu_; // per row and number: the move until which it may not come in
    std::int64_t iteration_ = 0;
};

} // namespace

CoveringSearchOutcome annealCovering(int v, int k, int t, std::int64_t goal, std::int64_t budget,
                                     const WheelOptions& options, std::vector<WheelMask>& best) {
    CoveringSearchOutcome outcome;
    const auto aboveGoal = [&] { return static_cast<std::int64_t>(best.size()) > goal; };
    if (!aboveGoal() || best.size() <= 1) return outcome;
    Covering covering(v, k, t, best, options.seed);
    const auto fits = [&](std::int64_t cost) { return covering.work() + cost <= budget; };
    if (!fits(covering.dropCost())) {
        outcome.work = covering.work();
        return outcome;
    }
    covering.dropWeakest();
    while (aboveGoal() && fits(covering.moveCost())) {
        if (covering.complete()) {
            best = covering.rows();
            if (options.improved) options.improved(static_cast<int>(best.size()));
            if (!aboveGoal() || best.size() <= 1 || !fits(covering.dropCost())) break;
            covering.dropWeakest();
            continue;
        }
        if ((outcome.moves & 255) == 0 && options.poll && options.poll()) {
            outcome.stopped = true;
            break;
        }
        ++outcome.moves;
        covering.step();
    }
    outcome.work = covering.work();
    return outcome;
}

} // namespace tarvik
