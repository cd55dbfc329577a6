/*
 * Tests how the window model restores its controls from the settings store in FormCreate and
 * writes them back when it closes. The cases cover an empty store, the start-date fallback, a
 * group cut short by an unreadable value, values clamped by the controls' rules, a full round trip
 * and the exact order of the writes. The last test checks that readStoredChoices, which reads the
 * store without a window, gets the same choices as the window. Every model is built over the
 * fixture's fake services, so a later start reads whatever an earlier close wrote to
 * fakes.settings.
 */
#include "app/SettingsControls.h"
#include "app/StoredChoices.h"
#include "app/TForm1.h"
#include "draws/DrawDate.h"
#include "generation/SettingsTable.h"
#include "support/ModelFixture.h"

#include <bit>
#include <gtest/gtest.h>
#include <random>

namespace tarvik::app {
namespace {

// start sets the fake clock before FormCreate, because the start-date fallback is judged against
// today. Each call builds a fresh model over the same store.
struct SettingsFixture : ::testing::Test, test::FakeProgram {
    std::int32_t today = serialFromCivil(SampleToday);

    std::unique_ptr<TForm1> start() {
        fakes.clock.day = today;
        auto model = newModel();
        model->FormCreate();
        return model;
    }
    // Encodes a day serial as the 8 bytes of its double's bit pattern, least significant byte
    // first, which is the form the store holds for a picker date. For example, 1.0 (bits
    // 0x3FF0000000000000) becomes 00 00 00 00 00 00 F0 3F.
    static std::vector<std::uint8_t> date(double day) {
        const auto bits = std::bit_cast<std::uint64_t>(day);
        std::vector<std::uint8_t> bytes(8);
        for (int i = 0; i < 8; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
        return bytes;
    }
};

// Width 0 shows that no window size was restored.
TEST_F(SettingsFixture, AnEmptyStoreGivesTheDesignValues) {
    auto model = start();
    EXPECT_EQ(model->window.LanguageIndex, 2);
    EXPECT_EQ(model->Controls.value("DateTimePicker2"), serialFromCivil({1997, 11, 5}));
    EXPECT_EQ(model->statistics.StartDate, serialFromCivil({1997, 11, 5}));
    EXPECT_TRUE(model->Controls.checked("CheckBox10"));
    EXPECT_TRUE(model->Controls.checked("RadioButton1"));
    EXPECT_EQ(model->Controls.value("UpDown7"), 50);
    EXPECT_EQ(model->Controls.caption("ProxyPortEdit"), "80");
    EXPECT_EQ(model->window.Width, 0);
}

TEST_F(SettingsFixture, AStartDateWithinTheLastWeekFallsBackToTheFirstDraw) {
    struct Case {
        double stored;
        std::int32_t expected;
    };
    // A date one day back falls inside the week and is replaced by the first draw, while one seven
    // days back is kept. A fractional day such as 2001-02-03 plus 0.75 comes back as the following
    // day.
    for (const Case& c : {Case{today - 1.0, FirstDrawSerial}, Case{today - 7.0, today - 7},
                          Case{serialFromCivil({2001, 2, 3}) + 0.75, serialFromCivil({2001, 2, 4})}}) {
        fakes.settings.values["DateTimePicker2"] = date(c.stored);
        EXPECT_EQ(start()->Controls.value("DateTimePicker2"), c.expected) << c.stored;
    }
    // Three bytes cannot hold the 8 a double needs, so this value counts as unreadable and falls
    // back like a recent date.
    fakes.settings.values["DateTimePicker2"] = std::vector<std::uint8_t>{1, 2, 3}; // not a date
    EXPECT_EQ(start()->Controls.value("DateTimePicker2"), FirstDrawSerial);
}

// Chekcbox5 holds text where a bool is expected, so reading of its group stops there. CheckBox2,
// read before it, is restored; CheckBox6 and CheckBox31 keep their design states; LanguageIndex
// ends at 0 rather than the 2 an empty store gives.
TEST_F(SettingsFixture, AValueThatCannotBeReadEndsItsGroup) {
    fakes.settings.values["Chekcbox2"] = true;
    fakes.settings.values["Chekcbox5"] = std::string("ja");
    fakes.settings.values["Chekcbox6"] = true;
    fakes.settings.values["Chekcbox31"] = false;
    fakes.settings.values["Sprache"] = 3;
    fakes.settings.values["UpDown6"] = 7;
    fakes.settings.values["Edit1"] = std::string("12");
    auto model = start();
    EXPECT_TRUE(model->Controls.checked("CheckBox2"));
    EXPECT_FALSE(model->Controls.checked("CheckBox6"));
    EXPECT_TRUE(model->Controls.checked("CheckBox31")); // not restored: the group ended at Chekcbox5
    EXPECT_EQ(model->Controls["UpDown6"].maximum, 7);   // the range rule did not run
    EXPECT_EQ(model->window.LanguageIndex, 0);
    EXPECT_EQ(model->Controls.value("UpDown6"), 7); // the next group is restored normally
    EXPECT_EQ(model->Controls.caption("Edit1"), "12");
}

// With Chekcbox31 stored as false, UpDown6's stored 7 comes back as 5, unlike the 7 kept in the
// test above. UpDown18 wraps 70000 to 70000 - 65536 = 4464 and is then held at 128. The edits lose
// an out-of-range "46" and a non-number "abc", while "07" loses its leading zero.
TEST_F(SettingsFixture, RestoredValuesFollowTheControlsRules) {
    fakes.settings.values["Chekcbox31"] = false;
    fakes.settings.values["UpDown6"] = 7;
    fakes.settings.values["UpDown18"] = 70000; // a 16-bit value: 4464, then the range's end
    fakes.settings.values["UpDown1"] = 3;
    fakes.settings.values["Edit1"] = std::string("46");
    fakes.settings.values["Edit2"] = std::string("abc");
    fakes.settings.values["Edit3"] = std::string("07");
    fakes.settings.values["ProxyHostEdit"] = std::string();
    fakes.settings.values["ProxyPortEdit"] = std::string("8080");
    fakes.settings.values["Losnummer"] = std::string("Los 4711");
    auto model = start();
    EXPECT_EQ(model->Controls.value("UpDown6"), 5);
    EXPECT_EQ(model->Controls.value("UpDown18"), 128);
    EXPECT_EQ(model->Controls.value("UpDown1"), 21);
    EXPECT_EQ(model->Controls.caption("Edit1"), "");
    EXPECT_EQ(model->Controls.caption("Edit2"), "");
    EXPECT_EQ(model->Controls.caption("Edit3"), "7");
    EXPECT_EQ(model->Controls.caption("ProxyPortEdit"), "80");
    EXPECT_EQ(model->Controls.caption("Losnummer"), "Los 4711");
}

// The changes go through the same handlers a user's clicks would reach, and FormClose must write
// every one of them. The lot number is not among the values written.
TEST_F(SettingsFixture, EverythingComesBackAfterClosing) {
    auto model = start();
    model->Controls.setChecked("CheckBox2", true);
    model->Controls.setChecked("CheckBox10", false);
    model->RadioButtonClick("RadioButton3");
    model->setPosition("UpDown12", 55);
    model->setPosition("UpDown8", 11);
    model->EditChange("Edit1", "9");
    model->EditChange("Edit79", "45");
    model->EditChange("Edit104", "3");
    model->Controls.setCaption("ProxyHostEdit", "proxy.local");
    model->Controls.setCaption("ProxyPortEdit", "3128");
    model->setPickerDate("DateTimePicker2", serialFromCivil({2005, 1, 6}));
    model->window.LanguageIndex = 6;
    model->window.Width = 640;
    model->window.Height = 480;
    model->FormClose();
    EXPECT_FALSE(fakes.settings.contains("Losnummer"));

    auto again = start();
    EXPECT_TRUE(again->Controls.checked("CheckBox2"));
    EXPECT_FALSE(again->Controls.checked("CheckBox10"));
    EXPECT_TRUE(again->Controls.checked("RadioButton3"));
    EXPECT_FALSE(again->Controls.checked("RadioButton1"));
    EXPECT_EQ(again->Controls.value("UpDown12"), 55);
    EXPECT_EQ(again->Controls.value("UpDown8"), 11);
    EXPECT_EQ(again->Controls.caption("Edit1"), "9");
    EXPECT_EQ(again->Controls.caption("Edit79"), "45");
    EXPECT_EQ(again->Controls.caption("Edit104"), "3");
    EXPECT_EQ(again->Controls.caption("ProxyHostEdit"), "proxy.local");
    EXPECT_EQ(again->Controls.caption("ProxyPortEdit"), "3128");
    EXPECT_EQ(again->Controls.value("DateTimePicker2"), serialFromCivil({2005, 1, 6}));
    EXPECT_EQ(again->window.LanguageIndex, 6);
    EXPECT_EQ(again->window.Width, 640);

    // Closed while maximised: the stored size stays.
    again->window.NormalState = false;
    again->window.Width = 1920;
    again->FormClose();
    EXPECT_EQ(start()->window.Width, 640);
}

// A store that keeps the order of the writes.
struct RecordingSettings : MemorySettings {
    std::vector<std::string> written;
    void writeInteger(const std::string& name, std::int32_t v) override {
        written.push_back(name);
        MemorySettings::writeInteger(name, v);
    }
    void writeBool(const std::string& name, bool v) override {
        written.push_back(name);
        MemorySettings::writeBool(name, v);
    }
    void writeText(const std::string& name, const std::string& v) override {
        written.push_back(name);
        MemorySettings::writeText(name, v);
    }
    void writeBinary(const std::string& name, const std::vector<std::uint8_t>& v) override {
        written.push_back(name);
        MemorySettings::writeBinary(name, v);
    }
};

// The model is built over the recording store instead of fakes.settings, so store.written holds
// only what SaveSettings wrote. The expected list runs: check boxes 1 to 32 without 17 and 21, the
// radio buttons, the window size and language, up-downs 1 to 21, then the edits, then the text
// fields.
TEST_F(SettingsFixture, TheClosingWritesInTheStoredOrder) {
    RecordingSettings store;
    TForm1 model(
        {fakes.dialogs, fakes.pump, fakes.clock, fakes.desktop, store, fakes.http, fakes.helperSettings},
        dir.folder());
    model.FormCreate();
    model.SaveSettings();
    std::vector<std::string> expected;
    // The original's values, each range followed by the newer ones (CheckBox32, UpDown20 and 21).
    for (int n = 1; n <= 32; ++n)
        if (n != 17 && n != 21) expected.push_back("Chekcbox" + std::to_string(n));
    for (const char* name : {"RadioButton1", "RadioButton2", "RadioButton3", "height", "width", "Sprache"})
        expected.emplace_back(name);
    for (int n = 1; n <= 21; ++n)
        expected.push_back("UpDown" + std::to_string(n));
    // The first fields of the first two rows interleaved, as the window always wrote them.
    for (int n : {1, 2, 3, 7, 8, 9, 4, 5, 6})
        expected.push_back("Edit" + std::to_string(n));
    // Edits 37 to 42, 55 and 80 to 92 are never written.
    for (const auto& [from, to] :
         {std::pair{10, 36}, std::pair{43, 54}, std::pair{56, 79}, std::pair{93, 104}})
        for (int n = from; n <= to; ++n)
            expected.push_back("Edit" + std::to_string(n));
    for (const char* name :
         {"ProxyHostEdit", "ProxyPortEdit", "DateTimePicker2", "ZiehungsServerEdit", "ScriptServerEdit"})
        expected.emplace_back(name);
    EXPECT_EQ(store.written, expected);
}

// The command line reads the choices of the computation from the store without the window: for
// stores of every kind (values missing, out of range, of the wrong kind, so that a group ends
// early) it gets what the window's start gets, before and after the same --set changes.
TEST_F(SettingsFixture, TheCommandLineReadsTheChoicesTheWindowRestores) {
    // Each round fills the store at random for every setting key and every choice key. Check box
    // keys are stored under the Chekcbox spelling. Switches draw from four cases: absent, text, or
    // a bool in cases 2 and 3. Other keys draw from five: absent, text, a value from minimum - 1
    // to maximum + 1 in cases 2 and 3, or any value from -35000 to 34999. The text is "ja" in
    // every seventh round and "1" otherwise, so both kinds of wrong-kind value end their groups
    // early.
    std::mt19937 random(4711);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::vector<std::pair<std::string, int>> changes = {
        {"CheckBox31", 0}, {"UpDown6", 9}, {"RadioButton3", 1}};
    for (int round = 0; round < 200; ++round) {
        fakes.settings.values.clear();
        for (const SettingDefinition& setting : settingTable()) {
            std::vector<std::string> keys = {std::string(setting.key)};
            for (const SettingChoice& choice : setting.choices)
                keys.push_back(std::string(choice.key));
            for (const std::string& key : keys) {
                const bool isSwitch = key.rfind("CheckBox", 0) == 0 || key.rfind("RadioButton", 0) == 0;
                const std::string name = key.rfind("CheckBox", 0) == 0 ? "Chekcbox" + key.substr(8) : key;
                switch (pick(isSwitch ? 4 : 5)) {
                case 0:
                    break; // not stored
                case 1:
                    fakes.settings.values[name] = round % 7 == 0 ? std::string("ja") : std::string("1");
                    break;
                case 4:
                    fakes.settings.values[name] = static_cast<std::int32_t>(pick(70000) - 35000);
                    break;
                default:
                    if (isSwitch)
                        fakes.settings.values[name] = pick(2) == 0;
                    else
                        fakes.settings.values[name] = static_cast<std::int32_t>(
                            setting.minimum + pick(setting.maximum - setting.minimum + 3) - 1);
                }
            }
        }
        const auto model = start();
        // The same changes are made on the window's controls and passed to readStoredChoices, so
        // both sides must apply them in the same way.
        for (bool changed : {false, true}) {
            if (changed) {
                for (const auto& [name, value] : changes)
                    ASSERT_TRUE(setSettingByName(model->Controls, name, value));
            }
            const StoredChoices read =
                readStoredChoices(&fakes.settings, changed ? changes : decltype(changes){});
            EXPECT_EQ(read.settings, readGenerationSettings(model->Controls)) << round;
            EXPECT_EQ(read.rowsToCompute, model->Controls.value("UpDown8")) << round;
            // The stored run limit counts thousands, so UpDown7 at 50 gives 50000.
            EXPECT_EQ(read.runLimit, model->Controls.value("UpDown7") * 1000) << round;
            EXPECT_EQ(read.chanceRepetitions, model->Controls.value("UpDown21")) << round;
        }
    }
    // A null store gives the default settings, but a change that names an unknown control still
    // throws.
    EXPECT_EQ(readStoredChoices(nullptr, {}).settings, TGenerationSettings{});
    EXPECT_THROW(readStoredChoices(nullptr, {{"UpDown99", 1}}), UnknownSettingError);
}

} // namespace
} // namespace tarvik::app
