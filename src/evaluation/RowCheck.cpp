#include "evaluation/RowCheck.h"

#include "i18n/Formats.h"

namespace tarvik {

RowCheckResult Zettelcheck(const std::array<std::string_view, 7>& texts, const DrawNumbers& draw) {
    RowCheckResult result;
    // Convert once; the comparison loop stops where the first conversion fails, which it reaches
    // while comparing with the first draw number.
    std::array<std::int32_t, 5> row{};
    int convertible = 0;
    while (convertible < 5) {
        const auto value = formats::parseWholeNumber(texts[static_cast<std::size_t>(convertible)]);
        if (!value) break;
        row[static_cast<std::size_t>(convertible)] = *value;
        ++convertible;
    }
    for (std::size_t j = 0; j < 5; ++j) {
        for (int k = 0; k < 5; ++k) {
            if (k == convertible) return result;
            if (row[static_cast<std::size_t>(k)] == draw[j]) {
                result.HitFlags[static_cast<std::size_t>(k)] = true;
                ++result.HitCount;
            }
        }
    }
    const auto powerball = formats::parseWholeNumber(texts[5]);
    if (powerball && *powerball == draw[6]) result.PowerballHit = true;
    return result;
}

} // namespace tarvik
