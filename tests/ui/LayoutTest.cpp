// Every page of the main window and every dialog, in every language, at the size the window opens
// with: no caption narrower than it needs, no scroll bar, no menu entry behind the menu bar's »,
// and no mnemonic twice in one dialog; questions and input windows answer in the chosen language.
#include "app/GameSession.h"
#include "app/Languages.h"
#include "app/TForm1.h"
#include "draws/DrawFile.h"
#include "games/GameHistory.h"
#include "support/Draws.h"
#include "support/Mnemonic.h"
#include "support/ModelFixture.h"
#include "ui/DrawEntryDialog.h"
#include "ui/GameView.h"
#include "ui/HonestNumbersView.h"
#include "ui/MainWindow.h"
#include "ui/NumberSelectionDialog.h"
#include "ui/PrintPreviewDialog.h"
#include "ui/QtPorts.h"
#include "ui/ScriptDialog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

namespace tarvik::ui {
namespace {

std::string describe(const QWidget* w, const QString& text) {
    return std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() + " \"" +
           text.toStdString() + "\"";
}

// What of a shown window does not fit at its present size.
std::vector<std::string> layoutFaults(QWidget* top) {
    std::vector<std::string> faults;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow()) continue;
        if (qobject_cast<StatusPanel*>(w)) continue; // elides on purpose, the whole text as tooltip
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty()) continue;
            const bool cut = label->wordWrap() ? label->height() < label->heightForWidth(label->width())
                                               : label->width() < label->sizeHint().width();
            if (cut) faults.push_back(describe(w, label->text().left(60)) + " is cut");
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->parentWidget() && button->parentWidget()->inherits("QMenuBar")) {
                if (button->objectName() == "qt_menubar_ext_button")
                    faults.push_back("the menu bar hides entries behind »");
                continue;
            }
            if (button->width() < button->sizeHint().width() ||
                button->height() < button->sizeHint().height())
                faults.push_back(describe(w, button->text()) + " is cut");
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            if (spin->width() < spin->sizeHint().width())
                faults.push_back(describe(w, spin->text()) + " is cut");
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            if (tabs->width() < tabs->sizeHint().width()) {
                QStringList captions;
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->isTabVisible(i)) captions << tabs->tabText(i);
                faults.push_back(describe(w, captions.join(" | ")) + " cuts its captions");
            }
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            if (group->width() < group->fontMetrics().horizontalAdvance(group->title()) + 16)
                faults.push_back(describe(w, group->title()) + " is cut");
        } else if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            if (scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible())
                faults.push_back(describe(w, {}) + " shows a scroll bar");
        } else if (auto* panel = qobject_cast<QFrame*>(w);
                   panel && panel->frameShape() == QFrame::StyledPanel) {
            if (panel->height() < panel->minimumSizeHint().height())
                faults.push_back(describe(w, {}) + " is squeezed");
        }
    }
    return faults;
}

// The captions whose Alt keys act together in a shown window: its shown buttons, labels with a
// buddy, group boxes and tabs, and the entries of its menu bar.
QStringList shownCaptions(QWidget* top) {
    QStringList captions;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != top) continue;
        if (w->parentWidget() && w->parentWidget()->inherits("QMenuBar")) continue; // taken below
        if (auto* button = qobject_cast<QAbstractButton*>(w)) captions << button->text();
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) captions << label->text();
        if (auto* group = qobject_cast<QGroupBox*>(w)) captions << group->title();
        if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i)) captions << tabs->tabText(i);
        if (auto* bar = qobject_cast<QMenuBar*>(w))
            for (const QAction* action : bar->actions())
                if (action->isVisible() && !action->isSeparator()) captions << action->text();
    }
    return captions;
}

// A mnemonic no key types: a letter of a script beside Latin, Greek and Cyrillic, or one that
// is part of a letter cluster (a mark follows it).
bool untypable(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        const QChar key = caption[i + 1];
        const QChar::Script script = key.script();
        const bool ownScript = script == QChar::Script_Latin || script == QChar::Script_Greek ||
                               script == QChar::Script_Cyrillic;
        return (key.isLetter() && !ownScript) || key.isMark() ||
               (i + 2 < caption.size() && caption[i + 2].isMark());
    }
    return false;
}

// Captions of a shown window that share an Alt key, or whose Alt key no key types.
std::vector<std::string> mnemonicClashes(QWidget* top) {
    std::vector<std::string> clashes;
    std::map<QString, QString> taken;
    for (const QString& caption : shownCaptions(top)) {
        if (untypable(caption))
            clashes.push_back("no key types the Alt key of \"" + caption.toStdString() + "\"");
        const QString key = test::mnemonic(caption);
        if (key.isEmpty()) continue;
        if (const auto [it, inserted] = taken.emplace(key, caption); !inserted)
            clashes.push_back("\"" + caption.toStdString() + "\" and \"" + it->second.toStdString() +
                              "\" share Alt+" + key.toStdString());
    }
    return clashes;
}

// With TARVIK_SCREENSHOTS set, a picture of each page and dialog goes into that folder.
void keepPicture(QWidget* window, const std::string& name) {
    const QString folder = qEnvironmentVariable("TARVIK_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QString file = QString::fromStdString(name);
    file.replace(QRegularExpression("[^\\w.-]+"), "-");
    window->grab().save(folder + "/" + file + ".png");
}

// Handles what is pending, then lays out what that changed (counts arriving from the background).
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

// A program folder with the shipped languages and the real draw history.
struct Program : ::testing::Test, test::FakeProgram {
    std::unique_ptr<app::TForm1> model;
    std::unique_ptr<MainWindow> window;

    Program() {
        std::filesystem::copy(TARVIK_SOURCE_DIR "/data/land", dir / "land",
                              std::filesystem::copy_options::recursive);
        writeSampleHistory();
        model = newModel();
        model->FormCreate();
        window = std::make_unique<MainWindow>(*model);
        window->show();
        settle(); // the start-up sequence and the fit to the screen
    }

    // Shows each page of the original game shown, the settings page with each of its own pages,
    // and tells where it is (and a name for its picture).
    void visitPages(const std::string& language,
                    const std::function<void(const std::string& where, const std::string& picture)>& visit) {
        auto* pages = window->findChild<QTabWidget*>("PageControl1");
        auto* inner = window->findChild<QTabWidget*>("PageControl2");
        ASSERT_TRUE(pages && inner);
        for (int p = 0; p < pages->count(); ++p) {
            if (!pages->isTabVisible(p)) continue;
            pages->setCurrentIndex(p);
            const bool settings = pages->widget(p)->isAncestorOf(inner);
            for (int i = 0; i < (settings ? inner->count() : 1); ++i) {
                if (settings) inner->setCurrentIndex(i);
                settle();
                visit(language + ", " + pages->tabText(p).toStdString() +
                          (settings ? " / " + inner->tabText(i).toStdString() : ""),
                      language + "-" + std::to_string(p) + (settings ? "-" + std::to_string(i) : ""));
            }
        }
    }

    // Shows a dialog as the user would get it, and reports what does not fit or clashes.
    void expectDialogFits(QDialog& dialog, const std::string& where) {
        dialog.show();
        settle();
        for (const auto& fault : layoutFaults(&dialog))
            ADD_FAILURE() << where << ": " << fault;
        for (const auto& clash : mnemonicClashes(&dialog))
            ADD_FAILURE() << where << ": " << clash;
        const QSize room = dialog.screen()->availableGeometry().size();
        if (dialog.width() > room.width() || dialog.height() > room.height())
            ADD_FAILURE() << where << ": " << dialog.objectName().toStdString()
                          << " is larger than the screen";
        keepPicture(&dialog, dialog.objectName().toStdString() + "-" + where);
        dialog.close();
    }
};

TEST_F(Program, EveryPageFitsTheWindowInEveryLanguage) {
    for (const auto& language : app::languages()) {
        model->LanguageClick(language.control);
        QTest::qWait(250); // the ticket's odds and the coverage are counted again a moment later
        settle();
        visitPages(language.control, [&](const std::string& where, const std::string& picture) {
            for (const auto& fault : layoutFaults(window.get()))
                ADD_FAILURE() << where << ": " << fault;
            const QRect room = window->screen()->availableGeometry();
            if (!room.contains(window->frameGeometry()))
                ADD_FAILURE() << where << ": the window runs off the screen";
            keepPicture(window.get(), picture);
        });
    }
}

TEST_F(Program, TheDrawEntryDialogFitsInEveryLanguage) {
    for (const auto& language : app::languages()) {
        model->LanguageClick(language.control);
        fakes.dialogs.onDrawEntry = [&](app::TForm3& form) {
            DrawEntryDialog dialog(form, window.get());
            expectDialogFits(dialog, language.control);
            return false;
        };
        model->BitBtn8Click();
    }
}

TEST_F(Program, TheNumberSelectionDialogFitsInEveryLanguageAndMode) {
    for (const auto& language : app::languages()) {
        model->LanguageClick(language.control);
        // The row editor: random choice and wheels.
        fakes.dialogs.onNumberSelection = [&](app::TForm6& form) {
            NumberSelectionDialog dialog(form, window.get());
            // A pick started and stopped: the random button keeps its Alt key while it picks and
            // shows it again at rest.
            const auto* random = dialog.findChild<QAbstractButton*>("BitBtn4");
            const QKeySequence key = QKeySequence::mnemonic(random->text());
            EXPECT_FALSE(key.isEmpty()) << language.control;
            form.BitBtn4Click();
            form.Timer1Timer();
            EXPECT_EQ(random->shortcut(), key) << language.control << ": " << random->text().toStdString();
            form.FormClose();
            EXPECT_EQ(QKeySequence::mnemonic(random->text()), key)
                << language.control << ": " << random->text().toStdString();
            expectDialogFits(dialog, std::string(language.control) + ", row editor");
            return app::ModalResult::Cancel;
        };
        model->TippEdit(1);
        // The computation's number list, as the row editor leaves the dialog.
        NumberSelectionDialog list(model->dialogs.Form6, window.get());
        expectDialogFits(list, std::string(language.control) + ", number list");
    }
}

TEST_F(Program, TheScriptDialogFitsInEveryLanguage) {
    for (const auto& language : app::languages()) {
        model->LanguageClick(language.control);
        app::TVKSForm form;
        form.caption = model->Messages.Get(Msg::ScriptDialogCaption);
        form.texts = &model->dialogs.VKSFormControls;
        form.scripts = {(dir / "Script" / "Powerball.vks").string()};
        ScriptDialog dialog(form, window.get());
        expectDialogFits(dialog, language.control);
    }
}

TEST_F(Program, ThePrintPreviewFitsInEveryLanguage) {
    for (const auto& language : app::languages()) {
        model->LanguageClick(language.control);
        fakes.dialogs.previews.clear();
        model->BitBtn7Click();
        ASSERT_EQ(fakes.dialogs.previews.size(), 1u) << language.control;
        PrintPreviewDialog dialog(fakes.dialogs.previews.front(), window.get());
        expectDialogFits(dialog, language.control);
    }
}

// The games beside the original one, with draws of their own: US Powerball the real result file,
// Oz Lotto a few lines and a refused one (for the import's preview with both of its choices).
struct GamesProgram : Program {
    app::GameSession games{dir.path(), fakes.settings, fakes.clock};
    std::map<std::string, ResultImport> imports;

    GamesProgram() {
        setToday({2026, 7, 12});
        games.restore();
        const auto ozLotto = dir / "oz-lotto.csv";
        test::writeFile(ozLotto,
                        "Date,Numbers\n2025-06-03,1 5 9 14 22 30 41 2 17 36\n"
                        "2025-06-10,3 8 12 19 25 33 47 6 21 44\n2025-06-17,4 8 12 19 25 33 48 6 21 44\n");
        for (const auto& [id, file] : {std::pair<std::string, std::filesystem::path>{
                                           "us-powerball", std::filesystem::path(TARVIK_TEST_DATA_DIR) /
                                                               "games" / "us-powerball-2010-2026.csv"},
                                       {"au-oz-lotto", ozLotto}}) {
            games.choose(id);
            imports[id] = games.readImport(file);
            games.storeImport(imports[id], app::GameImportChoice::StoreWithoutRefused);
        }
        fakes.settings.writeText("Game", "au-powerball-1996");
    }

    void choose(const std::string& id) {
        auto* chooser = window->findChild<QComboBox*>("GameChooser");
        const int index = chooser->findData(QString::fromStdString(id));
        chooser->setCurrentIndex(index);
        emit chooser->activated(index);
        if (id == "au-powerball-1996") return;
        // A row of the ticket typed, so that its hits and the odds show.
        auto* rows = window->findChild<QWidget*>("GameTicketRows");
        for (int f = 1; f <= 6; ++f) {
            auto* field = rows->findChild<QLineEdit*>(QString("GameField1_%1").arg(f));
            field->setText(QString::number(2 * f + 6));
            emit field->textEdited(field->text());
        }
    }
};

// Each page with the menus, the tabs and the status bar shown with it: every Alt key of one
// caption only, and typed by a key, in every language, for the original game and another one.
TEST_F(GamesProgram, EveryAltKeyOfAPageIsItsOwnInEveryLanguage) {
    const auto expectOwnKeys = [this](const std::string& where) {
        settle();
        for (const auto& clash : mnemonicClashes(window.get()))
            ADD_FAILURE() << where << ": " << clash;
    };
    for (const auto& language : app::languages()) {
        model->LanguageClick(language.control);
        choose("au-powerball-1996");
        visitPages(language.control,
                   [&](const std::string& where, const std::string&) { expectOwnKeys(where); });
        choose("us-powerball");
        auto* gamePages = window->findChild<QTabWidget*>("GamePages");
        for (int p = 0; p < gamePages->count(); ++p) {
            gamePages->setCurrentIndex(p);
            expectOwnKeys(std::string(language.control) + ", us-powerball, " +
                          gamePages->tabText(p).toStdString());
        }
    }
}

TEST_F(GamesProgram, EveryGamePageFitsTheWindowInEveryLanguage) {
    for (const auto& language : app::languages()) {
        model->LanguageClick(language.control);
        for (const std::string id : {"us-powerball", "au-oz-lotto"}) {
            choose(id);
            auto* pages = window->findChild<QTabWidget*>("GamePages");
            // The analyses page with a report in the language.
            if (id == "us-powerball") pages->findChild<QPushButton*>("GameSimilarityButton")->click();
            for (int p = 0; p < pages->count(); ++p) {
                pages->setCurrentIndex(p);
                settle();
                const std::string where =
                    std::string(language.control) + ", " + id + ", " + pages->tabText(p).toStdString();
                for (const auto& fault : layoutFaults(window.get()))
                    ADD_FAILURE() << where << ": " << fault;
                if (!window->screen()->availableGeometry().contains(window->frameGeometry()))
                    ADD_FAILURE() << where << ": the window runs off the screen";
                keepPicture(window.get(), std::string(language.control) + "-" + id + "-" + std::to_string(p));
            }
        }
        games.choose("au-oz-lotto");
        const ResultImport& import = imports["au-oz-lotto"];
        GameImportDialog dialog(games.importPreview(import, model->Messages), import.refusedCount > 0,
                                model->Messages, window.get());
        expectDialogFits(dialog, language.control);
        choose("au-powerball-1996");
    }
}

// What the toolkit warns of while a program runs.
std::vector<std::string> toolkitWarnings;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // The off-screen platform the tests draw on says so of a feature it lacks; a real one does not.
    if (text == "This plugin does not support propagateSizeHints()") return;
    if (type != QtDebugMsg && type != QtInfoMsg) toolkitWarnings.push_back(text.toStdString());
}
struct WatchedWarnings {
    QtMessageHandler before;
    WatchedWarnings() {
        toolkitWarnings.clear();
        before = qInstallMessageHandler(keepWarning);
    }
    ~WatchedWarnings() { qInstallMessageHandler(before); }
};
// The program, started while its warnings are watched.
struct WatchedProgram : WatchedWarnings, Program {};

TEST_F(WatchedProgram, StartsAndCountsWithoutAToolkitWarning) {
    auto* total = window->findChild<QLabel*>("CoverageTotal");
    ASSERT_TRUE(QTest::qWaitFor([&] { return total->text().contains("54.979.155"); }, 20000));
    for (const char* language : {"N2", "Hindi", "Russisch1"}) {
        model->LanguageClick(language);
        QTest::qWait(250);
        settle();
    }
    std::string said;
    for (const auto& warning : toolkitWarnings)
        said += "\n" + warning;
    EXPECT_TRUE(toolkitWarnings.empty()) << said;
}

// Started in a language, the window has room for every settings page in it, also once the
// coverage's counts have arrived.
TEST_F(Program, EveryLanguageStartsWithRoomForEverySettingsPage) {
    for (const auto& language : app::languages()) {
        window.reset();
        fakes.settings.writeInteger("Sprache", language.index);
        model = newModel();
        model->FormCreate();
        window = std::make_unique<MainWindow>(*model);
        window->show();
        settle();
        auto* total = window->findChild<QLabel*>("CoverageTotal");
        ASSERT_TRUE(QTest::qWaitFor([&] { return total->text().contains("54.979.155"); }, 20000));
        settle();
        auto* pages = window->findChild<QTabWidget*>("PageControl1");
        auto* inner = window->findChild<QTabWidget*>("PageControl2");
        pages->setCurrentWidget(window->findChild<QWidget*>("TabSheet6"));
        for (int i = 0; i < inner->count(); ++i) {
            inner->setCurrentIndex(i);
            settle();
            for (const auto& fault : layoutFaults(window.get()))
                ADD_FAILURE() << language.control << ", " << inner->tabText(i).toStdString() << ": " << fault;
        }
    }
}

// Whatever its size, the window keeps the settings readable and the odds beside the rows: too low,
// the coverage's table and chart give way to the settings and come back with the room; wide, the
// odds stay by the rows.
TEST_F(Program, TheSettingsAndTheOddsKeepTheirPlaceAtAnySize) {
    auto* pages = window->findChild<QTabWidget*>("PageControl1");
    auto* inner = window->findChild<QTabWidget*>("PageControl2");
    auto* details = window->findChild<QWidget*>("CoverageDetails");
    ASSERT_TRUE(pages && inner && details);
    pages->setCurrentWidget(window->findChild<QWidget*>("TabSheet6"));
    // Room for everything (a low screen hides the table and chart from the start).
    const QSize opened = window->size() + QSize(0, 600);
    window->resize(opened);
    settle();
    settle();
    ASSERT_FALSE(details->isHidden());
    window->resize(window->minimumSizeHint());
    settle();
    settle();
    EXPECT_TRUE(details->isHidden());
    auto* settings = qobject_cast<QScrollArea*>(inner->currentWidget());
    EXPECT_GE(settings->viewport()->height(), settings->widget()->sizeHint().height() / 2);
    window->resize(opened);
    settle();
    settle();
    EXPECT_FALSE(details->isHidden());

    pages->setCurrentIndex(0);
    window->resize(opened.width() * 2, opened.height());
    settle();
    auto* odds = window->findChild<QLabel*>("OddsLabel");
    auto* sum = window->findChild<QLabel*>("Label36"); // the last column of row 1
    ASSERT_TRUE(odds && sum);
    const int rowsEnd = sum->mapTo(window.get(), QPoint(sum->width(), 0)).x();
    EXPECT_LT(odds->mapTo(window.get(), QPoint(0, 0)).x() - rowsEnd, 80);
}

// The odds panel says when the ticket has no complete row, and counts the odds of the rows once
// it has one; the coverage gives the counts beside its shares.
TEST_F(Program, TheOddsSayAnEmptyTicketAndTheCoverageItsCounts) {
    auto* odds = window->findChild<QLabel*>("OddsLabel");
    auto* table = window->findChild<QLabel*>("CoverageLabel");
    auto* total = window->findChild<QLabel*>("CoverageTotal");
    ASSERT_TRUE(odds && table && total);
    model->LanguageClick("Deutsch1");
    model->SpeedButton11Click();
    emit window->findChild<QLineEdit*>("Edit1")->textEdited({}); // the window's inputs changed
    const QString empty = QString::fromStdString(model->Messages.Get(Msg::OddsEmptyTicket)).toHtmlEscaped();
    EXPECT_TRUE(QTest::qWaitFor([&] { return odds->text() == empty; }, 20000)) << odds->text().toStdString();

    int field = 0;
    for (const char* number : {"3", "12", "19", "27", "33", "7"}) {
        auto* edit = window->findChild<QLineEdit*>(QString("Edit%1").arg(++field));
        edit->setText(number);
        emit edit->textEdited(edit->text());
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return odds->text().contains("Reihen: 1</p>"); }, 20000))
        << odds->text().toStdString();

    EXPECT_TRUE(QTest::qWaitFor([&] { return table->text().contains("54.979.155"); }, 20000));
    EXPECT_TRUE(table->text().contains("insgesamt")) << table->text().toStdString();
    EXPECT_TRUE(total->text().contains(" von 54.979.155 Kombinationen; ")) << total->text().toStdString();
}

// A wheel tells its whole result in a window of its own and leaves in the status bar what fits
// there; the main window keeps its size.
TEST_F(Program, AWheelKeepsTheWindowAndTheStatusBarTidy) {
    auto* coverage = window->findChild<HonestNumbersView*>();
    ASSERT_NE(coverage, nullptr);
    for (const char* language : {"Deutsch1", "Englich1", "N2", "Hindi"}) {
        model->LanguageClick(language);
        // The coverage counted at the start may widen the window when it arrives: not the wheel.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !coverage->coverageBusy(); }, 60000));
        QTest::qWait(250);
        settle();
        const QSize before = window->size();
        fakes.dialogs.messages.clear();
        model->WheelClick({2, 5, 9, 14, 17, 23, 28, 31, 38, 44}, {3, 4});
        QTest::qWait(250);
        settle();
        EXPECT_EQ(window->size(), before) << language;
        EXPECT_EQ(fakes.dialogs.messages.size(), 1u) << language;
        for (const char* name : {"StatusPanel0", "StatusPanel1"}) {
            auto* panel = window->findChild<StatusPanel*>(name);
            EXPECT_EQ(panel->text(), panel->fullText())
                << language << ": " << panel->fullText().toStdString();
        }
    }
}

// The coverage's table and chart follow their button, and the user's choice holds when the window
// fits itself to another language.
TEST_F(Program, TheCoverageDetailsFollowTheirButton) {
    auto* button = window->findChild<QToolButton*>("CoverageDetailsButton");
    auto* details = window->findChild<QWidget*>("CoverageDetails");
    ASSERT_TRUE(button && details);
    for (const bool shown : {!button->isChecked(), button->isChecked()}) {
        button->click();
        model->LanguageClick("Hindi");
        settle();
        EXPECT_EQ(!details->isHidden(), shown);
        EXPECT_EQ(button->isChecked(), shown);
        EXPECT_EQ(button->arrowType(), shown ? Qt::DownArrow : Qt::RightArrow);
    }
    EXPECT_FALSE(button->toolTip().isEmpty());
}

// The captions of the next modal window's buttons, read when it opens; the window is then left
// with its negative answer.
void readButtonsOfNextWindow(QStringList& captions) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &captions] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        for (const auto* button : modal->findChildren<QAbstractButton*>())
            if (button->isVisible())
                captions << QString(button->text()).remove(QRegularExpression("\\(&\\w\\)$")).remove('&');
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            (box->escapeButton() ? box->escapeButton() : box->defaultButton())->click();
        else
            modal->reject();
    });
    timer->start();
}

// The toolkit's own windows speak the chosen language: the file dialog (with our own words where
// the toolkit has none, Hindi) and the date pickers' calendars with their month and day names.
TEST_F(Program, TheToolkitsDialogsAndCalendarsFollowTheLanguage) {
    auto* picker = window->findChild<QDateTimeEdit*>("DateTimePicker1");
    ASSERT_NE(picker, nullptr);
    for (const auto& language : app::languages()) {
        model->LanguageClick(language.control);
        const QLocale locale(QString::fromLatin1(language.toolkitLocale));
        const bool english = std::string(language.code) == "en";
        EXPECT_EQ(QLocale().language(), locale.language()) << language.code;
        ASSERT_NE(picker->calendarWidget(), nullptr);
        EXPECT_EQ(picker->calendarWidget()->locale().language(), locale.language()) << language.code;
        EXPECT_EQ(picker->calendarWidget()->locale().standaloneMonthName(1) == "January", english)
            << language.code;
        QFileDialog dialog(window.get(), "", QString::fromStdString(dir.folder()));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const auto* lookIn = dialog.findChild<QLabel*>("lookInLabel");
        ASSERT_NE(lookIn, nullptr);
        EXPECT_EQ(lookIn->text() == "Look in:", english)
            << language.code << ": " << lookIn->text().toStdString();
        const QString folder =
            QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms");
        EXPECT_EQ(folder == "Folder", english) << language.code;
    }
}

// The file dialog's list gives the files' dates in the chosen language, not the system's.
TEST_F(Program, TheFileDialogsDatesFollowTheLanguage) {
    model->LanguageClick("Russisch1");
    test::writeFile(dir / "Tipp.vlt", "x");
    const QDateTime modified = QFileInfo(QString::fromStdString((dir / "Tipp.vlt").string())).lastModified();
    QString shown;
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &shown] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* list = dialog ? dialog->findChild<QTreeView*>("treeView") : nullptr;
        if (!list || !list->model()) return;
        const QModelIndex root = list->rootIndex();
        for (int row = 0; row < list->model()->rowCount(root); ++row)
            if (list->model()->index(row, 0, root).data().toString() == "Tipp.vlt")
                shown = list->model()->index(row, 3, root).data().toString();
        if (shown.isEmpty()) return; // the folder is read in the background
        timer->stop();
        timer->deleteLater();
        dialog->reject();
    });
    timer->start();
    QtDialogs dialogs;
    dialogs.setParent(window.get());
    EXPECT_EQ(dialogs.chooseOpenFile({"", dir.folder(), "", "Tipp|*.vlt", "vlt"}), std::nullopt);
    EXPECT_EQ(shown.toStdString(), QLocale("ru").toString(modified, QLocale::ShortFormat).toStdString());
}

// The answer buttons' Alt keys stand where a key types them: never inside a letter cluster nor on
// a letter of a script the keys do not type.
TEST(AnswerButtons, TheAltKeyGoesWhereAKeyTypesIt) {
    const std::pair<QString, QString> cases[] = {
        {"Ja", "&Ja"},
        {"Да", "&Да"},
        {"Oui", "&Oui"},
        {"&No", "&No"},
        {"हाँ", "हाँ(&Y)"},
        {"नहीं", "नहीं(&Y)"},
        {"是", "是(&Y)"},
        {"", ""},
        {"e\u0301t", "e\u0301t(&Y)"}, // a Latin letter with a combining accent after it
    };
    for (const auto& [word, caption] : cases) {
        EXPECT_EQ(withTypableMnemonic(word, 'Y'), caption) << word.toStdString();
        EXPECT_FALSE(untypable(withTypableMnemonic(word, 'Y'))) << word.toStdString();
    }
}

// Questions, messages and input windows answer in the chosen language, also where the toolkit
// brings no translation of its own (Hindi).
TEST_F(Program, QuestionsAnswerInTheChosenLanguage) {
    QtDialogs dialogs;
    dialogs.setParent(window.get());
    dialogs.setMessages(&model->Messages);
    for (const auto& language : app::languages()) {
        model->LanguageClick(language.control);
        const auto word = [&](Msg entry) { return QString::fromStdString(model->Messages.Get(entry)); };
        QStringList question, message, input;
        readButtonsOfNextWindow(question);
        EXPECT_FALSE(dialogs.askYesNo("?", "Tarvik")) << language.control;
        readButtonsOfNextWindow(message);
        dialogs.showMessage("!");
        readButtonsOfNextWindow(input);
        EXPECT_EQ(dialogs.inputQuery("Tarvik", "?", "5"), "5") << language.control;

        EXPECT_EQ(question, (QStringList{word(Msg::Yes), word(Msg::No)})) << language.control;
        EXPECT_EQ(message, QStringList{word(Msg::Ok)}) << language.control;
        EXPECT_TRUE(input.contains(word(Msg::Ok)) && input.contains(word(Msg::Cancel))) << language.control;
        if (std::string(language.control) != "Englich1") {
            for (const char* english : {"Yes", "Cancel"}) // "No" is Italian and Spanish too
                EXPECT_FALSE(question.contains(QString(english)) || input.contains(QString(english)))
                    << language.control;
        }
    }
    EXPECT_EQ(model->Messages.Get(Msg::Yes), "हाँ"); // the last language is Hindi
}

} // namespace
} // namespace tarvik::ui
