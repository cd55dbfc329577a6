#pragma once

#include <string>
#include <vector>

namespace tarvik {

// Bar colours of the chart: red for prime numbers, green for the others, or the series' own
// colour (which is green as well) where a statistic gives none.
enum class BarColour {
    Red,         // RGB FF 00 00
    Green,       // RGB 00 80 00
    SeriesColour // the bar series' own colour
};

inline constexpr unsigned RedRgb = 0xFF0000;
inline constexpr unsigned GreenRgb = 0x008000;

struct StatBar {
    double X = 0; // the number, or the cross sum
    double Y = 0; // the statistic's value for X
    BarColour Colour = BarColour::SeriesColour;
    friend bool operator==(const StatBar&, const StatBar&) = default;
};

// The value axis is either fixed to a range or follows the bars.
struct ValueAxis {
    bool Automatic = true;
    double Minimum = 0;
    double Maximum = 0;

    static ValueAxis automatic() { return {}; }
    static ValueAxis fixed(double minimum, double maximum) { return {false, minimum, maximum}; }
    friend bool operator==(const ValueAxis&, const ValueAxis&) = default;
};

// What the chart shows after the statistic that ran last. The tip computation reads it back: the
// bar order (index 0 is the first bar added), the Y values and the value-axis range matter, not
// only the picture.
struct StatSeries {
    std::vector<StatBar> Bars;
    ValueAxis Axis;
    std::string CategoryTitle; // the title of the category (bottom) axis, UTF-8

    friend bool operator==(const StatSeries&, const StatSeries&) = default;
};

// The primes among the numbers 1 to 45: 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43.
// False for every value outside 1 to 45.
constexpr bool isPrime(int number) {
    if (number < 2 || number > 45) return false;
    for (int divisor = 2; divisor * divisor <= number; ++divisor)
        if (number % divisor == 0) return false;
    return true;
}

// Red for prime numbers, green for the others.
constexpr BarColour primeColour(int number) {
    return isPrime(number) ? BarColour::Red : BarColour::Green;
}

} // namespace tarvik
