#include "i18n/Formats.h"
#include "stats/Popcount.h"
#include "stats/Statistics.h"

#include <algorithm>
#include <bit>

namespace tarvik {

namespace {

constexpr int MainNumbers = 5;

struct GroupShape {
    int size;       // numbers in the group
    int starts;     // starting numbers 1..starts
    int bars;       // bars X = 1..bars; counters beyond `starts` stay 0
    bool fixedAxis; // axis fixed to the range of the `starts` counters, else automatic
    Msg title;
};

GroupShape shapeOf(GroupKind kind) {
    switch (kind) {
    case GroupKind::Pairs:
        return {2, 44, 44, true, Msg::PairsFound};
    case GroupKind::Triples:
        return {3, 43, 43, true, Msg::TriplesFound};
    case GroupKind::Quadruples:
        break;
    }
    return {4, 43, 45, false, Msg::QuadruplesFound};
}

// The highest value a made-up row can hold: the last quadruple, 43..46.
constexpr int HighestRowValue = 46;

} // namespace

// The row check of the made-up row (n, ..., n+size-1, and "0" in the other 5 - size places)
// against a draw gives HitCount = sum over the row's numbers of how often the draw's positions
// 1..5 hold that value:
//     count[n] + ... + count[n+size-1] + (5 - size) * count[0].
// For a draw of distinct values without a 0 that is "all of the group's numbers were drawn", found
// with bit masks; otherwise one tally of the draw's values 0..46 and a sliding window over it give
// every start's HitCount. Either way the result is that of checking the rows one by one.
TARVIK_POPCOUNT_DISPATCH
GroupStatResult groupStatistic(GroupKind kind, const DrawList& draws, double start, double end,
                               const MessageTable& messages) {
    const GroupShape shape = shapeOf(kind);
    const int zeroPlaces = MainNumbers - shape.size;

    GroupStatResult result;
    std::vector<int> counters(static_cast<std::size_t>(shape.bars) + 1, 0); // index 1..bars
    const TDrawRecord* lastCounted = nullptr;
    const std::uint64_t startsMask =
        ((std::uint64_t{1} << (shape.starts + 1)) - 1) & ~std::uint64_t{1}; // bits 1..starts

    for (const TDrawRecord& draw : draws) {
        if (!(start < draw.Date && draw.Date <= end)) continue;
        ++result.DrawCount;
        lastCounted = &draw;

        // The values a made-up row can match, as a bit mask; zeros and repeats need the full count.
        std::uint64_t present = 0;
        bool plain = true;
        for (int position = 1; position <= MainNumbers; ++position) {
            const int value = draw.number(position);
            if (value > HighestRowValue) continue;
            const std::uint64_t bit = std::uint64_t{1} << value;
            if (value == 0 || (present & bit) != 0) plain = false;
            present |= bit;
        }

        if (plain) {
            // Distinct values and no 0: HitCount reaches the group size exactly when every number of
            // the group was drawn.
            std::uint64_t complete = present & startsMask;
            for (int i = 1; i < shape.size; ++i)
                complete &= present >> i;
            result.GroupCount += std::popcount(complete);
            for (; complete != 0; complete &= complete - 1)
                ++counters[static_cast<std::size_t>(std::countr_zero(complete))];
            continue;
        }

        std::array<int, HighestRowValue + 2> valueCount{}; // one spare slot for the window's last slide
        for (int position = 1; position <= MainNumbers; ++position) {
            const int value = draw.number(position);
            if (value <= HighestRowValue) ++valueCount[static_cast<std::size_t>(value)];
        }
        // HitCount must equal the group size exactly: the window sum has to make up the rest.
        const int wanted = shape.size - zeroPlaces * valueCount[0];
        if (wanted < 0) continue;

        int window = 0;
        for (int i = 1; i <= shape.size; ++i)
            window += valueCount[static_cast<std::size_t>(i)];
        for (int n = 1; n <= shape.starts; ++n) {
            if (window == wanted) {
                ++counters[static_cast<std::size_t>(n)];
                ++result.GroupCount;
            }
            window += valueCount[static_cast<std::size_t>(n + shape.size)] -
                      valueCount[static_cast<std::size_t>(n)];
        }
    }

    result.Bars.reserve(static_cast<std::size_t>(shape.bars));
    for (int x = 1; x <= shape.bars; ++x) {
        result.Bars.push_back({static_cast<double>(x),
                               static_cast<double>(counters[static_cast<std::size_t>(x)]),
                               BarColour::SeriesColour});
    }
    if (shape.fixedAxis) {
        const auto first = counters.begin() + 1;
        const auto [smallest, largest] = std::minmax_element(first, first + shape.starts);
        result.Axis = ValueAxis::fixed(*smallest, *largest);
    } else {
        result.Axis = ValueAxis::automatic();
    }
    result.Title = messages.Get(Msg::StatisticDraws) + ": " + formats::formatInteger(result.DrawCount) +
                   "   " + messages.Get(shape.title) + ":" + formats::formatInteger(result.GroupCount);
    if (lastCounted != nullptr) result.LastCountedNumbers = lastCounted->Numbers;
    return result;
}

} // namespace tarvik
