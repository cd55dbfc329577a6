#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarvik::app {

// Where the program keeps its files. Normally the folder of the executable; an installed program
// (its shipped data in "../share/tarvik" beside it) or a folder that cannot be written uses the
// per-user data folder, seeded on first start with the shipped data.
struct ProgramFolderChoice {
    std::filesystem::path folder;
    bool perUser = false;
};

std::filesystem::path installedDataFolder(const std::filesystem::path& executableFolder);

ProgramFolderChoice chooseProgramFolder(const std::filesystem::path& executableFolder,
                                        const std::filesystem::path& perUserFolder);

bool isWritableFolder(const std::filesystem::path& folder);

// A file of the per-user copy that the user had changed and that a newer shipped one replaced.
struct MovedAside {
    std::filesystem::path file;   // where the shipped file now is
    std::filesystem::path keptAs; // the user's version, beside it
};

// The file in the per-user copy that records which version's files were copied and what they held.
inline constexpr const char* ShippedManifestName = ".tarvik-shipped";

// Copies what is missing in the target: the language and script folders, the sound and the
// sample draw file. When the program's version differs from the one that filled the copy, the
// language files, scripts and sound are brought up to the shipped ones: a file the user left as it
// was shipped is replaced, one the user changed is first renamed to "NAME.user-OLDVERSION" (and
// listed in the result). The draw file is never replaced. Throws FileError.
std::vector<MovedAside> seedProgramFolder(const std::filesystem::path& shipped,
                                          const std::filesystem::path& target, const std::string& version);

// The folder as the program uses it: always ending in a path separator.
std::string withTrailingSeparator(const std::filesystem::path& folder);

} // namespace tarvik::app
