#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The generation switches a click script can ask about.
struct ScriptSwitches {
    bool preferPairs = false;     // CheckBox1, "[DAUER]"
    bool limitMaxOverlap = false; // CheckBox3, "[FR]"
    bool preferFrequent = false;  // CheckBox2, "[DI]"; with limitMaxOverlap also "[DIFR]"
};

// The text the helper program shows when the ticket is entered: "[MELDUNGFERTIG]".
inline constexpr std::string_view ScriptReadyMessage = "Ready to Play";

// Fills the placeholders of a click script (the decoded text of the template):
// - for every line r of the archive copy (r counts lines, not ticket rows): "[Z1_r]" .. "[Z5_r]"
//   by the texts before the line's first five commas, "[S1_r]" by the Powerball and "[S2_r]" by
//   the extra field (the text up to the next comma, or the rest when there is none);
// - the placeholders of rows r+1 .. 12 by the empty text;
// - "[DAUER]", "[FR]", "[DI]", "[DIFR]" by "JA" or "NEIN", "[MELDUNGFERTIG]" by "Ready to Play"
//   and "[TIPPDATEI]" by the archive copy's full path.
// Every replacement works on the whole text in this order, replaces every occurrence and compares
// letter case exactly; text inserted by one replacement is seen by the later ones. A text that
// would grow beyond MaxFilledScriptSize (placeholders inside archive lines multiply) throws
// std::length_error.
inline constexpr std::size_t MaxFilledScriptSize = std::size_t{1} << 20;
std::string fillClickScript(std::string script, const std::vector<std::string>& archiveLines,
                            const ScriptSwitches& switches, std::string_view archivePath);

// The filled script's name: today as "yyyymmdd" and ".vks".
std::string filledScriptName(std::int32_t today);

// The filled script's bytes: Windows-1252 (a character the code page lacks becomes '?'), every
// line ended by CR LF.
std::string encodeFilledScript(std::string_view text);

// Writes the filled script into the folder of the archive copy under today's name, replacing an
// earlier one of that day, and returns its full path. Throws FileError.
std::filesystem::path writeFilledScript(const std::filesystem::path& folder, std::int32_t today,
                                        std::string_view text);

} // namespace tarvik
