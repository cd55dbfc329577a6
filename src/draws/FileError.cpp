#include "draws/FileError.h"

#include <cerrno>
#include <cstring>

namespace tarvik {

FileError::FileError(const std::filesystem::path& file, const std::string& action, const std::string& cause)
    : std::runtime_error("Cannot " + action + " \"" + file.string() + "\": " + cause), file_(file) {}

std::string lastSystemError() {
    const int code = errno;
    return code == 0 ? std::string("unknown error") : std::string(std::strerror(code));
}

} // namespace tarvik
