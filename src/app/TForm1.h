#pragma once

#include "app/Controls.h"
#include "app/Ports.h"
#include "draws/DrawFile.h"
#include "generation/Random.h"
#include "i18n/MessageTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tarvik::app {

// The main window without a toolkit: all run-time state and every command, one method per
// command, named after the handler that runs it. The window binds its widgets to `Controls`
// and forwards the user's actions to these methods.
class TForm1 {
public:
    TForm1(Ports ports, std::string programFolder, std::string programFolderNote = {});

    // Lifecycle.
    void FormCreate();   // the start-up sequence
    void FormActivate(); // the activation sequence
    void FormClose();    // closing: stop a running command, save the settings

    // Shell commands.
    void ControlMouseMove(const std::string& control); // hint display in status panel 1
    void OpenAddressClick(const std::string& control); // address labels and panels
    void LanguageClick(const std::string& control);    // an entry of the language menu
    void AboutClick();

    // One-button message and input window of the program: the activation sequence runs when they
    // close. Yes/No questions do not activate.
    void ShowMessage(const std::string& text);
    std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& proposed);
    bool AskYesNo(const std::string& text, const std::string& caption);

    // Runs a command; an error that escapes it is reported and the program goes on.
    void runCommand(const std::function<void()>& command);

    // Status bar: panel 0 progress of long commands, panel 1 hints and short results.
    const std::string& status(int panel) const { return status_[static_cast<std::size_t>(panel)]; }
    void setStatus(int panel, std::string text);

    // Date pickers: a date below the minimum is refused and the picker keeps its date.
    bool setPickerDate(const std::string& picker, double date);

    ControlSet Controls;
    tarvik::MessageTable Messages;
    RandomGenerator Rng;

    std::string ProgramFolder; // always ends in a path separator
    std::string ProgramFolderNote;
    std::string DrawFileName = "Powerball.dat";
    std::string HitSound;
    std::int32_t LanguageIndex = 0;
    bool CheckEnabled = false;
    bool computing = false;
    bool longCommandRunning = false;
    bool stopRequested = false;
    std::int32_t maxRuns = 100000;
    double StartDate = 0; // analysis start date variable
    double EndDate = 0;   // analysis end date variable

    std::string drawFilePath() const { return ProgramFolder + DrawFileName; }
    DrawHistory& draws() { return draws_; }

    std::function<void(int panel)> onStatusChanged;
    // Asks the window to close; set by the window, used by the menu entry.
    std::function<void()> onCloseRequested;

    Ports& ports() { return ports_; }

private:
    // Runs after one of the program's own windows closed, unless that window was opened by the
    // activation sequence itself.
    void ownWindowClosed();

    Ports ports_;
    DrawHistory draws_;
    std::array<std::string, 2> status_;
    bool activating_ = false;
};

} // namespace tarvik::app
