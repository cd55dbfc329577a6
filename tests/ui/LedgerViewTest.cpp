// The ledger page in the window: the ticket marked as played, the draw stored by the update, the
// class, the amount won and the net; a damaged ledger; another game's ledger page.
#include "ui/LedgerView.h"

#include "app/TForm1.h"
#include "games/GameHistory.h"
#include "platform/QtHttpClient.h"
#include "support/DrawServer.h"
#include "support/ModelFixture.h"
#include "ui/GameView.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace tarvik::ui {
namespace {

struct LedgerWindow : ::testing::Test, test::FakeProgram {
    platform::QtHttpClient http;
    std::unique_ptr<app::TForm1> model;
    std::unique_ptr<MainWindow> window;
    QTabWidget* pages = nullptr;
    LedgerView* ledger = nullptr;

    void start(CivilDate today) {
        writeHistory({test::draw({2013, 2, 28}, {3, 5, 14, 24, 44, 0, 5, 0})});
        setToday(today);
        model = newModel(portsWith(http));
        model->FormCreate();
        model->files.httpTimeoutMs = 1000;
        model->files.httpDeadlineMs = 10000;
        window = std::make_unique<MainWindow>(*model);
        window->show();
        pages = window->findChild<QTabWidget*>("PageControl1");
        ledger = pages->findChild<LedgerView*>("LedgerPage");
        ASSERT_NE(ledger, nullptr);
    }
    void type(const char* field, const char* text) {
        auto* edit = window->findChild<QLineEdit*>(field);
        edit->setText(text);
        emit edit->textEdited(edit->text());
    }
    QStringList row(int r) const {
        auto* table = ledger->findChild<QTableWidget*>("LedgerTable");
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
        return cells;
    }
    QPushButton* button(const char* name) const { return ledger->findChild<QPushButton*>(name); }
};

TEST_F(LedgerWindow, TheTicketPlayedIsCheckedWhenTheUpdateStoresItsDraw) {
    start({2013, 3, 4});
    EXPECT_EQ(pages->indexOf(ledger), pages->count() - 1);
    EXPECT_EQ(pages->tabText(pages->indexOf(ledger)), "Spielbuch");
    int field = 0;
    for (const char* number : {"30", "3", "14", "40", "5", "5"})
        type(QString("Edit%1").arg(++field).toLatin1(), number);

    pages->setCurrentWidget(ledger);
    EXPECT_EQ(ledger->findChild<QDateEdit*>("LedgerDate")->date(), QDate(2013, 3, 7)); // the next Thursday
    button("LedgerMarkPlayed")->click();
    EXPECT_EQ(row(0), (QStringList{"07.03.2013", "3 5 14 30 40 + 5", "0,95", "noch nicht geprüft", ""}));
    EXPECT_EQ(ledger->statusText(), "Für die Ziehung vom 07.03.2013 eingetragen: 1 × 0,95 AUD.");

    // The update stores the draw of that day while the page is in view.
    test::DrawServer server(dir, QJsonObject{{"20130307", QJsonObject{{"body", "3,14,20,30,41,5,0\n"}}}});
    setToday({2013, 3, 7});
    model->Controls.setCaption("ZiehungsServerEdit", server.url());
    window->findChild<QAction*>("Aktualisieren1")->trigger();
    EXPECT_TRUE(fakes.dialogs.errors.empty());
    // The division is paid from the pool: booked once the player enters what was paid.
    EXPECT_EQ(row(0), (QStringList{"07.03.2013", "3 5 14 30 40 + 5", "0,95", "3+PB", "Betrag eintragen"}));
    EXPECT_EQ(ledger->totalsText(),
              "Eingesetzt 0,95, gewonnen 0,00, Saldo -0,95 AUD; 1 Gewinn wartet auf seinen Betrag");
    EXPECT_FALSE(button("LedgerEnterAmount")->isEnabled());
    ledger->findChild<QTableWidget*>("LedgerTable")->selectRow(0);
    ASSERT_TRUE(button("LedgerEnterAmount")->isEnabled());
    fakes.dialogs.inputAnswers = {"50,00"};
    button("LedgerEnterAmount")->click();
    EXPECT_EQ(row(0), (QStringList{"07.03.2013", "3 5 14 30 40 + 5", "0,95", "3+PB", "50,00"}));
    EXPECT_EQ(ledger->totalsText(), "Eingesetzt 0,95, gewonnen 50,00, Saldo 49,05 AUD");

    // The same ticket again for the same draw is asked for; a day without a draw is refused.
    fakes.dialogs.yesNoAnswers = {false};
    button("LedgerMarkPlayed")->click();
    ASSERT_EQ(fakes.dialogs.questions.size(), 1u);
    EXPECT_EQ(
        fakes.dialogs.questions[0],
        "1 dieser Reihen sind für die Ziehung vom 07.03.2013 schon eingetragen. Noch einmal eintragen?");
    ledger->findChild<QDateEdit*>("LedgerDate")->setDate(QDate(2013, 3, 8));
    button("LedgerMarkPlayed")->click();
    ASSERT_EQ(fakes.dialogs.errors.size(), 1u);
    EXPECT_EQ(fakes.dialogs.errors[0],
              "08.03.2013 ist kein Ziehungstag von Powerball (Australia, 1996-2013): nichts eingetragen.");
    EXPECT_EQ(ledger->summary().entries.size(), 1u);

    // An empty ticket is refused with its reason; the ledger keeps its row.
    model->SpeedButton11Click();
    button("LedgerMarkPlayed")->click();
    ASSERT_EQ(fakes.dialogs.errors.size(), 2u);
    EXPECT_EQ(fakes.dialogs.errors[1], "Der Schein hat keine vollständige Reihe: nichts eingetragen.");
    EXPECT_EQ(ledger->summary().entries.size(), 1u);

    // The selected row removed after the question; the export's file dialog proposes a CSV.
    ledger->findChild<QTableWidget*>("LedgerTable")->selectRow(0);
    button("LedgerRemove")->click();
    EXPECT_EQ(fakes.dialogs.questions.size(), 2u);
    EXPECT_TRUE(ledger->summary().entries.empty());
    EXPECT_EQ(ledger->totalsText(), "Noch keine gespielte Reihe eingetragen.");
}

TEST_F(LedgerWindow, ADamagedLedgerIsReportedWithItsLineAndNothingIsWritten) {
    const std::string damaged = "TARVIK LEDGER 1\n2013-03-07\t3,5,14,30,40\t0.95\t\t\n";
    test::writeFile(dir / "Powerball.ledger", damaged);
    start({2013, 3, 4});
    pages->setCurrentWidget(ledger);
    QCoreApplication::processEvents(); // the report follows once the page is shown
    ASSERT_EQ(fakes.dialogs.errors.size(), 1u);
    EXPECT_NE(fakes.dialogs.errors[0].find("Powerball.ledger"), std::string::npos) << fakes.dialogs.errors[0];
    EXPECT_NE(fakes.dialogs.errors[0].find("line 2"), std::string::npos) << fakes.dialogs.errors[0];
    EXPECT_NE(ledger->totalsText().indexOf("line 2"), -1);
    for (const char* name : {"LedgerMarkPlayed", "LedgerRemove", "LedgerExport"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    // Shown again, the same fault is not reported twice.
    pages->setCurrentIndex(0);
    pages->setCurrentWidget(ledger);
    QCoreApplication::processEvents();
    EXPECT_EQ(fakes.dialogs.errors.size(), 1u);
    EXPECT_EQ(test::readFile(dir / "Powerball.ledger"), damaged);
}

TEST_F(LedgerWindow, AnotherGamesLedgerIsItsLastPageAndExportsItsCsv) {
    start({2026, 7, 12});
    modifyGameHistory(dir.path(), builtInGame("us-powerball"), [](const GameDrawList&) {
        GameDraw d;
        d.date = serialFromCivil({2026, 7, 8});
        d.mainCount = 5;
        d.bonusCount = 1;
        d.main = {12, 29, 37, 43, 55};
        d.bonus = {18};
        return std::optional(GameDrawList{d});
    });
    auto* chooser = window->findChild<QComboBox*>("GameChooser");
    const int index = chooser->findData("us-powerball");
    chooser->setCurrentIndex(index);
    emit chooser->activated(index);
    auto* gamePages = window->findChild<GamePages*>("GamePages");
    ASSERT_NE(gamePages, nullptr);
    int field = 0;
    for (const char* number : {"12", "29", "37", "40", "41", "18"}) {
        auto* edit = gamePages->findChild<QLineEdit*>(QString("GameField1_%1").arg(++field));
        edit->setText(number);
        emit edit->textEdited(edit->text());
    }
    ledger = gamePages->ledger();
    EXPECT_EQ(gamePages->indexOf(ledger), gamePages->count() - 1);
    gamePages->setCurrentWidget(ledger);
    ledger->findChild<QDateEdit*>("LedgerDate")->setDate(QDate(2026, 7, 8));
    button("LedgerMarkPlayed")->click();
    EXPECT_EQ(row(0), (QStringList{"08.07.2026", "12 29 37 40 41 + 18", "2,00", "3+1", "100,00"}));
    EXPECT_EQ(ledger->totalsText(), "Eingesetzt 2,00, gewonnen 100,00, Saldo 98,00 USD");

    fakes.dialogs.fileAnswers = {(dir / "ledger.csv").string(), (dir / "us-powerball.ledger").string()};
    button("LedgerExport")->click();
    EXPECT_EQ(fakes.dialogs.fileRequests.back().proposedName, "us-powerball-ledger.csv");
    EXPECT_EQ(
        test::readFile(dir / "ledger.csv"),
        "date,game,row,cost,class,won\n2026-07-08,us-powerball,\"12,29,37,40,41,18\",2.00,3+1,100.00\n");
    // The ledger itself is refused as the export's target, and stays as it is.
    const std::string kept = test::readFile(dir / "us-powerball.ledger");
    button("LedgerExport")->click();
    ASSERT_EQ(fakes.dialogs.errors.size(), 1u);
    EXPECT_NE(fakes.dialogs.errors[0].find("ledger"), std::string::npos) << fakes.dialogs.errors[0];
    EXPECT_EQ(test::readFile(dir / "us-powerball.ledger"), kept);
}

} // namespace
} // namespace tarvik::ui
