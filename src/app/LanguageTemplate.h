#pragma once

#include "app/TForm1.h"

#include <string>
#include <vector>

namespace tarvik::app {

// The language index and the German language and message files as the program's own controls and
// messages give them. Components without any text (draw lines, hit and cross-sum labels) show
// data, not words: they are left out, so that a language switch never blanks them.
struct LanguageTemplate {
    std::vector<std::string> index;    // five lines a component
    std::vector<std::string> german;   // two lines a component
    std::vector<std::string> messages; // one line an entry
};

LanguageTemplate makeLanguageTemplate(TForm1& model);

} // namespace tarvik::app
