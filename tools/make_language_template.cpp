// Writes the language index "powerball.txt", the German language file "Power_de.txt" and its
// message file from the program's own controls and messages, into the folder given:
//     make_language_template data/land
// Run it after adding or renaming a translatable control, then bring the other language files
// in line with the new index (two lines per record, in the same order);
// tools/check_language_files.py tells which lines are off.
#include "app/LanguageTemplate.h"
#include "cli/CliPorts.h"
#include "i18n/TextCodec.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

void writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << tarvik::text::Utf8Bom;
    for (const auto& line : lines)
        out << line << "\r\n";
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
    const app::LanguageTemplate files = app::makeLanguageTemplate(model);
    const std::filesystem::path folder = argv[1];
    writeLines(folder / "powerball.txt", files.index);
    writeLines(folder / "Power_de.txt", files.german);
    writeLines(folder / "Power_de.txt.meld", files.messages);
    std::cout << files.index.size() / 5 << " records\n";
    return 0;
}
