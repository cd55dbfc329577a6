// The Internet update against a real HTTP server on 127.0.0.1 (and through a real proxy).
#include "app/TForm1.h"
#include "draws/DrawDate.h"
#include "i18n/LanguageFile.h"
#include "platform/QtHttpClient.h"
#include "support/DrawServer.h"
#include "support/ModelFixture.h"
#include "support/Python.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>

namespace tarvik::ui {
namespace {

using test::DrawServer;

// The query text the draw server records for one requested date.
std::string query(const char* date) {
    return std::string("Programm=Tarvik&Datum=") + date;
}

// A real Qt HTTP client with fakes for every other port; the model is built in start(), so each
// test, or each case in a loop, picks its own today and stored history.
struct UpdateFixture : ::testing::Test, test::FakeProgram {
    platform::QtHttpClient http;
    std::unique_ptr<app::TForm1> model;

    // History and today are set before the model exists, so its FormCreate sees them.
    void start(CivilDate today, const DrawList& stored) {
        writeHistory(stored);
        setToday(today);
        model = newModel(portsWith(http));
        model->FormCreate();
        // A 1 s limit on each wait and 10 s for the whole request keep the failing cases short;
        // the cases below show the two apart.
        model->files.httpTimeoutMs = 1000;
        model->files.httpDeadlineMs = 10000;
    }
    // The draws as the file holds them after the update.
    DrawList stored() const { return drawfile::readAll(dir / "Powerball.dat"); }
};

TEST_F(UpdateFixture, FetchesWeekByWeekAndStoresOnlyGoodLines) {
    DrawServer server(dir, QJsonObject{
                               {"19960530", QJsonObject{{"body", "9, 17, 30, 33, 41, 7, 0\r\n"},
                                                        {"cookie", "session=abc"}}},
                               {"19960606", QJsonObject{{"body", "1,2,3,4,5,6,7\n300,2,3,4,5,6,7\n"}}},
                               {"19960613", QJsonObject{{"body", "1,2,3,4,5,6\n1,2,3,4,5,6,7\n"}}},
                               {"19960620", QJsonObject{{"body", "1,2,3,4,5,6,7\n"}}},
                           });
    // With nothing stored, the first date asked for is 30 May 1996.
    start({1996, 7, 4}, {});
    model->Controls.setCaption("ZiehungsServerEdit", server.url());
    model->runCommand([this] { model->QuintaroClick(); });

    // An answer without a draw line (its first line has six fields) ends the update at its week.
    EXPECT_EQ(server.dates(),
              (std::vector<std::string>{query("19960530"), query("19960606"), query("19960613")}));
    ASSERT_EQ(fakes.dialogs.errors.size(), 1u);
    EXPECT_EQ(fakes.dialogs.errors[0],
              "Die Aktualisierung hielt an: keine brauchbare Antwort vom Server \"" + server.url() +
                  "\": die Antwort enthält keine Ziehungszeile; angefragt war die Ziehung vom 13.06.1996");
    const auto requests = server.requests();
    ASSERT_GE(requests.size(), 2u);
    // Headers as the server recorded them for the first request.
    EXPECT_EQ(requests[0]["accept"].toString(), "text/html, */*");
    EXPECT_EQ(requests[0]["agent"].toString(), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(requests[1]["cookie"].toString(), "session=abc"); // kept from the answer before

    const DrawList draws = stored();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].Date, serialFromCivil({1996, 5, 30}));
    // The line's sixth and seventh fields land at indexes 6 and 7; index 5 stays 0.
    EXPECT_EQ(draws[0].Numbers, (std::array<std::uint8_t, 8>{9, 17, 30, 33, 41, 0, 7, 0}));
    EXPECT_EQ(draws[1].number(1), 1); // one draw a date: the line with 300 is refused and reported
    ASSERT_EQ(fakes.dialogs.messages.size(), 1u);
    EXPECT_EQ(fakes.dialogs.messages[0],
              "1 Zeilen der Antwort des Servers wurden nicht gespeichert:\n"
              "Ziehung vom 06.06.1996, Zeile 2: Zahl \"300\" ist keine ganze Zahl von 1 bis 45");
    // Afterwards the newest draw is shown and the controls are back.
    EXPECT_EQ(model->shown.ShownIndex, 1);
    // SpeedButton8 is the stop control, shown only while the update runs.
    EXPECT_FALSE(model->Controls["SpeedButton8"].visible);
    EXPECT_TRUE(model->Controls["BitBtn1"].enabled);
    EXPECT_EQ(model->status(1), "Keine Gewähr für die Richtigkeit der Zahlen!");
}

TEST_F(UpdateFixture, StartsTheWeekAfterTheNewestDrawAndFollowsExactly15Redirects) {
    TDrawRecord newest;
    newest.Date = serialFromCivil({2013, 2, 28});
    newest.Numbers = {3, 5, 14, 24, 44, 0, 5, 0};
    // A marker in the reserved bytes, checked below to see it copied into new records.
    newest.Reserved[3] = 0x5A;
    DrawServer server(dir, QJsonObject{
                               {"20130307", QJsonObject{{"body", "1,2,3,4,5,6,0\n"}, {"redirects", 15}}},
                               {"20130314", QJsonObject{{"body", "7,8,9,10,11,12,0\n"}, {"redirects", 16}}},
                               {"20130321", QJsonObject{{"body", "19,20,21,22,23,24,0\n"}}},
                           });
    start({2013, 3, 28}, {newest});
    // The server address with a trailing slash must work as well.
    model->Controls.setCaption("ZiehungsServerEdit", server.url() + "/");
    model->runCommand([this] { model->QuintaroClick(); });
    EXPECT_EQ(server.dates(), (std::vector<std::string>{query("20130307"), query("20130314")}));
    // The addresses asked for (Qt may send a request twice when the server closes the connection).
    auto addressesFor = [&](const char* date) {
        std::set<QString> addresses;
        for (const auto& r : server.requests())
            if (r["path"].toString().contains(date) || r["query"].toString().contains(date))
                addresses.insert(r["path"].toString() + "?" + r["query"].toString());
        return addresses.size();
    };
    EXPECT_EQ(addressesFor("20130307"), 16u); // the request and the 15 redirects followed
    EXPECT_EQ(addressesFor("20130314"), 16u); // the 16th redirect is not followed
    const DrawList draws = stored();
    ASSERT_EQ(draws.size(), 2u); // 15 redirects followed, 16 not: the update ends there
    EXPECT_EQ(draws[1].number(1), 1);
    EXPECT_EQ(draws[1].Reserved, newest.Reserved); // a new record carries the last one's reserved bytes
    ASSERT_EQ(fakes.dialogs.errors.size(), 1u);
    // The update stopped at 14 March, so the message names that day.
    EXPECT_TRUE(fakes.dialogs.errors[0].ends_with(
        ": zu viele Weiterleitungen; angefragt war die Ziehung vom 14.03.2013"))
        << fakes.dialogs.errors[0];
}

// A server that stops answering ends the update with a message naming it and the cause; a cut
// answer stores nothing, and no later date is asked for.
TEST_F(UpdateFixture, AServerThatCannotBeReachedOrStallsEndsTheUpdateAndStoresNothingCut) {
    QTcpServer silent; // accepts connections and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    // A redirect target that accepts the connection and then says nothing.
    const std::string silentUrl = "http://127.0.0.1:" + std::to_string(silent.serverPort()) + "/x";
    struct Case {
        const char* name;
        QJsonObject answer;
        const char* cause;
    };
    // "1 s" is expected when a single wait passes the per-wait limit, "3 s" when a trickle keeps
    // each wait short but passes the 3 s limit for the request set below; an empty cause matches
    // any message.
    const Case cases[] = {
        {"headers too late", QJsonObject{{"body", "1,2,3,4,5,6,0\n"}, {"delay", 3.0}}, "1 s"},
        {"redirect to a silent host", QJsonObject{{"location", QString::fromStdString(silentUrl)}}, "1 s"},
        {"a body at one byte per 0.3 s",
         QJsonObject{{"body", "1,2,3,4,5,6,0\n7,8,9,10,11,12,0\n13,14,15,16,17,18,0\n"}, {"trickle", 0.3}},
         "3 s"},
        {"a body that stalls", QJsonObject{{"body", "1,2,3,4,5,6,0\n7,8,9,10,11,12,0\n"}, {"cut", 20}},
         "1 s"},
        {"a body cut by a close",
         QJsonObject{{"body", "1,2,3,4,5,6,0\n7,8,9,10,11,12,0\n"}, {"cut", 17}, {"close", true}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the previous case's request log, so the counts below see only
        // its own requests.
        std::filesystem::remove(dir / "requests.jsonl");
        DrawServer server(dir, QJsonObject{{"19960530", QJsonObject{{"body", "9,17,30,33,41,7,0\n"}}},
                                           {"19960606", c.answer},
                                           {"19960613", QJsonObject{{"body", "1,2,3,4,5,6,0\n"}}}});
        // start() builds a fresh model on an empty history for each case.
        start({1996, 6, 20}, {});
        model->files.httpDeadlineMs = 3000;
        model->Controls.setCaption("ZiehungsServerEdit", server.url());
        // The fakes outlive the cases, so earlier messages are cleared.
        fakes.dialogs.errors.clear();
        model->runCommand([this] { model->QuintaroClick(); });
        EXPECT_EQ(server.dates().size(), 2u); // the week after is not asked for
        ASSERT_EQ(stored().size(), 1u);       // the draw before is kept, nothing of the cut answer
        ASSERT_EQ(fakes.dialogs.errors.size(), 1u);
        EXPECT_NE(fakes.dialogs.errors[0].find("keine Verbindung zum Server \"" + server.url() + "\""),
                  std::string::npos)
            << fakes.dialogs.errors[0];
        EXPECT_NE(fakes.dialogs.errors[0].find(c.cause), std::string::npos) << fakes.dialogs.errors[0];
        EXPECT_EQ(model->shown.ShownIndex, 0); // the stored draw is shown all the same
        EXPECT_TRUE(model->Controls["BitBtn1"].enabled);
    }
}

TEST_F(UpdateFixture, AnUnreachableServerOrProxyIsNamedInTheMessage) {
    // A port taken and given back at once, so a connection to it is refused.
    QTcpServer probe; // a port nobody listens on
    probe.listen(QHostAddress::LocalHost, 0);
    const std::string closed = std::to_string(probe.serverPort());
    probe.close();
    start({1996, 6, 20}, {});
    model->Controls.setCaption("ZiehungsServerEdit", "http://127.0.0.1:" + closed);
    model->runCommand([this] { model->QuintaroClick(); });
    ASSERT_EQ(fakes.dialogs.errors.size(), 1u);
    // The cause in the window's language (here German), not in the toolkit's.
    EXPECT_NE(fakes.dialogs.errors[0].find("\"http://127.0.0.1:" + closed + "\": Verbindung abgelehnt"),
              std::string::npos)
        << fakes.dialogs.errors[0];

    // The same closed port as proxy: the message must name the proxy as well.
    model->Controls.setCaption("ProxyHostEdit", "127.0.0.1");
    model->Controls.setCaption("ProxyPortEdit", closed);
    model->runCommand([this] { model->QuintaroClick(); });
    ASSERT_EQ(fakes.dialogs.errors.size(), 2u);
    EXPECT_NE(fakes.dialogs.errors[1].find(" über den Proxy \"127.0.0.1:" + closed + "\": "),
              std::string::npos)
        << fakes.dialogs.errors[1];

    model->Controls.setCaption("ProxyHostEdit", "");
    // The proxy is cleared first, so the unsupported scheme is what the message reports.
    model->Controls.setCaption("ZiehungsServerEdit", "ftp://127.0.0.1:" + closed);
    model->runCommand([this] { model->QuintaroClick(); });
    ASSERT_EQ(fakes.dialogs.errors.size(), 3u);
    EXPECT_NE(fakes.dialogs.errors[2].find("(nur http: und https:)"), std::string::npos)
        << fakes.dialogs.errors[2];
    EXPECT_TRUE(stored().empty());
}

// The stop control and closing the window abort a request that waits, at once.
TEST_F(UpdateFixture, StoppingAbortsAWaitingRequest) {
    // Both ways of stopping are tried; the server holds its answer for 60 s and the limits are 120
    // s, so only the stop can end the wait.
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "closing the window" : "the stop control");
        std::filesystem::remove(dir / "requests.jsonl");
        DrawServer server(
            dir, QJsonObject{{"19960530", QJsonObject{{"body", "1,2,3,4,5,6,0\n"}, {"delay", 60.0}}}});
        start({1996, 6, 20}, {});
        model->files.httpTimeoutMs = 120000;
        model->files.httpDeadlineMs = 120000;
        model->Controls.setCaption("ZiehungsServerEdit", server.url());
        // Fires 300 ms in, while the request is still waiting.
        QTimer::singleShot(300, [&] { closing ? model->StopLongCommands() : model->SpeedButton8Click(); });
        QElapsedTimer clock;
        clock.start();
        model->runCommand([this] { model->QuintaroClick(); });
        EXPECT_LT(clock.elapsed(), 30000); // not the server's 60 s
        // A stop is no error: no message is shown and nothing is stored.
        EXPECT_TRUE(fakes.dialogs.errors.empty());
        EXPECT_TRUE(stored().empty());
        EXPECT_EQ(server.dates().size(), 1u);
    }
}

TEST_F(UpdateFixture, AnAnswerOverOneMebibyteIsNotTakenAndEndsTheUpdate) {
    QString large;
    // Grows the body in 14-character lines until it passes 1 << 20, that is 1048576, characters.
    while (large.size() <= (1 << 20))
        large += "1,2,3,4,5,6,0\n";
    DrawServer server(dir, QJsonObject{{"19960530", QJsonObject{{"body", large}}},
                                       {"19960606", QJsonObject{{"body", "7,8,9,10,11,12,0\n"}}}});
    // Today is 6 June, so both weeks are due; only the first is asked for, since its answer ends
    // the update.
    start({1996, 6, 6}, {});
    model->Controls.setCaption("ZiehungsServerEdit", server.url());
    model->runCommand([this] { model->QuintaroClick(); });
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(server.dates().size(), 1u);
    ASSERT_EQ(fakes.dialogs.errors.size(), 1u);
    EXPECT_NE(
        fakes.dialogs.errors[0].find(": die Antwort ist zu lang; angefragt war die Ziehung vom 30.05.1996"),
        std::string::npos)
        << fakes.dialogs.errors[0];
}

TEST_F(UpdateFixture, TheStopButtonEndsTheLoopBeforeTheNextRequest) {
    DrawServer server(dir,
                      QJsonObject{{"19960530", QJsonObject{{"body", "1,2,3,4,5,6,0\n7,8,9,10,11,12,0\n"}}},
                                  {"19960606", QJsonObject{{"body", "1,2,3,4,5,6,0\n"}}}});
    start({1996, 6, 20}, {});
    model->Controls.setCaption("ZiehungsServerEdit", server.url());
    // The hook presses stop as soon as the first draw is stored.
    model->hooks.onDrawStored = [this](const std::string&) { model->SpeedButton8Click(); };
    model->QuintaroClick();
    EXPECT_EQ(server.dates().size(), 1u);
    EXPECT_EQ(stored().size(), 1u); // the whole answer is read; the next date is not asked for
}

// "80x" is no port number; the message quotes it and the controls come back as before.
TEST_F(UpdateFixture, ABadProxyPortEndsTheUpdateWithAMessage) {
    start({1996, 6, 20}, {});
    model->Controls.setCaption("ProxyHostEdit", "127.0.0.1");
    model->Controls.setCaption("ProxyPortEdit", "80x");
    model->runCommand([this] { model->QuintaroClick(); });
    ASSERT_EQ(fakes.dialogs.errors.size(), 1u);
    EXPECT_NE(fakes.dialogs.errors[0].find("80x"), std::string::npos);
    EXPECT_FALSE(model->Controls["SpeedButton8"].visible);
    EXPECT_TRUE(model->Controls["BitBtn1"].enabled);
    EXPECT_TRUE(model->Controls["SpeedButton5"].enabled);
}

TEST_F(UpdateFixture, WorksThroughAnHttpProxy) {
    const QString tinyproxy = QStandardPaths::findExecutable("tinyproxy");
    // Without the proxy program on the path the test is skipped, not failed.
    if (tinyproxy.isEmpty()) GTEST_SKIP() << "tinyproxy is not installed";
    DrawServer server(dir, QJsonObject{{"19960530", QJsonObject{{"body", "9,17,30,33,41,7,0\n"}}}});
    QTcpServer probe;
    // A free port found by listening and closing, for the proxy to take.
    probe.listen(QHostAddress::LocalHost, 0);
    const int proxyPort = probe.serverPort();
    probe.close();
    const auto log = dir / "tinyproxy.log";
    QFile config(QString::fromStdString((dir / "tinyproxy.conf").string()));
    config.open(QIODevice::WriteOnly);
    config.write(
        QString("Port %1\nListen 127.0.0.1\nTimeout 10\nAllow 127.0.0.1\nLogLevel Info\nLogFile \"%2\"\n"
                "MaxClients 10\n")
            .arg(proxyPort)
            .arg(QString::fromStdString(log.string()))
            .toUtf8());
    config.close();
    QProcess proxy;
    proxy.start(tinyproxy, {"-d", "-c", config.fileName()});
    ASSERT_TRUE(proxy.waitForStarted(5000));
    // Polls up to 50 times at 100 ms until the proxy accepts connections, so the update does not
    // start before it listens.
    for (int i = 0; i < 50; ++i) { // until it listens
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(proxyPort));
        if (socket.waitForConnected(100)) break;
        QThread::msleep(100);
    }
    start({1996, 6, 1}, {});
    model->Controls.setCaption("ZiehungsServerEdit", server.url());
    model->Controls.setCaption("ProxyHostEdit", "127.0.0.1");
    model->Controls.setCaption("ProxyPortEdit", std::to_string(proxyPort));
    model->QuintaroClick();
    proxy.kill();
    proxy.waitForFinished(5000);
    EXPECT_EQ(stored().size(), 1u);
    // The path of the draw request in the proxy's log shows the update went through it.
    EXPECT_NE(test::readFile(log).find("zahlen/powerball.asp"), std::string::npos) << test::readFile(log);
}

// Servers that answer with an error, a refused redirect or a broken body: nothing is stored, no
// later week is asked for, and the window says that nothing was loaded, why, and for which day.
TEST_F(UpdateFixture, NoUsableAnswerIsSaidWithItsFirstCause) {
    // A "raw" answer sends these exact bytes, for headers the server would not build itself.
    const auto raw = [](const char* text) { return QJsonObject{{"raw", QString::fromLatin1(text)}}; };
    struct Case {
        const char* name;
        QJsonObject answer;
        const char* cause; // empty: any cause
    };
    const Case cases[] = {
        {"401", QJsonObject{{"status", 401}}, "der Server antwortete mit dem Fehler 401"},
        {"404", QJsonObject{{"status", 404}, {"body", "1,2,3,4,5,6,0\n"}},
         "der Server antwortete mit dem Fehler 404"},
        {"502", QJsonObject{{"status", 502}}, "der Server antwortete mit dem Fehler 502"},
        {"an odd code", QJsonObject{{"status", 799}}, "der Server antwortete mit dem Fehler 799"},
        {"16 redirects", QJsonObject{{"redirects", 16}, {"body", "1,2,3,4,5,6,0\n"}},
         "zu viele Weiterleitungen"},
        {"a loop", QJsonObject{{"location", "/loop"}}, "zu viele Weiterleitungen"},
        {"to ftp:", QJsonObject{{"location", "ftp://127.0.0.1/draws"}}, "Adresse nicht unterstützt"},
        {"to data:", QJsonObject{{"location", "data:text/plain,1,2,3,4,5,6,0"}}, "Adresse nicht unterstützt"},
        {"no Location", raw("HTTP/1.1 302 Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"),
         "der Server antwortete mit dem Fehler 302"},
        {"an empty Location",
         raw("HTTP/1.1 302 Found\r\nLocation: \r\nContent-Length: 0\r\nConnection: close\r\n\r\n"), ""},
        {"bad gzip",
         raw("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 14\r\nConnection: close\r\n\r\n"
             "1,2,3,4,5,6,0\n"),
         "die Antwort kam nicht vollständig an"},
        {"a compression bomb", QJsonObject{{"bomb", 32 << 20}}, ""},
        {"a line of megabytes", QJsonObject{{"body", QString(2 << 20, '1')}}, "die Antwort ist zu lang"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir / "requests.jsonl");
        DrawServer server(dir, {}, {}, c.answer);
        start({1996, 6, 13}, {});
        // The per-wait limit is raised to 10 s for every case.
        model->files.httpTimeoutMs = 10000; // the server compresses the bomb first
        model->Controls.setCaption("ZiehungsServerEdit", server.url());
        fakes.dialogs.errors.clear();
        model->runCommand([this] { model->QuintaroClick(); });
        EXPECT_TRUE(stored().empty());
        EXPECT_EQ(server.dates().size(), 1u);
        ASSERT_EQ(fakes.dialogs.errors.size(), 1u);
        const std::string opening =
            "Die Aktualisierung hat nichts geladen: keine brauchbare Antwort vom Server \"" + server.url() +
            "\": " + c.cause;
        // rfind at position 0 tests that the message begins with the expected opening.
        EXPECT_EQ(fakes.dialogs.errors[0].rfind(opening, 0), 0u) << fakes.dialogs.errors[0];
        EXPECT_TRUE(fakes.dialogs.errors[0].ends_with("; angefragt war die Ziehung vom 30.05.1996"))
            << fakes.dialogs.errors[0];
    }
}

// The error status is said in the chosen language, in the status panel and in the message.
TEST_F(UpdateFixture, AnErrorStatusIsSaidInTheChosenLanguage) {
    DrawServer server(dir, {}, {}, QJsonObject{{"status", 404}});
    start({1996, 6, 13}, {});
    // Loads the Chinese message table from the shipped language files, so both the status panel
    // and the error use its texts.
    model->Messages.Replace(
        readTextFileLines(test::readFile(TARVIK_SOURCE_DIR "/data/land/Power_cn.txt.meld")));
    model->Controls.setCaption("ZiehungsServerEdit", server.url());
    model->runCommand([this] { model->QuintaroClick(); });
    EXPECT_EQ(model->status(0), "服务器返回错误 404；未加载任何内容");
    ASSERT_EQ(fakes.dialogs.errors.size(), 1u);
    EXPECT_EQ(fakes.dialogs.errors[0],
              "更新未加载任何内容：服务器没有可用的应答 \"" + server.url() +
                  "\": 服务器返回错误 404；未加载任何内容; 请求的是 30.05.1996 的开奖");
}

} // namespace
} // namespace tarvik::ui
