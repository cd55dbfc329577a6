#include "evaluation/TicketCheck.h"

#include "i18n/Formats.h"

#include <algorithm>

namespace tarvik {

const char* powerballMark(int row) {
    return (row == 1 || row == 2 || row == 5 || row == 6) ? " + BP" : " + PB";
}

// Scores ticket rows against a shown draw. checkTicket works on the rows' field texts: it turns
// each row's main numbers into sorted field texts, passes them to Zettelcheck, and returns per-row
// display decisions plus a tally. checkRows builds the same tally from numeric rows without any
// texts. The string overload only makes views and hands them to the view overload, whose outcome
// holds its own strings.
TicketCheckOutcome checkTicket(const std::array<RowTexts, TicketRows>& rows, const DrawNumbers& draw) {
    std::array<RowTextViews, TicketRows> views;
    for (std::size_t r = 0; r < TicketRows; ++r)
        for (std::size_t k = 0; k < 7; ++k)
            views[r][k] = rows[r][k];
    return checkTicket(views, draw);
}

TicketCheckOutcome checkTicket(const std::array<RowTextViews, TicketRows>& rows, const DrawNumbers& draw) {
    TicketCheckOutcome outcome;
    for (int r = 1; r <= TicketRows; ++r) {
        const RowTextViews& in = rows[static_cast<std::size_t>(r - 1)];
        TicketRowOutcome& row = outcome.rows[static_cast<std::size_t>(r - 1)];

        std::array<std::uint8_t, 5> values{};
        for (std::size_t k = 0; k < 5; ++k) {
            const auto value = formats::parseWholeNumber(in[k]);
            if (!value) {
                row.abandoned = true;
                break;
            }
            // Only the low byte of a number is kept, so 301 becomes 45 and -1 becomes 255, which
            // the field rule below then clears.
            values[k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(*value) & 0xFFu);
        }
        if (row.abandoned) continue;

        // The cross sum is taken from these bytes before sorting or clearing, so a field that is
        // cleared later still adds its byte.
        int sum = 0;
        for (auto v : values)
            sum += v;
        row.crossSum = std::to_string(sum);

        // Exchange sort, written back through the field rule.
        for (std::size_t i = 0; i < 5; ++i)
            for (std::size_t j = i; j < 5; ++j)
                if (values[j] < values[i]) std::swap(values[i], values[j]);
        // The field rule keeps 1..45 and clears the rest.
        for (std::size_t k = 0; k < 5; ++k)
            row.texts[k] = values[k] >= 1 && values[k] <= 45 ? std::to_string(values[k]) : std::string();
        row.texts[5] = std::string(in[5]);
        row.texts[6] = std::string(in[6]);

        // The check reads the written-back texts, so an empty cleared field ends it at that
        // position, just as a text that is no whole number does.
        row.result = Zettelcheck({row.texts[0], row.texts[1], row.texts[2], row.texts[3], row.texts[4],
                                  row.texts[5], row.texts[6]},
                                 draw);
        outcome.last = row.result;
        const RowCheckResult& res = row.result;
        row.numberLime = res.HitFlags;
        row.hitLabel = std::to_string(res.HitCount);
        // Hit counts 0..6 are tallied; for example, 3 hits with a Powerball hit goes to
        // HitTally[3][1].
        if (res.HitCount >= 0 && res.HitCount <= 6) {
            const std::size_t column = (res.PowerballHit && res.ExtraHit)   ? 2
                                       : (res.PowerballHit || res.ExtraHit) ? 1
                                                                            : 0;
            ++outcome.HitTally[static_cast<std::size_t>(res.HitCount)][column];
        }
        row.hitLabelRed = res.HitCount > 2 || res.PowerballHit;
        row.playSound = row.hitLabelRed;
        if (res.PowerballHit) row.hitLabel += powerballMark(r);
        row.powerballRed = res.PowerballHit;
    }
    return outcome;
}

RowsCheck checkRows(std::span<const CandidateRow> rows, const DrawNumbers& draw) {
    const auto inField = [](int n) { return n >= 1 && n <= 45; };
    RowsCheck check;
    for (const CandidateRow& row : rows) {
        // A row with any number outside 1..45 is skipped entirely and leaves lastHits untouched.
        if (!std::all_of(row.numbers.begin(), row.numbers.end(), inField)) continue;
        std::int32_t hits = 0;
        for (int n : row.numbers)
            for (std::size_t j = 0; j < 5; ++j)
                hits += n == draw[j] ? 1 : 0;
        const bool powerball = inField(row.powerball) && row.powerball == draw[6];
        // Hits count every equal pair, so more than 6 happens only with repeated numbers; such a
        // count stays out of the tally but still becomes lastHits.
        if (hits <= 6) ++check.tally[static_cast<std::size_t>(hits)][powerball ? 1 : 0];
        check.lastHits = hits;
    }
    return check;
}

} // namespace tarvik
