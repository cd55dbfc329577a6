/*
 * Tests the ledger of played ticket rows that is kept as Powerball.ledger in the fixture's folder.
 * The tests cover booking rows for a draw date, checking them against a stored draw, entering paid
 * amounts, refusing bad or repeated bookings, parsing typed amounts, removing entries, exporting
 * CSV and proposing a date. Each ledger call takes the folder and game and reads the file afresh,
 * so a test sees the ledger's state only through that file.
 */
#include "app/LedgerPage.h"

#include "draws/FileError.h"
#include "games/GameHistory.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace tarvik::app {
namespace {

const std::int32_t Feb28 = serialFromCivil({2013, 2, 28}); // a Thursday, the original game's draw day
const std::int32_t Mar7 = serialFromCivil({2013, 3, 7});

struct LedgerPageFixture : ::testing::Test, test::ModelFixture {
    const Game& game = originalGame();
    // The one stored draw is dated 28.02.2013 and the row 3 5 14 30 40 + 5 below scores 3+PB
    // against it; the last argument sets today to Monday 04.03.2013, so Feb28 is a past, checkable
    // draw and Mar7 the next one, with no draw stored yet.
    LedgerPageFixture() { create({test::draw({2013, 2, 28}, {3, 5, 14, 24, 44, 0, 5, 0})}, {2013, 3, 4}); }
    std::string ledgerText() const { return test::readFile(dir / "Powerball.ledger"); }
};

TEST_F(LedgerPageFixture, TheTicketMarkedAsPlayedIsCheckedAtOnceWhenItsDrawIsStored) {
    setRow(1, {"30", "3", "14", "40", "5", "5"}); // 3 + Powerball
    setRow(2, {"1", "2", "6", "7", "8", "9"});    // nothing
    setRow(3, {"1", "2", "", "7", "8", "9"});     // incomplete: not played
    // Only complete rows are taken, so row 3 with its blank is dropped, and each row comes back
    // sorted: 30 3 14 40 5 becomes 3 5 14 30 40.
    const std::vector<GameRow> rows = originalTicketRows(model);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (GameRow{{3, 5, 14, 30, 40}, {5}}));

    // The division is paid from the pool: the win waits for the amount the player was paid.
    EXPECT_EQ(addPlayedRows(dir.path(), game, Feb28, rows, model.Messages, fakes.clock.day),
              "Für die Ziehung vom 28.02.2013 eingetragen: 2 × 0,95 AUD. Die Ziehung ist schon gespeichert: "
              "gewonnen 0,00 AUD. 1 Gewinn wartet auf seinen Betrag.");
    // Mar7 has no stored draw, so the message stops after the booking with no check result.
    EXPECT_EQ(addPlayedRows(dir.path(), game, Mar7, {rows[0]}, model.Messages, fakes.clock.day),
              "Für die Ziehung vom 07.03.2013 eingetragen: 1 × 0,95 AUD.");
    const LedgerSummary pending = loadLedger(dir.path(), game, fakes.clock.day);
    EXPECT_EQ(ledgerCells(game, pending.entries[0], model.Messages)[4], "Betrag eintragen");
    // Three rows at 0.95 give 2.85 staked and a net of -2.85; the Mar7 row counts as unchecked and
    // the 3+PB row as waiting for its amount.
    EXPECT_EQ(ledgerTotalsText(game, pending.totals, model.Messages),
              "Eingesetzt 2,85, gewonnen 0,00, Saldo -2,85 AUD; 1 Reihe noch nicht geprüft; "
              "1 Gewinn wartet auf seinen Betrag");
    // An amount is taken only for a row that won; rows[1] matched nothing on Feb28, so it returns
    // false.
    EXPECT_FALSE(enterLedgerAmount(dir.path(), game, Feb28, rows[1], 50)); // no win there
    EXPECT_TRUE(enterLedgerAmount(dir.path(), game, Feb28, rows[0], *parsePaidAmount("50,00")));

    const LedgerSummary summary = loadLedger(dir.path(), game, fakes.clock.day);
    // The two Feb28 rows come first in booking order, then the Mar7 row.
    ASSERT_EQ(summary.entries.size(), 3u);
    EXPECT_EQ(ledgerCells(game, summary.entries[0], model.Messages),
              (std::vector<std::string>{"28.02.2013", "3 5 14 30 40 + 5", "0,95", "3+PB", "50,00"}));
    EXPECT_EQ(ledgerCells(game, summary.entries[1], model.Messages)[3], "0");
    EXPECT_EQ(ledgerCells(game, summary.entries[2], model.Messages),
              (std::vector<std::string>{"07.03.2013", "3 5 14 30 40 + 5", "0,95", "noch nicht geprüft", ""}));
    EXPECT_EQ(ledgerTotalsText(game, summary.totals, model.Messages),
              "Eingesetzt 2,85, gewonnen 50,00, Saldo 47,15 AUD; 1 Reihe noch nicht geprüft");
    // There is one point per draw date, holding the net summed up to that date: Feb28 has 50 won
    // minus 2 × 0.95, so 48.10, and Mar7 takes one more 0.95, giving 47.15.
    ASSERT_EQ(summary.runningNet.size(), 2u);
    EXPECT_EQ(summary.runningNet[0].date, Feb28);
    EXPECT_DOUBLE_EQ(summary.runningNet[0].net, 50 - 1.9);
    EXPECT_DOUBLE_EQ(summary.runningNet[1].net, 50 - 2.85);
}

// Each case must throw a runtime_error containing its phrase and leave no ledger file behind, so
// every refusal comes before anything is written.
TEST_F(LedgerPageFixture, WhatCannotBePlayedIsRefusedAndNothingIsWritten) {
    const GameRow row{{3, 5, 14, 30, 40}, {5}};
    const struct {
        const Game* game;
        std::int32_t date;
        std::vector<GameRow> rows;
        std::string says;
    } cases[] = {
        {&originalGame(), Mar7, {}, "Der Schein hat keine vollständige Reihe: nichts eingetragen."},
        {&originalGame(), serialFromCivil({1996, 1, 4}), {row}, "liegt vor der ersten Ziehung von Powerball"},
        // A row of today's US matrix (5 of 69 + 1 of 26) on a date of its earlier one (+ 1 of 35).
        {&builtInGame("us-powerball"),
         serialFromCivil({2014, 1, 4}),
         {{{1, 2, 3, 4, 69}, {26}}},
         "Die Reihe 1 2 3 4 69 + 26 passt nicht zur Spielmatrix vom 04.01.2014"},
        {&originalGame(), Mar7 + 1, {row}, "08.03.2013 ist kein Ziehungstag von Powerball"},
        {&originalGame(), Mar7 + 7 * 53, {row}, "13.03.2014 liegt mehr als ein Jahr voraus"},
    };
    // The last case's date, Mar7 + 7 × 53, is 371 days later (13.03.2014), which must count as
    // more than a year ahead of today.
    for (const auto& c : cases) {
        try {
            addPlayedRows(dir.path(), *c.game, c.date, c.rows, model.Messages, fakes.clock.day);
            ADD_FAILURE() << c.says;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_FALSE(std::filesystem::exists(ledgerPath(dir.path(), *c.game))) << c.says;
    }
}

// A ticket booked for a draw already is refused unless asked for again (the page asks first).
TEST_F(LedgerPageFixture, ATicketBookedTwiceForADrawIsAskedFor) {
    const std::vector<GameRow> rows = {{{3, 5, 14, 30, 40}, {5}}, {{1, 2, 6, 7, 8}, {9}}};
    addPlayedRows(dir.path(), game, Mar7, rows, model.Messages, fakes.clock.day);
    const std::string once = ledgerText();
    // rowsBookedFor counts how many of the given rows are already booked for that date: rows[1] is
    // and the new row is not, so 1; nothing is booked for Feb28.
    EXPECT_EQ(rowsBookedFor(dir.path(), game, Mar7, {rows[1], {{1, 2, 3, 4, 5}, {6}}}), 1u);
    EXPECT_EQ(rowsBookedFor(dir.path(), game, Feb28, rows), 0u);
    try {
        addPlayedRows(dir.path(), game, Mar7, rows, model.Messages, fakes.clock.day);
        ADD_FAILURE() << "booked twice without a word";
    } catch (const std::runtime_error& e) {
        // The refusal counts the repeated rows and asks; the byte-for-byte comparison after it
        // shows nothing was written.
        EXPECT_EQ(std::string(e.what()),
                  "2 dieser Reihen sind für die Ziehung vom 07.03.2013 schon eingetragen. "
                  "Noch einmal eintragen?");
    }
    EXPECT_EQ(ledgerText(), once);
    // The last argument allows the repeat, so both rows are booked again: 2 + 2 = 4 entries.
    addPlayedRows(dir.path(), game, Mar7, rows, model.Messages, fakes.clock.day, true);
    EXPECT_EQ(readLedger(dir.path(), game).size(), 4u);
}

TEST(LedgerAmount, AmountsAsPlayersTypeThem) {
    // Comma or dot may be the decimal mark with the other as thousands separator, a space may
    // group digits, and dots alone may group ("1.000.000"). Empty text, a minus sign, trailing
    // letters, no digit before the comma and exponent notation give no value.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"50", 50},
        {"50,00", 50},
        {"1.234,56", 1234.56},
        {"1,234.56", 1234.56},
        {"1 234,5", 1234.5},
        {"1.000.000", 1e6},
        {"", std::nullopt},
        {"-5", std::nullopt},
        {"12x", std::nullopt},
        {",5", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(parsePaidAmount(text), value) << text;
}

TEST_F(LedgerPageFixture, ADamagedLedgerIsNamedWithItsLineAndLeftAsItIs) {
    const std::string damaged = "TARVIK LEDGER 1\n2013-02-28\t3,5,14,30,40,5\t0.95\t\t\n2013-02-30\tx\n";
    test::writeFile(dir / "Powerball.ledger", damaged);
    // Loading, adding and removing, even an empty list, each refuse with a FileError that names
    // the file and the line, and the file's bytes stay as they were.
    for (const auto& command : std::vector<std::function<void()>>{
             [&] { loadLedger(dir.path(), game, fakes.clock.day); },
             [&] {
                 addPlayedRows(dir.path(), game, Mar7, {{{1, 2, 3, 4, 5}, {6}}}, model.Messages,
                               fakes.clock.day);
             },
             [&] { removeLedgerEntries(dir.path(), game, {}); }}) {
        try {
            command();
            ADD_FAILURE() << "not refused";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("Powerball.ledger"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
        }
        EXPECT_EQ(ledgerText(), damaged);
    }
}

TEST_F(LedgerPageFixture, RemovingTakesOneEntryForEachListedAndExportWritesTheCommandLinesCsv) {
    const GameRow row{{3, 5, 14, 30, 40}, {5}};
    addPlayedRows(dir.path(), game, Mar7, {row, row, {{1, 2, 3, 4, 5}, {6}}}, model.Messages,
                  fakes.clock.day);
    const LedgerSummary before = loadLedger(dir.path(), game, fakes.clock.day);
    // One entry is taken for each listed entry still in the file: entries[0] and entries[2] remove
    // two of the three, which leaves one copy of the duplicated row, and a second removal of
    // entries[2] finds nothing.
    EXPECT_EQ(removeLedgerEntries(dir.path(), game, {before.entries[0], before.entries[2]}), 2u);
    const LedgerSummary after = loadLedger(dir.path(), game, fakes.clock.day);
    ASSERT_EQ(after.entries.size(), 1u);
    EXPECT_EQ(after.entries[0].row, row); // one of the two equal entries is left
    EXPECT_EQ(removeLedgerEntries(dir.path(), game, {before.entries[2]}), 0u); // gone meanwhile

    // The CSV has ISO dates and the game's id. The row is one quoted field with the Powerball
    // last, the cost is written with a dot, and an unchecked row's class and won cells are empty.
    exportLedgerCsv(dir.path(), game, dir / "out.csv");
    EXPECT_EQ(test::readFile(dir / "out.csv"),
              "date,game,row,cost,class,won\n2013-03-07,au-powerball-1996,\"3,5,14,30,40,5\",0.95,,\n");
    // The ledger itself is never the export's target.
    EXPECT_THROW(exportLedgerCsv(dir.path(), game, dir / "Powerball.ledger"), FileError);
    EXPECT_EQ(readLedger(dir.path(), game).size(), 1u);
}

TEST(LedgerDate, TheNextDrawFromTodayOnOrTodayForAGameWithoutDrawDays) {
    const std::int32_t monday = serialFromCivil({2013, 3, 4});
    // From Monday 04.03.2013 the next draw day is Thursday 07.03.2013.
    EXPECT_EQ(proposedLedgerDate(originalGame(), monday), Mar7);
    EXPECT_EQ(proposedLedgerDate(originalGame(), Feb28), Feb28); // a draw day: tonight's draw
    // With no draw weekdays every day counts as a draw day, so today itself is proposed.
    Game everyDay = originalGame();
    everyDay.weekdays.clear();
    EXPECT_EQ(proposedLedgerDate(everyDay, monday), monday);
    EXPECT_TRUE(isGameDrawDay(originalGame(), Mar7));
    EXPECT_FALSE(isGameDrawDay(originalGame(), monday));
    EXPECT_TRUE(isGameDrawDay(everyDay, monday));
}

} // namespace
} // namespace tarvik::app
