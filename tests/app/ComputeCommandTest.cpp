/*
 * Exercises the ticket computation started by BitBtn4Click on a model loaded with the real draw
 * history, steering it through the fixture's fake dialogs, clock and event pump. Each test sets
 * controls by name, computes with a fixed seed and reads the twelve ticket rows back as text.
 * Several tests also hook the model's change callback or the fake dialogs to watch the search as
 * it runs. A row's texts hold five numbers at indices 0 to 4, the Powerball at 5 and a seventh
 * cell. An empty first cell marks an empty row.
 */
#include "app/SettingsControls.h"
#include "app/TForm1.h"
#include "draws/DrawCsv.h"
#include "draws/DrawDate.h"
#include "support/ModelFixture.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace tarvik::app {
namespace {

// Every test starts from a model with the history opened; a test that needs another setup builds
// its own TForm1.
struct ComputeFixture : ::testing::Test, test::ModelFixture {
    DrawList history = test::realHistory();

    ComputeFixture() { open(history); }
    // Setting the seed right before the click makes the result repeatable. Rows are read by their
    // 1-based numbers 1 to 12 into a 0-based vector.
    std::vector<RowTexts> compute(std::uint32_t seed) {
        model.computation.Rng.seed = seed;
        model.BitBtn4Click();
        std::vector<RowTexts> rows;
        for (int r = 1; r <= 12; ++r)
            rows.push_back(model.rowTexts(r));
        return rows;
    }
    // An empty cell reads as 0, so an empty row gives all zeros.
    static std::array<int, 5> numbers(const RowTexts& row) {
        std::array<int, 5> n{};
        for (std::size_t k = 0; k < 5; ++k)
            n[k] = row[k].empty() ? 0 : std::stoi(row[k]);
        return n;
    }
};

TEST_F(ComputeFixture, TheSameSeedGivesTheSameTicket) {
    const auto first = compute(4711);
    const auto second = compute(4711);
    EXPECT_EQ(first, second);
    // Also shows that the seed is used: a neighbouring seed gives a different ticket.
    EXPECT_NE(compute(4712), first);
    // With the fixture's default count, rows 1 to 6 are filled and rows 7 to 12 stay empty.
    for (int r = 0; r < 6; ++r)
        EXPECT_FALSE(first[static_cast<std::size_t>(r)][0].empty()) << r;
    for (int r = 6; r < 12; ++r)
        EXPECT_TRUE(first[static_cast<std::size_t>(r)][0].empty()) << r;
    EXPECT_EQ(model.status(1), "Tipps wurden neu berechnet");
    EXPECT_EQ(model.Controls.caption("BitBtn4"), "Tipps berechnen");
    EXPECT_TRUE(model.ticket.CheckEnabled);
    EXPECT_FALSE(model.longCommand().computing());
}

// Every computed row meets every active filter, checked here without the program's filter code.
TEST_F(ComputeFixture, EveryRowMeetsTheActiveSettings) {
    // The primes up to 45, the highest main number.
    const std::set<int> primes = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43};
    model.Controls.setValue("UpDown8", 12);
    setSettingByName(model.Controls, "CheckBox22", 1); // at least 2 primes (Powerball included)
    setSettingByName(model.Controls, "CheckBox25", 1); // at least 2 even
    setSettingByName(model.Controls, "UpDown1", 90);
    setSettingByName(model.Controls, "UpDown2", 160);
    const double end = model.Controls.value("DateTimePicker1");
    const double start = model.Controls.value("DateTimePicker2");
    const auto& last = history.back();
    for (std::uint32_t seed : {1u, 2u, 3u, 99u, 123456u}) {
        const auto rows = compute(seed);
        std::vector<std::array<int, 5>> done;
        for (const auto& row : rows) {
            if (row[0].empty()) continue;
            const auto n = numbers(row);
            const int pb = std::stoi(row[5]);
            EXPECT_TRUE(std::is_sorted(n.begin(), n.end()));
            EXPECT_EQ(std::set<int>(n.begin(), n.end()).size(), 5u);
            int sum = 0, even = 0, prime = primes.count(pb) ? 1 : 0;
            for (int x : n) {
                sum += x;
                even += x % 2 == 0;
                prime += primes.count(x) ? 1 : 0;
                for (int p = 1; p <= 5; ++p)
                    EXPECT_NE(x, last.number(p)) << "last draw's number " << x;
            }
            EXPECT_GE(sum, 90);
            EXPECT_LE(sum, 160);
            EXPECT_GE(even, 2);
            EXPECT_GE(prime, 2);
            // Rejects three consecutive numbers anywhere in the sorted row; for example, 3, 4, 5
            // at indices 0 to 2 fail when k is 0.
            for (std::size_t k = 0; k + 2 < 5; ++k)
                EXPECT_FALSE(n[k + 1] == n[k] + 1 && n[k + 2] == n[k] + 2);
            // Each row must share one or two main numbers with every earlier row of the same
            // ticket.
            for (const auto& other : done) {
                int shared = 0;
                for (int x : n)
                    shared += static_cast<int>(std::count(other.begin(), other.end(), x));
                EXPECT_LE(shared, 2);
                EXPECT_GE(shared, 1);
            }
            // Only draws inside the window (start, end] of the two date pickers count. A row that
            // scores 4 or more against any of them, counting main numbers plus Powerball, fails.
            for (const auto& draw : history) {
                if (!(draw.Date > start && draw.Date <= end)) continue;
                int score = draw.powerball() == pb ? 1 : 0;
                for (int p = 1; p <= 5; ++p)
                    score += static_cast<int>(std::count(n.begin(), n.end(), draw.number(p)));
                EXPECT_LT(score, 4) << "row scores in the draw of " << formatIsoDate(wholeDay(draw.Date));
            }
            done.push_back(n);
        }
        // At least six of the twelve requested rows must be found for each seed.
        EXPECT_GE(done.size(), 6u) << seed;
    }
}

TEST_F(ComputeFixture, RowsBeyondTheCountStayEmptyWithCrossSumZero) {
    model.Controls.setValue("UpDown8", 3);
    const auto rows = compute(7);
    EXPECT_FALSE(rows[2][0].empty());
    EXPECT_TRUE(rows[3][0].empty());
    // Rows beyond the count show a cross sum of 0 rather than a blank caption.
    EXPECT_EQ(model.Controls.caption("Label39"), "0");
    EXPECT_EQ(model.Controls.caption("Label72"), "0");
    EXPECT_EQ(model.status(1), "Tipps wurden neu berechnet");
}

TEST_F(ComputeFixture, ALockedRowStaysAndCountsInTheOverlap) {
    for (const auto& [field, value] : std::vector<std::pair<const char*, const char*>>{
             {"Edit1", "1"}, {"Edit2", "2"}, {"Edit3", "3"}, {"Edit4", "4"}, {"Edit5", "5"}, {"Edit6", "6"}})
        model.EditChange(field, value);
    // Locks row 1, so its main numbers 1 to 5 and Powerball 6 come through the computation
    // unchanged.
    model.Label28Click("Label28");
    const auto rows = compute(31);
    EXPECT_EQ(rows[0], (RowTexts{"1", "2", "3", "4", "5", "6", ""}));
    // Each row must share at least one main number with the locked row, so rows 2 to 6 each hold
    // one of 1 to 5.
    for (int r = 1; r < 6; ++r) {
        const auto n = numbers(rows[static_cast<std::size_t>(r)]);
        EXPECT_TRUE(std::any_of(n.begin(), n.end(), [](int x) { return x <= 5; })) << "row " << r + 1;
    }
}

TEST_F(ComputeFixture, SettingsNoRowCanMeetExhaustTheLimit) {
    setSettingByName(model.Controls, "UpDown7", 10);
    setSettingByName(model.Controls, "CheckBox25", 1);
    setSettingByName(model.Controls, "CheckBox26", 1);
    setSettingByName(model.Controls, "UpDown15", 3);
    setSettingByName(model.Controls, "UpDown16", 3);
    // No row satisfies this combination, so the search runs to its limit of 10 thousand and fills
    // nothing.
    const auto rows = compute(5);
    for (const auto& row : rows)
        EXPECT_TRUE(row[0].empty());
    EXPECT_EQ(model.computation.runs, 10000);
    EXPECT_EQ(model.status(1), "Ändern Sie die Parameter um 12 Tipps zuberechnen");
}

// The relaxation steps: which spins change at which run, for rows 3-12 and for row 8.
TEST_F(ComputeFixture, RelaxationFiresAtItsRuns) {
    struct Case {
        int limitThousands;
        int lockedRows; // rows 1..n locked, so row n+1 is searched first
        std::vector<std::string> expected;
    };
    // With a limit of 50 thousand, the steps fall at 25000, 30000, 40000 and 45000, that is at 50,
    // 60, 80 and 90 percent. Searching row 8 skips the UpDown4=1 and UpDown5=3 steps. With 10
    // thousand, every step after the first comes together at 5000. With 5 thousand, only the first
    // step fires.
    const Case cases[] = {
        {50,
         2,
         {"CheckBox8=0@25000", "UpDown6=6@30000", "UpDown5=2@40000", "UpDown4=1@40000", "UpDown5=3@45000",
          "UpDown4=2@45000"}},
        {50, 7, {"CheckBox8=0@25000", "UpDown6=6@30000", "UpDown5=2@40000", "UpDown4=2@45000"}},
        {10, 2, {"CheckBox8=0@5000", "UpDown5=3@5000", "UpDown4=2@5000"}},
        {5, 2, {"CheckBox8=0@2500"}},
    };
    for (const Case& c : cases) {
        // Builds a fresh model for each case, so one case's relaxed settings cannot carry into the
        // next.
        TForm1 m{fakes.ports(), dir.folder()};
        m.FormCreate();
        m.FormActivate();
        setSettingByName(m.Controls, "UpDown7", c.limitThousands);
        m.Controls.setValue("UpDown8", 12);
        setSettingByName(m.Controls, "CheckBox8", 1);
        setSettingByName(m.Controls, "UpDown6", 5);
        setSettingByName(m.Controls, "UpDown1", 21);
        setSettingByName(m.Controls, "UpDown2", 22); // no row has a cross sum this small
        for (int r = 1; r <= c.lockedRows; ++r)
            m.Label28Click(ticketRowControls()[static_cast<std::size_t>(r - 1)].label);
        std::vector<std::string> seen;
        // Records a change only while computing and while the run count is still below the limit.
        m.Controls.onChanged = [&](const std::string& name) {
            if (!m.longCommand().computing() || m.computation.runs >= c.limitThousands * 1000)
                return; // not the restore at the end
            if (name == "CheckBox8")
                seen.push_back("CheckBox8=" + std::to_string(m.Controls.checked(name)) + "@" +
                               std::to_string(m.computation.runs));
            if (name == "UpDown4" || name == "UpDown5" || name == "UpDown6")
                seen.push_back(name + "=" + std::to_string(m.Controls.value(name)) + "@" +
                               std::to_string(m.computation.runs));
        };
        m.BitBtn4Click();
        EXPECT_EQ(seen, c.expected) << c.limitThousands << " " << c.lockedRows;
        // Put back at the end.
        EXPECT_TRUE(m.Controls.checked("CheckBox8"));
        EXPECT_EQ(m.Controls.value("UpDown6"), 5);
        EXPECT_EQ(m.Controls.value("UpDown4"), 0);
        EXPECT_EQ(m.Controls.value("UpDown5"), 0);
    }
}

TEST_F(ComputeFixture, ASecondClickStopsTheComputation) {
    // With a zero interval the pump is called early and often, so the third call falls inside the
    // search.
    model.window.pumpIntervalMs = 0;
    model.Controls.setValue("UpDown8", 12);
    int pumps = 0;
    fakes.pump.onPump = [&] {
        if (++pumps == 3) model.BitBtn4Click(); // the user clicks again while row 1 or 2 is searched
    };
    const auto rows = compute(77);
    fakes.pump.onPump = nullptr;
    int filled = 0;
    for (const auto& row : rows) {
        filled += row[0].empty() ? 0 : 1;
        EXPECT_TRUE(row[0].empty() == row[5].empty()); // never a row without its Powerball
    }
    // Fewer than two rows are filled, because the stop lands before a second row is finished.
    EXPECT_LT(filled, 2);
    EXPECT_EQ(model.status(0), "Stoppen");
    EXPECT_EQ(model.status(1), "Tipps wurden neu berechnet");
    EXPECT_EQ(model.Controls.caption("BitBtn4"), "Tipps berechnen");
    EXPECT_FALSE(model.longCommand().computing());
}

TEST_F(ComputeFixture, CancellingTheNumberListEndsBeforeAnyRow) {
    model.EditChange("Edit1", "9");
    // Turns on the number list that the computation shows first. Cancelling it must leave every
    // row empty, including the 9 typed into row 1, and must re-enable checking.
    setSettingByName(model.Controls, "CheckBox20", 1);
    fakes.dialogs.onNumberSelection = [](TForm6& form) {
        // The pool's numbers are ticked, with their weights; the last draws' numbers are not in it.
        int ticked = 0;
        // Boxes are indexed by number from 1 to 45, and a box is ticked exactly when its weight is
        // not "0".
        for (int i = 1; i <= 45; ++i) {
            const auto& box = form.boxes[static_cast<std::size_t>(i)];
            EXPECT_EQ(box.checked, box.weight != "0") << i;
            ticked += box.checked ? 1 : 0;
        }
        EXPECT_GT(ticked, 25);
        EXPECT_FALSE(form.boxes[44].checked); // drawn on 28.02.2013
        return ModalResult::Cancel;
    };
    const auto rows = compute(3);
    for (const auto& row : rows)
        EXPECT_TRUE(row[0].empty());
    EXPECT_TRUE(model.ticket.CheckEnabled);
    EXPECT_EQ(model.Controls.caption("BitBtn4"), "Tipps berechnen");
}

TEST_F(ComputeFixture, TheNumberListCanReplaceThePool) {
    setSettingByName(model.Controls, "CheckBox20", 1);
    setSettingByName(model.Controls, "CheckBox4", 0);
    setSettingByName(model.Controls, "CheckBox5", 0);
    setSettingByName(model.Controls, "CheckBox23", 0);
    setSettingByName(model.Controls, "CheckBox9", 0);
    setSettingByName(model.Controls, "CheckBox28", 0);
    int shown = 0;
    fakes.dialogs.onNumberSelection = [&](TForm6& form) {
        for (int i = 1; i <= 45; ++i)
            form.boxes[static_cast<std::size_t>(i)].checked = i >= 20 && i <= 32;
        // A weight that is not a number brings a message naming that number and then shows the
        // list again. That gives two showings and one message.
        form.boxes[20].weight = ++shown == 1 ? "x" : "3"; // first a weight that is no number
        return ModalResult::Retry;
    };
    model.Controls.setValue("UpDown8", 3);
    const auto rows = compute(11);
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_NE(fakes.dialogs.messages[0].find("Zahl 20"), std::string::npos);
    for (int r = 0; r < 3; ++r)
        for (int x : numbers(rows[static_cast<std::size_t>(r)])) {
            EXPECT_GE(x, 20);
            EXPECT_LE(x, 32);
        }
}

TEST_F(ComputeFixture, TheLuckyNumberSetsTheSeed) {
    // An answer that is a number becomes the seed. An answer that is not a number falls back to
    // the clock's tick, 999 here.
    fakes.dialogs.inputAnswers.push_back("12345");
    model.SpeedButton13Click();
    EXPECT_EQ(model.computation.Rng.seed, 12345u);
    EXPECT_EQ(model.status(1), "Glückszahl 12345 gesetzt");
    fakes.dialogs.inputAnswers.push_back("abc");
    fakes.clock.tick = 999;
    model.SpeedButton13Click();
    EXPECT_EQ(model.computation.Rng.seed, 999u);
}

TEST_F(ComputeFixture, TheRowEditorWritesTheTickedNumbers) {
    for (const auto& [field, value] : std::vector<std::pair<const char*, const char*>>{
             {"Edit7", "1"}, {"Edit8", "2"}, {"Edit9", "3"}, {"Edit10", "4"}, {"Edit11", "5"}})
        model.EditChange(field, value);
    // The editor opens on row 2 with that row's numbers ticked and number 1 marked yellow. The
    // expected row keeps 4 and 5 beside the three newly ticked numbers, in ascending order.
    fakes.dialogs.onNumberSelection = [](TForm6& form) {
        EXPECT_EQ(form.caption, "Zahlen für Tipp  2");
        EXPECT_TRUE(form.boxes[1].checked && form.boxes[5].checked && form.boxes[1].yellow);
        form.untickAll();
        for (int n : {7, 12, 40})
            form.boxes[static_cast<std::size_t>(n)].checked = true;
        return ModalResult::Ok;
    };
    model.ticket.CheckEnabled = true;
    model.TippEdit(2);
    // Checked at once, so sorted as after leaving a field.
    EXPECT_EQ(model.rowTexts(2), (RowTexts{"4", "5", "7", "12", "40", "", ""}));
    // Checked at once: the row shows what leaving a field would show.
    const std::string sumLabel = ticketRowControls()[1].crossSumLabel;
    const std::string shown = model.Controls.caption(sumLabel);
    EXPECT_NE(shown, "");
    model.EditExit("Edit8");
    EXPECT_EQ(model.Controls.caption(sumLabel), shown);
    // Afterwards the shared number form is set back to the computation's caption, with Retry
    // visible.
    EXPECT_EQ(model.dialogs.Form6.caption, "Zahlen für Berechnung wählen");
    EXPECT_TRUE(model.dialogs.Form6.retryVisible);
}

TEST_F(ComputeFixture, TheRandomPickFixesFiveDistinctNumbers) {
    TForm6& form = model.dialogs.Form6;
    // The first click starts the timer. Each later click, after two timer ticks, fixes one number,
    // and after the fifth fix the timer stops.
    form.pickCount = 5;
    form.BitBtn4Click(); // start
    for (int click = 0; click < 5; ++click) {
        form.Timer1Timer();
        form.Timer1Timer();
        form.BitBtn4Click();
    }
    EXPECT_FALSE(form.timerRunning);
    std::set<int> picked;
    for (int i = 1; i <= 45; ++i)
        if (form.boxes[static_cast<std::size_t>(i)].checked) picked.insert(i);
    EXPECT_EQ(picked.size(), 5u);
}

TEST_F(ComputeFixture, SpinsKeepEachOtherInRange) {
    // UpDown16 at 4 caps UpDown15 at 2 and pulls its value down to 2. UpDown3 at 3 caps UpDown9 at
    // 3 and gives UpDown3 a minimum of 1.
    setSettingByName(model.Controls, "UpDown16", 4);
    model.UpDownMouse("UpDown15", true);
    EXPECT_EQ(model.Controls["UpDown15"].maximum, 2);
    EXPECT_EQ(model.Controls.value("UpDown15"), 2);
    setSettingByName(model.Controls, "UpDown3", 3);
    model.UpDownMouse("UpDown3", true);
    EXPECT_EQ(model.Controls["UpDown9"].maximum, 3);
    EXPECT_EQ(model.Controls["UpDown3"].minimum, 1);
}

} // namespace
} // namespace tarvik::app
