#include "generation/Ticket.h"

#include "i18n/Formats.h"

namespace tarvik {

std::string normalizeTicketField(std::string_view text) {
    if (text.empty()) return {}; // the fields a cleared ticket writes
    const auto value = formats::parseWholeNumber(text);
    if (!value || *value < 1 || *value > 45) return {};
    return std::to_string(*value);
}

} // namespace tarvik
