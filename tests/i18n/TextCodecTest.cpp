/*
 * Checks text conversion: files are decoded by their byte order mark or else as Windows-1252, text
 * is encoded to Windows-1252, and lines are split at any line end.
 */
#include "i18n/TextCodec.h"

#include <gtest/gtest.h>

namespace tarvik::text {
namespace {

TEST(TextCodec, DecodesByByteOrderMarkOrAsWindows1252) {
    EXPECT_EQ(decodeFile("\xEF\xBB\xBF\xC3\xA4x"), "äx");
    EXPECT_EQ(decodeFile(std::string("\xFF\xFE\xE4\x00\x3D\xD8\x00\xDE", 8)), "ä\xF0\x9F\x98\x80"); // ä 😀
    EXPECT_EQ(decodeFile(std::string("\xFE\xFF\x00\xE4\x04\x10", 6)), "äА");
    // Without a mark, each byte is taken as a Windows-1252 character.
    EXPECT_EQ(decodeFile("\xE4\x80\x9F"), "ä€Ÿ");
}

TEST(TextCodec, EncodesWindows1252AndMarksWhatItLacks) {
    EXPECT_EQ(toWindows1252("Übersicht €"), "\xDC"
                                            "bersicht \x80");
    // A character Windows-1252 lacks becomes '?'.
    EXPECT_EQ(toWindows1252("中"), "?");
    EXPECT_EQ(fromWindows1252(toWindows1252("Größe ‰ ÿ")), "Größe ‰ ÿ");
}

TEST(TextCodec, SplitsAtEveryKindOfLineEnd) {
    EXPECT_EQ(splitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A final line end adds no empty line, but an empty line before it is kept; empty text gives
    // no lines.
    EXPECT_EQ(splitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(splitLines("").empty());
}

} // namespace
} // namespace tarvik::text
