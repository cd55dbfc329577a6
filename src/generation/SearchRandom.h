#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace tarvik {

// The wheel search's own generator (splitmix64): fixed arithmetic, so a seed means the same on
// every platform and library.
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

    // One of the set bits of `set`, each as likely.
    std::uint64_t bitOf(std::uint64_t set) {
        auto skip = below(static_cast<std::size_t>(std::popcount(set)));
        while (skip-- > 0)
            set &= set - 1;
        return set & (~set + 1);
    }

    // The index below n whose score is smallest, ties to a random one of them.
    template <class Score> std::size_t smallest(std::size_t n, Score&& score) {
        std::int64_t fewest = -1;
        std::size_t pick = 0, ties = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::int64_t value = score(i);
            if (fewest < 0 || value < fewest) {
                fewest = value;
                pick = i;
                ties = 1;
            } else if (value == fewest && below(++ties) == 0) {
                pick = i;
            }
        }
        return pick;
    }

  private:
    std::uint64_t state_;
};

} // namespace tarvik
