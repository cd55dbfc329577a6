#pragma once

#include "output/TicketFile.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvik {

class MessageTable;

// The sheet's file in the program folder.
inline constexpr std::string_view TicketSheetFileName = "Tipp.txt";

// A printed row with a field that is not a whole number: the sheet is not written.
class SheetRowError : public std::runtime_error {
  public:
    // The message in the table's language (entries 83 to 85).
    SheetRowError(int row, int field, const MessageTable& messages);
    int row() const noexcept { return row_; }     // 1..12
    int field() const noexcept { return field_; } // 1..5 main numbers, 6 the Powerball

  private:
    int row_;
    int field_;
};

// The date the title names: the game's next draw after the shown draw, the Thursday after its day
// (its time of day kept).
double nextDrawDate(double shownDrawDate);

// "dd.mm.yyyy", followed by " hh:nn:ss" only when the date carries a time of day.
std::string formatSheetDate(double date);

// The sheet's lines: the title (entry 28, a blank, the date), a rule of 46 tildes, an empty line,
// then one line per row whose first number field is not empty, e.g.
// " 1. Tipp:  3   12   19   27   33   PowerBall:  7". Throws SheetRowError for a printed row with a
// field that is not a whole number (an empty one included).
std::vector<std::string> composeTicketSheet(const TicketTexts& rows, double nextDraw,
                                            const MessageTable& messages);

// The file's bytes: UTF-8 with a byte-order mark, every line ended by CR LF.
std::string encodeTicketSheet(const std::vector<std::string>& lines);

// Writes the sheet, replacing an earlier one only when the new one is complete. Throws FileError.
void writeTicketSheet(const std::filesystem::path& file, const std::vector<std::string>& lines);

} // namespace tarvik
