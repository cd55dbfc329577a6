#pragma once

#include "engine/HttpPort.h"
#include "output/PrintDocument.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The main window model talks to the outside only through these interfaces. The window provides
// Qt implementations; tests and the command line provide their own.
namespace tarvik::app {

class TForm6;
struct TForm3;
struct TVKSForm;
enum class ModalResult;

// A file dialog: where it starts, the proposed name, the filter ("Tippdatei|*.vlt") and the
// extension added to a name without one.
struct FileDialogRequest {
    std::string title;
    std::string folder;
    std::string proposedName;
    std::string filter;
    std::string defaultExtension;
};

// A page in the program's print preview, with the texts of its buttons in the current language.
struct PrintPreviewRequest {
    PrintDocument document;
    std::string caption;     // the window's title
    std::string printButton; // "Drucken …"
    std::string pdfButton;   // "Als PDF speichern …"
    std::string textButton;  // "Als Text öffnen"
    std::string pdfFilter;   // "PDF-Dokument (*.pdf)"
    std::string proposedPdf; // the proposed PDF file name
    std::string cannotSave;  // followed by the file name and the cause
    std::string closeButton; // the window's close button, as the main menu's "Schließen"
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // A message window with a single OK button.
    virtual void showMessage(const std::string& text) = 0;
    // An error report: a message window with the error's text.
    virtual void showError(const std::string& text) = 0;
    virtual bool askYesNo(const std::string& text, const std::string& caption) = 0;
    // An input window; Cancel returns the proposed value.
    virtual std::string inputQuery(const std::string& caption, const std::string& prompt,
                                   const std::string& proposed) = 0;
    // The program's About box.
    virtual void showAbout(const std::string& text) = 0;
    // The draw-entry dialog; true when closed with OK.
    virtual bool showDrawEntry(TForm3& form) = 0;
    // The click-script dialog; true when confirmed.
    virtual bool showScriptDialog(TVKSForm& form) = 0;
    // The number-selection dialog, modal, on the given state.
    virtual ModalResult showNumberSelection(TForm6& form) = 0;
    // File dialogs of the system; no value when cancelled.
    virtual std::optional<std::string> chooseSaveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> chooseOpenFile(const FileDialogRequest& request) = 0;
    // The print preview: the user prints the page or saves it as PDF there. True when the user
    // asked for the page's text file instead.
    virtual bool showPrintPreview(const PrintPreviewRequest& request) = 0;
};

class EventPump {
  public:
    virtual ~EventPump() = default;
    virtual void processEvents() = 0;
    // The hourglass cursor while a command works.
    virtual void setBusy(bool) {}
};

class Clock {
  public:
    virtual ~Clock() = default;
    // Today as a day count since 30 December 1899.
    virtual std::int32_t today() = 0;
    // A high-resolution counter, for seeding the random generator.
    virtual std::uint64_t counter() = 0;
    // The time of day in minutes after midnight; nothing where the day is all that is known.
    virtual std::optional<int> minuteOfDay() { return std::nullopt; }
};

class Desktop {
  public:
    virtual ~Desktop() = default;
    // Opens a document or a web address with the desktop's default handler, without waiting for
    // the handler to end; false when no handler could be started for it.
    virtual bool open(const std::string& documentOrAddress) = 0;
    // Starts a program detached, without a shell; false when it could not be started.
    virtual bool startProgram(const std::string& program, const std::vector<std::string>& arguments) = 0;
    // Plays a sound file without waiting; a missing file or sound device is no error.
    virtual void playSound(const std::string& file) = 0;
};

// The per-user settings store: typed values by name.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual bool contains(const std::string& name) = 0;
    virtual std::optional<std::int32_t> readInteger(const std::string& name) = 0;
    virtual std::optional<bool> readBool(const std::string& name) = 0;
    virtual std::optional<std::string> readText(const std::string& name) = 0;
    virtual std::optional<std::vector<std::uint8_t>> readBinary(const std::string& name) = 0;
    virtual void writeInteger(const std::string& name, std::int32_t value) = 0;
    virtual void writeBool(const std::string& name, bool value) = 0;
    virtual void writeText(const std::string& name, const std::string& value) = 0;
    virtual void writeBinary(const std::string& name, const std::vector<std::uint8_t>& value) = 0;
    // Writes pending values; false when the store cannot be written.
    virtual bool sync() = 0;
};

// The HTTP port is the engine's (engine/HttpPort.h); the window model uses it under its own names.
using tarvik::HttpAnswer;
using tarvik::HttpClient;
using tarvik::HttpFailure;
using tarvik::HttpFailureKind;
using tarvik::HttpRequest;
using tarvik::HttpResponse;

struct Ports {
    Dialogs& dialogs;
    EventPump& pump;
    Clock& clock;
    Desktop& desktop;
    SettingsStore& settings;
    HttpClient& http;
    SettingsStore& helperSettings; // the browser-automation helper's own settings
};

} // namespace tarvik::app
