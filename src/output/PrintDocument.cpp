#include "output/PrintDocument.h"

#include "i18n/Formats.h"
#include "i18n/MessageTable.h"
#include "i18n/TextCodec.h"
#include "output/TicketSheet.h"

namespace tarvik {
namespace {

// Tabs to the next multiple of eight characters (counted as UTF-8 characters).
std::string expandTabs(const std::string& line) {
    std::string out;
    std::size_t column = 0;
    for (const char c : line) {
        if (c == '\t') {
            const std::size_t next = (column / 8 + 1) * 8;
            out.append(next - column, ' ');
            column = next;
            continue;
        }
        out += c;
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;
    }
    return out;
}

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

PrintDocument ticketSheetDocument(const TicketTexts& rows, double nextDraw,
                                  std::optional<std::int32_t> luckyNumber, const MessageTable& messages) {
    // The text sheet decides which rows print and rejects a row with a bad field.
    composeTicketSheet(rows, nextDraw, messages);
    PrintDocument page;
    page.title = trimmed(messages.Get(Msg::SheetTitle)) + " " + formatSheetDate(nextDraw);
    page.columns = {messages.Get(Msg::Row), "1", "2", "3", "4", "5", "PowerBall"};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r][0].empty()) continue;
        std::vector<std::string> cells = {std::to_string(r + 1) + "."};
        for (std::size_t i = 0; i < 6; ++i)
            cells.push_back(std::to_string(*formats::parseWholeNumber(rows[r][i])));
        page.rows.push_back(std::move(cells));
    }
    if (luckyNumber)
        page.notes.push_back(trimmed(messages.Get(Msg::LuckyNumberSetBefore)) + ": " +
                             std::to_string(*luckyNumber));
    return page;
}

PrintDocument reportDocument(const std::vector<std::string>& reportLines) {
    PrintDocument page;
    if (reportLines.empty()) return page;
    page.title = reportLines.front();
    for (std::size_t i = 1; i < reportLines.size(); ++i)
        page.lines.push_back(expandTabs(reportLines[i]));
    while (!page.lines.empty() && trimmed(page.lines.front()).empty())
        page.lines.erase(page.lines.begin());
    return page;
}

std::string reportText(const std::vector<std::string>& reportLines) {
    std::string text(text::Utf8Bom);
    for (const auto& line : reportLines)
        text += line + "\r\n";
    return text;
}

} // namespace tarvik
