/*
 * Builds the draw server's request address for a day and turns one line of its answer into a draw
 * record. The line functions are used in turn: parseDrawLine gives seven numbers,
 * drawLineRejection tells whether they may be stored, and drawFromLine builds the record from the
 * one stored before.
 */
#include "draws/DrawServer.h"

#include "draws/DrawDate.h"
#include "draws/TextFields.h"

namespace tarvik {

std::string drawRequestUrl(std::string_view server, std::int32_t day) {
    // Every trailing slash goes, so "host/" and "host//" both give "host/zahlen/..." with a single
    // slash.
    while (!server.empty() && server.back() == '/')
        server.remove_suffix(1);
    return std::string(server) + "/zahlen/powerball.asp?Programm=Tarvik&Datum=" + compactDate(day);
}

std::optional<std::array<std::int32_t, 7>> parseDrawLine(std::string_view line) {
    std::array<std::int32_t, 7> fields{};
    for (std::size_t i = 0; i < 7; ++i) {
        std::string_view field;
        // The first six fields end at a comma; a missing comma gives an empty field, which
        // parseWholeNumber refuses. The seventh takes the rest, so a seventh comma also makes the
        // line fail.
        if (i < 6) {
            const auto comma = line.find(',');
            field = comma == std::string_view::npos ? std::string_view() : line.substr(0, comma);
            line = comma == std::string_view::npos ? line : line.substr(comma + 1);
        } else {
            field = line;
        }
        const auto value = parseWholeNumber(trimBlanksAndControls(field));
        if (!value) return std::nullopt;
        fields[i] = *value;
    }
    return fields;
}

std::optional<CsvRejection> drawLineRejection(const std::array<std::int32_t, 7>& line) {
    const auto notANumber = [](std::int32_t value) {
        return csvRejection(0, CsvRejectionKind::NotANumber, {"\"" + std::to_string(value) + "\""});
    };
    for (std::size_t i = 0; i < 6; ++i)
        if (line[i] < 1 || line[i] > 45) return notANumber(line[i]);
    if (line[6] < 0 || line[6] > 255) return notANumber(line[6]);
    // Only the five main numbers must differ; the Powerball may equal one of them.
    for (std::size_t i = 0; i < 5; ++i)
        for (std::size_t j = i + 1; j < 5; ++j)
            if (line[i] == line[j]) return csvRejection(0, CsvRejectionKind::NotDistinct);
    return std::nullopt;
}

TDrawRecord drawFromLine(const TDrawRecord& previous, std::int32_t day,
                         const std::array<std::int32_t, 7>& line) {
    const auto byte = [](std::int32_t value) { return static_cast<std::uint8_t>(value & 0xFF); };
    TDrawRecord record = previous;
    record.Date = day;
    for (int p = 1; p <= 5; ++p)
        record.setNumber(p, byte(line[static_cast<std::size_t>(p - 1)]));
    record.setNumber(6, 0);
    record.setNumber(7, byte(line[5]));
    record.setNumber(8, byte(line[6]));
    return record;
}

} // namespace tarvik
