// The search among wheels a cyclic shift maps onto themselves.
//
// The t-subsets fall into orbits under the shift, and so do the rows; an orbit of rows covers an
// orbit of t-subsets when its first row holds one of them. The search starts from a greedy choice
// of row orbits (most newly covered t-subsets per row), and then, as the general search does,
// drops the orbit that covers least on its own and exchanges orbits until every orbit of t-subsets
// is covered again: a move takes an uncovered orbit, a few of the row orbits that cover it, and
// puts the best of them in place of the chosen orbit whose loss costs least (a tabu list keeps an
// orbit just taken out from coming straight back).
#include "generation/OrbitCovering.h"

#include "generation/SearchRandom.h"
#include "generation/WheelSubsets.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>

namespace tarvik {
namespace {

using namespace wheel;

// The shift of the numbers 0..n-1 by one, the numbers above left in place.
struct Shift {
    int n = 0;
    WheelMask low = 0;

    WheelMask apply(WheelMask m) const {
        const WheelMask moved = m & low;
        return (((moved << 1) | (moved >> (n - 1))) & low) | (m & ~low);
    }
    // The smallest mask of the orbit, and the orbit's size.
    std::pair<WheelMask, int> canonical(WheelMask m) const {
        WheelMask smallest = m;
        WheelMask x = apply(m);
        int size = 1;
        for (; x != m; x = apply(x), ++size)
            smallest = std::min(smallest, x);
        return {smallest, size};
    }
};

// The orbits of an instance: of the t-subsets (by the rank of each t-subset) and of the rows, with
// the t-subset orbits each row orbit covers and the row orbits that cover each t-subset orbit.
struct Orbits {
    std::vector<std::int32_t> ofSubset;     // per t-subset rank: its orbit
    std::vector<std::int64_t> subsetWeight; // per t-subset orbit: its t-subsets
    std::vector<WheelMask> rowFirst;        // per row orbit: its smallest row
    std::vector<std::int32_t> rowSize;      // per row orbit: its rows
    std::vector<std::int32_t> coversStart;  // per row orbit: where its covered orbits start
    std::vector<std::int32_t> covers;       // the t-subset orbits each row orbit covers
    std::vector<std::int32_t> coveredStart; // per t-subset orbit: where its row orbits start
    std::vector<std::int32_t> coveredBy;    // the row orbits that cover each t-subset orbit
};

// The orbits, or nothing when listing them would cost more than `budget` work units.
std::optional<Orbits> listOrbits(int v, int k, int t, const Shift& shift, std::int64_t budget,
                                 std::int64_t& work) {
    if ((choose(v, k) + choose(v, t)) * (shift.n + 1) > budget) return std::nullopt;
    Orbits o;
    const std::int64_t subsets = choose(v, t);
    if (subsets <= 0) return std::nullopt;
    o.ofSubset = std::vector<std::int32_t>(static_cast<std::size_t>(subsets), -1);
    for (std::int64_t r = 0; r < subsets; ++r) {
        const auto [first, size] = shift.canonical(unrank(r, t, v));
        auto& id = o.ofSubset[static_cast<std::size_t>(rankOf(first))];
        if (id < 0) {
            id = static_cast<std::int32_t>(o.subsetWeight.size());
            o.subsetWeight.push_back(size);
        }
        o.ofSubset[static_cast<std::size_t>(r)] = id;
    }
    const WheelMask end = WheelMask{1} << v;
    for (WheelMask row = (WheelMask{1} << k) - 1; row < end;) {
        const auto [first, size] = shift.canonical(row);
        if (first == row) {
            o.coversStart.push_back(static_cast<std::int32_t>(o.covers.size()));
            o.rowFirst.push_back(row);
            o.rowSize.push_back(size);
            const auto from = o.covers.size();
            forEachSubsetOf(row, t, [&](WheelMask s) {
                const std::int32_t id = o.ofSubset[static_cast<std::size_t>(rankOf(s))];
                if (std::find(o.covers.begin() + static_cast<std::ptrdiff_t>(from), o.covers.end(), id) ==
                    o.covers.end())
                    o.covers.push_back(id);
            });
        }
        const WheelMask lowest = row & (~row + 1);
        const WheelMask ripple = row + lowest;
        row = (((ripple ^ row) >> 2) / lowest) | ripple;
    }
    o.coversStart.push_back(static_cast<std::int32_t>(o.covers.size()));
    std::vector<std::int32_t> counts(o.subsetWeight.size() + 1, 0);
    for (const std::int32_t id : o.covers)
        ++counts[static_cast<std::size_t>(id) + 1];
    for (std::size_t i = 1; i < counts.size(); ++i)
        counts[i] += counts[i - 1];
    o.coveredStart = counts;
    o.coveredBy = o.covers; // the same length, refilled
    for (std::size_t b = 0; b + 1 < o.coversStart.size(); ++b)
        for (auto i = o.coversStart[b]; i < o.coversStart[b + 1]; ++i) {
            auto& next = counts[static_cast<std::size_t>(o.covers[static_cast<std::size_t>(i)])];
            o.coveredBy[static_cast<std::size_t>(next++)] = static_cast<std::int32_t>(b);
        }
    work += (choose(v, k) + choose(v, t)) * (shift.n + 1);
    return o;
}

class OrbitSearch {
  public:
    OrbitSearch(const Orbits& orbits, std::uint64_t seed)
        : o_(orbits), random_(seed), counts_(orbits.subsetWeight.size()), chosen_(orbits.rowSize.size(), 0),
          tabu_(orbits.rowSize.size(), 0), onlyBy_(counts_.size(), 0), loss_(orbits.rowSize.size(), 0),
          kept_(orbits.rowSize.size(), 0) {}

    bool complete() const { return counts_.uncovered().empty(); }
    std::int64_t work() const { return work_; }
    std::int64_t rows() const { return rows_; }

    // The orbits covering most uncovered t-subsets per row, until all are covered.
    void greedy() {
        while (!counts_.uncovered().empty()) {
            std::size_t pick = 0;
            double bestRate = -1;
            for (std::size_t b = 0; b < chosen_.size(); ++b) {
                std::int64_t gain = 0;
                for (const std::int32_t id : coverList(b))
                    gain += counts_[id] == 0 ? o_.subsetWeight[static_cast<std::size_t>(id)] : 0;
                const double rate = static_cast<double>(gain) / o_.rowSize[b];
                if (rate > bestRate) {
                    bestRate = rate;
                    pick = b;
                }
                work_ += static_cast<std::int64_t>(coverList(b).size());
            }
            add(pick);
        }
    }

    void dropWeakest() {
        const std::size_t at = random_.smallest(
            picked_.size(), [&](std::size_t i) { return aloneWeight(static_cast<std::size_t>(picked_[i])); });
        remove(static_cast<std::size_t>(picked_[at]));
    }

    // A move within `limit` rows: an uncovered orbit of t-subsets, a few row orbits that cover it, and
    // the best of them added where the rows allow, else in place of the chosen orbit whose loss
    // costs least; ties at random.
    void move(std::int64_t tenure, std::int64_t limit) {
        ++iteration_;
        const auto target =
            static_cast<std::size_t>(counts_.uncovered()[random_.below(counts_.uncovered().size())]);
        const auto from = o_.coveredStart[target], to = o_.coveredStart[target + 1];
        // What each chosen orbit covers alone: lost with it, unless the orbit coming in covers it too.
        for (const std::int32_t out : picked_) {
            std::int64_t alone = 0;
            for (const std::int32_t id : coverList(static_cast<std::size_t>(out)))
                alone += counts_[id] == 1 ? o_.subsetWeight[static_cast<std::size_t>(id)] : 0;
            loss_[static_cast<std::size_t>(out)] = alone;
            work_ += static_cast<std::int64_t>(coverList(static_cast<std::size_t>(out)).size());
        }
        Choice best;
        for (int tries = 0; tries < Sample; ++tries) {
            const auto in =
                static_cast<std::size_t>(o_.coveredBy[static_cast<std::size_t>(from) +
                                                      random_.below(static_cast<std::size_t>(to - from))]);
            if (chosen_[in] || tabu_[in] > iteration_) continue;
            std::int64_t gain = 0;
            for (const std::int32_t id : coverList(in)) {
                const auto r = static_cast<std::size_t>(id);
                if (counts_[static_cast<std::int64_t>(r)] == 0) gain += o_.subsetWeight[r];
                // A t-subset orbit covered once: `onlyBy_` names the orbit that covers it.
                if (counts_[static_cast<std::int64_t>(r)] == 1)
                    kept_[static_cast<std::size_t>(onlyBy_[r])] += o_.subsetWeight[r];
            }
            if (rows_ + o_.rowSize[in] <= limit) consider(best, -gain, in, None);
            for (const std::int32_t out : picked_) {
                const auto o = static_cast<std::size_t>(out);
                if (rows_ - o_.rowSize[o] + o_.rowSize[in] <= limit)
                    consider(best, loss_[o] - kept_[o] - gain, in, o);
            }
            for (const std::int32_t id : coverList(in))
                if (counts_[id] == 1)
                    kept_[static_cast<std::size_t>(onlyBy_[static_cast<std::size_t>(id)])] = 0;
            work_ += 2 * static_cast<std::int64_t>(coverList(in).size() + picked_.size());
        }
        work_ += Sample;
        if (best.ties == 0) return;
        if (best.out != None) {
            remove(best.out);
            tabu_[best.out] = iteration_ + tenure;
        }
        add(best.in);
    }

    // Drops the orbits that cover least on their own until the rows are within the limit.
    void dropTo(std::int64_t limit) {
        while (rows_ > limit && !picked_.empty())
            dropWeakest();
    }

    std::vector<WheelMask> expand(const Shift& shift) const {
        std::vector<WheelMask> rows;
        for (const std::int32_t b : picked_) {
            WheelMask row = o_.rowFirst[static_cast<std::size_t>(b)];
            for (int i = 0; i < o_.rowSize[static_cast<std::size_t>(b)]; ++i, row = shift.apply(row))
                rows.push_back(row);
        }
        return rows;
    }

  private:
    static constexpr int Sample = 8; // row orbits tried per move
    static constexpr std::size_t None = static_cast<std::size_t>(-1);

    struct Choice {
        std::int64_t delta = 0;
        std::size_t in = 0, out = None, ties = 0;
    };
    void consider(Choice& best, std::int64_t delta, std::size_t in, std::size_t out) {
        if (best.ties == 0 || delta < best.delta) {
            best = {delta, in, out, 1};
        } else if (delta == best.delta && random_.below(++best.ties) == 0) {
            best.in = in;
            best.out = out;
        }
    }

    std::span<const std::int32_t> coverList(std::size_t b) const {
        return {o_.covers.data() + o_.coversStart[b], o_.covers.data() + o_.coversStart[b + 1]};
    }

    std::int64_t aloneWeight(std::size_t b) const {
        std::int64_t alone = 0;
        for (const std::int32_t id : coverList(b))
            alone += counts_[id] == 1 ? o_.subsetWeight[static_cast<std::size_t>(id)] : 0;
        return alone;
    }

    void add(std::size_t b) {
        chosen_[b] = 1;
        picked_.push_back(static_cast<std::int32_t>(b));
        rows_ += o_.rowSize[b];
        for (const std::int32_t id : coverList(b)) {
            const auto r = static_cast<std::size_t>(id);
            onlyBy_[r] ^= static_cast<std::uint32_t>(b);
            counts_.increment(id);
        }
        work_ += static_cast<std::int64_t>(coverList(b).size());
    }

    void remove(std::size_t b) {
        chosen_[b] = 0;
        *std::find(picked_.begin(), picked_.end(), static_cast<std::int32_t>(b)) = picked_.back();
        picked_.pop_back();
        rows_ -= o_.rowSize[b];
        for (const std::int32_t id : coverList(b)) {
            const auto r = static_cast<std::size_t>(id);
            onlyBy_[r] ^= static_cast<std::uint32_t>(b);
            counts_.decrement(id);
        }
        work_ += static_cast<std::int64_t>(coverList(b).size() + picked_.size());
    }

    const Orbits& o_;
    SearchRandom random_;
    CoverCounts counts_;
    std::vector<char> chosen_;
    std::vector<std::int32_t> picked_;
    std::vector<std::int64_t> tabu_;
    // Per t-subset orbit: the exclusive or of the chosen orbits that cover it (the one, when one does).
    std::vector<std::uint32_t> onlyBy_;
    std::vector<std::int64_t> loss_; // per chosen orbit, during a move
    std::vector<std::int64_t> kept_; // per chosen orbit, during a move: of its loss, what `in` covers
    std::int64_t iteration_ = 0;
    std::int64_t rows_ = 0;
    std::int64_t work_ = 0;
};

} // namespace

OrbitCoveringResult searchOrbitCovering(int v, int k, int t, int fixed, std::int64_t goal,
                                        std::int64_t budget, std::uint64_t seed,
                                        const std::function<bool()>& poll) {
    OrbitCoveringResult result;
    const Shift shift{v - fixed, (WheelMask{1} << (v - fixed)) - 1};
    if (shift.n < 2 || t < 1 || t > k || k > v) return result;
    const std::optional<Orbits> orbits = listOrbits(v, k, t, shift, budget / 2, result.work);
    if (!orbits) return result;
    OrbitSearch search(*orbits, seed);
    search.greedy();
    result.rows = search.expand(shift);
    constexpr std::int64_t Tenure = 5;
    std::int64_t limit = static_cast<std::int64_t>(result.rows.size()) - 1;
    search.dropTo(limit);
    while (static_cast<std::int64_t>(result.rows.size()) > goal && result.work + search.work() < budget) {
        if (search.complete()) {
            if (search.rows() < static_cast<std::int64_t>(result.rows.size()))
                result.rows = search.expand(shift);
            limit = static_cast<std::int64_t>(result.rows.size()) - 1;
            search.dropTo(limit);
            continue;
        }
        if ((result.moves & 255) == 0 && poll && poll()) {
            result.stopped = true;
            break;
        }
        ++result.moves;
        search.move(Tenure, limit);
    }
    result.work += search.work();
    return result;
}

} // namespace tarvik
