#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The settings the browser-automation helper shares with us, in the per-user settings store.
namespace klikomat {
inline constexpr std::string_view SettingsGroup = "SOFTWARE\\Velmora\\Klikomat\\Settings";
inline constexpr std::string_view PathValue = "Path"; // the helper's program folder
inline constexpr std::string_view ScriptValue = "PowerLottoScript";
inline constexpr std::string_view Zahl1Value = "PowerLottoZahl1";
inline constexpr std::string_view Text1Value = "PowerLottoText1";
inline constexpr std::string_view Zahl2Value = "PowerLottoZahl2";
inline constexpr std::string_view Text2Value = "PowerLottoText2";
} // namespace klikomat

// The four parameters of the click-script dialog, passed on unchanged.
struct ScriptParameters {
    std::string zahl1;
    std::string text1; // by use a login name
    std::string zahl2;
    std::string text2; // by use a password
};

// The helper's executable in its program folder ("Zapfer.exe" on Windows, "Zapfer" elsewhere);
// empty when the folder is empty, so that a missing "Path" never names a program elsewhere.
std::filesystem::path helperExecutable(std::string_view programFolder);

// "START ", the filled script's full path, then ZAHL1, TEXT1, ZAHL2 and TEXT2, joined by blanks
// as they are, without quotes.
std::string helperParameterText(std::string_view filledScript, const ScriptParameters& parameters);

// The words of a parameter text: split at blanks, runs of blanks counting as one, so that a blank
// inside a path or parameter gives several words and an empty parameter gives none.
std::vector<std::string> splitAtBlanks(std::string_view text);

// The longest executable path and parameter text the helper accepts, in characters.
inline constexpr std::size_t MaxHelperCommandLength = 1024;

// How to start the helper, or why it is not started.
struct HelperLaunch {
    std::string program;
    std::string parameterText;
    std::vector<std::string> arguments;
    std::string error; // not empty: refused, the text says why
    bool ok() const { return error.empty(); }
};

// The helper's start: refused with an error text when the executable path or the parameter text is
// longer than MaxHelperCommandLength characters.
HelperLaunch prepareHelperLaunch(std::string_view executable, std::string_view filledScript,
                                 const ScriptParameters& parameters);

} // namespace tarvik
