#include "ui/MainWindow.h"

#include "app/Languages.h"
#include "app/ShellControls.h"
#include "app/TForm1.h"
#include "draws/DrawFile.h"
#include "output/PrintDocument.h"
#include "stats/StatCsv.h"
#include "support/Draws.h"
#include "support/Mnemonic.h"
#include "support/ModelFixture.h"
#include "ui/ChartView.h"
#include "ui/HonestNumbersView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace tarvik::ui {
namespace {

struct WindowFixture : ::testing::Test, test::ModelFixture {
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
                                  "Datenbank",      "Internet-Optionen",          "Spielbuch"};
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
    auto* panel1 = window->findChild<StatusPanel*>("StatusPanel1");
    ASSERT_TRUE(panel0 && panel1);
    EXPECT_EQ(panel0->width(), 150);

    auto* label = window->findChild<QLabel*>("Label43");
    ASSERT_NE(label, nullptr);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(label, &enter);
    EXPECT_EQ(panel1->fullText().toStdString(), model.Controls["Label43"].hint);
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
    model.shown.ShownDraw.Numbers = {9, 17, 30, 33, 41, 0, 7, 0};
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

// What a widget shows against what its control holds; empty when they agree.
std::string mismatch(QWidget* w, const app::Control& c, const app::ControlSet& all) {
    const auto differ = [&](const QString& shown, const std::string& held) {
        return w->objectName().toStdString() + " shows \"" + shown.toStdString() + "\", holds \"" + held +
               "\"";
    };
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->text().toStdString() != c.caption) return differ(edit->text(), c.caption);
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        if (spin->value() != c.value) return differ(QString::number(spin->value()), std::to_string(c.value));
    } else if (auto* date = qobject_cast<QDateEdit*>(w)) {
        const QDate held = QDate(1899, 12, 30).addDays(c.value);
        if (date->date() != held) return differ(date->date().toString(), held.toString().toStdString());
    } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable()) {
        if (button->isChecked() != c.checked)
            return differ(button->isChecked() ? "checked" : "unchecked", c.checked ? "checked" : "unchecked");
    } else if (auto* label = qobject_cast<QLabel*>(w); label && c.caption.find("    ") == std::string::npos) {
        if (label->text().toStdString() != c.caption) return differ(label->text(), c.caption);
    }
    // Pages off the front and empty texts are hidden by the window too: only the other way round is wrong.
    if (!w->isWindow() && w->isVisibleTo(w->parentWidget()) && !c.visible) return differ("visible", "hidden");
    if (w->isEnabled() != c.enabled)
        return differ(w->isEnabled() ? "enabled" : "disabled", c.enabled ? "enabled" : "disabled");
    const std::string& hint = c.buddy.empty() ? c.hint : all[c.buddy].hint; // a spin shows its edit's hint
    if (w->toolTip().toStdString() != hint) return differ("tooltip " + w->toolTip(), hint);
    return {};
}

// Walks every bound widget of the window; returns how many there were.
int expectWidgetsShowTheirControls(QWidget* window, const app::ControlSet& controls,
                                   const std::string& when) {
    int walked = 0;
    for (const std::string& name : controls.names()) {
        for (QWidget* w : window->findChildren<QWidget*>(QString::fromStdString(name))) {
            ++walked;
            EXPECT_EQ(mismatch(w, controls[name], controls), "") << when;
        }
    }
    return walked;
}

TEST_F(WindowFixture, EveryWidgetShowsWhatItsControlHoldsAfterAnyWrite) {
    window->show();
    // The user types text the field rule refuses, into empty and filled fields: the model keeps
    // the field empty, and the field must not go on showing the text.
    const char* refused[] = {"x", "-3", "0", "abc", "46", " 5"};
    for (const char* field : {"Edit7", "Edit12", "Edit19"}) {
        auto* edit = window->findChild<QLineEdit*>(field);
        ASSERT_NE(edit, nullptr);
        for (const char* text : refused) {
            edit->setText(text);
            emit edit->textEdited(text);
            EXPECT_EQ(edit->text().toStdString(), model.Controls.caption(field)) << field << " " << text;
        }
    }
    // Writes by commands and settings, some with the value the control already holds.
    const std::vector<std::function<void()>> writes = {
        [&] { model.setTicketField("Edit7", "12"); },
        [&] { model.setTicketField("Edit7", "12"); },
        [&] { model.SpeedButton11Click(); },
        [&] { model.Controls.setValue("UpDown8", 12); },
        [&] { model.Controls.setValue("UpDown8", 99999); },   // refused
        [&] { model.setPickerDate("DateTimePicker1", 1.0); }, // below the minimum: refused
        [&] { model.Controls.setChecked("CheckBox8", !model.Controls.checked("CheckBox8")); },
        [&] { model.Controls.setCaption("Label10", model.Controls.caption("Label10")); },
    };
    for (const auto& write : writes)
        write();
    EXPECT_GT(expectWidgetsShowTheirControls(window.get(), model.Controls, "after the writes"), 250);
}

// The page keys from a ticket field step through the pages shown, round the end, and never reach
// the hidden page; neither does its Alt key.
TEST_F(WindowFixture, ThePageKeysReachOnlyThePagesShown) {
    auto* pages = window->findChild<QTabWidget*>("PageControl1");
    const int hidden = pages->indexOf(window->findChild<QWidget*>("TabSheet2"));
    ASSERT_FALSE(pages->isTabVisible(hidden));
    model.Controls.setCaption("TabSheet2", "Zahlen der &letzten Ziehung");
    window->show();
    QApplication::setActiveWindow(window.get());
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int step;
    };
    const Case cases[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
                          {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
                          {Qt::Key_PageDown, Qt::ControlModifier, 1},
                          {Qt::Key_PageUp, Qt::ControlModifier, -1}};
    for (const Case& c : cases) {
        pages->setCurrentIndex(0);
        auto* field = window->findChild<QLineEdit*>("Edit1");
        field->setFocus();
        std::vector<int> visited;
        for (int i = 0; i < pages->count(); ++i) {
            QTest::keyClick(field, c.key, c.modifiers); // reaches the page control through its parents
            visited.push_back(pages->currentIndex());
        }
        // Six pages shown: from the first the sixth step is back on it, the seventh one on.
        const std::vector<int> expected =
            c.step > 0 ? std::vector<int>{2, 3, 4, 5, 6, 0, 2} : std::vector<int>{6, 5, 4, 3, 2, 0, 6};
        EXPECT_EQ(visited, expected) << c.key;
    }
    QTest::keyClick(window.get(), Qt::Key_L, Qt::AltModifier);
    EXPECT_NE(pages->currentIndex(), hidden);
}

// The coverage is counted once for each change of its inputs and not again for inputs already
// counted; a change while a count runs ends with the count of the new inputs shown.
TEST_F(WindowFixture, TheCoverageIsCountedOncePerChangeOfItsInputs) {
    auto* view = window->findChild<HonestNumbersView*>();
    ASSERT_NE(view, nullptr);
    const auto idle = [&] { return QTest::qWaitFor([&] { return !view->coverageBusy(); }, 60000); };
    ASSERT_TRUE(idle());
    const int started = view->coverageCountsStarted();
    model.Controls.setValue("UpDown6", 3);
    ASSERT_TRUE(idle());
    EXPECT_EQ(view->coverageCountsStarted(), started + 1);
    // Something else changed, or the same value written again: nothing new to count.
    model.Controls.setValue("UpDown6", 3);
    view->inputsChanged();
    ASSERT_TRUE(idle());
    EXPECT_EQ(view->coverageCountsStarted(), started + 1);
    // Two changes in quick succession are counted once; a change while a count runs stops it.
    model.Controls.setValue("UpDown6", 5);
    model.Controls.setValue("UpDown6", 6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->coverageCountsStarted() == started + 2; }, 60000));
    model.Controls.setValue("UpDown6", 4);
    ASSERT_TRUE(idle());
    EXPECT_EQ(view->coverageCountsStarted(), started + 3);
    EXPECT_NE(window->findChild<QLabel*>("CoverageTotal")->text().indexOf('%'), -1);
}

TEST(ScreenFit, TheWindowIsMovedAndShrunkIntoTheAvailableArea) {
    const QRect screen(0, 0, 1280, 870); // 1280 x 900 less a panel
    struct Case {
        QRect frame, expected;
    };
    const Case cases[] = {
        {{366, 100, 545, 540}, {366, 100, 545, 540}},  // fits: left alone
        {{366, 100, 818, 810}, {366, 60, 818, 810}},   // 150 %: moved up
        {{700, 100, 818, 810}, {462, 60, 818, 810}},   // and left
        {{366, 100, 1400, 1000}, {0, 0, 1280, 870}},   // larger than the screen: shrunk
        {{-50, -20, 400, 300}, {0, 0, 400, 300}},      // off the top left
        {{2000, 100, 400, 300}, {880, 100, 400, 300}}, // on a screen no longer there
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitIntoScreen(c.frame, screen), c.expected) << c.frame.x() << "," << c.frame.y();
    EXPECT_EQ(fitIntoScreen({100, 100, 400, 300}, {1280, 0, 1024, 768}), QRect(1280, 100, 400, 300));
}

TEST_F(WindowFixture, StatusTextsTooLongForThePanelEndInAnEllipsisAndShowInFullAsTooltip) {
    window->resize(533, 540);
    window->show();
    const int width = window->width(); // no less than the pages need
    auto* panel = window->findChild<StatusPanel*>("StatusPanel1");
    ASSERT_NE(panel, nullptr);
    const std::string longText(300, 'x');
    model.setStatus(1, longText);
    EXPECT_TRUE(panel->text().endsWith(QChar(0x2026)));
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), panel->contentsRect().width());
    EXPECT_EQ(panel->toolTip().toStdString(), longText);
    model.setStatus(1, "kurz");
    EXPECT_EQ(panel->text(), "kurz");
    EXPECT_EQ(panel->toolTip(), "");
    EXPECT_EQ(window->width(), width); // a long text does not widen the window
}

// The program folder with the shipped language files.
struct ShippedLanguages : test::ModelFixture {
    ShippedLanguages() {
        std::filesystem::copy(TARVIK_SOURCE_DIR "/data/land", dir / "land",
                              std::filesystem::copy_options::recursive);
        writeEmptyHistory();
    }
};

void expectUniqueMnemonics(const QList<QAction*>& actions, const std::string& where) {
    std::map<QString, QString> taken;
    for (QAction* action : actions) {
        if (!action->isVisible() || action->isSeparator()) continue;
        const QString key = test::mnemonic(action->text());
        if (!key.isEmpty()) {
            const auto [it, inserted] = taken.emplace(key, action->text());
            EXPECT_TRUE(inserted) << where << ": \"" << action->text().toStdString() << "\" and \""
                                  << it->second.toStdString() << "\" share Alt+" << key.toStdString();
        }
        if (QMenu* menu = action->menu()) expectUniqueMnemonics(menu->actions(), where);
    }
}

TEST(Languages, MnemonicsAreUniquePerMenuLevelAndEveryWidgetFollowsTheSwitch) {
    ShippedLanguages folder;
    app::TForm1& model = folder.model;
    model.FormCreate();
    MainWindow window(model);
    for (const auto& language : app::languages()) {
        model.LanguageClick(language.control);
        expectUniqueMnemonics(window.menuBar()->actions(), language.control);
        expectWidgetsShowTheirControls(&window, model.Controls, language.control);
    }
}

// The lines of the report last shown in the print preview, its title first, and the text file it
// was written to.
std::string shownReport(const test::FakePorts& fakes) {
    if (fakes.dialogs.previews.empty()) return {};
    const PrintDocument& document = fakes.dialogs.previews.back().document;
    std::string text = document.title;
    for (const std::string& line : document.lines)
        text += "\n" + line;
    return text;
}

// The analyses page's honest numbers on the real history: whether the draws look random, and the
// replay's report ending with the comparison with chance, each in the language chosen.
TEST(HonestReports, TheRandomnessReportAndTheChanceBlockFollowTheLanguage) {
    ShippedLanguages folder;
    folder.writeSampleHistory();
    folder.setToday(test::FakeProgram::SampleToday);
    app::TForm1& model = folder.model;
    model.FormCreate();
    MainWindow window(model);
    auto* randomness = window.findChild<QPushButton*>("BitBtn21");
    auto* repetitions = window.findChild<QSpinBox*>("UpDown21");
    ASSERT_NE(randomness, nullptr);
    ASSERT_NE(repetitions, nullptr);
    EXPECT_EQ(repetitions->value(), 200);
    repetitions->setValue(50);
    EXPECT_EQ(model.Controls.value("UpDown21"), 50);

    struct Case {
        const char* language;
        const char* randomnessTitle;
        const char* testName;
        const char* chanceHeading;
        const char* warning;
    } cases[] = {
        {"Deutsch1", "Ist die Ziehungshistorie zufällig? Chi-Quadrat-Tests der Ziehungen von Powerball",
         "Häufigkeit der Hauptzahlen", "Zufall: 50 zufällige Tipps", "Vorsicht: Wer viele Einstellungen"},
        {"Englich1", "Is the history random? Chi-square tests of the draws of Powerball",
         "frequency of the main numbers", "Chance: 50 random tickets", "Beware: whoever tries many settings"},
    };
    for (const Case& c : cases) {
        model.LanguageClick(c.language);
        EXPECT_EQ(randomness->text().toStdString(), model.Messages.Get(Msg::RandomnessButton));
        randomness->click();
        std::string report = shownReport(folder.fakes);
        EXPECT_EQ(report.rfind(c.randomnessTitle, 0), 0u) << report;
        EXPECT_NE(report.find(c.testName), std::string::npos) << report;
        EXPECT_NE(test::readFile(folder.dir / "Zufall.rtf").find(c.testName), std::string::npos);

        model.setPickerDate("DateTimePicker1", serialFromCivil({2012, 11, 1}));
        folder.fakes.dialogs.inputAnswers = {"4711"};
        window.findChild<QPushButton*>("BitBtn9")->click();
        report = shownReport(folder.fakes);
        EXPECT_NE(report.find(c.chanceHeading), std::string::npos) << report;
        EXPECT_NE(report.find(c.warning), std::string::npos) << report;
        EXPECT_NE(test::readFile(folder.dir / "Test.rtf").find(c.warning), std::string::npos);
    }
    EXPECT_TRUE(folder.fakes.dialogs.errors.empty()) << folder.fakes.dialogs.errors.front();
}

TEST(Languages, TheChartTitleFollowsALanguageSwitch) {
    ShippedLanguages folder;
    folder.writeSampleHistory();
    app::TForm1& model = folder.model;
    model.FormCreate();
    MainWindow window(model);
    auto* chart = window.findChild<ChartView*>("Chart1");
    ASSERT_NE(chart, nullptr);
    using Statistic = void (app::TForm1::*)();
    const Statistic statistics[] = {&app::TForm1::SpeedButton2Click, &app::TForm1::SpeedButton9Click,
                                    &app::TForm1::Button5Click, &app::TForm1::Button2Click};
    for (const Statistic statistic : statistics) {
        for (const auto& language : app::languages()) {
            model.LanguageClick("Deutsch1");
            (model.*statistic)();
            const std::string german = model.statistics.Series.CategoryTitle;
            model.LanguageClick(language.control);
            const std::string switched = model.statistics.Series.CategoryTitle;
            EXPECT_EQ(chart->shown().CategoryTitle, switched);
            (model.*statistic)(); // the same chart drawn afresh in the language
            EXPECT_EQ(switched, model.statistics.Series.CategoryTitle) << "from \"" << german << "\"";
        }
    }
}

TEST_F(WindowFixture, TheChartExportsAsPngSvgAndCsv) {
    auto* button = window->findChild<QPushButton*>("SpeedButton27");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Exportieren …");
    model.EditChange("Edit1", "3");
    model.EditChange("Edit2", "12");
    model.Button6Click(); // the ticket's number distribution: no draw file needed
    auto* chart = window->findChild<ChartView*>("Chart1");
    ASSERT_NE(chart, nullptr);
    const QString folder = QString::fromStdString(dir.folder());
    const QString title = "Zahlenverteilung des Tippes";

    ASSERT_EQ(chart->exportTo(folder + "bars.csv"), "");
    QFile csv(folder + "bars.csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll().toStdString(), statBarsCsv(model.statistics.Series));
    EXPECT_NE(statBarsCsv(model.statistics.Series).find("\n3,1\n"), std::string::npos);

    ASSERT_EQ(chart->exportTo(folder + "chart.png"), "");
    QImage png(folder + "chart.png");
    EXPECT_EQ(png.size(), chart->size());
    EXPECT_FALSE(png.isNull());
    EXPECT_EQ(png.text("Title"), title);

    ASSERT_EQ(chart->exportTo(folder + "chart.svg"), "");
    QFile svg(folder + "chart.svg");
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString picture = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(picture.contains("<svg")) << picture.left(200).toStdString();
    EXPECT_TRUE(picture.contains("<title>" + title + "</title>"));

    // A folder that does not exist: the cause comes back, nothing is written.
    EXPECT_NE(chart->exportTo(folder + "missing/bars.csv"), "");
}

} // namespace
} // namespace tarvik::ui

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
