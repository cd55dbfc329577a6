#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// A whole file's bytes. Throws FileError when the file cannot be opened or read.
std::string readFileBytes(const std::filesystem::path& file);

// The same for a file that must be small: anything but a regular file (a pipe, a device, also
// behind a link) and a file of more than maxBytes are refused with FileError, without waiting
// for the file or reading on past the limit.
std::string readBoundedFile(const std::filesystem::path& file, std::size_t maxBytes);

// What an output may do with the program's own files.
enum class OwnFiles {
    Refused,              // every one of them is refused
    LanguageFilesAllowed, // the language files may be written (their template is made so)
    ClickScriptsAllowed,  // the click scripts may be written (a newer copy from the script server)
};

// Replaces the file's content with the bytes, or creates it. The bytes go to a new, exclusively
// created temporary file with a unique name in the same folder, which is flushed to disk and then
// renamed over the file, so that a failure never leaves a half-written file in place of a good
// one. A symbolic link is followed and its target replaced; an existing file keeps its
// permissions. What is not a regular file is never renamed over: a pipe or a character device
// (/dev/null) is written in place, anything else refused. Refused with FileError as well: the
// program's own files (see protectProgramFolder), a link whose target is missing, and a link of
// another user in a shared folder whose entries only their owners may remove (/tmp), which is not
// followed. Throws FileError; the temporary file is removed on failure.
void writeFileReplacing(const std::filesystem::path& file, std::string_view bytes,
                        OwnFiles own = OwnFiles::Refused);

// Names the program's folder: from now on no output replaces its draw file (drawFileName) or its
// lock, the games' draw files (*.draws) and their locks, the ledgers (*.ledger), the games'
// descriptions (*.game) and prize tables (prizes.*), the backups a repair made, the sounds, the
// list of shipped files, or the files of its language and script folders, under whatever name or
// link they are reached.
void protectProgramFolder(const std::filesystem::path& folder,
                          const std::string& drawFileName = "Powerball.dat");

// The same for a single file, such as the settings store; `role` says what it is ("the settings
// store").
void protectOwnFile(const std::filesystem::path& file, const std::string& role);

// What the file is to the program ("the draw file" ...) when it is one of its protected files,
// compared by identity (device and inode) after following links, or by its resolved path when it
// does not exist yet. Nothing for any other file.
std::optional<std::string> ownFileRole(const std::filesystem::path& file, OwnFiles own = OwnFiles::Refused);

// The entry of the folder whose name equals the name without regard to ASCII letter case: the
// exact spelling when it exists, otherwise the first match by name. Nothing when there is none or
// the folder cannot be read.
std::optional<std::filesystem::path> findEntryIgnoringCase(const std::filesystem::path& folder,
                                                           std::string_view name);

// The child folder of that name as it exists ("tipps", "TIPPS" ...), or parent/name when there is
// none. Nothing is created.
std::filesystem::path resolveChildFolder(const std::filesystem::path& parent, std::string_view name);

// The same, creating parent/name when no folder of that name exists. Throws FileError.
std::filesystem::path ensureChildFolder(const std::filesystem::path& parent, std::string_view name);

// ASCII letter case folded, for names of folders and patterns.
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool endsWithIgnoringCase(std::string_view text, std::string_view suffix);

} // namespace tarvik
