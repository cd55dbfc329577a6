/*
 * Builds bar-chart statistics from a list of draws: how often each number 1..45 was drawn along
 * with the average cross sum, how often each Powerball value came up, how many draws have passed
 * since each number or Powerball value last appeared, the spread of cross sums, and a tally of a
 * ticket's fields. The four single-number statistics are accumulators with the same inWindow, add
 * and result members. plainStatistic runs one over every draw in the window. CarriedStatistics
 * keeps one Carry per statistic, which resumes from where the previous window on the same sorted
 * snapshot stopped. Whether a snapshot is sorted is worked out once per snapshot pointer by
 * sortedSnapshot, or set directly by knownSorted.
 */
#include "i18n/Formats.h"
#include "stats/Statistics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvik {

namespace {

constexpr int NumberCount = 45;
constexpr int MainNumbers = 5;
// Five positions of at most 255 each give a largest sum of 5 * 255 = 1275, which is what
// crossSumDistribution's tally is sized for.
constexpr int LargestCrossSum = MainNumbers * 255; // bytes outside 1..45 are stored as they are

using Tally = std::array<std::int64_t, NumberCount + 1>; // index 1..45; index 0 unused

bool isNumber(int value) {
    return value >= 1 && value <= NumberCount;
}

// This test includes a draw dated exactly at start, while afterStart excludes it. Distribution and
// Powerball frequency use this one; the gap statistics and cross sums use afterStart.
bool onOrAfterStart(const TDrawRecord& draw, double start, double end) {
    return start <= draw.Date && draw.Date <= end;
}

bool afterStart(const TDrawRecord& draw, double start, double end) {
    return start < draw.Date && draw.Date <= end;
}

// Adds the raw value at every position, including 0 and values above 45, which the number tallies
// skip.
int crossSum(const TDrawRecord& draw) {
    int sum = 0;
    for (int position = 1; position <= MainNumbers; ++position)
        sum += draw.number(position);
    return sum;
}

// 45 bars X = 1..45 from a tally, with the value axis fixed to the tally's range.
void barsFromTally(StatResult& result, const Tally& tally, bool primeColours) {
    result.Bars.reserve(NumberCount);
    for (int x = 1; x <= NumberCount; ++x) {
        result.Bars.push_back({static_cast<double>(x),
                               static_cast<double>(tally[static_cast<std::size_t>(x)]),
                               primeColours ? primeColour(x) : BarColour::SeriesColour});
    }
    // The search starts at index 1, so the unused slot 0 cannot pull the axis minimum down to 0.
    const auto [smallest, largest] = std::minmax_element(tally.begin() + 1, tally.end());
    result.Axis = ValueAxis::fixed(static_cast<double>(*smallest), static_cast<double>(*largest));
}

std::string count(std::int64_t value) {
    return formats::formatInteger(value);
}

} // namespace

// Bars and axis are always copied, but the category title is copied only when one was set. So a
// statistic with no title, such as an empty distribution, leaves the chart's earlier title in
// place.
void StatResult::applyTo(StatSeries& chart) const {
    chart.Bars = Bars;
    chart.Axis = Axis;
    if (Title) chart.CategoryTitle = *Title;
}

// Divides with the result rounded to nearest and ties going to the even neighbour. For example,
// 7/2 gives 3 remainder 1, which is a tie on odd 3, so the result is 4. 5/2 gives 2 and stays 2.
// -7/2 is first floored to -4 remainder 1, which is a tie on even -4, so the result is -4. count
// must not be 0; the callers check DrawCount > 0 first.
std::int64_t roundedAverage(std::int64_t total, std::int64_t count) {
    std::int64_t quotient = total / count;
    std::int64_t remainder = total % count;
    if (remainder < 0) { // floor division, so that the remainder lies in [0, count)
        --quotient;
        remainder += count;
    }
    const std::int64_t twice = 2 * remainder;
    if (twice > count || (twice == count && quotient % 2 != 0)) ++quotient;
    return quotient;
}

namespace {

// The four statistics of single numbers as accumulators: draws are added in file order, and the
// result follows from what was added. The plain functions add every draw of the window; the
// carried statistics add only the draws a moving window gained.
struct DistributionTally {
    Tally tally{};
    std::int64_t crossSumTotal = 0;
    int drawCount = 0;
    static bool inWindow(const TDrawRecord& draw, double start, double end) {
        return onOrAfterStart(draw, start, end);
    }
    void add(const TDrawRecord& draw) {
        for (int position = 1; position <= MainNumbers; ++position) {
            const int value = draw.number(position);
            if (isNumber(value)) ++tally[static_cast<std::size_t>(value)];
        }
        crossSumTotal += crossSum(draw);
        ++drawCount;
    }
    StatResult result(const MessageTable& messages) const {
        StatResult result;
        result.DrawCount = drawCount;
        barsFromTally(result, tally, true);
        // With no draws the title stays unset, and the average would otherwise divide by zero.
        if (result.DrawCount > 0) {
            result.Title = messages.Get(Msg::DistributionTitle) + "     " + messages.Get(Msg::Draws) + ": " +
                           count(result.DrawCount) + "    " + messages.Get(Msg::CrossSum) + ": " +
                           count(roundedAverage(crossSumTotal, result.DrawCount));
        }
        return result;
    }
};

struct PowerballTally {
    Tally tally{};
    int drawCount = 0;
    static bool inWindow(const TDrawRecord& draw, double start, double end) {
        return onOrAfterStart(draw, start, end);
    }
    void add(const TDrawRecord& draw) {
        const int value = draw.powerball();
        if (isNumber(value)) ++tally[static_cast<std::size_t>(value)];
        // Every draw in the window counts, even one whose Powerball lies outside 1..45.
        ++drawCount;
    }
    StatResult result(const MessageTable& messages) const {
        StatResult result;
        result.DrawCount = drawCount;
        barsFromTally(result, tally, false);
        result.Title = messages.Get(Msg::PowerballFrequencyTitle);
        return result;
    }
};

// Instead of raising 45 gaps per draw, remember for each number the position (1-based, among the
// counted draws) of the last counted draw that had it; the gap follows from the draw count.
struct OverdueTally {
    Tally lastSeen{};
    int drawCount = 0;
    static bool inWindow(const TDrawRecord& draw, double start, double end) {
        return afterStart(draw, start, end);
    }
    void add(const TDrawRecord& draw) {
        // The count is raised before numbers are marked, so the first counted draw is 1 and a
        // lastSeen of 0 means never drawn.
        ++drawCount;
        for (int position = 1; position <= MainNumbers; ++position) {
            const int value = draw.number(position);
            if (isNumber(value)) lastSeen[static_cast<std::size_t>(value)] = drawCount;
        }
    }
    StatResult result(const MessageTable& messages) const {
        StatResult result;
        result.DrawCount = drawCount;
        // Drawn in counted draw k: gap DrawCount - k + 1; never drawn (k = 0): 1 + DrawCount.
        Tally gap{};
        // With 10 counted draws, a number last drawn in draw 10 gets 1, one last drawn in draw 7
        // gets 4, and one never drawn gets 11.
        for (int x = 1; x <= NumberCount; ++x)
            gap[static_cast<std::size_t>(x)] = result.DrawCount - lastSeen[static_cast<std::size_t>(x)] + 1;
        barsFromTally(result, gap, true);
        result.Title = messages.Get(Msg::OverdueTitle);
        return result;
    }
};

struct PowerballOverdueTally {
    Tally lastSeen{};
    int drawCount = 0;
    static bool inWindow(const TDrawRecord& draw, double start, double end) {
        return afterStart(draw, start, end);
    }
    void add(const TDrawRecord& draw) {
        ++drawCount;
        const int value = draw.powerball();
        if (isNumber(value)) lastSeen[static_cast<std::size_t>(value)] = drawCount;
    }
    StatResult result(const MessageTable& messages) const {
        StatResult result;
        result.DrawCount = drawCount;
        // The Powerball gaps start at 0: a value never drawn has the draw count as its gap.
        Tally gap{};
        for (int x = 1; x <= NumberCount; ++x) {
            const std::int64_t seen = lastSeen[static_cast<std::size_t>(x)];
            // With 10 counted draws, a value last drawn in draw 10 gets 1, one last drawn in draw
            // 3 gets 8, and one never drawn gets 10.
            gap[static_cast<std::size_t>(x)] = seen == 0 ? result.DrawCount : result.DrawCount - seen + 1;
        }
        barsFromTally(result, gap, false);
        result.Title = messages.Get(Msg::PowerballOverdueTitle);
        return result;
    }
};

template <typename Accumulator>
StatResult plainStatistic(const DrawList& draws, double start, double end, const MessageTable& messages) {
    Accumulator accumulator;
    // A full scan of the list, so the draws need not be in date order.
    for (const TDrawRecord& draw : draws)
        if (Accumulator::inWindow(draw, start, end)) accumulator.add(draw);
    return accumulator.result(messages);
}

} // namespace

StatResult numberDistribution(const DrawList& draws, double start, double end, const MessageTable& messages) {
    return plainStatistic<DistributionTally>(draws, start, end, messages);
}

StatResult powerballFrequency(const DrawList& draws, double start, double end, const MessageTable& messages) {
    return plainStatistic<PowerballTally>(draws, start, end, messages);
}

StatResult overdueNumbers(const DrawList& draws, double start, double end, const MessageTable& messages) {
    return plainStatistic<OverdueTally>(draws, start, end, messages);
}

StatResult powerballOverdue(const DrawList& draws, double start, double end, const MessageTable& messages) {
    return plainStatistic<PowerballOverdueTally>(draws, start, end, messages);
}

namespace {

// One carried statistic: the window [first, next) of a sorted snapshot and what it added up to.
// What the window held at every CheckpointDraws draws from its first is kept, so that a window
// that ends earlier than the last one (the next analysis on the same history) starts again from
// the checkpoint before its end instead of from its first draw.
template <typename Accumulator> struct Carry {
    // Spacing between stored checkpoints. Each one holds a copy of the accumulator, so a window of
    // n draws keeps about n / 4096 + 1 copies.
    static constexpr std::size_t CheckpointDraws = 4096;

    std::shared_ptr<const DrawList> draws;
    double start = 0;
    std::size_t first = 0;
    std::size_t next = 0;
    Accumulator accumulator;
    std::vector<Accumulator> checkpoints; // [k]: the draws [first, first + k * CheckpointDraws)

    StatResult run(const std::shared_ptr<const DrawList>& snapshot, bool sorted, double start_, double end,
                   const MessageTable& messages) {
        // Binary search needs dates in order and no NaN, so otherwise the whole list is scanned.
        // The carried state is left untouched for the next call.
        if (!sorted || std::isnan(start_) || std::isnan(end))
            return plainStatistic<Accumulator>(*snapshot, start_, end, messages);
        const DrawList& list = *snapshot;
        const auto byDate = [](const TDrawRecord& draw, double date) { return draw.Date < date; };
        const auto dateBefore = [](double date, const TDrawRecord& draw) { return date < draw.Date; };
        // The draws up to the end date (Date <= end) form a prefix of a sorted snapshot.
        const auto last = static_cast<std::size_t>(
            std::upper_bound(list.begin(), list.end(), end, dateBefore) - list.begin());
        // A different snapshot (compared by pointer) or a different start date discards everything
        // carried. A change of end alone keeps it.
        if (snapshot != draws || start_ != start) {
            draws = snapshot;
            start = start_;
            // The first draw inside the window: the first one that is not before the start date.
            const auto firstIn = std::find_if(
                std::lower_bound(list.begin(), list.end(), start_, byDate), list.end(),
                [&](const TDrawRecord& draw) { return Accumulator::inWindow(draw, start_, draw.Date); });
            first = static_cast<std::size_t>(firstIn - list.begin());
            checkpoints.clear();
            accumulator = Accumulator{};
            next = first;
        } else if (last < next && next > first) {
            // Draws were added, so the first checkpoint is there.
            const std::size_t k =
                last > first ? std::min((last - first) / CheckpointDraws, checkpoints.size() - 1) : 0;
            // The new end lies before the draws already added, so the newest checkpoint at or
            // before it is restored. Example: first 0, next 10000, last 5000. The checkpoints then
            // hold 0, 4096 and 8192 draws, so k = min(1, 2) = 1 and adding resumes at draw 4096.
            // If last <= first, k is 0: the empty accumulator comes back and nothing is added.
            accumulator = checkpoints[k];
            next = first + k * CheckpointDraws;
        }
        // Goes block by block. When next sits exactly on a block boundary that has no checkpoint
        // yet, the accumulator is saved before the block's draws are added, so checkpoints[k]
        // always holds exactly k full blocks.
        while (next < last) {
            const std::size_t k = (next - first) / CheckpointDraws;
            if (next - first == k * CheckpointDraws && k == checkpoints.size())
                checkpoints.push_back(accumulator);
            for (const std::size_t stop = std::min(last, first + (k + 1) * CheckpointDraws); next < stop;
                 ++next)
                accumulator.add(list[next]);
        }
        // A later call with a larger end continues from next without adding any draw twice.
        return accumulator.result(messages);
    }
};

} // namespace

// Each statistic carries its own window, so computing one statistic does not reset the others on
// the same snapshot.
struct CarriedStatistics::State {
    Carry<DistributionTally> distribution;
    Carry<PowerballTally> powerball;
    Carry<OverdueTally> overdue;
    Carry<PowerballOverdueTally> powerballOverdue;
    std::shared_ptr<const DrawList> sortedChecked; // the snapshot `sorted` was found for
    bool sorted = false;
};

CarriedStatistics::CarriedStatistics() : state_(std::make_unique<State>()) {}

CarriedStatistics::~CarriedStatistics() = default;

bool CarriedStatistics::sortedSnapshot(const std::shared_ptr<const DrawList>& snapshot) {
    State& s = *state_;
    if (snapshot != s.sortedChecked) {
        s.sortedChecked = snapshot;
        // A NaN date would break both the ordering test and the binary searches in Carry::run, so
        // any NaN marks the snapshot as unsorted.
        s.sorted = std::none_of(snapshot->begin(), snapshot->end(),
                                [](const TDrawRecord& draw) { return std::isnan(draw.Date); }) &&
                   std::is_sorted(snapshot->begin(), snapshot->end(),
                                  [](const TDrawRecord& a, const TDrawRecord& b) { return a.Date < b.Date; });
    }
    return s.sorted;
}

void CarriedStatistics::knownSorted(const std::shared_ptr<const DrawList>& snapshot) {
    // Skips the scan. The caller must be sure the snapshot's dates are in non-decreasing order
    // with no NaN, because Carry::run relies on it for its binary searches.
    state_->sortedChecked = snapshot;
    state_->sorted = true;
}

StatResult CarriedStatistics::numberDistribution(const std::shared_ptr<const DrawList>& draws, double start,
                                                 double end, const MessageTable& messages) {
    // The four carried statistics share one sortedness cache, so switching between them on the
    // same snapshot checks the order only once.
    return state_->distribution.run(draws, sortedSnapshot(draws), start, end, messages);
}

StatResult CarriedStatistics::powerballFrequency(const std::shared_ptr<const DrawList>& draws, double start,
                                                 double end, const MessageTable& messages) {
    return state_->powerball.run(draws, sortedSnapshot(draws), start, end, messages);
}

StatResult CarriedStatistics::overdueNumbers(const std::shared_ptr<const DrawList>& draws, double start,
                                             double end, const MessageTable& messages) {
    return state_->overdue.run(draws, sortedSnapshot(draws), start, end, messages);
}

StatResult CarriedStatistics::powerballOverdue(const std::shared_ptr<const DrawList>& draws, double start,
                                               double end, const MessageTable& messages) {
    return state_->powerballOverdue.run(draws, sortedSnapshot(draws), start, end, messages);
}

StatResult crossSumDistribution(const DrawList& draws, double start, double end,
                                const MessageTable& messages) {
    StatResult result;
    std::array<std::int64_t, LargestCrossSum + 1> tally{};
    int smallest = LargestCrossSum;
    int largest = 0;
    std::int64_t total = 0;
    for (const TDrawRecord& draw : draws) {
        if (!afterStart(draw, start, end)) continue;
        const int sum = crossSum(draw);
        // A sum always lies within 0..1275, because each position is at most 255 by the bound
        // stated above.
        ++tally[static_cast<std::size_t>(sum)];
        smallest = std::min(smallest, sum);
        largest = std::max(largest, sum);
        total += sum;
        ++result.DrawCount;
    }
    if (result.DrawCount > 0) {
        // Bars cover only the range of sums that were seen. Sums 100 and 103 give four bars, 100
        // to 103, with 101 and 102 at 0.
        result.Bars.reserve(static_cast<std::size_t>(largest - smallest + 1));
        for (int sum = smallest; sum <= largest; ++sum) {
            result.Bars.push_back({static_cast<double>(sum),
                                   static_cast<double>(tally[static_cast<std::size_t>(sum)]),
                                   BarColour::SeriesColour});
        }
        result.Title = messages.Get(Msg::CrossSumTitle) + "     " + messages.Get(Msg::StatisticDraws) +
                       count(result.DrawCount) + "    " + messages.Get(Msg::CrossSum) + ": " +
                       count(roundedAverage(total, result.DrawCount));
    }
    // Set even when no draw counted, in which case there are no bars and no title.
    result.Axis = ValueAxis::automatic();
    return result;
}

StatResult ticketDistribution(std::span<const std::string> fields, const MessageTable& messages) {
    StatResult result;
    Tally tally{};
    for (const std::string& field : fields) {
        const auto value = formats::parseWholeNumber(field);
        // The first field that is not a whole number ends the tally. A parsed value outside 1..45
        // is skipped but does not end it.
        if (!value) break;
        if (isNumber(*value)) ++tally[static_cast<std::size_t>(*value)];
    }
    barsFromTally(result, tally, true);
    result.Title = messages.Get(Msg::TicketDistributionTitle);
    return result;
}

} // namespace tarvik
