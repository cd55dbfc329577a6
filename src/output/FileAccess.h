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

// Replaces the file's content with the bytes, or creates it. The bytes go to a new temporary file
// in the same folder, which is flushed to disk and then renamed over the file, so that a failure
// never leaves a half-written file in place of a good one. A symbolic link is followed and its
// target replaced; an existing file keeps its permissions. Throws FileError; the temporary file
// is removed on failure.
void writeFileReplacing(const std::filesystem::path& file, std::string_view bytes);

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
