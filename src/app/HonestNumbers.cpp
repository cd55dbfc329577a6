// What the settings keep of the game and of the real draws, and the odds of the ticket.
#include "app/HonestNumbers.h"

#include "app/GameSession.h"
#include "app/SettingsControls.h"
#include "app/TForm1.h"
#include "draws/FileError.h"
#include "games/ExpectedValue.h"
#include "games/GameHistory.h"
#include "games/GameSimilarity.h"
#include "games/Popularity.h"
#include "games/PrizeTable.h"
#include "i18n/Formats.h"

#include <cmath>

namespace tarvik::app {

CoverageInput coverageInput(TForm1& form) {
    CoverageInput input;
    // One shared empty list, so two inputs taken without a draw file hold the same pointer and
    // compare equal; a fresh empty list each call would look like a change and force a recount.
    static const auto noDraws = std::make_shared<const DrawList>(); // the same each time: equal inputs
    // A snapshot is taken only when the draw file exists.
    input.draws = form.draws().exists() ? form.draws().snapshot() : noDraws;
    input.startDate = form.Controls.value("DateTimePicker2");
    input.endDate = form.Controls.value("DateTimePicker1");
    input.settings = readGenerationSettings(form.Controls);
    return input;
}

bool sameCoverageInput(const CoverageInput& a, const CoverageInput& b) {
    // The draws are compared by shared_ptr identity, not by contents, so a new snapshot counts as
    // a change even if it holds the same draws.
    return a.draws == b.draws && a.startDate == b.startDate && a.endDate == b.endDate &&
           a.settings == b.settings;
}

FilterCoverage computeCoverage(const CoverageInput& input, std::stop_token stop) {
    // A null draws pointer is counted against this empty list, so a default CoverageInput still
    // computes.
    static const DrawList none;
    return filterCoverage(input.draws ? *input.draws : none, input.startDate, input.endDate, input.settings,
                          std::move(stop));
}

double coverageShare(std::uint64_t kept, std::uint64_t total) {
    // For example, 182 kept of 1000 gives 18.2; a total of 0 gives 0 instead of dividing by zero.
    return total == 0 ? 0.0 : 100.0 * static_cast<double>(kept) / static_cast<double>(total);
}

std::vector<std::string> coverageLines(const FilterCoverage& coverage, const TGenerationSettings& s,
                                       const MessageTable& messages) {
    std::vector<std::string> lines;
    // Each line joins the name, the share of all combinations kept, the share of real draws kept
    // and the number of real draws, with the message fragments between them.
    const auto line = [&](const std::string& name, std::uint64_t combinations, std::uint64_t draws) {
        lines.push_back(name + messages.Get(Msg::CoverageKeeps) +
                        formats::formatDecimal(coverageShare(combinations, coverage.combinations.total), 1) +
                        messages.Get(Msg::CoverageOfAll) +
                        formats::formatDecimal(coverageShare(draws, coverage.draws.total), 1) +
                        messages.Get(Msg::CoveragePercentOf) +
                        formats::formatInteger(static_cast<std::int64_t>(coverage.draws.total), true) +
                        messages.Get(Msg::CoverageRealDrawsKept));
    };
    // Only filters active in the settings get a line; the kept counts are indexed by the filter's
    // position in RowFilterTable.
    for (std::size_t f = 0; f < RowFilterCount; ++f) {
        const RowFilterEntry& filter = RowFilterTable[f];
        if (filter.active(s))
            line(messages.Get(filter.message), coverage.combinations.kept[f], coverage.draws.kept[f]);
    }
    // The closing line with the allKept counts is added even when no filter is active.
    line(messages.Get(Msg::FiltersAll), coverage.combinations.allKept, coverage.draws.allKept);
    return lines;
}

std::vector<OddsRow> ticketOddsRows(const TForm1& form) {
    std::array<RowTexts, TicketRows> rows;
    // rowTexts counts rows from 1, the array from 0.
    for (int r = 1; r <= TicketRows; ++r)
        rows[static_cast<std::size_t>(r - 1)] = form.rowTexts(r);
    return tarvik::ticketOddsRows(rows);
}

std::vector<std::string> ticketValueLines(const std::vector<OddsRow>& rows, const std::string& folder,
                                          const DrawList& draws, const MessageTable& messages) {
    if (rows.empty()) return {};
    const Game& game = originalGame();
    std::optional<GameDraw> last; // the newest sound draw, wherever the file keeps it
    // Every record is scanned, so the file's order does not matter; records with a non-finite date
    // or a game draw problem are skipped, and on equal dates the first one found stays.
    for (const TDrawRecord& record : draws)
        if (std::isfinite(record.Date) && !gameDrawProblem(game, gameDrawFromRecord(record)) &&
            (!last || gameDrawFromRecord(record).date > last->date))
            last = gameDrawFromRecord(record);
    std::vector<GameRow> gameRows;
    for (const OddsRow& row : rows)
        gameRows.push_back({{row.numbers.begin(), row.numbers.end()}, {row.powerball}});
    // Null when no record passed the checks.
    return gameTicketValueLines(game, gameRows, folder, last ? &*last : nullptr, messages);
}

std::string wheelBestKnownText(const MessageTable& messages, const WheelResult& search) {
    // Without a known best size the text is empty.
    if (!search.bestKnown) return {};
    std::string text = fillMessage(messages.Get(Msg::WheelBestKnown), {std::to_string(*search.bestKnown)});
    const auto rows = static_cast<double>(search.rows.size());
    // The gap appears only when the wheel found is larger; for example, 70 rows against a best
    // known 68 gives 100 * 2 / 68, shown as 2.9.
    if (rows > *search.bestKnown)
        text +=
            fillMessage(messages.Get(Msg::WheelBestKnownGap),
                        {formats::formatDecimal(100.0 * (rows - *search.bestKnown) / *search.bestKnown, 1)});
    return text;
}

std::vector<std::string> gameTicketValueLines(const Game& game, const std::vector<GameRow>& rows,
                                              const std::string& folder, const GameDraw* last,
                                              const MessageTable& messages) {
    if (rows.empty()) return {};
    // Only the newest era is priced.
    const GameEra& era = game.newestEra();
    PrizeTable table;
    try {
        table = prizeTable(folder, game, era);
    } catch (const FileError& e) {
        return {e.what()};
    }
    // Without a jackpot class there is nothing to price, so no lines at all.
    if (!table.jackpotClass()) return {}; // no prizes known (a player's game without a prizes file)
    std::vector<double> popularity;
    // Each row's popularity is taken against the newest draw, or against no draw when last is
    // null.
    for (const GameRow& row : rows)
        popularity.push_back(rowPopularity(era, row, last));
    // The jackpot and the rows sold both come from the prize table.
    const TicketValue value = ticketValue(era, table, table.jackpot, table.sales, popularity);
    const auto money = [](double amount) { return formats::formatDecimal(amount, 2, true); };
    const auto whole = [](double amount) {
        return formats::formatInteger(static_cast<std::int64_t>(std::llround(amount)), true);
    };
    std::vector<std::string> lines = {fillMessage(
        messages.Get(Msg::ValueTicket), {std::to_string(rows.size()), money(value.cost),
                                         money(value.expected), whole(table.jackpot), whole(table.sales)})};
    if (value.breakEvenJackpot)
        lines.push_back(fillMessage(messages.Get(Msg::ValueBreakEven), {whole(*value.breakEvenJackpot)}));
    // The reference printed beside every row is the other-winners figure of a single row with
    // popularity 1.0.
    const double average = ticketValue(era, table, table.jackpot, table.sales, std::vector<double>{1.0})
                               .rows.front()
                               .otherWinners;
    // One line per row, numbered from 1, with popularity and the row's other-winners figure beside
    // the reference, all with two decimals.
    for (std::size_t r = 0; r < rows.size(); ++r)
        lines.push_back(fillMessage(messages.Get(Msg::ValueRowPopularity),
                                    {std::to_string(r + 1), formats::formatDecimal(popularity[r], 2),
                                     formats::formatDecimal(value.rows[r].otherWinners, 2),
                                     formats::formatDecimal(average, 2)}));
    return lines;
}

ChanceTexts chanceTexts(const MessageTable& m) {
    ChanceTexts t;
    t.title = m.Get(Msg::GameBacktestTitle);
    t.noDraw = m.Get(Msg::GameBacktestNoDraw);
    t.replayed = m.Get(Msg::GameBacktestDraws);
    t.heading = m.Get(Msg::ChanceBlockHeading);
    t.originalHeading = m.Get(Msg::ChanceOriginalHeading);
    t.tableHead = m.Get(Msg::ChanceTableHead);
    t.above = m.Get(Msg::ChanceAbove);
    t.below = m.Get(Msg::ChanceBelow);
    t.within = m.Get(Msg::ChanceWithin);
    t.anyPrize = m.Get(Msg::ChanceAnyPrize);
    t.range = m.Get(Msg::ChanceRange);
    t.nothingDrawn = m.Get(Msg::ChanceNothingDrawn);
    t.better = m.Get(Msg::ChanceBetter);
    t.worse = m.Get(Msg::ChanceWorse);
    t.same = m.Get(Msg::ChanceSame);
    t.warning = m.Get(Msg::ChanceWarning);
    return t;
}

RandomnessTexts randomnessTexts(const MessageTable& m) {
    RandomnessTexts t;
    t.tableHead = m.Get(Msg::RandomnessTableHead);
    t.datesScope = m.Get(Msg::RandomnessScope);
    t.tooFew = m.Get(Msg::RandomnessTooFew);
    t.nothing = m.Get(Msg::RandomnessNothing);
    t.oneStandsOut = m.Get(Msg::RandomnessOneStandsOut);
    t.severalStandOut = m.Get(Msg::RandomnessSeveralStandOut);
    // The conjunction is padded with a space on each side so it can join names directly.
    t.listAnd = " " + m.Get(Msg::ListAnd) + " ";
    // The keys are the identifiers of the randomness tests; each maps to its name in the messages'
    // language.
    t.testNames = {{"main-frequency", m.Get(Msg::RandomnessMainFrequency)},
                   {"bonus-frequency", m.Get(Msg::RandomnessBonusFrequency)},
                   {"bonus2-frequency", m.Get(Msg::RandomnessBonus2Frequency)},
                   {"gaps", m.Get(Msg::RandomnessGaps)},
                   {"cross-sums", m.Get(Msg::RandomnessCrossSums)}};
    // Dates use the shared date format, not the message table.
    t.date = [](std::int32_t day) { return formats::formatDate(day); };
    return t;
}

std::vector<std::string> randomnessReport(const Game& game, std::span<const GameDraw> draws,
                                          const MessageTable& messages) {
    const GameEra& era = game.newestEra();
    // Only draws belonging to the newest era are tested.
    const GameDrawList eraDraws = eraMatrixDraws(game, era, draws);
    // An era with no draws throws instead of returning an empty report.
    if (eraDraws.empty())
        throw std::runtime_error(fillMessage(messages.Get(Msg::GameNeedsDraws), {game.name}));
    // The title is followed by a blank line before the table.
    std::vector<std::string> lines = {fillMessage(messages.Get(Msg::RandomnessTitle), {game.name}), ""};
    const auto report =
        randomnessLines(era, eraDraws, testRandomness(era, eraDraws), randomnessTexts(messages));
    lines.insert(lines.end(), report.begin(), report.end());
    return lines;
}

} // namespace tarvik::app
