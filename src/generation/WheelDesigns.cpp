// The table of best known wheel sizes and the designs the search can start from.
#include "generation/WheelDesigns.h"

#include <algorithm>
#include <array>
#include <bit>
#include <set>

namespace tarvik {
namespace {

struct KnownSize {
    int v, k, t, m, rows;
};

constexpr std::array<KnownSize, 6> KnownSizes = {{
    {8, 5, 4, 4, 20},
    {9, 5, 4, 4, 30},
    {10, 5, 4, 4, 51},
    {11, 5, 4, 4, 66},
    {12, 5, 4, 4, 113},
    {17, 5, 3, 3, 68},
}};

// The field of 16 elements, x^4 + x + 1 reduced; addition is exclusive or.
int multiply16(int a, int b) {
    int product = 0;
    for (; b != 0; b >>= 1) {
        if (b & 1) product ^= a;
        a <<= 1;
        if (a & 0x10) a ^= 0x13;
    }
    return product;
}

int inverse16(int a) {
    for (int b = 1; b < 16; ++b)
        if (multiply16(a, b) == 1) return b;
    return 0;
}

// The circles of the inversive plane of order 4: the images of the line over the field of four
// elements, {0, 1, w, w^2, infinity}, under every fractional linear map x -> (ax + b) / (cx + d)
// of the field of 16 elements and infinity (point 16).
std::vector<WheelMask> inversePlaneCircles() {
    constexpr int Infinity = 16;
    std::vector<int> base = {Infinity};
    for (int x = 0; x < 16; ++x)
        if (multiply16(multiply16(x, x), multiply16(x, x)) == x) base.push_back(x); // x^4 = x
    std::set<WheelMask> circles;
    for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b)
            for (int c = 0; c < 16; ++c)
                for (int d = 0; d < 16; ++d) {
                    if ((multiply16(a, d) ^ multiply16(b, c)) == 0) continue;
                    WheelMask circle = 0;
                    for (const int x : base) {
                        int image = 0;
                        if (x == Infinity) {
                            image = c == 0 ? Infinity : multiply16(a, inverse16(c));
                        } else {
                            const int denominator = multiply16(c, x) ^ d;
                            image = denominator == 0
                                        ? Infinity
                                        : multiply16(multiply16(a, x) ^ b, inverse16(denominator));
                        }
                        circle |= WheelMask{1} << image;
                    }
                    circles.insert(circle);
                }
    return {circles.begin(), circles.end()};
}

} // namespace

std::optional<int> bestKnownWheelRows(int v, int k, WheelClass g) {
    for (const KnownSize& known : KnownSizes)
        if (known.v == v && known.k == k && known.t == g.t && known.m == g.m) return known.rows;
    return std::nullopt;
}

std::optional<std::vector<WheelMask>> knownWheelDesign(int v, int k, WheelClass g) {
    if (k != 5 || g != WheelClass{3, 3} || v < k || v > WheelMaxNumbers) return std::nullopt;
    const WheelMask points = (WheelMask{1} << v) - 1;
    std::set<WheelMask> rows;
    for (const WheelMask circle : inversePlaneCircles()) {
        WheelMask row = circle & points;
        if (std::popcount(row) < g.t) continue;
        for (int i = 0; std::popcount(row) < k; ++i)
            row |= WheelMask{1} << i;
        rows.insert(row);
    }
    return std::vector<WheelMask>(rows.begin(), rows.end());
}

} // namespace tarvik
