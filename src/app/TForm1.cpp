#include "app/TForm1.h"

#include "app/DialogControls.h"
#include "app/DrawLines.h"
#include "app/GameSession.h"
#include "app/Languages.h"
#include "app/SettingsControls.h"
#include "app/ShellControls.h"
#include "app/StatsControls.h"
#include "app/StoredChoices.h"
#include "app/TicketControls.h"
#include "draws/DrawCheck.h"
#include "draws/DrawDate.h"
#include "draws/TextFields.h"
#include "i18n/Formats.h"
#include "output/FileAccess.h"

#include <exception>
#include <map>

namespace tarvik::app {

TForm1::TForm1(Ports ports, std::string programFolder, std::string programFolderNote)
    : files{.ProgramFolder = std::move(programFolder), .ProgramFolderNote = std::move(programFolderNote)},
      ports_(ports), draws_(files.ProgramFolder + files.DrawFileName) {
    declareShellControls(Controls);
    declareTicketControls(Controls);
    declareStatsControls(Controls);
    declareSettingsControls(Controls);
    declareForm3Controls(dialogs.Form3Controls);
    declareForm6Controls(dialogs.Form6Controls);
    declareVKSFormControls(dialogs.VKSFormControls);
    for (std::size_t r = 0; r < TicketRows; ++r) {
        const TicketRowControls& names = ticketRowControls()[r];
        TicketState::RowHandles& row = ticket.rows[r];
        for (std::size_t k = 0; k < 5; ++k)
            row.numbers[k] = Controls.handle(names.numbers[k]);
        row.powerball = Controls.handle(names.powerball);
        row.extra = Controls.handle(names.extra);
        row.hitLabel = Controls.handle(names.hitLabel);
        row.crossSumLabel = Controls.handle(names.crossSumLabel);
    }
}

void TForm1::FormCreate() {
    // No output of the window may replace the draw file or another file the program keeps.
    if (!files.ProgramFolder.empty()) protectProgramFolder(files.ProgramFolder, files.DrawFileName);
    // The fixed formats live in i18n/Formats; nothing depends on the process locale.
    leaveAnalysisWindow(std::nullopt, ports_.clock.today());
    files.HitSound = "yippee.wav";
    ticket.CheckEnabled = false;
    restoreGroups(0, 2);
    ticket.CheckEnabled = true;
    restoreGroups(3, 4);
    computation.Rng.seed = static_cast<std::uint32_t>(ports_.clock.counter());
    leaveAnalysisWindow(Controls.value("DateTimePicker2"), std::nullopt);
    setPickerDate("DateTimePicker1", ports_.clock.today());
}

void TForm1::FormActivate() {
    if (activating_) return;
    activating_ = true;
    try {
        // The stored language, by running its menu entry's command; 0 or another value applies none.
        if (const Language* language = languageByIndex(window.LanguageIndex))
            LanguageClick(language->control);
        checkDrawFile();
        SpeedButton5Click();
        SpeedButton2Click();
    } catch (...) {
        activating_ = false;
        activationFailed_ = true;
        throw;
    }
    activating_ = false;
}

std::string TForm1::drawProblemText(const DrawList& records) {
    return app::drawProblemText(drawFilePath(), records, ports_.clock.today(), Messages);
}

void TForm1::checkDrawFile() {
    if (files.drawFileChecked || !draws_.exists()) return;
    files.drawFileChecked = true;
    const auto snapshot = draws_.snapshot();
    const std::string problem = drawProblemText(*snapshot);
    if (problem.empty()) {
        // A sound history's dates are finite and ascend: the statistics need not check again.
        statistics.carried.knownSorted(snapshot);
        return;
    }
    if (!files.offerDrawFileRepair) {
        ShowMessage(problem);
        return;
    }
    if (!AskYesNo(problem + "\n\n" + Messages.Get(Msg::RepairAsk), Messages.Get(Msg::RepairCaption))) return;
    draws_.invalidate();
    const DrawRepair repair = repairDrawFile(draws_.path(), ports_.clock.today());
    ShowMessage(Messages.Get(Msg::RepairDone) + "\"" + repair.backup.string() + "\"");
}

bool TForm1::historyFitForAnalysis(const DrawList& records) {
    // A damaged history is reported at start-up; the analyses' steps are bounded by the records,
    // so that they end on it too.
    if (!records.empty()) return true;
    ShowMessage(Messages.Get(Msg::NoDraws));
    return false;
}

void TForm1::StopLongCommands() {
    longCommand_.requestStopAll();
    Controls.setVisible("SpeedButton8", false); // the Internet update ends before its next request
}

void TForm1::FormClose() {
    // A long command that processes events can see the close arrive: it is told to stop first.
    StopLongCommands();
    SaveSettings();
}

void TForm1::ControlMouseMove(const std::string& control) {
    if (Controls.contains(control) && Controls[control].statusHint) setStatus(1, Controls[control].hint);
}

void TForm1::OpenAddressClick(const std::string& control) {
    if (control == "Panel2" || control == "Label43" || control == "Panel5" || control == "Label44") {
        ports_.desktop.open(shell::MakerHomePage);
    } else if (control == "Label52" || control == "Label54" || control == "Label56") {
        ports_.desktop.open(Controls.caption(control));
    }
}

void TForm1::AboutClick() {
    std::string text = std::string("Tarvik ") + files.ProgramVersion + "\n" + shell::WindowCaption + "\n" +
                       fillMessage(Messages.Get(Msg::AboutVersion), {files.ProgramVersion}) + "\n\n" +
                       Messages.Get(Msg::AboutLicence) + "\n" + Messages.Get(Msg::AboutHomePage) + ": " +
                       shell::ProductPage + "\n\n" + Messages.Get(Msg::ProgramFolder) + files.ProgramFolder;
    if (!files.ProgramFolderNote.empty())
        text += "\n(" + Messages.Get(Msg::UserFolderNote) + files.ProgramFolderNote + ")";
    ports_.dialogs.showAbout(text);
    ownWindowClosed();
}

void TForm1::ShowMessage(const std::string& text) {
    ports_.dialogs.showMessage(text);
    ownWindowClosed();
}

std::string TForm1::InputBox(const std::string& caption, const std::string& prompt,
                             const std::string& proposed) {
    std::string answer = ports_.dialogs.inputQuery(caption, prompt, proposed);
    ownWindowClosed();
    return answer;
}

bool TForm1::AskYesNo(const std::string& text, const std::string& caption) {
    return ports_.dialogs.askYesNo(text, caption);
}

void TForm1::ownWindowClosed() {
    if (!activating_) FormActivate();
}

void TForm1::runCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        ports_.dialogs.showError(error.what());
        // Closing the error window activates the main window again, unless the activation itself
        // failed: it would only fail again, and its message would come back for ever.
        if (activationFailed_) {
            activationFailed_ = false;
            return;
        }
        try {
            ownWindowClosed();
        } catch (const std::exception& again) {
            activationFailed_ = false;
            ports_.dialogs.showError(again.what());
        }
    }
}

void TForm1::setStatus(int panel, std::string text) {
    auto& slot = status_[static_cast<std::size_t>(panel)];
    if (slot == text) return;
    slot = std::move(text);
    if (hooks.onStatusChanged) hooks.onStatusChanged(panel);
}

bool TForm1::setPickerDate(const std::string& picker, double date) {
    return setPickerDay(Controls, picker, date);
}

} // namespace tarvik::app
