/*
 * Checks the main window's conventions on a model created over the sample history: unique
 * shortcuts, the file menu with its remembered tickets, menu texts that follow the language, the
 * restored window place, and the user guide's lookup and rendering. The fixture builds the model
 * first and then a MainWindow over it, and tests rebuild the window over the same model to see
 * what it keeps between runs. Stand-alone tests cover the chart's palette-driven theme and the WAV
 * reader, which gets RIFF files assembled byte by byte by small helpers.
 */
#include "support/ModelFixture.h"
#include "ui/ChartView.h"
#include "ui/Chime.h"
#include "ui/HelpDialog.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <map>

namespace tarvik::ui {
namespace {

// The same steps as ModelFixture::create on the sample history, done in the constructor so that
// each test starts with a window over an already created model.
struct ConventionsFixture : ::testing::Test, test::ModelFixture {
    std::unique_ptr<MainWindow> window;
    ConventionsFixture() {
        writeSampleHistory();
        setToday(SampleToday);
        model.FormCreate();
        window = std::make_unique<MainWindow>(model);
    }
    // Finds an action anywhere under the window by its object name; nullptr when none has it.
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }
};

TEST_F(ConventionsFixture, EveryShortcutIsTheOnlyOneOfItsKeys) {
    // The fixed keys of the main commands, checked first; the loop after them checks that no
    // action shares a key with another.
    const std::map<QString, QString> expected = {
        {"Aktualisieren1", "Ctrl+A"}, {"Berechnen1", "Ctrl+R"}, {"Abgeben1", "Ctrl+G"},
        {"Schlieen1", "Ctrl+Q"},      {"OpenTicket", "Ctrl+O"}, {"SaveTicket", "Ctrl+S"},
        {"PrintTicket", "Ctrl+P"},    {"UserGuide", "F1"},
    };
    for (const auto& [name, keys] : expected) {
        QAction* entry = window->findChild<QAction*>(name);
        ASSERT_NE(entry, nullptr) << name.toStdString();
        EXPECT_EQ(entry->shortcut(), QKeySequence(keys)) << name.toStdString();
    }
    // Maps each key sequence's text to the first action that took it, so a second owner fails the
    // expectation with both names.
    std::map<QString, QString> owners;
    for (QAction* entry : window->findChildren<QAction*>()) {
        // The page keys belong to each page control; only the one on the screen takes them.
        if (qobject_cast<QTabWidget*>(entry->parent())) continue;
        for (const QKeySequence& keys : entry->shortcuts()) {
            const QString text = keys.toString();
            EXPECT_FALSE(owners.contains(text))
                << text.toStdString() << " belongs to " << owners[text].toStdString() << " and "
                << entry->objectName().toStdString();
            owners[text] = entry->objectName();
        }
    }
}

TEST_F(ConventionsFixture, TheFileMenuRunsTheTicketCommandsAndRemembersTheFiles) {
    auto* file = window->findChild<QMenu*>("FileMenu");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(window->menuBar()->actions().value(0), file->menuAction());
    EXPECT_EQ(file->title(), "Dat&ei");
    auto* recent = window->findChild<QMenu*>("RecentTickets");
    ASSERT_NE(recent, nullptr);
    EXPECT_FALSE(recent->isEnabled());

    setRow(1, {"3", "12", "19", "27", "33", "7"});
    const std::string first = (dir / "first.vlt").string();
    const std::string second = (dir / "second.vlt").string();
    // The fake file dialog answers the two save prompts in this order, so the first save writes
    // first.vlt and the second second.vlt.
    fakes.dialogs.fileAnswers = {first, second};
    action("SaveTicket")->trigger();
    action("SaveTicket")->trigger();
    ASSERT_TRUE(std::filesystem::exists(first));
    // The newest first, numbered, the full path as tooltip; then the entry that empties the list.
    QList<QAction*> entries = recent->actions();
    ASSERT_EQ(entries.size(), 4);
    // The second save is newest, so it is numbered 1.
    EXPECT_EQ(entries[0]->text(), "&1 second.vlt");
    EXPECT_EQ(entries[1]->text(), "&2 first.vlt");
    EXPECT_EQ(entries[1]->toolTip(), QDir::toNativeSeparators(QString::fromStdString(first)));

    // A new window on the same settings offers the same list; an entry loads its file.
    window = std::make_unique<MainWindow>(model);
    recent = window->findChild<QMenu*>("RecentTickets");
    ASSERT_EQ(recent->actions().size(), 4);
    // Row 1's first field is expected to be empty after this click, so the load below is what
    // fills it again.
    model.SpeedButton11Click();
    EXPECT_EQ(model.rowTexts(1)[0], "");
    // Entry 1 is first.vlt; loading it moves it to the top, as the next check shows.
    recent->actions()[1]->trigger();
    EXPECT_EQ(model.rowTexts(1)[0], "3");
    EXPECT_EQ(recent->actions()[0]->text(), "&1 first.vlt");

    // A file that is gone leaves the list with a message naming it.
    std::filesystem::remove(second);
    const std::size_t errors = fakes.dialogs.errors.size();
    recent->actions()[1]->trigger();
    ASSERT_EQ(fakes.dialogs.errors.size(), errors + 1);
    EXPECT_NE(fakes.dialogs.errors.back().find("second.vlt"), std::string::npos);
    // The missing file's entry is dropped, four actions becoming three.
    EXPECT_EQ(recent->actions().size(), 3);

    // Clearing the list leaves the menu disabled, as it was before any save.
    window->findChild<QAction*>("ClearRecentTickets")->trigger();
    EXPECT_FALSE(recent->isEnabled());
}

TEST_F(ConventionsFixture, TheMenuTextsFollowTheLanguage) {
    // The language files are copied into the program folder, where LanguageClick looks for them.
    std::filesystem::copy(TARVIK_SOURCE_DIR "/data/land", dir / "land",
                          std::filesystem::copy_options::recursive);
    model.LanguageClick("Englich1");
    EXPECT_EQ(window->findChild<QMenu*>("FileMenu")->title(), "&File");
    EXPECT_EQ(action("OpenTicket")->text(), "&Open ticket …");
    EXPECT_EQ(action("UserGuide")->text(), "User &guide");
}

TEST_F(ConventionsFixture, TheWindowComesBackWhereItWasAndMaximizedIfItWas) {
    window->show();
    window->move(40, 60);
    // The frame's top left is recorded, since pos() of the next window also gives the frame's
    // position.
    const QPoint place = window->frameGeometry().topLeft();
    window->close();
    window = std::make_unique<MainWindow>(model);
    EXPECT_EQ(window->pos(), place);
    EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);

    // Closing while maximized makes the next window start maximized, while the place saved before
    // is kept.
    window->showMaximized();
    window->close();
    window = std::make_unique<MainWindow>(model);
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window->pos(), place); // the normal window's place stays for when it is restored
}

// F1 shows the guide in the window's language; a language switch is followed at the next F1.
TEST_F(ConventionsFixture, TheGuideIsInTheWindowsLanguage) {
    // German, then Russian, then English: each switch must show up at the next F1, not only the
    // first language.
    for (const auto& [language, title] : {std::pair{"Deutsch1", "Tarvik-Anleitung"},
                                          std::pair{"Russisch1", "Руководство пользователя Tarvik"},
                                          std::pair{"Englich1", "Tarvik user guide"}}) {
        model.LanguageClick(language);
        action("UserGuide")->trigger();
        // The dialog is looked up as a child of the window by its object name.
        auto* help = window->findChild<HelpDialog*>("HelpDialog");
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->browser()->toPlainText().startsWith(QString::fromUtf8(title)))
            << language << ": " << help->browser()->toPlainText().left(60).toStdString();
        help->close();
    }
}

// The folders mimic an install: share/tarvik beside bin, and a separate user (program) folder.
TEST(UserGuide, IsFoundInTheInstalledDataFirstAndRendered) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "bin");
    std::filesystem::create_directories(dir / "share/tarvik");
    std::filesystem::create_directories(dir / "user");
    const QString bin = QString::fromStdString((dir / "bin").string());
    const QString user = QString::fromStdString((dir / "user").string());
    // With no guide anywhere the result is empty.
    EXPECT_EQ(findUserGuide(user, bin), QString());
    test::writeFile(dir / "user" / UserGuideName, "# In the program folder\n");
    EXPECT_EQ(findUserGuide(user, bin), user + "/" + UserGuideName);
    test::writeFile(dir / "share/tarvik" / UserGuideName, "# Installed\n");
    const QString installed = QString::fromStdString((dir / "share/tarvik" / UserGuideName).string());
    // Once both exist the installed copy wins over the program folder's.
    EXPECT_EQ(findUserGuide(user, bin), installed);
    // The guide in the window's language comes first, wherever it is; English where there is none.
    test::writeFile(dir / "user" / "user-guide.de.md", "# Benutzerhandbuch\n");
    EXPECT_EQ(findUserGuide(user, bin, "de"), user + "/user-guide.de.md");
    // No Russian guide exists, so the lookup falls back to the installed English one.
    EXPECT_EQ(findUserGuide(user, bin, "ru"), installed);

    // The shipped guide itself: rendered as headings, not as Markdown source.
    HelpDialog help;
    // The second argument is the message shown when there is no guide; %1 stands for the guide's
    // file name.
    help.showGuide(TARVIK_SOURCE_DIR "/docs/user-guide.md", "missing: %1");
    const QString text = help.browser()->toPlainText();
    EXPECT_TRUE(text.startsWith("Tarvik user guide")) << text.left(80).toStdString();
    EXPECT_FALSE(text.contains("## "));
    for (const char* section : {"First start", "A ticket", "The statistics", "The analyses", "The update",
                                "The games", "The command line", "Licence"})
        EXPECT_TRUE(text.contains(section)) << section;

    help.showGuide(QString(), "missing: %1");
    // An empty path shows that message with UserGuideName put in for %1.
    EXPECT_EQ(help.browser()->toPlainText(), QString("missing: ") + UserGuideName);
}

// The chart follows the palette it is given: Base sets its background, Text its axis labels, and a
// dark palette picks the dark theme.
TEST(ChartPalette, TheChartTakesTheColoursOfADarkPalette) {
    ChartView chart;
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    chart.setPalette(dark);
    EXPECT_EQ(chart.chart()->backgroundBrush().color(), QColor(0x20, 0x20, 0x20));
    for (QAbstractAxis* axis : chart.chart()->axes())
        EXPECT_EQ(axis->labelsBrush().color(), QColor(Qt::white));
    EXPECT_EQ(chart.chart()->theme(), QChart::ChartThemeDark);

    // A palette built from one light grey colour yields the light theme and a light background.
    chart.setPalette(QPalette(QColor(0xEE, 0xEE, 0xEE)));
    EXPECT_EQ(chart.chart()->theme(), QChart::ChartThemeLight);
    EXPECT_GT(chart.chart()->backgroundBrush().color().lightness(), 128);
}

// A RIFF file around the given chunks.
QByteArray riff(const QByteArray& chunks) {
    QByteArray file("RIFF");
    // The size field counts the four bytes of "WAVE" plus the chunks, written little-endian; 14
    // bytes of chunks give 18, stored as 0x12 0 0 0.
    const auto size = static_cast<quint32>(chunks.size() + 4);
    for (int i = 0; i < 4; ++i)
        file.append(static_cast<char>((size >> (8 * i)) & 0xFF));
    return file + "WAVE" + chunks;
}

// A chunk is its four-character id, a little-endian 32-bit size and the body; a non-negative
// declared size replaces the body's real one, to build chunks that claim more bytes than they
// hold.
QByteArray chunk(const char* id, const QByteArray& body, qint64 declared = -1) {
    QByteArray bytes(id);
    const auto size = static_cast<quint32>(declared < 0 ? body.size() : declared);
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>((size >> (8 * i)) & 0xFF));
    return bytes + body;
}

// Builds a 16-byte fmt body: format tag, channels, sample rate, byte rate and block align derived
// from them, and bits per sample; 2 channels at 8000 Hz and 16 bits give a byte rate of 32000 and
// a block align of 4.
QByteArray format(int tag, int channels, int rate, int bits) {
    QByteArray body;
    auto put = [&body](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            body.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    put(static_cast<quint32>(tag), 2);
    put(static_cast<quint32>(channels), 2);
    put(static_cast<quint32>(rate), 4);
    put(static_cast<quint32>(rate * channels * bits / 8), 4);
    put(static_cast<quint32>(channels * bits / 8), 2);
    put(static_cast<quint32>(bits), 2);
    return chunk("fmt ", body);
}

TEST(Chime, ReadsPlainPcmAndRefusesWhatItCannotPlay) {
    const QByteArray samples("\x01\x02\x03\x04\x05\x06", 6);
    // A LIST chunk between fmt and data must be skipped, not taken for data.
    const auto mono = readWav(riff(format(1, 1, 22050, 16) + chunk("LIST", "info") + chunk("data", samples)));
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->rate, 22050);
    EXPECT_EQ(mono->samples, samples);
    // A data chunk cut short plays the whole frames that are there.
    const auto cut = readWav(riff(format(1, 2, 8000, 16) + chunk("data", samples, 400)));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->samples, samples.left(4));

    const std::pair<const char*, QByteArray> refused[] = {
        {"compressed", riff(format(3, 1, 22050, 16) + chunk("data", samples))},
        {"24 bits", riff(format(1, 1, 22050, 24) + chunk("data", samples))},
        {"no format", riff(chunk("data", samples))},
        {"no data", riff(format(1, 1, 22050, 16))},
        {"not RIFF", QByteArray("RIFX") + riff(QByteArray()).mid(4)},
        {"cut header", riff(format(1, 1, 22050, 16)).left(20)},
    };
    for (const auto& [what, file] : refused)
        EXPECT_FALSE(readWav(file)) << what;

    // The chime shipped in the data folder must pass the same reader and carry more than 10000
    // bytes of samples.
    QFile shipped(TARVIK_SOURCE_DIR "/data/yippee.wav");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const auto chime = readWav(shipped.readAll());
    ASSERT_TRUE(chime);
    EXPECT_GT(chime->samples.size(), 10000);
}

} // namespace
} // namespace tarvik::ui
