// Writers of the draw file as real processes: killed at random moments they leave the old or the
// new file, and two at once never lose what either reported as stored.
#include "draws/DrawDate.h"
#include "draws/DrawFile.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <random>
#include <set>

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

QProcess* startCli(const test::TempDir& dir, const QStringList& command) {
    auto* process = new QProcess;
    QStringList args = {"--dir", QString::fromStdString(dir.folder()), "--today", "2999-12-31", "--defaults"};
    process->start(TARVIK_CLI_EXECUTABLE, args + command);
    process->waitForStarted(10000);
    return process;
}

int runCli(const test::TempDir& dir, const QStringList& command, QByteArray* err = nullptr) {
    std::unique_ptr<QProcess> process(startCli(dir, command));
    process->waitForFinished(120000);
    if (err) *err = process->readAllStandardError();
    return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
}

// Imports and repairs (rewrites) killed at random moments: the draw file is always the old one or
// the new one, never a mix, a truncation or missing.
TEST(WriterSafety, AKilledWriterLeavesTheOldOrTheNewFile) {
    test::TempDir dir;
    const auto file = dir / "Powerball.dat";
    const auto history = std::string(TARVIK_TEST_DATA_DIR) + "/au-powerball-1996-2013.csv";
    ASSERT_EQ(runCli(dir, {"import-csv", QString::fromStdString(history)}), 0);
    const std::string old = test::readFile(file);
    test::writeFile(dir / "more.csv", syntheticCsv(serialFromCivil({2013, 3, 1}), 150000, 1, 0));

    // The new file, from a run that is not interrupted, and how long such a run takes.
    test::TempDir reference;
    test::writeFile(reference / "Powerball.dat", old);
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(runCli(reference, {"import-csv", QString::fromStdString((dir / "more.csv").string())}), 0);
    const qint64 duration = std::max<qint64>(clock.elapsed(), 50);
    const std::string fresh = test::readFile(reference / "Powerball.dat");
    ASSERT_GT(fresh.size(), old.size());

    std::mt19937 random(20130228);
    int oldSeen = 0, newSeen = 0;
    for (int run = 0; run < 24; ++run) {
        test::writeFile(file, old);
        std::unique_ptr<QProcess> writer(
            startCli(dir, {"import-csv", QString::fromStdString((dir / "more.csv").string())}));
        // Now and then after the write, to catch the moments around the rename too.
        QThread::msleep(std::uniform_int_distribution<unsigned long>(
            0, static_cast<unsigned long>(duration * 5 / 4))(random));
        writer->kill();
        writer->waitForFinished(10000);
        const std::string now = test::readFile(file);
        ASSERT_TRUE(now == old || now == fresh) << "run " << run << ": " << now.size() << " bytes";
        (now == old ? oldSeen : newSeen)++;
    }
    EXPECT_GT(oldSeen + newSeen, 0);
    std::cout << "killed imports: old file " << oldSeen << " times, new file " << newSeen << " times\n";
}

// Two imports at once, again and again: whatever a writer reported as stored is in the file; a
// writer that could not get its turn says so and fails.
TEST(WriterSafety, TwoWritersAtOnceLoseNothingReportedAsStored) {
    const std::int32_t start = serialFromCivil({2013, 3, 1});
    for (int round = 0; round < 4; ++round) {
        test::TempDir dir;
        test::writeFile(dir / "even.csv", syntheticCsv(start, 40000, 2, 1));
        test::writeFile(dir / "odd.csv", syntheticCsv(start + 1, 40000, 2, 2));
        std::unique_ptr<QProcess> even(
            startCli(dir, {"import-csv", QString::fromStdString((dir / "even.csv").string())}));
        std::unique_ptr<QProcess> odd(
            startCli(dir, {"import-csv", QString::fromStdString((dir / "odd.csv").string())}));
        even->waitForFinished(120000);
        odd->waitForFinished(120000);
        const DrawList stored = drawfile::readAll(dir / "Powerball.dat");
        std::set<std::int32_t> days;
        for (const auto& r : stored)
            days.insert(wholeDay(r.Date));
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

} // namespace
} // namespace tarvik

#endif
