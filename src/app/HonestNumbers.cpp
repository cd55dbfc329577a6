// What the settings keep of the game and of the real draws, and the odds of the ticket.
#include "app/HonestNumbers.h"

#include "app/SettingsControls.h"
#include "app/TForm1.h"
#include "i18n/Formats.h"

namespace tarvik::app {

CoverageInput coverageInput(TForm1& form) {
    CoverageInput input;
    static const auto noDraws = std::make_shared<const DrawList>(); // the same each time: equal inputs
    input.draws = form.draws().exists() ? form.draws().snapshot() : noDraws;
    input.startDate = form.Controls.value("DateTimePicker2");
    input.endDate = form.Controls.value("DateTimePicker1");
    input.settings = readGenerationSettings(form.Controls);
    return input;
}

bool sameCoverageInput(const CoverageInput& a, const CoverageInput& b) {
    return a.draws == b.draws && a.startDate == b.startDate && a.endDate == b.endDate &&
           a.settings == b.settings;
}

FilterCoverage computeCoverage(const CoverageInput& input) {
    static const DrawList none;
    return filterCoverage(input.draws ? *input.draws : none, input.startDate, input.endDate, input.settings);
}

double coverageShare(std::uint64_t kept, std::uint64_t total) {
    return total == 0 ? 0.0 : 100.0 * static_cast<double>(kept) / static_cast<double>(total);
}

std::vector<std::string> coverageLines(const FilterCoverage& coverage, const TGenerationSettings& s,
                                       const MessageTable& messages) {
    std::vector<std::string> lines;
    const auto line = [&](const std::string& name, std::uint64_t combinations, std::uint64_t draws) {
        lines.push_back(name + messages.Get(Msg::CoverageKeeps) +
                        formats::formatDecimal(coverageShare(combinations, coverage.combinations.total), 1) +
                        messages.Get(Msg::CoverageOfAll) +
                        formats::formatDecimal(coverageShare(draws, coverage.draws.total), 1) +
                        messages.Get(Msg::CoveragePercentOf) +
                        formats::formatInteger(static_cast<std::int64_t>(coverage.draws.total), true) +
                        messages.Get(Msg::CoverageRealDrawsKept));
    };
    for (std::size_t f = 0; f < RowFilterCount; ++f) {
        const RowFilterEntry& filter = RowFilterTable[f];
        if (filter.active(s))
            line(messages.Get(filter.message), coverage.combinations.kept[f], coverage.draws.kept[f]);
    }
    line(messages.Get(Msg::FiltersAll), coverage.combinations.allKept, coverage.draws.allKept);
    return lines;
}

std::vector<OddsRow> ticketOddsRows(const TForm1& form) {
    std::vector<OddsRow> rows;
    for (int r = 1; r <= TicketRows; ++r) {
        const RowTexts texts = form.rowTexts(r);
        std::array<int, 5> numbers{};
        bool whole = true;
        for (std::size_t k = 0; k < 5 && whole; ++k) {
            const auto n = formats::parseWholeNumber(texts[k]);
            whole = n.has_value();
            numbers[k] = n.value_or(0);
        }
        const auto powerball = formats::parseWholeNumber(texts[5]);
        if (!whole || !powerball) continue;
        if (const auto row = makeOddsRow(numbers, *powerball)) rows.push_back(*row);
    }
    return rows;
}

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

} // namespace tarvik::app
