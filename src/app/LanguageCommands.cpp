// Switching the interface language: captions and hints from a language file, the run-time
// messages from its message file.
#include "app/Languages.h"
#include "app/TForm1.h"
#include "i18n/LanguageFile.h"
#include "output/FileAccess.h"

#include <filesystem>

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
            {"Form3", &Form3Controls},
            {"Form6", &Form6Controls},
            {"VKSForm", &VKSFormControls}};
}

std::vector<LanguageComponent> TForm1::translatableComponents() {
    std::vector<LanguageComponent> components;
    for (const auto& [window, controls] : languageWindows())
        for (const auto& name : controls->names())
            if (translatable((*controls)[name])) components.push_back({window, name});
    return components;
}

void TForm1::LanguageClick(const std::string& control) {
    const Language* chosen = languageByControl(control);
    if (!chosen) return;
    for (const Language& language : languages())
        Controls.setChecked(language.control, &language == chosen);
    const std::filesystem::path land =
        resolveChildFolder(std::filesystem::path(ProgramFolder), "land"); // "land" or "Land"
    applyLanguageFile((land / chosen->file).string());
    LanguageIndex = chosen->index;
    if (onLanguageApplied) onLanguageApplied(chosen->index);
}

void TForm1::applyLanguageFile(const std::string& path) {
    const std::filesystem::path land = resolveChildFolder(std::filesystem::path(ProgramFolder), "land");
    const auto index = findEntryIgnoringCase(land, "powerball.txt");
    std::error_code ec;
    if (!index || !std::filesystem::is_regular_file(*index, ec)) return;
    const bool languageExists = std::filesystem::is_regular_file(path, ec);
    if (languageExists) {
        const auto indexLines = readTextFileLines(readFileBytes(*index));
        const auto languageLines = readTextFileLines(readFileBytes(path));
        ports_.pump.processEvents();
        const std::string messages = path + ".meld";
        if (std::filesystem::is_regular_file(messages, ec))
            Messages.Replace(readTextFileLines(readFileBytes(messages)));
        const auto components = translatableComponents();
        const auto texts = matchLanguageRecords(indexLines, languageLines, components);
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (!texts[i]) continue;
            for (const auto& [window, controls] : languageWindows()) {
                if (window != components[i].window) continue;
                const std::string& name = components[i].name;
                if ((*controls)[name].kind != ControlKind::Edit)
                    controls->setCaption(name, texts[i]->caption);
                controls->setHint(name, texts[i]->hint);
            }
        }
    }
    computeCaption = Controls.caption("BitBtn4");
    // While a computation runs its button keeps offering the stop.
    if (computing) Controls.setCaption("BitBtn4", Messages.Get(Msg::Stop));
    ports_.pump.processEvents();
}

} // namespace tarvik::app
