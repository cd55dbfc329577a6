/*
 * Tests the main window model's start-up, picker limits, status hints, address labels, dialogs,
 * error reporting, language menu and About text. Each test starts from a fixture with an empty
 * history, a fixed today and FormCreate already run, and reads the outcome through the fakes for
 * the clock, dialogs and desktop.
 */
#include "app/TForm1.h"

#include "app/Languages.h"
#include "app/ShellControls.h"
#include "draws/DrawDate.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace tarvik::app {
namespace {

struct ModelFixture : ::testing::Test, test::ModelFixture {
    int activations = 0;

    ModelFixture() {
        // The empty history and the fixed today are put in place before FormCreate runs.
        writeEmptyHistory();
        setToday(SampleToday);
        model.FormCreate();
    }
};

TEST_F(ModelFixture, StartUpSetsTheDatesAndFlags) {
    // The end picker and the stored end date both start at today from the fake clock.
    EXPECT_EQ(model.Controls.value("DateTimePicker1"), fakes.clock.day);
    EXPECT_EQ(model.statistics.EndDate, fakes.clock.day);
    EXPECT_EQ(model.statistics.StartDate, serialFromCivil({1997, 11, 5})); // the design start date
    EXPECT_TRUE(model.ticket.CheckEnabled);
    EXPECT_FALSE(model.longCommand().computing());
    EXPECT_EQ(model.files.HitSound, "yippee.wav");
    EXPECT_EQ(model.drawFilePath(), dir.folder() + "Powerball.dat");
}

TEST_F(ModelFixture, PickersRefuseDatesBelowTheirMinimum) {
    // A fractional serial is cut to a whole day: 40000.4 is stored as 40000.
    ASSERT_TRUE(model.setPickerDate("DateTimePicker1", 40000.4));
    EXPECT_EQ(model.Controls.value("DateTimePicker1"), 40000);
    // A date before the first draw, and zero, are refused and leave the picker at its last
    // accepted value.
    EXPECT_FALSE(model.setPickerDate("DateTimePicker1", FirstDrawSerial - 1));
    EXPECT_FALSE(model.setPickerDate("DateTimePicker1", 0));
    EXPECT_EQ(model.Controls.value("DateTimePicker1"), 40000);
}

TEST_F(ModelFixture, HintsOfListedControlsGoToStatusPanelOne) {
    model.ControlMouseMove("Label43");
    EXPECT_EQ(model.status(1), model.Controls["Label43"].hint);
    // Without this check an empty hint would pass the comparison above too.
    EXPECT_FALSE(model.status(1).empty());
    // Not in the list: the panel keeps its text.
    model.ControlMouseMove("Label52");
    EXPECT_EQ(model.status(1), model.Controls["Label43"].hint);
    // Listed but not (yet) a control of the window: an empty hint empties the panel.
    model.ControlMouseMove("CheckBox1");
    EXPECT_EQ(model.status(1), "");
}

TEST_F(ModelFixture, AddressLabelsOpenTheirAddresses) {
    model.Controls.setCaption("Label54", "https://results.example/pb");
    // Label54 opens its own caption, Panel2 opens the maker's home page constant and Label10 opens
    // nothing, so exactly two addresses are recorded, in that order.
    model.OpenAddressClick("Label54");
    model.OpenAddressClick("Panel2");
    model.OpenAddressClick("Label10"); // not an address
    EXPECT_EQ(fakes.desktop.opened,
              (std::vector<std::string>{"https://results.example/pb", shell::MakerHomePage}));
}

TEST_F(ModelFixture, OwnWindowsActivateButQuestionsDoNot) {
    // Language index 3 belongs to the Franz1 menu entry; unchecking it shows whether an activation
    // puts the check mark back.
    model.window.LanguageIndex = 3;
    model.Controls.setChecked("Franz1", false);
    // A yes/no question leaves the menu as it is, while ShowMessage activates the window again,
    // which checks the current language's entry.
    model.AskYesNo("?", "caption");
    EXPECT_FALSE(model.Controls.checked("Franz1"));
    model.ShowMessage("hello");
    EXPECT_TRUE(model.Controls.checked("Franz1"));
    EXPECT_EQ(fakes.dialogs.messages, std::vector<std::string>{"hello"});
}

TEST_F(ModelFixture, AnEscapingErrorIsReportedAndTheProgramGoesOn) {
    // The exception's message becomes the error dialog's text unchanged, and the next command
    // still runs.
    model.runCommand([] { throw std::runtime_error("Cannot open \"x\": broken"); });
    EXPECT_EQ(fakes.dialogs.errors, std::vector<std::string>{"Cannot open \"x\": broken"});
    bool ran = false;
    model.runCommand([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(ModelFixture, AFailingActivationReportsOnceAndDoesNotComeBack) {
    std::filesystem::remove(dir / "Powerball.dat");
    // A folder where the draw file is expected makes reading it fail.
    std::filesystem::create_directory(dir / "Powerball.dat"); // cannot be read
    model.runCommand([&] { model.FormActivate(); });
    EXPECT_EQ(fakes.dialogs.errors.size(), 1u);
    // A command whose own error window closes re-activates; the failing activation reports once more.
    model.runCommand([] { throw std::runtime_error("broken"); });
    EXPECT_EQ(fakes.dialogs.errors.size(), 3u);
    // A command that succeeds opens no error window, so nothing activates again and the count
    // stays at three.
    model.runCommand([] {});
    EXPECT_EQ(fakes.dialogs.errors.size(), 3u);
}

TEST_F(ModelFixture, LanguageMenuCarriesOneCheckMark) {
    model.LanguageClick("Russisch1");
    // Russisch1 is the language with index 6.
    EXPECT_EQ(model.window.LanguageIndex, 6);
    int checked = 0;
    // Every language entry's menu control is counted; only the chosen one may carry a check mark.
    for (const auto& entry : languages())
        checked += model.Controls.checked(entry.control) ? 1 : 0;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(model.Controls.checked("Russisch1"));
}

TEST_F(ModelFixture, AboutNamesTheProgramFolder) {
    model.AboutClick();
    ASSERT_EQ(fakes.dialogs.abouts.size(), 1u);
    EXPECT_NE(fakes.dialogs.abouts[0].find(dir.folder()), std::string::npos);
}

TEST_F(ModelFixture, AboutNamesTheBuildsVersionTheLicenceAndTheProgramsPage) {
    // ProgramVersion feeds both the name line and the version line of the About text.
    model.files.ProgramVersion = "9.8.7";
    model.AboutClick();
    ASSERT_EQ(fakes.dialogs.abouts.size(), 1u);
    const std::string& text = fakes.dialogs.abouts[0];
    for (const char* part :
         {"Tarvik 9.8.7", "Version 9.8.7", "Alle Rechte vorbehalten", "https://www.velmora.de/tarvik/"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
}

TEST(ShellControls, AddressPanelsSpaceOutWholeCharacters) {
    // Each character is followed by one space; a multi-byte character such as Ü stays whole.
    EXPECT_EQ(spacedOut("ab"), "a b ");
    EXPECT_EQ(spacedOut("Ü1"), "Ü 1 ");
}

} // namespace
} // namespace tarvik::app
