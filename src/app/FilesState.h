#pragma once

#include <set>
#include <string>

namespace tarvik::app {

// Where the program's files are, and what the commands that read, write and hand them on keep:
// the draw file and its start-up check, the hit sound, the archive copy the hand-off fills its
// script from, the language files that could not be read, and the limits of the Internet requests
// (the draw update and the script refresh).
struct FilesState {
    std::string ProgramFolder;          // always ends in a path separator
    std::string ProgramFolderNote;      // the executable's folder, when the per-user folder is used instead
    std::string ProgramVersion = "1.1"; // the build's version, as the About box names it
    std::string DrawFileName = "Powerball.dat";
    std::string HitSound;

    // A damaged draw file (records out of order, dates outside the game, numbers outside 1..45)
    // is reported once, at start-up; the window offers the repair, the command line only reports it.
    bool offerDrawFileRepair = true;
    bool drawFileChecked = false;

    std::string archivePath;                       // the archive copy written last
    std::set<std::string> unreadableLanguageFiles; // reported once each
    std::set<std::string> shortMessageFiles;       // message files with fewer entries, reported once each

    int httpTimeoutMs = 5000;   // without a byte for this long a request ends
    int httpDeadlineMs = 20000; // every request, redirects included, ends within this time
};

} // namespace tarvik::app
