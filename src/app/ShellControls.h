#pragma once

#include "app/Controls.h"

#include <string>
#include <vector>

namespace tarvik::app {

// Fixed texts of the program that are not in the message table.
namespace shell {
inline constexpr const char* WindowCaption = "Velmoras Quintaro for PowerBall Australia";
inline constexpr const char* ApplicationTitle = "Velmoras Davidazir AU";
inline constexpr const char* Version = "1.1";
inline constexpr const char* MakerHomePage = "https://www.velmora.de/";
inline constexpr const char* ProductPage = "https://www.velmora.de/tarvik/";
inline constexpr const char* ResultsPage = "https://www.thelott.com/powerball/results";
inline constexpr const char* OtherProductPage = "https://www.velmora.de/klikomat/";
// The maker's servers: draws by date, and the current click scripts.
inline constexpr const char* DrawServer = "http://www.velmora.de";
inline constexpr const char* ScriptServer = "http://www.velmora.de";
inline constexpr int DesignClientWidth = 533;
inline constexpr int DesignClientHeight = 462;
inline constexpr int DesignLeft = 366;
inline constexpr int DesignTop = 100;
} // namespace shell

// The main window's frame: pages, menu entries, the Internet page, the address panels and the
// two date pickers.
void declareShellControls(ControlSet& controls);

// Text with a blank after every character, as the address panels show it.
std::string spacedOut(const std::string& text);

} // namespace tarvik::app
