// The table of best known wheel sizes and the designs the search can start from.
#include "generation/WheelDesigns.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <set>

namespace tarvik {
namespace {

struct KnownSize {
    int v, k, t, rows;
    bool proven;
};

// The table's lines; a line that is not one of its records (the header) is left out.
std::vector<KnownSize> readKnownSizes() {
    std::vector<KnownSize> sizes;
    std::string_view text = wheelRecordsText();
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        std::array<int, 4> fields{};
        std::size_t at = 0;
        bool sound = true;
        for (int& field : fields) {
            const auto [next, error] = std::from_chars(line.data() + at, line.data() + line.size(), field);
            sound = sound && error == std::errc() && next < line.data() + line.size() && *next == ',';
            at = sound ? static_cast<std::size_t>(next - line.data()) + 1 : line.size();
        }
        if (!sound) continue;
        // ...,lower_bound,schoenheim,exact,...
        std::size_t column = 4;
        while (column < 6 && at < line.size()) {
            at = std::min(line.find(',', at), line.size()) + 1;
            ++column;
        }
        sizes.push_back({fields[0], fields[1], fields[2], fields[3],
                         line.substr(std::min(at, line.size())).starts_with("yes")});
    }
    return sizes;
}

const KnownSize* knownSize(int v, int k, WheelClass g) {
    static const std::vector<KnownSize> sizes = readKnownSizes();
    if (g.t != g.m) return nullptr;
    for (const KnownSize& known : sizes)
        if (known.v == v && known.k == k && known.t == g.t) return &known;
    return nullptr;
}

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
    const KnownSize* known = knownSize(v, k, g);
    return known ? std::optional<int>(known->rows) : std::nullopt;
}

bool bestKnownWheelRowsProven(int v, int k, WheelClass g) {
    const KnownSize* known = knownSize(v, k, g);
    return known && known->proven;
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
