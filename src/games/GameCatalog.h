#pragma once

#include "games/Game.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The games a player can choose: the built-in ones and the player's own, each defined in a small
// text file "*.game" in the program folder.
//
// A game file (UTF-8; '#' starts a comment; blank lines are ignored):
//   id = my-lotto                 lower-case letters, digits and '-'; not a built-in game's id
//   name = My Lotto               printable: a control character is refused
//   weekdays = Wed Sat            Sun Mon Tue Wed Thu Fri Sat
//   drawtime = 20:30              optional: the draw's time of day on the operator's clock
//   price = 1.50 EUR              the price of one row and its currency
//   era = 2020-01-04 6of49+1supp  one line per era, in date order: the first draw and the matrix
//                                 as the games command writes it
//   bonus = Zusatzzahl, Superzahl optional: the names of the bonus pools, in order, separated by
//                                 commas (otherwise "Bonus", or "Supplementary" from the main drum)
//   era = 2013-05-04 6of49+1of0-9 | Superzahl
//                                 an era whose pools have names of their own gives them after "|"
// The built-in games are files of the same format (data/games, built into the program).
namespace tarvik {

// A fault in a game file: the file, the line (0 for the file as a whole) and what is wrong.
struct GameFileProblem {
    std::string file;
    std::size_t line = 0;
    std::string fault;
    // "my.game, line 4: the era ... ".
    std::string message() const;
};

// The game a file defines, or its first fault.
struct GameFileParse {
    std::optional<Game> game;
    std::optional<GameFileProblem> problem;
};
GameFileParse parseGameFile(std::string_view text, const std::string& file);

// A built-in game's file as the program ships it (data/games/NN-<id>.game, and its prize table
// data/games/prizes.<id>), built into the program in the order of the file names: the original
// game first.
struct BuiltInGameFile {
    const char* name;
    std::string_view text;
};
const std::vector<BuiltInGameFile>& builtInGameFiles();

struct GameCatalog {
    std::vector<Game> games; // the built-in games, then the player's in the order of their file names
    std::vector<GameFileProblem> problems; // the files that were refused

    const Game* find(std::string_view id) const;
};

// The built-in games and those of the "*.game" files in the folder (a file that cannot be read or
// defines no sound game is left out and named in `problems`).
GameCatalog loadGameCatalog(const std::filesystem::path& folder);

} // namespace tarvik
