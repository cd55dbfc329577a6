/*
 * Checks that the settings controls declared by declareSettingsControls map one to one onto
 * TGenerationSettings. Fresh controls must read back as a default-constructed settings value, and
 * each field must move once every control is pushed off its default. named flattens the settings
 * into name and value pairs, so that a failed comparison names the field that differs instead of
 * printing two opaque structs.
 */
#include "app/SettingsControls.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace tarvik::app {
namespace {

using Fields = std::vector<std::pair<std::string, int>>;

// Every field of the settings by name, so that a difference names the field.
Fields named(const TGenerationSettings& s) {
    // The order here must match for every call, because EveryFieldIsReadFromAControl pairs the two
    // lists by index. powerballMode is an enum, so it is cast to int to fit the pair.
    return {{"preferFrequent", s.preferFrequent},
            {"frequentPercent", s.frequentPercent},
            {"preferRare", s.preferRare},
            {"rarePercent", s.rarePercent},
            {"preferOverdue", s.preferOverdue},
            {"overduePercent", s.overduePercent},
            {"preferPairs", s.preferPairs},
            {"preferRarePairs", s.preferRarePairs},
            {"preferTriples", s.preferTriples},
            {"preferRareTriples", s.preferRareTriples},
            {"preferQuads", s.preferQuads},
            {"preferRareQuads", s.preferRareQuads},
            {"preferNeighbours", s.preferNeighbours},
            {"limitMaxOverlap", s.limitMaxOverlap},
            {"maxOverlap", s.maxOverlap},
            {"limitMinOverlap", s.limitMinOverlap},
            {"minOverlap", s.minOverlap},
            {"overlapPerRow", s.overlapPerRow},
            {"noHistoryHit", s.noHistoryHit},
            {"historyHitSize", s.historyHitSize},
            {"noRecentHit", s.noRecentHit},
            {"recentHitSize", s.recentHitSize},
            {"recentDraws", s.recentDraws},
            {"limitLastDraw", s.limitLastDraw},
            {"maxLastDraw", s.maxLastDraw},
            {"limitSecondLastDraw", s.limitSecondLastDraw},
            {"maxSecondLastDraw", s.maxSecondLastDraw},
            {"limitThirdLastDraw", s.limitThirdLastDraw},
            {"maxThirdLastDraw", s.maxThirdLastDraw},
            {"powerballInOverlap", s.powerballInOverlap},
            {"avoidMonths", s.avoidMonths},
            {"weakenDays", s.weakenDays},
            {"crossSumMin", s.crossSumMin},
            {"crossSumMax", s.crossSumMax},
            {"minPrimesOn", s.minPrimesOn},
            {"minPrimes", s.minPrimes},
            {"minEvenOn", s.minEvenOn},
            {"minEven", s.minEven},
            {"minOddOn", s.minOddOn},
            {"minOdd", s.minOdd},
            {"forcePair", s.forcePair},
            {"noGroups", s.noGroups},
            {"powerballMode", static_cast<int>(s.powerballMode)},
            {"powerballNotRecent", s.powerballNotRecent},
            {"powerballRecentDraws", s.powerballRecentDraws},
            {"onlyPreferred", s.onlyPreferred},
            {"showNumberList", s.showNumberList},
            {"runLimitThousands", s.runLimitThousands}};
}

// A fresh installation's controls hold the defaults of the settings the computation starts from.
TEST(SettingsControls, FreshControlsHoldTheSettingsDefaults) {
    ControlSet controls;
    declareSettingsControls(controls);
    const TGenerationSettings read = readGenerationSettings(controls);
    // The field-by-field comparison comes first so that a failure names the field; the next line
    // then checks that the struct's own operator== agrees.
    EXPECT_EQ(named(read), named(TGenerationSettings{}));
    EXPECT_EQ(read, TGenerationSettings{});
    // Each spin listed on the settings page has a buddy control whose caption must show the spin's
    // position as plain decimal text.
    for (const SettingsPageItem& item : settingsPageLayout())
        for (const std::string& spin : item.spins)
            EXPECT_EQ(controls.caption(controls[spin].buddy), std::to_string(controls.value(spin))) << spin;
}

// Each field follows a control of its own: with every control away from its default, no field
// keeps its default.
TEST(SettingsControls, EveryFieldIsReadFromAControl) {
    ControlSet controls;
    declareSettingsControls(controls);
    // Each check box is flipped, and each up-down is sent to the far end of its range: to its
    // maximum if it sits at its minimum, otherwise to its minimum. Controls of other kinds are
    // left as they are.
    for (const std::string& name : controls.names()) {
        const Control& c = controls[name];
        if (c.kind == ControlKind::CheckBox) setSettingByName(controls, name, c.checked ? 0 : 1);
        if (c.kind == ControlKind::UpDown)
            setSettingByName(controls, name, c.value == c.minimum ? c.maximum : c.minimum);
    }
    // The loop leaves radio buttons alone, so selecting RadioButton3 here is what moves
    // powerballMode off its default.
    setSettingByName(controls, "RadioButton3", 1);
    const Fields defaults = named(TGenerationSettings{});
    const Fields read = named(readGenerationSettings(controls));
    // Both lists come from named, so index i names the same field in each.
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_NE(read[i].second, defaults[i].second) << read[i].first;
}

} // namespace
} // namespace tarvik::app
