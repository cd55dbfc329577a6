/*
 * Tests that the command line's settings reader, which parses the toolkit's settings file itself,
 * reads what the toolkit's own store reads. The first test writes values through the toolkit into
 * a temporary config folder, then compares every read method of both stores key by key, including
 * a key never written. The second test feeds hand-made text to the parser and checks layered
 * files, where an earlier file's value wins. The last test checks that a named pipe is refused
 * with a FileError.
 */
#include "cli/SettingsFile.h"

#include "draws/FileError.h"
#include "platform/QtSettingsStore.h"
#include "support/TempDir.h"

#include <QRect>
#include <QSettings>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tarvik::ui {
namespace {

// The command line reads the store the toolkit wrote without the toolkit: every value reads back as
// the toolkit's own store reads it.
TEST(SettingsFile, ReadsWhatTheToolkitWrote) {
    test::TempDir dir;
    // Both the toolkit store and the default-constructed SettingsFile are expected to use this
    // folder, so the real user settings are never touched.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.path().string()));
    // All 256 byte values, so the binary round trip covers every byte the encoding may have to
    // escape.
    std::vector<std::uint8_t> everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte.push_back(static_cast<std::uint8_t>(i));
    // Each text holds something the file format may have to quote or escape: separators, quotes,
    // backslashes, control characters, a leading @, brackets and non-ASCII letters.
    const std::vector<std::string> texts = {"",
                                            "plain",
                                            "  blanks around  ",
                                            "a, b, c",
                                            "say \"hi\"",
                                            "semi;colon",
                                            "back\\slash",
                                            "line\nbreak",
                                            "tab\there",
                                            "@at the start",
                                            "@@two",
                                            "Übersicht 7 – 日本 हाँ",
                                            "=equals=",
                                            "[bracket]",
                                            "%percent%41",
                                            "\x01\x1f ctl",
                                            "trailing \\",
                                            "#hash"};
    {
        // Both stores live only in this block; the QSettings object writes its values out when it
        // is destroyed, before the reads below.
        platform::QtSettingsStore store;
        store.writeBool("CheckBox1", true);
        store.writeBool("CheckBox2", false);
        store.writeInteger("UpDown7", -12);
        store.writeBinary("DateTimePicker2", everyByte);
        store.writeText("GameResults.us-powerball", "https://example.org/a,b?c=1;d");
        for (std::size_t i = 0; i < texts.size(); ++i)
            store.writeText("Text" + std::to_string(i), texts[i]);
        ASSERT_TRUE(store.sync());
        // Raw QSettings adds entries the store's write methods never make: a grouped key, a key
        // named General, a list, a rectangle and an empty value.
        QSettings raw(QSettings::UserScope, "Velmora", "Tarvik");
        raw.setValue("Group/Inner", "in a group");
        raw.setValue("General", "a key named General");
        raw.setValue("List", QStringList{"x", "y"});
        raw.setValue("Rect", QRect(1, 2, 3, 4));
        raw.setValue("Nothing", QVariant());
    }
    platform::QtSettingsStore toolkit;
    cli::SettingsFile file;
    // "Missing" is never written, so both stores must give the same fallback for it.
    std::vector<std::string> names = {"CheckBox1",
                                      "CheckBox2",
                                      "UpDown7",
                                      "DateTimePicker2",
                                      "GameResults.us-powerball",
                                      "Group/Inner",
                                      "General",
                                      "List",
                                      "Rect",
                                      "Nothing",
                                      "Missing"};
    for (std::size_t i = 0; i < texts.size(); ++i)
        names.push_back("Text" + std::to_string(i));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(file.contains(name), toolkit.contains(name));
        EXPECT_EQ(file.readText(name), toolkit.readText(name));
        EXPECT_EQ(file.readInteger(name), toolkit.readInteger(name));
        EXPECT_EQ(file.readBool(name), toolkit.readBool(name));
        EXPECT_EQ(file.readBinary(name), toolkit.readBinary(name));
    }
    // Agreement alone would pass if both stores misread a value the same way, so two values are
    // also pinned.
    EXPECT_EQ(file.readText("Text5"), "semi;colon");
    EXPECT_EQ(file.readBinary("DateTimePicker2"), everyByte);
}

// Hand-made files: the toolkit's comments, line breaks and fallbacks; values of a type the command
// line never decodes (a crafted @Variant asking for gigabytes) are not read at all.
TEST(SettingsFile, ReadsHandMadeFilesAndFallsBackLikeTheToolkit) {
    // Five values survive: the BOM, the comment and "not a value" yield none. "A = 1 ; note" reads
    // as "1", [%General] prefixes its keys with "General/", %20 becomes a blank, and \x41\102
    // decodes to "AB".
    const auto values =
        cli::parseSettingsText("\xEF\xBB\xBF; a comment\r\n[General]\r\nA = 1 ; note\r\n"
                               "B=\"quoted, kept\"  \r\n[%General]\nC=x\n[Sect%20ion]\nD=\\x41\\102\n"
                               "E=@Variant(\\0\\0\\0\\x7f\\xff\\xff\\xff\\xff)\nnot a value\n");
    ASSERT_EQ(values.count("A"), 1u);
    EXPECT_EQ(values.at("A").text, "1");
    EXPECT_EQ(values.at("B").text, "quoted, kept");
    EXPECT_EQ(values.at("General/C").text, "x");
    EXPECT_EQ(values.at("Sect ion/D").text, "AB");
    // The @Variant payload is only classified as Other and never decoded.
    EXPECT_EQ(values.at("Sect ion/E").kind, cli::StoredValue::Kind::Other);
    EXPECT_EQ(values.size(), 5u);

    test::TempDir dir;
    const auto user = dir / "Tarvik.conf", organisation = dir / "Velmora.conf";
    std::ofstream(user) << "[General]\nSprache=2\n";
    std::ofstream(organisation) << "[General]\nSprache=1\nUpDown7=5\n";
    // Files are read in list order, and an earlier file wins: Sprache is 2 from the first file.
    // UpDown7 is 5 from the second, and the missing third file is skipped.
    cli::SettingsFile store({user, organisation, dir / "missing.conf"});
    EXPECT_EQ(store.readInteger("Sprache"), 2);
    EXPECT_EQ(store.readInteger("UpDown7"), 5);
    // The command line never writes the store: a write lasts for the run and is reported unsaved.
    EXPECT_TRUE(store.sync());
    store.writeInteger("UpDown7", 9);
    EXPECT_EQ(store.readInteger("UpDown7"), 9);
    // After a write, sync reports false because the value was kept only in memory.
    EXPECT_FALSE(store.sync());
}

// A pipe in the store's place is refused with its name instead of waited for.
TEST(SettingsFile, RefusesAStoreThatIsNotARegularFile) {
    test::TempDir dir;
    const auto pipe = dir / "Tarvik.conf";
    // Opening a FIFO for reading would block until a writer appears, so the store must refuse it
    // before reading.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    try {
        cli::SettingsFile store({pipe});
        FAIL() << "the pipe was read";
    } catch (const FileError& e) {
        EXPECT_EQ(e.file(), pipe);
        EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace tarvik::ui
