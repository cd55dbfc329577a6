// Writers of the draw file as real processes: killed at random moments they leave the old or the
// new file, and two at once never lose what either reported as stored.
#include "app/TForm1.h"
#include "draws/DrawDate.h"
#include "draws/DrawFile.h"
#include "support/DrawServer.h"
#include "support/FakePorts.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <vector>

#ifdef TARVIK_CLI_EXECUTABLE

namespace tarvik {
namespace {

// Daily synthetic draws from a start day on, far beyond today (imported with --today 2999-12-31).
std::string syntheticCsv(std::int32_t firstDay, int count, int step, int salt) {
    std::string text = "date,n1,n2,n3,n4,n5,powerball\n";
    for (int i = 0; i < count; ++i) {
        const int base = (i * 7 + salt) % 40;
        text += formatIsoDate(firstDay + i * step) + "," + std::to_string(base + 1) + "," +
                std::to_string(base + 2) + "," + std::to_string(base + 3) + "," + std::to_string(base + 4) +
                "," + std::to_string(base + 5) + "," + std::to_string((i + salt) % 45 + 1) + "\n";
    }
    return text;
}

const std::string Today = "2999-12-31";

QProcess* startCli(const test::TempDir& dir, const QStringList& command, const std::string& today = Today) {
    auto* process = new QProcess;
    QStringList args = {"--dir", QString::fromStdString(dir.folder()), "--today",
                        QString::fromStdString(today), "--defaults"};
    process->start(TARVIK_CLI_EXECUTABLE, args + command);
    process->waitForStarted(10000);
    return process;
}

int runCli(const test::TempDir& dir, const QStringList& command, const std::string& today = Today) {
    std::unique_ptr<QProcess> process(startCli(dir, command, today));
    process->waitForFinished(120000);
    return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
}

QString path(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
}

std::set<std::int32_t> storedDays(const std::filesystem::path& file) {
    std::set<std::int32_t> days;
    for (const auto& r : drawfile::readAll(file))
        days.insert(wholeDay(r.Date));
    return days;
}

// The history of the test data, and the days from its first to its last draw that have none: an
// import of those adds to it without touching a stored draw.
const std::int32_t HistoryEnd = serialFromCivil({2013, 2, 28});
std::string historyCsv() {
    return std::string(TARVIK_TEST_DATA_DIR) + "/au-powerball-1996-2013.csv";
}
std::vector<std::int32_t> daysBetweenDraws(const std::set<std::int32_t>& drawDays, int part, int parts) {
    std::vector<std::int32_t> days;
    int i = 0;
    for (std::int32_t day = FirstDrawSerial; day < HistoryEnd; ++day)
        if (!drawDays.count(day) && i++ % parts == part) days.push_back(day);
    return days;
}
std::string csvOf(const std::vector<std::int32_t>& days) {
    std::string text;
    for (const std::int32_t day : days) {
        const int base = (day * 7) % 40;
        text += formatIsoDate(day) + "," + std::to_string(base + 1) + "," + std::to_string(base + 2) + "," +
                std::to_string(base + 3) + "," + std::to_string(base + 4) + "," + std::to_string(base + 5) +
                "," + std::to_string(day % 45 + 1) + "\n";
    }
    return text;
}

// A draw server with one draw a week for `weeks` weeks after the history's end, and the command
// line's today for an update that asks for all of them.
QJsonObject weeklyAnswers(int weeks, double delay = 0) {
    QJsonObject answers;
    for (int week = 1; week <= weeks; ++week) {
        const CivilDate date = civilFromSerial(HistoryEnd + 7 * week);
        char key[16];
        std::snprintf(key, sizeof key, "%04d%02d%02d", date.year, date.month, date.day);
        const int base = (week * 3) % 40;
        answers[key] = QJsonObject{{"body", QString("%1,%2,%3,%4,%5,%6,0\n")
                                                .arg(base + 1)
                                                .arg(base + 2)
                                                .arg(base + 3)
                                                .arg(base + 4)
                                                .arg(base + 5)
                                                .arg(week % 45 + 1)},
                                   {"delay", delay}};
    }
    return answers;
}
std::string updateToday(int weeks) {
    return formatIsoDate(HistoryEnd + 7 * weeks);
}

// Starts the command again and again from the file `old`, kills it after a random time up to a
// bit more than an uninterrupted run takes, and hands the draw file to `check` after each kill.
void killAtRandom(const test::TempDir& dir, const std::string& old, const QStringList& command,
                  const std::string& today, qint64 duration, unsigned seed,
                  const std::function<void(const std::string&, int)>& check) {
    std::mt19937 random(seed);
    for (int run = 0; run < 24; ++run) {
        test::writeFile(dir / "Powerball.dat", old);
        std::unique_ptr<QProcess> writer(startCli(dir, command, today));
        QThread::msleep(std::uniform_int_distribution<unsigned long>(
            0, static_cast<unsigned long>(duration * 5 / 4))(random));
        writer->kill();
        writer->waitForFinished(10000);
        check(test::readFile(dir / "Powerball.dat"), run);
    }
}

// The result of an uninterrupted run from `old`, and how long it takes.
std::string uninterrupted(const std::string& old, const QStringList& command, const std::string& today,
                          qint64& duration) {
    test::TempDir reference;
    test::writeFile(reference / "Powerball.dat", old);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(runCli(reference, command, today), 0) << command.join(' ').toStdString();
    duration = std::max<qint64>(clock.elapsed(), 50);
    return test::readFile(reference / "Powerball.dat");
}

// Imports and repairs (rewrites) killed at random moments: the draw file is always the old one or
// the new one, never a mix, a truncation or missing; a copy the repair kept is always whole.
TEST(WriterSafety, AKilledRewriteLeavesTheOldOrTheNewFile) {
    test::TempDir dir;
    const auto file = dir / "Powerball.dat";
    ASSERT_EQ(runCli(dir, {"import-csv", QString::fromStdString(historyCsv())}), 0);
    const std::string history = test::readFile(file);
    test::writeFile(dir / "more.csv", syntheticCsv(serialFromCivil({2013, 3, 1}), 150000, 1, 0));
    const QStringList import = {"import-csv", path(dir / "more.csv")};
    qint64 duration = 0;
    const std::string imported = uninterrupted(history, import, Today, duration);
    ASSERT_GT(imported.size(), history.size());

    int oldSeen = 0, newSeen = 0;
    killAtRandom(dir, history, import, Today, duration, 20130228, [&](const std::string& now, int run) {
        ASSERT_TRUE(now == history || now == imported)
            << "import run " << run << ": " << now.size() << " bytes";
        (now == history ? oldSeen : newSeen)++;
    });
    std::cout << "killed imports: old file " << oldSeen << " times, new file " << newSeen << " times\n";

    // Two records swapped in the middle of the long history: the repair puts them back in order.
    std::string damaged = imported;
    const std::size_t at = damaged.size() / 2 / TDrawRecord::Size * TDrawRecord::Size;
    std::swap_ranges(damaged.begin() + static_cast<std::ptrdiff_t>(at),
                     damaged.begin() + static_cast<std::ptrdiff_t>(at + TDrawRecord::Size),
                     damaged.begin() + static_cast<std::ptrdiff_t>(at + TDrawRecord::Size));
    const std::string repaired = uninterrupted(damaged, {"repair"}, Today, duration);
    ASSERT_EQ(repaired, imported);
    oldSeen = newSeen = 0;
    killAtRandom(dir, damaged, {"repair"}, Today, duration, 19960523, [&](const std::string& now, int run) {
        ASSERT_TRUE(now == damaged || now == repaired)
            << "repair run " << run << ": " << now.size() << " bytes";
        (now == damaged ? oldSeen : newSeen)++;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("Powerball.dat.bak", 0) != 0 || name.back() == '~') continue;
            EXPECT_EQ(test::readFile(entry.path()), damaged) << "repair run " << run << ": " << name;
            std::filesystem::remove(entry.path());
        }
    });
    std::cout << "killed repairs: old file " << oldSeen << " times, new file " << newSeen << " times\n";
}

// An update killed at random moments: each draw is appended as it arrives, so the file is the old
// one followed by the first draws of the update, each whole, and nothing before them changes.
TEST(WriterSafety, AKilledUpdateLeavesTheOldFileAndWholeNewDraws) {
    test::TempDir dir;
    constexpr int Weeks = 150;
    test::DrawServer server(dir, weeklyAnswers(Weeks));
    ASSERT_EQ(runCli(dir, {"import-csv", QString::fromStdString(historyCsv())}), 0);
    const std::string history = test::readFile(dir / "Powerball.dat");
    const QStringList update = {"update", "--server", QString::fromStdString(server.url())};
    qint64 duration = 0;
    const std::string updated = uninterrupted(history, update, updateToday(Weeks), duration);
    ASSERT_EQ(updated.size(), history.size() + Weeks * TDrawRecord::Size);

    int oldSeen = 0, newSeen = 0, between = 0;
    killAtRandom(dir, history, update, updateToday(Weeks), duration, 20130307,
                 [&](const std::string& now, int run) {
                     ASSERT_TRUE(now.size() >= history.size() && now.size() % TDrawRecord::Size == 0 &&
                                 updated.compare(0, now.size(), now) == 0)
                         << "update run " << run << ": " << now.size() << " bytes";
                     (now == history ? oldSeen : now == updated ? newSeen : between)++;
                 });
    std::cout << "killed updates: old file " << oldSeen << " times, complete " << newSeen << " times, "
              << between << " times in between\n";
}

// Two imports at once, again and again: whatever a writer reported as stored is in the file; a
// writer that could not get its turn says so and fails.
TEST(WriterSafety, TwoImportsAtOnceLoseNothingReportedAsStored) {
    const std::int32_t start = serialFromCivil({2013, 3, 1});
    for (int round = 0; round < 4; ++round) {
        test::TempDir dir;
        test::writeFile(dir / "even.csv", syntheticCsv(start, 40000, 2, 1));
        test::writeFile(dir / "odd.csv", syntheticCsv(start + 1, 40000, 2, 2));
        std::unique_ptr<QProcess> even(startCli(dir, {"import-csv", path(dir / "even.csv")}));
        std::unique_ptr<QProcess> odd(startCli(dir, {"import-csv", path(dir / "odd.csv")}));
        even->waitForFinished(120000);
        odd->waitForFinished(120000);
        const std::set<std::int32_t> days = storedDays(dir / "Powerball.dat");
        for (QProcess* writer : {even.get(), odd.get()}) {
            const int first = writer == even.get() ? start : start + 1;
            const QByteArray err = writer->readAllStandardError();
            if (writer->exitCode() != 0) {
                EXPECT_TRUE(err.contains("another program is writing")) << err.toStdString();
                continue;
            }
            EXPECT_TRUE(writer->readAllStandardOutput().startsWith("40000 added"));
            for (int i = 0; i < 40000; ++i)
                ASSERT_TRUE(days.count(first + 2 * i)) << "round " << round << ": a reported draw is missing";
        }
    }
}

// An update appending draw by draw while imports rewrite the file: every draw the update reported
// and every import that said it stored its draws are in the file, and nothing twice.
TEST(WriterSafety, AnUpdateAndImportsAtOnceLoseNothingReportedAsStored) {
    constexpr int Weeks = 60, Parts = 4;
    int overlapped = 0;
    for (int round = 0; round < 3; ++round) {
        test::TempDir dir;
        test::DrawServer server(dir, weeklyAnswers(Weeks, 0.02)); // the update runs for a second or more
        ASSERT_EQ(runCli(dir, {"import-csv", QString::fromStdString(historyCsv())}), 0);
        const std::set<std::int32_t> drawDays = storedDays(dir / "Powerball.dat");
        const std::size_t historyCount = drawfile::readAll(dir / "Powerball.dat").size();
        std::unique_ptr<QProcess> update(
            startCli(dir, {"update", "--server", QString::fromStdString(server.url())}, updateToday(Weeks)));
        std::set<std::int32_t> imported;
        for (int part = 0; part < Parts; ++part) {
            const auto csv = dir / ("part" + std::to_string(part) + ".csv");
            const std::vector<std::int32_t> days = daysBetweenDraws(drawDays, part, Parts);
            test::writeFile(csv, csvOf(days));
            std::unique_ptr<QProcess> import(startCli(dir, {"import-csv", path(csv)}));
            import->waitForFinished(120000);
            if (import->exitCode() != 0) {
                const QByteArray err = import->readAllStandardError();
                EXPECT_TRUE(err.contains("another program is writing")) << err.toStdString();
                continue;
            }
            imported.insert(days.begin(), days.end());
        }
        if (update->state() == QProcess::Running) ++overlapped;
        update->waitForFinished(120000);
        ASSERT_EQ(update->exitCode(), 0) << update->readAllStandardError().toStdString();
        EXPECT_TRUE(update->readAllStandardOutput().contains(QByteArray::number(Weeks) + " draws added"));

        const DrawList stored = drawfile::readAll(dir / "Powerball.dat");
        std::set<std::int32_t> days;
        for (const auto& r : stored)
            days.insert(wholeDay(r.Date));
        EXPECT_EQ(stored.size(), historyCount + Weeks + imported.size()) << "round " << round;
        for (int week = 1; week <= Weeks; ++week)
            EXPECT_TRUE(days.count(HistoryEnd + 7 * week)) << "round " << round << ": update week " << week;
        for (const std::int32_t day : imported)
            ASSERT_TRUE(days.count(day)) << "round " << round << ": an imported draw is missing";
    }
    EXPECT_GT(overlapped, 0) << "the imports never ran while the update did";
}

// The window's import and the command line's at once: whatever either reported as stored is in
// the file. The command line's import runs while the window asks whether to take its draws: when
// it is done before the answer, the window refuses to write over a change it has not seen and says
// so; when it runs at the same moment, one of the two waits for the other.
TEST(WriterSafety, TheWindowAndTheCommandLineAtOnceLoseNothingReportedAsStored) {
    const std::int32_t start = serialFromCivil({2013, 3, 1});
    std::mt19937 random(19960530);
    int windowRefused = 0;
    for (int round = 0; round < 6; ++round) {
        test::TempDir dir;
        test::writeFile(dir / "even.csv", syntheticCsv(start, 40000, 2, 1));
        test::writeFile(dir / "odd.csv", syntheticCsv(start + 1, 40000, 2, 2));
        ASSERT_EQ(runCli(dir, {"import-csv", QString::fromStdString(historyCsv())}), 0);
        test::FakePorts fakes;
        fakes.clock.day = serialFromCivil({2999, 12, 31});
        app::TForm1 window{fakes.ports(), dir.folder()};
        window.FormCreate();
        fakes.dialogs.fileAnswers = {(dir / "even.csv").string()};
        const bool commandFirst = round % 2 == 0;
        std::unique_ptr<QProcess> command;
        fakes.dialogs.onWindowShown = [&] {
            if (fakes.dialogs.questions.empty() || command) return;
            command.reset(startCli(dir, {"import-csv", path(dir / "odd.csv")}));
            if (commandFirst) {
                command->waitForFinished(120000);
            } else {
                QThread::msleep(std::uniform_int_distribution<unsigned long>(0, 150)(random));
            }
        };
        window.runCommand([&] { window.Importieren1Click(); });
        ASSERT_TRUE(command) << "the window did not ask";
        command->waitForFinished(120000);

        const std::set<std::int32_t> days = storedDays(dir / "Powerball.dat");
        if (!fakes.dialogs.errors.empty()) {
            ++windowRefused;
            EXPECT_NE(fakes.dialogs.errors[0].find("another program"), std::string::npos)
                << fakes.dialogs.errors[0];
        } else {
            EXPECT_FALSE(commandFirst)
                << "round " << round << ": the window wrote over a change it had not seen";
            for (int i = 0; i < 40000; ++i)
                ASSERT_TRUE(days.count(start + 2 * i))
                    << "round " << round << ": a draw the window stored is missing";
        }
        if (command->exitCode() != 0) {
            const QByteArray err = command->readAllStandardError();
            EXPECT_TRUE(err.contains("another program is writing")) << err.toStdString();
        } else {
            EXPECT_TRUE(command->readAllStandardOutput().startsWith("40000 added"));
            for (int i = 0; i < 40000; ++i)
                ASSERT_TRUE(days.count(start + 1 + 2 * i))
                    << "round " << round << ": a reported draw is missing";
        }
    }
    std::cout << "the window refused " << windowRefused << " of 6 times\n";
}

} // namespace
} // namespace tarvik

#endif
