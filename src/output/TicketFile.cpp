#include "output/TicketFile.h"

namespace tarvik {

std::string formatTicketLine(const RowTexts& row) {
    std::string line;
    for (std::size_t i = 0; i < 6; ++i) line += row[i] + ",";
    return line + row[6];
}

RowTexts parseTicketLine(std::string_view line) {
    RowTexts row;
    for (std::size_t i = 0; i < 6; ++i) {
        const auto comma = line.find(',');
        if (comma == std::string_view::npos) continue; // empty field, nothing dropped
        row[i] = std::string(line.substr(0, comma));
        line.remove_prefix(comma + 1);
    }
    row[6] = std::string(line);
    return row;
}

} // namespace tarvik
