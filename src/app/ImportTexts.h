#pragma once

#include "draws/DrawCsv.h"
#include "games/GameImport.h"
#include "i18n/MessageTable.h"

#include <filesystem>
#include <string>

// The reasons both imports give for a refused line, and the preview's column description, in the
// language of a message table.
namespace tarvik::app {

std::string csvRejectionText(const CsvRejection& rejection, const MessageTable& messages);
std::string resultRefusalText(const ResultRefusal& refusal, const MessageTable& messages);
// "Line 4 (Ball 2): ..." or, without a column, "Line 4: ...".
std::string resultRefusalLine(const ResultRefusal& refusal, const MessageTable& messages);
std::string resultLayoutText(ResultLayout layout, const MessageTable& messages);
// "New York open data layout; date: Draw Date (month first); main numbers: ..." in the language.
std::string resultColumnsText(const ResultImport& result, const MessageTable& messages);

// The message table of the language with this index, read from the program folder's language
// files as the window reads them; the built-in German table where they are missing or unreadable.
MessageTable languageMessages(const std::filesystem::path& programFolder, int languageIndex);

} // namespace tarvik::app
