// The game chooser: another game's pages in place of the original's, and back.
#include "app/TForm1.h"
#include "games/GameHistory.h"
#include "games/GameImport.h"
#include "games/Popularity.h"
#include "support/ModelFixture.h"
#include "ui/GameView.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextOption>
#include <QThread>
#include <gtest/gtest.h>

namespace tarvik::ui {
namespace {

struct GameWindow : ::testing::Test, test::ModelFixture {
    std::unique_ptr<MainWindow> window;

    GameWindow() {
        setToday({2026, 7, 12}); // after the newest draw of the result files the tests import
        model.FormCreate();
        window = std::make_unique<MainWindow>(model);
    }

    void choose(const QString& id) {
        auto* chooser = window->findChild<QComboBox*>("GameChooser");
        ASSERT_NE(chooser, nullptr);
        const int index = chooser->findData(id);
        ASSERT_GE(index, 0);
        chooser->setCurrentIndex(index);
        emit chooser->activated(index);
    }
};

// A player's game file that cannot be read is named with its line and fault once the window is up.
struct BrokenGameFile : ::testing::Test, test::ModelFixture {};
TEST_F(BrokenGameFile, IsNamedWhenTheWindowOpens) {
    test::writeFile(dir / "bad.game", "id = bad\nname = Bad\nweekdays = Funday\nera = 2020-01-04 6of49\n");
    model.FormCreate();
    MainWindow window(model);
    QCoreApplication::processEvents();
    ASSERT_EQ(fakes.dialogs.errors.size(), 1u);
    EXPECT_EQ(fakes.dialogs.errors[0].rfind(model.Messages.Get(Msg::GameFilesRefused) + "\n", 0), 0u);
    EXPECT_NE(fakes.dialogs.errors[0].find("bad.game, line 3: \"Funday\" is not a weekday"),
              std::string::npos)
        << fakes.dialogs.errors[0];
}

TEST_F(GameWindow, AnotherGameShowsItsOwnTicketAndTheOriginalComesBack) {
    auto* original = window->findChild<QTabWidget*>("PageControl1");
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(window->centralWidget(), original);
    EXPECT_FALSE(fakes.settings.contains("Game"));

    choose("us-powerball");
    auto* game = window->findChild<QTabWidget*>("GamePages");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(window->centralWidget(), game);
    auto* rows = game->findChild<QWidget*>("GameTicketRows");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->findChildren<QLineEdit*>().size(), 12 * (5 + 1));
    EXPECT_TRUE(window->findChild<QAction*>("Game:us-powerball")->isChecked());
    EXPECT_EQ(fakes.settings.readText("Game"), "us-powerball");
    EXPECT_EQ(window->windowTitle().toStdString(),
              "Velmoras Quintaro for Powerball (United States)"); // names the game

    // A row hit by nothing: the hit class follows the typed numbers (no draws yet: none).
    auto* field = rows->findChild<QLineEdit*>("GameField1_1");
    ASSERT_NE(field, nullptr);
    field->setText("70");
    emit field->textEdited("70");
    EXPECT_EQ(rows->findChild<QLabel*>("GameHits1")->text(), "?");

    choose("au-oz-lotto");
    EXPECT_EQ(rows->findChildren<QLineEdit*>().size(), 12 * 7);

    choose("au-powerball-1996");
    EXPECT_EQ(window->centralWidget(), original);
    EXPECT_EQ(window->windowTitle().toStdString(), "Velmoras Quintaro for PowerBall Australia");
    EXPECT_TRUE(window->findChild<QAction*>("Game:au-powerball-1996")->isChecked());
}

// The draws page takes a draw typed by hand: stored and counted, or refused with its reason.
TEST_F(GameWindow, ADrawTypedOnTheDrawsPageIsStored) {
    choose("us-powerball");
    auto* enter = window->findChild<QPushButton*>("GameEnterDrawButton");
    ASSERT_NE(enter, nullptr);
    EXPECT_FALSE(enter->text().isEmpty());
    fakes.dialogs.inputAnswers = {"2026-07-11 8 10 14 45 59 + 5"};
    enter->click();
    ASSERT_FALSE(fakes.dialogs.messages.empty());
    EXPECT_TRUE(fakes.dialogs.errors.empty()) << fakes.dialogs.errors.front();
    const auto stored =
        readGameHistory(dir.path(), builtInGame("us-powerball"), serialFromCivil({2026, 7, 12}));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(gameDrawText(stored.front()), "2026-07-11 8 10 14 45 59 + 5");
    fakes.dialogs.inputAnswers = {"2026-07-11 8 10 14 45 90 + 5"};
    enter->click();
    ASSERT_FALSE(fakes.dialogs.errors.empty());
    EXPECT_EQ(fakes.dialogs.errors.back().find("line"), std::string::npos) << fakes.dialogs.errors.back();
    fakes.dialogs.errors.clear();
}

// With another game chosen the menu's update, import and computation act on it, and the commands of
// the original game alone say so.
TEST_F(GameWindow, TheMenuServesTheChosenGame) {
    choose("au-oz-lotto");
    const auto trigger = [&](const char* name) {
        auto* action = window->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    };
    trigger("Aktualisieren1");
    trigger("Importieren1");
    EXPECT_EQ(window->findChild<QTabWidget*>("GamePages")->currentIndex(), 2); // the draws page
    trigger("Berechnen1"); // the game's own computation, which needs its draws
    trigger("Abgeben1");
    const std::string only =
        "Das gibt es bisher nur für das ursprüngliche Spiel, Powerball (Australia, 1996-2013).";
    EXPECT_EQ(fakes.dialogs.messages,
              (std::vector<std::string>{"Für dieses Spiel ist noch keine Adresse der Ergebnisse eingetragen.",
                                        only}));
    ASSERT_EQ(fakes.dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(fakes.dialogs.fileRequests[0].title, "Ergebnisdatei");
    EXPECT_EQ(model.computation.runs, 0);
    EXPECT_EQ(
        fakes.dialogs.errors,
        (std::vector<std::string>{"Von Oz Lotto sind für diese Berechnung nicht genug Ziehungen gespeichert: "
                                  "bitte zuerst Ergebnisse importieren oder aktualisieren."}));
    EXPECT_FALSE(std::filesystem::exists(drawFile())); // nothing asked of the original game's file
}

// The real result file of US Powerball stored, as its import stores it.
void storeUsPowerballDraws(const std::filesystem::path& folder) {
    const GameCatalog catalog = loadGameCatalog(folder);
    const Game& game = *catalog.find("us-powerball");
    const ResultImport result =
        readResultFile(game, std::string(TARVIK_TEST_DATA_DIR) + "/games/us-powerball-2010-2026.csv", {});
    modifyGameHistory(folder, game, [&](const GameDrawList&) -> std::optional<GameDrawList> {
        return mergeGameDraws({}, result).merged;
    });
}

// US Powerball with its real draws, the shipped languages beside the program, its pages shown.
GamePages* showUsPowerballInEveryLanguage(GameWindow& test) {
    storeUsPowerballDraws(test.dir.path());
    std::filesystem::copy(TARVIK_SOURCE_DIR "/data/land", test.dir / "land",
                          std::filesystem::copy_options::recursive);
    test.choose("us-powerball");
    return test.window->findChild<GamePages*>("GamePages");
}

// The computation, the coverage off the window's thread, the wheel and the analyses of another
// game, each from its page; the menu's compute command computes the chosen game's ticket.
TEST_F(GameWindow, AnotherGameComputesCountsWheelsAndAnalyses) {
    storeUsPowerballDraws(dir.path());
    choose("us-powerball");
    auto* pages = window->findChild<GamePages*>("GamePages");
    ASSERT_NE(pages, nullptr);
    window->findChild<QAction*>("Berechnen1")->trigger();
    EXPECT_EQ(pages->currentIndex(), GamePages::ComputePage);
    EXPECT_TRUE(fakes.dialogs.errors.empty()) << fakes.dialogs.errors.front();
    EXPECT_FALSE(pages->findChild<QLineEdit*>("GameField1_1")->text().isEmpty());
    EXPECT_FALSE(pages->findChild<QLineEdit*>("GameField1_6")->text().isEmpty()); // the Powerball
    EXPECT_EQ(pages->findChild<QLabel*>("GameComputeStatus")->text(), "Tipps wurden neu berechnet");

    const QDeadlineTimer deadline(120'000);
    while (pages->coverageText().isEmpty() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    EXPECT_TRUE(pages->coverageText().contains("alle zusammen: ")) << pages->coverageText().toStdString();
    // A filter switched off on the page is the original's switch.
    auto* pair = pages->findChild<QCheckBox*>("GameFilter1");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->text(), QString::fromStdString(model.Messages.Get(Msg::FilterPair)));
    pair->click();
    EXPECT_EQ(model.Controls.checked("CheckBox8"), pair->isChecked());

    pages->findChild<QLineEdit*>("GameWheelNumbers")->setText("1 2 3 4 5 6 7 8");
    pages->findChild<QPushButton*>("GameWheelCompute")->click();
    EXPECT_TRUE(
        pages->findChild<QPlainTextEdit*>("GameWheelRows")->toPlainText().contains("Garantie bewiesen"));
    // A wheel of more rows than the ticket takes is copied only when the player says so.
    pages->findChild<QLineEdit*>("GameWheelNumbers")->setText("1 2 3 4 5 6 7 8 9 10 11 12");
    pages->findChild<QSpinBox*>("GameWheelT")->setValue(3);
    pages->findChild<QSpinBox*>("GameWheelM")->setValue(3);
    pages->findChild<QPushButton*>("GameWheelCompute")->click();
    auto* firstField = pages->findChild<QLineEdit*>("GameField1_1");
    ASSERT_NE(firstField, nullptr);
    const QString before = firstField->text();
    const std::size_t asked = fakes.dialogs.questions.size();
    fakes.dialogs.yesNoAnswers = {false};
    pages->findChild<QPushButton*>("GameWheelToTicket")->click();
    ASSERT_EQ(fakes.dialogs.questions.size(), asked + 1);
    EXPECT_EQ(fakes.dialogs.questions.back().rfind("Der Schein nimmt 12 der ", 0), 0u)
        << fakes.dialogs.questions.back();
    EXPECT_EQ(firstField->text(), before);
    fakes.dialogs.yesNoAnswers = {true};
    pages->findChild<QPushButton*>("GameWheelToTicket")->click();
    for (int r = 1; r <= 12; ++r) // the first twelve of the wheel's rows
        EXPECT_FALSE(pages->findChild<QLineEdit*>(QString("GameField%1_1").arg(r))->text().isEmpty()) << r;

    pages->findChild<QPushButton*>("GameSimilarityButton")->click();
    EXPECT_TRUE(pages->findChild<QPlainTextEdit*>("GameReport")->toPlainText().startsWith("Ähnlichkeit"))
        << pages->findChild<QPlainTextEdit*>("GameReport")->toPlainText().toStdString();
    pages->findChild<QPushButton*>("GameReportPrint")->click();
    EXPECT_EQ(fakes.dialogs.previews.size(), 1u);
    EXPECT_TRUE(fakes.dialogs.errors.empty());
}

// The computation page switches the original's avoiding of popular rows, and the game's ticket
// then holds no row more popular than the limit.
TEST_F(GameWindow, AnotherGamesTicketAvoidsPopularRowsWhenAsked) {
    storeUsPowerballDraws(dir.path());
    choose("us-powerball");
    auto* pages = window->findChild<GamePages*>("GamePages");
    ASSERT_NE(pages, nullptr);
    QCheckBox* avoid = nullptr;
    for (QCheckBox* check : pages->findChildren<QCheckBox*>())
        if (check->text().toStdString() == model.Messages.Get(Msg::AvoidPopularCaption)) avoid = check;
    ASSERT_NE(avoid, nullptr);
    EXPECT_FALSE(avoid->isChecked());
    model.Controls.setValue("UpDown20", 1);
    avoid->click();
    EXPECT_TRUE(model.Controls.checked("CheckBox32"));

    pages->findChild<QSpinBox*>("GameSeed")->setValue(2); // free, a row of popularity 2.07
    window->findChild<QAction*>("Berechnen1")->trigger();
    ASSERT_TRUE(fakes.dialogs.errors.empty()) << fakes.dialogs.errors.front();
    const GameCatalog catalog = loadGameCatalog(dir.path());
    const Game& game = *catalog.find("us-powerball");
    const GameDrawList draws = readGameHistory(dir.path(), game, INT32_MAX);
    int rows = 0;
    for (int r = 1; r <= 12; ++r) {
        GameRow row;
        for (int k = 1; k <= 5; ++k) {
            const QString text =
                pages->findChild<QLineEdit*>(QString("GameField%1_%2").arg(r).arg(k))->text();
            if (!text.isEmpty()) row.main.push_back(text.toInt());
        }
        if (row.main.empty()) continue;
        ++rows;
        EXPECT_LE(rowPopularity(game.newestEra(), row, &draws.back()), 1.0) << gameRowText(row);
    }
    EXPECT_GT(rows, 0);
}

// The analyses page of another game: the backtest ends with the comparison with as many random
// tickets as the page asks for (the original's setting too), and the randomness report of the
// stored draws, each in the language chosen.
TEST_F(GameWindow, TheAnalysesPageComparesWithChanceAndTestsTheDraws) {
    GamePages* pages = showUsPowerballInEveryLanguage(*this);
    ASSERT_NE(pages, nullptr);
    auto* repetitions = pages->findChild<QSpinBox*>("GameChanceRepetitions");
    ASSERT_NE(repetitions, nullptr);
    EXPECT_EQ(repetitions->value(), 200);
    repetitions->setValue(40);
    EXPECT_EQ(model.Controls.value("UpDown21"), 40);
    auto* from = pages->findChild<QDateEdit*>("GameAnalysisFrom");
    from->setDate(from->maximumDate().addDays(-20));
    auto* report = pages->findChild<QPlainTextEdit*>("GameReport");

    struct Case {
        const char* language;
        const char* chanceHeading;
        const char* warning;
        const char* randomnessTitle;
        const char* testName;
    } cases[] = {
        {"Deutsch1", "Zufall: zufällige Tipps mit gleich vielen Reihen über dieselben Ziehungen, 40-mal",
         "Vorsicht: Wer viele Einstellungen", "Ist die Ziehungshistorie zufällig?",
         "Häufigkeit der Zusatzzahlen"},
        {"Russisch1", "Случай: случайные билеты с тем же числом рядов по тем же тиражам, 40 раз",
         "Осторожно: кто перебирает много настроек", "Случайна ли история тиражей?",
         "частота дополнительных чисел"},
    };
    for (const Case& c : cases) {
        model.LanguageClick(c.language);
        pages->findChild<QPushButton*>("GameBacktestButton")->click();
        std::string text = report->toPlainText().toStdString();
        EXPECT_NE(text.find(c.chanceHeading), std::string::npos) << text;
        EXPECT_NE(text.find(c.warning), std::string::npos) << text;
        // Each column of the table ends where its widest entry does: a header never runs into the
        // next one.
        const QFontMetrics metrics(report->font());
        const auto stops = report->document()->defaultTextOption().tabs();
        for (const QString& line : report->toPlainText().split('\n')) {
            const QStringList cells = line.split('\t');
            qreal end = 0;
            for (qsizetype i = 0; i + 1 < cells.size(); ++i) {
                ASSERT_LT(i, stops.size());
                end += metrics.horizontalAdvance(cells[i]);
                EXPECT_GT(stops[i].position, end) << line.toStdString();
                end = stops[i].position;
            }
        }
        pages->findChild<QPushButton*>("GameRandomnessButton")->click();
        text = report->toPlainText().toStdString();
        EXPECT_EQ(text.rfind(c.randomnessTitle, 0), 0u) << text;
        EXPECT_NE(text.find(c.testName), std::string::npos) << text;
    }
    EXPECT_TRUE(fakes.dialogs.errors.empty()) << fakes.dialogs.errors.front();
}

// The analyses' reports are written in the window's language, and a report on screen follows a
// switch of the language without running again.
TEST_F(GameWindow, AnotherGamesReportsFollowTheLanguage) {
    GamePages* pages = showUsPowerballInEveryLanguage(*this);
    ASSERT_NE(pages, nullptr);
    auto* from = pages->findChild<QDateEdit*>("GameAnalysisFrom");
    from->setDate(from->maximumDate()); // the newest draw alone is replayed
    auto* report = pages->findChild<QPlainTextEdit*>("GameReport");
    const auto run = [&](const char* button) {
        pages->findChild<QPushButton*>(button)->click();
        EXPECT_TRUE(fakes.dialogs.errors.empty()) << fakes.dialogs.errors.front();
        return report->toPlainText();
    };
    struct Case {
        const char* language;
        const char* backtest;   // the backtest's first words
        const char* beware;     // in its warning
        const char* similarity; // the similarity's first words
        const char* columns;    // its table's heading
    };
    const Case cases[] = {
        {"Deutsch1", "Rückblick der Einstellungen für Powerball (United States)", "Vorsicht:",
         "Ähnlichkeit der Ziehungen von Powerball (United States)", "gemeinsam\tfrühere\tZufall"},
        {"N2", "Powerball (United States)", "注意：", "Powerball (United States)", "共同\t此前\t随机"},
        {"Englich1", "Backtest of the settings for Powerball (United States)",
         "Beware:", "Similarity of the draws of Powerball (United States)", "shared\tearlier\tby chance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        model.LanguageClick(c.language);
        const QString backtest = run("GameBacktestButton");
        EXPECT_TRUE(backtest.startsWith(QString::fromUtf8(c.backtest))) << backtest.toStdString();
        EXPECT_TRUE(backtest.contains(QString::fromUtf8(c.beware))) << backtest.toStdString();
        const QString similarity = run("GameSimilarityButton");
        EXPECT_TRUE(similarity.startsWith(QString::fromUtf8(c.similarity))) << similarity.toStdString();
        EXPECT_TRUE(similarity.contains(QString::fromUtf8(c.columns))) << similarity.toStdString();
    }
    // The English similarity on screen, then Chinese: the same report in the new language.
    const QString english = report->toPlainText();
    model.LanguageClick("N2");
    const QString chinese = report->toPlainText();
    EXPECT_TRUE(chinese.contains(QString::fromUtf8("开奖的相似度"))) << chinese.toStdString();
    EXPECT_EQ(chinese.count('\n'), english.count('\n'));
    EXPECT_EQ(english.split('\n').mid(4, 6), chinese.split('\n').mid(4, 6)); // the same counts
    // Another game has no report yet.
    choose("euromillions");
    EXPECT_TRUE(report->toPlainText().isEmpty());
}

// A filter the matrix gives no meaning is off there, and says why.
TEST_F(GameWindow, AFilterWithoutMeaningForTheMatrixIsOffWithItsReason) {
    test::writeFile(dir / "club.game", "id = club-lotto\nname = Club Lotto\nweekdays = Sat\nprice = 1 EUR\n"
                                       "era = 2020-01-04 6of20\n");
    window.reset();
    window = std::make_unique<MainWindow>(model);
    choose("club-lotto");
    // The filters show at once, without waiting for their count; so do their texts after a switch of
    // the language.
    auto* pages = window->findChild<GamePages*>("GamePages");
    auto* last = pages->findChild<QCheckBox*>("GameFilter4"); // the last draw's limit
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->isEnabled());
    EXPECT_TRUE(last->toolTip().startsWith("aus: 1..20 ist zu klein")) << last->toolTip().toStdString();
    std::filesystem::copy(TARVIK_SOURCE_DIR "/data/land", dir / "land",
                          std::filesystem::copy_options::recursive);
    model.LanguageClick("Englich1");
    EXPECT_EQ(last->text(), QString::fromStdString(model.Messages.Get(Msg::FilterLastDraw)));
    EXPECT_FALSE(last->toolTip().startsWith("aus:")) << last->toolTip().toStdString();
}

} // namespace
} // namespace tarvik::ui
