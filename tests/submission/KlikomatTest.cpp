/*
 * Checks how the helper's launch is prepared. prepareHelperLaunch joins START, the filled script's
 * path and the four script parameters with single blanks into a parameter text, then splits that
 * text at blanks into the argument list. It refuses a program path or a parameter text over 1024
 * characters, and then gives an error and no arguments.
 */
#include "submission/Klikomat.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Words = std::vector<std::string>;

TEST(Klikomat, ParameterTextIsSplitAtBlanksIntoWords) {
    const ScriptParameters parameters{"2", "max mustermann", "", "geheim"};
    const HelperLaunch launch =
        prepareHelperLaunch("/opt/klikomat/Zapfer", "/home/p/my tips/Tipps/20130530.vks", parameters);
    ASSERT_TRUE(launch.ok()) << launch.error;
    EXPECT_EQ(launch.program, "/opt/klikomat/Zapfer");
    EXPECT_EQ(launch.parameterText, "START /home/p/my tips/Tipps/20130530.vks 2 max mustermann  geheim");
    // A blank in the path or a parameter gives several words; the empty ZAHL2 gives none.
    EXPECT_EQ(launch.arguments,
              (Words{"START", "/home/p/my", "tips/Tipps/20130530.vks", "2", "max", "mustermann", "geheim"}));
    // Runs of blanks count as one separator, and leading or trailing blanks give no empty words.
    EXPECT_EQ(splitAtBlanks("  a  b "), (Words{"a", "b"}));
    EXPECT_EQ(splitAtBlanks(""), Words{});
}

std::string repeat(std::string_view text, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += text;
    return out;
}

TEST(Klikomat, PathsAndParameterTextsOver1024CharactersAreRefused) {
    const std::string script = "/s.vks";
    // The script path is plain ASCII, so this byte count equals the number of characters that the
    // text with empty parameters already uses.
    const std::size_t room = 1024 - helperParameterText(script, {}).size(); // what TEXT1 may add
    struct Case {
        std::string program;
        std::string text1;
        bool ok;
    };
    // Each ä is two bytes in UTF-8, so 1024 of them pass only because the limit counts characters.
    const Case cases[] = {
        {repeat("p", 1024), "", true},        {repeat("p", 1025), "", false},
        {repeat("ä", 1024), "", true}, // characters, not bytes
        {"/Zapfer", repeat("t", room), true}, {"/Zapfer", repeat("t", room + 1), false},
        {"/Zapfer", repeat("ä", room), true}, {"/Zapfer", repeat("ä", room + 1), false},
    };
    for (const Case& c : cases) {
        const HelperLaunch launch = prepareHelperLaunch(c.program, script, {"", c.text1, "", ""});
        EXPECT_EQ(launch.ok(), c.ok) << c.program.size() << " " << c.text1.size();
        if (!c.ok) {
            EXPECT_NE(launch.error.find("1024"), std::string::npos);
            EXPECT_TRUE(launch.arguments.empty());
        }
    }
}

TEST(Klikomat, ExecutableLivesInTheHelpersFolder) {
    // An empty helper folder gives an empty path, not a bare executable name.
    EXPECT_EQ(helperExecutable(""), std::filesystem::path());
#ifdef _WIN32
    EXPECT_EQ(helperExecutable("C:\\Klikomat"), std::filesystem::path("C:\\Klikomat\\Zapfer.exe"));
#else
    EXPECT_EQ(helperExecutable("/opt/klikomat"), std::filesystem::path("/opt/klikomat/Zapfer"));
#endif
}

} // namespace
} // namespace tarvik
