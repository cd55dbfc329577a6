// Result files as players download them: the header line decides which column holds what, and
// every further line becomes a draw of the era in force on its date, or a refusal that names the
// line, the column and the reason.
#include "games/GameImport.h"

#include "draws/DrawDate.h"
#include "draws/FileError.h"
#include "draws/TextFields.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <numeric>
#include <system_error>
#include <unordered_map>
#include <utility>

namespace tarvik {

// Maps the layout the header matched to the name shown in the column description; General, and any
// value the switch does not name, falls through to "general".
const char* resultLayoutName(ResultLayout layout) {
    switch (layout) {
    case ResultLayout::NewYork:
        return "New York open data";
    case ResultLayout::UnitedKingdom:
        return "United Kingdom";
    case ResultLayout::General:
        break;
    }
    return "general";
}

// Gives the English pattern of each refusal; %1, %2 and so on are filled in order from the
// refusal's values by fillPlaceholders, so each pattern's placeholders must match the values its
// caller builds.
const char* resultRefusalPattern(ResultRefusalKind kind) {
    using K = ResultRefusalKind;
    switch (kind) {
    case K::NoHeader:
        return "unknown layout: the file holds no header line";
    case K::NoDateColumn:
        return "unknown layout: no date column (a column named date, draw date or datum)";
    case K::NoNumberColumns:
        return "unknown layout: no columns for the numbers (n1.., ball 1.., number 1.. or one column named "
               "numbers)";
    case K::TooManyColumns:
        // Filled by headerProblem with the count of main columns, their header range, the game's
        // name and the most numbers any era needs from them.
        return "unknown layout: %1 columns of numbers (%2) where %3 draws at most %4: not a file of this "
               "game";
    case K::TooFewColumns:
        return "unknown layout: %1 columns of numbers (%2) where %3 draws at least %4: not a file of this "
               "game";
    case K::TooManyBonusColumns:
        return "unknown layout: %1 bonus columns (%2) where %3 draws at most %4: not a file of this game";
    case K::LineTooLong:
        return "the line is longer than %1 characters";
    case K::QuoteNotClosed:
        return "a quoted field is not closed";
    case K::DateUnreadable:
        // %2 is "mm/dd/yyyy" or "dd/mm/yyyy", whichever order drawLine reads slashed dates in.
        return "the date %1 is unreadable (expected %2, yyyy-mm-dd, dd.mm.yyyy or dd-Mon-yyyy)";
    case K::DateAfterToday:
        return "the date %1 is after today (%2)";
    case K::DateBeforeGame:
        return "the date %1 is before the game's first draw (%2)";
    case K::NumberUnreadable:
        return "the number %1 is unreadable";
    case K::NumbersCount:
        // Values from splitTail: found, main count, bonus count, then the era's matrix text and
        // start date from withMatrix.
        return "%1 numbers where the game draws %2 + %3 (%4 from %5)";
    case K::MainCount:
        return "%1 main numbers where the game draws %2 (%3 from %4)";
    case K::BonusCount:
        return "%1 bonus numbers where the game draws %2 (%3 from %4)";
    case K::PoolCount:
        // The only pattern with a pool's name as %2; countRefusal inserts it after the found
        // count.
        return "%1 %2 where the game draws %3 (%4 from %5)";
    case K::NoSuchBonus:
        return "the game draws no such number in this era (%1 from %2)";
    case K::MainOutOfRange:
        return "main number %1 is not from 1 to %2 (%3 from %4)";
    case K::MainTwice:
        return "main number %1 is drawn twice";
    case K::PoolOutOfRange:
        return "%1 %2 is not from %3 to %4 (%5 from %6)";
    case K::PoolTwice:
        return "%1 %2 is drawn twice";
    case K::SecondDraw:
        // %2 and %3 are the line and text of the draw kept first for that date.
        return "a second draw on %1 (line %2: %3)";
    case K::Conflict:
        break;
    }
    // Conflict is built only by mergeGameDraws, with the stored draw's text as %1.
    return "conflicts with the stored draw %1";
}

namespace {

// The largest size_t, used as "no such column"; a header never has that many fields, so it cannot
// collide with a real index.
constexpr std::size_t NoColumn = static_cast<std::size_t>(-1);

// ASCII-only lowering, so bytes of other encodings pass through unchanged.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are trimmed; a stray '\r' or other control byte stays in the field.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A header name as it is compared: lower case, '_' '-' '.' as blanks, single blanks, no blanks at
// the ends ("Draw_Date" and "draw  date" are both "draw date").
std::string normalized(std::string_view name) {
    std::string out;
    for (char c : name) {
        c = lower(c);
        // Tabs count as blanks here, so a tab-separated header's names still normalize like spaced
        // ones.
        if (c == '_' || c == '-' || c == '.' || c == '\t') c = ' ';
        // Drops a blank at the start and any blank after another, so runs collapse to one space.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    // At most one trailing space can remain after the loop, so a single pop_back suffices.
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The text of a field as a reason shows it: quoted, control characters escaped, long ones cut.
std::string shown(std::string_view text) {
    // Only the first 40 bytes are shown; a longer field gets "..." after the closing cut.
    constexpr std::size_t Longest = 40;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < Longest; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Control bytes, DEL, the quote and the backslash are written as \x plus two lowercase hex
        // digits, so the shown text cannot break out of its quotes.
        if (byte < 0x20 || byte == 0x7F || text[i] == '"' || text[i] == '\\') {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += text[i];
        }
    }
    if (text.size() > Longest) out += "...";
    return out + "\"";
}

// Exact comparison; callers pass normalized names, so the lists hold lower-case, single-spaced
// forms.
bool oneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The bonus pools as columns name them: each family of names and the key it stands for. The
// generic names (key empty) fill the game's pools in their order.
struct BonusNames {
    // The pool key the family's names stand for; empty for generic names, which fill pools in
    // order.
    std::string_view key;
    std::initializer_list<std::string_view> names;
};
// The families are searched in order and the first match wins, so a name listed in two families
// would take the earlier one's key.
const std::array<BonusNames, 9>& bonusNames() {
    static const std::array<BonusNames, 9> table{{
        {"powerball", {"powerball", "power ball", "pb"}},
        {"mega ball", {"mega ball", "megaball", "mb"}},
        {"lucky stars", {"lucky stars", "lucky star", "stars", "star", "ls"}},
        {"euro numbers",
         {"euro numbers", "euro number", "euro", "euronumbers", "euronumber", "eurozahl", "eurozahlen",
          "ez"}},
        {"supplementary",
         {"supplementary", "supplementaries", "supplementary number", "supplementary numbers", "supp",
          "supps", "sup", "s"}},
        {"superzahl", {"superzahl", "sz"}},
        {"zusatzzahl", {"zusatzzahl", "zz"}},
        {"bonus ball", {"bonus ball", "bonusball"}},
        {"", {"bonus", "bonus number", "bonus numbers", "b", "extra", "additional"}},
    }};
    // Built once on first call and shared afterwards.
    return table;
}

// The key of a bonus name, or nothing when the name is no bonus name.
std::optional<std::string> bonusKey(const std::string& name) {
    // Returns the family's key, which is empty for the generic family, so callers must tell an
    // empty key from no key.
    for (const BonusNames& family : bonusNames())
        if (oneOf(name, family.names)) return std::string(family.key);
    return std::nullopt;
}

// The key a pool of the game answers to: its family's, or its own name.
std::string poolKey(const BonusPool& pool) {
    // A pool whose normalized name is in a family answers to that family's key, so a pool named
    // "Power Ball" matches a "pb" column; any other pool answers to its normalized name.
    const std::string name = normalized(pool.name);
    return bonusKey(name).value_or(name);
}

// "ball 1" -> ("ball", 1), "n12" -> ("n", 12), "date" -> ("date", none).
std::pair<std::string, std::optional<int>> splitNumbered(const std::string& name) {
    // Walks back over trailing digits; digits ends as the index of the first one.
    std::size_t digits = name.size();
    while (digits > 0 && isDigit(name[digits - 1]))
        --digits;
    // No trailing digits, or more than two, means no column number: "2020" and "ball 100" both
    // stay whole.
    if (digits == name.size() || name.size() - digits > 2) return {name, std::nullopt};
    const int number = std::stoi(name.substr(digits));
    std::string stem = name.substr(0, digits);
    // Drops the one blank between stem and number that normalized left ("ball 1" gives "ball ").
    if (!stem.empty() && stem.back() == ' ') stem.pop_back();
    // A name of digits only, such as "1", has no stem and so is no numbered column.
    if (stem.empty()) return {name, std::nullopt};
    return {stem, number};
}

// Expects a normalized name.
bool isDateName(const std::string& n) {
    const auto endsWith = [&n](std::string_view tail) {
        return n.size() >= tail.size() && n.compare(n.size() - tail.size(), tail.size(), tail) == 0;
    };
    // "drawdate" is listed because normalization keeps it one word; names ending in "datum" also
    // match German headers such as "ziehungsdatum".
    return n == "date" || n == "drawdate" || endsWith(" date") || endsWith("datum");
}

// Stems that, followed by one or two digits, name a main number column: "n1", "ball 3", "main
// number 5".
bool isMainStem(const std::string& stem) {
    return oneOf(stem, {"n", "ball", "number", "num", "no", "nr", "zahl", "main", "main number", "white ball",
                        "wb", "winning number"});
}

// Names of one field holding every number of the draw.
bool isNumbersName(const std::string& n) {
    return oneOf(
        n, {"numbers", "winning numbers", "main numbers", "zahlen", "gewinnzahlen", "lottozahlen", "balls"});
}

// A bonus column: where it is and which pool it names (empty: the next pool that needs numbers).
struct BonusColumn {
    // The field's index in the header.
    std::size_t index = 0;
    // The pool key this column names, or empty when the column is generic or names a pool this
    // game never draws.
    std::string key;
};

// What the header says: the layout, the separator and the columns of the date and the numbers.
struct Mapping {
    ResultLayout layout = ResultLayout::General;
    // Chosen by findSeparator from the header and used for every later line.
    char separator = ',';
    // The header's fields as written, used to name columns in refusals and descriptions.
    std::vector<std::string> headers;
    // The first date column only; later date columns are ignored.
    std::size_t date = NoColumn;
    std::size_t numbers = NoColumn; // one field holding the main numbers (and maybe the bonus ones)
    std::vector<std::size_t> main;  // numbered columns of main numbers, by their number
    std::vector<BonusColumn> bonus;
    // Only slashed dates read month first; dotted ones are always day first and dashed ones are
    // year-first or dd-Mon-yyyy.
    bool monthFirst = false;
};

// Splits a line at the separator; quoted fields may hold the separator and "" for a quote. False
// when a quote is not closed.
bool splitFields(std::string_view line, char separator, std::vector<std::string>& fields) {
    // Fields are trimmed of spaces and tabs; an empty line yields one empty field.
    fields.clear();
    std::string field;
    std::size_t i = 0;
    for (;;) {
        field.clear();
        // Leading blanks are skipped, but not a tab when tab is the separator, so an empty tab
        // field is not swallowed.
        while (i < line.size() && isBlank(line[i]) && line[i] != separator)
            ++i;
        // A quote opening the field starts a quoted part; text after its closing quote is appended
        // up to the separator.
        if (i < line.size() && line[i] == '"') {
            for (++i;; ++i) {
                if (i >= line.size()) return false;
                if (line[i] == '"') {
                    // A doubled quote inside quotes is one literal quote: "a""b" gives a"b.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                } else {
                    field += line[i];
                }
            }
        }
        // Unquoted text, or the rest after a closing quote, up to the next separator.
        while (i < line.size() && line[i] != separator)
            field += line[i++];
        // The trimmed text is stored, so blanks around a field never reach number or date parsing.
        fields.emplace_back(trim(field));
        // A line ending right after a separator still ends with one empty field, since the loop
        // runs once more.
        if (i >= line.size()) return true;
        // Skips the separator and starts the next field.
        ++i; // the separator
    }
}

// The separator the header uses most outside quotes: ',', ';' or tab.
char findSeparator(std::string_view header) {
    // Counts are taken only outside quotes, so a quoted "1,2,3" does not sway the choice.
    std::size_t comma = 0, semicolon = 0, tab = 0;
    bool quoted = false;
    for (const char c : header) {
        // A quote toggles the state before the check, so quote marks are never counted.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        comma += c == ',';
        semicolon += c == ';';
        tab += c == '\t';
    }
    // Semicolon needs strictly more than comma and at least as many as tab; "Date;N1;N2" has 2
    // semicolons and no comma, so it picks ';'.
    if (semicolon > comma && semicolon >= tab) return ';';
    // Tab needs strictly more than both; every tie with comma keeps ','.
    if (tab > comma && tab > semicolon) return '\t';
    return ',';
}

// The keys of the pools in any era of the game.
std::vector<std::string> gamePoolKeys(const Game& game) {
    // Keys of all eras, duplicates included; only membership is asked of the list.
    std::vector<std::string> keys;
    for (const GameEra& era : game.eras)
        for (const BonusPool& pool : era.bonus)
            keys.push_back(poolKey(pool));
    return keys;
}

// The order of the tests decides a name's meaning: date names first, then numbered main columns,
// then a whole-numbers column, then bonus names.
void mapColumn(Mapping& mapping, std::size_t index, const std::vector<std::string>& poolKeys) {
    const std::string name = normalized(mapping.headers[index]);
    const auto [stem, number] = splitNumbered(name);
    // Tested on the whole name, so "draw date 2" is a date name, not a numbered column.
    if (isDateName(name)) {
        if (mapping.date == NoColumn) mapping.date = index;
        return;
    }
    // "n1" or "ball 3" become main columns; their order is fixed later by mapHeader.
    if (number && isMainStem(stem)) {
        mapping.main.push_back(index);
        return;
    }
    // Only an unnumbered name counts, and only the first such column is kept.
    if (!number && isNumbersName(name)) {
        if (mapping.numbers == NoColumn) mapping.numbers = index;
        return;
    }
    // The stem is used, so a numbered bonus name such as "bonus 2" or "star 1" still maps to its
    // family.
    std::optional<std::string> key = bonusKey(stem);
    // A column named exactly like one of the game's own pools maps to that pool.
    if (!key && std::find(poolKeys.begin(), poolKeys.end(), stem) != poolKeys.end()) key = stem;
    // Other columns, such as a jackpot or a draw number, are left unmapped and never read.
    if (!key) return; // another column: ignored
    // A name of a pool the game never draws fills the pools in order, as a generic name does.
    if (std::find(poolKeys.begin(), poolKeys.end(), *key) == poolKeys.end()) key->clear();
    // Columns are kept in header order, which is the order generic ones fill the pools.
    mapping.bonus.push_back({index, *key});
}

// The separator is found first because the header's own fields depend on it.
Mapping mapHeader(const Game& game, std::string_view header, const ResultImportOptions& options) {
    Mapping mapping;
    // Chosen from the header line alone; data lines are split with the same separator.
    mapping.separator = findSeparator(header);
    splitFields(header, mapping.separator, mapping.headers);
    const std::vector<std::string> poolKeys = gamePoolKeys(game);
    // Maps each header field in turn; the first date and whole-numbers columns win.
    for (std::size_t i = 0; i < mapping.headers.size(); ++i)
        mapColumn(mapping, i, poolKeys);
    // Numbered columns in the order of their numbers.
    std::stable_sort(mapping.main.begin(), mapping.main.end(), [&](std::size_t a, std::size_t b) {
        // Sorted by column number, stable, so "n2,n1" reads n1 first and equal numbers keep header
        // order.
        return splitNumbered(normalized(mapping.headers[a])).second <
               splitNumbered(normalized(mapping.headers[b])).second;
    });
    // Numbered columns take precedence over a whole-numbers column when a header has both.
    if (!mapping.main.empty()) mapping.numbers = NoColumn;
    // An empty string stands for no date column; headerProblem refuses that case afterwards.
    const std::string date = mapping.date == NoColumn ? "" : normalized(mapping.headers[mapping.date]);
    // The New York layout is recognised only by a "draw date" column paired with a "winning
    // numbers" field.
    if (date == "draw date" && mapping.numbers != NoColumn &&
        normalized(mapping.headers[mapping.numbers]) == "winning numbers") {
        // This layout always reads month first, whatever options.dayFirst says, and returns before
        // the option is looked at.
        mapping.layout = ResultLayout::NewYork;
        mapping.monthFirst = true;
        return mapping;
    }
    // A "drawdate" column with numbered "ball" columns marks the United Kingdom layout; it changes
    // only the reported layout, not how lines are read.
    if (date == "drawdate" && !mapping.main.empty() &&
        splitNumbered(normalized(mapping.headers[mapping.main[0]])).first == "ball")
        mapping.layout = ResultLayout::UnitedKingdom;
    // The United States write the month first, the rest of the world the day.
    mapping.monthFirst = !options.dayFirst.value_or(game.currency != "USD");
    // Without dayFirst set, a game in "USD" reads slashed dates month first and any other currency
    // day first.
    return mapping;
}

// Names one column, or the first and last as "n1..n5"; an empty list gives an empty string.
std::string columnRange(const Mapping& mapping, const std::vector<std::size_t>& columns) {
    if (columns.empty()) return {};
    if (columns.size() == 1) return mapping.headers[columns.front()];
    return mapping.headers[columns.front()] + ".." + mapping.headers[columns.back()];
}

// The whole-numbers column when there is one, otherwise the range of numbered columns.
std::string mainColumnsText(const Mapping& mapping) {
    return mapping.numbers != NoColumn ? mapping.headers[mapping.numbers]
                                       : columnRange(mapping, mapping.main);
}

// Bonus columns in header order, shown as a range of the first and last.
std::string bonusColumnsText(const Mapping& mapping) {
    std::vector<std::size_t> columns;
    for (const BonusColumn& column : mapping.bonus)
        columns.push_back(column.index);
    return columnRange(mapping, columns);
}

// The refusal of one line: the column (NoColumn: the whole line), why, and the values the reason
// names.
struct Refusal {
    // refuse shows no column name for NoColumn or for an index past the header.
    std::size_t column = NoColumn;
    // Always set by whoever builds a refusal; the default is never reported as is.
    ResultRefusalKind kind = ResultRefusalKind::NoHeader;
    // Values for the pattern's placeholders, in placeholder order; also handed on to the caller
    // with the refusal.
    std::vector<std::string> values;
};

// Why the header is no layout the import can read for the game, or nothing.
std::optional<Refusal> headerProblem(const Game& game, const Mapping& mapping) {
    using K = ResultRefusalKind;
    // Without a date no line could be placed in an era, so the whole file is refused.
    if (mapping.date == NoColumn) return Refusal{NoColumn, K::NoDateColumn, {}};
    // Neither a whole-numbers field nor numbered columns: nothing to read numbers from.
    if (mapping.numbers == NoColumn && mapping.main.empty()) return Refusal{NoColumn, K::NoNumberColumns, {}};
    // A single field holds a varying count of numbers, so its count is checked per line.
    if (mapping.numbers != NoColumn) return std::nullopt; // the field's count is checked line by line
    // fewest starts at the largest possible draw so the first era always lowers it.
    int fewest = MaxMainNumbers + MaxBonusNumbers, most = 0, mostBonus = 0;
    for (const GameEra& era : game.eras) {
        // Without bonus columns the bonus numbers sit in the numbered columns after the main ones;
        // for a 5+1 era that is 6 columns, with bonus columns 5.
        const int needed = era.mainCount + (mapping.bonus.empty() ? era.bonusCount() : 0);
        fewest = std::min(fewest, needed);
        most = std::max(most, needed);
        mostBonus = std::max(mostBonus, era.bonusCount());
    }
    const auto columns = static_cast<int>(mapping.main.size());
    const std::string count = std::to_string(columns), names = columnRange(mapping, mapping.main);
    // More numbered columns than any era needs means the file is of another game.
    if (columns > most)
        return Refusal{NoColumn, K::TooManyColumns, {count, names, game.name, std::to_string(most)}};
    if (columns < fewest)
        return Refusal{NoColumn, K::TooFewColumns, {count, names, game.name, std::to_string(fewest)}};
    // The bonus columns are checked against the largest bonus count of any era.
    if (static_cast<int>(mapping.bonus.size()) > mostBonus)
        return Refusal{NoColumn,
                       K::TooManyBonusColumns,
                       {std::to_string(mapping.bonus.size()), bonusColumnsText(mapping), game.name,
                        std::to_string(mostBonus)}};
    return std::nullopt;
}

// Accepts full names, three-letter forms and "sept", in any letter case.
std::optional<int> monthOfName(std::string_view text) {
    static constexpr std::array<std::string_view, 12> names{"january",   "february", "march",    "april",
                                                            "may",       "june",     "july",     "august",
                                                            "september", "october",  "november", "december"};
    std::string name;
    for (const char c : text)
        name += lower(c);
    // The month's index plus one, so "Jan" gives 1 and "sept" gives 9.
    for (std::size_t m = 0; m < names.size(); ++m)
        if (name == names[m] || name == names[m].substr(0, 3) || (m == 8 && name == "sept"))
            return static_cast<int>(m) + 1;
    return std::nullopt;
}

// Only ASCII digits, and a length within [fewest, most]; three digits at most keep the value
// within int.
std::optional<int> digitsValue(std::string_view text, std::size_t fewest, std::size_t most) {
    if (text.size() < fewest || text.size() > most) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A date as yyyy-mm-dd, yyyy/mm/dd, dd.mm.yyyy, dd/mm/yyyy or mm/dd/yyyy, or dd-Mon-yyyy; a time
// after it ("09/26/2020 12:00:00 AM", "2020-09-26T00:00:00") is passed over.
std::optional<std::int32_t> parseDate(std::string_view text, bool monthFirst) {
    // Cuts at the first space, so "09/26/2020 12:00:00 AM" reads as "09/26/2020".
    text = text.substr(0, text.find(' '));
    // An ISO date-time keeps its first ten characters, dropping "T00:00:00".
    if (text.size() > 10 && text[10] == 'T') text = text.substr(0, 10);
    // The first of '-', '.' or '/' decides the separator; the second must be the same character.
    const std::size_t first = text.find_first_of("-./");
    if (first == std::string_view::npos) return std::nullopt;
    const char separator = text[first];
    const std::size_t second = text.find(separator, first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::string_view a = text.substr(0, first), b = text.substr(first + 1, second - first - 1),
                           c = text.substr(second + 1);
    std::optional<int> year, month, day;
    // A four-character first part is a year unless dots separate it: "2020-09-26" and "2020/9/26"
    // both read year, month, day.
    if (a.size() == 4 && separator != '.') {
        year = digitsValue(a, 4, 4), month = digitsValue(b, 1, 2), day = digitsValue(c, 1, 2);
    } else if (separator == '-') {
        day = digitsValue(a, 1, 2), month = monthOfName(b), year = digitsValue(c, 4, 4);
    } else {
        // Dotted dates are always day first; slashed ones follow monthFirst, so "09/26/2020" is 26
        // September only when monthFirst is set.
        const bool dayFirst = separator == '.' || !monthFirst;
        day = digitsValue(dayFirst ? a : b, 1, 2), month = digitsValue(dayFirst ? b : a, 1, 2);
        year = digitsValue(c, 4, 4);
    }
    // Any part that is not digits of the allowed length, or an unknown month name, makes the date
    // unreadable.
    if (!year || !month || !day) return std::nullopt;
    const CivilDate date{*year, *month, *day};
    // Rejects dates that do not exist, such as 31 April or 29 February of a common year.
    if (!isValidCivil(date)) return std::nullopt;
    return serialFromCivil(date);
}

// A number of a line and the column it came from.
struct Number {
    // The number as read; always 0 to 999, since number() takes one to three digits.
    int value = 0;
    // The column it came from, so a refusal can name the field at fault.
    std::size_t column = 0;
};

// The values before the matrix a reason refers to, and that matrix ("5of69+1of26", "2015-10-07").
std::vector<std::string> withMatrix(std::vector<std::string> values, const GameEra& era) {
    // Appends the era's matrix text and its start date as the last two values, which every pattern
    // using them places last.
    values.push_back(eraText(era));
    values.push_back(formatIsoDate(era.from));
    return values;
}

// Reads the line's numbers: the main ones, and each pool's bonus numbers.
class LineNumbers {
  public:
    // Holds references only, so the mapping and fields must outlive it; drawLine builds it for one
    // line and discards it.
    LineNumbers(const Mapping& mapping, const std::vector<std::string>& fields)
        : mapping_(mapping), fields_(fields) {}

    // Steps run in order: collect every number, share them out to the main numbers and the pools,
    // check ranges and repeats, then fill draw; the first refusal stops the line and draw is then
    // partly filled.
    std::optional<Refusal> read(const GameEra& era, GameDraw& draw) {
        // Unreadable numbers are refused before any count, so the reason names the bad field.
        if (auto refused = collect()) return refused;
        // One list per pool of this era, in the era's pool order.
        std::vector<std::vector<Number>> pools(era.bonus.size());
        // With no bonus columns the bonus numbers are the tail of the main numbers.
        if (mapping_.bonus.empty()) {
            if (auto refused = splitTail(era, pools)) return refused;
        } else {
            // With bonus columns the main fields must hold exactly the era's main count.
            if (main_.size() != static_cast<std::size_t>(era.mainCount))
                return countRefusal(mainColumn(), ResultRefusalKind::MainCount, main_.size(), era.mainCount,
                                    era);
            // Shares the bonus columns among the pools by name, then generics in order.
            if (auto refused = assignBonus(era, pools)) return refused;
        }
        // Ranges are checked after counts, so a short line is refused for its count first.
        if (auto refused = checkRanges(era, pools)) return refused;
        // By now main_ holds exactly mainCount numbers and the pools exactly their counts, so the
        // loops below stay within the draw's arrays.
        draw.mainCount = static_cast<std::uint8_t>(era.mainCount);
        draw.bonusCount = static_cast<std::uint8_t>(era.bonusCount());
        for (std::size_t i = 0; i < main_.size(); ++i)
            draw.main[i] = static_cast<std::uint8_t>(main_[i].value);
        // The pools' numbers are laid one after another in pool order.
        std::size_t at = 0;
        for (const auto& pool : pools)
            for (const Number& n : pool)
                draw.bonus[at++] = static_cast<std::uint8_t>(n.value);
        // Runs last, once every number has been placed.
        sortGameDraw(draw, era);
        return std::nullopt;
    }

  private:
    // Kept as a reference; bonus_ points into this mapping's key strings.
    const Mapping& mapping_;
    const std::vector<std::string>& fields_;
    // Numbers of the whole-numbers field, then of the numbered columns, in order.
    std::vector<Number> main_;
    // The key pointer refers to a BonusColumn in mapping_.bonus and stays valid while the mapping
    // lives.
    std::vector<std::pair<Number, const std::string*>> bonus_; // with the key of its column

    // A line with fewer fields than the header reads the missing ones as empty, not as an error.
    std::string_view field(std::size_t column) const {
        return column < fields_.size() ? std::string_view(fields_[column]) : std::string_view();
    }
    // The column blamed for a count: the whole-numbers field, else the first numbered column,
    // which headerProblem ensures exists.
    std::size_t mainColumn() const {
        return mapping_.numbers != NoColumn ? mapping_.numbers : mapping_.main.front();
    }

    // One to three digits; "0" is read and refused later by the range check, while "1000" or "7a"
    // is unreadable.
    static std::optional<int> number(std::string_view text) { return digitsValue(text, 1, 3); }

    // The numbers of a field that holds them all ("01 12 25 33 40 09", "3,14,27"): one separator
    // throughout, a run of blanks or one mark of " \t,;-+|/" with blanks around it. A field that
    // mixes separators ("01 12 -25"), or has two marks in a row, is no list of numbers: nothing.
    static std::optional<std::vector<std::string_view>> numberPieces(std::string_view text) {
        constexpr std::string_view Blanks = " \t";
        constexpr std::string_view Marks = ",;-+|/";
        // A blank or empty field gives no pieces, which then fails the count check, not the
        // reading.
        const std::size_t first = text.find_first_not_of(Blanks);
        if (first == std::string_view::npos) return std::vector<std::string_view>{};
        text = text.substr(first, text.find_last_not_of(Blanks) - first + 1);
        std::vector<std::string_view> pieces;
        char separator = 0;
        while (!text.empty()) {
            // A piece runs to the next blank or mark, or to the end of the text.
            const std::size_t end = std::min(text.find_first_of(" \t,;-+|/"), text.size());
            // A mark right where a number should start, as in "3,,4" or a leading ',', means the
            // field is not a list.
            if (end == 0) return std::nullopt;
            pieces.push_back(text.substr(0, end));
            text.remove_prefix(end);
            if (text.empty()) break;
            // After a piece, blanks are skipped; a mark found there becomes the separator, with
            // blanks after it skipped too.
            std::size_t next = std::min(text.find_first_not_of(Blanks), text.size());
            char mark = ' ';
            // "3, 14, 27" gives mark ',' each time; "3 14 27" keeps mark ' '.
            if (next < text.size() && Marks.find(text[next]) != std::string_view::npos) {
                mark = text[next];
                next = std::min(text.find_first_not_of(Blanks, next + 1), text.size());
            }
            // The first gap fixes the separator; "01 12 -25" has ' ' then '-' and is refused.
            if (separator != 0 && mark != separator) return std::nullopt;
            separator = mark;
            text.remove_prefix(next);
        }
        return pieces;
    }

    // Fills main_ and bonus_ from the line's fields; empty numbered or bonus fields are skipped,
    // so a missing number shows up as a count refusal.
    std::optional<Refusal> collect() {
        // Reads one number into the list, or gives a NumberUnreadable refusal naming the field's
        // text.
        const auto take = [](std::vector<Number>& into, std::string_view text, std::size_t column) {
            const auto value = number(text);
            if (!value)
                return std::optional<Refusal>(
                    Refusal{column, ResultRefusalKind::NumberUnreadable, {shown(text)}});
            into.push_back({*value, column});
            return std::optional<Refusal>();
        };
        // A whole-numbers field that is not a clean list is refused as a whole, showing all its
        // text.
        if (mapping_.numbers != NoColumn) {
            const std::string_view whole = field(mapping_.numbers);
            const auto pieces = numberPieces(whole);
            if (!pieces)
                return Refusal{mapping_.numbers, ResultRefusalKind::NumberUnreadable, {shown(whole)}};
            for (const std::string_view piece : *pieces)
                if (auto refused = take(main_, piece, mapping_.numbers)) return refused;
        }
        // Numbered columns are read in the order mapHeader sorted them into.
        for (const std::size_t column : mapping_.main)
            if (!field(column).empty())
                if (auto refused = take(main_, field(column), column)) return refused;
        // Each non-empty bonus column gives exactly one number.
        for (const BonusColumn& column : mapping_.bonus) {
            if (field(column.index).empty()) continue;
            std::vector<Number> one;
            if (auto refused = take(one, field(column.index), column.index)) return refused;
            // one holds the single number just taken, since take refused otherwise.
            bonus_.emplace_back(one.front(), &column.key);
        }
        return std::nullopt;
    }

    // Found numbers where the era draws wanted ones; a pool's name for the pool's count.
    static Refusal countRefusal(std::size_t column, ResultRefusalKind kind, std::size_t found, int wanted,
                                const GameEra& era, const std::string& pool = {}) {
        // Found count first, then the pool's name only for PoolCount, then the wanted count, then
        // the era's matrix and date.
        std::vector<std::string> values{std::to_string(found)};
        if (kind == ResultRefusalKind::PoolCount) values.push_back(pool);
        values.push_back(std::to_string(wanted));
        return {column, kind, withMatrix(std::move(values), era)};
    }

    // Without bonus columns the bonus numbers are the last ones of the main numbers' columns.
    std::optional<Refusal> splitTail(const GameEra& era, std::vector<std::vector<Number>>& pools) {
        // Every number of the line must be there: the main ones followed by each pool's.
        const auto wanted = static_cast<std::size_t>(era.mainCount + era.bonusCount());
        // Without bonus pools in the era the reason speaks of main numbers only.
        if (main_.size() != wanted) {
            if (era.bonusCount() == 0)
                return countRefusal(mainColumn(), ResultRefusalKind::MainCount, main_.size(), era.mainCount,
                                    era);
            // Names the main and bonus counts separately, such as "7 numbers where the game draws
            // 5 + 1".
            return Refusal{mainColumn(), ResultRefusalKind::NumbersCount,
                           withMatrix({std::to_string(main_.size()), std::to_string(era.mainCount),
                                       std::to_string(era.bonusCount())},
                                      era)};
        }
        // With 5 main numbers and pools of 1 and 1, main_[5] goes to the first pool and main_[6]
        // to the second.
        std::size_t at = static_cast<std::size_t>(era.mainCount);
        for (std::size_t p = 0; p < era.bonus.size(); ++p)
            for (int i = 0; i < era.bonus[p].count; ++i)
                pools[p].push_back(main_[at++]);
        // The tail moved to the pools is dropped, leaving the main numbers alone.
        main_.resize(static_cast<std::size_t>(era.mainCount));
        return std::nullopt;
    }

    // Named columns go to their pool, the others fill the pools in order.
    std::optional<Refusal> assignBonus(const GameEra& era, std::vector<std::vector<Number>>& pools) {
        // Numbers of generic columns, in header order, kept for filling pools afterwards.
        std::vector<Number> generic;
        // Named columns are placed first so that generics fill only what is left.
        for (const auto& [n, key] : bonus_) {
            if (key->empty()) {
                generic.push_back(n);
                continue;
            }
            // Finds this era's pool answering to the column's key.
            std::size_t p = 0;
            while (p < era.bonus.size() && poolKey(era.bonus[p]) != *key)
                ++p;
            // The game draws this pool in some era, but not in the era of this date.
            if (p == era.bonus.size())
                return Refusal{n.column, ResultRefusalKind::NoSuchBonus, withMatrix({}, era)};
            pools[p].push_back(n);
        }
        // Generics fill each pool up to its count, pool by pool in era order.
        std::size_t next = 0;
        for (std::size_t p = 0; p < era.bonus.size(); ++p)
            while (pools[p].size() < static_cast<std::size_t>(era.bonus[p].count) && next < generic.size())
                pools[p].push_back(generic[next++]);
        // Leftover generics mean more bonus numbers than the era draws; the found count given is
        // every bonus number read.
        if (next < generic.size())
            return countRefusal(generic[next].column, ResultRefusalKind::BonusCount, bonus_.size(),
                                era.bonusCount(), era);
        // A pool short of its count, or over it from named columns, is refused with its own name.
        for (std::size_t p = 0; p < era.bonus.size(); ++p)
            if (pools[p].size() != static_cast<std::size_t>(era.bonus[p].count)) {
                // An empty pool has no number to blame, so the first bonus column is named.
                const std::size_t column =
                    pools[p].empty() ? mapping_.bonus.front().index : pools[p].back().column;
                return countRefusal(column, ResultRefusalKind::PoolCount, pools[p].size(), era.bonus[p].count,
                                    era, era.bonus[p].name);
            }
        return std::nullopt;
    }

    std::optional<Refusal> checkRanges(const GameEra& era,
                                       const std::vector<std::vector<Number>>& pools) const {
        // Marks the main numbers drawn; the size covers every value number() can return.
        std::bitset<1000> mainDrum;
        for (const Number& n : main_) {
            // Main numbers run from 1 to the era's mainHigh.
            if (n.value < 1 || n.value > era.mainHigh)
                return Refusal{n.column, ResultRefusalKind::MainOutOfRange,
                               withMatrix({std::to_string(n.value), std::to_string(era.mainHigh)}, era)};
            // A repeat in the main numbers is refused at the second occurrence.
            if (mainDrum[static_cast<std::size_t>(n.value)])
                return Refusal{n.column, ResultRefusalKind::MainTwice, {std::to_string(n.value)}};
            mainDrum[static_cast<std::size_t>(n.value)] = true;
        }
        for (std::size_t p = 0; p < pools.size(); ++p) {
            const BonusPool& pool = era.bonus[p];
            std::bitset<1000> ownDrum;
            // A pool drawn from the main drum shares its marks, so a bonus number equal to a main
            // one is refused as drawn twice.
            std::bitset<1000>& drum = pool.sameDrum ? mainDrum : ownDrum;
            // Such a pool's range is the main range, 1 to mainHigh; any other pool uses its own
            // low and high.
            const int low = pool.sameDrum ? 1 : pool.low, high = pool.sameDrum ? era.mainHigh : pool.high;
            for (const Number& n : pools[p]) {
                if (n.value < low || n.value > high)
                    return Refusal{n.column, ResultRefusalKind::PoolOutOfRange,
                                   withMatrix({pool.name, std::to_string(n.value), std::to_string(low),
                                               std::to_string(high)},
                                              era)};
                // Within a pool, or against the main numbers for a shared drum, a repeat is
                // refused.
                if (drum[static_cast<std::size_t>(n.value)])
                    return Refusal{
                        n.column, ResultRefusalKind::PoolTwice, {pool.name, std::to_string(n.value)}};
                drum[static_cast<std::size_t>(n.value)] = true;
            }
        }
        return std::nullopt;
    }
};

// One import: the game, the header's mapping, and what the lines gave so far.
class ResultReader {
  public:
    // Keeps references to the game and options; both must outlive the reader.
    ResultReader(const Game& game, const ResultImportOptions& options) : game_(game), options_(options) {}

    // Reads lines until the end or until done_ stops it, then returns the draws in date order.
    ResultImport read(std::string_view text) {
        // Drops a leading UTF-8 byte order mark so the first header name compares as written.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        std::size_t lineNumber = 0;
        std::size_t start = 0;
        while (start < text.size() && !done_) {
            std::size_t end = start;
            // A line ends at '\n' or '\r'; a lone '\r' also ends it.
            while (end < text.size() && text[end] != '\n' && text[end] != '\r')
                ++end;
            // Line numbers count every line, blank ones included, so refusals match an editor's
            // numbering.
            line(++lineNumber, text.substr(start, end - start));
            start = end + 1;
            // A "\r\n" pair is one line break, not two.
            if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
        }
        if (!headerSeen_ && !done_)
            refuse(lineNumber == 0 ? 1 : lineNumber, {NoColumn, ResultRefusalKind::NoHeader, {}});
        return finish();
    }

  private:
    const Game& game_;
    const ResultImportOptions& options_;
    Mapping mapping_;
    bool headerSeen_ = false;
    bool done_ = false;
    ResultImport result_;
    // For each draw in result_.draws, the index of its era in game_.eras, kept parallel until
    // finish counts them.
    std::vector<std::size_t> eraOfDraw_;
    // The first draw kept for each date, as an index into result_.draws.
    std::unordered_map<std::int32_t, std::size_t> drawOfDate_;
    // Reused for every line to avoid reallocating the field list.
    std::vector<std::string> fields_;

    // Every refusal is counted, but only the first MaxKeptRefusals are kept with their reasons.
    void refuse(std::size_t line, Refusal refusal) {
        ++result_.refusedCount;
        if (result_.refused.size() >= MaxKeptRefusals) return;
        const std::size_t column = refusal.column;
        std::string reason = fillPlaceholders(resultRefusalPattern(refusal.kind), refusal.values);
        // The column's header text is given as written; a whole-line refusal, or one whose column
        // lies past the header, gets an empty name.
        result_.refused.push_back({line,
                                   column == NoColumn || column >= mapping_.headers.size()
                                       ? std::string()
                                       : mapping_.headers[column],
                                   std::move(reason), refusal.kind, std::move(refusal.values)});
    }

    void line(std::size_t number, std::string_view text) {
        // Checked before anything else, so an overlong line is never split or parsed.
        if (text.size() > MaxResultLineLength) {
            refuse(number, {NoColumn, ResultRefusalKind::LineTooLong, {std::to_string(MaxResultLineLength)}});
            // Before the header an overlong line ends the import; after it only that line is
            // refused.
            done_ = !headerSeen_; // without a header nothing else can be read
            return;
        }
        // Blank lines are skipped everywhere, so the header is the first non-blank line.
        if (trim(text).empty()) return;
        // The header is read once; every later line is a draw.
        if (!headerSeen_) return header(number, text);
        // An unclosed quote refuses the line without reading any field.
        if (!splitFields(text, mapping_.separator, fields_))
            return refuse(number, {NoColumn, ResultRefusalKind::QuoteNotClosed, {}});
        // A line of separators only, such as ",,,", is skipped like a blank line.
        if (std::all_of(fields_.begin(), fields_.end(), [](const std::string& f) { return f.empty(); }))
            return;
        drawLine(number);
    }

    void header(std::size_t number, std::string_view text) {
        // Set before mapping, so a refused header still counts as seen and no NoHeader refusal
        // follows.
        headerSeen_ = true;
        mapping_ = mapHeader(game_, text, options_);
        result_.layout = mapping_.layout;
        // A header the game cannot read ends the import after one refusal.
        if (const auto problem = headerProblem(game_, mapping_)) {
            refuse(number, *problem);
            done_ = true;
            return;
        }
        result_.columns = describeMapping();
        // Reached only after headerProblem passed, so the date column is known.
        result_.columnParts = {mapping_.headers[mapping_.date], mapping_.monthFirst,
                               mainColumnsText(mapping_),
                               mapping_.bonus.empty() ? std::string() : bonusColumnsText(mapping_)};
    }

    // A readable summary of how the header was mapped, such as "general layout; date: Date (day
    // first); main numbers: n1..n5; bonus numbers: pb".
    std::string describeMapping() const {
        std::string text = std::string(resultLayoutName(mapping_.layout)) +
                           " layout; date: " + mapping_.headers[mapping_.date] +
                           (mapping_.monthFirst ? " (month first)" : " (day first)") +
                           "; main numbers: " + mainColumnsText(mapping_);
        if (mapping_.bonus.empty())
            text += " (bonus numbers last)";
        else
            text += "; bonus numbers: " + bonusColumnsText(mapping_);
        return text;
    }

    // Checks run in order: date readable, not after latestDate, within an era, numbers sound, then
    // a date seen before; the first failure refuses the line.
    void drawLine(std::size_t number) {
        // A line shorter than the header gives an empty date, refused as unreadable.
        const std::string_view dateText =
            mapping_.date < fields_.size() ? fields_[mapping_.date] : std::string_view();
        // Dates are read with the mapping's order, fixed once from the header.
        const auto date = parseDate(dateText, mapping_.monthFirst);
        if (!date)
            return refuse(number, {mapping_.date,
                                   ResultRefusalKind::DateUnreadable,
                                   {shown(dateText), mapping_.monthFirst ? "mm/dd/yyyy" : "dd/mm/yyyy"}});
        // latestDate comes from the options; a later date is refused before its numbers are looked
        // at.
        if (*date > options_.latestDate)
            return refuse(number, {mapping_.date,
                                   ResultRefusalKind::DateAfterToday,
                                   {formatIsoDate(*date), formatIsoDate(options_.latestDate)}});
        // The era decides the line's counts and ranges, so draws across a rule change each use
        // their own era.
        const GameEra* era = game_.eraOn(*date);
        if (!era)
            return refuse(number, {mapping_.date,
                                   ResultRefusalKind::DateBeforeGame,
                                   {formatIsoDate(*date), formatIsoDate(game_.eras.front().from)}});
        GameDraw draw;
        draw.date = *date;
        // The reader is built for this line only; a refusal names the column it found at fault.
        if (auto refused = LineNumbers(mapping_, fields_).read(*era, draw))
            return refuse(number, std::move(*refused));
        // Records the date on first sight only; an existing entry is left as it is.
        const auto [seen, fresh] = drawOfDate_.emplace(*date, result_.draws.size());
        if (!fresh) {
            const std::size_t first = seen->second;
            // An identical draw repeated on the same date is dropped without a refusal.
            if (result_.draws[first] == draw) return; // the same draw twice counts once
            return refuse(number, {mapping_.date,
                                   ResultRefusalKind::SecondDraw,
                                   {formatIsoDate(*date), std::to_string(result_.drawLines[first]),
                                    gameDrawText(result_.draws[first])}});
        }
        result_.draws.push_back(draw);
        result_.drawLines.push_back(number);
        // The era's index comes from the pointer's offset in game_.eras, so eraOn must point into
        // that vector.
        eraOfDraw_.push_back(static_cast<std::size_t>(era - game_.eras.data()));
    }

    // Reorders draws, their line numbers and era indexes together by date.
    ResultImport finish() {
        // Sorting indexes keeps draws, drawLines and eraOfDraw_ in step.
        std::vector<std::size_t> order(result_.draws.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        // Dates are unique after drawLine, so the order is fully determined by date.
        std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
            return result_.draws[a].date < result_.draws[b].date;
        });
        ResultImport sorted;
        sorted.layout = result_.layout;
        sorted.columns = std::move(result_.columns);
        sorted.columnParts = std::move(result_.columnParts);
        sorted.refused = std::move(result_.refused);
        sorted.refusedCount = result_.refusedCount;
        sorted.draws.reserve(order.size());
        sorted.drawLines.reserve(order.size());
        // One count per era of the game, including eras with no draws.
        sorted.perEra.assign(game_.eras.size(), 0);
        for (const std::size_t i : order) {
            sorted.draws.push_back(result_.draws[i]);
            sorted.drawLines.push_back(result_.drawLines[i]);
            ++sorted.perEra[eraOfDraw_[i]];
        }
        return sorted;
    }
};

} // namespace

// Parses text already in memory; readResultFile calls it after reading a file.
ResultImport parseResultFile(const Game& game, std::string_view text, const ResultImportOptions& options) {
    return ResultReader(game, options).read(text);
}

// Reads the whole file, up to MaxImportFileBytes, then parses it; read and open failures throw
// FileError naming the file.
ResultImport readResultFile(const Game& game, const std::filesystem::path& file,
                            const ResultImportOptions& options) {
    std::error_code ec;
    // A failed status, such as a missing file, throws with the system's message.
    const auto status = std::filesystem::status(file, ec);
    if (ec) throw FileError(file, "read", ec.message());
    // Directories and other non-regular files are refused before opening.
    if (!std::filesystem::is_regular_file(status)) throw FileError(file, "read", "not a regular file");
    errno = 0;
#ifdef _WIN32
    // Windows paths are wide strings, so the wide open is needed there.
    std::FILE* in = _wfopen(file.c_str(), L"rb");
#else
    std::FILE* in = std::fopen(file.c_str(), "rb");
#endif
    if (!in) throw FileError(file, "open", lastSystemError());
    // Closes the file on every return and on every throw below.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(in, &std::fclose);
    std::string text;
    // The reservation is only a hint, capped at the limit; a size error is ignored and reading
    // goes on.
    if (const auto size = std::filesystem::file_size(file, ec); !ec)
        text.reserve(std::min<std::uintmax_t>(size, MaxImportFileBytes));
    // Reads in 64 KiB blocks.
    std::vector<char> block(1 << 16);
    for (;;) {
        errno = 0;
        const std::size_t got = std::fread(block.data(), 1, block.size(), in);
        // Checked before appending, so the text never grows past MaxImportFileBytes.
        if (text.size() + got > MaxImportFileBytes)
            throw FileError(file, "read",
                            "the file is larger than " + std::to_string(MaxImportFileBytes >> 20) + " MiB");
        text.append(block.data(), got);
        // A short block is either the end of the file or an error; ferror tells them apart.
        if (got < block.size()) {
            if (std::ferror(in)) throw FileError(file, "read", lastSystemError());
            break;
        }
    }
    return parseResultFile(game, text, options);
}

// Shows up to `lines` draws in the order of their lines in the file, though the draws are held in
// date order.
std::vector<std::string> resultPreview(const ResultImport& result, std::size_t lines,
                                       const MessageTable& messages) {
    std::vector<std::size_t> order(result.draws.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Zero lines, or no draws, gives an empty preview.
    const std::size_t shownCount = std::min(lines, order.size());
    // Only the first shownCount indexes are sorted by line number; the rest stay unordered.
    std::partial_sort(
        order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shownCount), order.end(),
        [&](std::size_t a, std::size_t b) { return result.drawLines[a] < result.drawLines[b]; });
    std::vector<std::string> preview;
    for (std::size_t i = 0; i < shownCount; ++i)
        preview.push_back(
            fillMessage(messages.Get(Msg::GameImportPreviewLine),
                        {std::to_string(result.drawLines[order[i]]), gameDrawText(result.draws[order[i]])}));
    return preview;
}

// Adds the import's draws for dates not stored yet, counts exact duplicates and reports other
// draws on stored dates as conflicts; the stored list is only read.
GameMerge mergeGameDraws(const GameDrawList& stored, const ResultImport& result) {
    GameMerge merge;
    // A sorted copy lets each import draw be found by binary search on date.
    GameDrawList sortedStored = stored;
    const auto byDate = [](const GameDraw& a, const GameDraw& b) { return a.date < b.date; };
    // Sorting is skipped when the stored draws are already in date order.
    if (!std::is_sorted(sortedStored.begin(), sortedStored.end(), byDate))
        std::stable_sort(sortedStored.begin(), sortedStored.end(), byDate);
    GameDrawList fresh;
    for (std::size_t i = 0; i < result.draws.size(); ++i) {
        const GameDraw& draw = result.draws[i];
        // The first stored draw on or after the imported draw's date.
        const auto at = std::lower_bound(sortedStored.begin(), sortedStored.end(), draw, byDate);
        // No stored draw on that date: the draw is new.
        if (at == sortedStored.end() || at->date != draw.date) {
            fresh.push_back(draw);
        } else if (std::any_of(at, std::upper_bound(at, sortedStored.end(), draw, byDate),
                               [&](const GameDraw& s) { return s == draw; })) {
            // A stored draw equal to it among those of the same date: counted and not added.
            ++merge.alreadyPresent;
        } else {
            // A line of 0 stands for a result whose drawLines is shorter than its draws.
            const std::size_t line = i < result.drawLines.size() ? result.drawLines[i] : 0;
            // The conflict names the first stored draw of that date.
            std::vector<std::string> values{gameDrawText(*at)};
            std::string reason = fillPlaceholders(resultRefusalPattern(ResultRefusalKind::Conflict), values);
            merge.conflicts.push_back(
                {line, {}, std::move(reason), ResultRefusalKind::Conflict, std::move(values)});
        }
    }
    // Conflicts are reported in file line order.
    std::stable_sort(merge.conflicts.begin(), merge.conflicts.end(),
                     [](const ResultRefusal& a, const ResultRefusal& b) { return a.line < b.line; });
    // New draws are put in date order before merging.
    std::stable_sort(fresh.begin(), fresh.end(), byDate);
    merge.added = fresh.size();
    merge.merged.reserve(sortedStored.size() + fresh.size());
    // Both lists are in date order; new draws never share a date with stored ones, so the merge
    // keeps the result in date order.
    std::merge(sortedStored.begin(), sortedStored.end(), fresh.begin(), fresh.end(),
               std::back_inserter(merge.merged), byDate);
    return merge;
}

} // namespace tarvik
