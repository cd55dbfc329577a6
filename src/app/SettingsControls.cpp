#include "app/SettingsControls.h"

#include <algorithm>

namespace tarvik::app {

StoredAs storedSpin(const char* upDown) {
    return {upDown, 2, StoredKind::Position, storedOrder::UpDowns + numberOf(upDown)};
}

namespace {

// The hint goes to status panel 1 when the mouse moves over the control.
constexpr bool ShownHint = true;

// Each check box and spin shows one field of the settings; a fresh installation starts with the
// field's default, so the defaults are written once, in TGenerationSettings.
using G = TGenerationSettings;

struct CheckSpec {
    const char* name;
    const char* caption;
    const char* hint;
    bool G::*field;
    bool statusHint = false;
};

struct SpinSpec {
    const char* upDown;
    const char* edit;
    int G::*field;
    int minimum;
    int maximum;
    const char* hint;
    bool statusHint = false; // the edit's hint
};

const char* const PercentHint = "Die erste X Prozent werden mit einer Höheren Wahrscheinlichkeit versehen";
const char* const HistoryHint =
    "Tipp vor noch keinen Xer aus der Datenbank entsprechen, beginnen mit dem Datum  aus "
    "deer Diagrammübersicht";
const char* const LastDrawHint = "Übereinstimmung mit Zahlen aus vorhergehender Ziehung";

const CheckSpec CheckBoxes[] = {
    {"CheckBox2", "Zahlen die besonders oft gezogen wurden bevorzugen",
     "Die ersten X% der am häufigsten gezogenen Zahlen bevorzugen", &G::preferFrequent, ShownHint},
    {"CheckBox14", "Zahlen die besonders selten gezogen wurden bevorzugen",
     "die ersten X% der am seltensten gezogenen Zahlen bevorzugen", &G::preferRare, ShownHint},
    {"CheckBox10", "Zahlen die am längsten überfällig sind",
     "die ersten X% der am längsten überfälligen Zahlen bevorzugen", &G::preferOverdue, ShownHint},
    {"CheckBox1", "Zahlen mit einer häufigen Paarebildung bevorzugen", "", &G::preferPairs, ShownHint},
    {"CheckBox11", "seltensten", "", &G::preferRarePairs, ShownHint},
    {"CheckBox6", "Zahlen mit einer häufigen Dreiergruppenbildung bevorzugen", "", &G::preferTriples,
     ShownHint},
    {"CheckBox12", "seltensten", "", &G::preferRareTriples, ShownHint},
    {"CheckBox7", "Zahlen mit einer häufigen Viergruppenbildung bevorzugen", "", &G::preferQuads, ShownHint},
    {"CheckBox13", "seltensten", "", &G::preferRareQuads, ShownHint},
    {"CheckBox19", "benachbarte Zahlen der letzten Ziehung bevorzugen", "", &G::preferNeighbours},
    {"CheckBox3", "maximale Übereinstimmungen mit anderen Tipps:", "", &G::limitMaxOverlap, ShownHint},
    {"CheckBox24", "minimale Übereinstimmungen mit anderen Tipps:", "", &G::limitMinOverlap, ShownHint},
    {"CheckBox27", "Min/Max bezogen auf Verhältnis jedes Tipps auf jeden Tipp anwenden", "",
     &G::overlapPerRow, ShownHint},
    {"CheckBox9", "Tipp darf noch keinen              er aus der Datenbank entsprechen", HistoryHint,
     &G::noHistoryHit, ShownHint},
    {"CheckBox28", "Tipp darf keinen              er aus den letzten              Ziehungen sein",
     HistoryHint, &G::noRecentHit, ShownHint},
    {"CheckBox4", "maximale Übereinstimmung mit der letzten Ziehung zulassen:", LastDrawHint,
     &G::limitLastDraw, ShownHint},
    {"CheckBox5", "maximale Übereinstimmung mit Zahlen der vorletzten Ziehung:", LastDrawHint,
     &G::limitSecondLastDraw, ShownHint},
    {"CheckBox23", "maximale Übereinstimmung mit der vorvorletzten Ziehung:", LastDrawHint,
     &G::limitThirdLastDraw, ShownHint},
    {"CheckBox31", "Powerball in Übereinstimmungsberechnung mit einbeziehen!", "", &G::powerballInOverlap},
    {"CheckBox29", "vermeiden der Zahlen 1-12 (Monat oft getippt durch Datums-Tipper) ", "", &G::avoidMonths},
    {"CheckBox30", "Wertigkeit der Zahlen von 1-31 verringern (Datum)  -  selterner im Tipp enthalten", "",
     &G::weakenDays},
    {"CheckBox22", "mindest Anzahl der Primzahlen pro Tipp", "", &G::minPrimesOn},
    {"CheckBox25", "mindest Anzahl der gerade Zahlen in jedem Tipp", "", &G::minEvenOn},
    {"CheckBox26", "mindestAnzahl der ungerade Zahlen in jedem Tipp", "", &G::minOddOn},
    {"CheckBox8", "eine Paarbildung pro Tipp erzwingen", "", &G::forcePair, ShownHint},
    {"CheckBox18", "keine Dreier, Vierer... Gruppen", "", &G::noGroups, ShownHint},
    {"CheckBox16", "keine Powerball Zahl aus den letzten Ziehungen", "", &G::powerballNotRecent},
    {"CheckBox15", "für den Tipp nur bevorzugte Zahlen verwenden!", "", &G::onlyPreferred},
    {"CheckBox20", "Liste für Zahlenreihengenerierung anzeigen / bearbeiten", "", &G::showNumberList},
};

const SpinSpec Spins[] = {
    {"UpDown12", "Edit85", &G::frequentPercent, 5, 75, PercentHint, ShownHint},
    {"UpDown14", "Edit87", &G::rarePercent, 5, 75, PercentHint, ShownHint},
    {"UpDown13", "Edit86", &G::overduePercent, 5, 75, PercentHint, ShownHint},
    {"UpDown3", "Edit39", &G::maxOverlap, 0, 5, ""},
    {"UpDown9", "Edit88", &G::minOverlap, 0, 5, ""},
    {"UpDown6", "Edit42", &G::historyHitSize, 3, 7,
     "Setzen Sie den Wert auf 5 oder 6 falls Sie die komplette Datenbank verwenden", ShownHint},
    {"UpDown17", "Edit91", &G::recentHitSize, 2, 6,
     "Setzen Sie den Wert auf 4 oder 5 falls Sie die Ziehungszahl sehr groß wählen", ShownHint},
    {"UpDown18", "Edit92", &G::recentDraws, 4, 128,
     "Hier können Sie nochmal  ab ev. 3 oder 4 der letzten Ziehungen ausschließen", ShownHint},
    {"UpDown4", "Edit40", &G::maxLastDraw, 0, 5, "", ShownHint},
    {"UpDown5", "Edit41", &G::maxSecondLastDraw, 0, 5, "", ShownHint},
    {"UpDown11", "Edit84", &G::maxThirdLastDraw, 0, 5, "", ShownHint},
    {"UpDown1", "Edit37", &G::crossSumMin, 21, 279, ""},
    {"UpDown2", "Edit38", &G::crossSumMax, 21, 239, ""},
    {"UpDown10", "Edit83", &G::minPrimes, 0, 6, ""},
    {"UpDown15", "Edit89", &G::minEven, 0, 6, ""},
    {"UpDown16", "Edit90", &G::minOdd, 0, 6, ""},
    {"UpDown19", "Edit105", &G::powerballRecentDraws, 1, 25, ""},
    {"UpDown7", "Edit55", &G::runLimitThousands, 1, 30000, ""},
};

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
    const TGenerationSettings defaults;
    const MessageTable german;
    constexpr int OwnCaption = 8;
    // A spin with its edit field, whose figures no language changes.
    const auto spin = [&](const char* upDown, const char* edit, int value, int minimum) {
        c.declare(
            {.name = edit, .kind = ControlKind::Edit, .caption = std::to_string(value), .tag = OwnCaption});
        c.declare({.name = upDown,
                   .kind = ControlKind::UpDown,
                   .value = value,
                   .minimum = minimum,
                   .maximum = 10000,
                   .buddy = edit,
                   .stored = storedSpin(upDown)});
    };
    c.declare({.name = "CheckBox32",
               .kind = ControlKind::CheckBox,
               .caption = german.Get(Msg::AvoidPopularCaption),
               .tag = OwnCaption,
               .checked = defaults.avoidPopular,
               .stored = {"Chekcbox32", 1, StoredKind::Bool, storedOrder::CheckBoxes + 32}});
    spin("UpDown20", "Edit106", defaults.popularityLimit, 1);
    c.declare({.name = "Label92",
               .kind = ControlKind::Label,
               .caption = german.Get(Msg::ChanceRepetitionsCaption),
               .tag = OwnCaption});
    spin("UpDown21", "Edit107", DefaultChanceRepetitions, 0); // none: no comparison
    c.declare({.name = "BitBtn21",
               .kind = ControlKind::Button,
               .caption = german.Get(Msg::RandomnessButton),
               .tag = OwnCaption,
               .offWhileBusy = true});
}

} // namespace

void applyMessageCaptions(ControlSet& c, const MessageTable& messages) {
    for (const auto& [name, entry] :
         {std::pair{"CheckBox32", Msg::AvoidPopularCaption},
          std::pair{"Label92", Msg::ChanceRepetitionsCaption}, std::pair{"BitBtn21", Msg::RandomnessButton}})
        if (c.contains(name)) c.setCaption(name, messages.Get(entry));
}

void declareSettingsControls(ControlSet& c) {
    const TGenerationSettings defaults;
    // Check boxes are stored under the spelling "Chekcbox", in the order of their numbers.
    for (const CheckSpec& s : CheckBoxes)
        c.declare({.name = s.name,
                   .kind = ControlKind::CheckBox,
                   .caption = s.caption,
                   .hint = s.hint,
                   .checked = defaults.*s.field,
                   .statusHint = s.statusHint,
                   .stored = {"Chekcbox" + std::to_string(numberOf(s.name)), 1, StoredKind::Bool,
                              storedOrder::CheckBoxes + numberOf(s.name)}});
    const auto radio = [](const char* name) {
        return StoredAs{name, 1, StoredKind::Bool, storedOrder::RadioButtons + numberOf(name)};
    };
    c.declare({.name = "RadioButton1",
               .kind = ControlKind::RadioButton,
               .caption = "einfach per Zufall bestimmen",
               .checked = defaults.powerballMode == PowerballMode::Random,
               .stored = radio("RadioButton1")});
    c.declare({.name = "RadioButton2",
               .kind = ControlKind::RadioButton,
               .caption = "die am seltensten gezogen Powerball Zahl verwenden",
               .checked = defaults.powerballMode == PowerballMode::Rarest,
               .stored = radio("RadioButton2")});
    c.declare({.name = "RadioButton3",
               .kind = ControlKind::RadioButton,
               .caption = "die am längsten ausstehende Powerball Zahl verwenden",
               .checked = defaults.powerballMode == PowerballMode::LongestOverdue,
               .stored = radio("RadioButton3")});
    for (const SpinSpec& s : Spins) {
        c.declare({.name = s.edit,
                   .kind = ControlKind::Edit,
                   .caption = std::to_string(defaults.*s.field),
                   .hint = s.hint,
                   .statusHint = s.statusHint});
        c.declare({.name = s.upDown,
                   .kind = ControlKind::UpDown,
                   .value = defaults.*s.field,
                   .minimum = s.minimum,
                   .maximum = s.maximum,
                   .buddy = s.edit,
                   .stored = storedSpin(s.upDown)});
    }
    for (const TextSpec& t : Texts)
        c.declare({.name = t.name, .kind = t.kind, .caption = t.caption});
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
    c.declare({.name = "SpeedButton13",
               .kind = ControlKind::Button,
               .hint = "Hier können Sie den Zufall etwas nachhelfen und wirklich Ihren Tipp generieren",
               .offWhileBusy = true,
               .statusHint = true});
}

const std::vector<SettingsPageItem>& settingsPageLayout() {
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

TGenerationSettings readGenerationSettings(const ControlSet& c) {
    TGenerationSettings s;
    for (const CheckSpec& check : CheckBoxes)
        s.*check.field = c.checked(check.name);
    for (const SpinSpec& spin : Spins)
        s.*spin.field = static_cast<int>(c.value(spin.upDown));
    s.powerballMode = c.checked("RadioButton2")   ? PowerballMode::Rarest
                      : c.checked("RadioButton3") ? PowerballMode::LongestOverdue
                                                  : PowerballMode::Random;
    s.avoidPopular = c.checked("CheckBox32");
    s.popularityLimit = static_cast<int>(c.value("UpDown20"));
    return s;
}

bool setSettingByName(ControlSet& c, const std::string& name, int value) {
    if (!c.contains(name)) return false;
    const Control& control = c[name];
    switch (control.kind) {
    case ControlKind::CheckBox:
        if (name.rfind("CheckBox", 0) != 0) return false;
        c.setChecked(name, value != 0);
        return true;
    case ControlKind::RadioButton:
        for (const char* radio : {"RadioButton1", "RadioButton2", "RadioButton3"})
            c.setChecked(radio, value != 0 ? radio == name : (radio == name ? false : c.checked(radio)));
        return true;
    case ControlKind::UpDown:
        c.setValue(name, std::clamp(value, control.minimum, control.maximum));
        return true;
    default:
        return false;
    }
}

} // namespace tarvik::app
