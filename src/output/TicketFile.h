#pragma once

#include "generation/Ticket.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The field texts of all twelve rows, row 1 at index 0.
using TicketTexts = std::array<RowTexts, TicketRows>;

// One ticket row as a ticket-file line (without the line end): the five main numbers and the
// Powerball, each followed by a comma, then the extra field: "3,12,19,27,33,7,".
std::string formatTicketLine(const RowTexts& row);

// Splits a line the same way: each of the first six fields is the text before the first comma
// (empty when there is no comma left, the line then stays as it is); the extra field is the rest.
RowTexts parseTicketLine(std::string_view line);

// The lines of a ticket file: one for every row whose first number field is not empty, in row
// order, with the texts exactly as they stand. Lines carry no row number.
std::vector<std::string> ticketFileLines(const TicketTexts& rows);

// The file's bytes: those lines, each ended by CR LF, in Windows-1252.
std::string encodeTicketFile(const TicketTexts& rows);

// Line k of the file goes into row k; rows past the last line are empty. A byte-order mark
// selects UTF-8 or UTF-16, otherwise the bytes are Windows-1252. Lines past the twelfth are ignored.
TicketTexts decodeTicketFile(std::string_view bytes);

// Writes the ticket file, replacing an existing one only when the new one is complete.
// Throws FileError.
void writeTicketFile(const std::filesystem::path& file, const TicketTexts& rows);

// A ticket file is twelve rows; anything far larger is not one, and is refused unread.
inline constexpr std::size_t MaxTicketFileBytes = std::size_t{1} << 20;

// Throws FileError when the file cannot be read, is not a regular file (a pipe, a device) or is
// larger than MaxTicketFileBytes.
TicketTexts readTicketFile(const std::filesystem::path& file);

// The decoded lines of a ticket file, all of them (the hand-off reads the archive copy this way).
// Throws FileError, as readTicketFile.
std::vector<std::string> readTicketFileLines(const std::filesystem::path& file);

// Rows beyond one ticket as several ticket files of 12 rows each, written in one go: the first
// file is `name` with "-1" before its extension ("20131005.vlt" gives "20131005-1.vlt"), the
// next "-2" and so on. Returns the files written. Throws FileError.
std::vector<std::filesystem::path> writeTicketFiles(const std::filesystem::path& name,
                                                    const std::vector<RowTexts>& rows);

// The name the save dialog proposes for the date of the analysis end picker: the next draw after
// it, three days later when it is a Wednesday, otherwise four, as "yyyymmdd.vlt".
std::string proposedTicketFileName(std::int32_t pickerDate);

// The archive copy is named after the picker's date plus seven days.
std::string archiveTicketFileName(std::int32_t pickerDate);

// The folder of the archive copies below the program folder (any letter case is accepted).
inline constexpr std::string_view ArchiveFolderName = "Tipps";

// Writes the archive copy into the archive folder, creating the folder when missing, and returns
// the copy's full path. An existing copy of that name is replaced. Throws FileError.
std::filesystem::path writeArchiveCopy(const std::filesystem::path& programFolder, std::int32_t pickerDate,
                                       const TicketTexts& rows);

} // namespace tarvik
