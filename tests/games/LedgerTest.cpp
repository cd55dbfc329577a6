#include "games/Ledger.h"

#include "draws/DrawDate.h"
#include "draws/FileError.h"
#include "games/GameHistory.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

GameDraw usDraw(const char* date, std::vector<int> main, int powerball) {
    GameDraw d;
    d.date = *parseIsoDate(date);
    d.mainCount = 5;
    d.bonusCount = 1;
    for (std::size_t i = 0; i < 5; ++i)
        d.main[i] = static_cast<std::uint8_t>(main[i]);
    d.bonus[0] = static_cast<std::uint8_t>(powerball);
    return d;
}

LedgerEntry entry(const char* date, std::vector<int> main, int powerball, double cost = 2) {
    return {*parseIsoDate(date), {std::move(main), {powerball}}, cost, std::nullopt, 0};
}

TEST(Ledger, RowsPlayedAreCheckedAgainstTheirDrawAndKeptAcrossReads) {
    test::TempDir dir;
    const Game& game = builtInGame("us-powerball");
    modifyLedger(dir.path(), game, [](std::vector<LedgerEntry> entries) {
        entries.push_back(entry("2026-07-08", {12, 29, 37, 40, 41}, 18)); // 3 + Powerball
        entries.push_back(entry("2026-07-08", {1, 2, 3, 4, 5}, 1));       // nothing
        entries.push_back(entry("2026-07-11", {8, 10, 14, 45, 59}, 5));   // its draw is not stored yet
        return std::optional(std::move(entries));
    });
    modifyGameHistory(dir.path(), game, [](const GameDrawList&) {
        return std::optional(GameDrawList{usDraw("2026-07-08", {12, 29, 37, 43, 55}, 18)});
    });
    const LedgerCheck check = checkLedger(dir.path(), game, INT32_MAX);
    EXPECT_EQ(check.checked, 2u);
    EXPECT_DOUBLE_EQ(check.won, 100.0);
    const std::vector<LedgerEntry> read = readLedger(dir.path(), game);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(ledgerClassName(game, read[0]), "3+1");
    EXPECT_EQ(ledgerClassName(game, read[1]), "0");
    EXPECT_FALSE(read[2].hits);
    const LedgerTotals totals = ledgerTotals(read);
    EXPECT_DOUBLE_EQ(totals.net(), 100.0 - 6.0);
    EXPECT_EQ(totals.unchecked, 1u);
    EXPECT_EQ(checkLedger(dir.path(), game, INT32_MAX).checked, 0u); // nothing new
    EXPECT_EQ(ledgerCsvLines(game, read), "2026-07-08,us-powerball,\"12,29,37,40,41,18\",2.00,3+1,100.00\n"
                                          "2026-07-08,us-powerball,\"1,2,3,4,5,1\",2.00,0,0.00\n"
                                          "2026-07-11,us-powerball,\"8,10,14,45,59,5\",2.00,,\n");
    // The text survives a round trip exactly.
    EXPECT_EQ(decodeLedger(game, encodeLedger(game, read), "x"), read);
}

TEST(Ledger, ADamagedLedgerIsRefusedNamingTheFileAndTheLine) {
    test::TempDir dir;
    const Game& game = builtInGame("us-powerball");
    const std::string good = "TARVIK LEDGER 1\n2026-07-08\t1,2,3,4,5,1\t2.00\t\t\n";
    const std::pair<std::string, std::string> cases[] = {
        {"TARVIK LEDGER 2\n", "version 2"},
        {"something else\n", "not a ledger"},
        {good + "2026-07-08\t1,2,3,4,5\t2.00\t\t\n", "line 3"},
        {good + "2026-13-08\t1,2,3,4,5,1\t2.00\t\t\n", "line 3"},
        {good + "2026-07-08\t1,2,3,4,5,1\t-2\t\t\n", "line 3"},
        {good + "2026-07-08\t1,2,3,4,5,1\t2.00\t7+1\t0.00\n", "line 3"},
        {good + "2026-07-08\t1,2,3,4,5,1\t2.00\n", "line 3"},
    };
    for (const auto& [text, says] : cases) {
        test::writeFile(dir / "us-powerball.ledger", text);
        try {
            readLedger(dir.path(), game);
            ADD_FAILURE() << text;
        } catch (const FileError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("us-powerball.ledger"), std::string::npos) << message;
            EXPECT_NE(message.find(says), std::string::npos) << message;
        }
        // A damaged ledger is never overwritten by a change.
        EXPECT_THROW(
            modifyLedger(dir.path(), game, [](std::vector<LedgerEntry> e) { return std::optional(e); }),
            FileError);
        EXPECT_EQ(test::readFile(dir / "us-powerball.ledger"), text);
    }
}

} // namespace
} // namespace tarvik
