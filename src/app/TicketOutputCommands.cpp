// The ticket leaves the window: ticket files, the printed sheet, and the hand-off to the
// browser-automation helper with a filled click script.
#include "app/ShellControls.h"
#include "app/TForm1.h"
#include "app/TVKSForm.h"
#include "draws/DrawDate.h"
#include "draws/FileError.h"
#include "i18n/TextCodec.h"
#include "output/FileAccess.h"
#include "output/PrintDocument.h"
#include "output/TicketFile.h"
#include "output/TicketSheet.h"
#include "submission/ClickScript.h"
#include "submission/Klikomat.h"
#include "submission/ScriptFolder.h"

#include <filesystem>
#include <stdexcept>

namespace tarvik::app {

// Rows 1..12 go to indices 0..11, each read through rowTexts.
TicketTexts TForm1::ticketTexts() const {
    TicketTexts rows;
    for (int r = 1; r <= TicketRows; ++r)
        rows[static_cast<std::size_t>(r - 1)] = rowTexts(r);
    return rows;
}

void TForm1::SpeedButton15Click() {
    // The proposed file name comes from the date picker's value. A cancelled dialog writes
    // nothing, and the hook hears of the file only after the write.
    const auto file =
        ports_.dialogs.chooseSaveFile({Messages.Get(Msg::TicketSaveCaption), files.ProgramFolder,
                                       proposedTicketFileName(Controls.value("DateTimePicker1")),
                                       Messages.Get(Msg::TicketFileFilter) + "|*.vlt", "vlt"});
    if (!file) return;
    writeTicketFile(*file, ticketTexts());
    if (hooks.onTicketFileUsed) hooks.onTicketFileUsed(*file);
}

void TForm1::SpeedButton16Click() {
    const auto file =
        ports_.dialogs.chooseOpenFile({Messages.Get(Msg::TicketLoadCaption), files.ProgramFolder, "",
                                       Messages.Get(Msg::TicketFileFilter) + "|*.vlt", "vlt"});
    // A cancelled open still runs SpeedButton5Click, as a successful open does at its end.
    if (!file) return SpeedButton5Click();
    openTicketFile(*file);
}

void TForm1::openTicketFile(const std::string& file) {
    // Read before anything is cleared: a file that cannot be read leaves the ticket as it is.
    const TicketTexts rows = readTicketFile(file);
    // Clearing here skips locked rows, but the loop below then overwrites every row anyway.
    SpeedButton11Click();
    // Every row comes from the file, locked ones too; their lock stays.
    for (int r = 1; r <= TicketRows; ++r)
        setRowTexts(r, rows[static_cast<std::size_t>(r - 1)]);
    if (hooks.onTicketFileUsed) hooks.onTicketFileUsed(file);
    SpeedButton5Click();
}

void TForm1::BitBtn7Click() {
    // The sheet is for the draw after the shown one. The text file is written before the preview
    // opens, so the preview's open-as-text choice has a file to open.
    const double nextDraw = nextDrawDate(shown.ShownDraw.Date);
    const auto lines = composeTicketSheet(ticketTexts(), nextDraw, Messages);
    const std::string file = files.ProgramFolder + std::string(TicketSheetFileName);
    writeTicketSheet(file, lines);
    showPrintPreview(ticketSheetDocument(ticketTexts(), nextDraw, ticket.luckyNumber, Messages), file,
                     "Tipp.pdf");
}

void TForm1::showPrintPreview(const PrintDocument& document, const std::string& textFile,
                              const std::string& pdfName) {
    PrintPreviewRequest request{.document = document,
                                .caption = Messages.Get(Msg::PrintPreviewCaption),
                                .printButton = Messages.Get(Msg::PrintButton),
                                .pdfButton = Messages.Get(Msg::SavePdfButton),
                                .textButton = Messages.Get(Msg::OpenAsTextButton),
                                .pdfFilter = Messages.Get(Msg::PdfFilter),
                                .proposedPdf = files.ProgramFolder + pdfName,
                                .cannotSave = Messages.Get(Msg::CannotWriteFile),
                                .closeButton = Controls.caption("Schlieen1")};
    const bool openText = ports_.dialogs.showPrintPreview(request);
    // ownWindowClosed runs before any text file is opened, whether or not the user asked for it.
    ownWindowClosed();
    if (openText) openWrittenFile(textFile);
}

void TForm1::openWrittenFile(const std::string& file) {
    // When the file cannot be opened, the user is offered its folder instead.
    if (ports_.desktop.open(file)) return;
    if (AskYesNo(Messages.Get(Msg::FileNotOpened) + "\"" + file + "\"." + Messages.Get(Msg::OpenFolderAsk),
                 "Tarvik"))
        ports_.desktop.open(std::filesystem::path(file).parent_path().string());
}

void TForm1::OnlineTippClick() {
    // The archive copy's path is kept in files.archivePath, which Scriptstart then reads to fill
    // the click script.
    files.archivePath =
        writeArchiveCopy(files.ProgramFolder, Controls.value("DateTimePicker1"), ticketTexts()).string();
    Scriptstart();
}

void TForm1::Scriptstart() {
    SettingsStore& helper = ports_.helperSettings;
    helper.sync(); // the helper may have been installed or set up since the last hand-off
    auto text = [&](std::string_view name) {
        return helper.readText(std::string(name)).value_or(std::string());
    };
    const std::filesystem::path executable = helperExecutable(text(klikomat::PathValue));
    std::error_code ec;
    // A helper path that is empty or does not point to a regular file stops the hand-off. The user
    // is offered the product page, and no setting is written.
    if (executable.empty() || !std::filesystem::is_regular_file(executable, ec)) {
        if (AskYesNo(Messages.Get(Msg::HelperInstallAsk), Messages.Get(Msg::HelperInstallCaption)))
            ports_.desktop.open(shell::OtherProductPage);
        return;
    }
    TVKSForm form;
    form.caption = Messages.Get(Msg::ScriptDialogCaption);
    form.texts = &dialogs.VKSFormControls;
    form.zahl1 = text(klikomat::Zahl1Value);
    form.text1 = text(klikomat::Text1Value);
    form.zahl2 = text(klikomat::Zahl2Value);
    form.text2 = text(klikomat::Text2Value);
    const ScriptChoices choices = prepareScriptChoices(files.ProgramFolder, text(klikomat::ScriptValue));
    form.scriptField = choices.field;
    form.scripts = choices.scripts;
    form.browseFolder = scriptFolder(files.ProgramFolder).string();
    const bool confirmed = ports_.dialogs.showScriptDialog(form);
    // The script is refreshed from the server only after a confirm, and before ownWindowClosed.
    if (confirmed) refreshClickScript(form.scriptField);
    ownWindowClosed();
    if (!confirmed) return;

    // All five values are written and synced before the script's existence is checked, so they are
    // kept even when the chosen script file does not exist.
    helper.writeText(std::string(klikomat::ScriptValue), form.scriptField);
    helper.writeText(std::string(klikomat::Zahl1Value), form.zahl1);
    helper.writeText(std::string(klikomat::Text1Value), form.text1);
    helper.writeText(std::string(klikomat::Zahl2Value), form.zahl2);
    helper.writeText(std::string(klikomat::Text2Value), form.text2);
    helper.sync();
    // A script path that is not a regular file ends the hand-off without a message.
    if (!std::filesystem::is_regular_file(form.scriptField, ec)) return;

    const std::string script = text::decodeFile(readBoundedFile(form.scriptField, MaxFilledScriptSize));
    const ScriptSwitches switches{Controls.checked("CheckBox1"), Controls.checked("CheckBox3"),
                                  Controls.checked("CheckBox2")};
    std::string filled;
    // A length_error raised while filling becomes a FileError that names the script file.
    try {
        filled = fillClickScript(script, readTicketFileLines(files.archivePath), switches, files.archivePath);
    } catch (const std::length_error& e) {
        throw FileError(form.scriptField, "fill", e.what());
    }
    // The filled script is written beside the archive copy, using today's date from the clock
    // port.
    const auto filledPath = writeFilledScript(std::filesystem::path(files.archivePath).parent_path(),
                                              ports_.clock.today(), filled);
    const HelperLaunch launch = prepareHelperLaunch(executable.string(), filledPath.string(),
                                                    {form.zahl1, form.text1, form.zahl2, form.text2});
    // When the command line would be too long, a message is shown and no program is started.
    if (!launch.ok()) {
        ShowMessage(Messages.Get(Msg::HelperCommandTooLong));
        return;
    }
    ports_.desktop.startProgram(launch.program, launch.arguments);
}

void TForm1::refreshClickScript(const std::string& scriptField) {
    // Every failure keeps the local script as it is.
    try {
        std::string server = Controls.caption("ScriptServerEdit");
        // Trailing slashes are trimmed before the script's server path is appended; for example,
        // "x//" becomes "x".
        while (!server.empty() && server.back() == '/')
            server.pop_back();
        HttpRequest request;
        request.url = server + scriptServerPath(scriptField);
        request.headers = {{"Accept", std::string(ScriptRequestAccept)}};
        request.timeoutMs = files.httpTimeoutMs;
        request.deadlineMs = files.httpDeadlineMs;
        const HttpResponse response = ports_.http.get(request);
        // A failed or cut download and an error status never replace the local script.
        if (!response || response->status >= 400) return;
        // The Last-Modified seconds become a sys_seconds value. Without that header, serverTime
        // stays empty, and serverCopyIsNewer makes the decision from that.
        std::optional<std::chrono::sys_seconds> serverTime;
        if (response->lastModified)
            serverTime = std::chrono::sys_seconds(std::chrono::seconds(*response->lastModified));
        if (serverCopyIsNewer(fileModifiedTime(scriptField), serverTime))
            writeFileReplacing(scriptField, response->body, OwnFiles::ClickScriptsAllowed);
    } catch (const std::exception&) {
        // The refresh is a courtesy: a script that cannot be written stays as it is, without a
        // message, and the hand-off goes on with it.
    }
}

} // namespace tarvik::app
