#include "draws/DrawCsv.h"

#include "draws/DrawDate.h"
#include "draws/FileError.h"
#include "draws/TextFields.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <ostream>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvik {

const char* csvRejectionPattern(CsvRejectionKind kind) {
    switch (kind) {
    case CsvRejectionKind::LineTooLong:
        return "the line is longer than %1 characters";
    case CsvRejectionKind::FieldCount:
        return "expected 7 fields (date,n1,n2,n3,n4,n5,powerball), found %1";
    case CsvRejectionKind::InvalidDate:
        return "invalid date %1 (expected yyyy-mm-dd)";
    case CsvRejectionKind::BeforeFirstDraw:
        return "the date %1 is before the first draw (%2)";
    case CsvRejectionKind::AfterToday:
        return "the date %1 is after today (%2)";
    case CsvRejectionKind::NotANumber:
        return "number %1 is not a whole number from 1 to 45";
    case CsvRejectionKind::NotDistinct:
        return "the five main numbers are not distinct";
    case CsvRejectionKind::TooManyLines:
        return "the answer has %1 lines, more than the %2 draws a week can hold";
    case CsvRejectionKind::Conflict:
        break;
    }
    return "conflicts with the stored draw %1";
}

CsvRejection csvRejection(std::size_t line, CsvRejectionKind kind, std::vector<std::string> values) {
    std::string reason = fillPlaceholders(csvRejectionPattern(kind), values);
    return {line, std::move(reason), kind, std::move(values)};
}

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The fields of a line: the first ones as they stand, and how many there are in all.
struct Fields {
    std::array<std::string_view, 8> first;
    std::size_t count = 0;
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    std::string_view operator[](std::size_t i) const { return first[i]; }
};

// Where the line that starts at FROM ends: its CR or LF, or npos when the bytes end first. One
// pass over the bytes (the standard find_first_of asks memchr once for every byte).
std::size_t lineEnd(std::string_view bytes, std::size_t from) {
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    for (const char* c = begin + from; c != end; ++c)
        if (*c == '\n' || *c == '\r') return static_cast<std::size_t>(c - begin);
    return std::string_view::npos;
}

Fields splitFields(std::string_view line) {
    Fields fields;
    std::size_t start = 0;
    for (std::size_t i = 0;; ++i) {
        if (i < line.size() && line[i] != ',') continue;
        if (fields.count < fields.first.size())
            fields.first[fields.count] = trim(line.substr(start, i - start));
        ++fields.count;
        if (i == line.size()) break;
        start = i + 1;
    }
    return fields;
}

bool parseBallNumber(std::string_view text, int& value) {
    if (text.empty() || text.size() > 2) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 45;
}

// The text as it can be shown: control characters (escape sequences included) and the quote
// itself are escaped.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\') {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void keep(std::vector<CsvRejection>& kept, std::size_t& count, std::size_t line, CsvRejectionKind kind,
          std::vector<std::string> values) {
    ++count;
    if (kept.size() < MaxKeptRejections) kept.push_back(csvRejection(line, kind, std::move(values)));
}

std::string describe(const TDrawRecord& r) {
    std::string text = formatIsoDate(wholeDay(r.Date));
    for (int p = 1; p <= 5; ++p)
        text += "," + std::to_string(r.number(p));
    return text + "," + std::to_string(r.powerball());
}

bool sameDraw(const TDrawRecord& a, const TDrawRecord& b) {
    if (wholeDay(a.Date) != wholeDay(b.Date) || a.powerball() != b.powerball()) return false;
    std::array<std::uint8_t, 5> x{}, y{};
    for (int p = 1; p <= 5; ++p) {
        x[static_cast<std::size_t>(p - 1)] = a.number(p);
        y[static_cast<std::size_t>(p - 1)] = b.number(p);
    }
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
}

} // namespace

DrawCsvReader::DrawCsvReader(std::int32_t latestDate) : latestDate_(latestDate) {}

void DrawCsvReader::reserveFor(std::uintmax_t bytes) {
    // Some 27 bytes a draw line: a hint only, capped at the draw file's four million records so that
    // a file of other lines costs little.
    const auto lines = static_cast<std::size_t>(std::min<std::uintmax_t>(bytes / 24 + 1, 1u << 22));
    result_.draws.reserve(lines);
    result_.drawLines.reserve(lines);
}

void DrawCsvReader::feed(std::string_view bytes) {
    std::size_t start = 0;
    if (afterCR_ && !bytes.empty()) {
        afterCR_ = false;
        if (bytes.front() == '\n') start = 1; // the LF of a CR LF split between two blocks
    }
    while (start < bytes.size()) {
        const auto end = lineEnd(bytes, start);
        if (end == std::string_view::npos) {
            // An unfinished line waits for the next block; past the limit only its length counts.
            const std::string_view rest = bytes.substr(start);
            if (!tooLong_) {
                if (partial_.size() + rest.size() > MaxCsvLineLength) {
                    tooLong_ = true;
                    partial_.clear();
                } else {
                    partial_.append(rest);
                }
            }
            return;
        }
        const std::string_view piece = bytes.substr(start, end - start);
        if (tooLong_) {
            lineEnded({});
        } else if (!partial_.empty()) {
            if (partial_.size() + piece.size() > MaxCsvLineLength) {
                tooLong_ = true;
                lineEnded({});
            } else {
                partial_.append(piece);
                lineEnded(partial_);
            }
        } else {
            if (piece.size() > MaxCsvLineLength) tooLong_ = true;
            lineEnded(piece);
        }
        start = end + 1;
        if (bytes[end] == '\r') {
            if (start < bytes.size()) {
                if (bytes[start] == '\n') ++start;
            } else {
                afterCR_ = true;
            }
        }
    }
}

CsvParseResult DrawCsvReader::finish() {
    if (tooLong_ || !partial_.empty()) lineEnded(partial_);
    afterCR_ = false;
    return std::move(result_);
}

void DrawCsvReader::lineEnded(std::string_view raw) {
    ++lineNumber_;
    const bool tooLong = tooLong_;
    tooLong_ = false;
    if (lineNumber_ == 1 && raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3); // byte-order mark
    parseLine(raw, tooLong);
    partial_.clear();
}

void DrawCsvReader::parseLine(std::string_view raw, bool tooLong) {
    auto reject = [&](CsvRejectionKind kind, std::vector<std::string> values = {}) {
        keep(result_.rejected, result_.rejectedCount, lineNumber_, kind, std::move(values));
    };
    if (tooLong || raw.size() > MaxCsvLineLength) {
        reject(CsvRejectionKind::LineTooLong, {std::to_string(MaxCsvLineLength)});
        return;
    }
    const std::string_view line = trim(raw);
    if (line.empty()) return;
    const auto fields = splitFields(line);
    if (lineNumber_ == 1 && !fields.empty() && fields[0] == "date") return; // header
    if (fields.size() != 7) {
        reject(CsvRejectionKind::FieldCount, {std::to_string(fields.size())});
        return;
    }
    const auto date = parseIsoDate(fields[0]);
    if (!date) {
        reject(CsvRejectionKind::InvalidDate, {quoted(fields[0])});
        return;
    }
    if (*date < FirstDrawSerial) {
        reject(CsvRejectionKind::BeforeFirstDraw, {quoted(fields[0]), formatIsoDate(FirstDrawSerial)});
        return;
    }
    if (*date > latestDate_) {
        reject(CsvRejectionKind::AfterToday, {quoted(fields[0]), formatIsoDate(latestDate_)});
        return;
    }
    TDrawRecord record;
    record.Date = *date;
    for (int i = 1; i <= 6; ++i) {
        int value = 0;
        if (!parseBallNumber(fields[static_cast<std::size_t>(i)], value)) {
            reject(CsvRejectionKind::NotANumber, {quoted(fields[static_cast<std::size_t>(i)])});
            return;
        }
        record.setNumber(i == 6 ? TDrawRecord::PowerballPosition : i, static_cast<std::uint8_t>(value));
    }
    std::uint64_t seen = 0; // the main numbers, 1 to 45, as bits
    bool repeated = false;
    for (int p = 1; p <= 5; ++p) {
        const std::uint64_t bit = std::uint64_t{1} << record.number(p);
        repeated = repeated || (seen & bit) != 0;
        seen |= bit;
    }
    if (repeated) {
        reject(CsvRejectionKind::NotDistinct);
        return;
    }
    result_.draws.push_back(record);
    result_.drawLines.push_back(lineNumber_);
}

CsvParseResult parseDrawCsv(std::string_view text, std::int32_t latestDate) {
    DrawCsvReader reader(latestDate);
    reader.reserveFor(text.size());
    reader.feed(text);
    return reader.finish();
}

CsvParseResult readDrawCsvFile(const std::filesystem::path& file, std::int32_t latestDate) {
    const auto tooLarge = [&] {
        return FileError(file, "import", "it is larger than " + std::to_string(MaxCsvFileBytes) + " bytes");
    };
    errno = 0;
#ifdef _WIN32
    std::FILE* in = _wfopen(file.c_str(), L"rb");
    if (!in) throw FileError(file, "open", lastSystemError());
#else
    // Opened without waiting, so that a pipe cannot block; only a regular file is read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw FileError(file, "open", lastSystemError());
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw FileError(file, "import", "it is not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > MaxCsvFileBytes) {
        ::close(fd);
        throw tooLarge();
    }
    std::FILE* in = ::fdopen(fd, "rb");
    if (!in) {
        const std::string cause = lastSystemError();
        ::close(fd);
        throw FileError(file, "open", cause);
    }
#endif
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(in, &std::fclose);
    DrawCsvReader reader(latestDate);
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(file, ec); !ec) reader.reserveFor(size);
    std::vector<char> block(1 << 16);
    std::uintmax_t total = 0;
    for (;;) {
        errno = 0;
        const std::size_t got = std::fread(block.data(), 1, block.size(), in);
        total += got;
        if (total > MaxCsvFileBytes) throw tooLarge(); // a file that grows while it is read
        reader.feed({block.data(), got});
        if (got < block.size()) {
            if (std::ferror(in)) throw FileError(file, "read", lastSystemError());
            if (std::feof(in)) break;
        }
    }
    return reader.finish();
}

CsvMergeResult mergeDraws(const DrawList& stored, const CsvParseResult& parsed) {
    // A new draw is compared with the draws of its day: the stored ones in file order, then the new
    // one taken for that day (a day without a stored draw takes the first new draw of the day; the
    // later ones of that day are duplicates or conflicts). Both sides are sorted by day, by
    // position within a day, and merged; the rejections come out in input order.
    CsvMergeResult result;
    using Key = std::pair<std::int32_t, std::uint32_t>; // whole day, position
    std::vector<Key> storedDays(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i)
        storedDays[i] = {wholeDay(stored[i].Date), static_cast<std::uint32_t>(i)};
    // Files and imports are mostly in date order already.
    if (!std::is_sorted(storedDays.begin(), storedDays.end()))
        std::sort(storedDays.begin(), storedDays.end());
    std::vector<Key> newDays(parsed.draws.size());
    for (std::size_t i = 0; i < parsed.draws.size(); ++i)
        newDays[i] = {wholeDay(parsed.draws[i].Date), static_cast<std::uint32_t>(i)};
    if (!std::is_sorted(newDays.begin(), newDays.end())) std::sort(newDays.begin(), newDays.end());

    std::vector<std::uint32_t> fresh; // positions in parsed.draws of the draws taken
    std::vector<std::pair<std::uint32_t, std::string>> rejected; // with the stored draw it contradicts
    auto storedAt = storedDays.begin();
    for (auto group = newDays.begin(); group != newDays.end();) {
        const std::int32_t day = group->first;
        const auto groupEnd =
            std::find_if(group, newDays.end(), [day](const Key& k) { return k.first != day; });
        storedAt = std::lower_bound(storedAt, storedDays.end(), Key{day, 0});
        const auto storedEnd =
            std::find_if(storedAt, storedDays.end(), [day](const Key& k) { return k.first != day; });
        const TDrawRecord* taken = nullptr; // the new draw taken for this day
        for (auto it = group; it != groupEnd; ++it) {
            const TDrawRecord& draw = parsed.draws[it->second];
            if (storedAt == storedEnd && !taken) {
                taken = &draw;
                fresh.push_back(it->second);
                ++result.added;
            } else if (std::any_of(storedAt, storedEnd,
                                   [&](const Key& k) { return sameDraw(stored[k.second], draw); }) ||
                       (taken && sameDraw(*taken, draw))) {
                ++result.alreadyPresent;
            } else {
                const TDrawRecord& first = storedAt != storedEnd ? stored[storedAt->second] : *taken;
                rejected.emplace_back(it->second, describe(first));
            }
        }
        storedAt = storedEnd;
        group = groupEnd;
    }
    std::sort(rejected.begin(), rejected.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [position, draw] : rejected)
        keep(result.rejected, result.rejectedCount, parsed.drawLines[position], CsvRejectionKind::Conflict,
             {std::move(draw)});

    // The day lists are done with: their memory goes before the merged list takes its own.
    std::vector<Key>().swap(storedDays);
    std::vector<Key>().swap(newDays);

    // The new draws by date (each has a day of its own), merged into the stored ones as they are.
    const auto byDate = [&](std::uint32_t a, std::uint32_t b) {
        const double x = parsed.draws[a].Date, y = parsed.draws[b].Date;
        return x < y || (!(y < x) && a < b);
    };
    if (!std::is_sorted(fresh.begin(), fresh.end(), byDate)) std::sort(fresh.begin(), fresh.end(), byDate);
    result.merged.reserve(stored.size() + fresh.size());
    auto next = fresh.begin();
    for (const TDrawRecord& draw : stored) {
        // std::merge takes from the second range only when its element is strictly earlier.
        for (; next != fresh.end() && parsed.draws[*next].Date < draw.Date; ++next)
            result.merged.push_back(parsed.draws[*next]);
        result.merged.push_back(draw);
    }
    for (; next != fresh.end(); ++next)
        result.merged.push_back(parsed.draws[*next]);
    return result;
}

CsvImport importDrawCsv(const DrawList& stored, std::string_view text, std::int32_t latestDate) {
    return importDrawCsv(stored, parseDrawCsv(text, latestDate));
}

CsvImport importDrawCsv(const DrawList& stored, const CsvParseResult& parsed) {
    CsvImport result{mergeDraws(stored, parsed), parsed.rejected, 0};
    auto& rejected = result.rejected;
    rejected.insert(rejected.end(), result.merge.rejected.begin(), result.merge.rejected.end());
    std::stable_sort(rejected.begin(), rejected.end(),
                     [](const auto& a, const auto& b) { return a.line < b.line; });
    // Both lists hold their first lines, so the first of the two together are among them.
    if (rejected.size() > MaxKeptRejections) rejected.resize(MaxKeptRejections);
    result.rejectedCount = parsed.rejectedCount + result.merge.rejectedCount;
    return result;
}

namespace {

// "yyyy-mm-dd,n1,n2,n3,n4,n5,powerball" and a line end, written at `out`; returns the end.
char* formatDrawLine(char* out, const TDrawRecord& r) {
    const std::int32_t serial = wholeDay(r.Date);
    const CivilDate c = civilFromSerial(serial);
    if (c.year >= 0 && c.year <= 9999) {
        const auto twoDigits = [&out](int value) {
            *out++ = static_cast<char>('0' + value / 10);
            *out++ = static_cast<char>('0' + value % 10);
        };
        twoDigits(c.year / 100);
        twoDigits(c.year % 100);
        *out++ = '-';
        twoDigits(c.month);
        *out++ = '-';
        twoDigits(c.day);
    } else {
        const std::string date = formatIsoDate(serial);
        out = std::copy(date.begin(), date.end(), out);
    }
    for (int position : {1, 2, 3, 4, 5, static_cast<int>(TDrawRecord::PowerballPosition)}) {
        *out++ = ',';
        out = std::to_chars(out, out + 3, r.number(position)).ptr;
    }
    *out++ = '\n';
    return out;
}

} // namespace

void writeDrawCsv(std::ostream& out, const DrawList& records) {
    out << "date,n1,n2,n3,n4,n5,powerball\n";
    // Lines are formatted into a block and written a block at a time.
    constexpr std::size_t BlockSize = 64 * 1024;
    constexpr std::size_t LongestLine = 64; // a date of up to 16 characters and six numbers of 3
    std::vector<char> block(BlockSize + LongestLine);
    char* end = block.data();
    for (const auto& r : records) {
        end = formatDrawLine(end, r);
        if (static_cast<std::size_t>(end - block.data()) >= BlockSize) {
            out.write(block.data(), end - block.data());
            end = block.data();
        }
    }
    out.write(block.data(), end - block.data());
}

} // namespace tarvik
