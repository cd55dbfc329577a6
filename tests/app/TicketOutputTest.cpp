/*
 * Tests saving, loading, printing and online submission of the ticket, with two draws in 2013 and
 * today 10 March 2013. The fixture shows the draw of 28 February, fills rows 1 and 3 and leaves
 * row 2 empty, so the tests see empty rows skipped on saving and rows closing up when a file is
 * read back. Fakes stand in for file dialogs, the print preview, the desktop, the helper's
 * settings and HTTP, and record what the model asked of them.
 */
#include "app/TForm1.h"
#include "app/TVKSForm.h"
#include "draws/DrawDate.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>

namespace tarvik::app {
namespace {

struct OutputFixture : ::testing::Test, test::ModelFixture {
    OutputFixture() {
        // Thursday 28 February and Wednesday 6 March 2013.
        create({test::draw({2013, 2, 28}, {3, 5, 14, 24, 44, 0, 5, 0}),
                test::draw({2013, 3, 6}, {1, 2, 3, 4, 5, 0, 6, 0})},
               {2013, 3, 10});
        // SpeedButton5Click shows the draw at the end picker, the one the ticket is then checked
        // against.
        model.setPickerDate("DateTimePicker1", serialFromCivil({2013, 2, 28}));
        model.SpeedButton5Click();
        setRow(1, {"3", "12", "19", "27", "33", "7", ""});
        setRow(3, {"1", "2", "3", "4", "5", "6", ""});
    }
    // The row with its extra field.
    void setRow(int row, RowTexts texts) {
        // The base helper fills the numbers and the Powerball; the extra field is set separately.
        test::ModelFixture::setRow(row, texts);
        model.setTicketField(ticketRowControls()[static_cast<std::size_t>(row - 1)].extra, texts[6]);
    }
};

TEST_F(OutputFixture, SavingProposesTheNextDrawsDateAndLoadingFillsEveryRow) {
    // The fake file dialog answers from this queue; nullopt stands for a cancelled dialog.
    fakes.dialogs.fileAnswers = {(dir / "mine.vlt").string()};
    model.SpeedButton15Click();
    ASSERT_EQ(fakes.dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(fakes.dialogs.fileRequests[0].proposedName, "20130304.vlt"); // Thursday + 4
    EXPECT_EQ(fakes.dialogs.fileRequests[0].filter, "Tippdatei|*.vlt");
    // Only filled rows are written, each ending in a comma and CRLF, so row 3 follows row 1
    // directly.
    EXPECT_EQ(test::readFile(dir / "mine.vlt"), "3,12,19,27,33,7,\r\n1,2,3,4,5,6,\r\n");

    // With the end date on 6 March the shown draw becomes 1, 2, 3, 4, 5 with Powerball 6.
    model.setPickerDate("DateTimePicker1", serialFromCivil({2013, 3, 6}));
    model.SpeedButton5Click();
    fakes.dialogs.fileAnswers = {std::nullopt};
    model.SpeedButton15Click();
    EXPECT_EQ(fakes.dialogs.fileRequests[1].proposedName, "20130309.vlt"); // Wednesday + 3

    setRow(12, {"9", "9", "9", "9", "9", "9", ""});
    model.Label28Click("Label64"); // row 12 locked: loaded all the same
    fakes.dialogs.fileAnswers = {(dir / "mine.vlt").string()};
    // Loading fills rows in file order from row 1 and empties every row after them, locked or not;
    // the lock itself stays.
    model.SpeedButton16Click();
    EXPECT_EQ(model.rowTexts(1), (RowTexts{"3", "12", "19", "27", "33", "7", ""}));
    EXPECT_EQ(model.rowTexts(2), (RowTexts{"1", "2", "3", "4", "5", "6", ""}));
    EXPECT_EQ(model.rowTexts(3), RowTexts{});
    EXPECT_EQ(model.rowTexts(12), RowTexts{});
    EXPECT_TRUE(model.rowLocked(12));
    // Row 2 now holds 1, 2, 3, 4, 5 and 6, a full match on the shown draw.
    EXPECT_EQ(model.Controls.caption("Label23"), "5 + BP"); // checked against the shown draw

    // Cancelling still checks the ticket against the shown draw.
    model.Controls.setCaption("Label23", "");
    fakes.dialogs.fileAnswers = {std::nullopt};
    model.SpeedButton16Click();
    EXPECT_EQ(model.Controls.caption("Label23"), "5 + BP");
}

TEST_F(OutputFixture, SavedAndLoadedFilesAreReportedAndAnUnreadableFileKeepsTheTicket) {
    std::vector<std::string> used;
    // The hook receives the path of each file saved or opened successfully.
    model.hooks.onTicketFileUsed = [&used](const std::string& file) { used.push_back(file); };
    const std::string mine = (dir / "mine.vlt").string();
    fakes.dialogs.fileAnswers = {mine};
    model.SpeedButton15Click();
    model.openTicketFile(mine);
    EXPECT_EQ(used, (std::vector<std::string>{mine, mine}));
    EXPECT_EQ(model.rowTexts(1), (RowTexts{"3", "12", "19", "27", "33", "7", ""}));

    // A recent file that is gone: the error names it and the ticket stays.
    const std::string gone = (dir / "gone.vlt").string();
    // openTicketFile throws for a missing file rather than reporting it itself; the rows and the
    // hook stay untouched.
    try {
        model.openTicketFile(gone);
        ADD_FAILURE() << "no error for a missing file";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("gone.vlt"), std::string::npos) << error.what();
    }
    EXPECT_EQ(model.rowTexts(2), (RowTexts{"1", "2", "3", "4", "5", "6", ""}));
    EXPECT_EQ(used.size(), 2u);
}

TEST_F(OutputFixture, PrintingWritesTheSheetAndShowsItsPage) {
    model.BitBtn7Click();
    const std::string sheet = test::readFile(dir / "Tipp.txt");
    // The sheet begins with a fixed three-byte mark ahead of its text.
    EXPECT_EQ(sheet.substr(0, 3), "\xEF\xBB\xBF");
    // The sheet's date is the end date plus seven days: 28 February gives 07.03.2013; the text has
    // two spaces before the date, the preview title one.
    EXPECT_NE(sheet.find("Velmoras Lotto-Tipp für  07.03.2013\r\n"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find(" 1. Tipp:  3   12   19   27   33   PowerBall:  7\r\n"), std::string::npos) << sheet;
    // The page in the preview: the same rows, no lucky number yet; closing it opens nothing.
    ASSERT_EQ(fakes.dialogs.previews.size(), 1u);
    const PrintDocument& page = fakes.dialogs.previews[0].document;
    EXPECT_EQ(page.title, "Velmoras Lotto-Tipp für 07.03.2013");
    ASSERT_FALSE(page.rows.empty());
    // A preview row holds the row label, the five numbers and the Powerball, one cell each.
    EXPECT_EQ(page.rows[0], (std::vector<std::string>{"1.", "3", "12", "19", "27", "33", "7"}));
    EXPECT_TRUE(page.notes.empty());
    EXPECT_EQ(fakes.dialogs.previews[0].proposedPdf, dir.folder() + "Tipp.pdf");
    EXPECT_TRUE(fakes.desktop.opened.empty());

    // "Open as text" hands the written file to the desktop, as before; a lucky number prints.
    fakes.dialogs.inputAnswers = {"4711"};
    // SpeedButton13Click asks for the lucky number, which the next print adds as a note.
    model.SpeedButton13Click();
    fakes.dialogs.previewOpensText = true;
    model.BitBtn7Click();
    EXPECT_EQ(fakes.dialogs.previews.back().document.notes, std::vector<std::string>{"Glückszahl: 4711"});
    ASSERT_EQ(fakes.desktop.opened.size(), 1u);
    EXPECT_EQ(fakes.desktop.opened[0], dir.folder() + "Tipp.txt");

    std::filesystem::remove(dir / "Tipp.txt");
    // An empty field in row 3 stops printing before the sheet is written, so the removed Tipp.txt
    // stays absent and one error names the row and field.
    model.setTicketField("Edit14", ""); // row 3 with an empty field
    model.runCommand([&] { model.BitBtn7Click(); });
    ASSERT_EQ(fakes.dialogs.errors.size(), 1u);
    EXPECT_EQ(fakes.dialogs.errors[0], "Tipp 3, Feld 2: keine ganze Zahl. Es wurde nichts gedruckt.");
    EXPECT_FALSE(std::filesystem::exists(dir / "Tipp.txt"));
}

TEST_F(OutputFixture, ASheetNoProgramCanOpenIsNamedAndItsFolderOffered) {
    fakes.dialogs.previewOpensText = true; // "Open as text" in the print preview
    // opens false makes the fake desktop fail to open the sheet, which brings up the question
    // about its folder.
    fakes.desktop.opens = false;
    fakes.dialogs.yesNoAnswers = {true};
    model.BitBtn7Click();
    const std::string sheet = dir.folder() + "Tipp.txt";
    ASSERT_EQ(fakes.dialogs.questions.size(), 1u);
    EXPECT_EQ(fakes.dialogs.questions[0],
              "Kein Programm konnte diese Datei öffnen: \"" + sheet + "\". Den Ordner der Datei öffnen?");
    // The first opened entry is the attempt on the sheet, the second its folder.
    ASSERT_EQ(fakes.desktop.opened.size(), 2u);
    EXPECT_EQ(std::filesystem::path(fakes.desktop.opened[1]), std::filesystem::path(sheet).parent_path());

    fakes.dialogs.yesNoAnswers = {false};
    model.BitBtn7Click();
    EXPECT_EQ(fakes.desktop.opened.size(), 3u); // only the sheet again
}

TEST_F(OutputFixture, WithoutTheHelperTheInstallationIsOffered) {
    fakes.dialogs.yesNoAnswers = {true};
    model.OnlineTippClick();
    // Even without the helper the ticket is archived under Tipps, named for the end date plus 7.
    EXPECT_TRUE(std::filesystem::exists(dir / "Tipps" / "20130307.vlt")); // the archive copy: end date + 7
    ASSERT_EQ(fakes.dialogs.questions.size(), 1u);
    EXPECT_EQ(fakes.dialogs.questions[0], "Velmoras Klikomat installieren?");
    // Answering yes opens one page and starts no program.
    EXPECT_EQ(fakes.desktop.opened.size(), 1u);
    EXPECT_TRUE(fakes.desktop.started.empty());
}

TEST_F(OutputFixture, TheHelperGetsTheFilledScriptAndItsParameters) {
    std::filesystem::create_directories(dir / "helper");
    // The fake helper is a file named Zapfer in the folder that the helper's Path setting names.
    test::writeFile(dir / "helper" / "Zapfer", "#!/bin/sh\n");
    std::filesystem::create_directories(dir / "Script");
    // The script's bracketed fields are replaced with ticket values, the last one with the archive
    // path.
    test::writeFile(dir / "Script" / "Lotto.vks", "A [Z1_1] [Z5_2] [S1_2] [S1_3] [DI] [TIPPDATEI]\r\n");
    fakes.helperSettings.values["Path"] = (dir / "helper").string();
    fakes.helperSettings.values["PowerLottoZahl1"] = std::string("7");
    fakes.helperSettings.values["PowerLottoText2"] = std::string("geheim");

    // The dialog is filled in from the helper settings; the test types text1 and confirms.
    fakes.dialogs.onScriptDialog = [&](TVKSForm& form) {
        EXPECT_EQ(form.scriptField, (dir / "Script" / "Lotto.vks").string());
        EXPECT_EQ(form.zahl1, "7");
        EXPECT_EQ(form.text2, "geheim");
        form.text1 = "spieler";
        return true;
    };
    model.Controls.setChecked("CheckBox2", true);
    model.OnlineTippClick();

    const auto archive = (dir / "Tipps" / "20130307.vlt").string();
    const auto filled = dir / "Tipps" / "20130310.vks"; // today
    // The filled script is named for today, 10 March; a field with an empty value leaves two
    // spaces.
    EXPECT_EQ(test::readFile(filled), "A 3 5 6  JA " + archive + "\r\n");
    ASSERT_EQ(fakes.desktop.started.size(), 1u);
    EXPECT_EQ(fakes.desktop.started[0].first, (dir / "helper" / "Zapfer").string());
    // The helper is started with START, the filled script and the three dialog values.
    EXPECT_EQ(fakes.desktop.started[0].second,
              (std::vector<std::string>{"START", filled.string(), "7", "spieler", "geheim"}));
    // The dialog's values and the script path are written back to the helper settings.
    EXPECT_EQ(std::get<std::string>(fakes.helperSettings.values["PowerLottoText1"]), "spieler");
    EXPECT_EQ(std::get<std::string>(fakes.helperSettings.values["PowerLottoScript"]),
              (dir / "Script" / "Lotto.vks").string());
    // The script is requested from the script server once per confirmed run.
    ASSERT_EQ(fakes.http.requests.size(), 1u); // the script was asked for at the script server
    EXPECT_NE(fakes.http.requests[0].url.find("/scripts/Lotto.vks.txt"), std::string::npos);

    // Cancelled: nothing is written, nothing started, the server is not asked.
    fakes.dialogs.onScriptDialog = [](TVKSForm&) { return false; };
    // Erasing the value lets the check below see that a cancelled dialog writes nothing back.
    fakes.helperSettings.values.erase("PowerLottoText1");
    model.OnlineTippClick();
    EXPECT_EQ(fakes.desktop.started.size(), 1u);
    EXPECT_EQ(fakes.http.requests.size(), 1u);
    EXPECT_FALSE(fakes.helperSettings.contains("PowerLottoText1"));
}

} // namespace
} // namespace tarvik::app
