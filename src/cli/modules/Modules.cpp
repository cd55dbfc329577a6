/*
 * Loads a module on first request and returns the address of one of its functions. Each loaded
 * handle is cached by module name, so later requests reuse it. A module that cannot be found or
 * loaded, or that lacks the function, throws std::runtime_error.
 */
#include "cli/modules/Modules.h"

#include <dlfcn.h>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <system_error>

namespace tarvik::cli {
namespace {

std::filesystem::path programFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // When /proc/self/exe cannot be read, the folder is empty, so both candidates become paths
    // relative to the working directory.
    return error ? std::filesystem::path() : program.parent_path();
}

void* loadModule(const char* module) {
    static std::map<std::string, void*> loaded;
    if (const auto found = loaded.find(module); found != loaded.end()) return found->second;
    const std::filesystem::path folder = programFolder();
    std::string cause = "not found beside the program or in ../lib/tarvik/modules";
    for (const std::filesystem::path& candidate :
         {folder / module, folder / ".." / "lib" / "tarvik" / "modules" / module}) {
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) continue;
        if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return loaded[module] = handle;
        const char* reason = dlerror();
        cause = reason ? reason : "cannot be loaded";
        // A candidate that exists but fails to load ends the search, so the second location is not
        // tried.
        break;
    }
    throw std::runtime_error(std::string("module ") + module + ": " + cause);
}

} // namespace

void* moduleFunction(const char* module, const char* function) {
    void* handle = loadModule(module);
    if (void* address = dlsym(handle, function)) return address;
    throw std::runtime_error(std::string("module ") + module + ": no function " + function);
}

} // namespace tarvik::cli
