/*
 * Checks how a click-script template is filled. fillClickScript replaces [Zi_r] and [Si_r] with
 * the fields of the r-th archive line, the switch placeholders with JA or NEIN, [MELDUNGFERTIG]
 * with a fixed text and [TIPPDATEI] with the archive path. Ticket rows reach the script only as
 * the comma-separated lines that ticketFileLines gives. Further cases pin the replacement order, a
 * size limit and the shipped example script, and check that the filled script is saved as
 * Windows-1252 with CR LF under the day's name.
 */
#include "submission/ClickScript.h"

#include "i18n/TextCodec.h"
#include "output/TicketFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace tarvik {
namespace {

const std::string Template = "A [Z1_1] [Z2_1] [Z3_1] [Z4_1] [Z5_1] [S1_1] [S2_1]\n"
                             "B [Z1_2] [Z5_2] [S1_2] [S2_2]\n"
                             "C [Z1_3] [S1_3] [S2_3]\n"
                             "L [Z1_12] [Z5_12] [S1_12] [S2_12]\n"
                             "[DAUER] [FR] [DI] [DIFR] [MELDUNGFERTIG] [TIPPDATEI]\n";
const std::string ArchivePath = "/p/Tipps/20130606.vlt";

// Row r holds the numbers 3r+1 to 3r+5 and Powerball r+30, so the last row (r = 11) gives 34 to 38
// and 41. Only the first row has an extra field, so every other [S2_r] fills empty.
TicketTexts twelveRows() {
    TicketTexts rows;
    for (int r = 0; r < 12; ++r) {
        const auto n = [&](int i) { return std::to_string(r * 3 + i); };
        rows[static_cast<std::size_t>(r)] = {n(1), n(2), n(3), n(4), n(5), std::to_string(r + 30), ""};
    }
    rows[0][6] = "9";
    return rows;
}

std::string fill(const TicketTexts& rows, const ScriptSwitches& switches = {}) {
    return fillClickScript(Template, ticketFileLines(rows), switches, ArchivePath);
}

TEST(ClickScript, TwelveRowsFillEveryRowPlaceholder) {
    EXPECT_EQ(fill(twelveRows()), "A 1 2 3 4 5 30 9\n"
                                  "B 4 8 31 \n"
                                  "C 7 32 \n"
                                  "L 34 38 41 \n"
                                  "NEIN NEIN NEIN NEIN Ready to Play /p/Tipps/20130606.vlt\n");
}

TEST(ClickScript, RowsAreCountedByArchiveLinesAndTheRestIsEmptied) {
    TicketTexts rows;
    rows[0] = {"3", "12", "19", "27", "33", "7", ""};
    rows[2] = {"1", "2", "40", "41", "45", "45", ""};
    // Rows 0 and 2 give the first two archive lines, so B takes row 2's values, while C and L,
    // which have no line of their own, lose their placeholders.
    EXPECT_EQ(fill(rows), "A 3 12 19 27 33 7 \n"
                          "B 1 45 45 \n"
                          "C   \n"
                          "L    \n"
                          "NEIN NEIN NEIN NEIN Ready to Play /p/Tipps/20130606.vlt\n");
    // An empty ticket gives no archive lines: every row placeholder is emptied, yet the switch,
    // message and path placeholders still fill.
    EXPECT_EQ(fill(TicketTexts{}), "A       \n"
                                   "B    \n"
                                   "C   \n"
                                   "L    \n"
                                   "NEIN NEIN NEIN NEIN Ready to Play /p/Tipps/20130606.vlt\n");
}

TEST(ClickScript, ArchiveLinesAreSplitAtCommas) {
    const std::string row1 = "[Z1_1]|[Z2_1]|[Z3_1]|[Z4_1]|[Z5_1]|[S1_1]|[S2_1]";
    struct Case {
        const char* line;
        const char* filled;
    };
    const Case cases[] = {
        {"3,12,19,27,33,7,", "3|12|19|27|33|7|"},
        {"1,2,3", "1|2|||||3"},                 // short: the rest is the extra field
        {"1,2,3,4,5,6,7,8,9", "1|2|3|4|5|6|7"}, // long: the extra field ends at the next comma
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillClickScript(row1, {c.line}, {}, ""), c.filled) << c.line;
}

TEST(ClickScript, SwitchesSayJaOrNein) {
    struct Case {
        ScriptSwitches switches;
        const char* filled;
    };
    // [DIFR] says JA only when both FR and DI do, as the last case shows; [DAUER] follows the
    // first switch alone.
    const Case cases[] = {
        {{true, false, false}, "JA NEIN NEIN NEIN"},
        {{false, true, false}, "NEIN JA NEIN NEIN"},
        {{false, false, true}, "NEIN NEIN JA NEIN"},
        {{false, true, true}, "NEIN JA JA JA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillClickScript("[DAUER] [FR] [DI] [DIFR]", {}, c.switches, ""), c.filled) << c.filled;
}

TEST(ClickScript, PlaceholdersAreCaseSensitiveReplacedEverywhereAndInOrder) {
    // Only the exact upper-case spelling with an unpadded row number matches, and a placeholder
    // that occurs twice is replaced at both places.
    EXPECT_EQ(
        fillClickScript("[Z1_1][Z1_1] [z1_1] [s1_1] [Tippdatei] [dauer] [Z1_01]", {"5,6,7,8,9,10,"}, {}, "f"),
        "55 [z1_1] [s1_1] [Tippdatei] [dauer] [Z1_01]");
    // Text put in by one replacement is seen by the later ones.
    EXPECT_EQ(fillClickScript("[S2_1]", {"1,2,3,4,5,6,[FR]"}, {false, true, false}, ""), "JA");
}

// Placeholders in archive lines that name the next line's placeholders, four times each, would
// make the script grow fourfold a line: the fill stops at its size limit instead.
TEST(ClickScript, PlaceholdersThatMultiplyStopAtTheSizeLimit) {
    std::vector<std::string> lines;
    for (int r = 1; r <= 12; ++r) {
        const std::string next = "[Z1_" + std::to_string(r + 1) + "]";
        // Line r's first field is four copies of line r+1's [Z1] placeholder, so filling rows in
        // ascending order would turn one [Z1_1] into 4^12 = 16,777,216 copies of [Z1_13].
        lines.push_back(next + next + next + next + ",2,3,4,5,6,");
    }
    EXPECT_THROW(fillClickScript("[Z1_1]", lines, {}, ""), std::length_error);
    lines.resize(6); // 4^6 copies still fit
    // With six lines the 4^6 copies name [Z1_7], which has no archive line and is emptied, leaving
    // nothing.
    EXPECT_EQ(fillClickScript("[Z1_1]", lines, {}, "").size(), 0u);
}

TEST(ClickScript, TheShippedExampleUsesEveryPlaceholder) {
    const auto example = std::filesystem::path(TARVIK_TEST_DATA_DIR) / ".." / ".." / "data" / "Script" /
                         "PowerBall-Beispiel.vks";
    const std::string bytes = test::readFile(example);
    ASSERT_FALSE(bytes.empty());
    // Decoding and encoding again gives back the same bytes only if the file is already
    // Windows-1252 with CR LF line ends.
    EXPECT_EQ(encodeFilledScript(text::decodeFile(bytes)), bytes); // plain text with CR LF
    const std::string script = text::decodeFile(bytes);
    for (int r = 1; r <= 12; ++r) {
        const std::string row = std::to_string(r) + "]";
        for (int i = 1; i <= 5; ++i)
            EXPECT_NE(script.find("[Z" + std::to_string(i) + "_" + row), std::string::npos) << r;
        EXPECT_NE(script.find("[S1_" + row), std::string::npos) << r;
        EXPECT_NE(script.find("[S2_" + row), std::string::npos) << r;
    }
    for (const char* p : {"[DAUER]", "[FR]", "[DI]", "[DIFR]", "[MELDUNGFERTIG]", "[TIPPDATEI]"})
        EXPECT_NE(script.find(p), std::string::npos) << p;
    const std::string filled = fillClickScript(script, ticketFileLines(twelveRows()), {}, ArchivePath);
    // Not a single '[' may remain, so every bracket in the example belongs to a placeholder.
    EXPECT_EQ(filled.find('['), std::string::npos);
    // The twelfth row takes the last row of twelveRows: numbers 34 to 38, Powerball 41 and an
    // empty extra field, which leaves the blank before CR LF.
    EXPECT_NE(filled.find("GAME 12 34 35 36 37 38 PB 41 EXTRA \r\n"), std::string::npos);
}

TEST(ClickScript, FilledScriptIsWrittenAsWindows1252WithCrLfUnderTodaysName) {
    EXPECT_EQ(filledScriptName(41424), "20130530.vks");
    // Characters outside Windows-1252 become '?', a bare LF becomes CR LF, an existing CR LF stays
    // single, and a final line break is added. The literal is split after \xDF because the e that
    // follows would otherwise be read as one more hex digit.
    EXPECT_EQ(encodeFilledScript("Grüße €\nzwei\r\ndrei 中"), "Gr\xFC\xDF"
                                                              "e \x80\r\nzwei\r\ndrei ?\r\n");
    test::TempDir dir;
    // A file of the same name is overwritten rather than kept beside the new one.
    test::writeFile(dir / "20130530.vks", "earlier submission of the day");
    const auto file = writeFilledScript(dir.path(), 41424, "a\nb");
    EXPECT_EQ(file, dir.path() / "20130530.vks");
    EXPECT_EQ(test::readFile(file), "a\r\nb\r\n");
}

} // namespace
} // namespace tarvik
