// The chosen game's computation, filter coverage, wheels and analyses as the window shows them;
// each runs the same engine and domain functions as the command line's `--game ID` commands.
#include "app/GameSession.h"
#include "app/HonestNumbers.h"
#include "draws/DrawDate.h"
#include "engine/GameBacktest.h"
#include "games/GameSimilarity.h"
#include "i18n/Formats.h"

#include <algorithm>
#include <stdexcept>

namespace tarvik::app {

namespace {

// Passes the unsigned count to formatInteger as a signed 64-bit value, with its second argument
// set to true.
std::string count(std::uint64_t n) {
    return formats::formatInteger(static_cast<std::int64_t>(n), true);
}

// Gives the kept share as a percentage with one decimal. A total of zero yields 0 instead of
// dividing by zero. For example, 1 kept of 3 gives 33.3.
std::string share(std::uint64_t kept, std::uint64_t total) {
    return formats::formatDecimal(
        total == 0 ? 0.0 : 100.0 * static_cast<double>(kept) / static_cast<double>(total), 1);
}

// The whole numbers of a text, separated by blanks, commas or semicolons; nothing when a word is
// no number.
std::optional<std::vector<int>> numbersOf(const std::string& text) {
    // Any character other than a blank, comma, semicolon or tab becomes part of a word, so "+" or
    // "-" makes the word unparsable and the whole text yields nullopt. An empty text yields an
    // empty vector, not nullopt.
    std::vector<int> numbers;
    std::string word;
    // Parses the pending word, clears it and appends the number. Runs of separators leave the word
    // empty and are skipped, and a value outside 0 to 999 fails the whole text.
    const auto flush = [&]() -> bool {
        if (word.empty()) return true;
        const auto n = formats::parseWholeNumber(word);
        word.clear();
        if (!n || *n < 0 || *n > 999) return false;
        numbers.push_back(static_cast<int>(*n));
        return true;
    };
    for (const char c : text) {
        if (c == ' ' || c == ',' || c == ';' || c == '\t') {
            if (!flush()) return std::nullopt;
        } else {
            word += c;
        }
    }
    // The last word has no separator after it, so it is flushed here.
    if (!flush()) return std::nullopt;
    return numbers;
}

// The value a filter has for the matrix, as the computation page shows it beside its name.
std::string filterValue(RowFilter filter, const GameFilterSettings& s, const MessageTable& messages) {
    // Each helper puts a fixed sign and a blank in front of the number.
    const auto atMost = [](int n) { return "\xe2\x89\xa4 " + std::to_string(n); };
    const auto atLeast = [](int n) { return "\xe2\x89\xa5 " + std::to_string(n); };
    switch (filter) {
    case RowFilter::CrossSum:
        // Shows the cross sum's minimum and maximum joined by a separator.
        return std::to_string(s.crossSumMin) + " \xe2\x80\x93 " + std::to_string(s.crossSumMax);
    case RowFilter::LastDraw:
        // Entries 0, 1 and 2 of maxRecent belong to the last, second last and third last draw.
        return atMost(s.maxRecent[0]);
    case RowFilter::SecondLastDraw:
        return atMost(s.maxRecent[1]);
    case RowFilter::ThirdLastDraw:
        return atMost(s.maxRecent[2]);
    case RowFilter::Even:
        return atLeast(s.minEven);
    case RowFilter::Odd:
        return atLeast(s.minOdd);
    case RowFilter::Primes:
        return atLeast(s.minPrimes);
    case RowFilter::History:
        return "< " + std::to_string(s.historyHitSize);
    case RowFilter::RecentDraws:
        return fillMessage(messages.Get(Msg::GameFilterRecentValue),
                           {std::to_string(s.recentHitSize), std::to_string(s.recentDraws)});
    // Filters not listed show no value beside their name.
    default:
        return {};
    }
}

} // namespace

// Picks the era in force on the newest draw's date. It falls back to the newest era when there are
// no draws or when eraOn finds none for that date.
const GameEra& GameSession::computationEra() const {
    if (draws_.empty()) return game().newestEra();
    const GameEra* era = game().eraOn(draws_.back().date);
    return era ? *era : game().newestEra();
}

void GameSession::requireDraws(const MessageTable& messages) const {
    if (draws_.empty())
        throw std::runtime_error(fillMessage(messages.Get(Msg::GameNeedsDraws), {game().name}));
}

// Requires draws even when the date would match an era, so backtest and similarity fail on an
// empty history.
const GameEra& GameSession::eraOnOrThrow(std::int32_t date, const MessageTable& messages) const {
    requireDraws(messages);
    if (const GameEra* era = game().eraOn(date)) return *era;
    // A date before every era is served by the first era, which holds the earliest draws.
    return game().eras.front(); // a date before the first matrix: its first draws
}

GameComputationResult GameSession::computeTicket(const GameComputeSettings& settings, std::uint32_t seed,
                                                 GameComputationEvents& events,
                                                 const MessageTable& messages) {
    // Must come first: draws_.back() below would be invalid on an empty list.
    requireDraws(messages);
    const GameEra& era = computationEra();
    // Covers the era's draws from its start up to the newest draw.
    const GameComputationInput input{era,
                                     draws_,
                                     era.from,
                                     draws_.back().date,
                                     settings.settings,
                                     settings.rowsToCompute,
                                     settings.runLimit};
    // The generator's seed is the one passed in.
    RandomGenerator rng;
    rng.seed = seed;
    GameComputationResult result = computeGameTicket(input, rng, events);
    // The ticket's fields follow the newest era. The rows are written into it only when the
    // computation era is that same era object, compared by address. Otherwise the result is
    // returned without touching the ticket.
    if (&era == &game().newestEra()) putIntoTicket(result.rows);
    return result;
}

// Every row is cleared first; rows beyond the given ones stay empty. Main numbers fill the fields
// from the left, then bonus numbers, and numbers past the row's field count are dropped. For
// example, a row of 5 main numbers and 1 bonus in 6 fields fills fields 0 to 4 and field 5. The
// ticket is then stored.
void GameSession::putIntoTicket(const std::vector<GameRow>& rows) {
    for (std::size_t r = 0; r < ticket_.size(); ++r) {
        auto& fields = ticket_[r];
        std::fill(fields.begin(), fields.end(), std::string());
        if (r >= rows.size()) continue;
        std::size_t f = 0;
        for (const int n : rows[r].main)
            if (f < fields.size()) fields[f++] = std::to_string(n);
        for (const int n : rows[r].bonus)
            if (f < fields.size()) fields[f++] = std::to_string(n);
    }
    saveTicket();
}

std::vector<GameFilterLine> GameSession::filterLines(const TGenerationSettings& settings,
                                                     const MessageTable& messages) const {
    const GameEra& era = computationEra();
    const GameFilterSettings s = gameFilterSettings(era, settings);
    const std::vector<GameFilterRule> rules = gameFilterRules(era);
    std::vector<GameFilterLine> lines;
    std::string overlap;
    // The maximum limit comes first. The minimum is appended after a comma when both are set, or
    // stands alone when only it is set.
    if (s.limitMaxOverlap) overlap = "\xe2\x89\xa4 " + std::to_string(s.maxOverlap);
    if (s.limitMinOverlap)
        overlap +=
            (overlap.empty() ? "" : ", ") + std::string("\xe2\x89\xa5 ") + std::to_string(s.minOverlap);
    // The overlap line comes first; its on state follows only limitMaxOverlap.
    lines.push_back({messages.Get(Msg::GameFilterOverlap), "CheckBox3", s.limitMaxOverlap, overlap, {}});
    for (std::size_t f = 0; f < RowFilterCount; ++f) {
        const RowFilterEntry& entry = RowFilterTable[f];
        GameFilterLine line;
        line.name = messages.Get(entry.message);
        // Only controls named as check boxes are kept; the other filters get an empty control.
        const bool switched = entry.control.starts_with("CheckBox");
        line.control = switched ? std::string(entry.control) : std::string();
        // A filter the matrix cannot use still shows as on when the original settings switch it
        // on. Its offReason then explains why it has no effect.
        line.on = gameFilterActive(entry.id, s) || (!s.usable[f] && entry.active(settings));
        line.value = filterValue(entry.id, s, messages);
        const auto rule = std::find_if(rules.begin(), rules.end(),
                                       [&](const GameFilterRule& r) { return r.filter == entry.id; });
        // The reason is worded with the era's mainHigh and mainCount.
        if (rule != rules.end() && rule->offReason)
            line.offReason = fillMessage(messages.Get(Msg::GameFilterTooSmall),
                                         {std::to_string(era.mainHigh), std::to_string(era.mainCount)});
        lines.push_back(std::move(line));
    }
    // Not a filter of the matrix, but a rule of the search all the same.
    lines.push_back({messages.Get(Msg::AvoidPopularCaption),
                     "CheckBox32",
                     settings.avoidPopular,
                     std::to_string(settings.popularityLimit),
                     {}});
    return lines;
}

// Shares drawsShared_ rather than copying the draws. Since operator== compares the pointers, two
// inputs match only when they hold the same draw list object. With no draws, the range collapses
// to the era's start.
GameCoverageInput GameSession::coverageInput(const TGenerationSettings& settings) const {
    const GameEra& era = computationEra();
    return {era, drawsShared_, era.from, draws_.empty() ? era.from : draws_.back().date,
            gameFilterSettings(era, settings)};
}

std::optional<GameFilterCoverage> GameSession::computeCoverage(const GameCoverageInput& input,
                                                               std::stop_token stop) {
    // Keeps a reference valid when the input carries no draws.
    static const GameDrawList none;
    return gameFilterCoverage(input.era, input.draws ? *input.draws : none, input.from, input.to,
                              input.filters, std::move(stop));
}

std::vector<std::string> GameSession::coverageLines(const GameFilterCoverage& coverage,
                                                    const MessageTable& messages) {
    std::vector<std::string> lines;
    // Each line gives the combinations kept out of all, their share, then the draws kept out of
    // all and their share.
    const auto line = [&](const std::string& name, std::uint64_t combinations, std::uint64_t draws) {
        lines.push_back(fillMessage(messages.Get(Msg::GameCoverageLine),
                                    {name, count(combinations), count(coverage.combinations),
                                     share(combinations, coverage.combinations), count(draws),
                                     count(coverage.draws), share(draws, coverage.draws)}));
    };
    // Only the filters the coverage marks active get a line; the line for all filters together
    // always closes the list.
    for (std::size_t f = 0; f < RowFilterCount; ++f)
        if (coverage.active[f])
            line(messages.Get(RowFilterTable[f].message), coverage.combinationsKept[f],
                 coverage.drawsKept[f]);
    line(messages.Get(Msg::FiltersAll), coverage.allCombinationsKept, coverage.allDrawsKept);
    return lines;
}

GameWheel GameSession::wheel(const std::string& numbers, const std::string& bonus, WheelClass guarantee,
                             const WheelOptions& search, const MessageTable& messages) const {
    // Wheels always use the newest era, not the computation era.
    const GameEra& era = game().newestEra();
    const auto problem = [&](const std::string& text) {
        return std::runtime_error(fillMessage(messages.Get(Msg::GameWheelProblem), {text}));
    };
    const auto mainNumbers = numbersOf(numbers);
    // Main numbers are parsed first, then bonus numbers. The text that fails is quoted in the
    // error, and the era's own checks run only when both parse.
    if (!mainNumbers) throw problem("\"" + numbers + "\"");
    const auto bonusNumbers = numbersOf(bonus);
    if (!bonusNumbers) throw problem("\"" + bonus + "\"");
    if (const auto why = gameWheelInputProblem(era, *mainNumbers, guarantee, *bonusNumbers, messages))
        throw problem(*why);
    return gameWheel(era, *mainNumbers, guarantee, *bonusNumbers, search);
}

std::vector<std::string> GameSession::wheelLines(const GameWheel& wheel, const MessageTable& messages) const {
    std::vector<std::string> lines;
    // The guarantee is shown as t, the message's separator, then m.
    const std::string guarantee = std::to_string(wheel.guarantee.t) + messages.Get(Msg::WheelClassSeparator) +
                                  std::to_string(wheel.guarantee.m);
    lines.push_back(fillMessage(messages.Get(Msg::GameWheelSummary),
                                {count(wheel.rows.size()),
                                 count(static_cast<std::uint64_t>(wheel.search.bound)), guarantee}) +
                    wheelBestKnownText(messages, wheel.search) +
                    messages.Get(wheel.search.verified ? Msg::WheelVerified : Msg::WheelNotVerified));
    if (!wheel.bonus.empty()) {
        std::string played;
        for (const int n : wheel.bonus)
            played += (played.empty() ? "" : " ") + std::to_string(n);
        lines.push_back(fillMessage(messages.Get(Msg::GameWheelPlays), {played}) +
                        (wheel.lowestBonus ? " " + messages.Get(Msg::GameWheelLowest) : std::string()));
    }
    // A blank line separates the summary from the rows. Each row is numbered from 1, and its bonus
    // numbers follow a "+".
    lines.emplace_back();
    for (std::size_t r = 0; r < wheel.rows.size(); ++r) {
        std::string row = std::to_string(r + 1) + "\t";
        for (const int n : wheel.rows[r].main)
            row += " " + std::to_string(n);
        if (!wheel.rows[r].bonus.empty()) row += "  +";
        for (const int n : wheel.rows[r].bonus)
            row += " " + std::to_string(n);
        lines.push_back(row);
    }
    return lines;
}

GameReport GameSession::backtest(std::int32_t from, std::uint32_t seed, const GameComputeSettings& settings,
                                 GameComputationEvents& events, const MessageTable& messages) const {
    // Throws without draws. A date before every era uses the first era.
    const GameEra& era = eraOnOrThrow(from, messages);
    GameBacktestInput input;
    input.era = era;
    input.draws = draws_;
    input.start = era.from;
    // A from earlier than the era's start is raised to it, so the replay never reaches into an
    // earlier matrix.
    input.from = std::max(from, era.from);
    input.settings = settings.settings;
    input.rowsToCompute = settings.rowsToCompute;
    input.runLimit = settings.runLimit;
    input.seed = seed;
    input.repetitions = settings.chanceRepetitions;
    // The replay runs once, here. The lambda keeps copies of the game, the era and the result, so
    // calling it again only words the report in the given messages.
    return [game = game(), era, backtest = replayGameSettings(input, events)](const MessageTable& texts) {
        return gameBacktestReport(game, era, backtest, chanceTexts(texts));
    };
}

GameReport GameSession::randomness(const MessageTable& messages) const {
    requireDraws(messages);
    // Copies the game and the whole draw list. randomnessReport runs on these each time the lambda
    // is called.
    return [game = game(), draws = draws_](const MessageTable& texts) {
        return randomnessReport(game, draws, texts);
    };
}

GameReport GameSession::similarity(std::int32_t from, int threshold, const MessageTable& messages) const {
    const GameEra& era = eraOnOrThrow(from, messages);
    // Fails when the era's draws are empty or all lie before from.
    const GameDrawList draws = eraMatrixDraws(game(), era, draws_);
    if (draws.empty() || draws.back().date < from)
        throw std::runtime_error(fillMessage(messages.Get(Msg::GameNeedsDraws), {game().name}));
    const std::int32_t earliest = draws.front().date;
    // Keeps the threshold between 1 and the era's main count. For example, 9 with 5 main numbers
    // gives 5, and 0 gives 1.
    const int shared = std::clamp(threshold, 1, era.mainCount);
    // compareGameDraws runs once, when the report is built; the lambda only words the stored
    // result.
    return [game = game(), era, similarity = compareGameDraws(era, draws, from, earliest, shared), earliest,
            shared](const MessageTable& texts) {
        return gameSimilarityReport(game, era, similarity, earliest, shared, texts);
    };
}

} // namespace tarvik::app
