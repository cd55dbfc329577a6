/*
 * Supplies the toolkit translations it lacks from a fixed table compiled into the program, keyed
 * by locale, translation context and source text. A ToolkitTexts serves one locale. translate()
 * looks up the exact triple, and isEmpty() tells whether that locale has any row at all. An empty
 * result from translate() means there is no translation here, so the toolkit falls back to other
 * installed translators or to the source text.
 */
#include "ui/ToolkitTexts.h"

#include <array>
#include <cstring>

namespace tarvik::ui {
namespace {

// One table row. All four members point to string literals with static storage, so the table owns
// nothing. The translation is UTF-8 and is read with QString::fromUtf8.
struct Text {
    const char* locale;
    const char* context;
    const char* source;
    const char* translation;
};

// clang-format off
constexpr std::array Texts{
    Text{"es", "QAbstractFileIconProvider", "Folder", "Carpeta"},
    Text{"es", "QAbstractFileIconProvider", "Shortcut", "Acceso directo"},
    Text{"es", "QAbstractFileIconProvider", "Drive", "Unidad"},
    Text{"es", "QAbstractFileIconProvider", "Unknown", "Desconocido"},
    Text{"pt_BR", "QAbstractFileIconProvider", "Folder", "Pasta"},
    Text{"pt_BR", "QAbstractFileIconProvider", "Shortcut", "Atalho"},
    Text{"pt_BR", "QAbstractFileIconProvider", "Drive", "Unidade"},
    Text{"pt_BR", "QAbstractFileIconProvider", "Unknown", "Desconhecido"},
    Text{"fr", "QAbstractFileIconProvider", "Folder", "Dossier"},
    Text{"fr", "QAbstractFileIconProvider", "Shortcut", "Raccourci"},
    Text{"fr", "QAbstractFileIconProvider", "Drive", "Lecteur"},
    Text{"fr", "QAbstractFileIconProvider", "Unknown", "Inconnu"},
    Text{"it", "QAbstractFileIconProvider", "Folder", "Cartella"},
    Text{"it", "QAbstractFileIconProvider", "Shortcut", "Collegamento"},
    Text{"it", "QAbstractFileIconProvider", "Drive", "Unità"},
    Text{"it", "QAbstractFileIconProvider", "Unknown", "Sconosciuto"},
    Text{"ru", "QAbstractFileIconProvider", "Folder", "Папка"},
    Text{"ru", "QAbstractFileIconProvider", "Shortcut", "Ярлык"},
    Text{"ru", "QAbstractFileIconProvider", "Drive", "Диск"},
    Text{"ru", "QAbstractFileIconProvider", "Unknown", "Неизвестно"},
    Text{"zh_CN", "QAbstractFileIconProvider", "Folder", "文件夹"},
    Text{"zh_CN", "QAbstractFileIconProvider", "Shortcut", "快捷方式"},
    Text{"zh_CN", "QAbstractFileIconProvider", "Drive", "驱动器"},
    Text{"zh_CN", "QAbstractFileIconProvider", "Unknown", "未知"},
    Text{"hi", "QAbstractFileIconProvider", "Folder", "फ़ोल्डर"},
    Text{"hi", "QAbstractFileIconProvider", "Shortcut", "शॉर्टकट"},
    Text{"hi", "QAbstractFileIconProvider", "Drive", "ड्राइव"},
    Text{"hi", "QAbstractFileIconProvider", "Unknown", "अज्ञात"},
    // Hindi has no translation of the toolkit: the file dialog's and the standard buttons' words.
    Text{"hi", "QFileDialog", "Look in:", "यहाँ देखें:"},
    Text{"hi", "QFileDialog", "File &name:", "फ़ाइल नाम(&N):"},
    Text{"hi", "QFileDialog", "Files of type:", "फ़ाइल प्रकार:"},
    Text{"hi", "QFileDialog", "&Open", "खोलें(&O)"},
    Text{"hi", "QFileDialog", "&Save", "सहेजें(&S)"},
    Text{"hi", "QFileDialog", "&Choose", "चुनें(&C)"},
    Text{"hi", "QFileDialog", "Back", "पीछे"},
    Text{"hi", "QFileDialog", "Forward", "आगे"},
    Text{"hi", "QFileDialog", "Parent Directory", "ऊपर का फ़ोल्डर"},
    Text{"hi", "QFileDialog", "Create New Folder", "नया फ़ोल्डर बनाएँ"},
    Text{"hi", "QFileDialog", "New Folder", "नया फ़ोल्डर"},
    Text{"hi", "QFileDialog", "List View", "सूची दृश्य"},
    Text{"hi", "QFileDialog", "Detail View", "विवरण दृश्य"},
    Text{"hi", "QFileDialog", "All Files (*)", "सभी फ़ाइलें (*)"},
    Text{"hi", "QFileSystemModel", "Name", "नाम"},
    Text{"hi", "QFileSystemModel", "Size", "आकार"},
    Text{"hi", "QFileSystemModel", "Type", "प्रकार"},
    Text{"hi", "QFileSystemModel", "Kind", "प्रकार"},
    Text{"hi", "QFileSystemModel", "Date Modified", "बदलने की तिथि"},
    Text{"hi", "QFileSystemModel", "Computer", "कंप्यूटर"},
    Text{"hi", "QFileSystemModel", "My Computer", "मेरा कंप्यूटर"},
    Text{"hi", "QPlatformTheme", "OK", "ठीक है"},
    Text{"hi", "QPlatformTheme", "Cancel", "रद्द करें"},
    Text{"hi", "QPlatformTheme", "Open", "खोलें"},
    Text{"hi", "QPlatformTheme", "Save", "सहेजें"},
    Text{"hi", "QPlatformTheme", "Close", "बंद करें"},
    Text{"hi", "QPlatformTheme", "&Yes", "हाँ(&Y)"},
    Text{"hi", "QPlatformTheme", "&No", "नहीं(&N)"},
};
// clang-format on

} // namespace

// The locale is compared exactly as given with each row's locale: "pt_BR" matches only "pt_BR",
// never "pt" or "pt_PT".
ToolkitTexts::ToolkitTexts(QString toolkitLocale, QObject* parent)
    : QTranslator(parent), locale_(std::move(toolkitLocale)) {}

// Scans the table in order, and the first row whose locale, context and source all match wins. The
// disambiguation and the plural count are ignored, so every variant of one source text in a
// context gets the same translation. A null context, a null source or no match gives an empty
// string.
QString ToolkitTexts::translate(const char* context, const char* sourceText, const char*, int) const {
    if (!context || !sourceText) return {};
    for (const Text& text : Texts)
        if (locale_ == QLatin1String(text.locale) && std::strcmp(context, text.context) == 0 &&
            std::strcmp(sourceText, text.source) == 0)
            return QString::fromUtf8(text.translation);
    return {};
}

// Returns false as soon as one row has the locale; for "hi" the first Hindi row ends the scan. For
// a locale with no rows, such as "de", the whole table is scanned and true is returned.
bool ToolkitTexts::isEmpty() const {
    for (const Text& text : Texts)
        if (locale_ == QLatin1String(text.locale)) return false;
    return true;
}

} // namespace tarvik::ui
