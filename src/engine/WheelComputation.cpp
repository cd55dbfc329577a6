// Wheels: the search over the player's numbers, the rows' Powerballs and what the row filters
// leave of the guarantee, on explicit inputs.
#include "engine/WheelComputation.h"

#include "stats/Binomial.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tarvik {

std::vector<int> checkedWheelNumbers(std::vector<int> numbers, WheelClass guarantee) {
    // Sorting first lets adjacent_find catch repeated numbers and makes front and back the
    // smallest and largest.
    std::sort(numbers.begin(), numbers.end());
    if (numbers.size() < WheelMinNumbers || numbers.size() > WheelMaxNumbers ||
        std::adjacent_find(numbers.begin(), numbers.end()) != numbers.end() || numbers.front() < 1 ||
        numbers.back() > 45)
        throw std::invalid_argument("a wheel needs 5 to 45 different numbers from 1 to 45");
    // Only its check matters here; the bound it returns is discarded.
    wheelLowerBound(static_cast<int>(numbers.size()), guarantee); // rejects a class outside 1 <= t <= m <= 5
    if (const auto problem = wheelRowsProblem(static_cast<int>(numbers.size()), 5, guarantee))
        throw std::invalid_argument(*problem);
    return numbers;
}

// Copies only what a wheel uses; the locked rows, row count, run limit and popularity limit of the
// ticket computation are not carried over.
WheelInput wheelInput(const ComputationInput& computation, std::vector<int> numbers, WheelClass guarantee,
                      const WheelOptions& search) {
    WheelInput input;
    input.numbers = std::move(numbers);
    input.guarantee = guarantee;
    input.search = search;
    input.settings = computation.settings;
    input.draws = computation.draws;
    input.history = computation.history;
    input.window = computation.window;
    input.filterEnd = computation.filterEnd;
    input.recent = computation.recent;
    input.messages = computation.messages;
    return input;
}

WheelOutcome computeWheel(const WheelInput& input, ComputationCaches& caches, RandomGenerator& rng,
                          WheelEvents& events) {
    WheelOutcome outcome;
    outcome.numbers = checkedWheelNumbers(input.numbers, input.guarantee);
    outcome.guarantee = input.guarantee;
    const int v = static_cast<int>(outcome.numbers.size());

    WheelOptions search = input.search;
    // These replace any poll or improvement report the input's options held, so only the events
    // can stop the search and hear of smaller wheels.
    search.poll = [&events] { return events.stopRequested(); };
    search.improved = [&events](int rows) { events.rowsFound(rows); };
    outcome.search = searchWheel(v, input.guarantee, search);
    events.rowsFound(static_cast<int>(outcome.search.rows.size()));
    // Read after the search, so settings the user changed while it ran decide every row's
    // Powerball and filters.
    const TGenerationSettings settings = events.currentSettings().value_or(input.settings);

    // The history index and the message table are dereferenced, so the input must carry both.
    const RowFilterContext context{
        {},
        {input.recent[0].numbers, input.recent[1].numbers, input.recent[2].numbers},
        *input.history,
        input.window.start,
        input.filterEnd};
    // Clearing this marks the start of a run, so the first Powerball choice below reports the
    // frequency for the chart.
    caches.powerball.onChart = false;
    std::vector<WheelMask> kept;
    for (WheelMask row : outcome.search.rows) {
        CandidateRow candidate;
        candidate.numbers = wheelRowNumbers(row, outcome.numbers);
        const PowerballPick pick =
            choosePowerballIn(caches, input.draws, input.window, settings, *input.messages, rng);
        if (pick.showFrequency) events.powerballFrequency(caches.powerball.frequency, input.window);
        candidate.powerball = pick.powerball;
        for (int n : candidate.numbers)
            candidate.crossSum += n;
        if (passesRowFilters(candidate, context, settings))
            kept.push_back(row);
        else
            ++outcome.refused;
        // Every row stays in the outcome with its Powerball, refused or not; only the kept rows
        // count towards coverage.
        outcome.rows.push_back(candidate);
    }
    // With 10 numbers and m = 3 there are 120 subsets, and 4 left uncovered by the kept rows gives
    // 116 covered.
    const std::int64_t missing = uncoveredSubsets(v, input.guarantee, kept);
    outcome.subsets = static_cast<std::int64_t>(binomial(v, input.guarantee.m));
    outcome.coveredAfterFilters = outcome.subsets - missing;
    return outcome;
}

} // namespace tarvik
