/*
 * Converts file bytes to the program's internal UTF-8 text and back. decodeFile picks a decoder
 * from the leading byte-order mark. fromUtf16 and fromWindows1252 turn units or bytes into code
 * points and pass each one to appendUtf8. toWindows1252 walks UTF-8 back through nextCodePoint.
 * The 32-entry table for bytes 0x80..0x9F is the only shared state, and both directions read it.
 * splitLines then cuts decoded text into lines.
 */
#include "i18n/TextCodec.h"

#include <cstdint>

namespace tarvik::text {
namespace {

// Code points of the bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined,
// which are taken as the same code point (as Windows does).
constexpr char16_t High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                               0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string fromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        // Joins two bytes into one 16-bit unit: for the bytes FF 00, little endian gives 0x00FF
        // and big endian gives 0xFF00.
        return bigEndian ? static_cast<char32_t>((a << 8) | b) : static_cast<char32_t>((b << 8) | a);
    };
    // Each unit needs two bytes, so an odd last byte is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t cp = unit(i);
        // A high surrogate is paired only if a whole next unit remains; a high surrogate in the
        // last unit falls to the else-if branch and becomes U+FFFD.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                // i is not advanced here, so the unit that failed to pair is decoded again on its
                // own in the next turn.
                cp = 0xFFFD;
            }
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        appendUtf8(out, cp);
    }
    return out;
}

// Decodes one UTF-8 sequence at i; advances i. Malformed bytes yield U+FFFD.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    // The lead byte gives the count of continuation bytes; a stray continuation byte (0x80..0xBF)
    // gives -1.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07. Example: 0xC3 0xA9 gives (0x03 << 6)
    // | 0x29 = 0xE9.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // On a missing or wrong continuation byte, i is left on that byte, so the caller decodes
        // it next.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

} // namespace

void appendUtf8(std::string& out, char32_t cp) {
    // Example: U+00E9 is below 0x800, so it writes 0xC0|0x03 = 0xC3 and then 0x80|0x29 = 0xA9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string fromWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Only 0x80..0x9F go through the table; every other byte is its own code point, so 0xE9
        // becomes U+00E9.
        if (b >= 0x80 && b < 0xA0) {
            const char16_t mapped = High[b - 0x80];
            appendUtf8(out, mapped ? mapped : b);
        } else {
            appendUtf8(out, b);
        }
    }
    return out;
}

std::string toWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t cp = nextCodePoint(utf8, i);
        // ASCII and U+00A0..U+00FF map to the same byte value; everything else is looked up in the
        // table.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char found = '?';
        for (int k = 0; k < 32; ++k) {
            // A zero entry matches the byte's own code point, so the five undefined bytes survive
            // a round trip through fromWindows1252.
            if ((High[k] != 0 && High[k] == cp) || (High[k] == 0 && cp == static_cast<char32_t>(0x80 + k))) {
                found = static_cast<char>(0x80 + k);
                break;
            }
        }
        out += found;
    }
    return out;
}

std::string decodeFile(std::string_view bytes) {
    // UTF-8 is already the internal form, so only the mark is cut. On input shorter than three
    // bytes, substr simply compares fewer bytes.
    if (bytes.substr(0, 3) == Utf8Bom) return std::string(bytes.substr(3));
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
        return fromUtf16(bytes.substr(2), false);
    if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF')
        return fromUtf16(bytes.substr(2), true);
    // With no mark, the bytes are read as Windows-1252. This cannot fail, because every byte maps
    // to some code point.
    return fromWindows1252(bytes);
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR, LF and CR LF each end exactly one line: "a\r\nb\n" gives "a" and "b", and "\n\n"
        // gives two empty lines.
        if (text[i] == '\r' || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    // A text that ends with a line end adds no empty line after it, and an empty text gives no
    // lines.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

} // namespace tarvik::text
