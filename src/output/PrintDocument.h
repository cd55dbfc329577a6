#pragma once

#include "output/TicketFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

class MessageTable;

// A page as the program prints it or saves it as PDF: a title, an optional line below it, a table
// whose cells line up in columns, then lines in a fixed-width font (a report's own layout) and
// plain notes. All texts UTF-8.
struct PrintDocument {
    std::string title;
    std::string subtitle;
    std::vector<std::string> columns;           // the table's header; empty: none
    std::vector<std::vector<std::string>> rows; // the table's cells
    std::vector<std::string> lines;             // fixed-width lines, tabs already expanded
    std::vector<std::string> notes;
    friend bool operator==(const PrintDocument&, const PrintDocument&) = default;
};

// The ticket sheet as a page: the sheet's title with the date it is for, a table of the printed
// rows (row, the five main numbers, the Powerball; the rows that the text sheet prints, with the
// same values) and the lucky number when one was set. Throws SheetRowError as the text sheet does.
PrintDocument ticketSheetDocument(const TicketTexts& rows, double nextDraw,
                                  std::optional<std::int32_t> luckyNumber, const MessageTable& messages);

// A report's lines as a page: the first line is the title, the rest keep their layout. Lines with
// tabs are lined up in columns with at least two blanks between them (tabs at every eighth column
// unless a text is too wide for that), Chinese characters counted as two columns.
PrintDocument reportDocument(const std::vector<std::string>& reportLines);

// A report's lines as its text file holds them: UTF-8 with a byte-order mark, each line ending in
// CR LF.
std::string reportText(const std::vector<std::string>& reportLines);

} // namespace tarvik
