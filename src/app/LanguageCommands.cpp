// Switching the interface language: captions and hints from a language file, the run-time
// messages from its message file.
#include "app/GameSession.h"
#include "app/Languages.h"
#include "app/SettingsControls.h"
#include "app/TForm1.h"
#include "i18n/Formats.h"
#include "i18n/LanguageFile.h"
#include "i18n/ShippedMessages.h"
#include "output/FileAccess.h"

#include <cctype>
#include <filesystem>
#include <map>

namespace tarvik::app {

namespace {

bool translatable(const Control& c) {
    if (c.tag != 0) return false;
    switch (c.kind) {
    case ControlKind::MenuItem:
    case ControlKind::Label:
    case ControlKind::Panel:
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::Page:
    case ControlKind::Edit:
        return true;
    default:
        return false;
    }
}

} // namespace

std::vector<std::pair<std::string, ControlSet*>> TForm1::languageWindows() {
    return {{"Form1", &Controls},
            {"Form3", &dialogs.Form3Controls},
            {"Form6", &dialogs.Form6Controls},
            {"VKSForm", &dialogs.VKSFormControls}};
}

std::vector<LanguageComponent> TForm1::translatableComponents() {
    std::vector<LanguageComponent> components;
    for (const auto& [form, controls] : languageWindows())
        for (const auto& name : controls->names())
            if (translatable((*controls)[name])) components.push_back({form, name});
    return components;
}

void TForm1::LanguageClick(const std::string& control) {
    const Language* chosen = languageByControl(control);
    if (!chosen) return;
    for (const Language& language : languages())
        Controls.setChecked(language.control, &language == chosen);
    const int previousIndex = window.LanguageIndex;
    const MessageTable previousMessages = Messages;
    std::map<std::string, std::string> previousHints;
    for (const auto& name : Controls.names())
        previousHints.emplace(name, Controls[name].hint);
    const std::filesystem::path land =
        resolveChildFolder(std::filesystem::path(files.ProgramFolder), "land"); // "land" or "Land"
    applyLanguageFile((land / chosen->file).string());
    window.LanguageIndex = chosen->index;
    retranslateShownTexts(previousIndex, previousMessages, previousHints);
    // The number list's title in the language now applied; German keeps the designed title until
    // a row edit has given the list the message entry's.
    if (dialogs.Form6.caption != TForm6::DesignCaption || chosen->index != 1)
        dialogs.Form6.caption = Messages.Get(Msg::NumberListCaption);
    if (hooks.onLanguageApplied) hooks.onLanguageApplied(chosen->index);
}

// Texts a command composed earlier stay on screen after a switch: the draw lines' weekday, the
// cross-sum label, and status texts that are a whole message entry or a hint, follow the new language.
void TForm1::retranslateShownTexts(int previousIndex, const MessageTable& previousMessages,
                                   const std::map<std::string, std::string>& previousHints) {
    for (const char* line : {"Label29", "Label35"}) {
        const std::string caption = Controls.caption(line);
        for (int day = 0; day < 7; ++day) {
            const std::string before = weekdayAbbreviation(previousIndex, day) + " ";
            if (caption.size() > before.size() && caption.compare(0, before.size(), before) == 0 &&
                std::isdigit(static_cast<unsigned char>(caption[before.size()]))) {
                Controls.setCaption(line, weekdayAbbreviation(window.LanguageIndex, day) + " " +
                                              caption.substr(before.size()));
                break;
            }
        }
    }
    const std::string crossSum = previousMessages.Get(Msg::CrossSum) + ": ";
    const std::string& sumCaption = Controls.caption("Label13");
    if (sumCaption.compare(0, crossSum.size(), crossSum) == 0)
        Controls.setCaption("Label13",
                            Messages.Get(Msg::CrossSum) + ": " + sumCaption.substr(crossSum.size()));
    for (int panel = 0; panel < 2; ++panel) {
        const std::string shownText = status(panel);
        if (shownText.empty()) continue;
        bool done = false;
        for (std::size_t i = 0; i < previousMessages.size() && !done; ++i) {
            if (previousMessages.at(i) != shownText) continue;
            setStatus(panel, Messages.at(i));
            done = true;
        }
        for (auto it = previousHints.begin(); it != previousHints.end() && !done; ++it) {
            if (it->second != shownText || !Controls.contains(it->first)) continue;
            setStatus(panel, Controls[it->first].hint);
            done = true;
        }
    }
}

LanguageFiles readLanguageFiles(const std::string& folder, const std::string& path, bool captions) {
    LanguageFiles files;
    const std::filesystem::path land = resolveChildFolder(std::filesystem::path(folder), "land");
    const auto index = findEntryIgnoringCase(land, "powerball.txt");
    std::error_code ec;
    if (!index || !std::filesystem::exists(*index, ec)) return files;
    files.indexFound = true;
    if (!std::filesystem::exists(path, ec)) return files;
    files.found = true;
    // A file that cannot be read, is no regular file or is too large leaves the texts as they are.
    files.messagesPath = path + ".meld";
    files.withMessages = std::filesystem::exists(files.messagesPath, ec);
    try {
        const std::string indexBytes = readBoundedFile(*index, MaxLanguageFileSize);
        const std::string languageBytes = readBoundedFile(path, MaxLanguageFileSize);
        if (captions) {
            files.indexLines = readTextFileLines(indexBytes);
            files.languageLines = readTextFileLines(languageBytes);
        }
        if (files.withMessages)
            files.messageLines = readTextFileLines(readBoundedFile(files.messagesPath, MaxLanguageFileSize));
    } catch (const std::exception& e) {
        files.unreadable = e.what();
    }
    return files;
}

// A message file written before the later entries were added keeps them in the built-in texts of
// its language.
std::optional<std::string> replaceMessages(MessageTable& messages, const std::string& path,
                                           std::vector<std::string> lines) {
    const std::string name = std::filesystem::path(path).filename().string();
    const Language* language = nullptr;
    for (const Language& candidate : languages())
        if (name == std::string(candidate.file) + ".meld") language = &candidate;
    const std::size_t count = lines.size();
    const bool isShort =
        messages.ReplaceKeepingMissing(std::move(lines), shippedMessages(language ? language->code : "de"));
    if (!isShort) return std::nullopt;
    return fillMessage(messages.Get(Msg::MessageFileShort),
                       {path, std::to_string(count), std::to_string(MessageTable::DefaultCount)});
}

// The window says once for each short message file that it is short.
void TForm1::applyMessageFile(const std::string& path, std::vector<std::string> lines) {
    const std::optional<std::string> note = replaceMessages(Messages, path, std::move(lines));
    if (note && files.shortMessageFiles.insert(path).second) ShowMessage(*note);
}

void TForm1::applyLanguageFile(const std::string& path) {
    LanguageFiles read = readLanguageFiles(files.ProgramFolder, path);
    if (!read.indexFound) return;
    if (read.found) {
        // An unreadable file leaves the texts as they are (German at start-up); it is reported once,
        // not at every activation.
        if (read.unreadable) {
            if (files.unreadableLanguageFiles.insert(path).second)
                ShowMessage(Messages.Get(Msg::LanguageFileUnreadable) + *read.unreadable);
            return;
        }
        ports_.pump.processEvents();
        if (read.withMessages) applyMessageFile(read.messagesPath, std::move(read.messageLines));
        applyMessageCaptions(Controls, Messages);
        // The date pickers are not in the language file; their hint is a message entry.
        if (!Messages.Get(Msg::DatePickerHint).empty())
            for (const char* picker : {"DateTimePicker1", "DateTimePicker2"})
                Controls.setHint(picker, Messages.Get(Msg::DatePickerHint));
        const auto components = translatableComponents();
        const auto texts = matchLanguageRecords(read.indexLines, read.languageLines, components);
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (!texts[i]) continue;
            for (const auto& [form, controls] : languageWindows()) {
                if (form != components[i].window) continue;
                const std::string& name = components[i].name;
                if ((*controls)[name].kind != ControlKind::Edit)
                    controls->setCaption(name, texts[i]->caption);
                controls->setHint(name, texts[i]->hint);
            }
        }
        // The maker's address and the product name keep their fixed captions and are not in the
        // language file; their hint is that of the panel they stand on.
        for (const auto& [label, panel] : {std::pair{"Label43", "Panel2"}, std::pair{"Label44", "Panel5"}})
            Controls.setHint(label, Controls[panel].hint);
    }
    computation.computeCaption = Controls.caption("BitBtn4");
    // While a computation runs its button keeps offering the stop.
    if (longCommand_.computing()) Controls.setCaption("BitBtn4", Messages.Get(Msg::Stop));
    ports_.pump.processEvents();
}

} // namespace tarvik::app
