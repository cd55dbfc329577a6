#pragma once

#include "app/AnalysesState.h"
#include "app/ComputationState.h"
#include "app/Controls.h"
#include "app/DialogState.h"
#include "app/DrawLines.h"
#include "app/FilesState.h"
#include "app/GameSession.h"
#include "app/LongCommand.h"
#include "app/Ports.h"
#include "app/ScopeGuard.h"
#include "app/ShownDrawState.h"
#include "app/StatisticsState.h"
#include "app/TicketControls.h"
#include "app/TicketState.h"
#include "app/WindowState.h"
#include "draws/DrawFile.h"
#include "engine/Analyses.h"
#include "engine/DrawLookup.h"
#include "engine/DrawUpdate.h"
#include "engine/TicketComputation.h"
#include "engine/WheelComputation.h"
#include "evaluation/TicketCheck.h"
#include "generation/GenerationSettings.h"
#include "generation/PowerballChoice.h"
#include "generation/Random.h"
#include "generation/RowFilters.h"
#include "generation/SelectionPool.h"
#include "generation/Ticket.h"
#include "i18n/LanguageFile.h"
#include "i18n/MessageTable.h"
#include "output/TicketFile.h"
#include "stats/Statistics.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::app {

class GameSession;
struct StoredSetting;

// The main window without a toolkit: all run-time state and every command, one method per
// command, named after the handler that runs it. The window binds its widgets to `Controls`
// and forwards the user's actions to these methods.
class TForm1 {
  public:
    TForm1(Ports ports, std::string programFolder, std::string programFolderNote = {});

    // Lifecycle.
    void FormCreate();       // the start-up sequence
    void FormActivate();     // the activation sequence
    void FormClose();        // closing: stop a running command, save the settings
    void StopLongCommands(); // tells a running computation, update or analysis to end

    // The settings store (see StoredSettings.h): groups 0..4 restored at start-up, everything
    // written at closing.
    void restoreGroups(int first, int last);
    void SaveSettings();

    // Shell commands.
    void ControlMouseMove(const std::string& control); // hint display in status panel 1
    void OpenAddressClick(const std::string& control); // address labels and panels
    void LanguageClick(const std::string& control);    // an entry of the language menu
    void applyLanguageFile(const std::string& path);
    void applyMessageFile(const std::string& path, std::vector<std::string> lines);
    // The windows whose components a language file translates, and those components in order.
    std::vector<std::pair<std::string, ControlSet*>> languageWindows();
    std::vector<LanguageComponent> translatableComponents();
    void AboutClick();

    // Ticket.
    void EditChange(const std::string& control, const std::string& text); // typing into an edit
    void EditExit(const std::string& control);                            // an edit lost the focus
    void Label28Click(const std::string& rowLabel); // all row labels: lock or unlock the row
    void SpeedButton11Click();                      // clear the unlocked rows
    void setTicketField(const std::string& field, const std::string& text); // through the field rule
    void setTicketField(ControlHandle field, const std::string& text);
    RowTexts rowTexts(int row) const;                 // row 1..12
    void setRowTexts(int row, const RowTexts& texts); // all seven fields, through the field rule
    bool rowLocked(int row) const { return ticket.locked[static_cast<std::size_t>(row - 1)]; }

    // Shown draw.
    void SpeedButton5Click(); // look up the draw of DateTimePicker1
    void SpeedButton6Click(); // previous draw
    void SpeedButton7Click(); // next draw

    // Row check and ticket check.
    void Zettelcheck(const std::string& n1, const std::string& n2, const std::string& n3,
                     const std::string& n4, const std::string& n5, const std::string& powerball,
                     const std::string& extra);
    void Komplettcheck();

    // Statistics on the chart page.
    void SpeedButton2Click(); // number distribution
    void SpeedButton3Click(); // Powerball frequency
    void Button5Click();      // overdue numbers
    void Button8Click();      // overdue Powerballs
    void SpeedButton9Click(); // cross sums
    void Button6Click();      // numbers of the ticket
    void Button2Click();      // pairs
    void Button3Click();      // triples
    void Button4Click();      // quadruples
    void SpeedButton26Click();
    void SuperseltenClick();
    void SuperAusClick();
    void Label88Click();
    void Label89Click();
    void Label90Click();
    void Label91Click();

    // The computation.
    void BitBtn4Click();  // compute the ticket; while it runs, stop it
    void computeTicket(); // the computation itself
    // The computation's inputs as the window holds them, with the recent draws given.
    ComputationInput computationInput(const std::array<RecentDraw, 3>& recent);
    // The draw of the end date (shown by its lookup) and the two before it.
    std::array<RecentDraw, 3> readRecentDraws();
    void SpeedButton13Click(); // lucky number
    void TippEdit(int row);    // Tipp1Edit..Tipp12Edit: the row editor
    void RadioButtonClick(const std::string& radio);
    // Pressing (pressed) or releasing the mouse on a spin: the spins that keep each other in range.
    void UpDownMouse(const std::string& upDown, bool pressed);
    // A spin position, taken to the nearer end of the spin's range.
    void setPosition(const std::string& upDown, std::int32_t value);

    // Wheels: the fewest rows over the player's numbers that guarantee a win class. Searches the
    // wheel as a long command (the compute button and Esc stop it), gives every row a Powerball as
    // the computation does and runs the row filters over the rows.
    // Throws std::invalid_argument for numbers that are not 5 to 45 distinct values 1..45.
    WheelOutcome computeWheel(std::vector<int> numbers, WheelClass guarantee, const WheelOptions& options);
    // The number-selection dialog's wheel: the rows fill the unlocked ticket rows; a wheel with
    // more rows is offered as ticket files of 12 rows each. A wheel that needs more than
    // WheelMaxRows rows is refused with a message before the search.
    void WheelClick(const std::vector<int>& numbers, WheelClass guarantee);
    std::string wheelName(WheelClass guarantee) const;           // "Teilsystem 3 bei 4"
    std::string wheelSummary(const WheelOutcome& outcome) const; // the whole result, told when it ends

    // The draw history: Internet update, manual entry and deletion, import.
    void QuintaroClick(); // BitBtn1, SpeedButton10, Aktualisieren1 (Ctrl+A)
    // Checks the rows played against the draws just stored (every way a draw is stored does).
    void ledgerAfterNewDraws();
    void Aktualisieren1Click();
    // The update's inputs as the window holds them: the server and proxy edits, the request
    // limits, today.
    DrawUpdateInput drawUpdateInput();
    // The line the update shows for a draw it stored: "DDD dd.mm.yy" and the five numbers.
    std::string storedDrawLine(const TDrawRecord& record) const;
    void SpeedButton8Click(); // stop the update
    void BitBtn8Click();      // enter or correct a draw
    void BitBtn6Click();      // delete the shown draw
    void Importieren1Click(); // import draws from a CSV file
    // Another game's update from its results address, run as the Internet update runs: a long
    // command of its kind, the other commands off; the update's stop button (SpeedButton8, shown
    // meanwhile), Esc or closing the window end its request. Returns what happened in the chosen
    // language; the session has read the game's draws anew.
    std::string GameUpdateClick(GameSession& session);
    // The chosen game's computation, wheel and backtest, each a long command that processes window
    // events as it goes and ends early on the analyses' stop button (BitBtn20, shown meanwhile), Esc
    // or closing the window. They carry over the settings of the original's controls.
    GameComputationResult GameComputeClick(GameSession& session, std::uint32_t seed);
    GameWheel GameWheelClick(GameSession& session, const std::string& numbers, const std::string& bonus,
                             WheelClass guarantee, std::uint64_t seed);
    // The backtest's report; its lines in the chosen language are the last report too.
    GameReport GameBacktestClick(GameSession& session, std::int32_t from, std::uint32_t seed);
    GameComputeSettings gameComputeSettings() const;

    // The ticket as files, sheet and hand-off.
    void SpeedButton15Click(); // save the ticket
    void SpeedButton16Click(); // load a ticket
    // Loads the given ticket file (the recent files of the window); the ticket stays as it was when
    // the file cannot be read.
    void openTicketFile(const std::string& file);
    void BitBtn7Click();    // print: the text sheet
    void OnlineTippClick(); // OnlineTipp and Abgeben1 (Ctrl+G): hand the ticket to the helper
    void Scriptstart();
    TicketTexts ticketTexts() const;

    // Evaluation against the history.
    void SpeedButton4Click(); // search the ticket's rows in the stored draws
    void BitBtn9Click();      // replay the settings over past draws
    void BitBtn19Click();     // how similar draws are to earlier and next draws
    void BitBtn21Click();     // is the history random? the chi-square tests of the draws
    void AnalysisStopClick(); // BitBtn20: end an analysis after the current pass
    void EscapePressed();     // Esc: stop the running analysis, update or computation

    // Pages: the page shown in front (PageControl1's pages by name).
    void ShowPage(const std::string& page);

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

    // The chart page's report button: the chart's title and bars in the print preview; its text
    // is written to Grafik.txt.
    void ChartReportClick();

    std::string drawFilePath() const { return files.ProgramFolder + files.DrawFileName; }
    DrawHistory& draws() { return draws_; }
    // The message naming the file and its first bad record; empty for a sound history.
    std::string drawProblemText(const DrawList& records);

    // The window's controls and messages, and its state in parts, each in its own header beside
    // the commands that use it.
    ControlSet Controls;
    tarvik::MessageTable Messages;
    WindowState window;                   // size, page in front, language, event processing
    WindowHooks hooks;                    // what the model tells the window that shows it
    FilesState files;                     // the program folder, the draw file, the hand-off's archive copy
    ShownDrawState shown;                 // the shown draw and the row check against it
    TicketState ticket;                   // row locks, the ticket check's tally, the lucky number
    StatisticsState statistics;           // the chart and the analysis window
    ComputationState computation;         // the ticket computation and its random numbers
    AnalysesState analyses;               // the report of the analysis that ran last
    DialogState dialogs{computation.Rng}; // the dialogs' texts and the number selection

    Ports& ports() { return ports_; }
    // Which long command runs (`computing` among them) and whether it was asked to stop.
    const LongCommandState& longCommand() const { return longCommand_; }

  private:
    // Runs after one of the program's own windows closed, unless that window was opened by the
    // activation sequence itself.
    void ownWindowClosed();
    void retranslateShownTexts(int previousIndex, const MessageTable& previousMessages,
                               const std::map<std::string, std::string>& previousHints);
    // Shows ShownDraw in the draw line and the cross-sum line.
    void showDrawLine(DrawLineStyle style);
    void loadShownDraw(const TDrawRecord& record);
    // Shows the draw a lookup of `target` found, as the lookup command does.
    void applyDrawLookup(const DrawList& records, const DrawLookup& lookup, double target);
    // The end of the previous and next commands.
    void finishStep();
    TDrawRecord stepRecord(std::int32_t wanted, std::int32_t* readLast);
    void showStatistic(const StatResult& result);
    // The one place where the analysis window variables change: a statistic leaves the dates it
    // used, and the commands that follow (the history filters, the search) take them from there.
    void leaveAnalysisWindow(std::optional<double> start, std::optional<double> end);
    void runGroupStatistic(GroupKind kind);
    // A statistic over the analysis window of the pickers; the dates used are left in the window
    // variables (the end date only by the statistics that keep it).
    using WindowStatistic =
        std::function<StatResult(const std::shared_ptr<const DrawList>&, double start, double end)>;
    void runWindowStatistic(const WindowStatistic& statistic, bool keepsEndDate);
    // Processes window events when the last time is at least window.pumpIntervalMs ago; true if it did.
    bool pumpEvents(bool force);
    void showPendingCandidate();
    // The Internet update as a long command, a week at a time from the week after the newest
    // sound draw; the update's events shown in the window.
    void fetchNewDraws();
    class DrawUpdateAdapter;
    void refreshClickScript(const std::string& scriptField);
    std::string searchDrawLine(const TDrawRecord& draw) const;
    // Writes an analysis report into Test.rtf and shows it in the print preview.
    void writeReport(const std::vector<std::string>& lines);
    // Writes a report's lines into the program folder's FILE (UTF-8, CR LF); returns its path.
    std::string writeReportText(const std::vector<std::string>& lines, const std::string& file);
    // Shows a file the program wrote in the program set up for it; when there is none, says so,
    // naming the file, and offers to open its folder.
    void openWrittenFile(const std::string& file);
    // The page in the print preview; the text file it came from opens when the user asks for it.
    void showPrintPreview(const PrintDocument& document, const std::string& textFile,
                          const std::string& pdfName);
    // "DDD dd.mm.yy": the short weekday name in the chosen language and the date, as draw lines begin.
    std::string drawLineDate(double date) const;
    bool showNumberList(TSelectionPool& pool);
    // The computation's events shown in the window.
    class ComputationAdapter;
    // The window's side of one computation: a long command whose events the window shows, finished
    // as the compute button finishes it. The compute button runs one; each pass of the replay another.
    class ComputationRun {
      public:
        explicit ComputationRun(TForm1& form);
        ~ComputationRun();
        ComputationRun(const ComputationRun&) = delete;
        ComputationRun& operator=(const ComputationRun&) = delete;
        ComputationEvents& events();
        void finish(const ComputationResult& result); // the outcome in the window

      private:
        TForm1& form_;
        LongCommandScope session_;
        std::unique_ptr<ComputationAdapter> adapter_;
    };
    // What the user may change between the passes of an analysis: the settings, the locked rows,
    // the rows to compute and the run limit.
    void readPassSettings(ComputationInput& input);
    // A computation as a long command; it saves what the relaxation changes and puts the window back.
    LongCommandScope beginComputation();
    // A statistic the computation ran, shown as its own command shows it.
    void showComputationStatistic(ComputationStatistic which, const StatResult& result,
                                  const std::optional<std::array<std::uint8_t, 8>>& lastCounted);
    // The wheel's events shown in the window.
    class WheelAdapter;
    // While a long command runs, the other commands are off; its stop controls (and those of the
    // kinds in `liveStops`) stay on. `putBack` restores the window however the command ends.
    // A command of another game: the analyses' stop control shown while it runs.
    LongCommandScope beginGameCommand();
    class GameCommandEvents;
    LongCommandScope beginLongCommand(LongCommand kind, std::function<void()> putBack = {},
                                      std::vector<LongCommand> liveStops = {});
    LongCommandState longCommand_;

    Ports ports_;
    DrawHistory draws_;
    std::array<std::string, 2> status_;
    bool activating_ = false;
    bool activationFailed_ = false; // the last error came out of the activation sequence
    void checkDrawFile();
    // The analyses step through the history: an empty or damaged one ends them with a message.
    bool historyFitForAnalysis(const DrawList& records);
    // The steps of the analyses. The question before one starts, about the chosen date; false
    // when the user declines or the history does not fit.
    bool askToStartAnalysis(Msg before, Msg after, Msg caption);
    void finishAnalysis(const std::vector<std::string>& lines); // the report, written and kept
    // The analyses' events shown in the window.
    class BacktestAdapter;
    class SimilarityAdapter;
    std::chrono::steady_clock::time_point lastPump_{};
    StatisticsState::SnapshotIndex& snapshotIndex(const std::shared_ptr<const DrawList>& draws);
    // The history filter's index of the snapshot, made when first asked for.
    std::shared_ptr<const HistoryIndex> historyIndex(const std::shared_ptr<const DrawList>& draws);
};

} // namespace tarvik::app
