#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// A message file as the program ships it (data/land/Power_<code>.txt.meld), built into the program.
struct ShippedMessageFile {
    const char* code; // the language's short name ("en")
    std::string_view bytes;
};

// The shipped message files of every language (written at build time).
const std::vector<ShippedMessageFile>& shippedMessageFiles();

// The entries of the message file the program ships for the language with this short name, or
// none for a language it ships none for.
const std::vector<std::string>& shippedMessages(std::string_view code);

} // namespace tarvik
