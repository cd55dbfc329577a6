#pragma once

#include <cstddef>
#include <cstdint>

// The readers of outside input, one entry per fuzz target. Each takes any bytes and must neither
// crash, hang nor show undefined behaviour; the ordinary tests run the kept inputs through them.
namespace tarvik::fuzz {

int csvReader(const std::uint8_t* data, std::size_t size);
int drawFileReader(const std::uint8_t* data, std::size_t size);
int languageFileReader(const std::uint8_t* data, std::size_t size);
int textCodec(const std::uint8_t* data, std::size_t size);
int clickScript(const std::uint8_t* data, std::size_t size);
int ticketLine(const std::uint8_t* data, std::size_t size);
int gameHistoryReader(const std::uint8_t* data, std::size_t size);
int gameFileReader(const std::uint8_t* data, std::size_t size);
int resultFileReader(const std::uint8_t* data, std::size_t size);
int settingsFileReader(const std::uint8_t* data, std::size_t size);
int ledgerReader(const std::uint8_t* data, std::size_t size);
int httpAnswer(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name; // also the folder of its seeds and regression inputs
    int (*run)(const std::uint8_t*, std::size_t);
};
inline constexpr Target Targets[] = {
    {"csv_reader", csvReader},
    {"draw_file_reader", drawFileReader},
    {"language_file_reader", languageFileReader},
    {"text_codec", textCodec},
    {"click_script", clickScript},
    {"ticket_line", ticketLine},
    {"game_history_reader", gameHistoryReader},
    {"game_file_reader", gameFileReader},
    {"result_file_reader", resultFileReader},
    {"settings_file_reader", settingsFileReader},
    {"ledger_reader", ledgerReader},
    {"http_answer", httpAnswer},
};

} // namespace tarvik::fuzz
