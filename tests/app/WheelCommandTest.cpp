/*
 * Tests the wheel: rows built from the player's chosen numbers for a guarantee such as 3 if 4, put
 * into the unlocked ticket rows or, when there are too many for the ticket, into numbered ticket
 * files. Besides reading the model's report, each test counts the uncovered subsets itself with
 * uncoveredSubsets over bit masks of the rows. The tests use a real draw history, drive the row
 * editor dialog through a fake callback, and call computeWheel directly for the filter and stop
 * cases.
 */
#include "app/SettingsControls.h"
#include "app/TForm1.h"
#include "draws/DrawDate.h"
#include "output/TicketFile.h"
#include "support/ModelFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tarvik::app {
namespace {

struct WheelFixture : ::testing::Test, test::ModelFixture {
    WheelFixture() { open(test::realHistory()); }

    // The row editor of row 1 with these numbers ticked and the wheel asked for.
    void wheelFromDialog(const std::vector<int>& numbers, WheelClass guarantee) {
        // The callback captures numbers and guarantee by reference, which holds because TippEdit
        // runs the dialog before it returns.
        fakes.dialogs.onNumberSelection = [&](TForm6& form) {
            EXPECT_TRUE(form.wheelVisible);
            form.untickAll();
            // boxes is indexed by the number itself.
            for (int n : numbers)
                form.boxes[static_cast<std::size_t>(n)].checked = true;
            const auto offered = form.offeredWheelClasses();
            EXPECT_NE(std::find(offered.begin(), offered.end(), guarantee), offered.end());
            form.wheelChoice = guarantee;
            // Returning Wheel closes the dialog with the wheel asked for.
            return ModalResult::Wheel;
        };
        model.TippEdit(1);
    }

    static std::vector<int> rowNumbers(const RowTexts& row) {
        std::vector<int> n;
        // Only the five main numbers are read; the Powerball field is left out.
        for (std::size_t k = 0; k < 5; ++k)
            n.push_back(std::stoi(row[k]));
        return n;
    }

    // The rows as masks over the player's numbers, for the exact check.
    static std::vector<WheelMask> masks(const std::vector<RowTexts>& rows, const std::vector<int>& numbers) {
        std::vector<WheelMask> out;
        for (const auto& row : rows) {
            WheelMask mask = 0;
            for (int n : rowNumbers(row)) {
                const auto at = std::find(numbers.begin(), numbers.end(), n);
                EXPECT_NE(at, numbers.end()) << n;
                // Bit k stands for numbers[k]: with numbers 2, 5, 9, 14, ... the numbers 2, 9 and
                // 14 set bits 0, 2 and 3, mask 13.
                mask |= WheelMask{1} << (at - numbers.begin());
            }
            out.push_back(mask);
        }
        return out;
    }
};

TEST_F(WheelFixture, TheWheelFillsTheUnlockedRowsWithAProvenGuarantee) {
    const std::vector<int> numbers = {2, 5, 9, 14, 17, 23, 28, 31, 38, 44};
    model.Label28Click("Label30"); // row 2 locked with its numbers
    // Row 2 is locked first and then edited, so the expected row includes the edit; the wheel must
    // leave it as it is.
    model.setTicketField("Edit7", "1");
    const RowTexts lockedRow = model.rowTexts(2);
    wheelFromDialog(numbers, {3, 4});

    EXPECT_EQ(model.rowTexts(2), lockedRow);
    std::vector<RowTexts> rows;
    for (int r = 1; r <= 12; ++r) {
        // The locked row 2 and empty rows are not part of the wheel.
        if (r == 2 || model.rowTexts(r)[0].empty()) continue;
        const RowTexts row = model.rowTexts(r);
        const int powerball = std::stoi(row[5]);
        EXPECT_GE(powerball, 1);
        EXPECT_LE(powerball, 45);
        rows.push_back(row);
    }
    ASSERT_GE(rows.size(), 4u); // the bound for 3 if 4 over 10 numbers
    EXPECT_LE(rows.size(), 8u); // the greedy cover's size
    // Zero uncovered subsets means that every case of the guarantee is covered by the rows read
    // back.
    EXPECT_EQ(uncoveredSubsets(10, {3, 4}, masks(rows, numbers)), 0);
    // The status bar keeps what fits it; the whole result is told once the wheel stands.
    const std::string name = "Teilsystem 3 bei 4: " + std::to_string(rows.size()) + " Reihen";
    EXPECT_EQ(model.status(1), name + ", Garantie bewiesen");
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(
        fakes.dialogs.messages[0].rfind(name + ", Schranke 4, Garantie bewiesen. Die Filter verwerfen ", 0),
        0u)
        << fakes.dialogs.messages[0];
    // After the wheel the compute button has its idle caption again and no computation runs.
    EXPECT_EQ(model.Controls.caption("BitBtn4"), "Tipps berechnen");
    EXPECT_FALSE(model.longCommand().computing());
    EXPECT_TRUE(model.ticket.CheckEnabled);
    EXPECT_TRUE(fakes.dialogs.questions.empty()); // it fitted: no files offered
}

TEST_F(WheelFixture, ALargeWheelIsOfferedAsTicketFilesThatReadBackAsTheWheel) {
    const std::vector<int> numbers = {1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34, 37, 40, 43};
    // The queued answer names the base; the files written add -1, -2 and so on before the
    // extension.
    fakes.dialogs.fileAnswers.push_back((dir / "20130305.vlt").string());
    wheelFromDialog(numbers, {3, 3}); // at least 54 rows

    ASSERT_EQ(fakes.dialogs.questions.size(), 1u);
    ASSERT_EQ(fakes.dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(fakes.dialogs.fileRequests[0].proposedName,
              proposedTicketFileName(model.Controls.value("DateTimePicker1")));
    std::vector<RowTexts> rows;
    // Numbered files are read from 1 upwards until one is missing.
    for (int k = 1; std::filesystem::exists(dir / ("20130305-" + std::to_string(k) + ".vlt")); ++k) {
        const TicketTexts ticket = readTicketFile(dir / ("20130305-" + std::to_string(k) + ".vlt"));
        for (const RowTexts& row : ticket)
            if (!row[0].empty()) rows.push_back(row);
    }
    // At least 54 rows cannot fit the 12 ticket rows, hence the question and the files.
    ASSERT_GE(rows.size(), 54u);
    EXPECT_EQ(uncoveredSubsets(15, {3, 3}, masks(rows, numbers)), 0);
    // The ticket shows the first twelve rows, as the first file holds them.
    for (int r = 1; r <= 12; ++r)
        EXPECT_EQ(model.rowTexts(r), rows[static_cast<std::size_t>(r - 1)]) << r;
    EXPECT_NE(model.status(1).find(" Tippdateien geschrieben: 20130305-1.vlt"), std::string::npos)
        << model.status(1);
}

TEST_F(WheelFixture, TheFiltersRefuseRowsAndTheCoverShrinks) {
    // Cross sums from 60 to 100 only: the refused rows are counted the slow way here.
    setSettingByName(model.Controls, "UpDown1", 60);
    setSettingByName(model.Controls, "UpDown2", 100);
    // These settings are cleared so that the cross-sum bounds of 60 and 100 are the filter counted
    // here.
    for (const char* box : {"CheckBox4", "CheckBox5", "CheckBox8", "CheckBox9", "CheckBox18", "CheckBox22",
                            "CheckBox23", "CheckBox25", "CheckBox26", "CheckBox28"})
        setSettingByName(model.Controls, box, 0);
    const std::vector<int> numbers = {3, 8, 11, 15, 19, 24, 30, 36, 41};
    WheelOptions options;
    options.seconds = 600;
    options.workBudget = 500'000;
    // outcome.rows[i] and outcome.search.rows[i] describe the same row, as numbers and as a mask.
    const auto outcome = model.computeWheel(numbers, {3, 3}, options);
    ASSERT_TRUE(outcome.search.verified);
    int refused = 0;
    std::vector<WheelMask> kept;
    for (std::size_t i = 0; i < outcome.rows.size(); ++i) {
        int sum = 0;
        for (int n : outcome.rows[i].numbers)
            sum += n;
        if (sum < 60 || sum > 100)
            ++refused;
        else
            kept.push_back(outcome.search.rows[i]);
    }
    EXPECT_GT(refused, 0);
    EXPECT_EQ(outcome.refused, refused);
    // Choosing 3 of 9 numbers gives 84 subsets.
    EXPECT_EQ(outcome.subsets, 84);
    // Coverage after filters is 84 less the subsets the kept rows leave uncovered.
    EXPECT_EQ(outcome.coveredAfterFilters, 84 - uncoveredSubsets(9, {3, 3}, kept));
    EXPECT_LT(outcome.coveredAfterFilters, 84);
}

TEST_F(WheelFixture, TheStatusNamesTheBestKnownSizeAndAWheelTooLargeIsRefused) {
    std::vector<int> seventeen;
    // The even numbers from 2 to 34.
    for (int n = 1; n <= 17; ++n)
        seventeen.push_back(n * 2);
    fakes.dialogs.yesNoAnswers.push_back(false); // no ticket files
    wheelFromDialog(seventeen, {3, 3});
    ASSERT_EQ(fakes.dialogs.questions.size(), 1u);
    EXPECT_EQ(
        fakes.dialogs.questions[0].rfind("Teilsystem 3 bei 3: 68 Reihen, Schranke 68, bestes bekanntes: 68, "
                                         "Garantie bewiesen. Die Filter verwerfen ",
                                         0),
        0u)
        << fakes.dialogs.questions[0];

    // 45 numbers "5 if 5" is every row of five: refused before the search, with its size.
    const RowTexts before = model.rowTexts(1);
    std::vector<int> all;
    for (int n = 1; n <= 45; ++n)
        all.push_back(n);
    // Every row of five from 45 numbers is 45 × 44 × 43 × 42 × 41 / 120 = 1221759 rows, above the
    // limit of 10000, so the message comes before any search and row 1 stays as it was.
    model.WheelClick(all, {5, 5});
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(fakes.dialogs.messages[0],
              "45 Zahlen brauchen für 5/5 mindestens 1221759 Reihen, mehr als die 10000, "
              "die ein Teilsystem haben darf.");
    EXPECT_EQ(model.rowTexts(1), before);
    EXPECT_FALSE(model.longCommand().computing());
}

TEST_F(WheelFixture, TheComputeButtonStopsTheSearchWithAWheelThatHolds) {
    // The pump runs while the search works; the first pump during the computation presses the
    // compute button, which asks for a stop once.
    fakes.pump.onPump = [&] {
        if (model.longCommand().computing() && !model.longCommand().stopRequested(LongCommand::Computation))
            model.BitBtn4Click();
    };
    WheelOptions options;
    options.seconds = 600;
    // The budget is far beyond the search, so the stop comes from the button.
    options.workBudget = 1'000'000'000'000;
    const auto outcome =
        model.computeWheel({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {3, 3}, options);
    EXPECT_TRUE(outcome.search.stopped);
    // A stopped search still returns a wheel whose guarantee is verified.
    EXPECT_TRUE(outcome.search.verified);
    EXPECT_EQ(model.status(0), "Stoppen");
    EXPECT_FALSE(model.longCommand().computing());
    EXPECT_EQ(model.Controls.caption("BitBtn4"), "Tipps berechnen");
    // Four numbers, and five with 4 twice, make computeWheel throw invalid_argument.
    EXPECT_THROW(model.computeWheel({1, 2, 3, 4}, {2, 2}, options), std::invalid_argument);
    EXPECT_THROW(model.computeWheel({1, 2, 3, 4, 4}, {2, 2}, options), std::invalid_argument);
}

} // namespace
} // namespace tarvik::app
