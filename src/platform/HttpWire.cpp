/*
 * Builds an HTTP/1.1 GET request and reads the answer incrementally. ResponseReader gets bytes as
 * they arrive: feed appends them to pending_. readHead cuts the head off at the first empty line,
 * skips interim 1xx answers and parses status and headers. chooseFraming then decides between no
 * body, a Content-Length, chunks, or reading until the connection closes. readBody and readChunks
 * move bytes into body_ within maxBodyBytes_, and finishBody undoes content codings with zlib.
 * close must be called when the connection ends so that a body framed by the close is finished.
 * fail is final and discards all data.
 */
#include "platform/HttpWire.h"

#include "draws/TextFields.h"

#include <algorithm>
#include <cctype>
#include <zlib.h>

namespace tarvik::platform::wire {
namespace {

constexpr std::size_t MaxHeadBytes = 64 * 1024; // status line and headers together
constexpr std::size_t MaxChunkLineBytes = 4096; // a chunk's size line or a trailer line

std::string lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// The comma-separated items of header values, trimmed and in lower case; empty items left out.
std::vector<std::string> listItems(const std::vector<std::string>& values) {
    std::vector<std::string> items;
    for (const std::string& value : values) {
        std::string_view rest = value;
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            const std::string_view item = trimBlanksAndControls(rest.substr(0, comma));
            if (!item.empty()) items.push_back(lower(item));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
    }
    return items;
}

// A decimal or hexadecimal count without sign or blanks; false when it is none or too large.
bool parseCount(std::string_view text, int base, unsigned long long& value) {
    // At most 15 digits keeps value * base + digit below 2^60 even in hexadecimal, so the
    // arithmetic cannot overflow.
    if (text.empty() || text.size() > 15) return false;
    value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0) return false;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    }
    return true;
}

// Inflates a gzip (with `gzip`) or zlib stream, or a raw deflate stream (windowBits -15). Fails with
// TooLarge when the result grows past `limit`, with Malformed when the stream is broken or ends early.
ReadFault inflateInto(const std::string& coded, int windowBits, std::size_t limit, std::string& plain) {
    z_stream stream{};
    // In zlib, 16 + MAX_WBITS reads a gzip wrapper, MAX_WBITS a zlib wrapper and -MAX_WBITS a raw
    // stream.
    if (inflateInit2(&stream, windowBits) != Z_OK) return ReadFault::Malformed;
    // zlib's next_in is not const, but inflate only reads through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(coded.data()));
    stream.avail_in = static_cast<uInt>(coded.size());
    plain.clear();
    char buffer[16384];
    int result = Z_OK;
    ReadFault fault = ReadFault::None;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        plain.append(buffer, sizeof buffer - stream.avail_out);
        // The size is checked after appending, so plain can go up to one buffer (16384 bytes) past
        // the limit before the result is refused.
        if (plain.size() > limit) fault = ReadFault::TooLarge;
        if (fault != ReadFault::None) break;
        if (result == Z_BUF_ERROR && stream.avail_in == 0) break; // the stream ended early
    }
    inflateEnd(&stream);
    // Every end other than Z_STREAM_END becomes Malformed, for example a data error or input that
    // runs out. Bytes after the end of the compressed stream are left unread.
    if (fault == ReadFault::None && result != Z_STREAM_END) fault = ReadFault::Malformed;
    return fault;
}

// Undoes one content coding; None when done.
ReadFault decode(const std::string& coding, std::size_t limit, std::string& body) {
    std::string plain;
    // A coding not named here stays Malformed, and the body is not touched.
    ReadFault fault = ReadFault::Malformed;
    if (coding == "gzip" || coding == "x-gzip") {
        fault = inflateInto(body, 16 + MAX_WBITS, limit, plain);
    } else if (coding == "deflate") {
        // Servers send it with the zlib wrapper, as the standard says, or without.
        fault = inflateInto(body, MAX_WBITS, limit, plain);
        // The retry happens only on Malformed: a stream that was too large with the wrapper is not
        // tried again without it.
        if (fault == ReadFault::Malformed) fault = inflateInto(body, -MAX_WBITS, limit, plain);
    }
    if (fault == ReadFault::None) body = std::move(plain);
    return fault;
}

} // namespace

std::string getRequest(const std::string& target, const std::string& host, const HeaderList& headers) {
    // Host comes first, then the caller's headers. A fallback is added only when the caller has
    // not given that header in any letter case, so "connection: keep-alive" keeps "Connection:
    // close" out.
    HeaderList all{{"Host", host}};
    all.insert(all.end(), headers.begin(), headers.end());
    // Only the codings this client can undo.
    for (const auto& fallback : HeaderList{{"Accept-Encoding", "gzip, deflate"}, {"Connection", "close"}}) {
        const bool given = std::any_of(headers.begin(), headers.end(), [&](const auto& header) {
            return lower(header.first) == lower(fallback.first);
        });
        if (!given) all.push_back(fallback);
    }
    std::string text = "GET " + target + " HTTP/1.1\r\n";
    for (const auto& [name, value] : all)
        text += name + ": " + value + "\r\n";
    return text + "\r\n";
}

std::vector<std::string> ResponseReader::header(std::string_view name) const {
    std::vector<std::string> values;
    const std::string wanted = lower(name);
    for (const auto& [key, value] : headers_)
        if (lower(key) == wanted) values.push_back(value);
    return values;
}

ReadState ResponseReader::feed(std::string_view bytes) {
    // Once the reader is Whole or Failed, further bytes are ignored.
    if (state_ == ReadState::Whole || state_ == ReadState::Failed) return state_;
    pending_.append(bytes);
    // Both steps run in one call, so body bytes that arrive together with the end of the head are
    // read at once.
    if (state_ == ReadState::Head) readHead();
    if (state_ == ReadState::Body) readBody();
    return state_;
}

ReadState ResponseReader::close() {
    // A close before the head is complete is NoAnswer. For Length or Chunked framing a close is
    // Cut; for UntilClose the close is the end of the body.
    if (state_ == ReadState::Head) {
        fail(ReadFault::NoAnswer);
    } else if (state_ == ReadState::Body) {
        if (framing_ == Framing::UntilClose)
            finishBody();
        else
            fail(ReadFault::Cut);
    }
    return state_;
}

void ResponseReader::fail(ReadFault fault) {
    state_ = ReadState::Failed;
    fault_ = fault;
    body_.clear();
    pending_.clear();
}

bool ResponseReader::takeLine(std::string& line) {
    const std::size_t end = pending_.find('\n');
    if (end == std::string::npos) return false;
    // A bare LF is accepted as a line end, and a CR before it is dropped.
    line.assign(pending_, 0, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pending_.erase(0, end + 1);
    return true;
}

void ResponseReader::readHead() {
    while (state_ == ReadState::Head) {
        // The head ends at the first empty line.
        std::size_t end = std::string::npos, length = 0;
        // The head's own last LF is kept in the head (end + 1). For "HTTP/1.1 200 OK\r\nA:
        // b\r\n\r\nbody", the LF after "b" is followed by CR LF, so length is 3 and pending_ is
        // left starting at "body".
        for (std::size_t at = pending_.find('\n'); at != std::string::npos;
             at = pending_.find('\n', at + 1)) {
            if (at + 1 < pending_.size() && pending_[at + 1] == '\n') {
                end = at, length = 2;
                break;
            }
            if (at + 2 < pending_.size() && pending_[at + 1] == '\r' && pending_[at + 2] == '\n') {
                end = at, length = 3;
                break;
            }
        }
        if (end == std::string::npos) {
            // The end, when it comes, starts at one of the last two bytes at the earliest.
            if (pending_.size() > MaxHeadBytes + 2) fail(ReadFault::NotHttp);
            return;
        }
        // The search starts over from the beginning of pending_ at every feed.
        if (end > MaxHeadBytes) return fail(ReadFault::NotHttp);
        const std::string head = pending_.substr(0, end + 1);
        pending_.erase(0, end + length);
        if (!parseHead(head)) return fail(ReadFault::NotHttp);
        // An interim answer (100 Continue, 103 Early Hints) comes before the real one.
        if (status_ >= 100 && status_ < 200 && status_ != 101) continue;
        headDone_ = true;
        chooseFraming();
    }
}

bool ResponseReader::parseHead(const std::string& head) {
    // The headers of a skipped interim answer are dropped here.
    headers_.clear();
    std::size_t start = 0;
    bool first = true;
    while (start < head.size()) {
        // The head always ends with the LF that readHead kept, so this find never fails.
        std::size_t end = head.find('\n', start);
        std::string_view line(head.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (first) {
            // "HTTP/1.1 200 OK": the version, three digits, an optional reason.
            if (line.size() < 12 || line.substr(0, 7) != "HTTP/1." || line[8] != ' ') return false;
            unsigned long long code = 0;
            if (!parseCount(line.substr(9, 3), 10, code) || code < 100 ||
                (line.size() > 12 && line[12] != ' '))
                return false;
            status_ = static_cast<int>(code);
            reason_ =
                std::string(trimBlanksAndControls(line.size() > 12 ? line.substr(13) : std::string_view()));
            first = false;
        } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            // A folded line is added to the previous header's value with one blank. Before any
            // header it is ignored.
            if (!headers_.empty())
                headers_.back().second += " " + std::string(trimBlanksAndControls(line)); // folded
        } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
            headers_.emplace_back(std::string(trimBlanksAndControls(line.substr(0, colon))),
                                  std::string(trimBlanksAndControls(line.substr(colon + 1))));
        }
    }
    return !first;
}

void ResponseReader::chooseFraming() {
    state_ = ReadState::Body;
    // The only 1xx status that can reach this point is 101. Answers without a body end as Whole
    // without going through finishBody.
    if (status_ < 200 || status_ == 204 || status_ == 304) {
        state_ = ReadState::Whole; // an answer that never has a body
        return;
    }
    const std::vector<std::string> codings = listItems(header("Transfer-Encoding"));
    // Transfer-Encoding takes precedence over Content-Length. Only chunked and identity are
    // accepted: a last chunked gives chunks, while "identity" alone is read until close.
    if (!codings.empty()) {
        for (const std::string& coding : codings)
            if (coding != "chunked" && coding != "identity") return fail(ReadFault::Malformed);
        framing_ = codings.back() == "chunked" ? Framing::Chunked : Framing::UntilClose;
        return;
    }
    const std::vector<std::string> lengths = listItems(header("Content-Length"));
    if (lengths.empty()) {
        framing_ = Framing::UntilClose;
        return;
    }
    // Repeated lengths must agree.
    for (const std::string& length : lengths) {
        unsigned long long value = 0;
        // Every item must parse and must equal the first one as text: "5, 5" passes, "5, 05"
        // fails.
        if (!parseCount(length, 10, value) || (length != lengths.front())) return fail(ReadFault::Malformed);
        remaining_ = value;
    }
    // An announced length over the limit fails before any body byte is read.
    if (remaining_ > maxBodyBytes_) return fail(ReadFault::TooLarge);
    framing_ = Framing::Length;
    // A zero length finishes at once with an empty body.
    if (remaining_ == 0) finishBody();
}

bool ResponseReader::appendBody(std::string_view bytes) {
    // The limit is checked before appending, so body_ never grows past maxBodyBytes_.
    if (body_.size() + bytes.size() > maxBodyBytes_) {
        fail(ReadFault::TooLarge);
        return false;
    }
    body_.append(bytes);
    return true;
}

void ResponseReader::readBody() {
    if (framing_ == Framing::Chunked) return readChunks();
    if (framing_ == Framing::UntilClose) {
        if (appendBody(pending_)) pending_.clear();
        return;
    }
    const std::size_t take =
        static_cast<std::size_t>(std::min<unsigned long long>(remaining_, pending_.size()));
    if (!appendBody(std::string_view(pending_).substr(0, take))) return;
    pending_.clear(); // bytes after the announced length belong to no answer
    remaining_ -= take;
    if (remaining_ == 0) finishBody();
}

// Steps from Size to Data to DataEnd and back to Size for each chunk; a size of zero goes to
// Trailer, which reads lines until an empty one.
void ResponseReader::readChunks() {
    std::string line;
    while (state_ == ReadState::Body) {
        if (chunkStep_ == ChunkStep::Data) {
            const std::size_t take =
                static_cast<std::size_t>(std::min<unsigned long long>(remaining_, pending_.size()));
            if (!appendBody(std::string_view(pending_).substr(0, take))) return;
            pending_.erase(0, take);
            remaining_ -= take;
            // The chunk's data is not complete yet; the next feed continues here.
            if (remaining_ > 0) return;
            chunkStep_ = ChunkStep::DataEnd;
            continue;
        }
        if (!takeLine(line)) {
            // A partial line longer than the limit fails without waiting for its LF.
            if (pending_.size() > MaxChunkLineBytes + 1) fail(ReadFault::Malformed); // + its CR
            return;
        }
        if (line.size() > MaxChunkLineBytes) return fail(ReadFault::Malformed);
        if (chunkStep_ == ChunkStep::DataEnd) {
            if (!line.empty()) return fail(ReadFault::Malformed); // the data was longer than announced
            chunkStep_ = ChunkStep::Size;
        } else if (chunkStep_ == ChunkStep::Size) {
            // "1a;name=value": the size in hexadecimal; extensions are not used.
            const std::string_view size =
                trimBlanksAndControls(std::string_view(line).substr(0, line.find(';')));
            // remaining_ is reused as the count of data bytes left in this chunk.
            if (!parseCount(size, 16, remaining_)) return fail(ReadFault::Malformed);
            // This checks one chunk alone against the limit; appendBody checks the total.
            if (remaining_ > maxBodyBytes_) return fail(ReadFault::TooLarge);
            chunkStep_ = remaining_ == 0 ? ChunkStep::Trailer : ChunkStep::Data;
        } else if (line.empty()) {
            finishBody(); // the empty line after the last chunk and its trailer fields
        }
    }
}

void ResponseReader::finishBody() {
    pending_.clear();
    const std::vector<std::string> codings = listItems(header("Content-Encoding"));
    // The codings are undone in reverse order of their listing, because the last listed was
    // applied last: for "gzip, deflate", deflate is undone first. Each step is limited to
    // maxBodyBytes_.
    for (auto coding = codings.rbegin(); coding != codings.rend(); ++coding) {
        if (*coding == "identity") continue;
        if (const ReadFault fault = decode(*coding, maxBodyBytes_, body_); fault != ReadFault::None)
            return fail(fault);
    }
    state_ = ReadState::Whole;
}

} // namespace tarvik::platform::wire
