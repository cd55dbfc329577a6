#pragma once

#include "games/Game.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// "Is the history random?": chi-square tests of a game's draws against what a fair drum gives, with
// a plain sentence on what they show.
namespace tarvik {

// The regularized incomplete gamma functions P(a, x) and Q(a, x) = 1 - P(a, x), for a > 0 and
// x >= 0: a series below a + 1, a continued fraction above, each to about 1e-14.
double regularizedGammaP(double a, double x);
double regularizedGammaQ(double a, double x);

// The chance that a chi-square variable with `degreesOfFreedom` reaches `chiSquare` or more.
double chiSquarePValue(double chiSquare, int degreesOfFreedom);

// Pearson's sum of (observed - expected)^2 / expected over the cells; cells expecting nothing are
// left out.
double chiSquareSum(std::span<const double> observed, std::span<const double> expected);

struct ChiSquareTest {
    std::string name; // "main-frequency", "bonus-frequency", "bonus2-frequency", "gaps", "cross-sums"
    double chiSquare = 0;
    int degreesOfFreedom = 0;
    double p = 1;
};

struct RandomnessReport {
    std::size_t draws = 0;
    std::vector<ChiSquareTest> tests;
};

// The tests of the draws (in date order, all of the era's matrix):
// - main-frequency: how often each main number 1..N was drawn, against k/N of the draws. A draw
//   gives k different numbers, so the counts vary less than independent picks would; the sum is
//   scaled by (N-1)/(N-k), which makes it a chi-square with N-1 degrees of freedom.
// - bonus-frequency, bonus2-frequency: the same for each bonus pool (its count c of its range).
// - gaps: the draws between two appearances of a main number, against the geometric distribution
//   of p = k/N, weighted for the gaps a history of its length can hold; long gaps together.
// - cross-sums: the sum of the main numbers, against its exact distribution over all k of N.
// The gaps and cross sums are binned so that each class expects at least 5 and about a twentieth
// of the values. A test without two classes, or without draws, is left out.
RandomnessReport testRandomness(const GameEra& era, std::span<const GameDraw> draws);

// The words of the report, English unless a caller gives its language's; %1, %2 ... stand for
// the values, "|" in the table's head for a column break.
struct RandomnessTexts {
    std::string tableHead; // none: no head line
    std::string drawsScope = "%1 draws";
    std::string datesScope = "%1 draws from %2 to %3";
    std::string tooFew = "Too few draws to test.";
    std::string nothing = "Nothing here differs from chance more than 1 in 20 tests would by luck.";
    std::string oneStandsOut = "The %1 test stands out (p = %2); 1 in 20 tests does so by luck.";
    std::string severalStandOut = "The %1 tests stand out (p = %2); 1 in 20 tests does so by luck.";
    std::string listAnd = " and ";
    // The tests' names as shown; a test without one keeps its own.
    std::vector<std::pair<std::string, std::string>> testNames;
    // Dates as the report writes them (ISO dates unless given).
    std::function<std::string(std::int32_t)> date;
};

// The plain sentence: that nothing differs from chance more than one test in 20 would by luck,
// or which tests stand out below p = 0.05 and that one in 20 does so by luck.
std::string randomnessVerdict(std::span<const ChiSquareTest> tests, const RandomnessTexts& texts = {});

// "TEST<TAB>chi2<TAB>df<TAB>p" a test, then the draws it covers and the sentence.
std::vector<std::string> randomnessLines(const GameEra& era, std::span<const GameDraw> draws,
                                         const RandomnessReport& report, const RandomnessTexts& texts = {});

} // namespace tarvik
