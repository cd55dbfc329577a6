/*
 * Declares the controls of the calculation settings pages from fixed tables, gives their page
 * layout, and turns their state into generation settings. Each check box and spin takes its
 * default and range from the settings table, looked up by control name. A name missing from that
 * table throws std::logic_error during declaration. Check boxes, radio buttons and UpDowns carry a
 * StoredAs record giving their store name, restore group and order, while edits, labels and
 * buttons carry none. After declareSettingsControls has filled a ControlSet, applyMessageCaptions
 * can relabel the three message-driven controls, readGenerationSettings reads the whole table
 * back, and setSettingByName changes single values by name.
 */
#include "app/SettingsControls.h"

#include "generation/SettingsTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tarvik::app {

// Every spin goes into restore group 2 as a Position, keyed by its own UpDown name. Its place in
// the store's order is storedOrder::UpDowns plus what numberOf gives for the name. Spins from both
// declareSettingsControls and declareHonestControls use this one scheme.
StoredAs storedSpin(const char* upDown) {
    return {upDown, 2, StoredKind::Position, storedOrder::UpDowns + numberOf(upDown)};
}

namespace {

// The hint goes to status panel 1 when the mouse moves over the control.
constexpr bool ShownHint = true;

// What the settings pages show of a setting; its field, default and range are the settings
// table's (generation/SettingsTable.h), found by the control's name.
struct CheckSpec {
    // Both the control's name and its key into the settings table; setting() throws if the table
    // lacks it.
    const char* name;
    const char* caption;
    // Empty when the check box has no hint text.
    const char* hint;
    // Entries that omit it get false.
    bool statusHint = false;
};

struct SpinSpec {
    // The settings-table key and the stored name; the edit below is declared as its buddy.
    const char* upDown;
    const char* edit;
    const char* hint;
    bool statusHint = false; // the edit's hint
};

// Looks a control name up in the settings table. A name with no entry throws at declaration time
// instead of yielding a control with no default or range.
const SettingDefinition& setting(const char* key) {
    const SettingDefinition* found = settingByKey(key);
    if (!found) throw std::logic_error(std::string("no setting is shown by ") + key);
    return *found;
}

// Shared by the three percentage spins UpDown12, UpDown14 and UpDown13.
const char* const PercentHint = "Die erste X Prozent werden mit einer Höheren Wahrscheinlichkeit versehen";
// Shared by CheckBox9 and CheckBox28.
const char* const HistoryHint =
    "Tipp vor noch keinen Xer aus der Datenbank entsprechen, beginnen mit dem Datum  aus "
    "deer Diagrammübersicht";
// Shared by the three last-draw check boxes CheckBox4, CheckBox5 and CheckBox23.
const char* const LastDrawHint = "Übereinstimmung mit Zahlen aus vorhergehender Ziehung";

// Listed in declaration order, which is not numeric; each box's stored order comes from its
// number, not its place here. Wide runs of spaces in captions such as those of CheckBox9 and
// CheckBox28 are the gaps where settingsPageLayout places their spins.
const CheckSpec CheckBoxes[] = {
    {"CheckBox2", "Zahlen die besonders oft gezogen wurden bevorzugen",
     "Die ersten X% der am häufigsten gezogenen Zahlen bevorzugen", ShownHint},
    {"CheckBox14", "Zahlen die besonders selten gezogen wurden bevorzugen",
     "die ersten X% der am seltensten gezogenen Zahlen bevorzugen", ShownHint},
    {"CheckBox10", "Zahlen die am längsten überfällig sind",
     "die ersten X% der am längsten überfälligen Zahlen bevorzugen", ShownHint},
    {"CheckBox1", "Zahlen mit einer häufigen Paarebildung bevorzugen", "", ShownHint},
    {"CheckBox11", "seltensten", "", ShownHint},
    {"CheckBox6", "Zahlen mit einer häufigen Dreiergruppenbildung bevorzugen", "", ShownHint},
    {"CheckBox12", "seltensten", "", ShownHint},
    {"CheckBox7", "Zahlen mit einer häufigen Viergruppenbildung bevorzugen", "", ShownHint},
    {"CheckBox13", "seltensten", "", ShownHint},
    {"CheckBox19", "benachbarte Zahlen der letzten Ziehung bevorzugen", ""},
    {"CheckBox3", "maximale Übereinstimmungen mit anderen Tipps:", "", ShownHint},
    {"CheckBox24", "minimale Übereinstimmungen mit anderen Tipps:", "", ShownHint},
    {"CheckBox27", "Min/Max bezogen auf Verhältnis jedes Tipps auf jeden Tipp anwenden", "", ShownHint},
    {"CheckBox9", "Tipp darf noch keinen              er aus der Datenbank entsprechen", HistoryHint,
     ShownHint},
    {"CheckBox28", "Tipp darf keinen              er aus den letzten              Ziehungen sein",
     HistoryHint, ShownHint},
    {"CheckBox4", "maximale Übereinstimmung mit der letzten Ziehung zulassen:", LastDrawHint, ShownHint},
    {"CheckBox5", "maximale Übereinstimmung mit Zahlen der vorletzten Ziehung:", LastDrawHint, ShownHint},
    {"CheckBox23", "maximale Übereinstimmung mit der vorvorletzten Ziehung:", LastDrawHint, ShownHint},
    {"CheckBox31", "Powerball in Übereinstimmungsberechnung mit einbeziehen!", ""},
    {"CheckBox29", "vermeiden der Zahlen 1-12 (Monat oft getippt durch Datums-Tipper) ", ""},
    {"CheckBox30", "Wertigkeit der Zahlen von 1-31 verringern (Datum)  -  selterner im Tipp enthalten", ""},
    {"CheckBox22", "mindest Anzahl der Primzahlen pro Tipp", ""},
    {"CheckBox25", "mindest Anzahl der gerade Zahlen in jedem Tipp", ""},
    {"CheckBox26", "mindestAnzahl der ungerade Zahlen in jedem Tipp", ""},
    {"CheckBox8", "eine Paarbildung pro Tipp erzwingen", "", ShownHint},
    {"CheckBox18", "keine Dreier, Vierer... Gruppen", "", ShownHint},
    {"CheckBox16", "keine Powerball Zahl aus den letzten Ziehungen", ""},
    {"CheckBox15", "für den Tipp nur bevorzugte Zahlen verwenden!", ""},
    {"CheckBox20", "Liste für Zahlenreihengenerierung anzeigen / bearbeiten", ""},
};

// Each UpDown is paired with the edit that shows its figure. Only the UpDowns get a stored record;
// the edits are not stored.
const SpinSpec Spins[] = {
    {"UpDown12", "Edit85", PercentHint, ShownHint},
    {"UpDown14", "Edit87", PercentHint, ShownHint},
    {"UpDown13", "Edit86", PercentHint, ShownHint},
    {"UpDown3", "Edit39", ""},
    {"UpDown9", "Edit88", ""},
    {"UpDown6", "Edit42", "Setzen Sie den Wert auf 5 oder 6 falls Sie die komplette Datenbank verwenden",
     ShownHint},
    {"UpDown17", "Edit91", "Setzen Sie den Wert auf 4 oder 5 falls Sie die Ziehungszahl sehr groß wählen",
     ShownHint},
    {"UpDown18", "Edit92", "Hier können Sie nochmal  ab ev. 3 oder 4 der letzten Ziehungen ausschließen",
     ShownHint},
    {"UpDown4", "Edit40", "", ShownHint},
    {"UpDown5", "Edit41", "", ShownHint},
    {"UpDown11", "Edit84", "", ShownHint},
    {"UpDown1", "Edit37", ""},
    {"UpDown2", "Edit38", ""},
    {"UpDown10", "Edit83", ""},
    {"UpDown15", "Edit89", ""},
    {"UpDown16", "Edit90", ""},
    {"UpDown19", "Edit105", ""},
    {"UpDown7", "Edit55", ""},
};

// A heading, note or panel with a fixed caption; it has no setting behind it and is not stored.
struct TextSpec {
    const char* name;
    ControlKind kind;
    const char* caption;
};

const TextSpec Texts[] = {
    {"Label73", ControlKind::Label, "Zahlen für die Tipps über Statistik bevorzugen"},
    {"Label74", ControlKind::Label,
     "Unter \"Allgemein\" können Sie festlegen, dass nur diese Zahlen für die Tippberechnung verwendet "
     "werden"},
    {"Label75", ControlKind::Label,
     "Für die Tippberechnung werden die jeweils ersten x% verwendet. (z.B. bis 30% vom Maximum)"},
    {"Label76", ControlKind::Label, "Optimierung der einzelnen Tipps miteinander im Schein "},
    {"Label77", ControlKind::Label, "Optimierung der einzelnen Tipps über die vergangenen Ziehungen"},
    {"Label78", ControlKind::Label,
     "Für höherer Quoten können verschiedene Zahlen  \"benachteiligt\" werden"},
    {"Label79", ControlKind::Label, "Diese Bedingungen werden in jeder Tippreihe berücksichtigt"},
    {"Label80", ControlKind::Label,
     "Durch das Begrenzen der Quersummer können Sie Tipps wie 1-2-3-4-5-6 oder 39-41-43-46-47-49"},
    {"Label81", ControlKind::Label,
     "Mochten Sie auf höhere Quoten Tippen, wählen Sie Quersummer größer 130. (Datumstipper)"},
    {"Label82", ControlKind::Label,
     "Quersummen von                  bis                     im Tipp zulassen"},
    {"Label88", ControlKind::Label,
     "Die Quersummerverteilung der vergangenen Ziehungen sehen Sie im Diagramm unter QS  "},
    {"Label89", ControlKind::Label,
     "Paare entstehen meist automatisch, aber hier können Sie auch erzwungen werden."},
    {"Label91", ControlKind::Label, "Dreier, "},
    {"Label90", ControlKind::Label,
     "Vierer ... (3-4-5  oder 28-29-30-31) entstehen relativ selten, können hier ganz verhindert werden"},
    {"Label83", ControlKind::Label, "Berechnungsoptionen für  den Powerball"},
    {"GroupBox1", ControlKind::Panel, "Powerball Option"},
    {"Label84", ControlKind::Label, "Allgemeine Berechnungsoptionen"},
    {"Label85", ControlKind::Label, "Maximale Berechnungsläufe"},
    {"Label86", ControlKind::Label, "Tausend"},
    {"Label87", ControlKind::Label,
     "Sie können versuchen die Berechnungsläufe zu erhöhen, falls mit Ihren Einstellungen nicht alle Reihen "
     "berechnet werden konnten. "},
};

// The controls of the honest numbers: avoiding popular rows, the chance comparison of the replay
// and the randomness report. Their captions are message entries (see applyMessageCaptions), so
// the language files leave them alone.
void declareHonestControls(ControlSet& c) {
    // Captions start from a default-constructed table; applyMessageCaptions later replaces them
    // with the entries of the chosen language.
    const MessageTable german;
    // The same tag goes on every control declared here.
    constexpr int OwnCaption = 8;
    // A spin with its edit field, whose figures no language changes.
    const auto spin = [&](const char* upDown, const char* edit) {
        // Looked up once per spin, so the edit's text and the UpDown's value start from the same
        // default.
        const SettingDefinition& value = setting(upDown);
        // The edit is declared first, so the UpDown's buddy already names a declared control.
        c.declare({.name = edit,
                   .kind = ControlKind::Edit,
                   .caption = std::to_string(value.defaultValue()),
                   .tag = OwnCaption});
        c.declare({.name = upDown,
                   .kind = ControlKind::UpDown,
                   .value = value.defaultValue(),
                   .minimum = value.minimum,
                   .maximum = value.maximum,
                   .buddy = edit,
                   .stored = storedSpin(upDown)});
    };
    // CheckBox32 is not in CheckBoxes, so its stored record is written out by hand in the loop's
    // scheme: name Chekcbox32, group 1, order CheckBoxes plus 32.
    c.declare({.name = "CheckBox32",
               .kind = ControlKind::CheckBox,
               .caption = german.Get(Msg::AvoidPopularCaption),
               .tag = OwnCaption,
               .checked = setting("CheckBox32").defaultValue() != 0,
               .stored = {"Chekcbox32", 1, StoredKind::Bool, storedOrder::CheckBoxes + 32}});
    spin("UpDown20", "Edit106");
    c.declare({.name = "Label92",
               .kind = ControlKind::Label,
               .caption = german.Get(Msg::ChanceRepetitionsCaption),
               .tag = OwnCaption});
    spin("UpDown21", "Edit107"); // 0: no comparison
    // A button with no setting and no stored record.
    c.declare({.name = "BitBtn21",
               .kind = ControlKind::Button,
               .caption = german.Get(Msg::RandomnessButton),
               .tag = OwnCaption,
               .offWhileBusy = true});
}

} // namespace

// Only these three controls take their captions from messages. Each one is changed only if the set
// contains it, so a set without the honest controls is left untouched, and a second call with
// another table just relabels them.
void applyMessageCaptions(ControlSet& c, const MessageTable& messages) {
    for (const auto& [name, entry] :
         {std::pair{"CheckBox32", Msg::AvoidPopularCaption},
          std::pair{"Label92", Msg::ChanceRepetitionsCaption}, std::pair{"BitBtn21", Msg::RandomnessButton}})
        if (c.contains(name)) c.setCaption(name, messages.Get(entry));
}

// Declares, in this order: check boxes, radio buttons, spin pairs, fixed texts, the honest
// controls, then the buttons. A table name missing from the settings table throws partway through,
// and the controls declared before it stay in the set.
void declareSettingsControls(ControlSet& c) {
    // Check boxes are stored under the spelling "Chekcbox", in the order of their numbers.
    for (const CheckSpec& s : CheckBoxes)
        c.declare({.name = s.name,
                   .kind = ControlKind::CheckBox,
                   .caption = s.caption,
                   .hint = s.hint,
                   .checked = setting(s.name).defaultValue() != 0,
                   .statusHint = s.statusHint,
                   .stored = {"Chekcbox" + std::to_string(numberOf(s.name)), 1, StoredKind::Bool,
                              storedOrder::CheckBoxes + numberOf(s.name)}});
    // Radio buttons go into group 1, ordered from storedOrder::RadioButtons by their number.
    const auto radio = [](const char* name) {
        return StoredAs{name, 1, StoredKind::Bool, storedOrder::RadioButtons + numberOf(name)};
    };
    // All three radios read the RadioButton1 default: 0 checks the first, 1 the second and 2 the
    // third. Exactly one starts checked when the default is in 0..2; for example, a default of 2
    // checks only RadioButton3.
    c.declare({.name = "RadioButton1",
               .kind = ControlKind::RadioButton,
               .caption = "einfach per Zufall bestimmen",
               .checked = setting("RadioButton1").defaultValue() == 0,
               .stored = radio("RadioButton1")});
    c.declare({.name = "RadioButton2",
               .kind = ControlKind::RadioButton,
               .caption = "die am seltensten gezogen Powerball Zahl verwenden",
               .checked = setting("RadioButton1").defaultValue() == 1,
               .stored = radio("RadioButton2")});
    c.declare({.name = "RadioButton3",
               .kind = ControlKind::RadioButton,
               .caption = "die am längsten ausstehende Powerball Zahl verwenden",
               .checked = setting("RadioButton1").defaultValue() == 2,
               .stored = radio("RadioButton3")});
    // Same pairing as the spin lambda in declareHonestControls, but here each spin's hint and
    // status flag go on the edit, not on the UpDown.
    for (const SpinSpec& s : Spins) {
        const SettingDefinition& spin = setting(s.upDown);
        c.declare({.name = s.edit,
                   .kind = ControlKind::Edit,
                   .caption = std::to_string(spin.defaultValue()),
                   .hint = s.hint,
                   .statusHint = s.statusHint});
        c.declare({.name = s.upDown,
                   .kind = ControlKind::UpDown,
                   .value = spin.defaultValue(),
                   .minimum = spin.minimum,
                   .maximum = spin.maximum,
                   .buddy = s.edit,
                   .stored = storedSpin(s.upDown)});
    }
    // Fixed captions with no hint and no stored record.
    for (const TextSpec& t : Texts)
        c.declare({.name = t.name, .kind = t.kind, .caption = t.caption});
    // Declared after the main tables, so the honest controls follow them in the set.
    declareHonestControls(c);
    // Chart shortcuts beside the options.
    for (const char* name :
         {"SpeedButton26", "SpeedButton22", "SpeedButton23", "SpeedButton24", "SpeedButton25"})
        c.declare({.name = name, .kind = ControlKind::Button, .offWhileBusy = true});
    c.declare(
        {.name = "Superselten", .kind = ControlKind::Button, .caption = "Powerball", .offWhileBusy = true});
    c.declare({.name = "SuperAus",
               .kind = ControlKind::Button,
               .caption = "Powerball offen",
               .offWhileBusy = true});
    // The compute command and the lucky number.
    c.declare({.name = "BitBtn4",
               .kind = ControlKind::Button,
               .caption = "Tipps berechnen",
               .hint = "Starten Sie hier die Berechnung der Tippreihen.",
               .offWhileBusy = true,
               .stops = LongCommand::Computation,
               .statusHint = true});
    // No caption, only a hint that is also shown in the status panel.
    c.declare({.name = "SpeedButton13",
               .kind = ControlKind::Button,
               .hint = "Hier können Sie den Zufall etwas nachhelfen und wirklich Ihren Tipp generieren",
               .offWhileBusy = true,
               .statusHint = true});
}

// Built once on the first call as a function-local static, whose initialisation C++ makes
// thread-safe, and returned by reference, so all callers share one vector for the program's life.
const std::vector<SettingsPageItem>& settingsPageLayout() {
    // Entries run page by page in top-to-bottom order. A spins list follows the order of its
    // caption's gaps: Label82 puts UpDown1 after "von" and UpDown2 after "bis", and CheckBox28
    // fills its two gaps with UpDown17, then UpDown18. Every control named here is declared by
    // declareSettingsControls.
    static const std::vector<SettingsPageItem> layout = {
        {"TabSheet7", "Label73", {}},
        {"TabSheet7", "CheckBox2", {"UpDown12"}},
        {"TabSheet7", "SpeedButton26", {}},
        {"TabSheet7", "CheckBox14", {"UpDown14"}},
        {"TabSheet7", "CheckBox10", {"UpDown13"}},
        {"TabSheet7", "SpeedButton22", {}},
        {"TabSheet7", "CheckBox1", {}},
        {"TabSheet7", "CheckBox11", {}},
        {"TabSheet7", "SpeedButton23", {}},
        {"TabSheet7", "CheckBox6", {}},
        {"TabSheet7", "CheckBox12", {}},
        {"TabSheet7", "SpeedButton24", {}},
        {"TabSheet7", "CheckBox7", {}},
        {"TabSheet7", "CheckBox13", {}},
        {"TabSheet7", "SpeedButton25", {}},
        {"TabSheet7", "CheckBox19", {}},
        {"TabSheet7", "Label74", {}},
        {"TabSheet7", "Label75", {}},
        {"TabSheet8", "Label76", {}},
        {"TabSheet8", "CheckBox3", {"UpDown3"}},
        {"TabSheet8", "CheckBox24", {"UpDown9"}},
        {"TabSheet8", "CheckBox27", {}},
        {"TabSheet8", "Label77", {}},
        {"TabSheet8", "CheckBox9", {"UpDown6"}},
        {"TabSheet8", "CheckBox28", {"UpDown17", "UpDown18"}},
        {"TabSheet8", "CheckBox4", {"UpDown4"}},
        {"TabSheet8", "CheckBox5", {"UpDown5"}},
        {"TabSheet8", "CheckBox23", {"UpDown11"}},
        {"TabSheet8", "CheckBox31", {}},
        {"TabSheet8", "Label78", {}},
        {"TabSheet8", "CheckBox29", {}},
        {"TabSheet8", "CheckBox30", {}},
        {"TabSheet9", "Label79", {}},
        {"TabSheet9", "Label82", {"UpDown1", "UpDown2"}},
        {"TabSheet9", "Label80", {}},
        {"TabSheet9", "Label81", {}},
        {"TabSheet9", "Label88", {}},
        {"TabSheet9", "CheckBox22", {"UpDown10"}},
        {"TabSheet9", "CheckBox25", {"UpDown15"}},
        {"TabSheet9", "CheckBox26", {"UpDown16"}},
        {"TabSheet9", "CheckBox8", {}},
        {"TabSheet9", "Label89", {}},
        {"TabSheet9", "CheckBox18", {}},
        {"TabSheet9", "Label91", {}},
        {"TabSheet9", "Label90", {}},
        {"TabSheet10", "Label83", {}},
        {"TabSheet10", "GroupBox1", {}},
        {"TabSheet10", "RadioButton1", {}},
        {"TabSheet10", "RadioButton2", {}},
        {"TabSheet10", "RadioButton3", {}},
        {"TabSheet10", "CheckBox16", {"UpDown19"}},
        {"TabSheet10", "Superselten", {}},
        {"TabSheet10", "SuperAus", {}},
        {"TabSheet11", "Label84", {}},
        {"TabSheet11", "CheckBox15", {}},
        {"TabSheet11", "CheckBox20", {}},
        {"TabSheet11", "CheckBox32", {"UpDown20"}},
        {"TabSheet11", "Label85", {"UpDown7"}},
        {"TabSheet11", "Label86", {}},
        {"TabSheet11", "Label87", {}},
    };
    return layout;
}

// Starts from a default TGenerationSettings and walks the whole settings table, reading each
// entry's control by its key. Fields that no entry points at keep their defaults.
TGenerationSettings readGenerationSettings(const ControlSet& c) {
    TGenerationSettings s;
    for (const SettingDefinition& setting : settingTable()) {
        const std::string key(setting.key);
        // flag and number are pointers to members of TGenerationSettings; an entry may set either,
        // both or neither.
        if (setting.flag) s.*setting.flag = c.checked(key);
        if (setting.number) s.*setting.number = static_cast<int>(c.value(key));
        // The first choice holds unless another is checked (the earliest of them, should a damaged
        // store have checked more than one).
        if (!setting.choices.empty()) {
            // Whichever entry carries choices, the result lands in powerballMode.
            s.powerballMode = setting.choices.front().value;
            // The search starts after the first choice, whose own checked state is never read. For
            // example, with choice values 0, 1 and 2: none checked, or only the first, gives 0;
            // the second and third both checked gives 1.
            const auto other =
                std::find_if(setting.choices.begin() + 1, setting.choices.end(),
                             [&](const SettingChoice& choice) { return c.checked(std::string(choice.key)); });
            if (other != setting.choices.end()) s.powerballMode = other->value;
        }
    }
    return s;
}

bool setSettingByName(ControlSet& c, const std::string& name, int value) {
    // Unknown names return false before anything is changed.
    if (!c.contains(name)) return false;
    const Control& control = c[name];
    switch (control.kind) {
    case ControlKind::CheckBox:
        // rfind at position 0 is a prefix test, so a check box whose name does not start with
        // CheckBox is refused.
        if (name.rfind("CheckBox", 0) != 0) return false;
        c.setChecked(name, value != 0);
        return true;
    case ControlKind::RadioButton:
        // A nonzero value checks the named radio and clears the other two. Zero clears only the
        // named one and leaves the others as they are. For example, 1 on RadioButton2 gives false,
        // true, false, while 0 on RadioButton2 leaves RadioButton1 and RadioButton3 unchanged.
        for (const char* radio : {"RadioButton1", "RadioButton2", "RadioButton3"})
            c.setChecked(radio, value != 0 ? radio == name : (radio == name ? false : c.checked(radio)));
        return true;
    case ControlKind::UpDown:
        // Out-of-range values are clamped, not refused: with a range of 1 to 10, 15 becomes 10 and
        // -3 becomes 1. std::clamp requires the minimum not to exceed the maximum.
        c.setValue(name, std::clamp(value, control.minimum, control.maximum));
        return true;
    // Edits, labels, panels and buttons cannot be set this way.
    default:
        return false;
    }
}

} // namespace tarvik::app
