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
    void refused(const DrawLineRefusal& r) override {
        seen.push_back("refused " + compactDate(r.day) + ":" + std::to_string(r.rejection.line));
    }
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
        {day(1996, 5, 30), FakeServer::body("1,2,3,4,5,6,7\r\n8,9,10,11,12,13,0\nHTML\n14,15,16,17,18,19,1")},
        {day(1996, 6, 6), FakeServer::body(" \r\n")},
        {day(1996, 6, 13), FakeServer::body("")}};

    const DrawUpdateResult result = update();

    // One draw a date: the second line of the week is refused; an empty answer is a week without
    // a draw.
    EXPECT_EQ(events.seen, (std::vector<std::string>{"start 19960530", "ask 19960530", "HTTP/1.1 200",
                                                     "draw 1", "refused 19960530:2", "ask 19960606",
                                                     "HTTP/1.1 200", "ask 19960613", "HTTP/1.1 200"}));
    ASSERT_EQ(result.stored.size(), 1u);
    ASSERT_EQ(result.refusedCount, 1u);
    EXPECT_EQ(result.refused[0].rejection.reason, "conflicts with the stored draw 1996-05-30,1,2,3,4,5,6");
    EXPECT_FALSE(result.failure);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.nextDay, day(1996, 6, 20));
    EXPECT_EQ(result.stored[0].Reserved, newest.Reserved); // carried on from the draw before
    const DrawList file = *history.snapshot();
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file[2].Numbers, (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 0, 6, 7}));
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

// The first answer that brings no draw ends the update at its week, with a failure naming the
// server, the cause and the day: the next update asks for that week again, so the history keeps
// no gap, and a server that answers nothing useful is not asked for every week there has been.
TEST_F(EngineUpdateFixture, AnAnswerThatBringsNoDrawEndsTheUpdateAtItsWeek) {
    struct Case {
        const char* name;
        HttpResponse answer;
        const char* cause;
    };
    std::string utf16;
    for (const char c : std::string("1,2,3,4,5,6,7\r\n"))
        utf16 += std::string{c, '\0'};
    const Case cases[] = {
        {"not found", FakeServer::body("1,2,3,4,5,6,0\n", 404), "der Server antwortete mit dem Fehler 404"},
        {"server error", FakeServer::body("", 500), "der Server antwortete mit dem Fehler 500"},
        {"a compression bomb", HttpFailure{HttpFailureKind::BodyTooLarge, "HTTP/1.1 200 OK"},
         "die Antwort ist zu lang"},
        {"a redirect to file:", HttpFailure{HttpFailureKind::UnsupportedRedirect, "file:"},
         "Adresse nicht unterstützt"},
        {"an error page sent as 200", FakeServer::body("<html><body>Error</body></html>\n1,2,3,4,5,6,7\n"),
         "die Antwort enthält keine Ziehungszeile"},
        {"half a UTF-16 file", FakeServer::body(utf16.substr(0, 15)),
         "die Antwort enthält keine Ziehungszeile"},
        {"NULs", FakeServer::body(std::string(64, '\0')), "die Antwort enthält keine Ziehungszeile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        history.createEmpty();
        server.requests.clear();
        server.answers = {{day(1996, 5, 30), FakeServer::body("1,2,3,4,5,6,7\n")},
                          {day(1996, 6, 6), c.answer},
                          {day(1996, 6, 13), FakeServer::body("8,9,10,11,12,13,0\n")}};
        const DrawUpdateResult result = update();
        ASSERT_TRUE(result.failure);
        EXPECT_EQ(result.failure->message().rfind(
                      "Die Aktualisierung hielt an: keine brauchbare Antwort vom Server "
                      "\"http://draws.example\": " +
                          std::string(c.cause),
                      0),
                  0u)
            << result.failure->message();
        EXPECT_TRUE(result.failure->message().ends_with("; angefragt war die Ziehung vom 06.06.1996"))
            << result.failure->message();
        EXPECT_EQ(result.stored.size(), 1u);
        EXPECT_EQ(history.snapshot()->size(), 1u);  // what came before stays
        EXPECT_EQ(server.requests.size(), 2u);      // the week after is not asked for
        EXPECT_EQ(result.nextDay, day(1996, 6, 6)); // asked for again next time
    }
}

// The whole update has one deadline: a server that answers each request just within its own
// time keeps it busy no longer than that, and each request gets at most the time that is left.
TEST_F(EngineUpdateFixture, TheWholeUpdateEndsWithinItsDeadline) {
    input.today = day(1996, 8, 1);
    input.totalDeadlineMs = 2500;
    input.nowMs = [this] { return static_cast<std::int64_t>(server.requests.size()) * 1000; };
    for (int week = 0; week < 10; ++week)
        server.answers.emplace(day(1996, 5, 30) + 7 * week, FakeServer::body(""));
    const DrawUpdateResult result = update();
    ASSERT_TRUE(result.failure);
    EXPECT_TRUE(result.failure->message().ends_with(
        ": die Aktualisierung dauerte länger als 2 s; angefragt war die Ziehung vom 20.06.1996"))
        << result.failure->message();
    ASSERT_EQ(server.requests.size(), 3u);
    EXPECT_EQ(server.requests[0].deadlineMs, 2500);
    EXPECT_EQ(server.requests[2].deadlineMs, 500);
    EXPECT_EQ(result.nextDay, day(1996, 6, 20));
}

// A stop asked while the draws of an answer are stored ends the update after that answer.
TEST_F(EngineUpdateFixture, AStopRequestEndsTheUpdateAfterTheWholeAnswer) {
    server.answers = {{day(1996, 5, 30), FakeServer::body("1,2,3,4,5,6,7\n8,9,10,11,12,13,0\n")},
                      {day(1996, 6, 6), FakeServer::body("1,2,3,4,5,6,7\n")}};
    events.stop = [this] { return std::count(events.seen.begin(), events.seen.end(), "draw 1") > 0; };
    DrawUpdateResult result = update();
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.stored.size(), 1u);
    EXPECT_EQ(result.refusedCount, 1u); // the whole answer was read: its second line is refused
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

// A server (or a proxy) that lies: each line is checked by the rules of the CSV import, one draw
// a date is stored, and an answer with more lines than a week can hold is refused whole.
TEST_F(EngineUpdateFixture, LinesThatAreNoDrawAreRefusedAndReported) {
    struct Case {
        const char* name;
        std::string body;
        std::size_t stored;
        std::string reason; // of the first refusal
    };
    std::string flood;
    for (int i = 0; i < 69905; ++i)
        flood += "1,2,3,4,5,6,0\n";
    const Case cases[] = {
        {"300 is no ball", "300,2,3,4,5,6,0\n", 0, "number \"300\" is not a whole number from 1 to 45"},
        {"nor is 255", "1,2,3,4,255,6,0\n", 0, "number \"255\" is not a whole number from 1 to 45"},
        {"nor 0", "1,2,3,4,0,6,0\n", 0, "number \"0\" is not a whole number from 1 to 45"},
        {"a Powerball of 46", "1,2,3,4,5,46,0\n", 0, "number \"46\" is not a whole number from 1 to 45"},
        {"a last value over a byte", "1,2,3,4,5,6,256\n", 0,
         "number \"256\" is not a whole number from 1 to 45"},
        {"repeated numbers", "5,5,5,5,5,6,0\n", 0, "the five main numbers are not distinct"},
        {"a bad line before a good one", "1,1,3,4,5,6,0\n1,2,3,4,5,6,0\n", 1,
         "the five main numbers are not distinct"},
        {"a flood for one date", flood, 0,
         "the answer has 69905 lines, more than the 7 draws a week can hold"},
        {"eight lines",
         std::string("1,2,3,4,5,6,0\n") + "7,8,9,10,11,12,0\n8,9,10,11,12,13,0\n9,10,11,12,13,14,0\n"
                                          "10,11,12,13,14,15,0\n11,12,13,14,15,16,0\n"
                                          "12,13,14,15,16,17,0\n13,14,15,16,17,18,0\n",
         0, "the answer has 8 lines, more than the 7 draws a week can hold"},
    };
    input.today = day(1996, 5, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        history.createEmpty();
        server.answers = {{day(1996, 5, 30), FakeServer::body(c.body)}};
        const DrawUpdateResult result = update();
        EXPECT_FALSE(result.failure);
        EXPECT_EQ(history.snapshot()->size(), c.stored);
        ASSERT_GE(result.refusedCount, 1u);
        EXPECT_EQ(result.refused[0].day, day(1996, 5, 30));
        EXPECT_EQ(result.refused[0].rejection.reason, c.reason);
    }
}

// A first answer that brings nothing: the update fails at once with its cause, naming the server,
// the proxy and the day.
TEST_F(EngineUpdateFixture, AFirstUnusableAnswerFailsWithItsCause) {
    struct Case {
        const char* name;
        HttpResponse first;
        const char* cause;
    };
    const Case cases[] = {
        {"an odd code", FakeServer::body("", 999), "der Server antwortete mit dem Fehler 999"},
        {"a redirect without a target", FakeServer::body("", 302),
         "der Server antwortete mit dem Fehler 302"},
        {"16 redirects", HttpFailure{HttpFailureKind::TooManyRedirects, "more than 15 redirects"},
         "zu viele Weiterleitungen"},
        {"a broken body", HttpFailure{HttpFailureKind::BodyNotWhole, "HTTP/1.1 200 OK"},
         "die Antwort kam nicht vollständig an"},
    };
    input.proxyHost = "127.0.0.1";
    input.proxyPort = "3128";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        history.createEmpty();
        server.requests.clear();
        server.answers = {{day(1996, 5, 30), c.first},
                          {day(1996, 6, 6), FakeServer::body("1,2,3,4,5,6,0\n")}};
        const DrawUpdateResult result = update();
        ASSERT_TRUE(result.failure);
        const std::string opening =
            "Die Aktualisierung hat nichts geladen: keine brauchbare Antwort vom Server "
            "\"http://draws.example\" über den Proxy \"127.0.0.1:3128\": ";
        EXPECT_EQ(result.failure->message().rfind(opening + c.cause, 0), 0u) << result.failure->message();
        EXPECT_TRUE(result.failure->message().ends_with("; angefragt war die Ziehung vom 30.05.1996"));
        EXPECT_EQ(server.requests.size(), 1u);
        EXPECT_EQ(result.nextDay, day(1996, 5, 30));
    }
}

// An empty server address is said as such, not as a server "" that cannot be reached.
TEST_F(EngineUpdateFixture, AnEmptyServerAddressIsSaidAsSuch) {
    for (const char* address : {"", "   "}) {
        input.server = address;
        const DrawUpdateResult result = update();
        ASSERT_TRUE(result.failure);
        EXPECT_EQ(result.failure->message(), messages.Get(Msg::UpdateNoServer));
        EXPECT_TRUE(server.requests.empty());
    }
}

} // namespace
} // namespace tarvik
