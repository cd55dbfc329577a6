/*
 * Reads the toolkit's INI-format settings store without the toolkit. Each store file is read
 * whole, decoded from UTF-8 into 32-bit characters and split into logical lines. Each key=value
 * line becomes a StoredValue under its section-prefixed key. The constructor merges the files from
 * least to most important, so the more important file overwrites shared keys. The read methods map
 * each StoredValue kind to the typed answer the settings port expects, while writes only change
 * the in-memory map and set the flag that sync reports.
 */
#include "cli/SettingsFile.h"

#include "draws/FileError.h"
#include "i18n/Formats.h"
#include "i18n/TextCodec.h"
#include "output/FileAccess.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace tarvik::cli {
namespace {

// No store the program writes comes near this; a larger file is not its store.
constexpr std::uintmax_t LargestStore = 16u << 20;

// The characters of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte fixes the sequence length: 0xC3 >> 5 is 6, giving 2 bytes; 0xE2 >> 4 is
        // 14, giving 3; 0xF0 >> 3 is 30, giving 4. A continuation byte or a byte of 0xF8 and above
        // gives 0, which marks it invalid.
        const std::size_t length = lead < 0x80         ? 1
                                   : (lead >> 5) == 6  ? 2
                                   : (lead >> 4) == 14 ? 3
                                   : (lead >> 3) == 30 ? 4
                                                       : 0;
        // A sequence cut off by the end of the text is invalid, so its lead byte is emitted alone.
        bool valid = length > 0 && i + length <= text.size();
        char32_t c = length == 1   ? lead
                     : length == 2 ? (lead & 0x1F)
                     : length == 3 ? (lead & 0x0F)
                                   : (lead & 0x07);
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: for C3 A9, c starts as 0x03 and becomes (0x03
            // << 6) | 0x29 = 0xE9.
            c = (c << 6) | (next & 0x3F);
        }
        out += valid ? c : static_cast<char32_t>(lead);
        // On an invalid sequence only the lead byte is consumed, so the following byte is examined
        // again as a lead of its own.
        i += valid ? length : 1;
    }
    return out;
}

std::string encodeUtf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text)
        text::appendUtf8(out, c);
    return out;
}

// Returns -1 for a non-digit or for a digit not below the base: '8' in base 8 gives -1, and 'F' in
// base 16 gives 15.
int digitValue(char32_t c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9')
        value = static_cast<int>(c - '0');
    else if (c >= 'a' && c <= 'f')
        value = static_cast<int>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
        value = static_cast<int>(c - 'A' + 10);
    return value < base ? value : -1;
}

void chopTrailingBlanks(std::u32string& text, std::size_t limit) {
    // Stops at limit, so blanks that came from escapes or before the last skip are kept.
    while (text.size() > limit && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
}

// A value's items as the toolkit writes them: quotes keep blanks and commas, a backslash escapes,
// an unquoted comma separates the items of a list.
std::vector<std::u32string> unescapeValue(const std::u32string& raw, bool& isList) {
    // The escape letter at position n of escapes stands for the character at position n of
    // meanings.
    static const std::u32string escapes = U"abfnrtv\"?'\\", meanings = U"\a\b\f\n\r\t\v\"?'\\";
    std::vector<std::u32string> items;
    std::u32string item;
    bool quoted = false, itemQuoted = false;
    std::size_t i = 0, chopLimit = 0;
    const auto skipBlanks = [&] {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t'))
            ++i;
        // Whatever the item already holds is protected from the trailing-blank chop.
        chopLimit = item.size();
    };
    skipBlanks();
    while (i < raw.size()) {
        const char32_t c = raw[i++];
        if (c == '\\') {
            // A backslash at the very end of the value is dropped.
            if (i >= raw.size()) break;
            const char32_t code = raw[i++];
            if (const auto at = escapes.find(code); at != std::u32string::npos) {
                item += meanings[at];
            } else if ((code == 'x' && i < raw.size() && digitValue(raw[i], 16) >= 0) ||
                       digitValue(code, 8) >= 0) {
                const int base = code == 'x' ? 16 : 8;
                char32_t value = code == 'x' ? 0 : static_cast<char32_t>(code - '0');
                // Digits are read greedily and the value is kept to 16 bits: octal \101 goes 1,
                // then 8, then 65 ('A'); \x12345 reaches 0x12345 and keeps 0x2345.
                for (int digit = 0; i < raw.size() && (digit = digitValue(raw[i], base)) >= 0; ++i)
                    value = (value * static_cast<char32_t>(base) + static_cast<char32_t>(digit)) & 0xFFFF;
                item += value;
            } else if ((code == '\n' || code == '\r') && i < raw.size() &&
                       (raw[i] == '\n' || raw[i] == '\r') && raw[i] != code) {
                // Both halves of a CR LF or LF CR pair are consumed. Any other unknown escaped
                // character, including a single line break, adds nothing.
                ++i; // an escaped line break
            }
            chopLimit = item.size();
        } else if (c == '"') {
            // Once an item has a quote, its trailing blanks are never chopped. After a closing
            // quote, the blanks that follow are skipped, so "a"  b yields ab.
            itemQuoted = true;
            quoted = !quoted;
            if (!quoted) skipBlanks();
        } else if (c == ',' && !quoted) {
            if (!itemQuoted) chopTrailingBlanks(item, chopLimit);
            // Any unquoted comma makes the whole value a list: a, b gives the items a and b.
            isList = true;
            items.push_back(std::move(item));
            item.clear();
            itemQuoted = false;
            skipBlanks();
        } else {
            item += c;
        }
    }
    // The last item is always pushed, so an empty value yields one empty item.
    if (!itemQuoted) chopTrailingBlanks(item, chopLimit);
    items.push_back(std::move(item));
    return items;
}

bool startsWith(const std::u32string& text, std::u32string_view prefix) {
    return text.size() >= prefix.size() && std::u32string_view(text).substr(0, prefix.size()) == prefix;
}

// One item as the toolkit gives it back: text, bytes, nothing, or a type the command line has no
// use for.
StoredValue storedValue(const std::u32string& item) {
    if (!item.empty() && item.front() == '@') {
        if (item.back() == ')') {
            if (startsWith(item, U"@ByteArray(")) {
                std::string bytes;
                // The bytes run from index 11, just past the @ByteArray( prefix, up to the closing
                // parenthesis. A character above 0xFF becomes '?'.
                for (std::size_t i = 11; i + 1 < item.size(); ++i)
                    bytes += item[i] <= 0xFF ? static_cast<char>(item[i]) : '?';
                return {StoredValue::Kind::Bytes, bytes};
            }
            if (startsWith(item, U"@String("))
                return {StoredValue::Kind::Text, encodeUtf8(item.substr(8, item.size() - 9))};
            for (const std::u32string_view other :
                 {U"@Variant(", U"@DateTime(", U"@Rect(", U"@Size(", U"@Point("})
                if (startsWith(item, other)) return {StoredValue::Kind::Other, {}};
            if (item == U"@Invalid()") return {StoredValue::Kind::Invalid, {}};
        }
        // A doubled @ escapes text that begins with @, so @@x becomes @x. Any other @ text that
        // matches none of the forms is kept whole.
        if (startsWith(item, U"@@")) return {StoredValue::Kind::Text, encodeUtf8(item.substr(1))};
    }
    return {StoredValue::Kind::Text, encodeUtf8(item)};
}

// A key or section name with its %XX and %UXXXX escapes undone.
std::string unescapeKey(const std::u32string& raw) {
    std::u32string key;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const bool wide = raw[i] == '%' && i + 1 < raw.size() && raw[i + 1] == 'U';
        const std::size_t digits = wide ? 4 : 2, from = i + (wide ? 2 : 1);
        char32_t value = 0;
        bool escaped = raw[i] == '%' && from + digits <= raw.size();
        for (std::size_t k = 0; escaped && k < digits; ++k) {
            const int digit = digitValue(raw[from + k], 16);
            escaped = digit >= 0;
            value = value * 16 + static_cast<char32_t>(digit);
        }
        if (escaped) {
            key += value;
            // Jumps to the last digit so the loop's increment moves past the escape.
            i = from + digits - 1;
        } else {
            // An unescaped backslash becomes the '/' group separator.
            key += raw[i] == '\\' ? U'/' : raw[i];
        }
    }
    return encodeUtf8(key);
}

std::u32string trimmed(std::u32string_view text) {
    std::size_t from = 0, to = text.size();
    while (from < to && (text[from] == ' ' || text[from] == '\t'))
        ++from;
    while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t'))
        --to;
    return std::u32string(text.substr(from, to - from));
}

// The logical lines of the file: a line break inside quotes or after a backslash continues the
// line, and a semicolon outside quotes starts a comment to the end of the line.
std::vector<std::u32string> logicalLines(const std::u32string& text) {
    std::vector<std::u32string> lines;
    std::u32string line;
    bool quoted = false, comment = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // CR and LF each end a line, so CR LF also yields an empty line, which the parser skips.
        if (c == '\n' || c == '\r') {
            // A break inside quotes stays in the line, and unescapeValue later keeps it as part of
            // the value.
            if (quoted && !comment) {
                line += c;
                continue;
            }
            lines.push_back(std::move(line));
            line.clear();
            quoted = comment = false;
        } else if (comment) {
            continue;
        } else if (c == '\\' && i + 1 < text.size()) {
            line += c;
            line += text[++i];
        } else if (c == ';' && !quoted) {
            comment = true;
        } else {
            if (c == '"') quoted = !quoted;
            line += c;
        }
    }
    lines.push_back(std::move(line));
    return lines;
}

std::string readStoreFile(const std::filesystem::path& file) {
    struct stat info {};
    // A path that stat cannot see yields empty text, so a missing store file simply contributes no
    // values.
    if (::stat(file.c_str(), &info) != 0) return {};
    if (!S_ISREG(info.st_mode)) throw FileError(file, "read", "it is not a regular file");
    // The size is checked before reading, so a huge file is never loaded.
    if (static_cast<std::uintmax_t>(info.st_size) > LargestStore)
        throw FileError(file, "read", "it is larger than any settings store");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FileError(file, "read", "it cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path homeFolder() {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the root folder.
    return home && *home ? std::filesystem::path(home) : std::filesystem::path("/");
}

} // namespace

std::map<std::string, StoredValue> parseSettingsText(std::string_view text) {
    // A UTF-8 byte order mark is skipped before decoding.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::map<std::string, StoredValue> values;
    std::string section;
    for (const std::u32string& line : logicalLines(decodeUtf8(text))) {
        const std::u32string content = trimmed(line);
        if (content.empty()) continue;
        if (content.front() == '[') {
            const std::size_t close = content.find(']');
            // The name runs from '[' to the first ']', or to the end of the line if there is none;
            // anything after ']' is ignored.
            const std::u32string name = trimmed(std::u32string_view(content).substr(
                1, close == std::u32string::npos ? std::u32string::npos : close - 1));
            std::string lower;
            for (const char32_t c : name)
                lower += c < 0x80 ? static_cast<char>(std::tolower(static_cast<int>(c))) : '?';
            // The name is compared lowercased, ASCII only, so [GENERAL] gives no prefix and
            // [%General] gives the literal General/. Other names keep their case: [Window] with
            // size=3 gives Window/size.
            section = lower == "general" ? "" : lower == "%general" ? "General/" : unescapeKey(name) + "/";
            continue;
        }
        const std::size_t equals = content.find('=');
        // The key ends at the first '='. A line without one is ignored, and a repeated key keeps
        // its last value.
        if (equals == std::u32string::npos) continue;
        const std::string key = unescapeKey(trimmed(std::u32string_view(content).substr(0, equals)));
        if (key.empty()) continue;
        bool isList = false;
        const auto items = unescapeValue(content.substr(equals + 1), isList);
        // A list keeps no text; only its kind is recorded.
        values[section + key] =
            isList ? StoredValue{StoredValue::Kind::List, {}} : storedValue(items.front());
    }
    return values;
}

std::filesystem::path userConfigFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME is used only when it is an absolute path.
    if (config && *config == '/') return config;
    return homeFolder() / ".config";
}

SettingsFile::SettingsFile()
    : SettingsFile({userConfigFolder() / "Velmora" / "Tarvik.conf", userConfigFolder() / "Velmora.conf",
                    "/etc/xdg/Velmora/Tarvik.conf", "/etc/xdg/Velmora.conf"}) {
    protectOwnFile(userConfigFolder() / "Velmora" / "Tarvik.conf", "the settings store");
}

SettingsFile::SettingsFile(const std::vector<std::filesystem::path>& files) {
    // The most important file is read last, so that its values win.
    for (auto file = files.rbegin(); file != files.rend(); ++file)
        for (auto& [key, value] : parseSettingsText(readStoreFile(*file)))
            values_[key] = std::move(value);
}

const StoredValue* SettingsFile::find(const std::string& name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? nullptr : &found->second;
}

bool SettingsFile::contains(const std::string& name) {
    return find(name) != nullptr;
}

std::optional<std::int32_t> SettingsFile::readInteger(const std::string& name) {
    const StoredValue* value = find(name);
    if (!value || value->kind == StoredValue::Kind::Invalid || value->kind == StoredValue::Kind::Other)
        return std::nullopt;
    // Bytes are parsed from their raw text, and a list is parsed as empty text.
    return formats::parseWholeNumber(value->kind == StoredValue::Kind::List ? std::string() : value->text);
}

std::optional<bool> SettingsFile::readBool(const std::string& name) {
    const StoredValue* value = find(name);
    if (!value || (value->kind != StoredValue::Kind::Text && value->kind != StoredValue::Kind::Bytes))
        return std::nullopt;
    // Only the exact words true and false are recognised. Otherwise any whole number works, so 2
    // gives true and 0 gives false.
    if (value->text == "true") return true;
    if (value->text == "false") return false;
    if (const auto number = readInteger(name)) return *number != 0;
    return std::nullopt;
}

std::optional<std::string> SettingsFile::readText(const std::string& name) {
    const StoredValue* value = find(name);
    if (!value || value->kind == StoredValue::Kind::Invalid || value->kind == StoredValue::Kind::Bytes)
        return std::nullopt;
    // A list or another type has no text, as the toolkit says (it is never decoded here).
    return value->kind == StoredValue::Kind::Text ? value->text : std::string();
}

std::optional<std::vector<std::uint8_t>> SettingsFile::readBinary(const std::string& name) {
    const StoredValue* value = find(name);
    // Only a @ByteArray value has bytes; text is never converted.
    if (!value || value->kind != StoredValue::Kind::Bytes) return std::nullopt;
    return std::vector<std::uint8_t>(value->text.begin(), value->text.end());
}

void SettingsFile::writeInteger(const std::string& name, std::int32_t value) {
    writeText(name, std::to_string(value));
}

void SettingsFile::writeBool(const std::string& name, bool value) {
    // Stored as 1 or 0, which readBool reads back through readInteger.
    writeText(name, value ? "1" : "0");
}

void SettingsFile::writeText(const std::string& name, const std::string& value) {
    values_[name] = {StoredValue::Kind::Text, value};
    written_ = true;
}

void SettingsFile::writeBinary(const std::string& name, const std::vector<std::uint8_t>& value) {
    values_[name] = {StoredValue::Kind::Bytes, std::string(value.begin(), value.end())};
    written_ = true;
}

bool SettingsFile::sync() {
    // Nothing ever reaches the disk, so sync reports failure once any write has been made, and
    // success when none has.
    return !written_;
}

} // namespace tarvik::cli
