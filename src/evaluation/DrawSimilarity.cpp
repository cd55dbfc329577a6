/*
 * Turns draws and rows into 64-bit masks with bit n for number n, so the numbers a row shares with
 * a draw are one popcount of their AND. tallySharedNumbers runs that count over a range of draw
 * masks. A mask of 0 marks a draw or row that must be checked another way, and it stops the tally.
 */
#include "evaluation/DrawSimilarity.h"

#include "i18n/Formats.h"
#include "stats/Popcount.h"

#include <algorithm>

namespace tarvik {

std::uint64_t drawMask(const TDrawRecord& draw) {
    std::uint64_t mask = 0;
    for (int position = 1; position <= 5; ++position) {
        const int value = draw.number(position);
        // Masking the shift count keeps the shift defined for any value; a value outside 1..45 is
        // refused right after, and a repeated number, whose bit is already set, also gives 0.
        const std::uint64_t bit = std::uint64_t{1} << (value & 63);
        if (value < 1 || value > 45 || (mask & bit) != 0) return 0;
        mask |= bit;
    }
    return mask;
}

std::vector<std::uint64_t> drawMasks(const DrawList& draws) {
    std::vector<std::uint64_t> masks;
    masks.reserve(draws.size());
    for (const TDrawRecord& draw : draws)
        masks.push_back(drawMask(draw));
    return masks;
}

std::uint64_t rowMask(std::span<const std::string_view, 5> texts) {
    std::uint64_t mask = 0;
    for (std::string_view text : texts) {
        const auto value = formats::parseWholeNumber(text);
        if (!value || *value < 1 || *value > 45) return 0;
        const std::uint64_t bit = std::uint64_t{1} << *value;
        if ((mask & bit) != 0) return 0;
        mask |= bit;
    }
    return mask;
}

namespace {

// Counts one by one, up to the first draw to stop at.
std::size_t tallyEach(std::span<const std::uint64_t> masks, std::size_t from, std::size_t to,
                      std::uint64_t row, int stopAt, std::array<long long, 7>& shared) {
    for (std::size_t i = from; i < to; ++i) {
        const std::uint64_t mask = masks[i];
        const int hits = std::popcount(mask & row);
        if (mask == 0 || hits >= stopAt) return i;
        ++shared[static_cast<std::size_t>(hits)];
    }
    return to;
}

} // namespace

TARVIK_POPCOUNT_DISPATCH
std::size_t tallySharedNumbers(std::span<const std::uint64_t> masks, std::size_t from, std::size_t to,
                               std::uint64_t row, int stopAt, std::array<long long, 7>& shared) {
    // A row of at most six bits shares at most six numbers with any mask, so every count fits
    // shared[0..6] and its own byte lane of the word; wider rows are counted one by one.
    if (std::popcount(row) > 6) return tallyEach(masks, from, to, row, stopAt, shared);
    // Blocks of draws without a draw to stop at are counted without branches: a byte per count
    // in one word, a block short enough that no byte overflows.
    constexpr std::size_t Block = 255;
    while (from < to) {
        const std::size_t end = std::min(to, from + Block);
        std::uint64_t counts = 0;
        bool stop = false;
        for (std::size_t i = from; i < end; ++i) {
            const std::uint64_t mask = masks[i];
            const int hits = std::popcount(mask & row);
            stop |= (mask == 0) | (hits >= stopAt);
            counts += std::uint64_t{1} << (8 * hits);
        }
        // A block holding a stop is counted again draw by draw and its word is dropped; with a
        // mask of 0 at from+10, draws from..from+9 are added and from+10 is returned.
        if (stop) {
            const std::size_t at = tallyEach(masks, from, end, row, stopAt, shared);
            if (at < end) return at;
        } else {
            for (std::size_t h = 0; h < shared.size(); ++h)
                shared[h] += static_cast<long long>((counts >> (8 * h)) & 0xffu);
        }
        from = end;
    }
    return to;
}

} // namespace tarvik
