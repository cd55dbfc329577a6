#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvik::text {

// Text files: written as 8-bit Windows-1252 text with CR LF; when read, a byte-order mark selects
// UTF-8 or UTF-16 (little or big endian), otherwise the bytes are Windows-1252. Inside the program
// all text is UTF-8.

// Decodes a whole file's bytes to UTF-8 (the byte-order mark is dropped).
std::string decodeFile(std::string_view bytes);

// Appends a code point as UTF-8.
void appendUtf8(std::string& out, char32_t cp);

// Windows-1252 bytes to UTF-8.
std::string fromWindows1252(std::string_view bytes);

// UTF-8 to Windows-1252; a character the code page lacks becomes '?'.
std::string toWindows1252(std::string_view utf8);

// Lines ended by CR LF, a lone LF or a lone CR; a last line without an end counts too.
std::vector<std::string> splitLines(std::string_view text);

// The UTF-8 byte-order mark.
inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

} // namespace tarvik::text
