#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tarvik {

// The indexed run-time texts that commands compose their messages from (UTF-8). The defaults are
// German; a language's message file replaces the whole table.
class MessageTable {
  public:
    static constexpr std::size_t DefaultCount = 86;
    static constexpr std::size_t MaxEntryLength = 4096; // characters

    MessageTable();

    // The entry at the index, cut to MaxEntryLength characters; the empty text beyond the end.
    std::string Get(std::size_t index) const;

    void Replace(std::vector<std::string> lines);

    std::size_t size() const { return lines_.size(); }

    static const std::vector<std::string>& defaults();

  private:
    std::vector<std::string> lines_;
};

} // namespace tarvik
