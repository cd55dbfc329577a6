/*
 * Converts a ticket's twelve rows to and from the ticket-file format and writes and reads such
 * files. formatTicketLine and parseTicketLine are the line codec; encodeTicketFile and
 * decodeTicketFile add the CR LF line ends and the text coding on top of them; writeTicketFile and
 * readTicketFile wrap those in writeFileReplacing and readBoundedFile. writeTicketFiles splits a
 * longer list of rows into numbered files, and the name functions derive file names from a date
 * serial.
 */
#include "output/TicketFile.h"

#include "draws/DrawDate.h"
#include "i18n/TextCodec.h"
#include "output/FileAccess.h"

namespace tarvik {

namespace {

constexpr int Wednesday = 3;

} // namespace

std::string formatTicketLine(const RowTexts& row) {
    std::string line;
    for (std::size_t i = 0; i < 6; ++i)
        line += row[i] + ",";
    return line + row[6];
}

RowTexts parseTicketLine(std::string_view line) {
    RowTexts row;
    for (std::size_t i = 0; i < 6; ++i) {
        // With no comma left, field i stays empty, and so do all later ones, since the line no
        // longer changes: "3,12" gives field 1 "3", fields 2 to 6 empty and the extra field "12".
        const auto comma = line.find(',');
        if (comma == std::string_view::npos) continue; // empty field, nothing dropped
        row[i] = std::string(line.substr(0, comma));
        line.remove_prefix(comma + 1);
    }
    row[6] = std::string(line);
    return row;
}

std::vector<std::string> ticketFileLines(const TicketTexts& rows) {
    std::vector<std::string> lines;
    for (const RowTexts& row : rows)
        if (!row[0].empty()) lines.push_back(formatTicketLine(row));
    return lines;
}

std::string encodeTicketFile(const TicketTexts& rows) {
    std::string text;
    for (const std::string& line : ticketFileLines(rows))
        text += line + "\r\n";
    // The text is put together first and converted to Windows-1252 as a whole.
    return text::toWindows1252(text);
}

TicketTexts decodeTicketFile(std::string_view bytes) {
    const std::vector<std::string> lines = text::splitLines(text::decodeFile(bytes));
    TicketTexts rows;
    // The bound on both sizes makes lines past the twelfth drop out, while rows without a line
    // keep their default empty texts.
    for (std::size_t k = 0; k < rows.size() && k < lines.size(); ++k)
        rows[k] = parseTicketLine(lines[k]);
    return rows;
}

void writeTicketFile(const std::filesystem::path& file, const TicketTexts& rows) {
    writeFileReplacing(file, encodeTicketFile(rows));
}

TicketTexts readTicketFile(const std::filesystem::path& file) {
    return decodeTicketFile(readBoundedFile(file, MaxTicketFileBytes));
}

std::vector<std::string> readTicketFileLines(const std::filesystem::path& file) {
    return text::splitLines(text::decodeFile(readBoundedFile(file, MaxTicketFileBytes)));
}

std::vector<std::filesystem::path> writeTicketFiles(const std::filesystem::path& name,
                                                    const std::vector<RowTexts>& rows) {
    std::vector<std::filesystem::path> files;
    // Steps of twelve rows: 30 rows give three files with 12, 12 and 6 rows. The last file's six
    // unfilled rows are empty, so ticketFileLines leaves them out. No rows write no file and
    // return an empty list.
    for (std::size_t first = 0; first < rows.size(); first += TicketRows) {
        TicketTexts ticket; // every text empty
        for (std::size_t k = 0; k < TicketRows && first + k < rows.size(); ++k)
            ticket[k] = rows[first + k];
        // "out/20131005.vlt" as the second file becomes "out/20131005-2.vlt"; files.size() + 1
        // numbers the files from 1.
        std::filesystem::path numbered = name.stem();
        numbered += "-" + std::to_string(files.size() + 1);
        numbered += name.extension();
        std::filesystem::path file = name.parent_path() / numbered;
        // Each file is written before the next one is built, so when a write throws, the files
        // already written stay in place.
        writeTicketFile(file, ticket);
        files.push_back(std::move(file));
    }
    return files;
}

std::string proposedTicketFileName(std::int32_t pickerDate) {
    // A picker date on a Wednesday gets three days added, any other day four.
    const int offset = weekdayOfSerial(pickerDate) == Wednesday ? 3 : 4;
    return compactDate(pickerDate + offset) + ".vlt";
}

std::string archiveTicketFileName(std::int32_t pickerDate) {
    return compactDate(pickerDate + 7) + ".vlt";
}

std::filesystem::path writeArchiveCopy(const std::filesystem::path& programFolder, std::int32_t pickerDate,
                                       const TicketTexts& rows) {
    const std::filesystem::path file =
        ensureChildFolder(programFolder, ArchiveFolderName) / archiveTicketFileName(pickerDate);
    writeTicketFile(file, rows);
    return file;
}

} // namespace tarvik
