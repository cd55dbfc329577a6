#pragma once

#include "generation/Wheel.h"
#include "stats/Binomial.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// Subsets of a wheel's numbers as bit masks: their colex ranks and their own subsets.
namespace tarvik::wheel {

inline std::int64_t choose(int n, int k) {
    return static_cast<std::int64_t>(binomial(n, k));
}

// The colex rank of a subset.
inline std::int64_t rankOf(WheelMask set) {
    std::int64_t rank = 0;
    for (int i = 1; set != 0; ++i, set &= set - 1)
        rank += choose(std::countr_zero(set), i);
    return rank;
}

// The subset of `size` numbers below `v` with that colex rank.
inline WheelMask unrank(std::int64_t rank, int size, int v) {
    WheelMask set = 0;
    for (int i = size, n = v - 1; i >= 1; --i) {
        while (choose(n, i) > rank)
            --n;
        set |= WheelMask{1} << n;
        rank -= choose(n, i);
        --n;
    }
    return set;
}

// f(subset) for every subset of `size` of the set's numbers (at most WheelMaxRowSize of them).
template <class F> void forEachSubsetOf(WheelMask set, int size, F&& f) {
    std::array<WheelMask, WheelMaxRowSize> bits; // filled as far as n
    int n = 0;
    for (; set != 0 && n < WheelMaxRowSize; set &= set - 1)
        bits[static_cast<std::size_t>(n++)] = set & (~set + 1);
    if (size > n) return;
    std::array<int, WheelMaxRowSize + 1> at; // filled as far as size
    for (int i = 0; i < size; ++i)
        at[static_cast<std::size_t>(i)] = i;
    for (;;) {
        WheelMask subset = 0;
        for (int i = 0; i < size; ++i)
            subset |= bits[static_cast<std::size_t>(at[static_cast<std::size_t>(i)])];
        f(subset);
        int i = size - 1;
        while (i >= 0 && at[static_cast<std::size_t>(i)] == n - size + i)
            --i;
        if (i < 0) return;
        ++at[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < size; ++j)
            at[static_cast<std::size_t>(j)] = at[static_cast<std::size_t>(j - 1)] + 1;
    }
}

inline bool inside(WheelMask subset, WheelMask row) {
    return (subset & ~row) == 0;
}

// How many rows cover each target (by its index), with the uncovered targets listed for random
// picks: a target leaves the list when its count rises from 0 and comes back when it falls to 0.
class CoverCounts {
  public:
    explicit CoverCounts(std::size_t targets) : count_(targets, 0), position_(targets), uncovered_(targets) {
        for (std::size_t i = 0; i < targets; ++i) {
            position_[i] = static_cast<std::int32_t>(i);
            uncovered_[i] = static_cast<std::int32_t>(i);
        }
    }

    std::uint32_t operator[](std::int64_t target) const { return count_[static_cast<std::size_t>(target)]; }
    const std::vector<std::int32_t>& uncovered() const { return uncovered_; }
    std::size_t size() const { return count_.size(); }

    void increment(std::int64_t target) {
        const auto r = static_cast<std::size_t>(target);
        if (count_[r]++ == 0) {
            const std::int32_t last = uncovered_.back();
            const std::int32_t at = position_[r];
            uncovered_[static_cast<std::size_t>(at)] = last;
            position_[static_cast<std::size_t>(last)] = at;
            uncovered_.pop_back();
            position_[r] = -1;
        }
    }
    void decrement(std::int64_t target) {
        const auto r = static_cast<std::size_t>(target);
        if (--count_[r] == 0) {
            position_[r] = static_cast<std::int32_t>(uncovered_.size());
            uncovered_.push_back(static_cast<std::int32_t>(target));
        }
    }

  private:
    std::vector<std::uint32_t> count_;
    std::vector<std::int32_t> position_; // index in uncovered_, -1 when covered
    std::vector<std::int32_t> uncovered_;
};

} // namespace tarvik::wheel
