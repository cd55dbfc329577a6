// How the client reads an answer off the wire and judges whether its body arrived whole.
#include "platform/HttpWire.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace tarvik::platform::wire {
namespace {

// A deflate body (the zlib stream, without the length qCompress puts before it).
std::string deflated(const std::string& text) {
    const QByteArray packed = qCompress(QByteArray::fromStdString(text));
    // qCompress puts a four-byte length before the zlib stream. Dropping those four bytes leaves
    // what a server sends as deflate.
    return packed.mid(4).toStdString();
}

// One answer as the server sends it, and what the reader must conclude once the connection has
// ended.
struct Case {
    const char* name;
    std::string bytes; // what the server sends before the connection ends
    ReadFault fault;   // None: the answer is whole
    std::string body;  // the body of a whole answer
    // The body size the reader is built with. An 11-byte body against a limit of 10 fails as too
    // large.
    std::size_t limit = 1000;
};

// Every answer is fed whole and byte by byte: the judgement must not depend on how it arrives.
TEST(HttpWire, JudgesTheBodyByItsOwnFraming) {
    const std::string head = "HTTP/1.1 200 OK\r\n";
    const std::string chunked = head + "Transfer-Encoding: chunked\r\n\r\n";
    // Bytes after a Content-Length body are ignored, so abcdeXYZ gives abcde. Chunk sizes are hex,
    // so A reads ten bytes. The deflated 5000 zeros are far shorter than 1000 bytes packed, and
    // fail the limit only once decoded.
    const Case cases[] = {
        {"length", head + "Content-Length: 5\r\n\r\nabcdeXYZ", ReadFault::None, "abcde"},
        {"length cut short", head + "Content-Length: 9\r\n\r\nabcde", ReadFault::Cut, ""},
        {"length, no body", head + "Content-Length: 0\r\n\r\n", ReadFault::None, ""},
        {"lengths that disagree", head + "Content-Length: 3\r\nContent-Length: 4\r\n\r\nabcd",
         ReadFault::Malformed, ""},
        {"a length that is no number", head + "Content-Length: -1\r\n\r\nab", ReadFault::Malformed, ""},
        {"chunks with extensions and trailers",
         chunked + "3;name=value\r\nabc\r\nA\r\n0123456789\r\n0;last\r\nX-Sum: 1\r\nX-Other: 2\r\n\r\n",
         ReadFault::None, "abc0123456789"},
        {"chunks with bare line feeds", head + "Transfer-Encoding: chunked\n\n2\nab\n0\n\n", ReadFault::None,
         "ab"},
        {"cut after a chunk", chunked + "3\r\nabc\r\n", ReadFault::Cut, ""},
        {"cut inside a chunk", chunked + "5\r\nabc", ReadFault::Cut, ""},
        {"cut before the trailer's end", chunked + "3\r\nabc\r\n0\r\nX-Sum: 1\r\n", ReadFault::Cut, ""},
        {"a chunk longer than announced", chunked + "2\r\nabc\r\n0\r\n\r\n", ReadFault::Malformed, ""},
        {"a chunk size that is no number", chunked + "zz\r\nabc\r\n0\r\n\r\n", ReadFault::Malformed, ""},
        {"chunked after another coding", head + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n",
         ReadFault::Malformed, ""},
        {"neither: until the connection ends", "HTTP/1.0 200 OK\r\nServer: old\r\n\r\nline 1\nline 2\n",
         ReadFault::None, "line 1\nline 2\n"},
        {"no body after 204", "HTTP/1.1 204 No Content\r\n\r\n", ReadFault::None, ""},
        {"an interim answer first", "HTTP/1.1 100 Continue\r\n\r\n" + head + "Content-Length: 2\r\n\r\nok",
         ReadFault::None, "ok"},
        {"deflate",
         head + "Content-Encoding: deflate\r\nContent-Length: " +
             std::to_string(deflated("1,2,3,4,5,6,0\n").size()) + "\r\n\r\n" + deflated("1,2,3,4,5,6,0\n"),
         ReadFault::None, "1,2,3,4,5,6,0\n"},
        {"gzip that is none", head + "Content-Encoding: gzip\r\nContent-Length: 4\r\n\r\nabcd",
         ReadFault::Malformed, ""},
        {"a coding this client cannot undo", head + "Content-Encoding: br\r\nContent-Length: 2\r\n\r\nab",
         ReadFault::Malformed, ""},
        {"over the limit", head + "Content-Length: 11\r\n\r\n0123456789A", ReadFault::TooLarge, "", 10},
        {"chunks over the limit", chunked + "6\r\nabcdef\r\n6\r\nghijkl\r\n0\r\n\r\n", ReadFault::TooLarge,
         "", 10},
        {"decoded over the limit",
         head + "Content-Encoding: deflate\r\n\r\n" + deflated(std::string(5000, '0')), ReadFault::TooLarge,
         "", 1000},
        {"no answer", "", ReadFault::NoAnswer, ""},
        {"half a head", "HTTP/1.1 200 OK\r\nContent-Le", ReadFault::NoAnswer, ""},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", ReadFault::NotHttp, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each answer is fed whole, then one byte per call, each time into a fresh reader.
        for (const bool byteByByte : {false, true}) {
            ResponseReader reader(c.limit);
            if (byteByByte) {
                for (const char byte : c.bytes)
                    reader.feed(std::string_view(&byte, 1));
            } else {
                reader.feed(c.bytes);
            }
            // close() tells the reader the connection ended. That ends a body framed by neither
            // length nor chunks, and turns a body still short of its framing into Cut.
            const ReadState state = reader.close();
            EXPECT_EQ(reader.fault(), c.fault) << (byteByByte ? "byte by byte" : "whole");
            // A fault of any kind gives Failed, and only a faultless answer is Whole.
            EXPECT_EQ(state, c.fault == ReadFault::None ? ReadState::Whole : ReadState::Failed);
            // A failed answer leaves the body empty.
            EXPECT_EQ(reader.body(), c.body);
        }
    }
}

// Once the announced length has arrived, the reader reports the answer whole without waiting for
// close().
TEST(HttpWire, KnowsTheAnswerIsWholeBeforeTheConnectionEnds) {
    ResponseReader reader(100);
    // Body means the head is read and two bytes are still due.
    EXPECT_EQ(reader.feed("HTTP/1.1 302 Found\r\nLocation: /next\r\nset-cookie: a=1\r\n"
                          "Set-Cookie: b=2\r\nX-Long: one\r\n two\r\nContent-Length: 2\r\n\r\n"),
              ReadState::Body);
    EXPECT_EQ(reader.status(), 302);
    EXPECT_EQ(reader.reason(), "Found");
    // Header names match without regard to case, and a repeated header yields each of its values
    // in order.
    EXPECT_EQ(reader.header("SET-COOKIE"), (std::vector<std::string>{"a=1", "b=2"}));
    // A line starting with a blank continues the header before it, joined with one space.
    EXPECT_EQ(reader.header("x-long"), std::vector<std::string>{"one two"});
    // The second byte completes Content-Length: 2.
    EXPECT_EQ(reader.feed("ok"), ReadState::Whole);
}

TEST(HttpWire, TheRequestSaysWhatTheCallerGaveAndClosesTheConnection) {
    // The request line carries the URL as given, and the caller's headers follow in their order.
    // Accept-Encoding: gzip, deflate and Connection: close are added after them.
    EXPECT_EQ(getRequest("http://h:81/p?q=1", "h:81", {{"Accept", "text/html, */*"}, {"Cookie", "s=1"}}),
              "GET http://h:81/p?q=1 HTTP/1.1\r\nHost: h:81\r\nAccept: text/html, */*\r\nCookie: s=1\r\n"
              "Accept-Encoding: gzip, deflate\r\nConnection: close\r\n\r\n");
    // A caller's own accept-encoding, in lower case here, keeps the added Accept-Encoding off the
    // request, while Connection: close is still added.
    EXPECT_EQ(getRequest("/", "h", {{"accept-encoding", "identity"}}),
              "GET / HTTP/1.1\r\nHost: h\r\naccept-encoding: identity\r\nConnection: close\r\n\r\n");
}

} // namespace
} // namespace tarvik::platform::wire
