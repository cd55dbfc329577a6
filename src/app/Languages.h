#pragma once

#include <string_view>
#include <vector>

namespace tarvik::app {

// One language of the program: everything the menu, the language loader and the toolkit's own
// translations need to know about it.
struct Language {
    int index;                 // the stored language index ("Sprache")
    const char* control;       // its entry in the language menu
    const char* caption;       // the entry's caption, in the language itself
    bool fixedCaption;         // the language switch leaves the caption alone
    const char* file;          // its language file in land/; the messages are in file + ".meld"
    const char* toolkitLocale; // the toolkit's translation (qtbase_<locale>)
};

// The nine languages in menu order.
const std::vector<Language>& languages();

// The language with this index or menu entry, or none.
const Language* languageByIndex(int index);
const Language* languageByControl(std::string_view control);

} // namespace tarvik::app
