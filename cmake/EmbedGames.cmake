# cmake -DGAMES=<data/games> -DOUTPUT=<file.cpp> -P EmbedGames.cmake
# Writes the built-in games' files (data/games/*.game in the order of their names, and their prize
# tables data/games/prizes.<id>) into a C++ source, one raw literal each: the program parses them
# as it parses a player's own game and prizes files.
include(${CMAKE_CURRENT_LIST_DIR}/WriteIfChanged.cmake)
file(GLOB files "${GAMES}/*.game" "${GAMES}/prizes.*")
list(SORT files)
set(body "// Written by cmake/EmbedGames.cmake from data/games.\n")
string(APPEND body "#include \"games/GameCatalog.h\"\n\nnamespace tarvik {\n\n")
string(APPEND body "const std::vector<BuiltInGameFile>& builtInGameFiles() {\n")
string(APPEND body "    static const std::vector<BuiltInGameFile> files = {\n")
foreach(path IN LISTS files)
  get_filename_component(name "${path}" NAME)
  file(READ "${path}" text)
  string(APPEND body "        {\"${name}\", R\"tarvik_game(${text})tarvik_game\"},\n")
endforeach()
string(APPEND body "    };\n    return files;\n}\n\n} // namespace tarvik\n")
tarvik_write_if_changed("${OUTPUT}" "${body}")
