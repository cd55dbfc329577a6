#include "app/TForm6.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tarvik::app {
namespace {

#ifndef _WIN32
// The saved list goes through a fresh temporary file: a link planted under the old fixed
// temporary name does not redirect it.
TEST(NumberListFile, SavingIgnoresAPlantedTemporaryName) {
    test::TempDir dir;
    test::writeFile(dir / "victim", "keep");
    std::filesystem::create_symlink(dir / "victim", dir / "list.txt.tmp");
    RandomGenerator rng;
    TForm6 form(rng);
    form.boxes[7].checked = true;
    form.saveList((dir / "list.txt").string());
    EXPECT_EQ(test::readFile(dir / "victim"), "keep");
    TForm6 loaded(rng);
    loaded.loadList((dir / "list.txt").string());
    EXPECT_TRUE(loaded.boxes[7].checked);
    EXPECT_FALSE(loaded.boxes[8].checked);
}
#endif

} // namespace
} // namespace tarvik::app
