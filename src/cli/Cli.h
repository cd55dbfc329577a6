#pragma once

#include "app/Ports.h"
#include "output/PrintDocument.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace tarvik::cli {

struct Environment {
    std::string defaultProgramFolder;       // with a trailing separator
    int systemToday = 0;                    // day count, used without --today
    app::SettingsStore* settings = nullptr; // the program's settings store; none: empty settings
    app::HttpClient* http = nullptr;        // none: every request fails
    // Writes a page as PDF; throws std::runtime_error naming the file and the cause. None: --pdf
    // is refused.
    std::function<void(const PrintDocument& page, const std::string& file)> writePdf;
};

// Runs the command line; returns the exit code: 0 done, 1 the command failed, 2 bad usage.
int run(const std::vector<std::string>& args, const Environment& env, std::ostream& out, std::ostream& err);

} // namespace tarvik::cli
