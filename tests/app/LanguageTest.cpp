#include "app/LanguageTemplate.h"
#include "app/Languages.h"
#include "app/TForm1.h"
#include "i18n/LanguageFile.h"
#include "i18n/ShippedMessages.h"
#include "support/ModelFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/stat.h>

namespace tarvik::app {
namespace {

std::string file(const std::vector<std::string>& lines) {
    std::string text = "\xEF\xBB\xBF";
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

// A small language: records for some components of the main window and the dialogs.
struct LanguageFixture : ::testing::Test, test::ModelFixture {
    LanguageFixture() {
        std::filesystem::create_directories(dir / "Land"); // any letter case
        writeEmptyHistory();
    }
    void write(const std::string& name, const std::vector<std::string>& lines) {
        test::writeFile(dir / "Land" / name, file(lines));
    }
    void writeIndex(const std::vector<std::pair<std::string, std::string>>& records) {
        std::vector<std::string> lines;
        for (const auto& [window, name] : records)
            lines.insert(lines.end(), {window, name, "", "", "0"});
        write("powerball.txt", lines);
    }
};

TEST_F(LanguageFixture, TheFirstStartAppliesEnglish) {
    // In the order the window visits its components: pages, ticket fields, settings, then the dialogs.
    writeIndex({{"Form1", "TabSheet1"},
                {"Form1", "Panel2"},
                {"Form1", "Edit1"},
                {"Form1", "Edit93"},
                {"Form1", " BitBtn4 "},
                {"Form3", "BitBtn1"}});
    write("Power_en.txt", {"Ticket", "", "", "Visit the homepage", "x", "no", "", "hidden hint",
                           "Compute rows", "Starts the computation", "Cancel", ""});
    write("Power_en.txt.meld", {"m0", "m1"});
    model.FormCreate();
    EXPECT_EQ(model.window.LanguageIndex, 2);
    model.FormActivate();
    EXPECT_EQ(model.Controls.caption("TabSheet1"), "Ticket");
    EXPECT_EQ(model.Controls.caption("BitBtn4"), "Compute rows");
    EXPECT_EQ(model.Controls["BitBtn4"].hint, "Starts the computation");
    EXPECT_EQ(model.computation.computeCaption, "Compute rows");
    EXPECT_EQ(model.dialogs.Form3Controls.caption("BitBtn1"), "Cancel"); // told apart from Form1's BitBtn1
    EXPECT_EQ(model.Controls.caption("BitBtn1"), "&Datenbank aktualisieren");
    EXPECT_EQ(model.Controls.caption("Edit1"), "");                  // a ticket field keeps its text
    EXPECT_EQ(model.Controls["Edit93"].hint, "hidden hint");         // a hidden edit gets its hint
    EXPECT_EQ(model.Controls["Label43"].hint, "Visit the homepage"); // the address shows its panel's hint
    EXPECT_EQ(model.Messages.at(1), "m1");
    EXPECT_EQ(model.Messages.at(2), shippedMessages("en").at(2)); // the file has no more entries
    EXPECT_TRUE(model.Controls.checked("Englich1"));

    // A computation puts the translated caption back on the button.
    model.BitBtn4Click();
    EXPECT_EQ(model.Controls.caption("BitBtn4"), "Compute rows");
}

TEST_F(LanguageFixture, RecordsAreFoundOnlyNearThePreviousMatch) {
    std::vector<std::pair<std::string, std::string>> records = {{"Form1", "TabSheet1"}};
    for (int i = 0; i < 11; ++i)
        records.push_back({"Form1", "Unused" + std::to_string(i)});
    records.push_back({"Form1", "TabSheet6"}); // 12 records after the previous match: out of reach
    records.push_back({"Form1", "tabsheet5"}); // another letter case: no match
    writeIndex(records);
    std::vector<std::string> lines(2 * records.size(), "?");
    lines[0] = "Seite 1";
    write("Power_fr.txt", lines);
    model.FormCreate();
    model.LanguageClick("Franz1");
    EXPECT_EQ(model.Controls.caption("TabSheet1"), "Seite 1");
    EXPECT_EQ(model.Controls.caption("TabSheet6"), "Berechnung");
    EXPECT_EQ(model.Controls.caption("TabSheet5"), "Diagramm");
    EXPECT_EQ(model.window.LanguageIndex, 3);
}

TEST_F(LanguageFixture, AMissingFileChangesOnlyTheChoice) {
    writeIndex({{"Form1", "TabSheet1"}});
    write("Power_en.txt", {"Ticket", ""});
    model.FormCreate();
    model.LanguageClick("Englich1");
    model.LanguageClick("Deutsch1"); // no German file: the English texts stay
    EXPECT_EQ(model.Controls.caption("TabSheet1"), "Ticket");
    EXPECT_EQ(model.window.LanguageIndex, 1);
    EXPECT_TRUE(model.Controls.checked("Deutsch1"));
    EXPECT_FALSE(model.Controls.checked("Englich1"));
    model.window.LanguageIndex = 42; // out of range: nothing is applied
    model.FormActivate();
    EXPECT_EQ(model.window.LanguageIndex, 42);
}

// A language or message file that is no regular file, never ends or is too large is not read:
// one warning names it, the texts stay German.
TEST_F(LanguageFixture, AFileThatCannotBeReadWhollyIsRefusedOnce) {
    writeIndex({{"Form1", "TabSheet1"}});
    struct Case {
        const char* file;
        const char* cause;
    };
    const Case cases[] = {{"Power_en.txt", "not a regular file"},      // a link to an endless device
                          {"Power_en.txt.meld", "not a regular file"}, // a named pipe: never waited for
                          {"Power_en.txt.meld", "larger than"}};
    for (const Case& c : cases) {
        std::filesystem::remove(dir / "Land" / "Power_en.txt");
        std::filesystem::remove(dir / "Land" / "Power_en.txt.meld");
        write("Power_en.txt", {"Ticket", ""});
        const auto bad = dir / "Land" / c.file;
        std::filesystem::remove(bad);
        if (&c == &cases[0]) {
            std::filesystem::create_symlink("/dev/zero", bad);
        } else if (&c == &cases[1]) {
            ASSERT_EQ(::mkfifo(bad.c_str(), 0644), 0);
        } else {
            test::writeFile(bad, std::string(MaxLanguageFileSize + 1, 'x'));
        }
        test::FakePorts ports;
        TForm1 fresh{ports.ports(), dir.folder()};
        fresh.FormCreate();
        fresh.FormActivate();
        fresh.FormActivate();
        ASSERT_EQ(ports.dialogs.messages.size(), 1u) << c.file;
        EXPECT_NE(ports.dialogs.messages[0].find(bad.string()), std::string::npos)
            << ports.dialogs.messages[0];
        EXPECT_NE(ports.dialogs.messages[0].find(c.cause), std::string::npos) << ports.dialogs.messages[0];
        EXPECT_EQ(fresh.Controls.caption("TabSheet1"), "Tipp-Übersicht");
    }
}

// A message file of the original 62 entries, as users keep them, blanks none of the later texts:
// they come from the built-in texts of its language (German for a file of no known language), and
// the window names the short file once.
TEST_F(LanguageFixture, AShortMessageFileKeepsTheLaterTextsOfItsLanguage) {
    writeIndex({{"Form1", "TabSheet1"}});
    const auto shipped = [](const char* code) {
        return readTextFileLines(
            test::readFile(std::string(TARVIK_SOURCE_DIR "/data/land/Power_") + code + ".txt.meld"));
    };
    for (const char* code : {"en", "in"}) {
        const Language* language = languageByCode(code);
        std::vector<std::string> original = shipped(code);
        original.resize(62);
        original[30] = "Own Powerball";
        write(language->file, {"Ticket", ""});
        write(std::string(language->file) + ".meld", original);
        test::FakePorts ports;
        TForm1 fresh{ports.ports(), dir.folder()};
        fresh.FormCreate();
        fresh.LanguageClick(language->control);
        fresh.LanguageClick("Deutsch1");
        fresh.LanguageClick(language->control);
        EXPECT_EQ(fresh.Messages.Get(Msg::Powerball), "Own Powerball"); // the file's own entries count
        for (Msg entry : {Msg::Yes, Msg::Cancel, Msg::UpdateNoConnection, Msg::GameEraBonusSame})
            EXPECT_EQ(fresh.Messages.Get(entry), shipped(code).at(static_cast<std::size_t>(entry))) << code;
        ASSERT_EQ(ports.dialogs.messages.size(), 1u) << code << ": " << ports.dialogs.messages.back();
        const std::string& said = ports.dialogs.messages[0];
        EXPECT_NE(said.find((dir / "Land" / (std::string(language->file) + ".meld")).string()),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find(" 62 "), std::string::npos) << said;
        std::filesystem::remove(dir / "Land" / language->file); // the first start would apply it
        std::filesystem::remove(dir / "Land" / (std::string(language->file) + ".meld"));
    }
}

// The number list's title is in the language of the window, before and after a row edit, and
// follows a switch.
// A first start follows the desktop: LANGUAGE's list first (its first language the program has),
// then LC_ALL, LC_MESSAGES, LANG; "C" and languages the program lacks name none.
TEST(DesktopLanguage, FollowsTheEnvironmentAsTheDesktopSetsIt) {
    struct Case {
        std::map<std::string, std::string> environment;
        const char* code; // nullptr: none
    };
    const Case cases[] = {
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de"}}, "de"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "nl:fr_FR:en"}}, "fr"},
        {{{"LC_ALL", "zh_CN.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "cn"},
        {{{"LC_MESSAGES", "hi_IN"}}, "in"},
        {{{"LANG", "pt_BR.UTF-8"}}, "pt"},
        {{{"LANG", "C.UTF-8"}}, nullptr},
        {{{"LANG", "nl_NL.UTF-8"}}, nullptr},
        {{}, nullptr},
    };
    for (const Case& c : cases) {
        const Language* language = desktopLanguage([&](const char* name) -> const char* {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        });
        if (c.code == nullptr) {
            EXPECT_EQ(language, nullptr) << (language ? language->code : "");
        } else {
            ASSERT_NE(language, nullptr) << c.code;
            EXPECT_STREQ(language->code, c.code);
        }
    }
}

TEST(LanguageFiles, TheNumberListTitleIsInTheCurrentLanguage) {
    test::ModelFixture program;
    std::filesystem::copy(TARVIK_SOURCE_DIR "/data/land", program.dir / "land",
                          std::filesystem::copy_options::recursive);
    program.writeEmptyHistory();
    TForm1& model = program.model;
    model.FormCreate();
    const auto listTitle = [&model] { return model.Messages.Get(Msg::NumberListCaption); };
    EXPECT_EQ(model.dialogs.Form6.caption, TForm6::DesignCaption); // German, as designed
    model.LanguageClick("Englich1");
    EXPECT_EQ(model.dialogs.Form6.caption, listTitle());
    EXPECT_EQ(listTitle(), shippedMessages("en").at(static_cast<std::size_t>(Msg::NumberListCaption)));
    program.fakes.dialogs.onNumberSelection = [](TForm6&) { return ModalResult::Cancel; };
    model.TippEdit(1);
    EXPECT_EQ(model.dialogs.Form6.caption, listTitle());
    for (const char* language : {"Deutsch1", "Russisch1", "Hindi"}) {
        model.LanguageClick(language);
        EXPECT_EQ(model.dialogs.Form6.caption, listTitle()) << language;
    }
}

// The shipped language files list every translatable component, in the order they are visited.
TEST(LanguageFiles, TheShippedIndexMatchesTheProgramsControls) {
    test::ModelFixture program;
    const LanguageTemplate expected = makeLanguageTemplate(program.model);
    const std::string land = TARVIK_SOURCE_DIR "/data/land/";
    EXPECT_EQ(readTextFileLines(test::readFile(land + "powerball.txt")), expected.index)
        << "run tarvik-cli language-template data/land and bring the translations in line";
    EXPECT_EQ(readTextFileLines(test::readFile(land + "Power_de.txt")), expected.german);
    EXPECT_EQ(readTextFileLines(test::readFile(land + "Power_de.txt.meld")), expected.messages);
}

// Every language of the menu ships its language file, with a record for every component and
// every message.
TEST(LanguageFiles, EveryLanguageShipsItsFiles) {
    const std::string land = TARVIK_SOURCE_DIR "/data/land/";
    const auto german = readTextFileLines(test::readFile(land + "Power_de.txt"));
    for (const Language& language : languages()) {
        const std::string path = land + language.file;
        EXPECT_EQ(readTextFileLines(test::readFile(path)).size(), german.size()) << path;
        EXPECT_EQ(readTextFileLines(test::readFile(path + ".meld")).size(), MessageTable::DefaultCount)
            << path;
        EXPECT_EQ(languageByIndex(language.index), &language);
        EXPECT_EQ(languageByControl(language.control), &language);
    }
    EXPECT_EQ(languageByIndex(0), nullptr);
}

// A translation fills in what its English entry does (%1, %2 ...), and a list of words separated by
// "|" (a table's columns, the weekdays) keeps its length; count forms differ by language.
TEST(LanguageFiles, EveryTranslationKeepsItsEntrysPlaceholdersAndLists) {
    const auto placeholders = [](const std::string& entry) {
        std::set<std::string> marks;
        for (std::size_t at = entry.find('%'); at != std::string::npos; at = entry.find('%', at + 1))
            if (at + 1 < entry.size() && entry[at + 1] >= '1' && entry[at + 1] <= '9')
                marks.insert(entry.substr(at, 2));
        return marks;
    };
    const auto english = shippedMessages("en");
    ASSERT_EQ(english.size(), MessageTable::DefaultCount);
    for (const Language& language : languages()) {
        const auto& entries = shippedMessages(language.code);
        for (std::size_t i = 0; i < english.size() && i < entries.size(); ++i) {
            SCOPED_TRACE(std::string(language.code) + " entry " + std::to_string(i) + ": " + entries[i]);
            // The German passes line keeps the original's own pieces (see backtestReport).
            if (i != static_cast<std::size_t>(Msg::BacktestPassesLine)) {
                EXPECT_EQ(placeholders(entries[i]), placeholders(english[i]));
            }
            const std::vector<std::string> parts = entryParts(english[i]);
            if (parts.size() > 1 && placeholders(english[i]).empty()) {
                EXPECT_EQ(entryParts(entries[i]).size(), parts.size());
            }
        }
    }
}

// The command line names a language by its code, which its files are named after.
TEST(LanguageFiles, EachLanguageIsFoundByTheCodeItsFilesCarry) {
    for (const Language& language : languages()) {
        EXPECT_EQ(languageByCode(language.code), &language) << language.code;
        EXPECT_EQ(std::string("Power_") + language.code + ".txt", language.file);
    }
    EXPECT_EQ(languageByCode("Power_de"), nullptr);
}

} // namespace
} // namespace tarvik::app
