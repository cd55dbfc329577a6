/*
 * Fills a click-script template with the ticket's archive lines and the generation switches, then
 * encodes it as Windows-1252 with CR LF endings and writes it under today's date. fillClickScript
 * calls replaceAll once per placeholder over the whole text: archive rows first, then blank rows
 * up to twelve, then the switches, the message and the path. Each step therefore sees what the
 * earlier steps inserted.
 */
#include "submission/ClickScript.h"

#include "draws/DrawDate.h"
#include "i18n/TextCodec.h"
#include "output/FileAccess.h"
#include "output/TicketFile.h"

#include <stdexcept>

namespace tarvik {

namespace {

// Rows after the last archive line, up to this one, get their placeholders emptied; with more
// archive lines than this, no row is emptied.
constexpr int ScriptRows = 12;

// Text inserted by one replacement is seen by the later ones, so placeholders inside the
// archive lines multiply: the growth stops at MaxFilledScriptSize.
void replaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    std::string out;
    std::size_t from = 0;
    // The search resumes in the original text after each match, so a value inserted here is not
    // rescanned by this call; only later calls see it.
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, from)) {
        out.append(text, from, at - from);
        out += value;
        from = at + placeholder.size();
        const std::size_t size = out.size() + (text.size() - from); // the text as it will be
        // Only growth past the limit throws: a text already over MaxFilledScriptSize may still
        // shrink, as when the six-character "[Z1_1]" is replaced by the empty text.
        if (size > MaxFilledScriptSize && size > text.size())
            throw std::length_error("the filled click script would be larger than " +
                                    std::to_string(MaxFilledScriptSize >> 20) +
                                    " MiB: the ticket's archive lines hold placeholders that multiply");
    }
    // When there is no occurrence, the text is left untouched and no copy is made.
    if (from == 0) return;
    out.append(text, from);
    text = std::move(out);
}

// The text before the line's first comma, removed together with the comma; without a comma the
// field is empty and the line stays.
std::string takeField(std::string_view& line) {
    const auto comma = line.find(',');
    if (comma == std::string_view::npos) return {};
    std::string field(line.substr(0, comma));
    line.remove_prefix(comma + 1);
    return field;
}

std::string numberPlaceholder(int position, int row) {
    return "[Z" + std::to_string(position) + "_" + std::to_string(row) + "]";
}
std::string powerballPlaceholder(int row) {
    return "[S1_" + std::to_string(row) + "]";
}
std::string extraPlaceholder(int row) {
    return "[S2_" + std::to_string(row) + "]";
}

const char* yesNo(bool on) {
    return on ? "JA" : "NEIN";
}

} // namespace

std::string fillClickScript(std::string script, const std::vector<std::string>& archiveLines,
                            const ScriptSwitches& switches, std::string_view archivePath) {
    int r = 0;
    for (const std::string& archiveLine : archiveLines) {
        ++r;
        std::string_view line = archiveLine;
        for (int i = 1; i <= 5; ++i)
            replaceAll(script, numberPlaceholder(i, r), takeField(line));
        replaceAll(script, powerballPlaceholder(r), takeField(line));
        // Trace: "1,2" gives Z1 "1" and empty Z2..Z5 and S1, because takeField leaves a rest
        // without a comma alone, and S2 then takes that rest, "2". "3,9,14,22,40,7,X,more" gives
        // S1 "7" and S2 "X".
        const auto comma = line.find(',');
        replaceAll(script, extraPlaceholder(r),
                   comma == std::string_view::npos ? line : line.substr(0, comma));
    }
    for (int j = r + 1; j <= ScriptRows; ++j) {
        for (int i = 1; i <= 5; ++i)
            replaceAll(script, numberPlaceholder(i, j), "");
        replaceAll(script, powerballPlaceholder(j), "");
        replaceAll(script, extraPlaceholder(j), "");
    }
    replaceAll(script, "[DAUER]", yesNo(switches.preferPairs));
    replaceAll(script, "[FR]", yesNo(switches.limitMaxOverlap));
    replaceAll(script, "[DI]", yesNo(switches.preferFrequent));
    replaceAll(script, "[DIFR]", yesNo(switches.preferFrequent && switches.limitMaxOverlap));
    replaceAll(script, "[MELDUNGFERTIG]", ScriptReadyMessage);
    replaceAll(script, "[TIPPDATEI]", archivePath);
    return script;
}

std::string filledScriptName(std::int32_t today) {
    return compactDate(today) + ".vks";
}

std::string encodeFilledScript(std::string_view text) {
    std::string lines;
    for (const std::string& line : text::splitLines(text))
        lines += line + "\r\n";
    return text::toWindows1252(lines);
}

std::filesystem::path writeFilledScript(const std::filesystem::path& folder, std::int32_t today,
                                        std::string_view text) {
    const std::filesystem::path file = folder / filledScriptName(today);
    writeFileReplacing(file, encodeFilledScript(text));
    return file;
}

} // namespace tarvik
