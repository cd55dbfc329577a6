#pragma once

#include "engine/HttpPort.h"
#include "games/Game.h"
#include "games/GameImport.h"
#include "i18n/MessageTable.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The update of a game other than the original one: its results address answers a result file in
// one of the layouts the import reads, and the draws the game's file lacks are stored.
namespace tarvik {

// Everything an update works with, given explicitly.
struct GameUpdateInput {
    std::string address;    // the game's results address (http: or https:); empty: none set
    std::string proxyHost;  // empty: a direct connection
    std::string proxyPort;  // as the user typed it; checked before the request
    int timeoutMs = 5000;   // without a byte for this long the request ends
    int deadlineMs = 20000; // the request, redirects included, ends within this time
    std::int32_t today = 0; // draws after this day are refused; 0: no limit
    // The texts of connection failures in the chosen language; none: the client's own words.
    const MessageTable* messages = nullptr;
    // Asked while the request waits; true aborts it (the stop control, closing the window).
    std::function<bool()> cancelled;
};

// Why nothing was fetched: no address set, an address or proxy port the request cannot use, no
// answer, or an answer other than 200. Its message names the address and the cause ("Cannot fetch
// "https://…/results.csv": the server answered "HTTP/1.1 404 Not Found"").
struct GameUpdateFailure {
    std::string address;
    std::string proxy;                // "host:port" the request went through; empty: a direct one
    std::optional<HttpFailure> cause; // the request brought no usable answer
    std::string statusLine;           // the answer was not 200: its status line
    std::string text;

    const std::string& message() const { return text; }
};

struct GameUpdateResult {
    ResultImport import;            // what the answer held (its refused lines among them)
    std::size_t added = 0;          // the answered draws the game's file lacked (stored only with `stored`)
    std::size_t alreadyPresent = 0; // the answered draws the file has already
    std::vector<ResultRefusal> conflicts; // answered draws on a stored date with another draw
    // The new draws are in the game's file: only when the answer had no refused line and no
    // conflict and held a draw the file lacked.
    bool stored = false;
    std::optional<GameUpdateFailure> failure;
};

// Fetches the game's results address once and stores the draws the game's file does not have yet,
// all of them or, when any line of the answer is refused or conflicts with a stored draw, none.
// A game file that cannot be read or written throws FileError.
GameUpdateResult updateGameDraws(const std::filesystem::path& folder, const Game& game,
                                 const GameUpdateInput& input, HttpClient& http);

} // namespace tarvik
