/*
 * Declares every player setting once, as a table of definitions whose member pointers reach into
 * TGenerationSettings, and answers lookups, defaults, display texts and command-line assignments
 * from that table. A lookup goes by the meaning name, compared without letter case, or by the
 * control key, compared exactly. parseSettingAssignment turns a NAME=VALUE into the key and value
 * the settings store takes: a name's value is checked through byMeaning, while a key's whole
 * number is passed on unchecked. The entries without a field (rows, chanceRepetitions) take their
 * value from fallback, and the Powerball choice takes its value from powerballMode.
 */
#include "generation/SettingsTable.h"

#include "draws/TextFields.h"

#include <algorithm>
#include <array>

namespace tarvik {
namespace {

using G = TGenerationSettings;

// A check-box setting: valueIn reads the bool through the member pointer, and minimum and maximum
// keep their 0 and 1 defaults.
constexpr SettingDefinition on(std::string_view name, std::string_view key, bool G::*flag,
                               std::string_view meaning) {
    return {.name = name, .key = key, .kind = SettingKind::Switch, .flag = flag, .meaning = meaning};
}

// A spin setting; byMeaning accepts only values from minimum to maximum inclusive, so crossSumMin
// takes 21..279 and maxOverlap takes 0..5.
constexpr SettingDefinition number(std::string_view name, std::string_view key, int G::*field, int minimum,
                                   int maximum, std::string_view meaning) {
    return {.name = name,
            .key = key,
            .kind = SettingKind::Number,
            .number = field,
            .minimum = minimum,
            .maximum = maximum,
            .meaning = meaning};
}

// Each choice carries a key of its own, and an assignment by meaning writes 1 under the chosen
// key, so "rarest" becomes RadioButton2=1. The position in this array is the value that valueIn
// returns and text reads.
constexpr std::array<SettingChoice, 3> PowerballChoices = {{
    {"random", "RadioButton1", PowerballMode::Random},
    {"rarest", "RadioButton2", PowerballMode::Rarest},
    {"overdue", "RadioButton3", PowerballMode::LongestOverdue},
}};

// settingTable returns the entries in this order, and findSetting returns the first entry that
// matches, so an earlier entry wins any clash of names or keys.
const SettingDefinition Table[] = {
    // Statistic preferences.
    on("preferFrequent", "CheckBox2", &G::preferFrequent, "prefer the numbers drawn most often"),
    number("frequentPercent", "UpDown12", &G::frequentPercent, 5, 75, "... the first percent of them"),
    on("preferRare", "CheckBox14", &G::preferRare, "prefer the numbers drawn least often"),
    number("rarePercent", "UpDown14", &G::rarePercent, 5, 75, "... the first percent of them"),
    on("preferOverdue", "CheckBox10", &G::preferOverdue, "prefer the numbers overdue longest"),
    number("overduePercent", "UpDown13", &G::overduePercent, 5, 75, "... the first percent of them"),
    on("preferPairs", "CheckBox1", &G::preferPairs, "prefer numbers of frequent pairs"),
    on("preferRarePairs", "CheckBox11", &G::preferRarePairs, "... of the rarest pairs instead"),
    on("preferTriples", "CheckBox6", &G::preferTriples, "prefer numbers of frequent triples"),
    on("preferRareTriples", "CheckBox12", &G::preferRareTriples, "... of the rarest triples instead"),
    on("preferQuads", "CheckBox7", &G::preferQuads, "prefer numbers of frequent quads"),
    on("preferRareQuads", "CheckBox13", &G::preferRareQuads, "... of the rarest quads instead"),
    on("preferNeighbours", "CheckBox19", &G::preferNeighbours,
       "prefer neighbours of the last draw's numbers"),
    // Ticket optimisation.
    on("limitMaxOverlap", "CheckBox3", &G::limitMaxOverlap, "limit the numbers rows share"),
    number("maxOverlap", "UpDown3", &G::maxOverlap, 0, 5, "... to at most this many"),
    on("limitMinOverlap", "CheckBox24", &G::limitMinOverlap, "make rows share numbers"),
    number("minOverlap", "UpDown9", &G::minOverlap, 0, 5, "... at least this many"),
    on("overlapPerRow", "CheckBox27", &G::overlapPerRow, "apply both limits to every pair of rows"),
    on("noHistoryHit", "CheckBox9", &G::noHistoryHit, "no row matches a draw of the analysis window"),
    number("historyHitSize", "UpDown6", &G::historyHitSize, 3, 7, "... in this many numbers"),
    on("noRecentHit", "CheckBox28", &G::noRecentHit, "no row matches one of the recent draws"),
    number("recentHitSize", "UpDown17", &G::recentHitSize, 2, 6, "... in this many numbers"),
    number("recentDraws", "UpDown18", &G::recentDraws, 4, 128, "... of this many recent draws"),
    on("limitLastDraw", "CheckBox4", &G::limitLastDraw, "limit the numbers shared with the last draw"),
    number("maxLastDraw", "UpDown4", &G::maxLastDraw, 0, 5, "... to this many (0: none of them)"),
    on("limitSecondLastDraw", "CheckBox5", &G::limitSecondLastDraw, "the same for the draw before it"),
    number("maxSecondLastDraw", "UpDown5", &G::maxSecondLastDraw, 0, 5, "... to this many"),
    on("limitThirdLastDraw", "CheckBox23", &G::limitThirdLastDraw, "the same for the third last draw"),
    number("maxThirdLastDraw", "UpDown11", &G::maxThirdLastDraw, 0, 5, "... to this many"),
    on("powerballInOverlap", "CheckBox31", &G::powerballInOverlap, "an equal Powerball counts as a match"),
    on("avoidMonths", "CheckBox29", &G::avoidMonths, "avoid the numbers 1..12 (months)"),
    on("weakenDays", "CheckBox30", &G::weakenDays, "weaken the numbers 1..31 (days)"),
    // Mathematical conditions.
    number("crossSumMin", "UpDown1", &G::crossSumMin, 21, 279, "the smallest cross sum of a row"),
    number("crossSumMax", "UpDown2", &G::crossSumMax, 21, 239, "the largest cross sum of a row"),
    on("minPrimes", "CheckBox22", &G::minPrimesOn, "a row holds primes"),
    number("minPrimesCount", "UpDown10", &G::minPrimes, 0, 6, "... at least this many"),
    on("minEven", "CheckBox25", &G::minEvenOn, "a row holds even numbers"),
    number("minEvenCount", "UpDown15", &G::minEven, 0, 6, "... at least this many"),
    on("minOdd", "CheckBox26", &G::minOddOn, "a row holds odd numbers"),
    number("minOddCount", "UpDown16", &G::minOdd, 0, 6, "... at least this many"),
    on("forcePair", "CheckBox8", &G::forcePair, "a row holds two consecutive numbers"),
    on("noGroups", "CheckBox18", &G::noGroups, "no row holds three consecutive numbers"),
    // Powerball.
    {.name = "powerballMode",
     .key = "RadioButton1",
     .kind = SettingKind::Choice,
     .minimum = 0,
     .maximum = 2,
     .choices = PowerballChoices,
     .meaning = "how the Powerball is chosen: random, rarest or overdue"},
    on("powerballNotRecent", "CheckBox16", &G::powerballNotRecent, "no Powerball of the recent draws"),
    number("powerballRecentDraws", "UpDown19", &G::powerballRecentDraws, 1, 25, "... of this many draws"),
    // General.
    on("onlyPreferred", "CheckBox15", &G::onlyPreferred, "rows of the preferred numbers only"),
    on("showNumberList", "CheckBox20", &G::showNumberList, "show the number list before computing"),
    on("avoidPopular", "CheckBox32", &G::avoidPopular, "avoid rows many other players choose"),
    number("popularityLimit", "UpDown20", &G::popularityLimit, 1, 10000, "... above this popularity"),
    number("runLimitThousands", "UpDown7", &G::runLimitThousands, 1, 30000, "the run limit, in thousands"),
    {.name = "rows",
     .key = "UpDown8",
     .kind = SettingKind::Number,
     .minimum = 1,
     .maximum = 12,
     .fallback = 6,
     .meaning = "the rows of a ticket"},
    {.name = "chanceRepetitions",
     .key = "UpDown21",
     .kind = SettingKind::Number,
     .minimum = 0,
     .maximum = 10000,
     .fallback = 200,
     .meaning = "random tickets the replay is compared with (0: none)"},
};

// Names and keys are compared without regard to letter case, as a player types them.
bool sameWord(std::string_view a, std::string_view b) {
    // The four-iterator std::equal gives false when the lengths differ, so a mere prefix never
    // matches.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Only ASCII A..Z are folded; every other byte, including the bytes of a multi-byte
        // character, must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// Accepts one of eight words in any letter case, such as "ON" or "False". Anything else, including
// the empty text, yields no value, so the caller can report it.
std::optional<bool> switchValue(std::string_view text) {
    for (std::string_view word : {"1", "on", "yes", "true"})
        if (sameWord(text, word)) return true;
    for (std::string_view word : {"0", "off", "no", "false"})
        if (sameWord(text, word)) return false;
    return std::nullopt;
}

std::string rangeText(const SettingDefinition& s) {
    return std::to_string(s.minimum) + " to " + std::to_string(s.maximum);
}

// Checks a value given by meaning against the setting's kind and writes it under the setting's
// key; `given` is the whole NAME=VALUE, quoted in each error.
SettingParse byMeaning(const SettingDefinition& s, std::string_view value, const std::string& given) {
    switch (s.kind) {
    case SettingKind::Switch:
        if (const auto on = switchValue(value))
            return {SettingAssignment{std::string(s.key), *on ? 1 : 0}, {}};
        return {std::nullopt, "--set: \"" + given + "\": " + std::string(s.name) + " is on or off (1 or 0)"};
    case SettingKind::Number: {
        // parseWholeNumber decides which texts count as whole numbers. A value out of range is
        // reported the same way as one that is not a number, with the range, e.g. "from 0 to 5"
        // for maxOverlap.
        const auto number = parseWholeNumber(value);
        if (number && *number >= s.minimum && *number <= s.maximum)
            return {SettingAssignment{std::string(s.key), *number}, {}};
        return {std::nullopt, "--set: \"" + given + "\": " + std::string(s.name) +
                                  " is a whole number from " + rangeText(s)};
    }
    // Choice names match without letter case; the error lists the choices in array order, e.g.
    // "random, rarest, overdue".
    case SettingKind::Choice:
        for (const SettingChoice& choice : s.choices)
            if (sameWord(value, choice.name)) return {SettingAssignment{std::string(choice.key), 1}, {}};
        std::string names;
        for (const SettingChoice& choice : s.choices)
            names += (names.empty() ? "" : ", ") + std::string(choice.name);
        return {std::nullopt, "--set: \"" + given + "\": " + std::string(s.name) + " is one of " + names};
    }
    return {};
}

} // namespace

// Built once, on the first call, from TGenerationSettings' own member defaults; an entry without a
// field gives its fallback instead, e.g. 6 for rows.
int SettingDefinition::defaultValue() const {
    static const TGenerationSettings defaults;
    return valueIn(defaults);
}

int SettingDefinition::valueIn(const TGenerationSettings& settings) const {
    // A member pointer, when set, decides before the kind is looked at; a Choice entry has neither
    // pointer.
    if (flag) return settings.*flag ? 1 : 0;
    if (number) return settings.*number;
    // A Choice reads powerballMode, the one choice field of this table, and gives the index of the
    // matching choice; with no match it falls through to the fallback.
    if (kind == SettingKind::Choice) {
        for (std::size_t c = 0; c < choices.size(); ++c)
            if (choices[c].value == settings.powerballMode) return static_cast<int>(c);
    }
    return fallback;
}

// Examples: a Switch with 3 gives "on", the Powerball choice with 1 gives "rarest", and with 5,
// which is out of range, gives "5". A Number always prints as a decimal.
std::string SettingDefinition::text(int value) const {
    switch (kind) {
    case SettingKind::Switch:
        return value != 0 ? "on" : "off";
    case SettingKind::Choice:
        if (value >= 0 && static_cast<std::size_t>(value) < choices.size())
            return std::string(choices[static_cast<std::size_t>(value)].name);
        break;
    case SettingKind::Number:
        break;
    }
    return std::to_string(value);
}

std::span<const SettingDefinition> settingTable() {
    return Table;
}

// Names compare without letter case but keys compare exactly, so "MAXOVERLAP" is found while
// "updown3" is not. A choice's own key, such as RadioButton3, leads to the whole Choice entry.
const SettingDefinition* findSetting(std::string_view nameOrKey) {
    for (const SettingDefinition& s : Table) {
        if (sameWord(s.name, nameOrKey) || s.key == nameOrKey) return &s;
        for (const SettingChoice& choice : s.choices)
            if (choice.key == nameOrKey) return &s;
    }
    return nullptr;
}

// Only a definition's own key matches: RadioButton1 finds powerballMode, while RadioButton2 and
// RadioButton3 give null.
const SettingDefinition* settingByKey(std::string_view key) {
    for (const SettingDefinition& s : Table)
        if (s.key == key) return &s;
    return nullptr;
}

// Without a matching setting the returned view is the argument itself, so it lives only as long as
// the caller's text.
std::string_view settingName(std::string_view key) {
    const SettingDefinition* s = settingByKey(key);
    return s ? s->name : key;
}

SettingParse parseSettingAssignment(std::string_view text) {
    const std::string given(text);
    // Splits at the first '=', so the value may itself hold '=', and such a value then fails its
    // own check.
    const auto split = text.find('=');
    if (split == std::string_view::npos)
        return {std::nullopt,
                "--set: \"" + given + "\" is not NAME=VALUE (tarvik-cli help settings lists them)"};
    const std::string_view name = text.substr(0, split);
    const std::string_view value = text.substr(split + 1);
    const SettingDefinition* s = findSetting(name);
    // byKey is true when the text matched a key rather than the name, e.g. "CheckBox8"; such an
    // assignment skips the kind and range checks of byMeaning.
    const bool byKey = s && !sameWord(s->name, name);
    if (s && !byKey) return byMeaning(*s, value, given);
    // A control name, as earlier versions took it: a whole number, a spin's taken into its range.
    if (!s && !name.starts_with("CheckBox") && !name.starts_with("UpDown") &&
        !name.starts_with("RadioButton"))
        return {std::nullopt, "--set: \"" + given + "\": no setting is called " + std::string(name) +
                                  " (tarvik-cli settings lists them)"};
    // This point is reached for a known key, or for an unknown name that starts with a control
    // prefix (checked with letter case). "UpDown7=60" becomes {UpDown7, 60} without a range check,
    // and "CheckBox99=1" is passed on too, while a lowercase "checkbox8" was already refused
    // above.
    const auto number = parseWholeNumber(value);
    if (!number) return {std::nullopt, "--set: \"" + given + "\" is not NAME=VALUE with a whole number"};
    return {SettingAssignment{std::string(name), *number}, {}};
}

} // namespace tarvik
