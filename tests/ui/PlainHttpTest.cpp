// Plain HTTP against a real local server. Answers cut inside their body, to many updates at once:
// none is ever stored, each update says it failed; answers that are whole are stored by every update.
#include "draws/DrawDate.h"
#include "engine/DrawUpdate.h"
#include "platform/QtHttpClient.h"
#include "support/DrawServer.h"
#include "support/TempDir.h"

#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>
#include <thread>
#include <zlib.h>

namespace tarvik::ui {
namespace {

constexpr int Updates = 32;

std::string gzipped(const std::string& text) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&stream, static_cast<uLong>(text.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

// A chunked body of `bytes`, in chunks of `size` bytes.
std::string chunks(const std::string& bytes, std::size_t size) {
    std::string body;
    for (std::size_t at = 0; at < bytes.size(); at += size) {
        const std::string part = bytes.substr(at, size);
        char length[16];
        std::snprintf(length, sizeof length, "%zx", part.size());
        body += length + std::string("\r\n") + part + "\r\n";
    }
    return body + "0\r\n\r\n";
}

struct Outcome {
    std::size_t stored = 0;
    std::size_t inFile = 0;
    std::optional<HttpFailureKind> failure; // the cause the update ended with
};

// Runs `Updates` updates side by side, each on its own thread, client and draw file; each asks for
// the three weeks from 30 May 1996.
std::vector<Outcome> updateAtOnce(const test::TempDir& dir, const std::string& server) {
    std::vector<Outcome> outcomes(Updates);
    std::vector<std::thread> threads;
    for (int i = 0; i < Updates; ++i) {
        threads.emplace_back([&, i] {
            const auto folder = dir / ("program" + std::to_string(i));
            std::filesystem::create_directories(folder);
            DrawHistory history(folder / "Powerball.dat");
            history.createEmpty();
            platform::QtHttpClient http;
            MessageTable messages;
            // A generous time-out: 32 connections at once can wait in the server's backlog.
            const DrawUpdateInput input{server,   "", "80", 10000, 30000, serialFromCivil({1996, 6, 13}),
                                        &messages};
            DrawUpdateEvents events;
            const DrawUpdateResult result = updateDraws(history, input, http, events);
            Outcome& outcome = outcomes[static_cast<std::size_t>(i)];
            outcome.stored = result.stored.size();
            outcome.inFile = drawfile::readAll(folder / "Powerball.dat").size();
            if (result.failure && result.failure->cause) outcome.failure = result.failure->cause->kind;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    return outcomes;
}

TEST(CutAnswers, AreNeverStoredByManyUpdatesAtOnce) {
    const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    struct Case {
        const char* name;
        std::string raw; // the whole answer; the server closes the connection after it
        std::optional<HttpFailureKind> failure;
        std::size_t stored; // draws each update stores
    };
    const Case cases[] = {
        {"chunked, cut after a chunk", head + "Transfer-Encoding: chunked\r\n\r\nE\r\n1,2,3,4,5,6,0\n\r\n",
         HttpFailureKind::AnswerCut, 0},
        {"chunked, cut inside a chunk", head + "Transfer-Encoding: chunked\r\n\r\n1C\r\n1,2,3,4,5,6,0\n",
         HttpFailureKind::AnswerCut, 0},
        {"a length cut short", head + "Content-Length: 28\r\n\r\n1,2,3,4,5,6,0\n", HttpFailureKind::AnswerCut,
         0},
        {"chunked and whole",
         head + "Transfer-Encoding: chunked\r\n\r\n8;part=1\r\n1,2,3,4,\r\n6\r\n5,6,0\n\r\n0\r\nX-Check: "
                "1\r\n\r\n",
         std::nullopt, 3},
        {"chunk sizes in lower-case hex digits",
         head + "Transfer-Encoding: chunked\r\n\r\n" + chunks("1,2,3,4,5,6,0\n", 14), std::nullopt, 3},
        {"neither length nor chunks: whole at the close", "HTTP/1.0 200 OK\r\n\r\n1,2,3,4,5,6,0\n",
         std::nullopt, 3},
        {"gzip in chunks",
         head + "Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n" +
             chunks(gzipped("1,2,3,4,5,6,0\n"), 7),
         std::nullopt, 3},
        {"gzip in chunks, cut after a chunk",
         head + "Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n" +
             chunks(gzipped("1,2,3,4,5,6,0\n"), 7).substr(0, 12),
         HttpFailureKind::AnswerCut, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        test::DrawServer server(
            dir, {}, {},
            QJsonObject{{"raw", QString::fromLatin1(c.raw.data(), static_cast<qsizetype>(c.raw.size()))}});
        for (const Outcome& outcome : updateAtOnce(dir, server.url())) {
            EXPECT_EQ(outcome.stored, c.stored);
            EXPECT_EQ(outcome.inFile, c.stored);
            EXPECT_EQ(outcome.failure, c.failure);
        }
    }
}

// A redirect from http: to https: goes on through the toolkit's client, to the address it names.
TEST(PlainHttp, ARedirectToHttpsGoesOnThroughTheToolkitsClient) {
    QTcpServer secure; // takes the connection and records what the client sends first
    ASSERT_TRUE(secure.listen(QHostAddress::LocalHost, 0));
    QByteArray hello;
    QObject::connect(&secure, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = secure.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [&hello, socket] {
            hello += socket->readAll();
            socket->close();
        });
    });
    test::TempDir dir;
    const std::string target = "https://127.0.0.1:" + std::to_string(secure.serverPort()) + "/draws";
    test::DrawServer server(dir, {}, {}, QJsonObject{{"location", QString::fromStdString(target)}});
    platform::QtHttpClient http;
    HttpRequest request;
    request.url = server.url() + "/zahlen/powerball.asp?Datum=19960530";
    request.timeoutMs = 5000;
    EXPECT_FALSE(http.get(request).ok()); // the handshake is broken off
    // On a busy machine the server may read the first bytes only after the client gave up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hello.isEmpty(); }, 5000));
    EXPECT_EQ(hello.at(0), 0x16); // a TLS handshake, not an HTTP request
}

} // namespace
} // namespace tarvik::ui
