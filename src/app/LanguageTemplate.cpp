/*
 * Builds a language template from a freshly made main window and writes it as three files.
 * makeLanguageTemplate walks the translatable components, finds each one's control set by window
 * name and, for a control with a caption or a hint, adds five index lines and two German lines,
 * then every message entry in table order. writeLanguageTemplate makes the window on headless
 * ports, has it build the template, and writes each line list with a leading UTF-8 BOM.
 */
#include "app/LanguageTemplate.h"

#include "app/HeadlessPorts.h"
#include "app/MemorySettings.h"
#include "app/TForm1.h"
#include "i18n/TextCodec.h"
#include "output/FileAccess.h"

#include <sstream>

namespace tarvik::app {

LanguageTemplate makeLanguageTemplate(TForm1& model) {
    LanguageTemplate result;
    const auto windows = model.languageWindows();
    for (const auto& component : model.translatableComponents()) {
        for (const auto& [window, controls] : windows) {
            if (window != component.window) continue;
            const Control& control = (*controls)[component.name];
            if (control.caption.empty() && control.hint.empty()) continue;
            // The index record is the window, the control name, its caption, its hint and a fixed
            // "0".
            result.index.insert(result.index.end(),
                                {window, component.name, control.caption, control.hint, "0"});
            result.german.insert(result.german.end(), {control.caption, control.hint});
        }
    }
    for (std::size_t i = 0; i < model.Messages.size(); ++i)
        result.messages.push_back(model.Messages.at(i));
    return result;
}

std::size_t writeLanguageTemplate(const std::filesystem::path& folder) {
    // The window only declares its controls and messages here: its ports are never asked.
    std::ostringstream unused;
    HeadlessDialogs dialogs(unused);
    HeadlessPump pump;
    HeadlessClock clock(0);
    HeadlessDesktop desktop;
    MemorySettings settings, helperSettings;
    NoHttp http;
    TForm1 model({dialogs, pump, clock, desktop, settings, http, helperSettings}, std::string());
    const LanguageTemplate files = makeLanguageTemplate(model);
    auto write = [&](const char* name, const std::vector<std::string>& lines) {
        std::string text(text::Utf8Bom);
        // Every line, the last one included, ends in CRLF.
        for (const auto& line : lines)
            text += line + "\r\n";
        writeFileReplacing(folder / name, text, OwnFiles::LanguageFilesAllowed);
    };
    write("powerball.txt", files.index);
    write("Power_de.txt", files.german);
    write("Power_de.txt.meld", files.messages);
    // Each component adds exactly five index lines, so for example 60 index lines give 12
    // components.
    return files.index.size() / 5;
}

} // namespace tarvik::app
