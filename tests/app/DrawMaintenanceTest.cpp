/*
 * Tests how the main form maintains the draw history file: the start-up check and repair of a
 * damaged file, entering or correcting draws through the entry dialog, deleting the newest date, a
 * rewrite blocked by another writer, and CSV import with a preview. Each test opens the model on a
 * list of draws and drives a button handler. The fakes supply scripted dialog answers, and the
 * test then reads the file back to compare. Answers are consumed in the order the dialogs are
 * raised.
 */
#include "app/TForm1.h"
#include "app/TForm3.h"
#include "draws/DrawDate.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>

namespace tarvik::app {
namespace {

// Three weekly draws in date order. Only the middle one has nonzero sixth and eighth values (9 and
// 4), so a correction of it can show those values surviving.
const DrawList ThreeDraws = {
    test::draw({1996, 5, 23}, {2, 8, 27, 30, 42, 0, 3, 0}),
    test::draw({1996, 5, 30}, {6, 8, 15, 23, 44, 9, 5, 4}),
    test::draw({1996, 6, 6}, {4, 32, 33, 36, 40, 0, 44, 0}),
};

struct MaintenanceFixture : ::testing::Test, test::ModelFixture {
    void start(const DrawList& draws) { open(draws); }
    // Opens the entry dialog on the date and enters a draw (or cancels).
    TForm3 enter(CivilDate picker, std::optional<std::pair<CivilDate, std::array<std::int32_t, 6>>> entry) {
        // The picker date picks the draw the dialog opens with. A date without a draw opens the
        // newest one, and an empty file opens on the first draw date.
        model.setPickerDate("DateTimePicker1", serialFromCivil(picker));
        TForm3 opened;
        // The fake copies the form before writing into it, so the caller sees what was offered.
        // Returning false acts as Cancel. The lambda captures locals by reference, so it may only
        // run during the click below.
        fakes.dialogs.onDrawEntry = [&](TForm3& form) {
            opened = form;
            if (!entry) return false;
            form.date = serialFromCivil(entry->first);
            // The six entered values fill slots 0–4 (numbers) and slot 6 (Powerball). Slots 5 and
            // 7 keep what the dialog was prefilled with. For example, {41, 2, 30, 9, 17, 7} sets
            // values[0..4] to 41, 2, 30, 9, 17 and values[6] to 7.
            for (int p : {1, 2, 3, 4, 5})
                form.values[static_cast<std::size_t>(p - 1)] = entry->second[static_cast<std::size_t>(p - 1)];
            form.values[6] = entry->second[5];
            return true;
        };
        model.BitBtn8Click();
        return opened;
    }
    // Reads the file anew on each call, so it shows what was written rather than the model's copy.
    DrawList stored() const { return drawfile::readAll(dir / "Powerball.dat"); }
};

// A damaged history is reported at start-up once, with the repair on offer: declined, the file
// stays as it is; accepted, it is sorted, the bad records go and the original is kept beside it.
TEST_F(MaintenanceFixture, ADamagedHistoryIsReportedAtStartUpWithTheRepairOnOffer) {
    // The first two records are swapped, so record 2 is older than the one before it. The third
    // has a zero fifth number, and the repair drops it, leaving only the first two draws.
    const DrawList damaged = {ThreeDraws[1], ThreeDraws[0],
                              test::draw({1996, 6, 6}, {4, 32, 33, 36, 0, 0, 44, 0})};
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "accepted" : "declined");
        // Each pass gets its own folder and form, so the declined pass leaves nothing behind for
        // the accepted one.
        test::TempDir folder;
        TForm1 fresh{fakes.ports(), folder.folder()};
        drawfile::rewrite(folder / "Powerball.dat", damaged);
        const std::string before = test::readFile(folder / "Powerball.dat");
        fakes.clock.day = serialFromCivil({2013, 3, 1});
        fakes.dialogs.questions.clear();
        fakes.dialogs.yesNoAnswers = {accepted};
        fresh.FormCreate();
        fresh.FormActivate();
        fresh.FormActivate(); // asked once, not at every activation
        ASSERT_EQ(fakes.dialogs.questions.size(), 1u);
        EXPECT_NE(
            fakes.dialogs.questions[0].find("Powerball.dat\" ist fehlerhaft: Datensatz 2 ist älter als der "
                                            "Datensatz davor."),
            std::string::npos)
            << fakes.dialogs.questions[0];
        if (accepted) {
            EXPECT_EQ(drawfile::readAll(folder / "Powerball.dat"),
                      DrawList(ThreeDraws.begin(), ThreeDraws.begin() + 2));
            // The backup holds exactly the bytes read before start-up.
            EXPECT_EQ(test::readFile(folder / "Powerball.dat.bak"), before);
        } else {
            EXPECT_EQ(test::readFile(folder / "Powerball.dat"), before);
        }
    }
}

TEST_F(MaintenanceFixture, CorrectingTheDrawOfTheChosenDateReplacesItInPlace) {
    start(ThreeDraws);
    const TForm3 opened = enter(
        {1996, 5, 30}, std::pair{CivilDate{1996, 5, 30}, std::array<std::int32_t, 6>{41, 2, 30, 9, 17, 7}});
    EXPECT_EQ(opened.date, serialFromCivil({1996, 5, 30}));
    // The dialog offers the stored draw with all eight values, hidden ones included.
    EXPECT_EQ(opened.values, (std::array<std::int32_t, 8>{6, 8, 15, 23, 44, 9, 5, 4}));
    const DrawList draws = stored();
    ASSERT_EQ(draws.size(), 3u);
    // Sorted, and the hidden sixth and eighth values carried through.
    EXPECT_EQ(draws[1].Numbers, (std::array<std::uint8_t, 8>{2, 9, 17, 30, 41, 9, 7, 4}));
    // After the write, the picker stays on the corrected date.
    EXPECT_EQ(model.Controls.value("DateTimePicker1"), serialFromCivil({1996, 5, 30}));
}

TEST_F(MaintenanceFixture, NewDatesAreAppendedOrInsertedAndADateReplacesItsDraws) {
    start(ThreeDraws);
    // No draw on the chosen date: the dialog opens with the newest one.
    const TForm3 opened =
        enter({1996, 6, 1}, std::pair{CivilDate{1996, 6, 13}, std::array<std::int32_t, 6>{1, 2, 3, 4, 5, 6}});
    EXPECT_EQ(opened.date, serialFromCivil({1996, 6, 6}));
    ASSERT_EQ(stored().size(), 4u);
    EXPECT_EQ(stored().back().Date, serialFromCivil({1996, 6, 13}));
    EXPECT_EQ(model.shown.ShownDraw.Date,
              serialFromCivil({1996, 6, 6})); // the lookup shows the draw it started from

    // The 25 May entry has no draw yet and is inserted between existing dates. The 6 June entry
    // replaces that date's draw, so the count rises from 4 to 5, not 6.
    enter({1996, 5, 23},
          std::pair{CivilDate{1996, 5, 25}, std::array<std::int32_t, 6>{10, 11, 12, 13, 14, 15}});
    enter({1996, 5, 23},
          std::pair{CivilDate{1996, 6, 6}, std::array<std::int32_t, 6>{20, 21, 22, 23, 24, 25}});
    const DrawList draws = stored();
    ASSERT_EQ(draws.size(), 5u);
    const std::int32_t expected[] = {serialFromCivil({1996, 5, 23}), serialFromCivil({1996, 5, 25}),
                                     serialFromCivil({1996, 5, 30}), serialFromCivil({1996, 6, 6}),
                                     serialFromCivil({1996, 6, 13})};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(draws[i].Date, expected[i]);
    // The replaced 6 June draw now carries the entered numbers.
    EXPECT_EQ(draws[3].number(1), 20);

    enter({1996, 5, 23}, std::nullopt); // cancelled: nothing written
    EXPECT_EQ(stored(), draws);
}

TEST_F(MaintenanceFixture, AnEmptyFileGetsTheEnteredDrawAsItsFirst) {
    start({});
    const TForm3 opened = enter(
        {2000, 1, 1}, std::pair{CivilDate{1996, 5, 23}, std::array<std::int32_t, 6>{2, 8, 27, 30, 42, 3}});
    EXPECT_EQ(opened.date, FirstDrawSerial);
    EXPECT_EQ(opened.values[0], 1); // a shown spin takes 0 into its range
    // The eighth slot, never entered, stays 0 and is stored as 0.
    EXPECT_EQ(opened.values[7], 0);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].Numbers, (std::array<std::uint8_t, 8>{2, 8, 27, 30, 42, 0, 3, 0}));
}

TEST_F(MaintenanceFixture, DeletingTheNewestShowsTheOneBefore) {
    DrawList draws = ThreeDraws;
    // A second record on the newest date, made distinct by its first number. Deleting removes
    // both, leaving only the first two draws.
    draws.push_back(draws[2]); // two records of the newest date
    draws.back().Numbers[0] = 1;
    start(draws);
    ASSERT_EQ(model.shown.ShownDraw.Date, serialFromCivil({1996, 6, 6}));
    model.BitBtn6Click();
    EXPECT_EQ(stored(), DrawList(ThreeDraws.begin(), ThreeDraws.begin() + 2));
    EXPECT_EQ(model.shown.ShownDraw.Date, serialFromCivil({1996, 5, 30}));
    // No file of this name is left in the folder after the delete.
    EXPECT_FALSE(std::filesystem::exists(dir / "Zahlen.da~"));
}

TEST_F(MaintenanceFixture, AFailedRewriteLeavesTheFileAsItWas) {
    start(ThreeDraws);
    const std::string before = test::readFile(dir / "Powerball.dat");
    // Holding this lock for the rest of the test makes the rewrite fail. runCommand turns the
    // failure into one error dialog.
    drawfile::WriterLock otherWriter(dir / "Powerball.dat"); // another program writes meanwhile
    model.runCommand([&] {
        enter({1996, 5, 23},
              std::pair{CivilDate{1996, 5, 25}, std::array<std::int32_t, 6>{10, 11, 12, 13, 14, 15}});
    });
    ASSERT_EQ(fakes.dialogs.errors.size(), 1u);
    EXPECT_NE(fakes.dialogs.errors[0].find("Powerball.dat\": another program is writing"), std::string::npos)
        << fakes.dialogs.errors[0];
    EXPECT_EQ(test::readFile(dir / "Powerball.dat"), before);
}

TEST_F(MaintenanceFixture, ImportShowsWhatItWouldDoAndWritesOnlyWhenAsked) {
    start(ThreeDraws);
    // The second line of bad.csv holds 46. The preview names the line and the number, and nothing
    // is asked or written.
    test::writeFile(dir / "bad.csv", "1996-06-13,1,2,3,4,5,6\n1996-06-20,1,2,3,4,46,6\n");
    test::writeFile(dir / "good.csv", "1996-05-30,6,8,15,23,44,5\n1996-06-13,1,2,3,4,5,6\n");
    const std::string before = test::readFile(dir / "Powerball.dat");

    fakes.dialogs.fileAnswers = {(dir / "bad.csv").string()};
    model.Importieren1Click();
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_NE(fakes.dialogs.messages[0].find("Zeile 2: Zahl \"46\""), std::string::npos)
        << fakes.dialogs.messages[0];

    // Two file answers and two yes/no answers serve two imports in turn: the first is declined,
    // the second accepted. The first line of good.csv repeats the stored 30 May draw, so the
    // preview counts one new and one already present, and four draws end up stored.
    fakes.dialogs.fileAnswers = {(dir / "good.csv").string(), (dir / "good.csv").string()};
    fakes.dialogs.yesNoAnswers = {false, true};
    model.Importieren1Click(); // declined
    EXPECT_EQ(test::readFile(dir / "Powerball.dat"), before);
    model.Importieren1Click();
    ASSERT_EQ(stored().size(), 4u);
    EXPECT_NE(fakes.dialogs.questions.back().find("1 neu, 1 schon vorhanden, 0 abgelehnt"),
              std::string::npos);
}

} // namespace
} // namespace tarvik::app
