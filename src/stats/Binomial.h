#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>

namespace tarvik {

// The number of ways to pick k of n numbers, C(n, k). For every game the program may draw, up to
// 90 numbers and up to 7 picks, the value comes from a table built at compile time, so that
// ranking subsets in the inner loops costs one lookup; other values are computed.
inline constexpr int BinomialMaxNumbers = 90;
inline constexpr int BinomialMaxPicks = 7;

namespace detail {
inline constexpr auto BinomialTable = [] {
    std::array<std::array<std::uint64_t, BinomialMaxPicks + 1>, BinomialMaxNumbers + 1> c{};
    for (std::size_t n = 0; n <= BinomialMaxNumbers; ++n) {
        c[n][0] = 1;
        for (std::size_t k = 1; k <= BinomialMaxPicks && k <= n; ++k)
            c[n][k] = c[n - 1][k - 1] + c[n - 1][k];
    }
    return c;
}();

constexpr std::uint64_t binomialBeyondTable(int n, int k) {
    if (k < 0 || k > n) return 0;
    k = std::min(k, n - k);
    if (n <= BinomialMaxNumbers && k <= BinomialMaxPicks)
        return BinomialTable[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
    // C(n - k + i, i) from C(n - k + i - 1, i - 1), dividing before multiplying: exact as long as
    // the result fits, since every step's value is at most the result.
    std::uint64_t c = 1;
    for (int i = 1; i <= k; ++i) {
        const auto divisor = static_cast<std::uint64_t>(i);
        const std::uint64_t common = std::gcd(c, divisor);
        const auto factor = static_cast<std::uint64_t>(n - k + i) / (divisor / common);
        if (c / common > std::numeric_limits<std::uint64_t>::max() / factor)
            throw std::overflow_error("C(" + std::to_string(n) + ", " + std::to_string(k) +
                                      ") needs more than 64 bits");
        c = c / common * factor;
    }
    return c;
}
} // namespace detail

// 0 when k is negative or larger than n; throws std::overflow_error when C(n, k) needs more than
// 64 bits. Within the table (which holds 0 for k > n) it is a single lookup.
constexpr std::uint64_t binomial(int n, int k) {
    constexpr unsigned tableNumbers = BinomialMaxNumbers, tablePicks = BinomialMaxPicks;
    if (static_cast<unsigned>(n) <= tableNumbers && static_cast<unsigned>(k) <= tablePicks) [[likely]]
        return detail::BinomialTable[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
    return detail::binomialBeyondTable(n, k);
}

// The same for arguments known to lie in the table, 0 <= n <= 90 and 0 <= k <= 7, without the
// check: for the inner loops that rank subsets.
constexpr std::uint64_t binomialInTable(int n, int k) {
    return detail::BinomialTable[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

} // namespace tarvik
