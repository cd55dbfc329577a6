// The Internet update without a window: a fake draw server, a draw file in a fresh folder, and
// the update's outcome and events.
#include "engine/DrawUpdate.h"

#include "draws/DrawDate.h"
#include "draws/DrawServer.h"
#include "support/TempDir.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace tarvik {
namespace {

constexpr const char* Server = "http://draws.example";

// Answers by the day asked for; a day without an answer is a server that is not found.
class FakeServer : public HttpClient {
  public:
    std::map<std::int32_t, HttpResponse> answers;
    std::vector<HttpRequest> requests;
    std::vector<bool> cancelledWhileWaiting; // what each request's cancel check said while it ran
    HttpResponse get(const HttpRequest& request) override {
        requests.push_back(request);
        cancelledWhileWaiting.push_back(request.cancelled && request.cancelled());
        for (const auto& [day, answer] : answers)
            if (request.url == drawRequestUrl(Server, day)) return answer;
        return HttpFailure{HttpFailureKind::HostNotFound, "Host not found"};
    }
    static HttpResponse body(std::string text, int status = 200) {
        return HttpAnswer{status, "HTTP/1.1 " + std::to_string(status), std::move(text), std::nullopt};
    }
};

// Writes down what the update reports, in order.
struct Recorder : DrawUpdateEvents {
    std::vector<std::string> seen;
    std::function<bool()> stop = [] { return false; };
    void starting(std::int32_t day) override { seen.push_back("start " + compactDate(day)); }
    void requesting(std::int32_t day) override { seen.push_back("ask " + compactDate(day)); }
    void answered(std::int32_t, const std::string& status) override { seen.push_back(status); }
    void drawStored(const TDrawRecord& r) override { seen.push_back("draw " + std::to_string(r.number(1))); }
    bool stopRequested() override { return stop(); }
};

std::int32_t day(int year, int month, int d) {
    return serialFromCivil({year, month, d});
}

struct EngineUpdateFixture : ::testing::Test {
    test::TempDir dir;
    DrawHistory history{dir / "Powerball.dat"};
    FakeServer server;
    Recorder events;
    MessageTable messages;
    DrawUpdateInput input{Server, "", "80", 1000, 10000, day(1996, 6, 13), &messages};

    DrawUpdateResult update() { return updateDraws(history, input, server, events); }
};

TEST_F(EngineUpdateFixture, StoresTheDrawsOfEachWeekInOrderUpToTheFirstBadLine) {
    TDrawRecord newest; // the last sound draw: the update starts the week after it
    newest.Date = day(1996, 5, 23);
    newest.Numbers = {3, 5, 14, 24, 44, 0, 5, 0};
    newest.Reserved[3] = 0x5A;
    TDrawRecord damaged = newest; // a date in the future does not move the start
    damaged.Date = day(2030, 1, 3);
    history.createEmpty();
    history.append({newest, damaged});
    server.answers = {
        {day(1996, 5, 30), FakeServer::body("1,2,3,4,5,6,7\r\n8,9,10,11,12,13,0\nHTML\n14,1,1,1,1,1,1")},
        {day(1996, 6, 6), FakeServer::body("20,21,22,23,24,25,0\n", 404)},
        {day(1996, 6, 13), FakeServer::body("")}};

    const DrawUpdateResult result = update();

    EXPECT_EQ(events.seen,
              (std::vector<std::string>{"start 19960530", "ask 19960530", "HTTP/1.1 200", "draw 1", "draw 8",
                                        "ask 19960606", "HTTP/1.1 404", "ask 19960613", "HTTP/1.1 200"}));
    ASSERT_EQ(result.stored.size(), 2u);
    EXPECT_FALSE(result.failure);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.nextDay, day(1996, 6, 20));
    EXPECT_EQ(result.stored[0].Reserved, newest.Reserved); // carried on from the draw before
    const DrawList file = *history.snapshot();
    ASSERT_EQ(file.size(), 4u);
    EXPECT_EQ(file[2].Numbers, (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 0, 6, 7}));
    EXPECT_EQ(file[3].Date, day(1996, 5, 30));
    EXPECT_EQ(server.requests[0].headers[1].second, "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(server.requests[0].timeoutMs, 1000);
}

TEST_F(EngineUpdateFixture, AnUnreachableServerEndsTheUpdateAndIsReturnedWithItsCause) {
    server.answers = {{day(1996, 5, 30), FakeServer::body("1,2,3,4,5,6,7\n")},
                      {day(1996, 6, 6), HttpFailure{HttpFailureKind::ConnectionRefused, "refused"}}};
    input.proxyHost = "127.0.0.1";
    input.proxyPort = "3128";

    const DrawUpdateResult result = update();

    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.failure->message(), "Die Aktualisierung wurde abgebrochen: keine Verbindung zum Server "
                                         "\"http://draws.example\" über den Proxy \"127.0.0.1:3128\": "
                                         "Verbindung abgelehnt");
    EXPECT_EQ(result.failure->cause->kind, HttpFailureKind::ConnectionRefused);
    EXPECT_EQ(result.stored.size(), 1u);
    EXPECT_EQ(history.snapshot()->size(), 1u);     // what came before stays
    EXPECT_EQ(server.requests.size(), 2u);         // the week after is not asked for
    EXPECT_EQ(server.requests[0].proxyPort, 3128); // through the proxy
    EXPECT_EQ(result.nextDay, day(1996, 6, 6));
}

// Failures after which another request may well succeed end neither the week loop nor the update.
TEST_F(EngineUpdateFixture, AnAnswerThatIsNotTakenOnlySkipsItsWeek) {
    server.answers = {{day(1996, 5, 30), HttpFailure{HttpFailureKind::BodyTooLarge, "HTTP/1.1 200 OK"}},
                      {day(1996, 6, 6), HttpFailure{HttpFailureKind::UnsupportedRedirect, "file:"}},
                      {day(1996, 6, 13), FakeServer::body("1,2,3,4,5,6,7\n")}};
    const DrawUpdateResult result = update();
    EXPECT_FALSE(result.failure);
    EXPECT_EQ(result.stored.size(), 1u);
    EXPECT_EQ(events.seen[2], "HTTP/1.1 200 OK");
    EXPECT_EQ(events.seen[4], "Adresse nicht unterstützt (nur http: und https:)");
}

// A stop asked while the draws of an answer are stored ends the update after that answer.
TEST_F(EngineUpdateFixture, AStopRequestEndsTheUpdateAfterTheWholeAnswer) {
    server.answers = {{day(1996, 5, 30), FakeServer::body("1,2,3,4,5,6,7\n8,9,10,11,12,13,0\n")},
                      {day(1996, 6, 6), FakeServer::body("1,2,3,4,5,6,7\n")}};
    events.stop = [this] { return std::count(events.seen.begin(), events.seen.end(), "draw 1") > 0; };
    DrawUpdateResult result = update();
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.stored.size(), 2u);
    EXPECT_EQ(server.requests.size(), 1u);

    // A stop while a request waits aborts it (the client answers Cancelled): no failure, and the
    // week is asked for again next time.
    server.answers = {{day(1996, 6, 6), HttpFailure{HttpFailureKind::Cancelled, "cancelled"}}};
    server.requests.clear();
    server.cancelledWhileWaiting.clear();
    events.stop = [this] { return !server.requests.empty(); };
    result = update();
    EXPECT_TRUE(server.cancelledWhileWaiting.at(0));
    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(result.failure);
    EXPECT_EQ(result.nextDay, day(1996, 6, 6));
}

TEST_F(EngineUpdateFixture, AProxyPortThatIsNoPortEndsTheUpdateBeforeAnyRequest) {
    input.proxyHost = "proxy";
    for (const char* port : {"80x", "0", "65536", ""}) {
        input.proxyPort = port;
        const DrawUpdateResult result = update();
        ASSERT_TRUE(result.failure) << port;
        EXPECT_EQ(result.failure->message(),
                  "Der Proxy-Port \"" + std::string(port) + "\"" + messages.Get(Msg::ProxyPortInvalid));
        EXPECT_TRUE(server.requests.empty());
    }
}

} // namespace
} // namespace tarvik
