/*
 * Converts the number-selection list to and from its 45-line file text, and copies the ticked
 * numbers into a row's fields.
 */
#include "generation/NumberList.h"

#include "i18n/TextCodec.h"

namespace tarvik {

std::string formatNumberListFile(NumberList& list) {
    std::string text;
    for (std::size_t n = 1; n <= 45; ++n) {
        if (list.ticked[n]) {
            // Filling in the empty weight of a ticked number changes the caller's list, which is
            // why the list is not taken as const.
            if (list.weights[n].empty()) list.weights[n] = "1";
            text += list.weights[n];
        }
        // Unticked numbers still get their line, so the file always has 45 lines.
        text += "\r\n";
    }
    return text::toWindows1252(text);
}

void parseNumberListFile(std::string_view decodedText, NumberList& list) {
    const std::vector<std::string> lines = text::splitLines(decodedText);
    for (std::size_t n = 1; n <= 45; ++n) {
        const std::string line = n - 1 < lines.size() ? lines[n - 1] : std::string();
        list.ticked[n] = !line.empty();
        list.weights[n] = line.empty() ? "1" : line;
    }
}

RowTexts applyRowSelection(const RowTexts& row, const std::array<bool, 46>& ticked, RandomGenerator& rng) {
    RowTexts result = row;
    std::size_t written = 0;
    // Ticked numbers after the fifth one found are not copied.
    for (std::size_t n = 1; n <= 45 && written < 5; ++n)
        if (ticked[n]) result[written++] = std::to_string(n);
    // The field after the last one written: the Powerball field after five numbers.
    std::string& next = result[written];
    if (next.empty()) next = std::to_string(rng.Random(44) + 1);
    return result;
}

} // namespace tarvik
