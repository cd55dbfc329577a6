/*
 * Holds the fixed table of the program's languages and the lookups over it. Each lookup goes
 * through findLanguage, a linear search that returns a pointer into the static table, so a
 * returned pointer stays valid for the program's whole run and the first match in menu order wins.
 * languageOfLocale compares only the language part of a locale name, and desktopLanguage feeds it
 * the entries of LANGUAGE and then the first set locale variable.
 */
#include "app/Languages.h"

#include <algorithm>

namespace tarvik::app {

const std::vector<Language>& languages() {
    // Built once, on the first call. The stored indices are not in menu order (7 comes before 3),
    // so a language is found by its index field, never by its position.
    static const std::vector<Language> table = {
        {1,
         "de",
         "Deutsch1",
         "deutsch",
         true,
         "Power_de.txt",
         "de",
         {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"}},
        {2,
         "en",
         "Englich1",
         "english",
         true,
         "Power_en.txt",
         "en",
         {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}},
        {4,
         "es",
         "Spanisch1",
         "español",
         true,
         "Power_es.txt",
         "es",
         {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"}},
        {7,
         "pt",
         "Portogiesisch1",
         "português",
         false,
         "Power_pt.txt",
         "pt_BR",
         {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"}},
        {3,
         "fr",
         "Franz1",
         "français",
         true,
         "Power_fr.txt",
         "fr",
         {"dim", "lun", "mar", "mer", "jeu", "ven", "sam"}},
        {5,
         "it",
         "Italenisch1",
         "italiano",
         true,
         "Power_it.txt",
         "it",
         {"dom", "lun", "mar", "mer", "gio", "ven", "sab"}},
        {6,
         "ru",
         "Russisch1",
         "русский",
         true,
         "Power_ru.txt",
         "ru",
         {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"}},
        {8,
         "cn",
         "N2",
         "中国的",
         false,
         "Power_cn.txt",
         "zh_CN",
         {"周日", "周一", "周二", "周三", "周四", "周五", "周六"}},
        {9,
         "in",
         "Hindi",
         "हिंदी",
         false,
         "Power_in.txt",
         "hi",
         {"रवि", "सोम", "मंगल", "बुध", "गुरु", "शुक्र", "शनि"}},
    };
    return table;
}

namespace {

template <typename Matches> const Language* findLanguage(Matches matches) {
    const auto& all = languages();
    const auto it = std::find_if(all.begin(), all.end(), matches);
    // nullptr when no entry matches.
    return it == all.end() ? nullptr : &*it;
}

} // namespace

const Language* languageByIndex(int index) {
    return findLanguage([&](const Language& l) { return l.index == index; });
}

const Language* languageByControl(std::string_view control) {
    return findLanguage([&](const Language& l) { return l.control == control; });
}

const Language* languageByCode(std::string_view code) {
    return findLanguage([&](const Language& l) { return l.code == code; });
}

const Language* languageOfLocale(std::string_view locale) {
    // The part ends at the first '_', '.', '@' or '-': "de_DE.UTF-8" gives "de", and "fr" with no
    // separator stays "fr". "C" is one character long and gives nothing.
    const std::string_view part = locale.substr(0, locale.find_first_of("_.@-"));
    if (part.size() < 2) return nullptr;
    return findLanguage([&](const Language& l) {
        const std::string_view own(l.toolkitLocale);
        // Only the toolkit locale's part before '_' counts: "pt_BR" gives "pt" and "zh_CN" gives
        // "zh", so "zh_TW" also finds Chinese.
        return own.substr(0, own.find('_')) == part;
    });
}

const Language* desktopLanguage(const std::function<const char*(const char*)>& variable) {
    if (const char* list = variable("LANGUAGE"); list && *list) {
        std::string_view rest(list);
        while (!rest.empty()) {
            // For the last entry find returns npos, and min clamps it to the size, so the whole
            // rest is taken. "xx:de_AT" tries "xx", finds nothing, then finds German.
            const std::size_t colon = std::min(rest.find(':'), rest.size());
            if (const Language* language = languageOfLocale(rest.substr(0, colon))) return language;
            // After the last entry colon + 1 would pass the end; the clamp empties rest and ends
            // the loop. An empty entry, as in "::", is shorter than two characters and is skipped.
            rest.remove_prefix(std::min(colon + 1, rest.size()));
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = variable(name); value && *value) return languageOfLocale(value);
    return nullptr;
}

std::string weekdayAbbreviation(int languageIndex, int weekday) {
    const Language* language = languageByIndex(languageIndex);
    // Index 1 is German in the table.
    if (!language) language = languageByIndex(1);
    // The double modulo maps any weekday into 0..6: -1 gives ((-1 % 7) + 7) % 7 = 6, Saturday, and
    // 9 gives 2.
    return language->weekdays[static_cast<std::size_t>(((weekday % 7) + 7) % 7)];
}

} // namespace tarvik::app
