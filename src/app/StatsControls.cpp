/*
 * Declares into a ControlSet the buttons that start the statistics on the chart, database and
 * ticket pages, each as one designated-initializer record. Several names match TForm1 handlers in
 * StatsCommands.cpp, such as Button2Click for "Paare suchen" and Button6Click for the ticket
 * distribution. The file only declares controls; captions, hints and flags are data for the
 * ControlSet.
 */
#include "app/StatsControls.h"

namespace tarvik::app {

// Three groups follow in order: the chart page, the database page and the ticket page.
void declareStatsControls(ControlSet& c) {
    using K = ControlKind;
    // Chart page.
    c.declare({.name = "SpeedButton2",
               .kind = K::Button,
               .hint = "Verteilung der gezogenen Zahlen",
               .offWhileBusy = true,
               .statusHint = true});
    // SpeedButton9 sets statusHint without any hint text.
    c.declare({.name = "SpeedButton9",
               .kind = K::Button,
               .caption = "QS",
               .offWhileBusy = true,
               .statusHint = true});
    c.declare({.name = "SpeedButton19", .kind = K::Button, .caption = "Ausstehende", .offWhileBusy = true});
    c.declare({.name = "SpeedButton20", .kind = K::Button, .caption = "Powerball", .offWhileBusy = true});
    c.declare({.name = "SpeedButton21",
               .kind = K::Button,
               .caption = "Powerball offen",
               .hint = "wie lange sind die einzelnen Sternzahlen überfällig",
               .offWhileBusy = true,
               .statusHint = true});
    c.declare({.name = "SpeedButton1", .kind = K::Button, .caption = "2er", .offWhileBusy = true});
    c.declare({.name = "SpeedButton3", .kind = K::Button, .caption = "3er", .offWhileBusy = true});
    c.declare({.name = "SpeedButton12", .kind = K::Button, .caption = "4er", .offWhileBusy = true});
    // SpeedButton27 is the only control here without offWhileBusy, so this flag never disables
    // export while busy.
    c.declare({.name = "SpeedButton27",
               .kind = K::Button,
               .caption = "Exportieren …",
               .hint = "Das Diagramm als PNG-Bild, SVG-Grafik oder CSV-Datei speichern"});
    c.declare({.name = "SpeedButton28",
               .kind = K::Button,
               .caption = "Bericht …",
               .hint = "Titel und Werte des Diagramms als Bericht zeigen, drucken oder als PDF speichern",
               .offWhileBusy = true});
    // Database page.
    c.declare({.name = "Button2",
               .kind = K::Button,
               .caption = "Paare suchen",
               .hint = "Erzeugen der Grafik für die Paarbildung der Zahlen",
               .offWhileBusy = true,
               .statusHint = true});
    c.declare({.name = "Button3",
               .kind = K::Button,
               .caption = "Dreier suchen",
               .hint = "Erzeugen der Grafik für die Bildung von Dreiergruppen der Zahlen",
               .offWhileBusy = true,
               .statusHint = true});
    c.declare({.name = "Button4",
               .kind = K::Button,
               .caption = "Vierer suchen",
               .hint = "Erzeugen der Grafik für die Bildung von Viergruppen der Zahlen",
               .offWhileBusy = true,
               .statusHint = true});
    c.declare({.name = "Button5",
               .kind = K::Button,
               .caption = "Ausstehende",
               .hint = "Erzeugt die Grafik für die Ausstehenden Zahlen",
               .offWhileBusy = true,
               .statusHint = true});
    // Button8 has a hint but, unlike the other database buttons, no statusHint.
    c.declare({.name = "Button8",
               .kind = K::Button,
               .caption = "Sternzahl ausstehende",
               .hint = "Welche Sternzahl ist am länsten überfällig",
               .offWhileBusy = true});
    // Ticket page.
    c.declare({.name = "Button6",
               .kind = K::Button,
               .caption = "Verteilung der Tipps",
               .hint = "Hier sehen Sie im Diagramm welche Zahlen wie oft gezogen wurden",
               .offWhileBusy = true,
               .statusHint = true});
}

} // namespace tarvik::app
