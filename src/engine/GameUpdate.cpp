// The update of a game from its results address: one request, the answer read as a result file,
// the new draws stored all together or not at all.
#include "engine/GameUpdate.h"

#include "engine/DrawUpdate.h"
#include "games/GameHistory.h"
#include "i18n/Formats.h"

#include <cctype>

namespace tarvik {
namespace {

bool isWebAddress(const std::string& address) {
    const auto startsWith = [&address](std::string_view scheme) {
        if (address.size() <= scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (static_cast<char>(std::tolower(static_cast<unsigned char>(address[i]))) != scheme[i])
                return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// Every failure text names the address and, when a proxy is set, the host and port as the user
// typed them, even if that port is the one being refused.
GameUpdateFailure failure(const GameUpdateInput& input, std::string cause) {
    GameUpdateFailure failed;
    failed.address = input.address;
    failed.text = "Cannot fetch \"" + input.address + "\": " + std::move(cause);
    if (!input.proxyHost.empty()) {
        failed.proxy = input.proxyHost + ":" + input.proxyPort;
        failed.text += " (through the proxy \"" + failed.proxy + "\")";
    }
    return failed;
}

// The request, or why it cannot be made.
std::optional<GameUpdateFailure> prepare(const Game& game, const GameUpdateInput& input,
                                         HttpRequest& request) {
    // The checks run in order: the original game, then a missing address, then the scheme, then
    // the proxy port; only the first that fails is reported, and these early refusals carry
    // nothing but the text.
    if (game.isOriginal())
        return GameUpdateFailure{
            {}, {}, {}, {}, game.id + " is updated from the draw server, not from a results address"};
    if (input.address.empty())
        return GameUpdateFailure{{},
                                 {},
                                 {},
                                 {},
                                 "no results address set for " + game.id +
                                     ": give the address of a result file with --server URL, or read a "
                                     "downloaded file with import-csv FILE"};
    if (!isWebAddress(input.address))
        return failure(input, "a results address begins with http:// or https://");
    request.url = input.address;
    request.proxyHost = input.proxyHost;
    if (!request.proxyHost.empty()) {
        // The port is checked here, before any request: "8080" gives 8080, while "0", "70000" or a
        // word is refused, in the chosen language when a message table is given.
        const auto port = formats::parseWholeNumber(input.proxyPort);
        if (!port || *port < 1 || *port > 65535) {
            if (input.messages)
                return failure(input, input.messages->Get(Msg::ProxyPortBefore) + "\"" + input.proxyPort +
                                          "\"" + input.messages->Get(Msg::ProxyPortInvalid));
            return failure(input, "the proxy port \"" + input.proxyPort + "\" is not a port from 1 to 65535");
        }
        request.proxyPort = *port;
    }
    // Accepts CSV or plain text and falls back to any type, since result files are read from the
    // body whatever type the server gives them.
    request.headers = {{"Accept", "text/csv, text/plain, */*"}, {"User-Agent", "Tarvik"}};
    request.timeoutMs = input.timeoutMs;
    request.deadlineMs = input.deadlineMs;
    request.maxRedirects = 15;
    // The body limit matches the file size the refusal below reports, so a longer answer ends as
    // BodyTooLarge.
    request.maxBodyBytes = MaxResultFileBytes;
    request.cancelled = input.cancelled;
    return std::nullopt;
}

// Why the response cannot be read as a result file, or nothing.
std::optional<GameUpdateFailure> refusedAnswer(const GameUpdateInput& input, const HttpResponse& response) {
    // With no answer the client's failure is kept in `cause`; the size limit is shown in whole
    // MiB, rounded down by the shift.
    if (!response) {
        const HttpFailure& cause = response.error();
        GameUpdateFailure failed =
            failure(input, cause.kind == HttpFailureKind::BodyTooLarge
                               ? "the answer is longer than " + std::to_string(MaxResultFileBytes >> 20) +
                                     " MiB (" + cause.text + ")"
                           : input.messages ? httpFailureText(cause, *input.messages)
                                            : cause.text);
        failed.cause = cause;
        return failed;
    }
    // Any status but 200 is refused, other 2xx codes included, and its status line is kept.
    if (response->status != 200) {
        GameUpdateFailure failed = failure(input, "the server answered \"" + response->statusLine + "\"");
        failed.statusLine = response->statusLine;
        return failed;
    }
    return std::nullopt;
}

} // namespace

GameUpdateResult updateGameDraws(const std::filesystem::path& folder, const Game& game,
                                 const GameUpdateInput& input, HttpClient& http) {
    GameUpdateResult result;
    HttpRequest request;
    // Assigning inside the condition returns at the first failure; otherwise `failure` stays
    // empty.
    if ((result.failure = prepare(game, input, request))) return result;
    const HttpResponse response = http.get(request);
    if ((result.failure = refusedAnswer(input, response))) return result;
    ResultImportOptions options;
    // A `today` of 0 leaves the import's own latest date.
    if (input.today > 0) options.latestDate = input.today;
    result.import = parseResultFile(game, response->body, options);
    // The counts are filled even when the callback returns nothing and the file stays unchanged,
    // so a caller sees what would have been added.
    modifyGameHistory(folder, game, [&](const GameDrawList& stored) -> std::optional<GameDrawList> {
        GameMerge merge = mergeGameDraws(stored, result.import);
        result.added = merge.added;
        result.alreadyPresent = merge.alreadyPresent;
        result.conflicts = std::move(merge.conflicts);
        // All or nothing: a refused line, a conflict or no new draw leaves the stored history
        // untouched.
        if (result.import.refusedCount > 0 || !result.conflicts.empty() || result.added == 0)
            return std::nullopt;
        result.stored = true;
        return std::move(merge.merged);
    });
    return result;
}

} // namespace tarvik
