#pragma once

#include "app/ProgramFolder.h"

#include <string>
#include <vector>

namespace tarvik::platform {

// The program folder of this process: the executable's folder, or the per-user data folder
// (seeded with the shipped data) when that folder is not to be written. Needs a
// QCoreApplication with organisation and application name set.
struct ProgramLocation {
    std::string folder; // ends in a separator
    std::string note;   // the executable's folder when the per-user folder is used, empty otherwise
    // The user's changed files that an upgrade's shipped files replaced, kept beside them.
    std::vector<app::MovedAside> movedAside;
};

// The version of the build, as the project declares it ("1.1.0").
const char* programVersion();

ProgramLocation locateProgramFolder();

void setApplicationIdentity();

} // namespace tarvik::platform
