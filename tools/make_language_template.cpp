// Writes the language index "powerball.txt", the German language file "Power_de.txt" and its
// message file from the program's own controls and messages, into the folder given:
//     make_language_template data/land
// Run it after adding or renaming a translatable control, then bring the other language files
// in line with the new index (two lines per record, in the same order). Components without any
// text are not listed.
#include "app/TForm1.h"
#include "cli/CliPorts.h"
#include "i18n/TextCodec.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

void writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << tarvik::text::Utf8Bom;
    for (const auto& line : lines) out << line << "\r\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_language_template FOLDER\n";
        return 2;
    }
    using namespace tarvik;
    cli::CliDialogs dialogs(std::cerr);
    cli::CliPump pump;
    cli::CliClock clock(0, {});
    cli::CliDesktop desktop;
    cli::MemorySettings settings, helper;
    cli::NoHttp http;
    app::TForm1 model({dialogs, pump, clock, desktop, settings, http, helper}, "/nonexistent/");

    std::vector<std::string> index, german;
    for (const auto& component : model.translatableComponents()) {
        for (const auto& [window, controls] : model.languageWindows()) {
            if (window != component.window) continue;
            const auto& control = (*controls)[component.name];
            // Components without any text (the draw lines, hit and cross-sum labels) show data,
            // not words: they are left out, so that a language switch never blanks them.
            if (control.caption.empty() && control.hint.empty()) continue;
            index.insert(index.end(), {window, component.name, control.caption, control.hint, "0"});
            german.insert(german.end(), {control.caption, control.hint});
        }
    }
    const std::filesystem::path folder = argv[1];
    writeLines(folder / "powerball.txt", index);
    writeLines(folder / "Power_de.txt", german);
    std::vector<std::string> messages;
    for (std::size_t i = 0; i < model.Messages.size(); ++i) messages.push_back(model.Messages.Get(i));
    writeLines(folder / "Power_de.txt.meld", messages);
    std::cout << index.size() / 5 << " records\n";
    return 0;
}
