# cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DHEADER=<header> -DFUNCTION=<name> -P EmbedText.cmake
# Writes a data file of the program into a C++ source as one raw literal, returned by
# `std::string_view tarvik::<name>()` (declared in <header>).
include(${CMAKE_CURRENT_LIST_DIR}/WriteIfChanged.cmake)
file(READ "${INPUT}" text)
get_filename_component(name "${INPUT}" NAME)
set(body "// Written by cmake/EmbedText.cmake from ${name}.\n#include \"${HEADER}\"\n\nnamespace tarvik {\n\n")
string(APPEND body "std::string_view ${FUNCTION}() {\n    return R\"tarvik_text(${text})tarvik_text\";\n}\n\n")
string(APPEND body "} // namespace tarvik\n")
tarvik_write_if_changed("${OUTPUT}" "${body}")
