// The game chooser: another game's pages in place of the original's, and back.
#include "app/TForm1.h"
#include "support/ModelFixture.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace tarvik::ui {
namespace {

struct GameWindow : ::testing::Test, test::ModelFixture {
    std::unique_ptr<MainWindow> window;

    GameWindow() {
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
    EXPECT_TRUE(window->findChild<QAction*>("Game:au-powerball-1996")->isChecked());
}

} // namespace
} // namespace tarvik::ui
