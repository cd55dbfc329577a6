/*
 * Tests a game's drawn history against a fair drum and turns the results into text. testRandomness
 * runs one frequency test for the main numbers and one for each bonus pool, then a gap test and a
 * cross-sum test. Each test yields a ChiSquareTest through finished, whose p value comes from the
 * regularized upper incomplete gamma function. A test is skipped when it would have fewer than two
 * cells or classes. randomnessLines writes one tab-separated row per test, then the draws covered
 * and the verdict; the verdict names every test whose p falls below 0.05.
 */
#include "games/Randomness.h"

#include "draws/DrawDate.h"
#include "i18n/MessageTable.h"
#include "stats/Binomial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>

namespace tarvik {

namespace {

// Both gamma forms stop once a step changes the result by less than this relative amount. MaxTerms
// caps the loops, and a capped loop returns its last partial value.
constexpr double Precision = 1e-15;
constexpr int MaxTerms = 100000;

// e^-x x^a / Gamma(a), the factor both forms share, in logarithms so that large a and x stay finite.
double gammaPrefactor(double a, double x) {
    // Computing Gamma(a) directly would overflow for large a; lgamma keeps the prefactor finite.
    return std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// P(a, x) = e^-x x^a / Gamma(a) * sum x^n / (a (a+1) ... (a+n)): converges fast for x < a + 1.
double lowerSeries(double a, double x) {
    // The first term is 1/a and each step multiplies by x/(a+n), so term n is
    // x^n/(a(a+1)...(a+n)).
    double term = 1.0 / a, sum = term;
    for (int n = 1; n < MaxTerms; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::abs(term) < std::abs(sum) * Precision) break;
    }
    return sum * gammaPrefactor(a, x);
}

// Q(a, x) as the continued fraction 1 / (x + 1 - a - 1 (1 - a) / (x + 3 - a - 2 (2 - a) / ...)),
// evaluated from the front (modified Lentz): converges fast for x > a + 1.
double upperFraction(double a, double x) {
    // This stands in for a zero denominator, so the evaluation never divides by zero.
    constexpr double Tiny = std::numeric_limits<double>::min() / Precision;
    double b = x + 1.0 - a;
    // c starts huge so that the first c = b + an/c comes out as b.
    double c = 1.0 / Tiny, d = 1.0 / b, fraction = d;
    for (int i = 1; i < MaxTerms; ++i) {
        // The partial numerators are -i(i-a), and b steps by 2 through x+3-a, x+5-a and on.
        const double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        if (std::abs(d) < Tiny) d = Tiny;
        c = b + an / c;
        if (std::abs(c) < Tiny) c = Tiny;
        d = 1.0 / d;
        const double step = d * c;
        fraction *= step;
        if (std::abs(step - 1.0) < Precision) break;
    }
    return fraction * gammaPrefactor(a, x);
}

void checkGammaArguments(double a, double x) {
    // The negated comparisons make a NaN fail as well. An infinite a is refused.
    if (!(a > 0) || !(x >= 0) || std::isinf(a))
        throw std::invalid_argument("the incomplete gamma function needs a > 0 and x >= 0");
}

} // namespace

double regularizedGammaP(double a, double x) {
    checkGammaArguments(a, x);
    if (x == 0) return 0;
    if (std::isinf(x)) return 1;
    // Whichever form converges fast is evaluated, and the other function is its complement. For a
    // = 2 and x = 1 the series runs; for x = 5 the fraction runs.
    return x < a + 1.0 ? lowerSeries(a, x) : 1.0 - upperFraction(a, x);
}

double regularizedGammaQ(double a, double x) {
    checkGammaArguments(a, x);
    if (x == 0) return 1;
    if (std::isinf(x)) return 0;
    return x < a + 1.0 ? 1.0 - lowerSeries(a, x) : upperFraction(a, x);
}

double chiSquarePValue(double chiSquare, int degreesOfFreedom) {
    if (degreesOfFreedom < 1) throw std::invalid_argument("a chi-square test needs a degree of freedom");
    // A chi-square variable with k degrees of freedom is a gamma variable of shape k/2 and scale
    // 2, so the tail is Q(k/2, x/2). For df = 2 and chi-square = 2 this gives Q(1, 1) = e^-1 ≈
    // 0.368. A negative sum is clamped to 0, which gives p = 1.
    return regularizedGammaQ(degreesOfFreedom / 2.0, std::max(chiSquare, 0.0) / 2.0);
}

double chiSquareSum(std::span<const double> observed, std::span<const double> expected) {
    double sum = 0;
    // The sum stops at the shorter span, and cells expecting 0 are skipped instead of being
    // divided by.
    for (std::size_t i = 0; i < observed.size() && i < expected.size(); ++i)
        if (expected[i] > 0) sum += (observed[i] - expected[i]) * (observed[i] - expected[i]) / expected[i];
    return sum;
}

namespace {

ChiSquareTest finished(std::string name, double chiSquare, int degreesOfFreedom) {
    return {std::move(name), chiSquare, degreesOfFreedom, chiSquarePValue(chiSquare, degreesOfFreedom)};
}

// How often each of the numbers low..high was drawn, `count` of them a draw without repeats
// (`numbersOf` gives a draw's numbers of the pool), against an equal share for each.
std::optional<ChiSquareTest> frequencyTest(std::string name, std::span<const GameDraw> draws, int low,
                                           int high, int count, auto numbersOf) {
    const int cells = high - low + 1;
    // The test needs more cells than numbers per draw, because the scale below divides by cells -
    // count.
    if (cells < 2 || cells <= count || draws.empty()) return std::nullopt;
    std::vector<double> observed(static_cast<std::size_t>(cells), 0.0);
    for (const GameDraw& draw : draws)
        for (const int n : numbersOf(draw))
            if (n >= low && n <= high) observed[static_cast<std::size_t>(n - low)] += 1;
    // Each number expects an equal share. With 100 draws of 6 of 49, that is 100·6/49 ≈ 12.24.
    const std::vector<double> expected(observed.size(), static_cast<double>(draws.size()) * count /
                                                            static_cast<double>(cells));
    // For 6 of 49 the scale is 48/43 ≈ 1.116.
    const double scale = static_cast<double>(cells - 1) / static_cast<double>(cells - count);
    return finished(std::move(name), chiSquareSum(observed, expected) * scale, cells - 1);
}

// Consecutive cells joined into classes, each closed once it expects `least`; what is left at the
// end joins the last class. Pearson's sum over the classes and their count.
std::pair<double, int> binnedChiSquare(std::span<const double> observed, std::span<const double> expected,
                                       double least) {
    std::vector<double> classObserved, classExpected;
    double o = 0, e = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        o += observed[i];
        e += expected[i];
        // A class closes as soon as its expected count reaches least, so the classes follow the
        // order of the cells.
        if (e >= least) {
            classObserved.push_back(o);
            classExpected.push_back(e);
            o = e = 0;
        }
    }
    // A remainder too small for its own class joins the last class. If no class ever closed,
    // everything becomes a single class, which binnedTest then drops.
    if (e > 0 || o > 0) {
        if (classExpected.empty()) {
            classObserved.push_back(o);
            classExpected.push_back(e);
        } else {
            classObserved.back() += o;
            classExpected.back() += e;
        }
    }
    return {chiSquareSum(classObserved, classExpected), static_cast<int>(classExpected.size())};
}

std::optional<ChiSquareTest> binnedTest(std::string name, std::span<const double> observed,
                                        std::span<const double> expected, double total) {
    // The least count per class is 5, or a twentieth of the total when that is larger. With 1000
    // values, each class expects at least 50.
    const auto [chiSquare, classes] = binnedChiSquare(observed, expected, std::max(5.0, total / 20.0));
    if (classes < 2) return std::nullopt;
    return finished(std::move(name), chiSquare, classes - 1);
}

// Gaps g = 1 .. D-1 between two appearances of a main number. In a history of D draws a number
// drawn with chance p each draw shows a gap of g at (D - g) places, with chance p^2 (1-p)^(g-1)
// each: the geometric distribution, weighted by the places. Scaled to the gaps seen.
std::optional<ChiSquareTest> gapTest(const GameEra& era, std::span<const GameDraw> draws) {
    const std::size_t d = draws.size();
    if (d < 3) return std::nullopt;
    std::vector<double> observed(d, 0.0);
    // The value d means "not seen yet". The vector is indexed by the number itself, hence mainHigh
    // + 1 entries.
    std::vector<std::size_t> lastSeen(static_cast<std::size_t>(era.mainHigh) + 1, d);
    double gaps = 0;
    for (std::size_t i = 0; i < d; ++i)
        for (const std::uint8_t n : draws[i].mainNumbers()) {
            if (lastSeen[n] != d) {
                // A gap i - lastSeen lies between 1 and d - 1, so it fits in observed.
                observed[i - lastSeen[n]] += 1;
                gaps += 1;
            }
            lastSeen[n] = i;
        }
    const double p = static_cast<double>(era.mainCount) / era.mainHigh;
    std::vector<double> expected(d, 0.0);
    double weights = 0;
    for (std::size_t g = 1; g < d; ++g) {
        // The constant p^2 is left out because the expected counts are rescaled to the gaps seen.
        // For d = 10 and g = 1 the weight is 9, one for each of the 9 adjacent pairs.
        expected[g] = static_cast<double>(d - g) * std::pow(1.0 - p, static_cast<double>(g - 1));
        weights += expected[g];
    }
    // Without any gap there is nothing to compare, and the test is skipped.
    if (gaps == 0 || weights <= 0) return std::nullopt;
    for (double& e : expected)
        e *= gaps / weights;
    // Gap 0 cannot occur, so index 0 is dropped from both spans.
    return binnedTest("gaps", std::span(observed).subspan(1), std::span(expected).subspan(1), gaps);
}

// The number of ways to pick k of 1..N with each sum, by adding the numbers one at a time.
std::vector<double> crossSumWays(int k, int n) {
    // k·n bounds every possible sum from above.
    const std::size_t sums = static_cast<std::size_t>(k * n) + 1;
    std::vector<std::vector<double>> ways(static_cast<std::size_t>(k) + 1, std::vector<double>(sums, 0.0));
    ways[0][0] = 1;
    // Both picked and s run downward, so each update reads counts from before this number was
    // added, and each number is used at most once. For k = 2 and n = 3, the sums 3, 4 and 5 each
    // get one way.
    for (int number = 1; number <= n; ++number)
        for (int picked = std::min(k, number); picked >= 1; --picked)
            for (std::size_t s = sums - 1; s >= static_cast<std::size_t>(number); --s)
                ways[static_cast<std::size_t>(picked)][s] +=
                    ways[static_cast<std::size_t>(picked - 1)][s - static_cast<std::size_t>(number)];
    return ways[static_cast<std::size_t>(k)];
}

std::optional<ChiSquareTest> crossSumTest(const GameEra& era, std::span<const GameDraw> draws) {
    std::vector<double> expected = crossSumWays(era.mainCount, era.mainHigh);
    // Each sum's way count over all C(N, k) draws, times the number of draws, gives its expected
    // frequency.
    const double all = static_cast<double>(binomial(era.mainHigh, era.mainCount));
    const auto total = static_cast<double>(draws.size());
    for (double& e : expected)
        e *= total / all;
    std::vector<double> observed(expected.size(), 0.0);
    for (const GameDraw& draw : draws) {
        std::size_t sum = 0;
        for (const std::uint8_t n : draw.mainNumbers())
            sum += n;
        // A sum beyond the table, from a number above mainHigh, is not counted.
        if (sum < observed.size()) observed[sum] += 1;
    }
    return binnedTest("cross-sums", observed, expected, total);
}

// The picked or drawn numbers of the pool at `pool`, from the draw's bonus numbers.
std::span<const std::uint8_t> poolNumbers(const GameEra& era, const GameDraw& draw, std::size_t pool) {
    // The bonus numbers of all pools lie back to back in pool order, so a pool starts after the
    // counts of the pools before it.
    std::size_t offset = 0;
    for (std::size_t p = 0; p < pool; ++p)
        offset += static_cast<std::size_t>(era.bonus[p].count);
    const std::size_t count = static_cast<std::size_t>(era.bonus[pool].count);
    // A draw holding too few bonus numbers gives an empty span, and that pool counts nothing for
    // the draw.
    if (offset + count > draw.bonusCount) return {};
    return draw.bonusNumbers().subspan(offset, count);
}

} // namespace

RandomnessReport testRandomness(const GameEra& era, std::span<const GameDraw> draws) {
    RandomnessReport report;
    report.draws = draws.size();
    const auto add = [&](std::optional<ChiSquareTest> test) {
        if (test) report.tests.push_back(std::move(*test));
    };
    add(frequencyTest("main-frequency", draws, 1, era.mainHigh, era.mainCount,
                      [](const GameDraw& d) { return d.mainNumbers(); }));
    for (std::size_t pool = 0; pool < era.bonus.size(); ++pool) {
        const BonusPool& bonus = era.bonus[pool];
        // A pool drawn from the main drum ranges over the main numbers 1..mainHigh.
        const int low = bonus.sameDrum ? 1 : bonus.low, high = bonus.sameDrum ? era.mainHigh : bonus.high;
        // The first pool is named "bonus-frequency", the second "bonus2-frequency", and so on.
        add(frequencyTest(pool == 0 ? "bonus-frequency" : "bonus" + std::to_string(pool + 1) + "-frequency",
                          draws, low, high, bonus.count,
                          [&](const GameDraw& d) { return poolNumbers(era, d, pool); }));
    }
    add(gapTest(era, draws));
    add(crossSumTest(era, draws));
    return report;
}

namespace {

std::string probabilityText(double p) {
    char buffer[64];
    // Values of at least 0.0001 get four decimals; smaller ones use exponent form, such as
    // 3.0e-05.
    std::snprintf(buffer, sizeof buffer, p >= 0.0001 ? "%.4f" : "%.1e", p);
    return buffer;
}

// "a", "a and b", "a, b and c".
std::string joined(const std::vector<std::string>& words, const std::string& lastJoin) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? lastJoin : ", ") + words[i];
    return text;
}

std::string shownName(const std::string& name, const RandomnessTexts& texts) {
    // The first pair whose own name matches wins.
    for (const auto& [own, shown] : texts.testNames)
        if (own == name) return shown;
    return name;
}

} // namespace

std::string randomnessVerdict(std::span<const ChiSquareTest> tests, const RandomnessTexts& texts) {
    // Without any test there is nothing to judge, so the too-few text is returned.
    if (tests.empty()) return texts.tooFew;
    std::vector<std::string> names, values;
    for (const ChiSquareTest& test : tests)
        if (test.p < 0.05) {
            names.push_back(shownName(test.name, texts));
            values.push_back(probabilityText(test.p));
        }
    if (names.empty()) return texts.nothing;
    // %1 receives the names and %2 the p values, in the same order.
    return fillMessage(names.size() == 1 ? texts.oneStandsOut : texts.severalStandOut,
                       {joined(names, texts.listAnd), joined(values, texts.listAnd)});
}

std::vector<std::string> randomnessLines(const GameEra& era, std::span<const GameDraw> draws,
                                         const RandomnessReport& report, const RandomnessTexts& texts) {
    std::vector<std::string> lines;
    if (!texts.tableHead.empty()) {
        std::string head = texts.tableHead;
        // The '|' column breaks become tabs to match the tab-separated rows below.
        std::replace(head.begin(), head.end(), '|', '\t');
        lines.push_back(head);
    }
    for (const ChiSquareTest& test : report.tests) {
        char chiSquare[64];
        std::snprintf(chiSquare, sizeof chiSquare, "%.2f", test.chiSquare);
        lines.push_back(shownName(test.name, texts) + "\t" + chiSquare + "\t" +
                        std::to_string(test.degreesOfFreedom) + "\t" + probabilityText(test.p));
    }
    const auto date = [&](std::int32_t day) { return texts.date ? texts.date(day) : formatIsoDate(day); };
    const std::string count = std::to_string(report.draws);
    // The count comes from the report, while the dates come from the first and last draw of the
    // span, which the tests expect in date order.
    const std::string scope =
        draws.empty()
            ? fillMessage(texts.drawsScope, {count})
            : fillMessage(texts.datesScope, {count, date(draws.front().date), date(draws.back().date)});
    lines.push_back(scope + " (" + eraText(era) + ")");
    lines.push_back(randomnessVerdict(report.tests, texts));
    return lines;
}

} // namespace tarvik
