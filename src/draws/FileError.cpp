/*
 * Builds an Error's user-facing text, such as Cannot read "x": cause, and wraps an Error in an
 * exception whose what() is that text.
 */
#include "draws/FileError.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace tarvik {

std::string Error::message() const {
    std::string text = "Cannot " + operation;
    if (!file.empty()) text += " \"" + file.string() + "\"";
    return text + ": " + cause;
}

FileError::FileError(Error error) : std::runtime_error(error.message()), error_(std::move(error)) {}

FileError::FileError(const std::filesystem::path& file, const std::string& action, const std::string& cause)
    : FileError(Error{file, action, cause}) {}

std::string lastSystemError() {
    // errno is read before anything else can change it.
    const int code = errno;
    return code == 0 ? std::string("unknown error") : std::string(std::strerror(code));
}

} // namespace tarvik
