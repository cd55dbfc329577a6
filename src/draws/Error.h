#pragma once

#include <filesystem>
#include <string>

namespace tarvik {

// What went wrong in an operation on the outside world: the file it concerned (none for an
// operation without one), the operation ("read", "write", "import", "connect" ...) and the cause.
// Its message is shown to the user as it stands, never replaced by a vaguer text on the way.
struct Error {
    std::filesystem::path file;
    std::string operation;
    std::string cause;

    // Cannot write "/home/a/Test.rtf": Is a directory
    // Cannot connect: no network access               (without a file)
    std::string message() const;
};

} // namespace tarvik
