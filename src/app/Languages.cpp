#include "app/Languages.h"

#include <algorithm>

namespace tarvik::app {

const std::vector<Language>& languages() {
    static const std::vector<Language> table = {
        {1, "Deutsch1", "deutsch", true, "Power_de.txt", "de"},
        {2, "Englich1", "english", true, "Power_en.txt", "en"},
        {4, "Spanisch1", "español", true, "Power_es.txt", "es"},
        {7, "Portogiesisch1", "português", false, "Power_pt.txt", "pt_BR"},
        {3, "Franz1", "français", true, "Power_fr.txt", "fr"},
        {5, "Italenisch1", "italiano", true, "Power_it.txt", "it"},
        {6, "Russisch1", "русский", true, "Power_ru.txt", "ru"},
        {8, "N2", "中国的", false, "Power_cn.txt", "zh_CN"},
        {9, "Hindi", "हिंदी", false, "Power_in.txt", "hi"},
    };
    return table;
}

const Language* languageByIndex(int index) {
    const auto& all = languages();
    const auto it = std::find_if(all.begin(), all.end(), [&](const Language& l) { return l.index == index; });
    return it == all.end() ? nullptr : &*it;
}

const Language* languageByControl(std::string_view control) {
    const auto& all = languages();
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const Language& l) { return l.control == control; });
    return it == all.end() ? nullptr : &*it;
}

} // namespace tarvik::app
