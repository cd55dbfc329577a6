// The prize tables of the built-in games and the player's changes to them.
#include "games/PrizeTable.h"

#include "draws/FileError.h"
#include "output/FileAccess.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace tarvik {

const PrizeClass* PrizeTable::find(const GameHitClass& hits) const {
    for (const PrizeClass& c : classes)
        if (c.hits == hits) return &c;
    return nullptr;
}

const PrizeClass* PrizeTable::jackpotClass() const {
    for (const PrizeClass& c : classes)
        if (c.kind == PrizeKind::Jackpot) return &c;
    return nullptr;
}

namespace {

PrizeClass jackpot(int main, int bonus) {
    return {{main, bonus}, PrizeKind::Jackpot, 0, 0};
}
PrizeClass fixed(int main, int bonus, double amount) {
    return {{main, bonus}, PrizeKind::Fixed, amount, 0};
}
PrizeClass pool(int main, int bonus, double amount, double share = 0) {
    return {{main, bonus}, PrizeKind::PoolShare, amount, share};
}

// The same prize for every count of supplementary numbers hit from `low` to `high`.
void supplementary(std::vector<PrizeClass>& classes, int main, int low, int high, double amount) {
    for (int s = low; s <= high; ++s)
        classes.push_back(pool(main, s, amount));
}

// Powerball (Australia) 1996-2013, the original game: Tattersall's Powerball rules, eight
// divisions paid from 60 % of sales; the amounts are typical of the dividends of its last years.
PrizeTable originalTable() {
    return {0.95,
            0.60,
            3'000'000,
            2'500'000,
            "AUD",
            "Tattersall's Powerball rules (divisions 1-8), typical dividends 2008-2013",
            {jackpot(5, 1), pool(5, 0, 60'000), pool(4, 1, 3'500), pool(4, 0, 150), pool(3, 1, 50),
             pool(2, 1, 20), pool(3, 0, 15), pool(1, 1, 10)}};
}

// Powerball (Australia), The Lott's game rules: 6 of 40 + 1 of 20 (eight divisions) from 2013, 7 of
// 35 + 1 of 20 (nine divisions) from 2018; 60 % of sales paid out; typical dividends.
PrizeTable auPowerballTable(std::size_t era) {
    if (era == 0)
        return {1.20,
                0.60,
                15'000'000,
                8'000'000,
                "AUD",
                "The Lott, Powerball game rules 2013 (divisions 1-8), typical dividends",
                {jackpot(6, 1), pool(6, 0, 100'000), pool(5, 1, 5'000), pool(5, 0, 300), pool(4, 1, 100),
                 pool(3, 1, 25), pool(4, 0, 30), pool(2, 1, 10)}};
    return {1.70,
            0.60,
            20'000'000,
            10'000'000,
            "AUD",
            "The Lott, Powerball game rules 2018 (divisions 1-9), typical dividends",
            {jackpot(7, 1), pool(7, 0, 200'000), pool(6, 1, 7'000), pool(6, 0, 900), pool(5, 1, 200),
             pool(5, 0, 45), pool(4, 1, 40), pool(3, 1, 15), pool(2, 1, 10)}};
}

// Oz Lotto, The Lott's game rules: 7 of 45 with two supplementary numbers from 2005, 7 of 47 with
// three from 2022 (seven divisions); 60 % of sales paid out; typical dividends.
PrizeTable ozLottoTable(std::size_t era) {
    const int supps = era == 0 ? 2 : 3;
    PrizeTable table{era == 0 ? 1.30 : 1.55,
                     0.60,
                     10'000'000,
                     10'000'000,
                     "AUD",
                     "The Lott, Oz Lotto game rules (divisions 1-7), typical dividends",
                     {}};
    auto& c = table.classes;
    c = {jackpot(7, 0), pool(6, 1, 30'000), pool(6, 0, 3'000)};
    supplementary(c, 5, 1, 2, 300); // five of seven leave two numbers to hit
    c.push_back(pool(5, 0, 50));
    supplementary(c, 4, 0, supps, 25);
    supplementary(c, 3, 1, supps, 15);
    return table;
}

// Saturday Lotto, The Lott's game rules: 6 of 45 with two supplementary numbers, six divisions
// (division 6: one or two numbers with both supplementary numbers); typical dividends.
PrizeTable saturdayLottoTable() {
    PrizeTable table{0.75,      0.60,
                     5'000'000, 15'000'000,
                     "AUD",     "The Lott, Saturday Lotto game rules (divisions 1-6), typical dividends",
                     {}};
    auto& c = table.classes;
    c = {jackpot(6, 0)};
    supplementary(c, 5, 1, 1, 5'000);
    c.push_back(pool(5, 0, 1'500));
    supplementary(c, 4, 0, 2, 30);
    supplementary(c, 3, 1, 2, 15);
    c.push_back(pool(2, 2, 12));
    c.push_back(pool(1, 2, 12));
    return table;
}

// Powerball (United States), the Multi-State Lottery Association's prize chart of each matrix:
// fixed prizes below the jackpot, about half of sales paid out.
PrizeTable usPowerballTable(std::size_t era) {
    const char* source = "Multi-State Lottery Association, Powerball prize chart";
    if (era == 0)
        return {1.00,
                0.50,
                40'000'000,
                15'000'000,
                "USD",
                source,
                {jackpot(5, 1), fixed(5, 0, 200'000), fixed(4, 1, 10'000), fixed(4, 0, 100), fixed(3, 1, 100),
                 fixed(3, 0, 7), fixed(2, 1, 7), fixed(1, 1, 4), fixed(0, 1, 3)}};
    const double fourPlusOne = era == 1 ? 10'000 : 50'000;
    return {2.00,
            0.50,
            100'000'000,
            15'000'000,
            "USD",
            source,
            {jackpot(5, 1), fixed(5, 0, 1'000'000), fixed(4, 1, fourPlusOne), fixed(4, 0, 100),
             fixed(3, 1, 100), fixed(3, 0, 7), fixed(2, 1, 7), fixed(1, 1, 4), fixed(0, 1, 4)}};
}

// Mega Millions, the prize chart of each matrix (the lottery's game rules). From April 2025 every
// prize below the jackpot is multiplied by 2 to 10: the amounts shown are the smallest, doubled.
PrizeTable megaMillionsTable(std::size_t era) {
    const char* source = "Mega Millions prize chart of the matrix";
    switch (era) {
    case 0:
    case 1: {
        const double five = era == 0 ? 175'000 : 250'000;
        const double fourPlusOne = era == 0 ? 5'000 : 10'000;
        return {1.00,
                0.50,
                30'000'000,
                10'000'000,
                "USD",
                source,
                {jackpot(5, 1), fixed(5, 0, five), fixed(4, 1, fourPlusOne), fixed(4, 0, 150),
                 fixed(3, 1, 150), fixed(3, 0, 7), fixed(2, 1, 10), fixed(1, 1, 3), fixed(0, 1, 2)}};
    }
    case 2:
        return {1.00,
                0.50,
                50'000'000,
                10'000'000,
                "USD",
                source,
                {jackpot(5, 1), fixed(5, 0, 1'000'000), fixed(4, 1, 5'000), fixed(4, 0, 500), fixed(3, 1, 50),
                 fixed(3, 0, 5), fixed(2, 1, 5), fixed(1, 1, 2), fixed(0, 1, 1)}};
    case 3:
        return {2.00,
                0.50,
                100'000'000,
                10'000'000,
                "USD",
                source,
                {jackpot(5, 1), fixed(5, 0, 1'000'000), fixed(4, 1, 10'000), fixed(4, 0, 500),
                 fixed(3, 1, 200), fixed(3, 0, 10), fixed(2, 1, 10), fixed(1, 1, 4), fixed(0, 1, 2)}};
    default:
        return {5.00,
                0.50,
                100'000'000,
                5'000'000,
                "USD",
                source,
                {jackpot(5, 1), fixed(5, 0, 2'000'000), fixed(4, 1, 20'000), fixed(4, 0, 1'000),
                 fixed(3, 1, 400), fixed(3, 0, 20), fixed(2, 1, 20), fixed(1, 1, 14), fixed(0, 1, 10)}};
    }
}

// EuroMillions rules (2016): 50 % of sales paid out, every class a share of the prize pool; the
// shares as the rules give them, typical amounts of recent draws (the same classes for the earlier
// ranges of Lucky Stars).
PrizeTable euroMillionsTable() {
    return {2.50,
            0.50,
            50'000'000,
            30'000'000,
            "EUR",
            "EuroMillions rules, prize pool allocation (2016)",
            {jackpot(5, 2), pool(5, 1, 300'000, 0.0261), pool(5, 0, 30'000, 0.0061),
             pool(4, 2, 2'000, 0.0019), pool(4, 1, 150, 0.0035), pool(3, 2, 70, 0.0037),
             pool(4, 0, 50, 0.0026), pool(2, 2, 15, 0.013), pool(3, 1, 12, 0.0145), pool(3, 0, 10, 0.027),
             pool(1, 2, 8, 0.0327), pool(2, 1, 6, 0.103), pool(2, 0, 4, 0.1659)}};
}

// Eurojackpot rules: 50 % of sales paid out, twelve classes from shares of the prize pool; typical
// amounts of recent draws.
PrizeTable eurojackpotTable() {
    return {2.00,
            0.50,
            30'000'000,
            30'000'000,
            "EUR",
            "Eurojackpot official rules, prize classes 1-12",
            {jackpot(5, 2), pool(5, 1, 500'000, 0.085), pool(5, 0, 100'000, 0.047), pool(4, 2, 4'000, 0.01),
             pool(4, 1, 250, 0.009), pool(3, 2, 80, 0.007), pool(4, 0, 100, 0.004), pool(2, 2, 20, 0.022),
             pool(3, 1, 17, 0.043), pool(3, 0, 14, 0.061), pool(1, 2, 10, 0.064), pool(2, 1, 8, 0.207)}};
}

// The National Lottery's Lotto rules: 6 of 49 (three numbers pay a fixed 10, the others shares)
// and from 2015 6 of 59 (fixed prizes below the jackpot; two numbers win a free Lucky Dip).
PrizeTable ukLottoTable(std::size_t era) {
    PrizeTable table;
    if (era == 0) {
        table = {1.00,
                 0.45,
                 4'000'000,
                 30'000'000,
                 "GBP",
                 "The National Lottery, Lotto game rules (6 of 49)",
                 {jackpot(6, 0), pool(5, 1, 100'000), pool(5, 0, 1'500), pool(4, 0, 60), pool(4, 1, 60),
                  fixed(3, 0, 10), fixed(3, 1, 10)}};
        return table;
    }
    return {2.00,
            0.45,
            4'000'000,
            12'000'000,
            "GBP",
            "The National Lottery, Lotto game rules (6 of 59)",
            {jackpot(6, 0), fixed(5, 1, 1'000'000), fixed(5, 0, 1'750), fixed(4, 0, 140), fixed(4, 1, 140),
             fixed(3, 0, 30), fixed(3, 1, 30), fixed(2, 0, 2), fixed(2, 1, 2)}};
}

// Lotto 6 aus 49 (Westlotto, official conditions since 2013): 50 % of sales paid out, class 9
// (two numbers and the Superzahl) a fixed 6 euros, the others shares; typical amounts.
PrizeTable deLottoTable() {
    return {1.20,
            0.50,
            5'000'000,
            25'000'000,
            "EUR",
            "Lotto 6 aus 49, Teilnahmebedingungen (classes 1-9)",
            {jackpot(6, 1), pool(6, 0, 500'000, 0.10), pool(5, 1, 10'000, 0.05), pool(5, 0, 3'500, 0.15),
             pool(4, 1, 200, 0.05), pool(4, 0, 45, 0.10), pool(3, 1, 20, 0.10), pool(3, 0, 10, 0.45),
             fixed(2, 1, 6)}};
}

std::size_t eraIndex(const Game& game, const GameEra& era) {
    for (std::size_t i = 0; i < game.eras.size(); ++i)
        if (game.eras[i] == era) return i;
    return game.eras.size();
}

} // namespace

std::optional<PrizeTable> builtInPrizeTable(const Game& game, const GameEra& era) {
    if (!game.file.empty()) return std::nullopt;
    const std::size_t index = eraIndex(game, era);
    if (index == game.eras.size()) return std::nullopt;
    const std::string& id = game.id;
    if (game.isOriginal()) return originalTable();
    if (id == "au-powerball") return auPowerballTable(index);
    if (id == "au-oz-lotto") return ozLottoTable(index);
    if (id == "au-saturday-lotto") return saturdayLottoTable();
    if (id == "us-powerball") return usPowerballTable(index);
    if (id == "us-mega-millions") return megaMillionsTable(index);
    if (id == "euromillions") return euroMillionsTable();
    if (id == "eurojackpot") return eurojackpotTable();
    if (id == "uk-lotto") return ukLottoTable(index);
    // The first era of Lotto 6 aus 49 also drew a Zusatzzahl, which a class of hits cannot tell
    // from the Superzahl: no table.
    if (id == "de-lotto" && index == 1) return deLottoTable();
    return std::nullopt;
}

std::filesystem::path prizeFilePath(const std::filesystem::path& folder, const Game& game) {
    return folder / ("prizes." + game.id);
}

std::string prizeClassName(const GameEra& era, const GameHitClass& hits, bool original) {
    if (!original) return gameHitClassName(era, hits);
    if (hits.bonus == 0) return std::to_string(hits.main);
    return hits.main == 0 ? "PB" : std::to_string(hits.main) + "+PB";
}

std::optional<GameHitClass> parsePrizeClassName(const GameEra& era, std::string_view name, bool original) {
    const int mostBonus = era.bonusCount();
    for (int main = 0; main <= era.mainCount; ++main)
        for (int bonus = 0; bonus <= mostBonus; ++bonus) {
            const GameHitClass hits{main, bonus};
            if (name == gameHitClassName(era, hits) || (original && name == prizeClassName(era, hits, true)))
                return hits;
        }
    return std::nullopt;
}

namespace {

constexpr std::size_t MaxPrizeFileBytes = 1u << 16;

std::optional<double> parseAmount(const std::string& text) {
    double value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc() || end != last || !(value >= 0 && value <= 1e15)) return std::nullopt;
    return value;
}

// Applies one line's words; the fault, or nothing.
std::optional<std::string> applyPrizeLine(const GameEra& era, const std::vector<std::string>& words,
                                          PrizeTable& table, bool original) {
    const std::string& key = words[0];
    for (auto [name, field] : {std::pair{"price", &table.price}, std::pair{"payout", &table.payout},
                               std::pair{"jackpot", &table.jackpot}, std::pair{"sales", &table.sales}}) {
        if (key != name) continue;
        const auto value = words.size() == 2 ? parseAmount(words[1]) : std::nullopt;
        if (!value || (key == std::string("payout") && *value > 1))
            return key + " needs one amount" + (key == std::string("payout") ? " from 0 to 1" : "");
        *field = *value;
        return std::nullopt;
    }
    const auto hits = parsePrizeClassName(era, key, original);
    if (!hits) return "\"" + key + "\" is no hit class of " + eraText(era);
    PrizeClass entry{*hits, PrizeKind::Fixed, 0, 0};
    if (words.size() == 2 && words[1] == "jackpot") {
        entry.kind = PrizeKind::Jackpot;
        for (PrizeClass& c : table.classes)
            if (c.kind == PrizeKind::Jackpot) c.kind = PrizeKind::Fixed;
    } else {
        const auto amount = words.size() >= 2 && words.size() <= 3 ? parseAmount(words[1]) : std::nullopt;
        const auto share = words.size() == 3 ? parseAmount(words[2]) : std::optional<double>(0);
        if (!amount || !share || *share > 1)
            return "a class needs \"jackpot\", or an amount and optionally its share of the pool (0..1)";
        entry.amount = *amount;
        entry.share = *share;
        entry.kind = *share > 0 ? PrizeKind::PoolShare : PrizeKind::Fixed;
    }
    auto same = std::find_if(table.classes.begin(), table.classes.end(),
                             [&](const PrizeClass& c) { return c.hits == entry.hits; });
    if (same == table.classes.end()) {
        table.classes.push_back(entry);
    } else {
        if (entry.kind != PrizeKind::Jackpot && entry.share == 0 && same->kind == PrizeKind::PoolShare) {
            entry.kind = PrizeKind::PoolShare; // a new typical amount keeps the class's share
            entry.share = same->share;
        }
        *same = entry;
    }
    return std::nullopt;
}

} // namespace

void applyPrizeFile(const GameEra& era, std::string_view text, const std::string& file, PrizeTable& table,
                    bool original) {
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;)
            words.push_back(word);
        if (words.empty()) continue;
        if (auto fault = applyPrizeLine(era, words, table, original))
            throw FileError(file, "read", "line " + std::to_string(number) + ": " + *fault);
    }
}

PrizeTable prizeTable(const std::filesystem::path& folder, const Game& game, const GameEra& era) {
    PrizeTable table = builtInPrizeTable(game, era).value_or(PrizeTable{});
    if (table.price == 0) {
        table.price = game.price;
        table.currency = game.currency;
        table.source = "no published table known; the player's prizes file gives it";
    }
    const std::filesystem::path file = prizeFilePath(folder, game);
    std::error_code ec;
    if (era == game.newestEra() && std::filesystem::exists(file, ec))
        applyPrizeFile(era, readBoundedFile(file, MaxPrizeFileBytes), file.string(), table,
                       game.isOriginal());
    return table;
}

} // namespace tarvik
