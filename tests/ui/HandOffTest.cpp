// The hand-off to the helper program with real parts: a real child process in place of the helper,
// and the click-script refresh against a real HTTP server.
#include "app/TForm1.h"
#include "app/TVKSForm.h"
#include "draws/DrawDate.h"
#include "platform/QtHttpClient.h"
#include "support/ModelFixture.h"
#include "support/Python.h"
#include "ui/QtPorts.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace tarvik::ui {
namespace {

struct HandOffFixture : ::testing::Test, test::FakeProgram {
    QtDesktop desktop;
    platform::QtHttpClient http;
    std::unique_ptr<app::TForm1> model;

    HandOffFixture() {
        writeHistory({test::draw({2013, 2, 28}, {3, 5, 14, 24, 44, 0, 5, 0})});
        setToday({2013, 3, 10});
        model = newModel(portsWith(http, &desktop));
        model->FormCreate();
        model->FormActivate();
        // Two seconds, in milliseconds, so that the cases against a stopped or missing server end
        // quickly.
        model->files.httpTimeoutMs = 2000;
        std::filesystem::create_directories(dir / "Script");
        // The ticket below fills this line as 1,2 7 9. [Z1_1] and [Z2_1] are the first two numbers
        // of the first filled row, [S1_1] is its powerball, and [Z1_2] is the first number of the
        // second filled row. [MELDUNGFERTIG] becomes Ready to Play.
        test::writeFile(dir / "Script" / "Lotto.vks", "[Z1_1],[Z2_1] [S1_1] [Z1_2]|[MELDUNGFERTIG]\r\n");
    }
    // Fills ticket row r, counted from 1. The first two numbers and the powerball are taken as
    // given. The other three are 20 + k + r, so row 1 gets 23, 24, 25 and row 3 gets 25, 26, 27.
    void row(int r, const char* first, const char* second, const char* powerball) {
        // The control list counts from 0, so row r sits at r - 1.
        const auto& c = app::ticketRowControls()[static_cast<std::size_t>(r - 1)];
        model->setTicketField(c.numbers[0], first);
        model->setTicketField(c.numbers[1], second);
        for (std::size_t k = 2; k < 5; ++k)
            model->setTicketField(c.numbers[k], std::to_string(20 + k + r));
        model->setTicketField(c.powerball, powerball);
    }
};

TEST_F(HandOffFixture, TheHelperProgramStartsWithTheFilledScript) {
    // A folder with a blank in its name: its path reaches the helper as several words.
    const auto helperFolder = dir / "Velmora Klikomat";
    std::filesystem::create_directories(helperFolder);
    const auto record = dir / "arguments.txt";
    // The helper writes each argument on a line of its own into a .part file and renames it when
    // done. This way the wait below never reads a half-written record.
    test::writeFile(helperFolder / "Zapfer", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.string() +
                                                 ".part'\n"
                                                 "mv '" +
                                                 record.string() + ".part' '" + record.string() + "'\n");
    // Without the execute bit the shell script could not be started as a process.
    std::filesystem::permissions(helperFolder / "Zapfer", std::filesystem::perms::owner_all);
    fakes.helperSettings.values["Path"] = helperFolder.string();
    fakes.helperSettings.values["PowerLottoZahl1"] = std::string("1");
    fakes.helperSettings.values["PowerLottoText1"] = std::string("ich");
    fakes.helperSettings.values["PowerLottoZahl2"] = std::string("2");
    // The blank splits this value into two arguments, pass and wort, as the expected record shows.
    fakes.helperSettings.values["PowerLottoText2"] = std::string("pass wort");
    fakes.dialogs.onScriptDialog = [](app::TVKSForm&) { return true; };
    row(1, "1", "2", "7");
    // Row 2 stays empty, so row 3 becomes the script's second row.
    row(3, "9", "10", "8");
    model->OnlineTippClick();

    // The helper runs as a process of its own, so its record comes later. The loop waits up to 100
    // times 50 ms, five seconds in all.
    for (int i = 0; i < 100 && !std::filesystem::exists(record); ++i)
        QThread::msleep(50);
    ASSERT_TRUE(std::filesystem::exists(record));
    // The filled copy is named by today's date, 10 March 2013.
    const auto filled = dir / "Tipps" / "20130310.vks";
    EXPECT_EQ(test::readFile(record), "START\n" + filled.string() + "\n1\nich\n2\npass\nwort\n");
    EXPECT_EQ(test::readFile(filled),
              "1,2 7 9|Ready to Play\r\n"); // row 2 of the script is the ticket's row 3
}

TEST_F(HandOffFixture, TheScriptIsRefreshedOnlyFromANewerServerCopy) {
    const QString python = test::python();
    ASSERT_FALSE(python.isEmpty());
    const auto script = dir / "Script" / "Lotto.vks";
    const std::string original = test::readFile(script);
    // The local file is from 1 March 2013, 12:00 UTC.
    const QDateTime local(QDate(2013, 3, 1), QTime(12, 0), Qt::UTC);
    // One answer of the local server, paired with whether the script must be replaced by it.
    struct Case {
        const char* lastModified; // empty: no header
        int status;
        bool replaced;
        int cut = -1; // the server closes the connection after this many bytes of the body
    };
    // Only a Last-Modified later than the local file's time replaces the script. An older date, an
    // equal date, no date, a 404, and a body cut after 6 bytes all keep the local copy.
    const Case cases[] = {
        {"Sat, 02 Mar 2013 12:00:00 GMT", 200, true},  {"Thu, 28 Feb 2013 12:00:00 GMT", 200, false},
        {"Fri, 01 Mar 2013 12:00:00 GMT", 200, false}, {"", 200, false},
        {"Sat, 02 Mar 2013 12:00:00 GMT", 404, false}, {"Sat, 02 Mar 2013 12:00:00 GMT", 200, false, 6},
    };
    for (const Case& c : cases) {
        // Each case starts from the original text and time, since an earlier case may have
        // replaced the file.
        test::writeFile(script, original);
        QFile file(QString::fromStdString(script.string()));
        file.open(QIODevice::ReadWrite);
        file.setFileTime(local, QFileDevice::FileModificationTime);
        file.close();
        QJsonObject served{{"body", "SERVER COPY"}, {"status", c.status}};
        // An empty string leaves the Last-Modified header out altogether.
        if (*c.lastModified) served["lastModified"] = c.lastModified;
        if (c.cut >= 0) {
            served["cut"] = c.cut;
            served["close"] = true;
        }
        const auto config = dir / "server.json";
        test::writeFile(config,
                        QJsonDocument(QJsonObject{{"files", QJsonObject{{"/scripts/Lotto.vks.txt", served}}}})
                            .toJson()
                            .toStdString());
        QProcess server;
        server.start(python,
                     {TARVIK_TEST_SUPPORT_DIR "/draw_server.py", QString::fromStdString(config.string()),
                      QString::fromStdString((dir / "log.jsonl").string())});
        // The server's first line of output is the port it listens on, and it may take up to ten
        // seconds to appear.
        server.waitForReadyRead(10000);
        const QByteArray port = server.readLine().trimmed();
        model->Controls.setCaption("ScriptServerEdit", "http://127.0.0.1:" + port.toStdString());
        fakes.dialogs.onScriptDialog = [](app::TVKSForm&) { return true; };
        // The refresh runs when the dialog is confirmed, which needs a helper to hand over to.
        std::filesystem::create_directories(dir / "helper");
        test::writeFile(dir / "helper" / "Zapfer", "#!/bin/sh\n");
        std::filesystem::permissions(dir / "helper" / "Zapfer", std::filesystem::perms::owner_all);
        fakes.helperSettings.values["Path"] = (dir / "helper").string();
        model->OnlineTippClick();
        // Each case gets a server of its own, so this one is stopped before the next is started.
        server.kill();
        server.waitForFinished(5000);
        EXPECT_EQ(test::readFile(script) == "SERVER COPY", c.replaced) << c.lastModified << " " << c.status;
    }
    // Server down: the local script stays and the hand-off goes on.
    test::writeFile(script, original);
    // Port 1, where no server answers.
    model->Controls.setCaption("ScriptServerEdit", "http://127.0.0.1:1");
    model->OnlineTippClick();
    EXPECT_EQ(test::readFile(script), original);
}

} // namespace
} // namespace tarvik::ui
