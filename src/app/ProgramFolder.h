#pragma once

#include <filesystem>
#include <string>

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

// Copies what is missing in the target: the language and script folders, the sound and the
// sample draw file. Never overwrites a file. Throws FileError.
void seedProgramFolder(const std::filesystem::path& shipped, const std::filesystem::path& target);

// The folder as the program uses it: always ending in a path separator.
std::string withTrailingSeparator(const std::filesystem::path& folder);

} // namespace tarvik::app
