/*
 * Fills a ControlSet with the main window's frame: the window itself, the sheets of both page
 * controls, the menu bar with one entry per language, two panels with spaced-out captions, the
 * ticket, evaluation and draw-history buttons, two date pickers and the Internet options page.
 * Each control is one designated-initializer record passed to ControlSet::declare. Its flags
 * (offWhileBusy, stops, statusHint, visible, tag, stored) are plain data here, and what they do is
 * up to the ControlSet and its users. Sheets follow tab order within each page control, and
 * spacedOut is the only helper that computes a caption.
 */
#include "app/ShellControls.h"

#include "app/Languages.h"
#include "draws/DrawDate.h"

namespace tarvik::app {

// Copies the text byte by byte and adds a blank only once a whole UTF-8 character has been copied,
// so multi-byte letters are never split. For "aü" (bytes 61 C3 BC) the result is "a ü ", with one
// blank after the two-byte ü. Every non-empty result ends with a blank, and an empty text gives an
// empty string.
std::string spacedOut(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        // A blank after each whole UTF-8 sequence.
        const bool lastByteOfCharacter =
            i + 1 == text.size() || (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80;
        // A byte ends its character when it is the last byte or when the next byte is not a
        // continuation byte of the form 10xxxxxx. The test reads text[i + 1] only after i + 1 ==
        // text.size() has failed, so it never reads past the end.
        if (lastByteOfCharacter) out += ' ';
    }
    return out;
}

void declareShellControls(ControlSet& c) {
    using K = ControlKind;
    // One hint text shared by both date pickers, including DateTimePicker2, which is declared
    // below as the stored start date.
    const char* pickerHint =
        "Dieses Datum gilt als ENddatum für die Berechnung, Ziehungen danach werden nicht berücksichtigt";

    // The window caption comes from shell::WindowCaption, not from the message table.
    c.declare({.name = "TForm1", .kind = K::Window, .caption = shell::WindowCaption});

    // Pages of PageControl1, in tab order; TabSheet2 holds the message table and stays hidden.
    c.declare({.name = "TabSheet1", .kind = K::Page, .caption = "Tipp-Übersicht"});
    // This is the only sheet of either page control that is declared with visible = false.
    c.declare(
        {.name = "TabSheet2", .kind = K::Page, .caption = "Zahlen der letzten Ziehung", .visible = false});
    c.declare({.name = "TabSheet6", .kind = K::Page, .caption = "Berechnung"});
    c.declare({.name = "TabSheet5", .kind = K::Page, .caption = "Diagramm"});
    c.declare({.name = "TabSheet4", .kind = K::Page, .caption = "Datenbank"});
    c.declare({.name = "TabSheet3", .kind = K::Page, .caption = "Internet-Optionen"});

    // Pages of PageControl2 on "Berechnung".
    c.declare({.name = "TabSheet7", .kind = K::Page, .caption = "Statistisch"});
    c.declare({.name = "TabSheet8", .kind = K::Page, .caption = "Schein Optimierung"});
    c.declare({.name = "TabSheet9", .kind = K::Page, .caption = "Mathematisch"});
    c.declare({.name = "TabSheet10", .kind = K::Page, .caption = "Powerball"});
    c.declare({.name = "TabSheet11", .kind = K::Page, .caption = "Allgemein"});

    // Menu bar.
    c.declare({.name = "Aktualisieren1",
               .kind = K::MenuItem,
               .caption = "&Ziehungsdaten laden",
               .offWhileBusy = true});
    // Berechnen1 is the only menu entry with a stops value. It is also off while busy, like the
    // load, import and hand-off entries.
    c.declare({.name = "Berechnen1",
               .kind = K::MenuItem,
               .caption = "&Berechnen",
               .offWhileBusy = true,
               .stops = LongCommand::Computation});
    // The language menu carries tag 1, the same tag each language entry gets when its caption is
    // fixed.
    c.declare({.name = "SpracheLanguage1", .kind = K::MenuItem, .caption = "Sprache/&Language", .tag = 1});
    // One entry per element of languages(), in that order and named by language.control. Its tag
    // is 1 for a fixed caption and 0 otherwise.
    for (const Language& language : languages())
        c.declare({.name = language.control,
                   .kind = K::MenuItem,
                   .caption = language.caption,
                   .tag = language.fixedCaption ? 1 : 0});
    c.declare(
        {.name = "Importieren1", .kind = K::MenuItem, .caption = "&Importieren …", .offWhileBusy = true});
    // Abgeben1 starts hidden and is also marked off while busy.
    c.declare({.name = "Abgeben1",
               .kind = K::MenuItem,
               .caption = "&Abgeben",
               .visible = false,
               .offWhileBusy = true});
    // Schlieen1, Hilfe1 and Info1 have no offWhileBusy, unlike the command entries above.
    c.declare({.name = "Schlieen1", .kind = K::MenuItem, .caption = "&Schließen"});
    c.declare({.name = "Hilfe1", .kind = K::MenuItem, .caption = "&?"});
    c.declare({.name = "Info1", .kind = K::MenuItem, .caption = "Über Tarvik"});

    // The maker's address and the product name on the ticket page.
    const std::string homeHint = "Zur Homepage von Velmora";
    // Each panel and its label share homeHint. The labels also set statusHint and carry tag 8, the
    // same tag the three page labels on the Internet page get.
    c.declare({.name = "Panel2", .kind = K::Panel, .hint = homeHint});
    // The caption is the address run through spacedOut, so it shows a blank after every character.
    c.declare({.name = "Label43",
               .kind = K::Label,
               .caption = spacedOut("www.velmora.de"),
               .hint = homeHint,
               .tag = 8,
               .statusHint = true});
    c.declare({.name = "Panel5", .kind = K::Panel, .hint = homeHint});
    // The caption joins a fixed name with shell::Version before spacing. With Version "1.1", the
    // caption ends in "1 . 1 ".
    c.declare({.name = "Label44",
               .kind = K::Label,
               .caption = spacedOut(std::string("Tarvik ") + shell::Version),
               .hint = homeHint,
               .tag = 8,
               .statusHint = true});

    // The ticket's files, sheet and hand-off.
    c.declare({.name = "SpeedButton15",
               .kind = K::Button,
               .hint = "Speichern des Tipps",
               .offWhileBusy = true,
               .statusHint = true});
    c.declare({.name = "SpeedButton16",
               .kind = K::Button,
               .hint = "Tipp laden aus Datei",
               .offWhileBusy = true,
               .statusHint = true});
    c.declare({.name = "BitBtn7",
               .kind = K::Button,
               .caption = "Tipp ausdrucken",
               .hint = "Drucken SIe hier die berechneten Tipps aus",
               .offWhileBusy = true,
               .statusHint = true});
    c.declare({.name = "OnlineTipp",
               .kind = K::Button,
               .caption = "Tipp &abgeben",
               .hint = "Hier können Sie den Tipp Online abgeben",
               .offWhileBusy = true,
               .statusHint = true});

    // Evaluation.
    c.declare({.name = "SpeedButton4",
               .kind = K::Button,
               .caption = "Tipps in DB suchen",
               .hint = "Hier können Sie suchen ob dieser Tipp schon einmal gezogen wurde",
               .offWhileBusy = true,
               .statusHint = true});
    c.declare({.name = "BitBtn9",
               .kind = K::Button,
               .caption = "Historische Analyse der Parameter beginnenden mit oben gewähltem Datum",
               .hint = "Berechnung und Erfolg beginnend mit dem oben gewählten Datum",
               .offWhileBusy = true,
               .statusHint = true});
    // BitBtn19 has the same hint as BitBtn9 but, unlike it, no statusHint.
    c.declare({.name = "BitBtn19",
               .kind = K::Button,
               .caption = "Historische Analyse beginnend mit dem oben gewähltem Datum",
               .hint = "Berechnung und Erfolg beginnend mit dem oben gewählten Datum",
               .offWhileBusy = true});
    // BitBtn20 starts hidden, carries stops = LongCommand::Analysis and is not marked
    // offWhileBusy, unlike the commands around it.
    c.declare({.name = "BitBtn20",
               .kind = K::Button,
               .caption = "Analyse stoppen",
               .hint = "Beendet die laufende Analyse nach dem aktuellen Durchlauf (Esc)",
               .visible = false,
               .stops = LongCommand::Analysis});

    // The draw history's commands.
    c.declare({.name = "BitBtn1",
               .kind = K::Button,
               .caption = "&Datenbank aktualisieren",
               .hint = "aktualieren der Datenbank über Internet",
               .offWhileBusy = true,
               .statusHint = true});
    c.declare({.name = "SpeedButton10",
               .kind = K::Button,
               .hint = "Ziehungsdaten aus dem Internet laden",
               .offWhileBusy = true,
               .statusHint = true});
    // SpeedButton8 is the matching control for LongCommand::Update: hidden at start and not marked
    // offWhileBusy.
    c.declare({.name = "SpeedButton8",
               .kind = K::Button,
               .hint = "Stoppt das Einlesen",
               .visible = false,
               .stops = LongCommand::Update,
               .statusHint = true});
    c.declare({.name = "BitBtn8",
               .kind = K::Button,
               .caption = "Eingeben",
               .hint = "manuelle eingaben der Ziehungsdaten.",
               .offWhileBusy = true,
               .statusHint = true});
    c.declare({.name = "BitBtn6",
               .kind = K::Button,
               .caption = "Löschen",
               .hint = "Löschen der aktuell angezeigten Ziehung",
               .offWhileBusy = true,
               .statusHint = true});

    // Date pickers: analysis end date (database page) and start date (chart page).
    for (const char* name : {"DateTimePicker1", "DateTimePicker2"}) {
        // Only DateTimePicker2 is stored; DateTimePicker1 gets an empty StoredAs{}.
        const bool startDate = std::string_view(name) == "DateTimePicker2";
        // Both pickers share the hint, the start value, the range from FirstDrawSerial up to the
        // serial given as maximum, and offWhileBusy. They differ only in how they are stored.
        c.declare(
            {.name = name,
             .kind = K::DatePicker,
             .hint = pickerHint,
             .value = serialFromCivil({1997, 11, 5}), // the design start date of the analysis
             .minimum = FirstDrawSerial,
             .maximum = serialFromCivil({9999, 12, 31}),
             .offWhileBusy = true,
             .stored = startDate ? StoredAs{name, 4, StoredKind::Date, storedOrder::StartDate} : StoredAs{}});
    }

    // Page "Internet-Optionen".
    c.declare({.name = "Label10", .kind = K::Label, .caption = "Proxy-Server"});
    // The Internet fields are stored as text in group 3. Each pair takes consecutive order slots:
    // Proxy and Proxy + 1 here, Servers and Servers + 1 for the two server edits.
    c.declare({.name = "ProxyHostEdit",
               .kind = K::Edit,
               .stored = {"ProxyHostEdit", 3, StoredKind::Text, storedOrder::Proxy}});
    c.declare({.name = "Label11", .kind = K::Label, .caption = "Proxy-Port"});
    // The port edit starts with the text "80" and is stored as text, not as a number.
    c.declare({.name = "ProxyPortEdit",
               .kind = K::Edit,
               .caption = "80",
               .stored = {"ProxyPortEdit", 3, StoredKind::Text, storedOrder::Proxy + 1}});
    c.declare({.name = "Label57", .kind = K::Label, .caption = "Ziehungs-Server"});
    // Both server edits start with the shell server constants as their text.
    c.declare({.name = "ZiehungsServerEdit",
               .kind = K::Edit,
               .caption = shell::DrawServer,
               .stored = {"ZiehungsServerEdit", 3, StoredKind::Text, storedOrder::Servers}});
    c.declare({.name = "Label58", .kind = K::Label, .caption = "Script-Server"});
    c.declare({.name = "ScriptServerEdit",
               .kind = K::Edit,
               .caption = shell::ScriptServer,
               .stored = {"ScriptServerEdit", 3, StoredKind::Text, storedOrder::Servers + 1}});
    c.declare(
        {.name = "Label51", .kind = K::Label, .caption = "Updates und die neueste Version gibt es bei:"});
    // Labels 52, 54 and 56 show the shell page constants and carry tag 8, as the two address
    // labels do.
    c.declare({.name = "Label52", .kind = K::Label, .caption = shell::ProductPage, .tag = 8});
    c.declare(
        {.name = "Label53", .kind = K::Label, .caption = "Die aktuellen Ziehungen und Quoten finden unter:"});
    c.declare({.name = "Label54", .kind = K::Label, .caption = shell::ResultsPage, .tag = 8});
    c.declare({.name = "Label55",
               .kind = K::Label,
               .caption = "Klikomat - Ihre Tipps mit einem Klick online abgeben:"});
    c.declare({.name = "Label56", .kind = K::Label, .caption = shell::OtherProductPage, .tag = 8});
}

} // namespace tarvik::app
