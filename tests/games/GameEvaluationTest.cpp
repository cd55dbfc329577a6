/*
 * Tests the game evaluation functions: reading ticket rows, checking a row against a draw, naming
 * and ordering hit classes, ticket odds, statistics over a date window, the printed ticket sheet
 * and the next draw date. Small helpers build eras, rows and draws from literals. The odds tests
 * compare the computed counts with an exhaustive walk over every draw of small made-up eras. Two
 * tests write a real history into a temporary directory and require the game statistics to match
 * the original game's own statistics exactly.
 */
#include "games/GameEvaluation.h"

#include "draws/DrawDate.h"
#include "draws/DrawFile.h"
#include "games/GameHistory.h"
#include "stats/Statistics.h"
#include "support/Draws.h"
#include "support/TempDir.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The parsed optional is dereferenced without a check, so callers must pass only valid ISO date
// literals.
std::int32_t iso(const char* text) {
    return *parseIsoDate(text);
}

// Every test takes the newest era of the built-in US Powerball game from here, so all of them read
// the same matrix.
const GameEra& usPowerball() {
    return builtInGame("us-powerball").newestEra();
}

// A literal that does not parse throws with the parser's problem text, so the test fails with the
// reason instead of dereferencing an empty row.
GameRow row(const GameEra& era, const char* text) {
    const GameRowParse parse = parseGameRow(era, text);
    if (!parse.row) throw std::runtime_error(parse.problem);
    return *parse.row;
}

// The draw is built exactly as given: counts come from the vector sizes, and numbers are neither
// sorted nor checked against any era, so tests can pass deliberate non-matrix values.
GameDraw draw(const char* date, std::vector<int> main, std::vector<int> bonus) {
    GameDraw d;
    d.date = iso(date);
    d.mainCount = static_cast<std::uint8_t>(main.size());
    d.bonusCount = static_cast<std::uint8_t>(bonus.size());
    for (std::size_t i = 0; i < main.size(); ++i)
        d.main[i] = static_cast<std::uint8_t>(main[i]);
    for (std::size_t i = 0; i < bonus.size(); ++i)
        d.bonus[i] = static_cast<std::uint8_t>(bonus[i]);
    return d;
}

// Accepted rows come back as a ticket line with the main numbers ascending and then the bonus
// numbers ascending. For example, "1,2,3,4,5,12,3" for EuroMillions gives "1,2,3,4,5,3,12". Stray
// spaces and a trailing comma are tolerated. Refused rows are matched by the problem text.
TEST(GameEvaluationTest, RowsAreReadSortedOrRefusedWithTheOffendingText) {
    const GameEra& euro = builtInGame("euromillions").newestEra();
    const GameEra& oz = builtInGame("au-oz-lotto").newestEra();
    struct Case {
        const GameEra* era;
        const char* text;
        const char* expected; // the row as a ticket line, or a part of the problem
    } cases[] = {
        {&usPowerball(), "59 8 45 14 10 5", "8,10,14,45,59,5"},
        {&usPowerball(), " 8, 10,14,45 ,59,5,", "8,10,14,45,59,5"},
        {&euro, "1,2,3,4,5,12,3", "1,2,3,4,5,3,12"},
        {&oz, "47 1 2 3 4 5 6", "1,2,3,4,5,6,47"},
        {&usPowerball(), "8,10,14,45,59,5,7", "7 numbers where 5 + 1 are played"},
        {&oz, "1 2 3", "3 numbers where 7 are played"},
        {&usPowerball(), "", "0 numbers where 5 + 1 are played"},
        {&usPowerball(), "8,10,14,45,70,5", "70 is not from 1 to 69"},
        {&usPowerball(), "8,10,14,45,59,27", "Powerball 27 is not from 1 to 26"},
        {&usPowerball(), "8,10,14,14,59,5", "14 is played twice"},
        {&euro, "1,2,3,4,5,7,7", "Lucky Stars 7 is played twice"},
        {&usPowerball(), "8,10,x1,45,59,5", "\"x1\" is not a number"},
        {&usPowerball(), "8,,10,14,45,59,5", "comma without a number"},
    };
    // A parsed row must equal the expected text exactly. A refused row needs only to contain the
    // expected fragment, so the wording around the offending value can change without breaking the
    // case.
    for (const Case& c : cases) {
        const GameRowParse parse = parseGameRow(*c.era, c.text);
        if (parse.row)
            EXPECT_EQ(gameRowText(*parse.row), c.expected) << c.text;
        else
            EXPECT_NE(parse.problem.find(c.expected), std::string::npos) << c.text << ": " << parse.problem;
    }
}

// Hit flags follow the row's own order. In the first case, 8, 10 and 45 are drawn and 14 and 59
// are not, which gives 3+1. In the German case, the row's 4 matches the draw's first bonus number
// and its 9 the second, giving 3+2, while the row carries only one bonus flag. The Oz Lotto row
// has no bonus numbers, so its bonus flags are empty.
TEST(GameEvaluationTest, ChecksCountMainAndBonusHitsPerNumber) {
    const GameEra& oz = builtInGame("au-oz-lotto").newestEra();
    const GameEra& de = builtInGame("de-lotto").eras.front();
    const GameEra& euro = builtInGame("euromillions").newestEra();
    struct Case {
        const GameEra* era;
        const char* row;
        GameDraw draw;
        const char* name;
        std::vector<bool> mainHit;
        std::vector<bool> bonusHit;
    } cases[] = {
        {&usPowerball(),
         "8,10,14,45,59,5",
         draw("2020-01-01", {8, 10, 20, 45, 60}, {5}),
         "3+1",
         {true, true, false, true, false},
         {true}},
        {&usPowerball(),
         "8,10,14,45,59,5",
         draw("2020-01-01", {1, 2, 3, 4, 5}, {6}),
         "0",
         {false, false, false, false, false},
         {false}},
        // Supplementary hits count as bonus hits; the number itself is not a main hit.
        {&oz,
         "1,2,3,4,5,6,7",
         draw("2023-01-03", {1, 2, 3, 4, 10, 11, 12}, {5, 6, 40}),
         "4+2s",
         {true, true, true, true, false, false, false},
         {}},
        {&de,
         "1,2,3,4,5,6,9",
         draw("2010-01-02", {1, 2, 3, 10, 11, 12}, {4, 9}),
         "3+2",
         {true, true, true, false, false, false},
         {true}},
        {&euro,
         "1,2,3,4,5,3,12",
         draw("2020-01-03", {1, 2, 3, 4, 5}, {1, 12}),
         "5+1",
         {true, true, true, true, true},
         {false, true}},
    };
    for (const Case& c : cases) {
        const GameRowCheck check = checkGameRow(*c.era, row(*c.era, c.row), c.draw);
        // The name is derived from the hit counts alone, so two different checks with equal counts
        // name the same class.
        EXPECT_EQ(gameHitClassName(*c.era, check.hits), c.name) << c.row;
        EXPECT_EQ(check.mainHit, c.mainHit) << c.row;
        EXPECT_EQ(check.bonusHit, c.bonusHit) << c.row;
    }
}

// Names are kept in the order gameHitClasses returns them, so the comparisons below test that
// order as well as the names.
std::vector<std::string> classNames(const GameEra& era) {
    std::vector<std::string> names;
    for (const GameHitClass& hits : gameHitClasses(era))
        names.push_back(gameHitClassName(era, hits));
    return names;
}

// Only the listed classes appear, so for Powerball a 2, 1 or 0 without the bonus has no class. Oz
// Lotto ranks a higher main count above any number of supplementaries, for example 6 above 5+2s.
TEST(GameEvaluationTest, HitClassesComeBestFirst) {
    EXPECT_EQ(classNames(usPowerball()),
              (std::vector<std::string>{"5+1", "5", "4+1", "4", "3+1", "3", "2+1", "1+1", "0+1"}));
    EXPECT_EQ(classNames(builtInGame("au-oz-lotto").newestEra()),
              (std::vector<std::string>{"7", "6+1s", "6", "5+2s", "5+1s", "5", "4+3s", "4+2s", "4+1s", "4",
                                        "3+3s", "3+2s", "3+1s", "3"}));
    EXPECT_EQ(classNames(builtInGame("euromillions").newestEra()).size(), 15u);
}

// A single row's jackpot is exactly one outcome in C(69,5) × 26 = 11,238,513 × 26 = 292,201,338.
// Odds for one row are exact, not the independence approximation.
TEST(GameEvaluationTest, OneRowOddsOfUsPowerball) {
    const GameRow rows[] = {row(usPowerball(), "8,10,14,45,59,5")};
    const GameTicketOdds odds = gameTicketOdds(usPowerball(), rows);
    EXPECT_FALSE(odds.independent);
    ASSERT_EQ(odds.classes.size(), 9u);
    EXPECT_EQ(odds.classes.front().favourable, 1u);
    EXPECT_EQ(odds.classes.front().oneIn(), 292'201'338u);
    EXPECT_EQ(odds.classes.back().hits, (GameHitClass{0, 1}));
    EXPECT_NEAR(1 / odds.classes.back().probability(), 38.32, 0.005);
}

// Every subset of `from` with `count` numbers, ascending.
void combinations(const std::vector<int>& from, int count,
                  const std::function<void(const std::vector<int>&)>& visit) {
    // The chosen stack grows depth first, and each level starts after the previous index, so
    // subsets come out ascending and in lexicographic order. A count of zero visits the empty set
    // once. A count above the input size visits nothing.
    std::vector<int> chosen;
    std::function<void(std::size_t)> step = [&](std::size_t start) {
        if (static_cast<int>(chosen.size()) == count) return visit(chosen);
        for (std::size_t i = start; i < from.size(); ++i) {
            chosen.push_back(from[i]);
            step(i + 1);
            chosen.pop_back();
        }
    };
    step(0);
}

// The range is inclusive at both ends and is empty when low exceeds high.
std::vector<int> range(int low, int high) {
    std::vector<int> numbers;
    for (int n = low; n <= high; ++n)
        numbers.push_back(n);
    return numbers;
}

// Every outcome of one draw of the era, once each: the main numbers, then pool by pool.
void forEveryDraw(const GameEra& era, const std::function<void(const GameDraw&)>& visit) {
    GameDraw draw;
    draw.mainCount = static_cast<std::uint8_t>(era.mainCount);
    draw.bonusCount = static_cast<std::uint8_t>(era.bonusCount());
    std::function<void(std::size_t, std::size_t, const std::vector<int>&)> pools =
        [&](std::size_t pool, std::size_t at, const std::vector<int>& mainDrum) {
            // Once every pool has been filled, the draw is complete and is handed to the visitor.
            if (pool == era.bonus.size()) return visit(draw);
            const BonusPool& p = era.bonus[pool];
            // A same-drum pool chooses from the main numbers still in the drum and removes them
            // for later pools. A pool with its own drum chooses from its low..high range and
            // leaves the main drum untouched.
            combinations(
                p.sameDrum ? mainDrum : range(p.low, p.high), p.count, [&](const std::vector<int>& chosen) {
                    std::vector<int> left;
                    for (const int n : mainDrum)
                        if (!p.sameDrum || std::find(chosen.begin(), chosen.end(), n) == chosen.end())
                            left.push_back(n);
                    for (std::size_t i = 0; i < chosen.size(); ++i)
                        draw.bonus[at + i] = static_cast<std::uint8_t>(chosen[i]);
                    // The offset at advances by the pool's count, so later pools write after this
                    // pool's numbers in draw.bonus.
                    pools(pool + 1, at + chosen.size(), left);
                });
        };
    // The main numbers run from 1 to mainHigh, and whatever is left over becomes the drum that
    // same-drum bonus pools draw from.
    const std::vector<int> all = range(1, era.mainHigh);
    combinations(all, era.mainCount, [&](const std::vector<int>& main) {
        std::vector<int> left;
        for (const int n : all)
            if (std::find(main.begin(), main.end(), n) == main.end()) left.push_back(n);
        for (std::size_t i = 0; i < main.size(); ++i)
            draw.main[i] = static_cast<std::uint8_t>(main[i]);
        pools(0, 0, left);
    });
}

// The odds counted by checking the rows against every outcome.
std::vector<std::uint64_t> bruteForce(const GameEra& era, std::span<const GameRow> rows,
                                      std::uint64_t& total) {
    // Classes and favourable counts share one index, so favourable[c] belongs to classes[c].
    const std::vector<GameHitClass> classes = gameHitClasses(era);
    std::vector<std::uint64_t> favourable(classes.size(), 0);
    total = 0;
    forEveryDraw(era, [&](const GameDraw& d) {
        ++total;
        // A class counts once per draw even when several rows land in it, so favourable is the
        // number of draws where at least one row reaches the class. Hits outside the class list
        // are ignored.
        std::vector<bool> landed(classes.size(), false);
        for (const GameRow& r : rows) {
            const auto at = std::find(classes.begin(), classes.end(), checkGameRow(era, r, d).hits);
            if (at != classes.end()) landed[static_cast<std::size_t>(at - classes.begin())] = true;
        }
        for (std::size_t c = 0; c < classes.size(); ++c)
            favourable[c] += landed[c] ? 1 : 0;
    });
    return favourable;
}

// Each made-up era is kept small so that the exhaustive walk stays fast. Its bonus setup is either
// a pool with its own drum, a pool from the main drum, or both.
TEST(GameEvaluationTest, TicketOddsAgreeWithEveryOutcomeChecked) {
    const GameEra ownDrum{0, 5, 20, {{"Powerball", 1, false, 1, 5}}};
    const GameEra supplementary{0, 6, 15, {{"Supplementary", 2, true, 0, 0}}};
    const GameEra both{0, 5, 12, {{"Bonus", 1, true, 0, 0}, {"Stars", 2, false, 0, 5}}};
    struct Case {
        const GameEra* era;
        std::vector<const char*> rows; // the first alone, then all of them
    } cases[] = {
        {&ownDrum, {"1 2 3 4 5 1", "3 4 5 6 7 1", "1 2 6 8 9 2"}},
        {&supplementary, {"1 2 3 4 5 6", "4 5 6 7 8 9", "1 2 7 8 10 11"}},
        {&both, {"1 2 3 4 5 0 1", "3 4 5 6 7 1 2", "1 6 8 9 10 0 5"}},
    };
    for (const Case& c : cases) {
        std::vector<GameRow> rows;
        for (const char* text : c.rows)
            rows.push_back(row(*c.era, text));
        // The ticket is checked twice: with its first row alone, and with all of its rows, where
        // overlapping rows must not be double-counted.
        for (const std::size_t count : {std::size_t{1}, rows.size()}) {
            const std::span<const GameRow> ticket(rows.data(), count);
            std::uint64_t total = 0;
            const std::vector<std::uint64_t> expected = bruteForce(*c.era, ticket, total);
            const GameTicketOdds odds = gameTicketOdds(*c.era, ticket);
            EXPECT_FALSE(odds.independent);
            ASSERT_EQ(odds.classes.size(), expected.size());
            for (std::size_t k = 0; k < expected.size(); ++k) {
                // Every class reports the same total, and that total must equal the number of
                // outcomes the walk visited.
                EXPECT_EQ(odds.classes[k].total, total) << eraText(*c.era);
                EXPECT_EQ(odds.classes[k].favourable, expected[k])
                    << eraText(*c.era) << " " << count << " rows, class "
                    << gameHitClassName(*c.era, odds.classes[k].hits);
            }
        }
    }
}

// Twelve rows with disjoint main numbers (1–5, 6–10, …, 56–60) and Powerballs 1 to 12 lead the
// odds to use the independence approximation. The jackpot probability then equals 1 − (1 − p)^12,
// where p is the single-row chance.
TEST(GameEvaluationTest, ManyUnrelatedRowsAreTakenAsIndependent) {
    std::vector<GameRow> rows;
    for (int r = 0; r < 12; ++r)
        rows.push_back(row(usPowerball(), (std::to_string(1 + r * 5) + " " + std::to_string(2 + r * 5) + " " +
                                           std::to_string(3 + r * 5) + " " + std::to_string(4 + r * 5) + " " +
                                           std::to_string(5 + r * 5) + " " + std::to_string(1 + r))
                                              .c_str()));
    const GameTicketOdds odds = gameTicketOdds(usPowerball(), rows);
    EXPECT_TRUE(odds.independent);
    const double one = 1.0 / 292'201'338;
    EXPECT_NEAR(odds.classes.front().probability() / (1 - std::pow(1 - one, 12)), 1.0, 1e-6);
}

TEST(GameEvaluationTest, StatisticsCountTheDrawsOfTheEraInTheWindow) {
    const GameDraw draws[] = {
        draw("2015-10-03", {1, 2, 3, 4, 5}, {6}),      // before the era
        draw("2015-10-07", {1, 2, 3, 4, 5}, {6}),      //
        draw("2015-10-10", {1, 10, 20, 30, 69}, {26}), //
        draw("2015-10-14", {1, 2, 3, 4, 5}, {30}),     // not of this matrix
        draw("2015-10-17", {2, 3, 4, 5, 6}, {6}),      //
    };
    // Of the five draws, the one on 2015-10-03 is before the era and the one on 2015-10-14 has
    // Powerball 30, beyond 26, so three draws count.
    const GameStatistics stats = gameStatistics(usPowerball(), draws, iso("2015-01-01"), iso("2015-10-17"));
    EXPECT_EQ(stats.draws, 3u);
    // The frequency vectors are indexed by the number itself, so slot 0 is unused and Powerball's
    // 69 needs 70 slots.
    ASSERT_EQ(stats.mainFrequency.size(), 70u);
    // Number 1 was drawn on 2015-10-07 and on 2015-10-10, giving 2.
    EXPECT_EQ(stats.mainFrequency[1], 2);
    EXPECT_EQ(stats.mainFrequency[69], 1);
    // Counted as the original game counts: 1 for the newest draw's numbers, draws + 1 for none.
    EXPECT_EQ(stats.mainOverdue[1], 2);
    // 6 is in the newest counted draw and scores 1. Number 1 was last drawn one draw earlier and
    // scores 2. 7 was never drawn and scores the draw count plus one, 3 + 1 = 4.
    EXPECT_EQ(stats.mainOverdue[6], 1);
    EXPECT_EQ(stats.mainOverdue[7], 4);
    ASSERT_EQ(stats.bonusFrequency.size(), 1u);
    EXPECT_EQ(stats.bonusFrequency[0].size(), 27u);
    EXPECT_EQ(stats.bonusFrequency[0][6], 2);
    // Powerball 26 was last drawn on 2015-10-10, one draw before the newest, and so scores 2.
    EXPECT_EQ(stats.bonusOverdue[0][26], 2);
    // The cross sums of the counted draws are 1+2+3+4+5 = 15, 2+3+4+5+6 = 20 and 1+10+20+30+69 =
    // 130, each seen once.
    EXPECT_EQ(stats.crossSums, (std::vector<std::pair<int, int>>{{15, 1}, {20, 1}, {130, 1}}));
    // From 10-08 to 10-16, only the draw of 10-10 counts, since the draw of 10-14 is not of this
    // matrix.
    EXPECT_EQ(gameStatistics(usPowerball(), draws, iso("2015-10-08"), iso("2015-10-16")).draws, 1u);
}

// The statistics of the games, over the original game's draws, count as the original's own: each
// number's draws and how long it has waited.
TEST(GameEvaluationTest, TheOriginalGamesStatisticsCountAsItsOwn) {
    // The real history is written as Powerball.dat in the temporary directory, so that
    // readGameHistory reads the original game's draws from there.
    test::TempDir dir;
    const DrawList history = test::realHistory();
    DrawHistory((dir / "Powerball.dat").string()).rewrite(history);
    const GameDrawList draws = readGameHistory(dir.path(), originalGame(), INT32_MAX);
    const MessageTable messages;
    for (const auto& [from, to] :
         {std::pair{"1996-05-01", "2013-03-01"}, std::pair{"2004-01-01", "2009-06-30"}}) {
        // The original counts its overdue numbers from the draw after the start date.
        const std::int32_t start = iso(from), end = iso(to);
        // The game statistics and the original frequency both begin the day after the start date,
        // while the original overdue count is given the start date itself.
        const GameStatistics stats = gameStatistics(originalGame().eras.front(), draws, start + 1, end);
        const StatResult frequency = numberDistribution(history, start + 1, end, messages);
        const StatResult overdue = overdueNumbers(history, start, end, messages);
        // The original's bars are zero-based, so bar n − 1 holds number n, whereas the game
        // vectors are indexed by the number.
        for (int n = 1; n <= 45; ++n) {
            EXPECT_EQ(stats.mainFrequency[static_cast<std::size_t>(n)],
                      frequency.Bars[static_cast<std::size_t>(n - 1)].Y)
                << from << ' ' << n;
            EXPECT_EQ(stats.mainOverdue[static_cast<std::size_t>(n)],
                      overdue.Bars[static_cast<std::size_t>(n - 1)].Y)
                << from << ' ' << n;
        }
    }
}

// The sheet has one column per main number and per Lucky Star, and each row is labelled with its
// position followed by a dot.
TEST(GameEvaluationTest, SheetAndNextDrawDayFollowTheGame) {
    const Game& euro = builtInGame("euromillions");
    const GameRow rows[] = {row(euro.newestEra(), "1,2,3,4,50,3,12")};
    const PrintDocument sheet = gameTicketSheet(euro, euro.newestEra(), rows, iso("2026-07-17"));
    EXPECT_EQ(sheet.title, "EuroMillions");
    EXPECT_EQ(sheet.subtitle, "Draw of Friday, 2026-07-17");
    EXPECT_EQ(sheet.columns,
              (std::vector<std::string>{"Row", "1", "2", "3", "4", "5", "Lucky Stars 1", "Lucky Stars 2"}));
    EXPECT_EQ(sheet.rows,
              (std::vector<std::vector<std::string>>{{"1.", "1", "2", "3", "4", "50", "3", "12"}}));
}

// The next draw of every built-in game from its draw days, and on a draw day from its draw time
// where the game's data knows it: tonight's draw until its time has passed.
TEST(GameEvaluationTest, TheNextDrawOfEveryBuiltInGame) {
    // The minute is the time of day in minutes after midnight; nullopt means the time is unknown.
    // On a draw day, that day stays the next draw until the game's known draw time has passed.
    const struct {
        const char* game;
        const char* today; // 2026-12-14 is a Monday
        std::optional<int> minute;
        const char* next;
    } cases[] = {
        {"au-powerball-1996", "2026-12-14", std::nullopt, "2026-12-17"},
        {"au-powerball-1996", "2026-12-17", 22 * 60, "2026-12-17"}, // no draw time known: all day
        {"au-powerball", "2026-12-17", 19 * 60, "2026-12-17"},
        {"au-powerball", "2026-12-17", 21 * 60, "2026-12-24"},
        {"au-oz-lotto", "2026-12-14", std::nullopt, "2026-12-15"},
        {"au-saturday-lotto", "2026-12-20", std::nullopt, "2026-12-26"},
        {"us-powerball", "2026-12-14", 12 * 60, "2026-12-14"}, // a Monday draw, tonight
        {"us-powerball", "2026-12-14", 23 * 60 + 30, "2026-12-16"},
        {"us-powerball", "2026-12-19", std::nullopt, "2026-12-19"},
        {"us-mega-millions", "2026-12-14", std::nullopt, "2026-12-15"},
        {"us-mega-millions", "2026-12-18", 23 * 60 + 5, "2026-12-22"},
        {"euromillions", "2026-12-16", std::nullopt, "2026-12-18"},
        {"eurojackpot", "2026-12-19", std::nullopt, "2026-12-22"},
        {"uk-lotto", "2026-12-17", std::nullopt, "2026-12-19"},
        {"de-lotto", "2026-12-20", std::nullopt, "2026-12-23"},
    };
    // Formatting the result back to ISO text lets each case compare plain dates.
    for (const auto& c : cases)
        EXPECT_EQ(formatIsoDate(nextGameDrawDate(builtInGame(c.game), iso(c.today), c.minute)), c.next)
            << c.game << " " << c.today;
}

// The window's language: the row's problems and the printed sheet in German.
TEST(GameEvaluationTest, ProblemsAndSheetFollowTheMessages) {
    // Unlike the substring checks above, these compare the whole message, so the surrounding
    // wording and punctuation in German are tested too.
    const MessageTable german;
    const GameEra& oz = builtInGame("au-oz-lotto").newestEra();
    EXPECT_EQ(parseGameRow(oz, "1", german).problem, "1 Zahl, wo 7 gespielt werden");
    EXPECT_EQ(parseGameRow(usPowerball(), "8,10,14,45,59,27", german).problem,
              "Powerball 27 liegt nicht zwischen 1 und 26");
    EXPECT_EQ(parseGameRow(usPowerball(), "8,,10", german).problem, "„8,,10“ hat ein Komma ohne Zahl davor");

    const Game& euro = builtInGame("euromillions");
    const GameRow rows[] = {row(euro.newestEra(), "1,2,3,4,50,3,12")};
    const PrintDocument sheet = gameTicketSheet(euro, euro.newestEra(), rows, iso("2026-07-17"), german);
    EXPECT_EQ(sheet.subtitle, "Ziehung am Freitag, 2026-07-17");
    EXPECT_EQ(sheet.columns.front(), "Tipp");
}

} // namespace
} // namespace tarvik
