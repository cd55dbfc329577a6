/*
 * Reads each language's built-in message file once and keeps the entries for the rest of the run,
 * with a mutex so that several threads can ask at once. The English table is built from those
 * entries on first use.
 */
#include "i18n/ShippedMessages.h"

#include "i18n/LanguageFile.h"

#include <map>
#include <mutex>

namespace tarvik {

const std::vector<std::string>& shippedMessages(std::string_view code) {
    static std::mutex guard;
    static std::map<std::string, std::vector<std::string>, std::less<>> read;
    static const std::vector<std::string> none;
    const std::lock_guard lock(guard);
    // A std::map never moves its elements, so references handed out earlier stay valid after later
    // languages are added.
    if (const auto it = read.find(code); it != read.end()) return it->second;
    for (const ShippedMessageFile& file : shippedMessageFiles())
        if (code == file.code) return read.emplace(file.code, readTextFileLines(file.bytes)).first->second;
    return none;
}

const MessageTable& englishMessages() {
    static const MessageTable english = [] {
        MessageTable table;
        table.ReplaceKeepingMissing({}, shippedMessages("en"));
        return table;
    }();
    return english;
}

} // namespace tarvik
