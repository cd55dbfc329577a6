#include "output/PrintDocument.h"

#include "i18n/Formats.h"
#include "i18n/MessageTable.h"
#include "i18n/TextCodec.h"
#include "output/TicketSheet.h"

#include <algorithm>
#include <numeric>

namespace tarvik {
namespace {

// The code point of the UTF-8 sequence at `at`, and where the next one starts.
char32_t codePointAt(const std::string& text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t c = more == 0 ? lead : lead & (0x3F >> more);
    for (int i = 0; i < more && at < text.size(); ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    return c;
}

// The columns a text takes in a fixed-width font: Chinese characters two, the marks that join the
// letter before them (Devanagari vowel signs, accents) none, every other character one.
std::size_t displayWidth(const std::string& text) {
    std::size_t width = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = codePointAt(text, at);
        const bool joining = (c >= 0x300 && c <= 0x36F) || (c >= 0x900 && c <= 0x903) ||
                             (c >= 0x93A && c <= 0x94F && c != 0x93D) || (c >= 0x951 && c <= 0x957) ||
                             c == 0x962 || c == 0x963 || c == 0x200C || c == 0x200D;
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
        width += joining ? 0 : wide ? 2 : 1;
    }
    return width;
}

std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    for (std::size_t start = 0;;) {
        const auto tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return cells;
        start = tab + 1;
    }
}

constexpr std::size_t TabWidth = 8; // the reports are written for tabs at every eighth column
constexpr std::size_t ColumnGap = 2;

// The tab stop each cell of a line starts at, as a tab puts it: on to the next multiple of eight.
std::vector<std::size_t> tabStops(const std::vector<std::string>& cells) {
    std::vector<std::size_t> stops;
    std::size_t column = 0;
    for (const auto& cell : cells) {
        stops.push_back(column / TabWidth);
        column = (column + displayWidth(cell)) / TabWidth * TabWidth + TabWidth;
    }
    return stops;
}

// Consecutive lines with tabs, their columns lined up. The lines with the most cells are the table:
// their n-th cell stands at the n-th stop. A line with fewer cells (a heading over several columns)
// keeps the stops its tabs give it, and its last text stands over the table's last column even where
// it runs past the stop it had in the language the report was written in. Each stop lies at least
// eight columns after the one before and leaves a gap of two blanks after every cell before it.
std::vector<std::string> alignBlock(const std::vector<std::string>& block) {
    std::vector<std::vector<std::string>> cells;
    std::size_t fullest = 0;
    for (const auto& line : block) {
        cells.push_back(cellsOf(line));
        fullest = std::max(fullest, cells.back().size());
    }
    std::vector<std::vector<std::size_t>> stops;
    std::size_t last = fullest - 1;
    for (const auto& line : cells) {
        std::vector<std::size_t> at(line.size());
        std::iota(at.begin(), at.end(), std::size_t{0});
        if (line.size() < fullest) {
            at = tabStops(line);
            if (at.back() > fullest - 1 && (at.size() < 2 || at[at.size() - 2] < fullest - 1))
                at.back() = fullest - 1;
        }
        last = std::max(last, at.back());
        stops.push_back(std::move(at));
    }
    std::vector<std::size_t> at(last + 1, 0);
    for (std::size_t k = 1; k <= last; ++k) {
        at[k] = at[k - 1] + TabWidth;
        for (std::size_t l = 0; l < cells.size(); ++l)
            for (std::size_t i = 0; i + 1 < cells[l].size(); ++i)
                if (stops[l][i + 1] == k)
                    at[k] = std::max(at[k], at[stops[l][i]] + displayWidth(cells[l][i]) + ColumnGap);
    }
    std::vector<std::string> aligned;
    for (std::size_t l = 0; l < cells.size(); ++l) {
        std::string out;
        std::size_t column = 0;
        for (std::size_t i = 0; i < cells[l].size(); ++i) {
            out.append(at[stops[l][i]] - column, ' ');
            out += cells[l][i];
            column = at[stops[l][i]] + displayWidth(cells[l][i]);
        }
        aligned.push_back(out);
    }
    return aligned;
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
    for (std::size_t i = 1; i < reportLines.size();) {
        std::size_t end = i;
        while (end < reportLines.size() && reportLines[end].find('\t') != std::string::npos)
            ++end;
        if (end == i) {
            page.lines.push_back(reportLines[i++]);
            continue;
        }
        const auto block = alignBlock({reportLines.begin() + static_cast<std::ptrdiff_t>(i),
                                       reportLines.begin() + static_cast<std::ptrdiff_t>(end)});
        page.lines.insert(page.lines.end(), block.begin(), block.end());
        i = end;
    }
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
