#pragma once

#include "i18n/MessageTable.h"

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

// The English texts as the program ships them, whatever files the program folder holds: the
// command line's reports without --language read the same whichever folder they run in.
const MessageTable& englishMessages();

} // namespace tarvik
