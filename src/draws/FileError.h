#pragma once

#include "draws/Error.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tarvik {

// A failed file operation, thrown where a failure travels as an exception. It carries the Error,
// whose message names the file, the operation and the cause and is shown to the user as it stands.
class FileError : public std::runtime_error {
  public:
    explicit FileError(Error error);
    FileError(const std::filesystem::path& file, const std::string& action, const std::string& cause);
    const std::filesystem::path& file() const noexcept { return error_.file; }
    const Error& error() const noexcept { return error_; }

  private:
    Error error_;
};

// The cause of the last failed C library call, as text.
std::string lastSystemError();

} // namespace tarvik
