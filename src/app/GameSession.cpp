// The chosen game as the window shows it: its draws, ticket, check, odds, statistics and import.
#include "app/GameSession.h"

#include "app/HonestNumbers.h"
#include "app/ImportTexts.h"
#include "draws/DrawDate.h"
#include "draws/FileError.h"
#include "engine/DrawUpdate.h"
#include "games/GameHistory.h"
#include "games/Ledger.h"
#include "games/PrizeTable.h"
#include "i18n/Formats.h"

#include <algorithm>
#include <climits>

namespace tarvik::app {

namespace {

// A game's ticket is stored as one setting text, with rows split by ';' and fields by ','. For
// example, rows {1,2} and {3,""} become "1,2;3,".
constexpr char RowSeparator = ';';
constexpr char FieldSeparator = ',';

std::string count(std::size_t n) {
    return formats::formatInteger(static_cast<std::int64_t>(n), true);
}

// Empty parts are kept and there is always at least one part: "" gives {""}, and "1,,2" gives
// {"1","","2"}.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// Keeps at most the first two digits and drops every other character: "4a5" gives "45", "123"
// gives "12", and "x" gives "".
std::string digitsOf(const std::string& text) {
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9' && digits.size() < 2) digits += c;
    return digits;
}

// Bars X = first..last of the values (their index), in the series' own colour.
StatSeries barsOf(const std::vector<int>& values, int first, std::string title) {
    StatSeries series;
    // Starting at max(first, 0) keeps a negative first from indexing before the vector. With first
    // = 1, entry 0 gets no bar.
    for (int x = std::max(first, 0); x < static_cast<int>(values.size()); ++x)
        series.Bars.push_back({static_cast<double>(x),
                               static_cast<double>(values[static_cast<std::size_t>(x)]),
                               BarColour::SeriesColour});
    series.CategoryTitle = std::move(title);
    return series;
}

} // namespace

std::string gameTicketSettingName(const std::string& gameId) {
    return "GameTicket." + gameId;
}

std::string gameResultsSettingName(const std::string& gameId) {
    return "GameResults." + gameId;
}

GameSession::GameSession(std::filesystem::path folder, SettingsStore& settings, Clock& clock)
    : folder_(std::move(folder)), settings_(settings), clock_(clock) {}

const Game& GameSession::game() const {
    // An index past the catalog's end, which load sets when the game is not in the catalog, falls
    // back to the original game.
    return chosen_ < catalog_.games.size() ? catalog_.games[chosen_] : originalGame();
}

void GameSession::restore() {
    catalog_ = loadGameCatalog(folder_);
    const std::optional<std::string> stored = settings_.readText(GameSettingName);
    // A stored id that the catalog does not know, or no stored id at all, loads the original game.
    const Game* chosen = stored ? catalog_.find(*stored) : nullptr;
    load(chosen ? *chosen : originalGame());
}

void GameSession::choose(const std::string& id) {
    // The catalog is read only when it is still empty. An unknown id is replaced by the original
    // game's id before it is stored.
    if (catalog_.games.empty()) catalog_ = loadGameCatalog(folder_);
    const Game* chosen = catalog_.find(id);
    if (!chosen) chosen = &originalGame();
    settings_.writeText(GameSettingName, chosen->id);
    load(*chosen);
}

void GameSession::load(const Game& game) {
    const auto it = std::find_if(catalog_.games.begin(), catalog_.games.end(),
                                 [&](const Game& g) { return g.id == game.id; });
    // find_if returns end() for a game missing from the catalog, so chosen_ becomes the catalog's
    // size, which game() maps to the original game.
    chosen_ = static_cast<std::size_t>(it - catalog_.games.begin());
    // Everything is reset before the early return, so the original game leaves the draws, ticket,
    // statistics and results address empty here.
    draws_.clear();
    drawsShared_.reset();
    statistics_ = {};
    ticket_.clear();
    resultsAddress_.clear();
    if (isOriginal()) return; // the window model serves the original game

    const std::size_t width = static_cast<std::size_t>(mainFields() + bonusFields());
    ticket_.assign(GameTicketRows, std::vector<std::string>(width));
    if (const auto stored = settings_.readText(gameTicketSettingName(game.id))) {
        const auto rows = split(*stored, RowSeparator);
        // Stored rows beyond GameTicketRows and fields beyond the width are ignored, missing ones
        // stay empty, and each field passes through digitsOf.
        for (std::size_t r = 0; r < rows.size() && r < ticket_.size(); ++r) {
            const auto fields = split(rows[r], FieldSeparator);
            for (std::size_t f = 0; f < fields.size() && f < width; ++f)
                ticket_[r][f] = digitsOf(fields[f]);
        }
    }
    resultsAddress_ = settings_.readText(gameResultsSettingName(game.id)).value_or("");
    // readDraws goes through game(), so it must come after chosen_ is set.
    readDraws();
}

void GameSession::readDraws() {
    draws_ = readGameHistory(folder_, game(), clock_.today());
    // The shared list is a copy made after the read, so it holds the same draws as draws_.
    drawsShared_ = std::make_shared<const GameDrawList>(draws_);
    // The newest draw is shown after each read. With no draws, shown_ is 0 and shownDraw returns
    // null.
    shown_ = draws_.empty() ? 0 : draws_.size() - 1;
    const GameEra& era = game().newestEra();
    // The statistics cover the newest era from its first date, with INT32_MAX as an open upper
    // bound.
    statistics_ = gameStatistics(era, draws_, era.from, INT32_MAX);
}

const GameDraw* GameSession::shownDraw() const {
    return draws_.empty() ? nullptr : &draws_[shown_];
}

void GameSession::showFirst() {
    shown_ = 0;
}

void GameSession::showPrevious() {
    // Stepping clamps at both ends, so repeated steps past the first or last draw change nothing.
    if (shown_ > 0) --shown_;
}

void GameSession::showNext() {
    if (shown_ + 1 < draws_.size()) ++shown_;
}

void GameSession::showLast() {
    shown_ = draws_.empty() ? 0 : draws_.size() - 1;
}

void GameSession::showDate(std::int32_t date) {
    // upper_bound needs draws_ sorted by date. It finds the first draw after the date, and the one
    // before it is the last draw on or before that date. With dates 10, 20 and 30, date 25 shows
    // index 1 (20) and date 5 shows index 0.
    const auto after = std::upper_bound(draws_.begin(), draws_.end(), date,
                                        [](std::int32_t d, const GameDraw& draw) { return d < draw.date; });
    shown_ = after == draws_.begin() ? 0 : static_cast<std::size_t>(after - draws_.begin()) - 1;
}

int GameSession::mainFields() const {
    // The original game always reports 5 main fields and 1 bonus field.
    return isOriginal() ? 5 : game().newestEra().mainCount;
}

int GameSession::bonusFields() const {
    return isOriginal() ? 1 : game().newestEra().pickedBonusCount();
}

const std::string& GameSession::field(int row, int index) const {
    static const std::string none;
    // Out-of-range rows or indexes get a reference to a static empty string, so the caller always
    // receives a valid reference.
    if (row < 0 || row >= static_cast<int>(ticket_.size())) return none;
    const auto& fields = ticket_[static_cast<std::size_t>(row)];
    return index >= 0 && index < static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(index)]
                                                                 : none;
}

void GameSession::setField(int row, int index, const std::string& text) {
    if (row < 0 || row >= static_cast<int>(ticket_.size())) return;
    auto& fields = ticket_[static_cast<std::size_t>(row)];
    if (index < 0 || index >= static_cast<int>(fields.size())) return;
    const std::string digits = digitsOf(text);
    // An unchanged value writes nothing, so the settings are saved only on a real change.
    if (fields[static_cast<std::size_t>(index)] == digits) return;
    fields[static_cast<std::size_t>(index)] = digits;
    saveTicket();
}

void GameSession::clearTicket() {
    // Fields are emptied but kept, so the ticket keeps its shape and saves as separators only.
    for (auto& fields : ticket_)
        std::fill(fields.begin(), fields.end(), std::string());
    saveTicket();
}

void GameSession::saveTicket() {
    std::string text;
    for (std::size_t r = 0; r < ticket_.size(); ++r) {
        if (r > 0) text += RowSeparator;
        for (std::size_t f = 0; f < ticket_[r].size(); ++f)
            text += (f > 0 ? std::string(1, FieldSeparator) : std::string()) + ticket_[r][f];
    }
    settings_.writeText(gameTicketSettingName(game().id), text);
}

bool GameSession::shownDrawOfAnotherEra() const {
    const GameDraw* draw = shownDraw();
    // A draw whose date falls in no era (eraOn gives null) also counts as another era.
    return draw && game().eraOn(draw->date) != &game().newestEra();
}

GameRowState GameSession::rowState(int row, const MessageTable& messages) const {
    GameRowState state;
    if (row < 0 || row >= static_cast<int>(ticket_.size())) return state;
    std::string text;
    for (const std::string& f : ticket_[static_cast<std::size_t>(row)])
        if (!f.empty()) text += (text.empty() ? "" : " ") + f;
    if (text.empty()) return state;
    const GameEra& era = game().newestEra();
    GameRowParse parsed = parseGameRow(era, text, messages);
    if (!parsed.row) {
        state.problem = parsed.problem;
        return state;
    }
    state.row = std::move(parsed.row);
    // The row is checked only against a shown draw of the newest era, because the row was parsed
    // by that era's rules.
    if (const GameDraw* draw = shownDraw(); draw && !shownDrawOfAnotherEra()) {
        state.check = checkGameRow(era, *state.row, *draw);
        state.hitClass = gameHitClassName(era, state.check->hits);
    }
    return state;
}

std::vector<GameRow> GameSession::ticketRows() const {
    std::vector<GameRow> rows;
    for (int r = 0; r < static_cast<int>(ticket_.size()); ++r)
        if (GameRowState state = rowState(r); state.row) rows.push_back(std::move(*state.row));
    return rows;
}

std::vector<std::string> GameSession::oddsLines(const MessageTable& messages) const {
    const std::vector<GameRow> rows = ticketRows();
    if (rows.empty()) return {};
    const GameEra& era = game().newestEra();
    PrizeTable table;
    // If the prizes file is damaged, the table stays default-built and the odds are still computed
    // from the classes.
    try {
        table = prizeTable(folder_, game(), era);
    } catch (const FileError&) {
        // The value lines beside the odds name the damaged prizes file; the odds go by the classes.
    }
    const bool divisions = !prizeDivisions(table).empty();
    const GameTicketOdds odds = divisionOdds(era, table, rows);
    std::vector<std::string> lines = {
        messages.Get(Msg::OddsHeading) + std::to_string(rows.size()) +
        (odds.independent ? messages.Get(Msg::OddsIndependent) : std::string())};
    for (std::size_t i = 0; i < odds.classes.size(); ++i) {
        const GameClassOdds& c = odds.classes[i];
        const auto x = c.oneIn();
        const std::string classes = divisionClassesText(era, c, isOriginal());
        lines.push_back(
            (divisions ? fillMessage(messages.Get(Msg::OddsDivision), {std::to_string(i + 1), classes})
                       : classes) +
            "\t" +
            (x ? messages.Get(Msg::OddsOneIn) + formats::formatInteger(static_cast<std::int64_t>(*x), true)
               : messages.Get(Msg::OddsNever)));
    }
    return lines;
}

std::vector<std::string> GameSession::valueLines(const MessageTable& messages) const {
    return gameTicketValueLines(game(), ticketRows(), folder_.string(),
                                draws_.empty() ? nullptr : &draws_.back(), messages);
}

std::vector<GameChart> GameSession::charts(const MessageTable& messages) const {
    std::vector<GameChart> charts;
    if (isOriginal()) return charts;
    const GameEra& era = game().newestEra();
    const std::string draws = count(statistics_.draws);
    const std::string since = formats::formatDate(era.from);
    charts.push_back(
        {messages.Get(Msg::GameMainNumbers),
         barsOf(statistics_.mainFrequency, 1,
                fillMessage(messages.Get(Msg::GameMainFrequencyTitle), {eraText(era), draws, since}))});
    // Pools and their frequencies are paired up to the shorter of the two lists. Same-drum pools
    // start at bar 1, and other pools at their own lowest number.
    for (std::size_t p = 0; p < era.bonus.size() && p < statistics_.bonusFrequency.size(); ++p) {
        const BonusPool& pool = era.bonus[p];
        charts.push_back({pool.name, barsOf(statistics_.bonusFrequency[p], pool.sameDrum ? 1 : pool.low,
                                            fillMessage(messages.Get(Msg::GamePoolFrequencyTitle),
                                                        {pool.name, draws, since}))});
    }
    charts.push_back({messages.Get(Msg::GameOverdue),
                      barsOf(statistics_.mainOverdue, 1,
                             fillMessage(messages.Get(Msg::GameOverdueTitle), {draws, since}))});
    StatSeries sums;
    for (const auto& [sum, n] : statistics_.crossSums)
        sums.Bars.push_back({static_cast<double>(sum), static_cast<double>(n), BarColour::SeriesColour});
    sums.CategoryTitle = fillMessage(messages.Get(Msg::GameCrossSumsTitle), {draws, since});
    charts.push_back({messages.Get(Msg::GameCrossSums), std::move(sums)});
    return charts;
}

ResultImport GameSession::readImport(const std::filesystem::path& file) const {
    ResultImportOptions options;
    options.latestDate = clock_.today();
    return readResultFile(game(), file, options);
}

ResultImport GameSession::readTypedDraw(const std::string& text) const {
    std::vector<std::string> words;
    std::string word;
    // Words break at a space, tab, comma, '+' or ';'. The appended space flushes the last word.
    for (const char c : text + " ") {
        if (c == ' ' || c == '\t' || c == ',' || c == '+' || c == ';') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    const GameEra* era = &game().newestEra();
    // The era whose date matches an ISO date in the first word sets the columns. Otherwise, or
    // when no era is on that date, the newest era does.
    if (!words.empty())
        if (const auto date = parseIsoDate(words.front()))
            if (const GameEra* on = game().eraOn(*date)) era = on;
    // A one-row CSV is built from the words so the file parser checks them. For an era of 5 main
    // and 2 bonus numbers, the header is "date,n1,n2,n3,n4,n5,b1,b2".
    std::string csv = "date";
    for (int i = 1; i <= era->mainCount; ++i)
        csv += ",n" + std::to_string(i);
    for (int i = 1; i <= era->bonusCount(); ++i)
        csv += ",b" + std::to_string(i);
    csv += "\n";
    for (std::size_t i = 0; i < words.size(); ++i)
        csv += (i == 0 ? "" : ",") + words[i];
    ResultImportOptions options;
    options.latestDate = clock_.today();
    return parseResultFile(game(), csv + "\n", options);
}

std::string GameSession::typedDrawProblem(const ResultImport& result, const MessageTable& messages) const {
    // With nothing refused, an empty result gets the empty-entry message and an accepted draw gets
    // the empty string.
    if (result.refused.empty())
        return result.draws.empty() ? messages.Get(Msg::GameEnterDrawEmpty) : std::string();
    // The reason alone: the typed line is the file's second line, which the player never saw.
    std::string reason = resultRefusalText(result.refused.front(), messages);
    return fillMessage(messages.Get(Msg::GameEnterDrawRefused), {reason});
}

std::vector<std::string> GameSession::importPreview(const ResultImport& result,
                                                    const MessageTable& messages) const {
    std::vector<std::string> lines = {
        fillMessage(messages.Get(Msg::GameImportFormat),
                    {resultLayoutText(result.layout, messages), resultColumnsText(result, messages)})};
    std::string perEra;
    // Era counts are paired with the game's eras up to the shorter list.
    for (std::size_t e = 0; e < result.perEra.size() && e < game().eras.size(); ++e) {
        if (!perEra.empty()) perEra += ", ";
        perEra += eraText(game().eras[e]) + " " + count(result.perEra[e]);
    }
    lines.push_back(fillMessage(messages.Get(Msg::GameImportAccepted), {count(result.draws.size()), perEra}));
    for (const std::string& line : resultPreview(result, ResultPreviewLines, messages))
        lines.push_back("  " + line);
    lines.push_back(fillMessage(messages.Get(Msg::GameImportRefused), {count(result.refusedCount)}));
    for (const ResultRefusal& refusal : result.refused)
        lines.push_back("  " + resultRefusalLine(refusal, messages));
    return lines;
}

bool GameSession::mayStore(const ResultImport& result, GameImportChoice choice) {
    // An import without draws is never stored. Refused rows allow storing only when the player
    // chose StoreWithoutRefused.
    if (result.draws.empty()) return false;
    return result.refusedCount == 0 || choice == GameImportChoice::StoreWithoutRefused;
}

std::optional<GameMerge> GameSession::storeImport(const ResultImport& result, GameImportChoice choice) {
    if (isOriginal() || !mayStore(result, choice)) return std::nullopt;
    GameMerge merge;
    // The callback gives back no list when nothing was added and the merged list otherwise. merge
    // is captured by reference so the counts outlive the call.
    modifyGameHistory(folder_, game(), [&](const GameDrawList& stored) -> std::optional<GameDrawList> {
        merge = mergeGameDraws(stored, result);
        if (merge.added == 0) return std::nullopt;
        return merge.merged;
    });
    // The draws are read again even when nothing was added.
    readDraws();
    if (merge.added > 0) checkLedger(folder_, game(), clock_.today()); // as after an update
    return merge;
}

std::string GameSession::mergeSummary(const GameMerge& merge, const MessageTable& messages) const {
    std::string text =
        fillMessage(messages.Get(Msg::GameImportResult),
                    {count(merge.added), count(merge.alreadyPresent), count(merge.conflicts.size())});
    for (const ResultRefusal& conflict : merge.conflicts)
        text += "\n" + resultRefusalLine(conflict, messages);
    return text;
}

void GameSession::setResultsAddress(const std::string& address) {
    // The original game keeps no address here, and an unchanged address writes no setting.
    if (isOriginal() || address == resultsAddress_) return;
    resultsAddress_ = address;
    settings_.writeText(gameResultsSettingName(game().id), address);
}

GameUpdateResult GameSession::update(GameUpdateInput input, HttpClient& http) {
    // The address and date given in input are always replaced by the session's own.
    input.address = resultsAddress_;
    input.today = clock_.today();
    GameUpdateResult result = updateGameDraws(folder_, game(), input, http);
    if (result.stored) {
        readDraws();
        checkLedger(folder_, game(), clock_.today()); // the rows played are checked against the new draws
    }
    return result;
}

namespace {

// Why nothing was fetched, in the language of the messages where the cause is known.
std::string updateFailureText(const GameUpdateFailure& failure, const MessageTable& messages) {
    // Only a failure with neither an address nor a cause means no address was set.
    if (failure.address.empty() && !failure.cause) return messages.Get(Msg::GameUpdateNoAddress);
    std::string cause;
    // A BodyTooLarge cause falls through to the server's status line or the client's text.
    if (failure.cause && failure.cause->kind != HttpFailureKind::BodyTooLarge) {
        cause = httpFailureText(*failure.cause, messages);
    } else if (!failure.statusLine.empty()) {
        cause = fillMessage(messages.Get(Msg::GameUpdateServerAnswered), {failure.statusLine});
    } else {
        // The client's own words after the address ("Cannot fetch "…": …").
        const std::string frame = "\"" + failure.address + "\": ";
        const auto at = failure.text.find(frame);
        cause = at == std::string::npos ? failure.text : failure.text.substr(at + frame.size());
        // The client's proxy suffix is cut only when the proxy is known, because the line below
        // appends it in the messages' language.
        if (const auto proxy = cause.rfind(" (through the proxy");
            !failure.proxy.empty() && proxy != std::string::npos)
            cause.erase(proxy);
    }
    if (!failure.proxy.empty()) cause += messages.Get(Msg::UpdateViaProxy) + "\"" + failure.proxy + "\"";
    return fillMessage(messages.Get(Msg::GameUpdateFailed), {failure.address, cause});
}

} // namespace

std::string GameSession::updateSummary(const GameUpdateResult& result, const MessageTable& messages) const {
    if (result.failure) {
        const auto& cause = result.failure->cause;
        // A cancelled request produces no message.
        if (cause && cause->kind == HttpFailureKind::Cancelled) return {}; // the user stopped it
        return updateFailureText(*result.failure, messages);
    }
    const std::size_t refused = result.import.refusedCount;
    if (refused > 0 || !result.conflicts.empty()) {
        std::string text = fillMessage(messages.Get(Msg::GameUpdateNothingStored),
                                       {count(refused), count(result.conflicts.size())});
        // Each list shows at most 10 lines and ends in "…" when more exist. For example, 14
        // refused rows show 10 lines and "…".
        constexpr std::size_t Shown = 10; // the first lines of each kind; the preview of an import shows all
        const auto listed = [&](const std::vector<ResultRefusal>& lines, std::size_t total) {
            for (std::size_t i = 0; i < lines.size() && i < Shown; ++i)
                text += "\n" + resultRefusalLine(lines[i], messages);
            if (total > std::min(lines.size(), Shown)) text += "\n…";
        };
        listed(result.import.refused, refused);
        listed(result.conflicts, result.conflicts.size());
        return text;
    }
    // Reached only when nothing was refused and there were no conflicts.
    if (result.stored)
        return fillMessage(messages.Get(Msg::GameUpdateAdded),
                           {count(result.added), count(result.alreadyPresent)});
    return fillMessage(messages.Get(Msg::GameUpdateNothingNew), {count(result.alreadyPresent)});
}

std::string eraDescription(const GameEra& era, const MessageTable& messages) {
    std::string text = fillMessage(
        messages.Get(Msg::GameEraMain),
        {formats::formatDate(era.from), std::to_string(era.mainCount), std::to_string(era.mainHigh)});
    for (const BonusPool& pool : era.bonus) {
        // A pool starting at 1 shows only its highest number: 1..20 gives "20", while 5..20 gives
        // "5..20". Same-drum pools are described without a range.
        const std::string range = pool.low == 1 ? std::to_string(pool.high)
                                                : std::to_string(pool.low) + ".." + std::to_string(pool.high);
        text += ' ';
        text += pool.sameDrum ? fillMessage(messages.Get(Msg::GameEraBonusSame),
                                            {std::to_string(pool.count), pool.name})
                              : fillMessage(messages.Get(Msg::GameEraBonusDrum),
                                            {std::to_string(pool.count), range, pool.name});
    }
    return text;
}

std::string shownGameDrawText(const GameDraw& draw) {
    std::string text = formats::formatDate(draw.date) + "  ";
    for (const std::uint8_t n : draw.mainNumbers())
        text += ' ' + std::to_string(n);
    // The '+' is written only when the draw has bonus numbers.
    if (draw.bonusCount > 0) text += "  +";
    for (const std::uint8_t n : draw.bonusNumbers())
        text += ' ' + std::to_string(n);
    return text;
}

std::vector<std::string> GameSession::historyLines(const MessageTable& messages) const {
    std::vector<std::string> lines{fillMessage(messages.Get(Msg::GameDrawsStored), {count(draws_.size())}),
                                   fillMessage(messages.Get(Msg::GameEras), {std::string()})};
    // The eras heading is filled with an empty value, so its trailing spaces are trimmed.
    while (!lines.back().empty() && lines.back().back() == ' ')
        lines.back().pop_back();
    // Each era on a line of its own, the newest last, as the draws run.
    for (const GameEra& era : game().eras)
        lines.push_back("    " + eraDescription(era, messages));
    return lines;
}

} // namespace tarvik::app
