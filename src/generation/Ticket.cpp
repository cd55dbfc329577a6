/*
 * Turns a row's numbers into the seven texts of its ticket fields, passing each through the same
 * 1-to-45 field rule.
 */
#include "generation/Ticket.h"

#include "i18n/Formats.h"

namespace tarvik {

std::string normalizeTicketField(std::string_view text) {
    if (text.empty()) return {}; // the fields a cleared ticket writes
    const auto value = formats::parseWholeNumber(text);
    if (!value || *value < 1 || *value > 45) return {};
    return std::to_string(*value);
}

RowTexts fieldTexts(const std::array<int, 5>& numbers, int powerball, int extra) {
    // Zero becomes the empty text before the rule is applied; a value outside 1..45, such as 46 or
    // -3, is emptied by the rule as well.
    const auto text = [](int value) {
        return normalizeTicketField(value == 0 ? std::string() : std::to_string(value));
    };
    RowTexts texts;
    for (std::size_t k = 0; k < 5; ++k)
        texts[k] = text(numbers[k]);
    texts[5] = text(powerball);
    texts[6] = text(extra);
    return texts;
}

} // namespace tarvik
