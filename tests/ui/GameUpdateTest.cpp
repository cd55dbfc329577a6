// A game's update from its results address, against a real HTTP server on 127.0.0.1.
#include "engine/GameUpdate.h"

#include "draws/DrawDate.h"
#include "games/GameHistory.h"
#include "platform/QtHttpClient.h"
#include "support/DrawServer.h"
#include "support/TempDir.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace tarvik::ui {
namespace {

const Game& usPowerball() {
    for (const Game& game : builtInGames())
        if (game.id == "us-powerball") return game;
    throw std::runtime_error("no US Powerball");
}

QJsonObject served(const std::string& body, int status = 200) {
    return {{"body", QString::fromStdString(body)}, {"status", status}};
}

struct GameUpdateFixture : ::testing::Test {
    test::TempDir dir;
    platform::QtHttpClient http;
    GameUpdateInput input{.timeoutMs = 2000, .deadlineMs = 10000, .today = *parseIsoDate("2026-07-12")};

    GameUpdateResult update(const std::string& address) {
        input.address = address;
        return updateGameDraws(dir.path(), usPowerball(), input, http);
    }
    std::size_t storedCount() const { return readGameHistory(dir.path(), usPowerball()).size(); }
};

TEST_F(GameUpdateFixture, StoresTheRealFileOnceAndThenNothingTwice) {
    const std::string header = "\"Draw Date\",\"Winning Numbers\",\"Multiplier\"\n";
    test::DrawServer server(
        dir, {},
        {{"/results.csv", served(test::readFile(std::filesystem::path(TARVIK_TEST_DATA_DIR) / "games" /
                                                "us-powerball-2010-2026.csv"))},
         {"/older.csv", served(header + "\"02/03/2010\",\"17 22 36 37 52 24\",\"2\"\n")}});

    const GameUpdateResult older = update(server.url() + "/older.csv");
    EXPECT_FALSE(older.failure) << older.failure->message();
    EXPECT_TRUE(older.stored);
    EXPECT_EQ(older.added, 1u);

    const GameUpdateResult first = update(server.url() + "/results.csv");
    ASSERT_FALSE(first.failure) << first.failure->message();
    EXPECT_TRUE(first.stored);
    EXPECT_EQ(first.added, 1964u);
    EXPECT_EQ(first.alreadyPresent, 1u);
    EXPECT_EQ(storedCount(), 1965u);

    const GameUpdateResult again = update(server.url() + "/results.csv");
    EXPECT_FALSE(again.stored);
    EXPECT_EQ(again.added, 0u);
    EXPECT_EQ(again.alreadyPresent, 1965u);
    EXPECT_EQ(storedCount(), 1965u);
}

TEST_F(GameUpdateFixture, AFailedRequestARefusedLineOrAConflictStoresNothing) {
    const std::string header = "Date,Numbers\n";
    const std::string stored = header + "2020-01-04,1 2 3 4 5 6\n";
    test::DrawServer server(
        dir, {},
        {{"/stored.csv", served(stored)},
         {"/missing.csv", served(stored, 404)},
         {"/refused.csv", served(header + "2020-01-08,1 2 3 4 5 6\n2020-01-11,1 2 3 4 5 99\n")},
         {"/conflict.csv", served(header + "2020-01-08,1 2 3 4 5 6\n2020-01-04,1 2 3 4 5 7\n")}});
    ASSERT_TRUE(update(server.url() + "/stored.csv").stored);

    const GameUpdateResult missing = update(server.url() + "/missing.csv");
    ASSERT_TRUE(missing.failure);
    EXPECT_EQ(missing.failure->message(),
              "Cannot fetch \"" + server.url() +
                  "/missing.csv\": the server answered \"HTTP/1.1 404 Not Found\"");

    const GameUpdateResult refused = update(server.url() + "/refused.csv");
    EXPECT_FALSE(refused.failure);
    EXPECT_EQ(refused.import.refusedCount, 1u);
    EXPECT_EQ(refused.added, 1u);

    const GameUpdateResult conflict = update(server.url() + "/conflict.csv");
    ASSERT_EQ(conflict.conflicts.size(), 1u);
    EXPECT_EQ(conflict.conflicts[0].line, 3u);

    const GameUpdateResult unreachable = update("http://127.0.0.1:1/results.csv");
    ASSERT_TRUE(unreachable.failure);
    EXPECT_TRUE(unreachable.failure->cause);

    const GameUpdateResult none = update("");
    ASSERT_TRUE(none.failure);
    EXPECT_EQ(none.failure->message(), "no results address set for us-powerball");

    for (const GameUpdateResult* result : {&missing, &refused, &conflict, &unreachable, &none})
        EXPECT_FALSE(result->stored);
    EXPECT_EQ(storedCount(), 1u);
}

} // namespace
} // namespace tarvik::ui
