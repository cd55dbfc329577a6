/*
 * Gathers every value of the settings store from the controls' stored declarations plus the
 * window's height, width and language, and orders them by their stored place. The save order
 * starts from that list and moves one block of ticket fields.
 */
#include "app/StoredSettings.h"

#include "app/Controls.h"

#include <algorithm>

namespace tarvik::app {

// Walks back over the trailing digits, then reads them forward: "CheckBox12" stops at index 8, and
// the loop gives 1, then 12.
int numberOf(std::string_view name) {
    std::size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9')
        --digits;
    int number = 0;
    for (std::size_t i = digits; i < name.size(); ++i)
        number = number * 10 + (name[i] - '0');
    return number;
}

std::vector<StoredSetting> storedSettings(const ControlSet& controls) {
    // The window's own values, which belong to no control.
    std::vector<std::pair<int, StoredSetting>> placed = {
        {storedOrder::Window + 0, {"height", "", 1, StoredKind::WindowHeight}},
        {storedOrder::Window + 1, {"width", "", 1, StoredKind::WindowWidth}},
        {storedOrder::Window + 2, {"Sprache", "", 1, StoredKind::Language}},
    };
    for (const auto& name : controls.names()) {
        const StoredAs& stored = controls[name].stored;
        // Controls declared without a stored name are never kept.
        if (!stored.name.empty())
            placed.push_back({stored.order, {stored.name, name, stored.group, stored.kind, stored.saved}});
    }
    // A stable sort, so values with equal places keep the order in which they were added.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<StoredSetting> order;
    order.reserve(placed.size());
    for (auto& [place, setting] : placed)
        order.push_back(std::move(setting));
    return order;
}

std::vector<StoredSetting> storedSettingsInSaveOrder(const ControlSet& controls) {
    std::vector<StoredSetting> order = storedSettings(controls);
    // Edit1, Edit2, Edit3, Edit7, Edit8, Edit9, Edit4, Edit5, Edit6, Edit10 ...
    const auto first =
        std::find_if(order.begin(), order.end(), [](const auto& s) { return s.name == "Edit4"; });
    const auto second =
        std::find_if(order.begin(), order.end(), [](const auto& s) { return s.name == "Edit7"; });
    // Rotates the three entries from Edit7 in front of Edit4, giving Edit1..3, Edit7..9, Edit4..6.
    // The list is left as it is unless both names exist and three entries follow Edit7.
    if (first != order.end() && second != order.end() && second + 3 <= order.end())
        std::rotate(first, second, second + 3);
    return order;
}

} // namespace tarvik::app
