// The prize tables of the built-in games and the player's changes to them.
#include "games/PrizeTable.h"

#include "draws/DrawDate.h"
#include "draws/FileError.h"
#include "games/GameCatalog.h"
#include "output/FileAccess.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace tarvik {

// A linear scan that returns the first class with those hits, or null when the table names none.
const PrizeClass* PrizeTable::find(const GameHitClass& hits) const {
    for (const PrizeClass& c : classes)
        if (c.hits == hits) return &c;
    return nullptr;
}

// Groups the classes by division number in order of first appearance, leaving out fixed classes of
// 0: 5+1 in division 1, then 5+0 and 4+1 in division 2, give [[5+1], [5+0, 4+1]].
std::vector<std::vector<GameHitClass>> prizeDivisions(const PrizeTable& table) {
    std::vector<int> order;
    std::vector<std::vector<GameHitClass>> divisions;
    for (const PrizeClass& c : table.classes) {
        if (c.kind == PrizeKind::Fixed && c.amount == 0) continue; // a class given 0 pays nothing
        const auto at = std::find(order.begin(), order.end(), c.division);
        if (at == order.end()) {
            order.push_back(c.division);
            divisions.push_back({c.hits});
        } else {
            divisions[static_cast<std::size_t>(at - order.begin())].push_back(c.hits);
        }
    }
    return divisions;
}

GameTicketOdds divisionOdds(const GameEra& era, const PrizeTable& table, std::span<const GameRow> rows) {
    const std::vector<std::vector<GameHitClass>> divisions = prizeDivisions(table);
    // A table with no paying class falls back to gameTicketOdds without divisions.
    return divisions.empty() ? gameTicketOdds(era, rows) : gameTicketOdds(era, rows, divisions);
}

std::string divisionClassesText(const GameEra& era, const GameClassOdds& odds, bool original) {
    std::string text;
    // The names are joined with ", " in the order of the odds' patterns.
    for (const GameHitClass& hits : odds.patterns)
        text += (text.empty() ? "" : ", ") + prizeClassName(era, hits, original);
    return text;
}

const PrizeClass* PrizeTable::jackpotClass() const {
    // Returns the first jackpot class; applyPrizeLine turns earlier jackpot classes into fixed
    // ones when a new jackpot is named.
    for (const PrizeClass& c : classes)
        if (c.kind == PrizeKind::Jackpot) return &c;
    return nullptr;
}

namespace {

std::size_t eraIndex(const Game& game, const GameEra& era) {
    for (std::size_t i = 0; i < game.eras.size(); ++i)
        if (game.eras[i] == era) return i;
    // Returns the number of eras when none compares equal, which builtInPrizeTable reads as not
    // found.
    return game.eras.size();
}

} // namespace

std::filesystem::path prizeFilePath(const std::filesystem::path& folder, const Game& game) {
    return folder / ("prizes." + game.id);
}

std::string prizeClassName(const GameEra& era, const GameHitClass& hits, bool original) {
    // In the original game's names, 3 main hits give "3", 3 with the bonus give "3+PB", and the
    // bonus alone gives "PB".
    if (!original) return gameHitClassName(era, hits);
    if (hits.bonus == 0) return std::to_string(hits.main);
    return hits.main == 0 ? "PB" : std::to_string(hits.main) + "+PB";
}

std::optional<GameHitClass> parsePrizeClassName(const GameEra& era, std::string_view name, bool original) {
    const int mostBonus = era.bonusCount();
    // Tries every pair of main hits 0..mainCount and bonus hits 0..bonusCount and returns the
    // first whose name matches; the original game also accepts its own names, so "3+PB" reads as 3
    // main and 1 bonus.
    for (int main = 0; main <= era.mainCount; ++main)
        for (int bonus = 0; bonus <= mostBonus; ++bonus) {
            const GameHitClass hits{main, bonus};
            if (name == gameHitClassName(era, hits) || (original && name == prizeClassName(era, hits, true)))
                return hits;
        }
    return std::nullopt;
}

double PrizeTable::fixedPrizeFactor() const {
    // Without multipliers, fixed prizes stand as written; otherwise the factor is the weighted
    // mean multiplier over the smallest, so 2:15 3:10 gives (30 + 30) / 25 = 2.4, which divided by
    // 2 is 1.2.
    if (multipliers.empty()) return 1;
    double weights = 0, sum = 0, smallest = multipliers.front().first;
    for (const auto& [factor, weight] : multipliers) {
        weights += weight;
        sum += factor * weight;
        smallest = std::min(smallest, factor);
    }
    return sum / weights / smallest;
}

namespace {

// The size limit passed to readBoundedFile for the player's prizes file.
constexpr std::size_t MaxPrizeFileBytes = 1u << 16;

std::optional<double> parseAmount(const std::string& text) {
    double value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // The whole text must be a number from 0 to 1e15; an empty text fails from_chars, and the
    // negated test also refuses NaN.
    if (error != std::errc() || end != last || !(value >= 0 && value <= 1e15)) return std::nullopt;
    return value;
}

// "multiplier 2:15 3:10 ...": each factor (1 or more) and its weight (more than 0).
std::optional<std::string> readMultipliers(const std::vector<std::string>& words, PrizeTable& table) {
    std::vector<std::pair<double, double>> multipliers;
    // Word 0 is the keyword; a single bad pair fails the line and leaves the table's multipliers
    // as they were, while a good line replaces them all.
    for (std::size_t w = 1; w < words.size(); ++w) {
        const auto colon = words[w].find(':');
        const auto factor =
            colon == std::string::npos ? std::nullopt : parseAmount(words[w].substr(0, colon));
        const auto weight =
            colon == std::string::npos ? std::nullopt : parseAmount(words[w].substr(colon + 1));
        if (!factor || !weight || *factor < 1 || *weight <= 0)
            return "multiplier needs FACTOR:WEIGHT pairs (2:15 3:10), factors from 1 and weights above 0";
        multipliers.emplace_back(*factor, *weight);
    }
    if (multipliers.empty()) return "multiplier needs FACTOR:WEIGHT pairs (2:15 3:10)";
    table.multipliers = std::move(multipliers);
    return std::nullopt;
}

// The prize of a class line's words after the names: "jackpot", or an amount and optionally its
// share of the pool ("pool" for a share the rules do not fix); nothing when they are neither.
std::optional<PrizeClass> prizeEntry(const std::vector<std::string>& words) {
    PrizeClass entry;
    // Four forms are read: NAME jackpot; NAME AMOUNT (fixed); NAME AMOUNT SHARE (a pool share when
    // SHARE is above 0, fixed at 0); and NAME AMOUNT pool (a pool share of 0).
    if (words.size() == 2 && words[1] == "jackpot") {
        entry.kind = PrizeKind::Jackpot;
        return entry;
    }
    const bool pooled = words.size() == 3 && words[2] == "pool";
    const auto amount = words.size() >= 2 && words.size() <= 3 ? parseAmount(words[1]) : std::nullopt;
    const auto share = words.size() == 3 && !pooled ? parseAmount(words[2]) : std::optional<double>(0);
    // A share above 1, or any word that does not read, refuses the whole entry.
    if (!amount || !share || *share > 1) return std::nullopt;
    entry.amount = *amount;
    entry.share = *share;
    entry.kind = *share > 0 || pooled ? PrizeKind::PoolShare : PrizeKind::Fixed;
    return entry;
}

// Gives the class the entry's prize. `division` joins it to a division of several classes; 0 keeps
// the division of a class the table has and gives a new one `fresh`.
void setPrizeClass(PrizeTable& table, const GameHitClass& hits, PrizeClass entry, int division, int fresh) {
    entry.hits = hits;
    auto same = std::find_if(table.classes.begin(), table.classes.end(),
                             [&](const PrizeClass& c) { return c.hits == hits; });
    // A class the table lacks is appended, joining the line's shared division when several were
    // named and otherwise taking fresh.
    if (same == table.classes.end()) {
        entry.division = division > 0 ? division : fresh;
        table.classes.push_back(entry);
        return;
    }
    // Re-pricing a pool-share class with a plain amount keeps it a pool share: for a class with
    // share 0.1, the line "4+1 50" keeps share 0.1 and sets the amount to 50.
    if (entry.kind != PrizeKind::Jackpot && entry.share == 0 && same->kind == PrizeKind::PoolShare) {
        entry.kind = PrizeKind::PoolShare; // a new typical amount keeps the class's share
        entry.share = same->share;
    }
    // A single-class line keeps the class's existing division; a line naming several classes moves
    // them all into one new division.
    entry.division = division > 0 ? division : same->division;
    *same = entry;
}

// Applies one line's words; the fault, or nothing.
std::optional<std::string> applyPrizeLine(const GameEra& era, const std::vector<std::string>& words,
                                          PrizeTable& table, bool original) {
    // Keywords are matched before class names, so source, price, payout, jackpot, sales and
    // multiplier lines never reach the class parser.
    const std::string& key = words[0];
    if (key == "source") {
        table.source.clear();
        // The rest of the line, joined by single spaces, replaces any earlier source.
        for (std::size_t w = 1; w < words.size(); ++w)
            table.source += (w > 1 ? " " : "") + words[w];
        return std::nullopt;
    }
    for (auto [name, field] : {std::pair{"price", &table.price}, std::pair{"payout", &table.payout},
                               std::pair{"jackpot", &table.jackpot}, std::pair{"sales", &table.sales}}) {
        if (key != name) continue;
        // The price may name its currency.
        const bool price = key == std::string("price");
        // Each keyword takes one amount, and only price may take a second word, its currency;
        // payout must be a fraction from 0 to 1.
        const bool fits = words.size() == 2 || (price && words.size() == 3);
        const auto value = fits ? parseAmount(words[1]) : std::nullopt;
        if (!value || (key == std::string("payout") && *value > 1))
            return key + " needs one amount" +
                   (key == std::string("payout") ? " from 0 to 1"
                    : price                      ? " (and its currency)"
                                                 : "");
        *field = *value;
        if (price && words.size() == 3) table.currency = words[2];
        return std::nullopt;
    }
    if (key == "multiplier") return readMultipliers(words, table);
    std::vector<GameHitClass> named;
    // The key is split at commas, each name is parsed, and duplicates are dropped, so "5+1,5+0"
    // names two classes; the loop runs while from <= key.size(), so the name after the last comma
    // is read too.
    for (std::size_t from = 0; from <= key.size();) {
        const std::size_t comma = std::min(key.find(',', from), key.size());
        const std::string name = key.substr(from, comma - from);
        const auto hits = parsePrizeClassName(era, name, original);
        if (!hits) return "\"" + name + "\" is no hit class of " + eraText(era);
        if (std::find(named.begin(), named.end(), *hits) == named.end()) named.push_back(*hits);
        from = comma + 1;
    }
    const auto entry = prizeEntry(words);
    if (!entry)
        return "a class needs \"jackpot\", or an amount and optionally its share of the pool (0..1, or "
               "\"pool\")";
    // Naming a jackpot class turns every jackpot class already in the table into a fixed one.
    if (entry->kind == PrizeKind::Jackpot)
        for (PrizeClass& c : table.classes)
            if (c.kind == PrizeKind::Jackpot) c.kind = PrizeKind::Fixed;
    // newest is the highest division in use; newest + 1 becomes the division of a multi-class
    // line, or of a single class the table does not yet hold.
    int newest = 0;
    for (const PrizeClass& c : table.classes)
        newest = std::max(newest, c.division);
    for (const GameHitClass& hits : named)
        setPrizeClass(table, hits, *entry, named.size() > 1 ? newest + 1 : 0, newest + 1);
    return std::nullopt;
}

// Each line's words, with its number, comments and blank lines left out.
std::vector<std::pair<int, std::vector<std::string>>> prizeLines(std::string_view text) {
    // Text from '#' to the end of the line is dropped and the rest is split on whitespace; numbers
    // count every line, blank ones too, so errors name the file's real line.
    std::vector<std::pair<int, std::vector<std::string>>> result;
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;)
            words.push_back(word);
        if (!words.empty()) result.emplace_back(number, std::move(words));
    }
    return result;
}

// A built-in table: the lines after the "era" line that names the era's first draw.
std::optional<PrizeTable> builtInTable(const GameEra& era, std::string_view text, const std::string& file,
                                       bool original) {
    // Each era line listing the era's first-draw date starts a fresh table, and any other era line
    // ends the section; lines before any matching era line are skipped, and with no match the
    // result is empty.
    std::optional<PrizeTable> table;
    bool inEra = false;
    for (const auto& [number, words] : prizeLines(text)) {
        if (words[0] == "era") {
            inEra = std::any_of(words.begin() + 1, words.end(),
                                [&](const std::string& date) { return parseIsoDate(date) == era.from; });
            if (inEra) table.emplace();
            continue;
        }
        if (!inEra) continue;
        if (auto fault = applyPrizeLine(era, words, *table, original))
            throw FileError(file, "read", "line " + std::to_string(number) + ": " + *fault);
    }
    return table;
}

} // namespace

// Lines apply in order onto the table given; the first faulty line throws, and the lines before it
// stay applied.
void applyPrizeFile(const GameEra& era, std::string_view text, const std::string& file, PrizeTable& table,
                    bool original) {
    for (const auto& [number, words] : prizeLines(text))
        if (auto fault = applyPrizeLine(era, words, table, original))
            throw FileError(file, "read", "line " + std::to_string(number) + ": " + *fault);
}

PrizeTable prizeTable(const std::filesystem::path& folder, const Game& game, const GameEra& era) {
    PrizeTable table = builtInPrizeTable(game, era).value_or(PrizeTable{});
    // A price of 0 means no built-in table gave one, so the game's own price and currency are used
    // and the source says that no table is known.
    if (table.price == 0) {
        table.price = game.price;
        table.currency = game.currency;
        table.source = "no published table known; the player's prizes file gives it";
    }
    const std::filesystem::path file = prizeFilePath(folder, game);
    std::error_code ec;
    // The player's file changes only the newest era's table, and only when the file exists.
    if (era == game.newestEra() && std::filesystem::exists(file, ec))
        applyPrizeFile(era, readBoundedFile(file, MaxPrizeFileBytes), file.string(), table,
                       game.isOriginal());
    return table;
}

std::optional<PrizeTable> builtInPrizeTable(const Game& game, const GameEra& era) {
    // A game with a file of its own, or an era not among the game's eras, has no built-in table.
    if (!game.file.empty() || eraIndex(game, era) == game.eras.size()) return std::nullopt;
    const std::string name = "prizes." + game.id;
    for (const BuiltInGameFile& file : builtInGameFiles()) {
        if (name != file.name) continue;
        // The shipped tables are checked by the tests; one that is not sound is a fault of the build.
        try {
            // A fault in a shipped table is raised as std::logic_error carrying the FileError's
            // message.
            return builtInTable(era, file.text, file.name, game.isOriginal());
        } catch (const FileError& error) {
            throw std::logic_error("built-in " + error.error().message());
        }
    }
    // When no built-in file has that name, there is no table.
    return std::nullopt;
}

} // namespace tarvik
