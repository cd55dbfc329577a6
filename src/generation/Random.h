#pragma once

#include <cstdint>

namespace tarvik {

// The program's one random generator: a 32-bit linear congruential generator. The same seed
// gives the same sequence, which makes a computation repeatable from a lucky number.
class RandomGenerator {
  public:
    std::uint32_t seed = 0;

    // A value from 0 to n - 1 (0 when n is 0 or negative).
    std::int32_t Random(std::int32_t n) {
        seed = seed * 134775813u + 1u;
        if (n <= 0) return 0;
        return static_cast<std::int32_t>((static_cast<std::uint64_t>(seed) * static_cast<std::uint32_t>(n)) >>
                                         32);
    }
};

} // namespace tarvik
