#pragma once

#include "i18n/MessageTable.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::app {

// One language of the program: everything the menu, the language loader and the toolkit's own
// translations need to know about it.
struct Language {
    int index;                           // the stored language index ("Sprache")
    const char* code;                    // its short name, as the command line takes it ("de")
    const char* control;                 // its entry in the language menu
    const char* caption;                 // the entry's caption, in the language itself
    bool fixedCaption;                   // the language switch leaves the caption alone
    const char* file;                    // its language file in land/; the messages are in file + ".meld"
    const char* toolkitLocale;           // the toolkit's translation (qtbase_<locale>)
    std::array<const char*, 7> weekdays; // short weekday names from Sunday, as draw lines begin
};

// The nine languages in menu order.
const std::vector<Language>& languages();

// The language with this index, menu entry or short name, or none.
const Language* languageByIndex(int index);
const Language* languageByControl(std::string_view control);
const Language* languageByCode(std::string_view code);

// The language of a locale name as the desktop gives it ("de_DE.UTF-8", "zh_CN", "hi_IN", "pt_BR")
// by its language part; none for a language the program does not have, "C" or "POSIX".
const Language* languageOfLocale(std::string_view locale);

// The language the desktop asks for: the first entry of LANGUAGE's list the program has, else that
// of LC_ALL, LC_MESSAGES or LANG (the first one set); none when they name none of the nine.
// `variable` reads the environment (nullptr for a variable not set).
const Language* desktopLanguage(const std::function<const char*(const char*)>& variable);

// The short weekday name (0 Sunday .. 6 Saturday) of the language with this index; German for an
// index of no language.
std::string weekdayAbbreviation(int languageIndex, int weekday);

// A language's files as the start and the language menu read them: the index of the components
// (land/powerball.txt), the language file and its message file (the same name + ".meld").
struct LanguageFiles {
    bool indexFound = false;               // the index is there
    bool found = false;                    // ... and the language file
    std::optional<std::string> unreadable; // why one of them could not be read (nothing is applied)
    std::vector<std::string> indexLines, languageLines, messageLines;
    bool withMessages = false;
    std::string messagesPath;
};
// `path` is the language file in the land folder of the program folder `folder`. Without
// `captions` the index and the language file are only read, not decoded into lines: what can be
// read is read alike, for a program that shows no captions.
LanguageFiles readLanguageFiles(const std::string& folder, const std::string& path, bool captions = true);

// The messages of a message file's lines, the entries it lacks from the program's own texts of its
// language; the note to show when the file holds fewer entries than the program has.
std::optional<std::string> replaceMessages(MessageTable& messages, const std::string& path,
                                           std::vector<std::string> lines);

} // namespace tarvik::app
