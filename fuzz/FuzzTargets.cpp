#include "FuzzTargets.h"

#include "cli/SettingsFile.h"
#include "draws/DrawCheck.h"
#include "draws/DrawCsv.h"
#include "draws/DrawDate.h"
#include "draws/DrawFile.h"
#include "draws/FileError.h"
#include "games/GameCatalog.h"
#include "games/GameHistory.h"
#include "games/GameImport.h"
#include "games/Ledger.h"
#include "games/PrizeTable.h"
#include "i18n/LanguageFile.h"
#include "i18n/MessageTable.h"
#include "i18n/TextCodec.h"
#include "output/TicketFile.h"
#include "platform/HttpWire.h"
#include "submission/ClickScript.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>

namespace tarvik::fuzz {
namespace {

std::string_view bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Splits the input at the first NUL byte: two inputs from one.
std::pair<std::string_view, std::string_view> halves(std::string_view all) {
    const auto nul = all.find('\0');
    if (nul == std::string_view::npos) return {all, {}};
    return {all.substr(0, nul), all.substr(nul + 1)};
}

} // namespace

int csvReader(const std::uint8_t* data, std::size_t size) {
    const auto [stored, incoming] = halves(bytes(data, size));
    const std::int32_t today = serialFromCivil({2026, 12, 12});
    const CsvParseResult old = parseDrawCsv(stored, today);
    const CsvImport import = importDrawCsv(old.draws, incoming, today);
    if (import.rejected.size() > MaxKeptRejections || import.rejected.size() > import.rejectedCount)
        __builtin_trap();
    std::ostringstream out;
    writeDrawCsv(out, import.merge.merged);
    // What was written reads back as the same draws.
    if (parseDrawCsv(out.str(), today).draws.size() != import.merge.merged.size()) __builtin_trap();
    return 0;
}

int drawFileReader(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tarvik-fuzz-" + std::to_string(::getpid()) + ".dat");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    DrawList records;
    try {
        records = drawfile::readAll(file);
    } catch (const FileError&) {
        return 0;
    }
    if (records.size() != size / TDrawRecord::Size) __builtin_trap();
    const std::int32_t today = serialFromCivil({2026, 12, 12});
    findDrawProblem(records, today);
    const DrawList repaired = repairedDraws(records, today);
    if (findDrawProblem(repaired, today)) __builtin_trap();
    for (const TDrawRecord& r : records) {
        const std::int32_t day = wholeDay(r.Date);
        (void)formatIsoDate(day);
        (void)weekdayOfSerial(day);
        (void)civilFromSerial(day);
    }
    std::ostringstream csv;
    writeDrawCsv(csv, records);
    return 0;
}

int languageFileReader(const std::uint8_t* data, std::size_t size) {
    const auto [index, language] = halves(bytes(data, size));
    const auto indexLines = readTextFileLines(index);
    const auto languageLines = readTextFileLines(language);
    std::vector<LanguageComponent> components = {{"Form1", "BitBtn4"},
                                                 {"Form1", "Label29"},
                                                 {"Form3", "Label1"},
                                                 {"VKSForm", "Button1"},
                                                 {"Form1", "Edit42"}};
    const auto texts = matchLanguageRecords(indexLines, languageLines, components);
    if (texts.size() != components.size()) __builtin_trap();
    MessageTable messages;
    messages.Replace(languageLines);
    for (std::size_t i = 0; i < 100; ++i)
        (void)messages.at(i);
    return 0;
}

int textCodec(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = bytes(data, size);
    const std::string decoded = text::decodeFile(input);
    (void)text::splitLines(decoded);
    const std::string latin = text::fromWindows1252(input);
    // Every Windows-1252 text survives the way there and back.
    if (text::fromWindows1252(text::toWindows1252(latin)) != latin) __builtin_trap();
    (void)text::toWindows1252(input);
    return 0;
}

int clickScript(const std::uint8_t* data, std::size_t size) {
    const auto [script, archive] = halves(bytes(data, size));
    if (script.size() > 4096 || archive.size() > 4096) return 0;
    std::vector<std::string> lines;
    for (const auto& line : text::splitLines(archive))
        lines.push_back(line);
    std::string filled;
    try {
        filled = fillClickScript(std::string(script), lines, {true, false, true}, "/tmp/x.vlt");
    } catch (const std::length_error&) {
        return 0; // placeholders inside the archive lines multiplied up to the limit
    }
    if (filled.size() > std::max(MaxFilledScriptSize, script.size())) __builtin_trap();
    (void)encodeFilledScript(filled);
    return 0;
}

int ticketLine(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = bytes(data, size);
    const RowTexts row = parseTicketLine(input);
    // A line that formats the row again splits the same way.
    if (parseTicketLine(formatTicketLine(row)) != row) __builtin_trap();
    (void)decodeTicketFile(input);
    return 0;
}

int gameHistoryReader(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = bytes(data, size);
    for (const Game& game : builtInGames()) {
        if (game.isOriginal()) continue;
        GameDrawList draws;
        try {
            draws = decodeGameHistory(game, input, "fuzz.draws");
        } catch (const FileError&) {
            continue;
        }
        // What was read is written and read back as the same draws.
        if (decodeGameHistory(game, encodeGameHistory(game, draws), "again.draws") != draws) __builtin_trap();
        for (const GameDraw& draw : draws)
            (void)gameDrawText(draw);
    }
    return 0;
}

int gameFileReader(const std::uint8_t* data, std::size_t size) {
    const GameFileParse parse = parseGameFile(bytes(data, size), "fuzz.game");
    if (parse.game.has_value() == parse.problem.has_value()) __builtin_trap();
    if (parse.game && gameProblem(*parse.game)) __builtin_trap();
    if (parse.problem) (void)parse.problem->message();
    return 0;
}

int resultFileReader(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = bytes(data, size);
    for (const char* id : {"us-powerball", "us-mega-millions", "uk-lotto", "de-lotto", "au-oz-lotto"}) {
        const Game* game = &builtInGame(id);
        const ResultImport result = parseResultFile(*game, input);
        // Every accepted draw is a sound draw of the game, in date order, and the counts agree.
        if (result.draws.size() != result.drawLines.size()) __builtin_trap();
        if (result.refused.size() > result.refusedCount) __builtin_trap();
        for (std::size_t i = 0; i < result.draws.size(); ++i) {
            if (gameDrawProblem(*game, result.draws[i])) __builtin_trap();
            if (i > 0 && result.draws[i - 1].date > result.draws[i].date) __builtin_trap();
        }
        const GameMerge merge = mergeGameDraws({}, result);
        if (merge.added + merge.alreadyPresent + merge.conflicts.size() != result.draws.size())
            __builtin_trap();
        (void)resultPreview(result);
    }
    return 0;
}

// The settings store as the command line reads it: any file gives keys and values, never a crash,
// and a value of another type is never decoded.
int settingsFileReader(const std::uint8_t* data, std::size_t size) {
    for (const auto& [key, value] : cli::parseSettingsText(bytes(data, size))) {
        if (key.empty()) __builtin_trap();
        if (value.kind == cli::StoredValue::Kind::Other && !value.text.empty()) __builtin_trap();
    }
    return 0;
}

// A ledger and a prizes file of every built-in game: refused with a FileError or read; a ledger read
// is written and read back as the same text.
int ledgerReader(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = bytes(data, size);
    for (const Game& game : builtInGames()) {
        PrizeTable table = builtInPrizeTable(game, game.newestEra()).value_or(PrizeTable{});
        try {
            applyPrizeFile(game.newestEra(), input, "fuzz.prizes", table, game.isOriginal());
        } catch (const FileError&) {
        }
        try {
            const std::string text = encodeLedger(game, decodeLedger(game, input, "fuzz.ledger"));
            if (encodeLedger(game, decodeLedger(game, text, "again.ledger")) != text) __builtin_trap();
        } catch (const FileError&) {
        }
    }
    return 0;
}

// An answer from a web server, read whole and in two pieces split where its first byte says, then
// the connection ends: both ways judge it alike, a whole answer's body keeps within the limit, and a
// failed one keeps nothing.
int httpAnswer(const std::uint8_t* data, std::size_t size) {
    using namespace platform::wire;
    const std::string_view input = bytes(data, size);
    const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
    ResponseReader whole(4096), pieces(4096);
    whole.feed(input);
    pieces.feed(input.substr(0, split));
    pieces.feed(input.substr(split));
    if (whole.close() != pieces.close() || whole.fault() != pieces.fault() || whole.body() != pieces.body())
        __builtin_trap();
    if (whole.body().size() > 4096 || (whole.state() == ReadState::Failed && !whole.body().empty()))
        __builtin_trap();
    return 0;
}

} // namespace tarvik::fuzz
