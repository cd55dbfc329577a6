/*
 * Locates the click-script folder and lists its scripts, prepares what the script dialog shows,
 * and builds the server path for a chosen script. When a script is fetched, parseHttpDate turns
 * the Last-Modified text into seconds, fileModifiedTime reads the local file's time at the same
 * one-second precision, and serverCopyIsNewer compares the two. Name and date comparisons use only
 * ASCII rules, with no locale involved.
 */
#include "submission/ScriptFolder.h"

#include "draws/DrawDate.h"
#include "output/FileAccess.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace tarvik {
namespace fs = std::filesystem;

namespace {

// Lower-cases only the ASCII letters A to Z; every other byte stays as it is, so the sort key does
// not depend on the locale.
std::string foldedName(const fs::path& path) {
    std::string name = path.filename().string();
    for (char& ch : name)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return name;
}

// An empty text is not a number, so an empty part of a time such as "08::37" is rejected.
bool isDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

int toNumber(std::string_view digits) {
    int value = 0;
    for (char ch : digits)
        value = value * 10 + (ch - '0');
    return value;
}

// Month names match only in this exact spelling: "Nov" gives 11, while "nov" or "NOV" give
// nothing.
std::optional<int> monthOf(std::string_view name) {
    static constexpr std::array<std::string_view, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (std::size_t m = 0; m < months.size(); ++m)
        if (name == months[m]) return static_cast<int>(m) + 1;
    return std::nullopt;
}

// "hh:mm:ss" as seconds of the day.
std::optional<int> timeOf(std::string_view text) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
    const auto h = text.substr(0, 2), m = text.substr(3, 2), s = text.substr(6, 2);
    if (!isDigits(h) || !isDigits(m) || !isDigits(s)) return std::nullopt;
    const int hours = toNumber(h), minutes = toNumber(m), seconds = toNumber(s);
    // A leap second "60" is accepted and counted as 59, so "23:59:60" gives 86399, the last second
    // of the same day.
    if (hours > 23 || minutes > 59 || seconds > 60) return std::nullopt;
    return hours * 3600 + minutes * 60 + std::min(seconds, 59);
}

} // namespace

fs::path scriptFolder(const fs::path& programFolder) {
    return resolveChildFolder(programFolder, ScriptFolderName);
}

std::vector<fs::path> listClickScripts(const fs::path& folder) {
    std::vector<fs::path> scripts;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // The loop ends at the first read error and keeps the scripts found so far; an entry whose
    // status cannot be read counts as not regular and is skipped.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code statusError;
        if (!it->is_regular_file(statusError)) continue;
        if (endsWithIgnoringCase(it->path().filename().string(), ClickScriptExtension))
            scripts.push_back(it->path());
    }
    // Equal folded names fall back to the exact name, so "B.vks" sorts before "b.vks" and the
    // order never depends on the order the directory returns.
    std::sort(scripts.begin(), scripts.end(), [](const fs::path& a, const fs::path& b) {
        const std::string fa = foldedName(a), fb = foldedName(b);
        return fa != fb ? fa < fb : a.filename() < b.filename();
    });
    return scripts;
}

ScriptChoices prepareScriptChoices(const fs::path& programFolder, std::string_view remembered) {
    const fs::path folder = scriptFolder(programFolder);
    ScriptChoices choices;
    for (const fs::path& script : listClickScripts(folder))
        choices.scripts.push_back(script.string());
    if (!remembered.empty()) {
        choices.field = std::string(remembered);
    } else {
        // Appending an empty path adds the trailing separator, so ".../Script" becomes
        // ".../Script/".
        choices.field = (folder / "").string();
        // With scripts present, the field holds the full path of the last one in sorted order.
        if (!choices.scripts.empty()) choices.field = choices.scripts.back();
    }
    return choices;
}

std::string scriptServerPath(std::string_view scriptField) {
    const std::string name = fs::path(std::string(scriptField)).filename().string();
    std::string path = "/scripts/";
    static constexpr char Hex[] = "0123456789ABCDEF";
    // ".txt" is appended before encoding; all its characters are unreserved and pass unchanged.
    // Example: "my script.vks" yields "/scripts/my%20script.vks.txt".
    for (char ch : name + ".txt") {
        // Working on the unsigned byte keeps values of 0x80 and above positive, so byte 0xC3
        // becomes "%C3" and each byte of a multibyte character is encoded on its own.
        const auto byte = static_cast<unsigned char>(ch);
        if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' ||
            ch == '.' || ch == '_' || ch == '~') {
            path += ch;
        } else {
            path += '%';
            path += Hex[byte >> 4];
            path += Hex[byte & 0x0F];
        }
    }
    return path;
}

std::optional<std::chrono::sys_seconds> parseHttpDate(std::string_view text) {
    // "Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994":
    // apart from the weekday, each holds a month name, a time, and the day before the year.
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    // Splits on blank, comma and hyphen: "Sun, 06 Nov 1994 08:49:37 GMT" gives Sun, 06, Nov, 1994,
    // 08:49:37, GMT; runs of separators, as in "Nov  6", give no empty token.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ' || text[i] == ',' || text[i] == '-') {
            if (i > start) tokens.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // Fewer than five tokens cannot hold a weekday, day, month, year and time.
    if (tokens.size() < 5) return std::nullopt;
    std::optional<int> month, seconds;
    std::vector<std::string_view> numbers;
    for (std::size_t i = 1; i < tokens.size(); ++i) { // tokens[0] is the weekday
        const std::string_view token = tokens[i];
        // A month and a time are each taken once; a second one fails every test below and rejects
        // the text, as does any other word except a final "GMT".
        if (auto m = monthOf(token); m && !month) {
            month = m;
        } else if (auto s = timeOf(token); s && !seconds) {
            seconds = s;
        } else if (isDigits(token) && token.size() <= 4) {
            numbers.push_back(token);
        } else if (token != "GMT" || i + 1 != tokens.size()) {
            return std::nullopt;
        }
    }
    // The day must come first with at most two digits and the year second, which is the order in
    // all three forms.
    if (!month || !seconds || numbers.size() != 2 || numbers[0].size() > 2) return std::nullopt;
    int year = toNumber(numbers[1]);
    // Two-digit years below 70 count as 20xx and the rest as 19xx: "94" gives 1994, "05" gives
    // 2005.
    if (numbers[1].size() == 2)
        year += year < 70 ? 2000 : 1900;
    else if (numbers[1].size() != 4)
        return std::nullopt;
    const CivilDate date{year, *month, toNumber(numbers[0])};
    // Impossible dates such as 31 Feb are rejected here.
    if (!isValidCivil(date)) return std::nullopt;
    constexpr std::int64_t UnixEpochSerial = 25569;
    // Days counted from UnixEpochSerial, times 86400 plus the time of day, give the seconds that
    // sys_seconds counts.
    const std::int64_t days = serialFromCivil(date) - UnixEpochSerial;
    return std::chrono::sys_seconds(std::chrono::seconds(days * 86400 + *seconds));
}

std::optional<std::chrono::sys_seconds> fileModifiedTime(const fs::path& file) {
    std::error_code ec;
    const auto time = fs::last_write_time(file, ec);
    if (ec) return std::nullopt;
    // Flooring matches the HTTP date's whole seconds: a local time of 10.7 s becomes 10 s, equal
    // to a server time of 10 s, so the server copy does not count as newer.
    return std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(time));
}

bool serverCopyIsNewer(std::optional<std::chrono::sys_seconds> localModified,
                       std::optional<std::chrono::sys_seconds> serverModified) {
    return localModified && serverModified && *localModified < *serverModified;
}

} // namespace tarvik
