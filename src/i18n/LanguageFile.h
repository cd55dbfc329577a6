#pragma once

#include "draws/TextFields.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// Language files: the index file lists the translatable components in the order the program
// visits them, five lines a record (window, component, default caption, default hint, character
// set); a language file holds two lines a record (caption, hint); a message file one line per
// message-table entry.

// The largest index, language or message file read: the shipped ones are some 10 KiB; a larger
// one (or an endless one, such as a device) is refused.
inline constexpr std::size_t MaxLanguageFileSize = std::size_t{1} << 20;

// The lines of a text file (byte-order mark detected, else Windows-1252), each cut to 4096 characters.
std::vector<std::string> readTextFileLines(std::string_view bytes);

struct LanguageComponent {
    std::string window; // "Form1", "Form3", "Form6", "VKSForm"
    std::string name;
};

struct LanguageText {
    std::string caption;
    std::string hint;
};

// For each component in visiting order, the texts of its record, or none. A record is looked for
// from the record of the previous match on, at most 11 records (letter case counts); lines past the
// end of the language file read as empty.
std::vector<std::optional<LanguageText>>
matchLanguageRecords(const std::vector<std::string>& indexLines,
                     const std::vector<std::string>& languageLines,
                     const std::vector<LanguageComponent>& components);

} // namespace tarvik
