# cmake -DLAND=<data/land> -DOUTPUT=<file.cpp> -DCODES=de,en,... -P EmbedMessages.cmake
# Writes the shipped message files of the languages into a C++ source, one raw literal each, so
# that the program knows every language's texts even where a message file is short.
include(${CMAKE_CURRENT_LIST_DIR}/WriteIfChanged.cmake)
set(body "// Written by cmake/EmbedMessages.cmake from data/land/Power_*.txt.meld.\n")
string(APPEND body "#include \"i18n/ShippedMessages.h\"\n\nnamespace tarvik {\n\n")
string(APPEND body "const std::vector<ShippedMessageFile>& shippedMessageFiles() {\n")
string(APPEND body "    static const std::vector<ShippedMessageFile> files = {\n")
string(REPLACE "," ";" CODES "${CODES}")
foreach(code IN LISTS CODES)
  file(READ "${LAND}/Power_${code}.txt.meld" text)
  string(APPEND body "        {\"${code}\", R\"tarvik_meld(${text})tarvik_meld\"},\n")
endforeach()
string(APPEND body "    };\n    return files;\n}\n\n} // namespace tarvik\n")
tarvik_write_if_changed("${OUTPUT}" "${body}")
