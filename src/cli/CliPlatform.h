#pragma once

#include <cstdint>
#include <string>

namespace tarvik::cli {

// What tarvik-cli needs of its platform to start, without the toolkit.

// The program folder: the executable's folder, or the per-user data folder ($XDG_DATA_HOME or
// ~/.local/share, then Velmora/Tarvik), seeded with the shipped data, as the window chooses it.
// Ends in a separator. Throws FileError when the per-user folder cannot be made.
std::string locateProgramFolder();

// Today's date in the local time zone, as a day count of the draw file.
std::int32_t localToday();

} // namespace tarvik::cli
