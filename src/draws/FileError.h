#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tarvik {

// A failed file operation. The message names the file and the cause, so that it can be shown
// to the user as it stands.
class FileError : public std::runtime_error {
  public:
    FileError(const std::filesystem::path& file, const std::string& action, const std::string& cause);
    const std::filesystem::path& file() const noexcept { return file_; }

  private:
    std::filesystem::path file_;
};

// The cause of the last failed C library call, as text.
std::string lastSystemError();

} // namespace tarvik
