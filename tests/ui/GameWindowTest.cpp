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

// With another game chosen the menu's update and import act on it, and the commands of the original
// game alone say so.
TEST_F(GameWindow, TheMenuServesTheChosenGame) {
    choose("au-oz-lotto");
    const auto trigger = [&](const char* name) {
        auto* action = window->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    };
    trigger("Aktualisieren1");
    trigger("Importieren1");
    trigger("Berechnen1");
    trigger("Abgeben1");
    const std::string only =
        "Das gibt es bisher nur für das ursprüngliche Spiel, Powerball (Australia, 1996-2013).";
    EXPECT_EQ(fakes.dialogs.messages,
              (std::vector<std::string>{"Für dieses Spiel ist noch keine Adresse der Ergebnisse eingetragen.",
                                        only, only}));
    ASSERT_EQ(fakes.dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(fakes.dialogs.fileRequests[0].title, "Ergebnisdatei");
    EXPECT_EQ(window->findChild<QTabWidget*>("GamePages")->currentIndex(), 2); // the draws page
    EXPECT_EQ(model.computation.runs, 0);
    EXPECT_TRUE(fakes.dialogs.errors.empty());
}

} // namespace
} // namespace tarvik::ui
