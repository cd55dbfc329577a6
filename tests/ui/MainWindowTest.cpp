#include "ui/MainWindow.h"

#include "app/TForm1.h"
#include "support/FakePorts.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace tarvik::ui {
namespace {

struct WindowFixture : ::testing::Test {
    test::TempDir dir;
    test::FakePorts fakes;
    app::TForm1 model{fakes.ports(), dir.folder()};
    std::unique_ptr<MainWindow> window;

    WindowFixture() {
        model.FormCreate();
        window = std::make_unique<MainWindow>(model);
    }
};

TEST_F(WindowFixture, ShowsTheFrameWithItsPagesInOrder) {
    EXPECT_EQ(window->windowTitle(), "Velmoras Quintaro for PowerBall Australia");
    auto* pages = window->findChild<QTabWidget*>("PageControl1");
    ASSERT_NE(pages, nullptr);
    const QStringList expected = {"Tipp-Übersicht", "Zahlen der letzten Ziehung", "Berechnung", "Diagramm",
                                  "Datenbank",      "Internet-Optionen"};
    ASSERT_EQ(pages->count(), expected.size());
    for (int i = 0; i < pages->count(); ++i)
        EXPECT_EQ(pages->tabText(i), expected[i]);
    EXPECT_FALSE(pages->isTabVisible(1));
    EXPECT_EQ(pages->currentIndex(), 0);

    auto* inner = window->findChild<QTabWidget*>("PageControl2");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->tabText(0), "Statistisch");
    EXPECT_EQ(inner->tabText(4), "Allgemein");
}

TEST_F(WindowFixture, MenuHasItsEntriesAndTheHiddenSubmitShortcut) {
    QStringList captions;
    for (QAction* action : window->menuBar()->actions())
        captions << action->text();
    EXPECT_TRUE(captions.contains("&Ziehungsdaten laden"));
    EXPECT_TRUE(captions.contains("&Berechnen"));
    EXPECT_TRUE(captions.contains("Sprache/&Language"));
    EXPECT_TRUE(captions.contains("&Schließen"));
    EXPECT_FALSE(captions.contains("&Abgeben"));

    auto* submit = window->findChild<QAction*>("Abgeben1");
    ASSERT_NE(submit, nullptr);
    EXPECT_EQ(submit->shortcut(), QKeySequence("Ctrl+G"));
    EXPECT_TRUE(window->actions().contains(submit)); // acts without a visible menu entry
}

TEST_F(WindowFixture, StatusBarShowsHintsOnMouseOver) {
    auto* panel0 = window->findChild<QLabel*>("StatusPanel0");
    auto* panel1 = window->findChild<QLabel*>("StatusPanel1");
    ASSERT_TRUE(panel0 && panel1);
    EXPECT_EQ(panel0->width(), 150);

    auto* label = window->findChild<QLabel*>("Label43");
    ASSERT_NE(label, nullptr);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(label, &enter);
    EXPECT_EQ(panel1->text().toStdString(), model.Controls["Label43"].hint);
    EXPECT_EQ(label->toolTip().toStdString(), model.Controls["Label43"].hint);
}

TEST_F(WindowFixture, ModelAndWidgetsStayInStep) {
    auto* picker = window->findChild<QDateEdit*>("DateTimePicker1");
    ASSERT_NE(picker, nullptr);
    model.setPickerDate("DateTimePicker1", 40000);
    EXPECT_EQ(picker->date(), QDate(2009, 7, 6));
    picker->setDate(QDate(2010, 1, 1));
    EXPECT_EQ(model.Controls.value("DateTimePicker1"), 40179);
    EXPECT_EQ(picker->displayFormat(), "dd.MM.yyyy");

    model.Controls.setCaption("Label10", "Proxy");
    EXPECT_EQ(window->findChild<QLabel*>("Label10")->text(), "Proxy");
}

TEST_F(WindowFixture, TypingARowSortsAndScoresItWhenTheFieldIsLeft) {
    model.ShownDraw.Numbers = {9, 17, 30, 33, 41, 0, 7, 0};
    const char* fields[] = {"Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12"};
    const char* typed[] = {"41", "2", "030", "9", "17", "7"};
    for (int i = 0; i < 6; ++i) {
        auto* edit = window->findChild<QLineEdit*>(fields[i]);
        ASSERT_NE(edit, nullptr) << fields[i];
        QTest::keyClicks(edit, typed[i]);
    }
    auto* field = window->findChild<QLineEdit*>("Edit9");
    EXPECT_EQ(field->text(), "30"); // "0" was refused as it was typed

    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(window->findChild<QLineEdit*>("Edit12"), &out);

    QStringList row;
    for (int i = 0; i < 5; ++i)
        row << window->findChild<QLineEdit*>(fields[i])->text();
    EXPECT_EQ(row, (QStringList{"2", "9", "17", "30", "41"}));
    EXPECT_EQ(window->findChild<QLabel*>("Label23")->text(), "4 + BP");
    EXPECT_TRUE(window->findChild<QLineEdit*>("Edit8")->styleSheet().contains("lime"));
    EXPECT_FALSE(window->findChild<QLineEdit*>("Edit7")->styleSheet().contains("lime"));
    EXPECT_TRUE(window->findChild<QLineEdit*>("Edit12")->styleSheet().contains("red"));

    // A click on the row label locks the row.
    auto* label = window->findChild<QLabel*>("Label30");
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_TRUE(model.rowLocked(2));
    EXPECT_TRUE(label->styleSheet().contains("red"));
}

} // namespace
} // namespace tarvik::ui

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
