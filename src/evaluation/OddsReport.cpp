// The odds of a ticket as the window and the reports show them.
#include "evaluation/OddsReport.h"

#include "i18n/Formats.h"

namespace tarvik {

// A row is left out as soon as one of its five main texts or its Powerball text is not a whole
// number; makeOddsRow decides the rest, and rows it refuses are dropped too.
std::vector<OddsRow> ticketOddsRows(std::span<const RowTexts> rows) {
    std::vector<OddsRow> complete;
    for (const RowTexts& texts : rows) {
        std::array<int, 5> numbers{};
        bool whole = true;
        for (std::size_t k = 0; k < 5 && whole; ++k) {
            const auto n = formats::parseWholeNumber(texts[k]);
            whole = n.has_value();
            numbers[k] = n.value_or(0);
        }
        const auto powerball = formats::parseWholeNumber(texts[5]);
        if (!whole || !powerball) continue;
        if (const auto row = makeOddsRow(numbers, *powerball)) complete.push_back(*row);
    }
    return complete;
}

// The heading carries the row count, with the independence note only when the odds are flagged
// independent; a class whose oneIn has no value gets the never text instead.
std::vector<std::string> oddsLines(const TicketOdds& odds, const MessageTable& messages) {
    std::vector<std::string> lines = {
        messages.Get(Msg::OddsHeading) + std::to_string(odds.rows) +
        (odds.independent ? messages.Get(Msg::OddsIndependent) : std::string())};
    for (std::size_t k = 0; k < HitClassCount; ++k) {
        const ClassOdds& c = odds.classes[k];
        const auto x = c.oneIn();
        lines.push_back(
            std::string(hitClassName(static_cast<HitClass>(k))) + "\t" +
            (x ? messages.Get(Msg::OddsOneIn) + formats::formatInteger(static_cast<std::int64_t>(*x), true)
               : messages.Get(Msg::OddsNever)) +
            "\t" + c.fraction());
    }
    return lines;
}

} // namespace tarvik
