/*
 * Reads game definition files of KEY = VALUE lines into Game values and builds the catalogue of
 * built-in and player games. parseGame strips a UTF-8 byte order mark and feeds each line to
 * GameFileReader, which stores the key's value in the Game being built and records the line it
 * came on; finish then checks the whole game with gameProblem and names the bonus pools. Built-in
 * files are parsed once, on the first call to builtInGames, and any fault there throws. Player
 * files found in a folder are read in file-name order, and their faults, or an id already taken,
 * are collected as problems rather than stopping the load.
 */
#include "games/GameCatalog.h"

#include "draws/DrawDate.h"
#include "draws/FileError.h"
#include "output/FileAccess.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>
#include <system_error>

namespace tarvik {
namespace {

// A game file is a few lines; anything larger is not one.
constexpr std::size_t MaxGameFileBytes = 64 * 1024;
// The id is stored in the game's draw file in a field of this size.
constexpr std::size_t MaxIdLength = 32;

constexpr std::string_view WeekdayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Strips spaces, tabs and carriage returns from both ends; text made only of these gives an empty
// view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// With the default space separator, empty words are dropped, so runs of spaces split once. With
// any other separator, empty fields are kept: "a,,b" gives three words with an empty middle one,
// which callers reject. Nothing follows a trailing separator, so "a," gives only "a"; this is why
// callers also check the last character.
std::vector<std::string_view> words(std::string_view text, char separator = ' ') {
    std::vector<std::string_view> result;
    while (!text.empty()) {
        const auto end = text.find(separator);
        const std::string_view word = trimmed(text.substr(0, end));
        if (!word.empty() || separator != ' ') result.push_back(word);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return result;
}

// Reads the matrix as eraText writes it ("6of49+1supp", "5of50+2of12", "6of49+1of0-9").
class MatrixReader {
  public:
    explicit MatrixReader(std::string_view text) : text_(text) {}

    // Reads the main part first, then any number of "+" pools. "supp" makes a main-drum pool with
    // low and high 0. Otherwise "ofM" sets high and leaves low at 1, and a following "-N" moves M
    // into low, so "1of0-9" gives low 0 and high 9. Any text left after the last pool fails the
    // whole matrix.
    std::optional<GameEra> read() {
        GameEra era;
        if (!number(era.mainCount) || !literal("of") || !number(era.mainHigh)) return std::nullopt;
        while (literal("+")) {
            BonusPool pool;
            if (!number(pool.count)) return std::nullopt;
            if (literal("supp")) {
                // The name stays empty here; nameBonusPools fills it in once the whole file is
                // read.
                pool = {"", pool.count, true, 0, 0};
            } else if (!literal("of") || !number(pool.high)) {
                return std::nullopt;
            } else if (literal("-")) {
                pool.low = pool.high;
                if (!number(pool.high)) return std::nullopt;
            }
            era.bonus.push_back(pool);
        }
        if (!text_.empty()) return std::nullopt;
        return era;
    }

  private:
    bool literal(std::string_view word) {
        if (!text_.starts_with(word)) return false;
        text_.remove_prefix(word.size());
        return true;
    }
    // Up to three digits: no matrix needs more, and no value can overflow.
    bool number(int& value) {
        // Scans up to four digits so that a fourth one is seen and rejected: "1000" fails, while
        // "007" reads as 7. Three digits always fit in an int.
        std::size_t digits = 0;
        while (digits < text_.size() && digits < 4 && text_[digits] >= '0' && text_[digits] <= '9')
            ++digits;
        if (digits == 0 || digits > 3) return false;
        std::from_chars(text_.data(), text_.data() + digits, value);
        text_.remove_prefix(digits);
        return true;
    }

    std::string_view text_;
};

// readId calls this only for player files; for built-in files builtInGames is still being
// initialised.
bool isBuiltInId(std::string_view id) {
    return std::any_of(builtInGames().begin(), builtInGames().end(),
                       [&](const Game& g) { return g.id == id; });
}

// The game file's lines, read into the game one key at a time. A built-in game's file may take a
// built-in id; a player's may not.
class GameFileReader {
  public:
    GameFileReader(const std::string& file, bool builtIn) : builtIn_(builtIn) {
        // An empty file name marks a built-in game.
        game_.file = builtIn ? "" : file;
    }

    // The fault of the line, or nothing.
    std::optional<std::string> line(std::size_t number, std::string_view text) {
        // Everything from '#' on is a comment, so a value cannot hold '#'. An empty value still
        // reaches its key's reader, which decides whether it is allowed.
        text = trimmed(text.substr(0, text.find('#')));
        if (text.empty()) return std::nullopt;
        const auto equals = text.find('=');
        if (equals == std::string_view::npos) return "a line reads KEY = VALUE";
        const std::string key(trimmed(text.substr(0, equals)));
        const std::string_view value = trimmed(text.substr(equals + 1));
        // "era" may repeat, each line adding an era; any other repeated key is a fault that names
        // the line of its first use.
        if (key != "era" && lines_.contains(key))
            return "the key \"" + key + "\" is given twice (first on line " + std::to_string(lines_[key]) +
                   ")";
        // emplace keeps the first line of a key, so lines_["era"] stays at the first era line.
        lines_.emplace(key, number);
        if (key == "id") return readId(value);
        if (key == "name") return readName(value);
        if (key == "weekdays") return readWeekdays(value);
        if (key == "drawtime") return readDrawTime(value);
        if (key == "price") return readPrice(value);
        if (key == "era") return readEra(value);
        if (key == "bonus") return readBonusNames(value);
        lines_.erase(key);
        return "unknown key \"" + key + "\" (id, name, weekdays, drawtime, price, era, bonus)";
    }

    // The game once every line is read: the file's fault, with its line (0 for the file).
    std::optional<std::pair<std::size_t, std::string>> finish(Game& game) {
        // The checks run in a fixed order: missing required keys, then the bonus names (reported
        // on the bonus line), then the whole game. `game` is written only when every check passes.
        if (game_.id.empty()) return std::pair<std::size_t, std::string>{0, "the file gives no id"};
        if (game_.name.empty()) return std::pair<std::size_t, std::string>{0, "the file gives no name"};
        if (game_.eras.empty()) return std::pair<std::size_t, std::string>{0, "the file gives no era"};
        if (auto fault = nameBonusPools())
            return std::pair<std::size_t, std::string>{lines_["bonus"], *fault};
        if (auto fault = gameProblem(game_)) return std::pair<std::size_t, std::string>{0, *fault};
        game = game_;
        return std::nullopt;
    }

  private:
    std::optional<std::string> readId(std::string_view value) {
        if (value.empty()) return "the id is empty";
        // Only lower-case letters, digits and '-' are accepted, and the length cap keeps the id
        // within its field in the draw file.
        if (value.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string_view::npos)
            return "the id \"" + std::string(value) + "\" may hold only lower-case letters, digits and '-'";
        if (value.size() > MaxIdLength)
            return "the id is longer than " + std::to_string(MaxIdLength) + " characters";
        if (!builtIn_ && isBuiltInId(value))
            return "the id \"" + std::string(value) + "\" is a built-in game's";
        game_.id = value;
        return std::nullopt;
    }

    std::optional<std::string> readName(std::string_view value) {
        if (value.empty()) return "the name is empty";
        // Only bytes below 0x20 and 0x7f are rejected, so bytes above 0x7f, as in UTF-8 names,
        // pass.
        if (std::any_of(value.begin(), value.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
            return "the name holds a control character";
        game_.name = value;
        return std::nullopt;
    }

    // Day names match without regard to case, repeats are dropped and the days are sorted, so "Sat
    // wed sat" gives {3, 6}. An empty value leaves the list empty without a fault.
    std::optional<std::string> readWeekdays(std::string_view value) {
        for (const std::string_view word : words(value)) {
            const auto* found =
                std::find_if(std::begin(WeekdayNames), std::end(WeekdayNames),
                             [&](std::string_view name) { return equalsIgnoringCase(name, word); });
            if (found == std::end(WeekdayNames))
                return "\"" + std::string(word) + "\" is not a weekday (Sun Mon Tue Wed Thu Fri Sat)";
            const int day = static_cast<int>(found - std::begin(WeekdayNames));
            if (std::find(game_.weekdays.begin(), game_.weekdays.end(), day) == game_.weekdays.end())
                game_.weekdays.push_back(day);
        }
        std::sort(game_.weekdays.begin(), game_.weekdays.end());
        return std::nullopt;
    }

    // "20:30": hours and minutes of the draw on the operator's clock.
    std::optional<std::string> readDrawTime(std::string_view value) {
        // Hours take one or two digits and minutes exactly two, so "8:05" gives 8 * 60 + 5 = 485,
        // while "8:5" and "123:00" fail.
        const auto number = [](std::string_view digits, std::size_t fewest) -> std::optional<int> {
            if (digits.size() < fewest || digits.size() > 2 ||
                digits.find_first_not_of("0123456789") != std::string_view::npos)
                return std::nullopt;
            int n = 0;
            for (const char c : digits)
                n = n * 10 + (c - '0');
            return n;
        };
        const auto colon = value.find(':');
        const auto hours = colon == std::string_view::npos ? std::nullopt : number(value.substr(0, colon), 1);
        const auto minutes =
            colon == std::string_view::npos ? std::nullopt : number(value.substr(colon + 1), 2);
        if (!hours || !minutes || *hours > 23 || *minutes > 59)
            return "the draw time \"" + std::string(value) + "\" is not a time of day (20:30)";
        game_.drawMinute = *hours * 60 + *minutes;
        return std::nullopt;
    }

    // The first word must parse to its end as a finite, non-negative number, and an optional
    // second word is the currency. "1.50 EUR" gives 1.5 and "EUR"; "1,50" fails because from_chars
    // stops at the comma.
    std::optional<std::string> readPrice(std::string_view value) {
        const std::vector<std::string_view> parts = words(value);
        double price = 0;
        const auto [end, error] =
            parts.empty() ? std::from_chars_result{nullptr, std::errc::invalid_argument}
                          : std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), price);
        if (parts.empty() || parts.size() > 2 || error != std::errc() ||
            end != parts[0].data() + parts[0].size() || !std::isfinite(price) || price < 0)
            return "the price \"" + std::string(value) + "\" is not an amount and a currency (1.50 EUR)";
        game_.price = price;
        game_.currency = parts.size() == 2 ? std::string(parts[1]) : std::string();
        return std::nullopt;
    }

    // An optional "| name, name" after the matrix names this era's pools. The era is checked on
    // its own with gameProblem before it is kept, so a bad matrix is reported on its own line. Its
    // order against the previous era is checked separately, because a lone era cannot see the one
    // before it.
    std::optional<std::string> readEra(std::string_view value) {
        const auto bar = value.find('|');
        std::vector<std::string_view> names;
        if (bar != std::string_view::npos) {
            const std::string_view list = trimmed(value.substr(bar + 1));
            names = words(list, ',');
            if (list.empty() || list.back() == ',' ||
                std::any_of(names.begin(), names.end(), [](std::string_view name) { return name.empty(); }))
                return "a bonus pool's name is empty";
            value = trimmed(value.substr(0, bar));
        }
        const std::vector<std::string_view> parts = words(value);
        if (parts.size() != 2) return "an era reads FIRST-DRAW MATRIX (2020-01-04 6of49+1supp)";
        const std::optional<std::int32_t> from = parseIsoDate(parts[0]);
        if (!from) return "\"" + std::string(parts[0]) + "\" is not a date (yyyy-mm-dd)";
        std::optional<GameEra> era = MatrixReader(parts[1]).read();
        if (!era)
            return "\"" + std::string(parts[1]) +
                   "\" is not a matrix (6of49, 5of50+2of12, 6of49+1supp+1of0-9)";
        era->from = *from;
        if (!game_.eras.empty() && era->from <= game_.eras.back().from)
            return "the era from " + formatIsoDate(era->from) + " is not after the era before it";
        Game alone;
        alone.eras = {*era};
        if (auto problem = gameProblem(alone)) return problem;
        // More names than pools fail; fewer are allowed, and the remaining pools get default names
        // later.
        if (names.size() > era->bonus.size())
            return std::to_string(names.size()) + " bonus names for " + std::to_string(era->bonus.size()) +
                   " bonus pools";
        game_.eras.push_back(*era);
        // eraNames_ grows in step with the eras, so index e in nameBonusPools finds the names of
        // era e.
        eraNames_.push_back(std::move(names));
        return std::nullopt;
    }

    // Uses the same empty-name rules as the names after '|' in an era line.
    std::optional<std::string> readBonusNames(std::string_view value) {
        bonusNames_ = words(value, ',');
        if (value.empty() || value.back() == ',' ||
            std::any_of(bonusNames_.begin(), bonusNames_.end(),
                        [](std::string_view name) { return name.empty(); }))
            return "a bonus pool's name is empty";
        return std::nullopt;
    }

    // Each era's pools take its own names, or the game's in order; the rest keep the names of
    // their kind.
    std::optional<std::string> nameBonusPools() {
        // With bonus = Powerball, an era 7of35+1supp+1of20 that has no names of its own gets
        // Powerball for its first pool and Bonus for its second.
        std::size_t pools = 0;
        for (std::size_t e = 0; e < game_.eras.size(); ++e) {
            GameEra& era = game_.eras[e];
            const std::vector<std::string_view>& names = eraNames_[e].empty() ? bonusNames_ : eraNames_[e];
            pools = std::max(pools, era.bonus.size());
            for (std::size_t i = 0; i < era.bonus.size(); ++i)
                era.bonus[i].name = i < names.size()        ? std::string(names[i])
                                    : era.bonus[i].sameDrum ? "Supplementary"
                                                            : "Bonus";
        }
        // The game-wide names are compared with the most pools any era has, so a name that no era
        // could use is a fault.
        if (bonusNames_.size() > pools)
            return std::to_string(bonusNames_.size()) + " bonus names for " + std::to_string(pools) +
                   " bonus pools";
        return std::nullopt;
    }

    bool builtIn_ = false;
    Game game_;
    std::map<std::string, std::size_t> lines_; // the line of each key read
    // Views into the file's text, so the text must outlive the reader up to finish; parseGame
    // keeps it for the whole parse.
    std::vector<std::string_view> bonusNames_;
    std::vector<std::vector<std::string_view>> eraNames_; // each era's own names, in the order of the eras
};

GameFileParse parseGame(std::string_view text, const std::string& file, bool builtIn) {
    // Removes a UTF-8 byte order mark so that the first key is read correctly.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    GameFileReader reader(file, builtIn);
    std::size_t number = 0;
    // words keeps empty lines when splitting on '\n', so the count matches the file's line
    // numbers, and each line's trailing '\r' is trimmed. The first faulty line stops the parse.
    for (const std::string_view line : words(text, '\n'))
        if (auto fault = reader.line(++number, line))
            return {std::nullopt, GameFileProblem{file, number, *fault}};
    Game game;
    if (auto fault = reader.finish(game))
        return {std::nullopt, GameFileProblem{file, fault->first, fault->second}};
    return {std::move(game), std::nullopt};
}

std::vector<Game> parseBuiltInGames() {
    std::vector<Game> games;
    for (const BuiltInGameFile& file : builtInGameFiles()) {
        // Only files ending in ".game" define games; the other built-in files are skipped here.
        if (!std::string_view(file.name).ends_with(".game")) continue; // a prize table
        GameFileParse parse = parseGame(file.text, file.name, true);
        // The shipped files are checked by the tests; one that is not sound is a fault of the build.
        if (!parse.game) throw std::logic_error("built-in game " + parse.problem->message());
        games.push_back(std::move(*parse.game));
    }
    return games;
}

} // namespace

std::string GameFileProblem::message() const {
    const std::string name = std::filesystem::path(file).filename().string();
    return line == 0 ? name + ": " + fault : name + ", line " + std::to_string(line) + ": " + fault;
}

GameFileParse parseGameFile(std::string_view text, const std::string& file) {
    return parseGame(text, file, false);
}

const std::vector<Game>& builtInGames() {
    // A function-local static, so the built-in files are parsed once; if the parse throws, the
    // next call tries again.
    static const std::vector<Game> games = parseBuiltInGames();
    return games;
}

const Game* GameCatalog::find(std::string_view id) const {
    // Searches linearly and returns the first game with that id, or null.
    const auto found =
        std::find_if(games.begin(), games.end(), [&](const Game& game) { return game.id == id; });
    return found == games.end() ? nullptr : &*found;
}

GameCatalog loadGameCatalog(const std::filesystem::path& folder) {
    GameCatalog catalog;
    // Built-in games go first, so on a repeated id the built-in game, or the player file read
    // earlier, keeps the id.
    catalog.games = builtInGames();
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // An error from the directory ends the listing with no problem recorded, so a missing or
    // unreadable folder gives only the built-in games.
    for (std::filesystem::directory_iterator it(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code statusError;
        // ".game" is matched without regard to case; directories are skipped, and an entry whose
        // status cannot be read is treated as a file.
        if (endsWithIgnoringCase(it->path().filename().string(), ".game") && !it->is_directory(statusError))
            files.push_back(it->path());
    }
    // Sorting by file name makes the load order, and which of two files with the same id wins,
    // independent of the order the directory lists them in.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
    for (const std::filesystem::path& path : files) {
        const std::string file = path.string();
        GameFileParse parse;
        try {
            // A FileError from reading the file becomes a problem for the whole file, and loading
            // goes on with the next one.
            parse = parseGameFile(readBoundedFile(path, MaxGameFileBytes), file);
        } catch (const FileError& error) {
            parse.problem = GameFileProblem{file, 0, error.error().cause};
        }
        if (parse.game) {
            // readId already rejects built-in ids in player files, so the game found here comes
            // from a player file read earlier, and its file name is shown.
            if (const Game* taken = catalog.find(parse.game->id)) {
                parse.problem = GameFileProblem{file, 0,
                                                "the game \"" + taken->id + "\" is defined already by " +
                                                    std::filesystem::path(taken->file).filename().string()};
            } else {
                catalog.games.push_back(std::move(*parse.game));
            }
        }
        // A file gives either a game or a problem; the problems are collected in the same order as
        // the files.
        if (parse.problem) catalog.problems.push_back(std::move(*parse.problem));
    }
    return catalog;
}

} // namespace tarvik
