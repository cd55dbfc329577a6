#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The click scripts live in this folder of the program folder (any letter case is accepted) and
// end in ".vks" (any letter case).
inline constexpr std::string_view ScriptFolderName = "Script";
inline constexpr std::string_view ClickScriptExtension = ".vks";

// The script folder as it exists, or program folder + "Script" when there is none.
std::filesystem::path scriptFolder(const std::filesystem::path& programFolder);

// The regular files of the folder whose names end in ".vks", sorted by name (letter case folded,
// then exact). An empty list when the folder is missing or cannot be read.
std::vector<std::filesystem::path> listClickScripts(const std::filesystem::path& folder);

// What the click-script dialog shows: the full paths of the scripts in its list, and the text of
// its script field: the remembered script when there is one (even if the file is gone), otherwise
// the script folder with a trailing separator and the last script's name (just the folder when
// there is no script).
struct ScriptChoices {
    std::vector<std::string> scripts;
    std::string field;
};
ScriptChoices prepareScriptChoices(const std::filesystem::path& programFolder, std::string_view remembered);

// The script server offers a script named X at "/scripts/" + X + ".txt"; X is the file name of the
// script field's path, percent-encoded where it holds characters that a URL path cannot carry.
std::string scriptServerPath(std::string_view scriptField);

// The Accept header of the script request.
inline constexpr std::string_view ScriptRequestAccept = "text/html, */*";

// An HTTP date (Last-Modified) in any of the three forms HTTP allows; nothing when the text is
// none of them.
std::optional<std::chrono::sys_seconds> parseHttpDate(std::string_view text);

// The file's modification time, to the second; nothing when it cannot be read.
std::optional<std::chrono::sys_seconds> fileModifiedTime(const std::filesystem::path& file);

// Whether the server's copy replaces the local script: only when the local file's time is known and
// earlier than the server's Last-Modified. A missing local file, a missing or unreadable header
// keep the local file; so does an equal time.
bool serverCopyIsNewer(std::optional<std::chrono::sys_seconds> localModified,
                       std::optional<std::chrono::sys_seconds> serverModified);

} // namespace tarvik
