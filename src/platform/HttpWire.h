#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// HTTP/1.1 on the wire, without a toolkit: the request text and the reading of an answer as its
// bytes arrive, with the judgement whether its body arrived whole. The body's end is found from
// the answer itself (Content-Length, chunked transfer coding, or the end of the connection when it
// announces neither), never guessed from how the connection ended.
namespace tarvik::platform::wire {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// The text of a GET request. `target` is the path and query ("/a?b=1"), or the whole address when
// the request goes to a proxy; `host` the Host header's value. The caller's headers replace the
// client's defaults of the same name; the connection is closed after the answer.
std::string getRequest(const std::string& target, const std::string& host, const HeaderList& headers);

// What an answer's bytes came to.
enum class ReadState {
    Head,   // its status line and headers are still arriving
    Body,   // its body is still arriving
    Whole,  // the answer is complete
    Failed, // see ResponseReader::fault()
};

enum class ReadFault {
    None,
    NoAnswer,  // the connection ended before a status line and its headers were whole
    NotHttp,   // the head is not an HTTP/1.x answer (or too long)
    Cut,       // the connection ended before the body announced was whole
    Malformed, // the body's framing or its content coding is broken
    TooLarge,  // the body is longer than allowed
};

// Reads one answer to a GET request. Interim answers (1xx) are skipped. The body is kept de-chunked
// and, once whole, decoded from gzip or deflate; its size is limited before and after decoding.
class ResponseReader {
  public:
    explicit ResponseReader(std::size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {}

    // Takes the bytes that arrived; returns the state after them.
    ReadState feed(std::string_view bytes);
    // The connection ended (orderly or not): the answer is whole only if its framing says so.
    ReadState close();

    ReadState state() const { return state_; }
    ReadFault fault() const { return fault_; }
    bool headWhole() const { return state_ == ReadState::Body || state_ == ReadState::Whole || headDone_; }
    int status() const { return status_; }
    const std::string& reason() const { return reason_; }
    const HeaderList& headers() const { return headers_; }
    // The values of a header (names compared without regard to case), in the order they came.
    std::vector<std::string> header(std::string_view name) const;
    // The body: while it arrives the raw (de-chunked) bytes, once whole the decoded ones.
    const std::string& body() const { return body_; }

  private:
    enum class Framing { None, Length, Chunked, UntilClose };
    enum class ChunkStep { Size, Data, DataEnd, Trailer };

    bool takeLine(std::string& line);
    void readHead();
    bool parseHead(const std::string& head);
    void chooseFraming();
    void readBody();
    void readChunks();
    void finishBody();
    void fail(ReadFault fault);
    bool appendBody(std::string_view bytes);

    std::size_t maxBodyBytes_;
    ReadState state_ = ReadState::Head;
    ReadFault fault_ = ReadFault::None;
    bool headDone_ = false;
    std::string pending_; // bytes not yet taken apart
    int status_ = 0;
    std::string reason_;
    HeaderList headers_;
    std::string body_;
    Framing framing_ = Framing::None;
    unsigned long long remaining_ = 0; // of the announced length, or of the current chunk
    ChunkStep chunkStep_ = ChunkStep::Size;
};

} // namespace tarvik::platform::wire
