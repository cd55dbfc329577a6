/*
 * Builds the start of the browser-automation helper from its executable in the configured folder
 * and a blank-joined parameter text. prepareHelperLaunch refuses the start when either is too long
 * and otherwise splits the text into arguments.
 */
#include "submission/Klikomat.h"

namespace tarvik {

namespace {

#ifdef _WIN32
constexpr const char* HelperProgramName = "Zapfer.exe";
#else
constexpr const char* HelperProgramName = "Zapfer";
#endif

// Characters, not bytes: UTF-8 continuation bytes are not counted.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (char ch : text)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++count;
    return count;
}

} // namespace

std::filesystem::path helperExecutable(std::string_view programFolder) {
    if (programFolder.empty()) return {};
    return std::filesystem::path(std::string(programFolder)) / HelperProgramName;
}

std::string helperParameterText(std::string_view filledScript, const ScriptParameters& parameters) {
    std::string text = "START ";
    text += filledScript;
    // All four parameters are appended even when empty, so empty ones leave doubled or trailing
    // blanks, which splitAtBlanks later drops.
    for (const std::string* value :
         {&parameters.zahl1, &parameters.text1, &parameters.zahl2, &parameters.text2})
        text += " " + *value;
    return text;
}

std::vector<std::string> splitAtBlanks(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto blank = text.find(' ', start);
        const auto end = blank == std::string_view::npos ? text.size() : blank;
        // Two adjacent blanks make end equal to start, so no empty word is added.
        if (end > start) words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

HelperLaunch prepareHelperLaunch(std::string_view executable, std::string_view filledScript,
                                 const ScriptParameters& parameters) {
    HelperLaunch launch;
    launch.program = std::string(executable);
    launch.parameterText = helperParameterText(filledScript, parameters);
    // The path is checked first; a refused launch keeps its program and parameter text but gets no
    // arguments.
    if (characterCount(launch.program) > MaxHelperCommandLength) {
        launch.error = "Der Pfad zu Klikomat ist länger als 1024 Zeichen. Klikomat wird nicht gestartet.";
    } else if (characterCount(launch.parameterText) > MaxHelperCommandLength) {
        launch.error =
            "Die Parameter für Klikomat sind länger als 1024 Zeichen. Klikomat wird nicht gestartet.";
    } else {
        launch.arguments = splitAtBlanks(launch.parameterText);
    }
    return launch;
}

} // namespace tarvik
