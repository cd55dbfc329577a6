#include "draws/DrawCsv.h"

#include "draws/DrawDate.h"

#include <algorithm>
#include <map>
#include <ostream>

namespace tarvik {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const auto comma = line.find(',', start);
        fields.push_back(
            trim(line.substr(start, comma == std::string_view::npos ? line.npos : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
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

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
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

CsvParseResult parseDrawCsv(std::string_view text) {
    CsvParseResult result;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") start = 3; // byte-order mark
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty()) continue;
        const auto fields = splitFields(line);
        if (lineNumber == 1 && !fields.empty() && fields[0] == "date") continue; // header
        auto reject = [&](std::string reason) { result.rejected.push_back({lineNumber, std::move(reason)}); };
        if (fields.size() != 7) {
            reject("expected 7 fields (date,n1,n2,n3,n4,n5,powerball), found " +
                   std::to_string(fields.size()));
            continue;
        }
        const auto date = parseIsoDate(fields[0]);
        if (!date) {
            reject("invalid date " + quoted(fields[0]) + " (expected yyyy-mm-dd)");
            continue;
        }
        TDrawRecord record;
        record.Date = *date;
        bool ok = true;
        for (int i = 1; i <= 6 && ok; ++i) {
            int value = 0;
            if (!parseBallNumber(fields[static_cast<std::size_t>(i)], value)) {
                reject("number " + quoted(fields[static_cast<std::size_t>(i)]) +
                       " is not a whole number from 1 to 45");
                ok = false;
            } else {
                record.setNumber(i == 6 ? TDrawRecord::PowerballPosition : i,
                                 static_cast<std::uint8_t>(value));
            }
        }
        if (!ok) continue;
        std::array<std::uint8_t, 5> mains{};
        for (int p = 1; p <= 5; ++p)
            mains[static_cast<std::size_t>(p - 1)] = record.number(p);
        std::sort(mains.begin(), mains.end());
        if (std::adjacent_find(mains.begin(), mains.end()) != mains.end()) {
            reject("the five main numbers are not distinct");
            continue;
        }
        result.draws.push_back(record);
        result.drawLines.push_back(lineNumber);
    }
    return result;
}

CsvMergeResult mergeDraws(const DrawList& stored, const CsvParseResult& parsed) {
    CsvMergeResult result;
    std::multimap<std::int32_t, TDrawRecord> byDate;
    for (const auto& r : stored)
        byDate.emplace(wholeDay(r.Date), r);

    DrawList fresh;
    for (std::size_t i = 0; i < parsed.draws.size(); ++i) {
        const TDrawRecord& draw = parsed.draws[i];
        const auto [first, last] = byDate.equal_range(wholeDay(draw.Date));
        if (first == last) {
            byDate.emplace(wholeDay(draw.Date), draw);
            fresh.push_back(draw);
            ++result.added;
        } else if (std::any_of(first, last, [&](const auto& e) { return sameDraw(e.second, draw); })) {
            ++result.alreadyPresent;
        } else {
            result.rejected.push_back(
                {parsed.drawLines[i], "conflicts with the stored draw " + describe(first->second)});
        }
    }
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const auto& a, const auto& b) { return a.Date < b.Date; });
    result.merged.reserve(stored.size() + fresh.size());
    std::merge(stored.begin(), stored.end(), fresh.begin(), fresh.end(), std::back_inserter(result.merged),
               [](const auto& a, const auto& b) { return a.Date < b.Date; });
    return result;
}

CsvImport importDrawCsv(const DrawList& stored, std::string_view text) {
    const CsvParseResult parsed = parseDrawCsv(text);
    CsvImport result{mergeDraws(stored, parsed), parsed.rejected};
    auto& rejected = result.rejected;
    rejected.insert(rejected.end(), result.merge.rejected.begin(), result.merge.rejected.end());
    std::stable_sort(rejected.begin(), rejected.end(),
                     [](const auto& a, const auto& b) { return a.line < b.line; });
    return result;
}

void writeDrawCsv(std::ostream& out, const DrawList& records) {
    out << "date,n1,n2,n3,n4,n5,powerball\n";
    for (const auto& r : records)
        out << describe(r) << '\n';
}

} // namespace tarvik
