// The command line's program starts without the window's model; for every kind of program folder,
// settings store and option it gives what the window's model gives when it starts the same way.
#include "app/Program.h"

#include "app/HeadlessPorts.h"
#include "app/Languages.h"
#include "app/MemorySettings.h"
#include "app/SettingsControls.h"
#include "app/TForm1.h"
#include "app/TicketControls.h"
#include "draws/DrawDate.h"
#include "support/Draws.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace tarvik::app {
namespace {

// The window's model started as the command line started it before it had a program of its own.
struct WindowStart {
    // The model is declared last, so the ports it gets are built first; options.defaults gives it
    // the fresh memory store in place of the player's settings. The steps keep a fixed order:
    // create, apply named settings, set the start picker, pick a known language, activate, then
    // set the end picker and click.
    WindowStart(const ProgramOptions& options, SettingsStore& settings, std::ostream& err)
        : dialogs(err), clock(options.today),
          model({dialogs, pump, clock, desktop, options.defaults ? memory : settings, noHttp, helperMemory},
                options.folder) {
        model.FormCreate();
        model.files.offerDrawFileRepair = false;
        for (const auto& [name, value] : options.settings)
            setSettingByName(model.Controls, name, value);
        if (options.start) model.setPickerDate("DateTimePicker2", *options.start);
        // An index is applied only when languageByIndex finds a language for it; any other index
        // leaves the model's own choice.
        if (options.language && languageByIndex(*options.language))
            model.window.LanguageIndex = *options.language;
        model.FormActivate();
        // setPickerDate reports whether the end date was taken, and only then is SpeedButton5Click
        // run.
        if (options.end && model.setPickerDate("DateTimePicker1", *options.end)) model.SpeedButton5Click();
    }
    HeadlessDialogs dialogs;
    HeadlessPump pump;
    HeadlessClock clock;
    HeadlessDesktop desktop;
    MemorySettings memory, helperMemory;
    NoHttp noHttp;
    TForm1 model;
};

// Returns the 8 bytes of the double's bit pattern, lowest first: bits >> 8i brings byte i to the
// bottom, and the cast keeps only that byte. fillStore uses it for the DateTimePicker2 entry.
std::vector<std::uint8_t> dateBytes(double day) {
    const auto bits = std::bit_cast<std::uint64_t>(day);
    std::vector<std::uint8_t> bytes(8);
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
    return bytes;
}

// A store of the values a player's store may hold, some of them of the wrong kind or out of range.
void fillStore(MemorySettings& store, std::mt19937& random) {
    // pick(n) gives 0..n-1 from the shared generator, and every call advances it, so the order of
    // calls fixes what each later round gets.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    store.values.clear();
    ControlSet controls;
    declareSettingsControls(controls);
    declareTicketControls(controls);
    for (const std::string& name : controls.names()) {
        const Control& c = controls[name];
        // A control with no stored name has nothing to fill, and about a third of the rest are
        // left out at random, so the start finds them missing.
        if (c.stored.name.empty() || pick(3) == 0) continue;
        // Booleans are random. An UpDown value lies in minimum-1..maximum+1: pick(max-min+3) gives
        // 0..max-min+2 and the -1 shifts it, so 1..10 yields 0..11, one out of range at each end.
        // Text fields get empty, padded, numeric or letter values from the fixed list.
        if (c.kind == ControlKind::CheckBox || c.kind == ControlKind::RadioButton)
            store.values[c.stored.name] = pick(2) == 0;
        else if (c.kind == ControlKind::UpDown)
            store.values[c.stored.name] =
                static_cast<std::int32_t>(c.minimum + pick(c.maximum - c.minimum + 3) - 1);
        else
            store.values[c.stored.name] =
                std::string(std::array{"", "7", " 12", "45", "46", "x", "3"}[pick(7)]);
    }
    // Half the rows a whole row of the ticket, which the check scores.
    for (const TicketRowControls& row : ticketRowControls()) {
        if (pick(2) == 0) continue;
        // Number k is drawn from 1+9k..9+9k, so the five are distinct and ascending (k = 4 gives
        // 37..45), and the powerball gets 1..45.
        for (std::size_t k = 0; k < 5; ++k)
            store.values[controls[row.numbers[k]].stored.name] =
                std::to_string(1 + 9 * static_cast<int>(k) + pick(9));
        store.values[controls[row.powerball].stored.name] = std::to_string(1 + pick(45));
    }
    if (pick(10) == 0) store.values["Chekcbox9"] = std::string("ja"); // ends its group
    // Sprache gets 0..10, and half the time DateTimePicker2 gets the 3rd of a month in 2000..2013
    // as date bytes.
    store.values["Sprache"] = static_cast<std::int32_t>(pick(11));
    if (pick(2) == 0)
        store.values["DateTimePicker2"] = dateBytes(serialFromCivil({2000 + pick(14), 1 + pick(12), 3}));
    if (pick(3) == 0) store.values["ZiehungsServerEdit"] = std::string("http://127.0.0.1:9/");
    if (pick(3) == 0) store.values["ProxyHostEdit"] = std::string("proxy");
}

TEST(Program, StartsAsTheWindowStartsWithoutItsModel) {
    test::TempDir dir;
    // The seed is fixed, so every run builds the same 60 folders, stores and options.
    std::mt19937 random(36);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const DrawList history = test::realHistory();
    const std::int32_t today = serialFromCivil({2013, 3, 1});
    for (int round = 0; round < 60; ++round) {
        const std::filesystem::path folder = dir / ("f" + std::to_string(round));
        std::filesystem::create_directories(folder);
        // The language files, none, or a short message file.
        if (pick(3) != 0) std::filesystem::copy(TARVIK_SOURCE_DIR "/data/land", folder / "land");
        if (pick(4) == 0 && std::filesystem::exists(folder / "land"))
            test::writeFile(folder / "land" / "Power_en.txt.meld", "One\nTwo\n");
        // No draw file, an empty one, the real history, part of it, or one with a fault.
        const int draws = pick(5);
        // draws 0 leaves no draw file, 1 an empty one, 2 the whole history, 3 its first 1..800
        // draws, and 4 the history with entries 10 and 11 swapped.
        if (draws == 1) DrawHistory((folder / "Powerball.dat").string()).createEmpty();
        if (draws == 2) DrawHistory((folder / "Powerball.dat").string()).rewrite(history);
        if (draws == 3)
            DrawHistory((folder / "Powerball.dat").string())
                .rewrite(DrawList(history.begin(), history.begin() + 1 + pick(800)));
        if (draws == 4) {
            DrawList damaged = history;
            std::swap(damaged[10], damaged[11]);
            DrawHistory((folder / "Powerball.dat").string()).rewrite(damaged);
        }
        MemorySettings store;
        fillStore(store, random);
        // The folder path ends in '/' and a quarter of rounds start from defaults; the remaining
        // fields start empty and some are filled at random below.
        ProgramOptions options{folder.string() + "/", today, pick(4) == 0, {}, {}, {}, {}};
        if (pick(3) == 0) options.settings = {{"CheckBox31", 0}, {"UpDown6", 9}, {"RadioButton2", 1}};
        // Start years 1998..2007 and end years 1997..2013 with days 1..28 always make valid dates,
        // and an end may fall before the start.
        if (pick(3) == 0) options.start = serialFromCivil({1998 + pick(10), 1 + pick(12), 1 + pick(28)});
        if (pick(2) == 0) options.end = serialFromCivil({1997 + pick(17), 1 + pick(12), 1 + pick(28)});
        if (pick(2) == 0) options.language = pick(10);

        std::ostringstream oldErr, newErr;
        // Each start gets its own copy of the store, so neither sees what the other writes.
        MemorySettings oldStore = store, newStore = store;
        // Each starts on the folder as it is now (a start may create the draw file).
        const std::filesystem::path before = dir / "before";
        std::filesystem::remove_all(before);
        // The folder is saved before the window start and put back after it, so the program finds
        // the same files even though the window start may create the draw file.
        std::filesystem::copy(folder, before, std::filesystem::copy_options::recursive);
        const WindowStart old(options, oldStore, oldErr);
        const TForm1& m = old.model;
        std::filesystem::remove_all(folder);
        std::filesystem::copy(before, folder, std::filesystem::copy_options::recursive);
        Program program(options, &newStore, nullptr, newErr);
        const std::string at = "round " + std::to_string(round);

        // Everything that reaches the player is compared: error output, the last dialog, language,
        // messages, settings, dates, shown draw, ticket, captions, chart and update fields.
        EXPECT_EQ(newErr.str(), oldErr.str()) << at;
        EXPECT_EQ(program.lastMessage(), old.dialogs.lastShown) << at;
        EXPECT_EQ(program.languageIndex(), m.window.LanguageIndex) << at;
        // at() throws when the program holds fewer messages than the model, which fails the test.
        for (std::size_t i = 0; i < m.Messages.size(); ++i)
            ASSERT_EQ(program.messages().at(i), m.Messages.at(i)) << at << ", message " << i;
        EXPECT_EQ(program.generation(), readGenerationSettings(m.Controls)) << at;
        EXPECT_EQ(program.window().start, m.Controls.value("DateTimePicker2")) << at;
        EXPECT_EQ(program.window().end, m.Controls.value("DateTimePicker1")) << at;
        EXPECT_EQ(program.filterEnd(), m.statistics.EndDate) << at;
        EXPECT_EQ(program.shownDraw().Date, m.shown.ShownDraw.Date) << at;
        EXPECT_EQ(program.shownDraw().Numbers, m.shown.ShownDraw.Numbers) << at;
        EXPECT_EQ(program.shownIndex(), m.shown.ShownIndex) << at;
        EXPECT_EQ(program.shownDrawLines().draw, m.Controls.caption("Label29")) << at;
        EXPECT_EQ(program.shownDrawLines().crossSum, m.Controls.caption("Label13")) << at;
        EXPECT_EQ(program.ticket(), m.ticketTexts()) << at;
        for (int r = 1; r <= TicketRows; ++r)
            EXPECT_EQ(program.crossSumCaption(r),
                      m.Controls.caption(ticketRowControls()[static_cast<std::size_t>(r - 1)].crossSumLabel))
                << at;
        EXPECT_EQ(program.chart(), m.statistics.Series) << at;
        const DrawUpdateInput update = program.drawUpdateInput();
        EXPECT_EQ(update.server, m.Controls.caption("ZiehungsServerEdit")) << at;
        EXPECT_EQ(update.proxyHost, m.Controls.caption("ProxyHostEdit")) << at;
        EXPECT_EQ(update.proxyPort, m.Controls.caption("ProxyPortEdit")) << at;
        // Only rounds with a real history (2, 3 and 4) compare the draw problem, a stored line and
        // the computation input; those model calls need a non-const model.
        if (draws >= 2) {
            EXPECT_EQ(program.drawProblem(),
                      const_cast<TForm1&>(m).drawProblemText(*program.draws().snapshot()))
                << at;
            EXPECT_EQ(program.storedDrawLine(history[5]), m.storedDrawLine(history[5])) << at;
            TForm1& model = const_cast<TForm1&>(m);
            const ComputationInput a = program.computationInput();
            // The model builds its input from the recent draws it reads here; the program's input
            // must match field by field, including the first three recent draws and the draw list
            // by value.
            const ComputationInput b = model.computationInput(model.readRecentDraws());
            EXPECT_EQ(a.settings, b.settings) << at;
            EXPECT_EQ(a.window.start, b.window.start) << at;
            EXPECT_EQ(a.window.end, b.window.end) << at;
            EXPECT_EQ(a.filterEnd, b.filterEnd) << at;
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_EQ(a.recent[k].numbers, b.recent[k].numbers) << at;
                EXPECT_EQ(a.recent[k].powerball, b.recent[k].powerball) << at;
            }
            EXPECT_EQ(a.rowsToCompute, b.rowsToCompute) << at;
            EXPECT_EQ(a.runLimit, b.runLimit) << at;
            EXPECT_EQ(*a.draws, *b.draws) << at;
        }
    }
}

} // namespace
} // namespace tarvik::app
