// Every seed and every input that once crashed a fuzz target runs through the same code here.
#include "FuzzTargets.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tarvik::fuzz {
namespace {

TEST(FuzzInputs, SeedsAndKeptCrashInputsRunCleanly) {
    int inputs = 0;
    for (const Target& target : Targets) {
        for (const char* kind : {"corpus", "regressions"}) {
            const std::filesystem::path folder = std::filesystem::path(TARVIK_FUZZ_DIR) / kind / target.name;
            std::error_code ec;
            if (!std::filesystem::is_directory(folder, ec)) continue;
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                SCOPED_TRACE(entry.path().string());
                const std::string bytes = test::readFile(entry.path());
                EXPECT_EQ(target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
                ++inputs;
            }
        }
    }
    EXPECT_GE(inputs, 6); // at least a seed for every target
}

} // namespace
} // namespace tarvik::fuzz
