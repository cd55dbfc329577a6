// Answers cut inside their body, from a real local server, to many updates at once: none is ever
// stored, each update says it failed. Answers that are whole are stored by every update.
#include "draws/DrawDate.h"
#include "engine/DrawUpdate.h"
#include "platform/QtHttpClient.h"
#include "support/DrawServer.h"
#include "support/TempDir.h"

#include <QJsonObject>
#include <gtest/gtest.h>
#include <thread>

namespace tarvik::ui {
namespace {

constexpr int Updates = 32;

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
        {"neither length nor chunks: whole at the close", "HTTP/1.0 200 OK\r\n\r\n1,2,3,4,5,6,0\n",
         std::nullopt, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        test::DrawServer server(dir, {}, {}, QJsonObject{{"raw", QString::fromLatin1(c.raw.c_str())}});
        for (const Outcome& outcome : updateAtOnce(dir, server.url())) {
            EXPECT_EQ(outcome.stored, c.stored);
            EXPECT_EQ(outcome.inFile, c.stored);
            EXPECT_EQ(outcome.failure, c.failure);
        }
    }
}

} // namespace
} // namespace tarvik::ui
