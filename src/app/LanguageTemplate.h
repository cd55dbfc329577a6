#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvik::app {

class TForm1;

// The language index and the German language and message files as the program's own controls and
// messages give them. Components without any text (draw lines, hit and cross-sum labels) show
// data, not words: they are left out, so that a language switch never blanks them.
struct LanguageTemplate {
    std::vector<std::string> index;    // five lines a component
    std::vector<std::string> german;   // two lines a component
    std::vector<std::string> messages; // one line an entry
};

LanguageTemplate makeLanguageTemplate(TForm1& model);

// Writes the template of a fresh window as "powerball.txt", "Power_de.txt" and
// "Power_de.txt.meld" into `folder` (UTF-8 with BOM, CRLF lines), each file replaced in one step.
// Returns the number of components in the index. Throws FileError when a file cannot be written.
std::size_t writeLanguageTemplate(const std::filesystem::path& folder);

} // namespace tarvik::app
