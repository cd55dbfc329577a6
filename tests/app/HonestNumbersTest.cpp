/*
 * Tests the German texts of the honest-numbers panel: per-filter coverage lines from a
 * FilterCoverage and the generation settings, odds lines from the complete rows of a TForm1
 * ticket, and ticket-value lines that read an optional prizes file from a folder. Whole lines or
 * their starts are compared, so wording and number formatting show up here.
 */
#include "app/HonestNumbers.h"

#include "app/TForm1.h"
#include "draws/DrawDate.h"
#include "support/ModelFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tarvik::app {
namespace {

TEST(HonestNumbers, CoverageLinesGiveBothSharesPerActiveFilter) {
    FilterCoverage coverage;
    coverage.combinations.total = 54979155;
    coverage.combinations.kept.fill(54979155);
    // Only the cross-sum filter drops combinations: 10000000 of 54979155 is 18.19 %, which the
    // line rounds to one decimal as 18,2.
    coverage.combinations.kept[static_cast<std::size_t>(RowFilter::CrossSum)] = 10000000; // 18.19 %
    coverage.combinations.allKept = 2748958;                                              // 5.0000006 %
    coverage.draws.total = 1812;
    coverage.draws.kept.fill(1812);
    coverage.draws.kept[static_cast<std::size_t>(RowFilter::CrossSum)] = 319; // 17.60 %
    // No draw passes all filters together, so the last line reads 0,0 %, while 2748958
    // combinations round to 5,0 %.
    coverage.draws.allKept = 0;
    const TGenerationSettings defaults; // no groups, cross sum, three recent draws, history, recent draws
    const MessageTable messages;
    const auto lines = coverageLines(coverage, defaults, messages);
    // The defaults give eight lines: the filters first, the combined shares last.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "keine Gruppen: behält 100,0 % aller Kombinationen; hätte 100,0 % der 1.812 echten "
                        "Ziehungen behalten");
    EXPECT_EQ(
        lines[1],
        "Quersumme: behält 18,2 % aller Kombinationen; hätte 17,6 % der 1.812 echten Ziehungen behalten");
    EXPECT_EQ(lines[6].substr(0, 18), "letzte Ziehungen: ");
    EXPECT_EQ(
        lines[7],
        "alle zusammen: behält 5,0 % aller Kombinationen; hätte 0,0 % der 1.812 echten Ziehungen behalten");

    // No draw in the window: shares of nothing are 0.
    coverage.draws = {};
    // An empty draws record still yields a line, with 0,0 % of 0 real draws.
    EXPECT_NE(coverageLines(coverage, defaults, messages)[1].find("hätte 0,0 % der 0 echten"),
              std::string::npos);
}

TEST(HonestNumbers, TheOddsTakeTheTicketsCompleteRows) {
    test::ModelFixture program;
    TForm1& model = program.model;
    const auto setRow = [&](int row, const RowTexts& texts) { program.setRow(row, texts); };
    setRow(1, {"41", "2", "30", "9", "17", "7", ""});
    // Rows 2 to 4 each lack something and are left out, so only rows 1 and 5 become odds rows.
    setRow(2, {"1", "2", "3", "4", "", "7", ""});  // incomplete
    setRow(3, {"1", "2", "3", "4", "4", "7", ""}); // a number twice
    setRow(4, {"1", "2", "3", "4", "5", "", ""});  // no Powerball
    setRow(5, {"11", "12", "13", "14", "15", "45", ""});
    const auto rows = ticketOddsRows(model);
    ASSERT_EQ(rows.size(), 2u);
    // The main numbers come back sorted, whatever order they were typed in.
    EXPECT_EQ(rows[0].numbers, (std::array<int, 5>{2, 9, 17, 30, 41}));
    EXPECT_EQ(rows[1].powerball, 45);

    const auto lines = oddsLines(ticketOdds(rows), model.Messages);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Chancen je Ziehung, dass mindestens eine Reihe die Klasse erreicht; Reihen: 2");
    // Two rows of 54979155 combinations each give 2/54979155, and 54979155 / 2 = 27489577.5 is
    // shown rounded as 1 zu 27.489.578.
    EXPECT_EQ(lines[1], "5+PB\t1 zu 27.489.578\t2/54979155");
    // With the second argument, the header adds that the rows were counted as independent.
    EXPECT_EQ(oddsLines(ticketOdds(rows, 1), model.Messages)[0].find(" (Reihen als unabhängig gerechnet)") !=
                  std::string::npos,
              true);
}

// Beside the odds, in the messages' language: the ticket's return, its break-even jackpot and each
// row's popularity; the player's prizes file counts, and its fault is shown in their place.
TEST(HonestNumbers, TheTicketsValueAndTheRowsPopularity) {
    test::TempDir dir;
    const std::string folder = dir.path().string() + "/";
    const std::vector<OddsRow> rows = {*makeOddsRow({1, 2, 3, 4, 5}, 6),
                                       *makeOddsRow({8, 19, 27, 38, 44}, 21)};
    const MessageTable messages;
    EXPECT_TRUE(ticketValueLines({}, folder, {}, messages).empty());
    const auto lines = ticketValueLines(rows, folder, {}, messages);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("Ein Tipp aus 2 Reihen kostet 1,90 und bringt im Mittel ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("(Jackpot 3.000.000, 2.500.000 verkaufte Reihen)."), std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[1].rfind("Seinen Preis bringt er erst ab einem Jackpot von ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("Reihe 1: Beliebtheit ", 0), 0u) << lines[2];
    EXPECT_NE(lines[3].find(" statt 0,05 anderen."), std::string::npos) << lines[3];

    // A prizes file named for the game sets the price: 1.00 per row makes the two rows cost 2,00.
    test::writeFile(dir / "prizes.au-powerball-1996", "price 1.00\n");
    EXPECT_EQ(ticketValueLines(rows, folder, {}, messages)[0].rfind("Ein Tipp aus 2 Reihen kostet 2,00 ", 0),
              0u);
    // A price that is not a number leaves a single line, which names the file.
    test::writeFile(dir / "prizes.au-powerball-1996", "price one\n");
    const auto refused = ticketValueLines(rows, folder, {}, messages);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("prizes.au-powerball-1996"), std::string::npos) << refused[0];
}

} // namespace
} // namespace tarvik::app
