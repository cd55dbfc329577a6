/*
 * Decodes index, language and message files into lines cut to 4096 characters, and pairs
 * components with index records in order: a component matched at record r takes its caption and
 * hint from language record r, and the next component's search starts at r.
 */
#include "i18n/LanguageFile.h"

#include "i18n/TextCodec.h"

namespace tarvik {

namespace {
// Counts only UTF-8 lead bytes and cuts at the lead byte that would start character limit+1; with
// limit 2, "aéx" is cut to "aé" at byte 3.
std::string cutToCharacters(std::string line, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80 && characters++ == limit) {
            line.resize(i);
            break;
        }
    }
    return line;
}

const std::string& lineAt(const std::vector<std::string>& lines, std::size_t index) {
    static const std::string empty;
    return index < lines.size() ? lines[index] : empty;
}
} // namespace

std::vector<std::string> readTextFileLines(std::string_view bytes) {
    std::vector<std::string> lines = text::splitLines(text::decodeFile(bytes));
    for (auto& line : lines)
        line = cutToCharacters(std::move(line), 4096);
    return lines;
}

std::vector<std::optional<LanguageText>>
matchLanguageRecords(const std::vector<std::string>& indexLines,
                     const std::vector<std::string>& languageLines,
                     const std::vector<LanguageComponent>& components) {
    std::vector<std::optional<LanguageText>> result;
    result.reserve(components.size());
    std::size_t start = 0;
    for (const auto& component : components) {
        const std::string_view window = trimBlanksAndControls(component.window);
        const std::string_view name = trimBlanksAndControls(component.name);
        std::optional<LanguageText> found;
        for (std::size_t r = start; r <= start + 10; ++r) {
            if (trimBlanksAndControls(lineAt(indexLines, 5 * r)) == window &&
                trimBlanksAndControls(lineAt(indexLines, 5 * r + 1)) == name) {
                start = r;
                found = LanguageText{lineAt(languageLines, 2 * r), lineAt(languageLines, 2 * r + 1)};
                break;
            }
        }
        result.push_back(std::move(found));
    }
    return result;
}

} // namespace tarvik
