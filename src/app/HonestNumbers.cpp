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

FilterCoverage computeCoverage(const CoverageInput& input, std::stop_token stop) {
    static const DrawList none;
    return filterCoverage(input.draws ? *input.draws : none, input.startDate, input.endDate, input.settings,
                          std::move(stop));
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
    std::array<RowTexts, TicketRows> rows;
    for (int r = 1; r <= TicketRows; ++r)
        rows[static_cast<std::size_t>(r - 1)] = form.rowTexts(r);
    return tarvik::ticketOddsRows(rows);
}

} // namespace tarvik::app
