// A game's update from its results address, against a real HTTP server on 127.0.0.1: the engine's
// and the window's update button.
#include "engine/GameUpdate.h"

#include "app/TForm1.h"
#include "draws/DrawDate.h"
#include "games/GameHistory.h"
#include "platform/QtHttpClient.h"
#include "support/DrawServer.h"
#include "support/ModelFixture.h"
#include "support/TempDir.h"
#include "ui/MainWindow.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace tarvik::ui {
namespace {

// Looks the game up by id among the built-in games on each call, and throws rather than returning
// nothing, so a missing game fails the test at once.
const Game& usPowerball() {
    for (const Game& game : builtInGames())
        if (game.id == "us-powerball") return game;
    throw std::runtime_error("no US Powerball");
}

// Builds the answer DrawServer gives for one path: the body text and the HTTP status, 200 unless a
// test asks for another.
QJsonObject served(const std::string& body, int status = 200) {
    return {{"body", QString::fromStdString(body)}, {"status", status}};
}

// Each test gets a fresh temporary folder, so the stored history starts empty, and a real HTTP
// client, so every update goes over the network to the local server.
struct GameUpdateFixture : ::testing::Test {
    test::TempDir dir;
    platform::QtHttpClient http;
    // Today is fixed after the newest draw in the served files, so the result does not depend on
    // the day the test runs.
    GameUpdateInput input{.timeoutMs = 2000, .deadlineMs = 10000, .today = *parseIsoDate("2026-07-12")};

    // Only the address changes between calls; the rest of the shared input and the folder's stored
    // draws carry over from earlier calls in the same test.
    GameUpdateResult update(const std::string& address) {
        input.address = address;
        return updateGameDraws(dir.path(), usPowerball(), input, http);
    }
    // INT32_MAX as the limit keeps every stored draw in the count, whatever its date.
    std::size_t storedCount() const { return readGameHistory(dir.path(), usPowerball(), INT32_MAX).size(); }
};

TEST_F(GameUpdateFixture, StoresTheRealFileOnceAndThenNothingTwice) {
    const std::string header = "\"Draw Date\",\"Winning Numbers\",\"Multiplier\"\n";
    test::DrawServer server(
        dir, {},
        {{"/results.csv", served(test::readFile(std::filesystem::path(TARVIK_TEST_DATA_DIR) / "games" /
                                                "us-powerball-2010-2026.csv"))},
         {"/older.csv", served(header + "\"02/03/2010\",\"17 22 36 37 52 24\",\"2\"\n")}});

    const GameUpdateResult older = update(server.url() + "/older.csv");
    // gtest evaluates the streamed message only when the check fails, so failure is dereferenced
    // only when it holds a value.
    EXPECT_FALSE(older.failure) << older.failure->message();
    EXPECT_TRUE(older.stored);
    EXPECT_EQ(older.added, 1u);

    // The real file holds 1965 draws, and the 2010 draw stored just before is one of them: 1964
    // added plus 1 already present gives 1965 stored.
    const GameUpdateResult first = update(server.url() + "/results.csv");
    ASSERT_FALSE(first.failure) << first.failure->message();
    EXPECT_TRUE(first.stored);
    EXPECT_EQ(first.added, 1964u);
    EXPECT_EQ(first.alreadyPresent, 1u);
    EXPECT_EQ(storedCount(), 1965u);

    const GameUpdateResult again = update(server.url() + "/results.csv");
    // A response with nothing new leaves the stored file untouched, so stored is false.
    EXPECT_FALSE(again.stored);
    EXPECT_EQ(again.added, 0u);
    EXPECT_EQ(again.alreadyPresent, 1965u);
    EXPECT_EQ(storedCount(), 1965u);
}

// The first request stores one draw, 2020-01-04. Every later case must leave exactly that single
// draw in place.
TEST_F(GameUpdateFixture, AFailedRequestARefusedLineOrAConflictStoresNothing) {
    const std::string header = "Date,Numbers\n";
    const std::string stored = header + "2020-01-04,1 2 3 4 5 6\n";
    test::DrawServer server(
        dir, {},
        {{"/stored.csv", served(stored)},
         {"/missing.csv", served(stored, 404)},
         {"/refused.csv", served(header + "2020-01-08,1 2 3 4 5 6\n2020-01-11,1 2 3 4 5 99\n")},
         {"/conflict.csv", served(header + "2020-01-08,1 2 3 4 5 6\n2020-01-04,1 2 3 4 5 7\n")}});
    // Asserted because every later check measures against this one stored draw.
    ASSERT_TRUE(update(server.url() + "/stored.csv").stored);

    const GameUpdateResult missing = update(server.url() + "/missing.csv");
    ASSERT_TRUE(missing.failure);
    EXPECT_EQ(missing.failure->message(),
              "Cannot fetch \"" + server.url() +
                  "/missing.csv\": the server answered \"HTTP/1.1 404 Not Found\"");

    // The 99 line is refused while the 2020-01-08 line still counts as added. Yet stored stays
    // false, as checked below, so one refused line keeps the whole response from being stored.
    const GameUpdateResult refused = update(server.url() + "/refused.csv");
    EXPECT_FALSE(refused.failure);
    EXPECT_EQ(refused.import.refusedCount, 1u);
    EXPECT_EQ(refused.added, 1u);

    const GameUpdateResult conflict = update(server.url() + "/conflict.csv");
    ASSERT_EQ(conflict.conflicts.size(), 1u);
    EXPECT_EQ(conflict.conflicts[0].line, 3u);

    const GameUpdateResult unreachable = update("http://127.0.0.1:1/results.csv");
    ASSERT_TRUE(unreachable.failure);
    // A refused connection gives a failure that carries its cause.
    EXPECT_TRUE(unreachable.failure->cause);

    // With an empty address the failure comes before any request, and its message names the
    // command-line ways to get draws.
    const GameUpdateResult none = update("");
    ASSERT_TRUE(none.failure);
    EXPECT_EQ(none.failure->message(),
              "no results address set for us-powerball: give the address of a result "
              "file with --server URL, or read a downloaded file with import-csv FILE");

    for (const GameUpdateResult* result : {&missing, &refused, &conflict, &unreachable, &none})
        EXPECT_FALSE(result->stored);
    EXPECT_EQ(storedCount(), 1u);
}

// The window with US Powerball chosen, on a real HTTP client.
struct GameWindowUpdate : ::testing::Test, test::FakeProgram {
    platform::QtHttpClient http;
    std::unique_ptr<app::TForm1> model;
    std::unique_ptr<MainWindow> window;

    // The sample history, today and the chosen game are set before the model is built, so the
    // window opens with US Powerball.
    GameWindowUpdate() {
        writeSampleHistory();
        setToday({2026, 7, 12});
        fakes.settings.writeText("Game", "us-powerball");
        model = newModel(portsWith(http));
        model->FormCreate();
        model->files.httpTimeoutMs = 3000;
        window = std::make_unique<MainWindow>(*model);
    }
    // Uses EXPECT rather than ASSERT so it can return a value. A missing widget is recorded and
    // comes back null.
    template <class Widget> Widget* find(const char* name) const {
        auto* widget = window->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Types the address and clicks, as a player would. The click returns only after the update has
    // ended, and events keep running meanwhile.
    void updateFrom(const std::string& address) {
        find<QLineEdit>("GameResultsAddress")->setText(QString::fromStdString(address));
        find<QPushButton>("GameUpdateButton")->click();
    }
};

TEST_F(GameWindowUpdate, TheUpdateButtonStoresTheNewDrawsAndSaysWhatHappened) {
    const std::string header = "\"Draw Date\",\"Winning Numbers\",\"Multiplier\"\n";
    const std::string two =
        header + "\"01/03/2026\",\"01 02 03 04 05 06\",\"2\"\n\"01/07/2026\",\"07 08 09 10 11 12\",\"3\"\n";
    test::DrawServer server(dir, {},
                            {{"/two.csv", served(two)},
                             {"/missing.csv", served(two, 404)},
                             {"/refused.csv", served(two + "\"01/10/2026\",\"13 14 15 16 17 99\",\"2\"\n")}});
    const struct {
        std::string address, message;
    } cases[] = {
        {server.url() + "/two.csv", "2 neue Ziehungen gespeichert, 0 waren schon gespeichert."},
        {server.url() + "/two.csv", "Nichts Neues: die 2 Ziehungen der Antwort sind schon gespeichert."},
        {server.url() + "/missing.csv",
         "„" + server.url() +
             "/missing.csv“ konnte nicht geladen werden: der Server antwortete "
             "„HTTP/1.1 404 Not Found“"},
        {server.url() + "/refused.csv", "Nichts gespeichert: 1 Zeilen abgelehnt, 0 widersprechen "
                                        "gespeicherten Ziehungen.\nZeile 4"},
        {"", "Für dieses Spiel ist noch keine Adresse der Ergebnisse eingetragen."},
    };
    // Every case must produce exactly one message. Only its start is compared, because details
    // such as the refused line's reason may follow.
    for (const auto& c : cases) {
        fakes.dialogs.messages.clear();
        updateFrom(c.address);
        ASSERT_EQ(fakes.dialogs.messages.size(), 1u) << c.address;
        EXPECT_EQ(fakes.dialogs.messages[0].substr(0, c.message.size()), c.message);
    }
    // Every outcome, failures included, is reported as a message and never as an error.
    EXPECT_TRUE(fakes.dialogs.errors.empty());
    EXPECT_EQ(find<QLabel>("GameHistoryLabel")->text().section('\n', 0, 0), "Gespeicherte Ziehungen: 2");
    // The served date 01/07/2026 is 7 January. The newest draw shows 7 8 9 10 11 with 12 after the
    // plus.
    EXPECT_EQ(find<QLabel>("GameDrawLabel")->text(), "07.01.2026   7 8 9 10 11  + 12");
}

// While the request waits the window answers, the chooser and the other commands are off and the
// button stops the update; nothing is stored and nothing said.
TEST_F(GameWindowUpdate, TheUpdateButtonStopsItsUpdate) {
    test::DrawServer server(dir, {}, {{"/silent.csv", QJsonObject{{"body", "Date,Numbers\n"}, {"cut", 0}}}});
    auto* button = find<QPushButton>("GameUpdateButton");
    bool looked = false;
    // Fires 300 ms in, while the click is still waiting on the request. It checks the window's
    // state, then clicks the button a second time to stop the update.
    QTimer::singleShot(300, [&] {
        looked = true;
        EXPECT_EQ(button->text(), "Stopp");
        EXPECT_TRUE(button->isEnabled());
        EXPECT_FALSE(find<QComboBox>("GameChooser")->isEnabled());
        EXPECT_FALSE(find<QMenu>("GameMenu")->isEnabled());
        EXPECT_FALSE(find<QPushButton>("GameImportButton")->isEnabled());
        EXPECT_FALSE(model->Controls["Aktualisieren1"].enabled);
        button->click();
    });
    QElapsedTimer clock;
    clock.start();
    updateFrom(server.url() + "/silent.csv");
    EXPECT_TRUE(looked);
    // Staying under 2500 ms, below the 3000 ms HTTP timeout, shows the stop ended the wait, not
    // the timeout.
    EXPECT_LT(clock.elapsed(), 2500);
    EXPECT_TRUE(fakes.dialogs.messages.empty());
    // After the stop, the button's caption and every command that was switched off come back.
    EXPECT_EQ(button->text(), "&Aktualisieren");
    EXPECT_TRUE(find<QComboBox>("GameChooser")->isEnabled());
    EXPECT_TRUE(find<QPushButton>("GameImportButton")->isEnabled());
    EXPECT_TRUE(model->Controls["Aktualisieren1"].enabled);
    // No history file was created, so the stopped update wrote nothing.
    EXPECT_FALSE(std::filesystem::exists(dir / "us-powerball.draws"));
}

} // namespace
} // namespace tarvik::ui
