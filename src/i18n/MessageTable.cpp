/*
 * Holds the program's message texts by fixed index: a built-in German table, which a message
 * file's lines can replace, plus helpers that fill %n markers, split |-separated entries and pick
 * a count's word form. A new MessageTable copies the defaults. Replace swaps in loaded lines as
 * they are, while ReplaceKeepingMissing first pads a short file from a fallback list or the
 * defaults. at reads one entry, empty past the end and cut to MaxEntryLength characters. The entry
 * then goes through fillMessage, countText, entryParts or tableColumns, depending on the markers
 * and bars it holds.
 */
#include "i18n/MessageTable.h"

#include <algorithm>

namespace tarvik {

// Builds the built-in table on the first call only, as a function-local static, whose
// initialisation C++ runs once even when several threads call at the same time. Each later call
// returns the same vector. Positions are the indices callers pass to at, so inserting or removing
// an entry would shift every later one. Entries carry markup for the helpers below: %1 to %9 for
// fillMessage (entry 252 uses nine), |-separated word forms for countText (253, 351, 367), and
// |-separated columns for tableColumns or entryParts (319, 375, 382).
const std::vector<std::string>& MessageTable::defaults() {
    // Entries 13, 14, 15, 27 and 44 are read by no command; they keep the positions of the others.
    // Entries from 62 on were added later; a message file without them leaves them empty.
    static const std::vector<std::string> table = {
        "Soll die Analyse der Datenbank jetzt ab dem ",                                  // 0
        " durchgeführt werden??",                                                        // 1
        "aktuellen Tipps werden dabei gelöscht?",                                        // 2
        "Bei wievielen Zahlen Übereinstellung stoppen?",                                 // 3
        "Ziehungsergebnis vergleichen",                                                  // 4
        "Ein Treffer am  ",                                                              // 5
        " gefunden. Weiter?",                                                            // 6
        "Ziehung gefunden",                                                              // 7
        "Treffer von Ziehungen in der Datenbank",                                        // 8
        "Wie oft gab es bei der nächsten Ziehung ähnliche Zahlen",                       // 9
        "Welche Powerballzahl wurde am längsten nicht gezogen?",                         // 10
        "Zahlen für Tipp ",                                                              // 11
        "Zahlen für Berechnung wählen",                                                  // 12
        "",                                                                              // 13
        "",                                                                              // 14
        "",                                                                              // 15
        "Fehler bei Eingabe der ZufallsZahl",                                            // 16
        "Soll die Analyse der Einstellungen jetzt ab dem ",                              // 17
        " durchgeführt werden??",                                                        // 18
        "aktuellen Tipps werden dabei gelöscht?",                                        // 19
        "Ihre Glückszahl (1-99999999)?",                                                 // 20
        "Geben Sie Ihre Glückszahl für den Zufallsgenerator ein!",                       // 21
        "Glückszahl ",                                                                   // 22
        " gesetzt",                                                                      // 23
        "Aktuelle Einstellung brachten",                                                 // 24
        "Zahlenverteilung des Tippes",                                                   // 25
        "Welche Zahl ist überfällig, wurde als seit wievielen Ziehungen nicht gezogen?", // 26
        "",                                                                              // 27
        "Velmoras Lotto-Tipp für ",                                                      // 28
        "Tipp",                                                                          // 29
        "Powerball",                                                                     // 30
        "Anzahl ohne",                                                                   // 31
        "Ziehungen",                                                                     // 32
        "mit je",                                                                        // 33
        "Reihen",                                                                        // 34
        "Berechnung der Paarbildung",                                                    // 35
        "Berechnung der Dreiergruppenbildung",                                           // 36
        "Berechnung der Vierergruppenbildung",                                           // 37
        "Berechnung der Zahlenverteilung",                                               // 38
        "Berechnung der aussehenden Zahlen",                                             // 39
        "Berechnung der Nachbarzahlen der letzten Ziehung",                              // 40
        "Beginn der Tippberechnung",                                                     // 41
        "Stoppen",                                                                       // 42
        "Quersumme",                                                                     // 43
        "",                                                                              // 44
        "Keine Gewähr für die Richtigkeit der Zahlen!",                                  // 45
        "Zahlenverteilung",                                                              // 46
        "Wie oft wurden die einzelnen Sternenzahlen gezogen?",                           // 47
        "Bei wievielen Zahlen Übereinstellung stoppen?",                                 // 48
        "Tipp-Test",                                                                     // 49
        "Ein Treffer gefunden am:",                                                      // 50
        "Weiter?",                                                                       // 51
        "Ziehung gefunden",                                                              // 52
        "Ziehungen",                                                                     // 53
        "Paare gefunden",                                                                // 54
        "Dreier gefunden",                                                               // 55
        "Quersummenverteilung",                                                          // 56
        "Vierer gefunden",                                                               // 57
        "Ändern Sie die Parameter um 12 Tipps zuberechnen",                              // 58
        "Tipps wurden neu berechnet",                                                    // 59
        "Zufall",                                                                        // 60
        "Stop",                                                                          // 61
        // Added texts: the search's chart, the backtest's comparison with chance, the analyses' progress.
        "Ziehungen je Tipp mit dieser Trefferzahl oder mehr: ",                 // 62
        "Bei rein zufällig gewählten Reihen wären zu erwarten gewesen:",        // 63
        "Durchlauf ",                                                           // 64
        " von etwa ",                                                           // 65
        "Analyse gestoppt",                                                     // 66
        "Programmordner: ",                                                     // 67
        "Benutzerordner, da der Ordner des Programms nicht beschreibbar ist: ", // 68
        "Ziehungen importieren",                                                // 69
        " neu, ",                                                               // 70
        " schon vorhanden, ",                                                   // 71
        " abgelehnt",                                                           // 72
        "Zeile ",                                                               // 73
        "Es wurde nichts übernommen.",                                          // 74
        "Jetzt in die Datenbank übernehmen?",                                   // 75
        "Das Gewicht ",                                                         // 76
        " der Zahl ",                                                           // 77
        " ist keine ganze Zahl.",                                               // 78
        "Der Proxy-Port ",                                                      // 79
        " ist keine gültige Portnummer (1 bis 65535).",                         // 80
        "Diagramm als Bild speichern …",                                        // 81
        "Der Pfad zu Klikomat oder seine Parameter sind länger als 1024 Zeichen; Klikomat wird nicht "
        "gestartet.",                                    // 82
        "Tipp ",                                         // 83
        ", Feld ",                                       // 84
        ": keine ganze Zahl. Es wurde nichts gedruckt.", // 85
        // File dialogs, the chart image, dialog titles and questions, the date pickers' hint.
        "Speichern des Tipps",                       // 86
        "Tipp laden aus Datei",                      // 87
        "Tippdatei",                                 // 88
        "Speichern der Liste",                       // 89
        "Laden der Liste",                           // 90
        "Werteliste",                                // 91
        "CSV-Datei (date,n1,n2,n3,n4,n5,powerball)", // 92
        "PNG-Bild",                                  // 93
        "Das Bild kann nicht gespeichert werden: ",  // 94
        "Zahlen der Ziehung eingeben",               // 95
        "Script für Zahlenübergabe auswählen!",      // 96
        "Velmoras Klikomat installieren?",           // 97
        "Klikomat jetzt installieren?",              // 98
        "Kein Programm konnte diese Datei öffnen: ", // 99
        " Den Ordner der Datei öffnen?",             // 100
        "Dieses Datum gilt als ENddatum für die Berechnung, Ziehungen danach werden nicht "
        "berücksichtigt",              // 101
        " bei ",                       // 102
        "Teilsystem ",                 // 103
        " Reihen, Schranke ",          // 104
        ", Garantie bewiesen",         // 105
        ", Garantie nicht bewiesen",   // 106
        "; die Filter verwerfen ",     // 107
        " Reihen, abgedeckt bleiben ", // 108
        "Das Teilsystem hat mehr Reihen als freie Tipps. Alle Reihen als Tippdateien zu je 12 Reihen "
        "speichern?",                                                         // 109
        " Tippdateien geschrieben: ",                                         // 110
        "Die Aktualisierung wurde abgebrochen: keine Verbindung zum Server ", // 111
        " über den Proxy ",                                                   // 112
        "Die Ziehungsdatei ",                                                 // 113
        " ist fehlerhaft: Datensatz ",                                        // 114
        " ist älter als der Datensatz davor.",                                // 115
        " hat ein Datum außerhalb von 23.05.1996 bis heute + 7 Tage.",        // 116
        " hat eine Zahl außerhalb von 1 bis 45.",                             // 117
        "Jetzt reparieren? Die Ziehungen werden nach Datum geordnet und fehlerhafte Datensätze entfernt; "
        "eine Kopie des Originals bleibt daneben erhalten.",                        // 118
        "Die Ziehungsdatei wurde repariert. Das Original ist gesichert als ",       // 119
        "Die Ziehungsdatei enthält keine Ziehungen.",                               // 120
        "Ziehungsdatei reparieren",                                                 // 121
        "Die Sprachdatei kann nicht gelesen werden; das Programm bleibt deutsch: ", // 122
        "Diagramm exportieren",                                                     // 123
        "PNG-Bild (*.png)",                                                         // 124
        "SVG-Grafik (*.svg)",                                                       // 125
        "CSV-Datei, Zahl und Wert (*.csv)",                                         // 126
        "Die Datei kann nicht geschrieben werden: ",                                // 127
        "Druckvorschau",                                                            // 128
        "Drucken …",                                                                // 129
        "Als PDF speichern …",                                                      // 130
        "Als Text öffnen",                                                          // 131
        "PDF-Dokument (*.pdf)",                                                     // 132
        // Added texts: the odds of the ticket, the filter coverage.
        "Chancen je Ziehung, dass mindestens eine Reihe die Klasse erreicht; Reihen: ", // 133
        "1 zu ",                                                                        // 134
        "nie",                                                                          // 135
        " (Reihen als unabhängig gerechnet)",                                           // 136
        "Paarbildung",                                                                  // 137
        "keine Gruppen",                                                                // 138
        "Quersumme",                                                                    // 139
        "letzte Ziehung",                                                               // 140
        "vorletzte Ziehung",                                                            // 141
        "vorvorletzte Ziehung",                                                         // 142
        "gerade Zahlen",                                                                // 143
        "ungerade Zahlen",                                                              // 144
        "Datenbank",                                                                    // 145
        "letzte Ziehungen",                                                             // 146
        "Primzahlen",                                                                   // 147
        "alle zusammen",                                                                // 148
        ": behält ",                                                                    // 149
        " % aller Kombinationen; hätte ",                                               // 150
        " % der ",                                                                      // 151
        " echten Ziehungen behalten",                                                   // 152
        "Kombinationen",                                                                // 153
        "echte Ziehungen",                                                              // 154
        "Filter werden gezählt …",                                                      // 155
        "Zahl",                                                                         // 156
        "Wert",                                                                         // 157
        "Ja",                                                                           // 158
        "Nein",                                                                         // 159
        "OK",                                                                           // 160
        "Abbrechen",                                                                    // 161
        "Tabelle und Diagramm der einzelnen Filter zeigen oder ausblenden",             // 162
        "Server nicht gefunden",                                                        // 163
        "Verbindung abgelehnt",                                                         // 164
        "Verbindung unterbrochen",                                                      // 165
        "keine Antwort innerhalb von %1 s",                                             // 166
        "die Antwort kam nicht innerhalb von %1 s",                                     // 167
        "Proxy nicht erreichbar, oder er lehnt die Anfrage ab",                         // 168
        "Adresse nicht unterstützt (nur http: und https:)",                             // 169
        "die Antwort endete vor ihrer angekündigten Länge",                             // 170

        // The games other than the original one.
        "S&piel",                                                                             // 171
        "Tippschein",                                                                         // 172
        "Statistik",                                                                          // 173
        "Ziehungen",                                                                          // 174
        "Noch keine Ziehung dieses Spiels gespeichert.",                                      // 175
        "Erste Ziehung",                                                                      // 176
        "Vorige Ziehung",                                                                     // 177
        "Nächste Ziehung",                                                                    // 178
        "Neueste Ziehung",                                                                    // 179
        "Die Ziehung gehört zu einer früheren Spielmatrix: der Schein wird nicht geprüft.",   // 180
        "Schein &drucken …",                                                                  // 181
        "Schein l&eeren",                                                                     // 182
        "Hauptzahlen",                                                                        // 183
        "Häufigkeit der Hauptzahlen (%1), %2 Ziehungen seit %3",                              // 184
        "Häufigkeit: %1, %2 Ziehungen seit %3",                                               // 185
        "Überfällige Zahlen",                                                                 // 186
        "Ziehungen seit dem letzten Zug jeder Hauptzahl (%1 Ziehungen seit %2)",              // 187
        "Quersummen",                                                                         // 188
        "Quersummen der Hauptzahlen, %1 Ziehungen seit %2",                                   // 189
        "Gespeicherte Ziehungen: %1",                                                         // 190
        "Spielmatrizen: %1",                                                                  // 191
        "Ergebnisdatei impor&tieren …",                                                       // 192
        "Ergebnisdatei",                                                                      // 193
        "Format: %1; Spalten: %2",                                                            // 194
        "Erkannte Ziehungen: %1 (je Spielmatrix: %2)",                                        // 195
        "Abgelehnte Zeilen: %1",                                                              // 196
        "Zeile %1 %2: %3",                                                                    // 197
        "&Speichern",                                                                         // 198
        "&Ohne die abgelehnten Zeilen speichern",                                             // 199
        "%1 neue Ziehungen, %2 schon gespeichert, %3 widersprechen gespeicherten Ziehungen.", // 200
        "Adresse der Ergebnisse:",                                                            // 201
        "Chancen des Scheins",                                                                // 202
        "&Aktualisieren",                                                                     // 203
        "Stopp",                                                                              // 204
        "%1 neue Ziehungen gespeichert, %2 waren schon gespeichert.",                         // 205
        "Nichts Neues: die %1 Ziehungen der Antwort sind schon gespeichert.",                 // 206
        "„%1“ konnte nicht geladen werden: %2",                                               // 207
        "der Server antwortete „%1“",                                                         // 208
        "Für dieses Spiel ist noch keine Adresse der Ergebnisse eingetragen.",                // 209
        "Nichts gespeichert: %1 Zeilen abgelehnt, %2 widersprechen gespeicherten Ziehungen.", // 210
        "Das gibt es bisher nur für das ursprüngliche Spiel, %1.",                            // 211

        // The reasons the imports give for a refused line, and the result file's column mapping.
        "die Zeile ist länger als %1 Zeichen",                             // 212
        "7 Felder erwartet (Datum,n1,n2,n3,n4,n5,Powerball), %1 gefunden", // 213
        "ungültiges Datum %1 (erwartet: jjjj-mm-tt)",                      // 214
        "das Datum %1 liegt vor der ersten Ziehung (%2)",                  // 215
        "das Datum %1 liegt nach heute (%2)",                              // 216
        "Zahl %1 ist keine ganze Zahl von 1 bis 45",                       // 217
        "die fünf Hauptzahlen sind nicht verschieden",                     // 218
        "widerspricht der gespeicherten Ziehung %1",                       // 219
        "unbekanntes Format: die Datei hat keine Kopfzeile",               // 220
        // 221
        "unbekanntes Format: keine Datumsspalte (eine Spalte namens date, draw date oder datum)",
        // 222
        "unbekanntes Format: keine Spalten für die Zahlen (n1.., ball 1.., number 1.. oder eine Spalte "
        "namens numbers)",
        // 223
        "unbekanntes Format: %1 Zahlenspalten (%2), wo %3 höchstens %4 zieht: keine Datei dieses Spiels",
        // 224
        "unbekanntes Format: %1 Zahlenspalten (%2), wo %3 mindestens %4 zieht: keine Datei dieses Spiels",
        // 225
        "unbekanntes Format: %1 Bonusspalten (%2), wo %3 höchstens %4 zieht: keine Datei dieses Spiels",
        "ein Feld in Anführungszeichen ist nicht geschlossen", // 226
        // 227
        "das Datum %1 ist nicht lesbar (erwartet: %2, yyyy-mm-dd, dd.mm.yyyy oder dd-Mon-yyyy)",
        "das Datum %1 liegt vor der ersten Ziehung des Spiels (%2)",          // 228
        "die Zahl %1 ist nicht lesbar",                                       // 229
        "%1 Zahlen, wo das Spiel %2 + %3 zieht (%4 ab %5)",                   // 230
        "%1 Hauptzahlen, wo das Spiel %2 zieht (%3 ab %4)",                   // 231
        "%1 Bonuszahlen, wo das Spiel %2 zieht (%3 ab %4)",                   // 232
        "%1 Zahlen „%2“, wo das Spiel %3 zieht (%4 ab %5)",                   // 233
        "das Spiel zieht in dieser Spielmatrix keine solche Zahl (%1 ab %2)", // 234
        "Hauptzahl %1 liegt nicht zwischen 1 und %2 (%3 ab %4)",              // 235
        "Hauptzahl %1 ist doppelt gezogen",                                   // 236
        "%1 %2 liegt nicht zwischen %3 und %4 (%5 ab %6)",                    // 237
        "%1 %2 ist doppelt gezogen",                                          // 238
        "eine zweite Ziehung am %1 (Zeile %2: %3)",                           // 239
        "Format %1; Datum: %2 (%3); Hauptzahlen: %4 (Bonuszahlen am Ende)",   // 240
        "Format %1; Datum: %2 (%3); Hauptzahlen: %4; Bonuszahlen: %5",        // 241
        "Monat zuerst",                                                       // 242
        "Tag zuerst",                                                         // 243
        "New Yorker Open Data",                                               // 244
        "Vereinigtes Königreich",                                             // 245
        "allgemein",                                                          // 246
        "ab %1: %2 aus %3",                                                   // 247
        "+ %1 aus %2 (%3)",                                                   // 248
        "+ %1 aus derselben Trommel (%2)",                                    // 249

        // A message file short of the later entries.
        "Die Meldungsdatei %1 hat nur %2 von %3 Texten; die fehlenden zeigt das Programm in seinen "
        "eingebauten Texten dieser Sprache.",                                                      // 250
        "Der Tipp ist leer: Chancen gibt es für vollständige Reihen (fünf Zahlen und Powerball).", // 251
        "%6: %1%7 %2%8 => %3 %9",                                                                  // 252
        "%1 Reihe|%1 Reihen",                                                                      // 253
        "insgesamt",                                                                               // 254
        "%1 von %2 Kombinationen; %3 von %4 echten Ziehungen",                                     // 255
        "%1: %2, Schranke %3%4. Die Filter verwerfen %5; abgedeckt bleiben %6 %.",                 // 256
        "Berechnung",                                                                              // 257
        "Teilsystem",                                                                              // 258
        "Analysen",                                                                                // 259
        "Glückszahl:",                                                                             // 260
        "Tipps berechnen",                                                                         // 261
        "Filter für %1",                                                                           // 262
        "Überschneidung der Tippreihen",                                                           // 263
        "< %1 in den letzten %2 Ziehungen",                                                        // 264
        "aus: 1..%1 ist zu klein, um die Zahlen der letzten drei Ziehungen wegzulassen und trotzdem eine "
        "Reihe von %2 Zahlen zu füllen", // 265
        "Schalter und Werte sind die des ursprünglichen Spiels (seine Einstellungsseiten), auf diese "
        "Spielmatrix übertragen.",                                               // 266
        "Was die Filter behalten",                                               // 267
        "%1: %2 von %3 Kombinationen (%4 %), %5 von %6 echten Ziehungen (%7 %)", // 268
        "Von %1 sind für diese Berechnung nicht genug Ziehungen gespeichert: bitte zuerst Ergebnisse "
        "importieren oder aktualisieren.",                         // 269
        "Ihre Zahlen:",                                            // 270
        "Bonuszahlen jeder Reihe:",                                // 271
        "Garantie:",                                               // 272
        "Teilsystem berechnen",                                    // 273
        "%1 Reihen, Schranke %2, %3",                              // 274
        "Jede Reihe spielt die Bonuszahlen %1.",                   // 275
        "(Ohne eigene Bonuszahlen die niedrigsten jedes Topfes.)", // 276
        "In den Tippschein übernehmen",                            // 277
        "Kein Teilsystem: %1",                                     // 278
        "Rückblick gegen den Zufall",                              // 279
        "Ähnlichkeit der Ziehungen",                               // 280
        "ab der Ziehung vom:",                                     // 281
        "gemeinsame Hauptzahlen ab:",                              // 282
        "Bericht drucken / PDF …",                                 // 283

        // The update's failures and refused lines, the draw file's damage.
        "der Server antwortete mit dem Fehler %1; nichts wurde geladen",                               // 284
        "Die Aktualisierung hat nichts geladen: keine brauchbare Antwort vom Server ",                 // 285
        "Die Aktualisierung ist nicht möglich: es ist keine Adresse des Ziehungsservers eingetragen.", // 286
        "zu viele Weiterleitungen",                                                                    // 287
        "die Antwort ist zu lang",                                                                     // 288
        "die Antwort kam nicht vollständig an",                                                        // 289
        "die Antwort hat %1 Zeilen, mehr als die %2 Ziehungen, die eine Woche haben kann",             // 290
        "%1 Zeilen der Antwort des Servers wurden nicht gespeichert:",                                 // 291
        "Ziehung vom %1, Zeile %2: %3",                                                                // 292
        " hat eine Hauptzahl mehrfach.",                                                               // 293
        " wiederholt einen früheren Datensatz.",                                                       // 294
        " ist eine zweite Ziehung desselben Datums.",                                                  // 295
        " endet in einem unvollständigen Datensatz (%1 Bytes), den die Reparatur entfernt.",           // 296
        ", bestes bekanntes: %1",                                                                      // 297
        "%1 Zahlen brauchen für %3 mindestens %2 Reihen, mehr als die %4, "
        "die ein Teilsystem haben darf.", // 298

        // What a ticket returns on average, and how popular its rows are.
        "Ein Tipp aus %1 Reihen kostet %2 und bringt im Mittel %3 zurück "
        "(Jackpot %4, %5 verkaufte Reihen).",                          // 299
        "Seinen Preis bringt er erst ab einem Jackpot von %1 zurück.", // 300
        "Reihe %1: Beliebtheit %2 – gewinnt sie, teilen Sie mit etwa %3 "
        "statt %4 anderen.",  // 301
        "Dat&ei",             // 302
        "Tipp &öffnen …",     // 303
        "Tipp &speichern …",  // 304
        "&Zuletzt verwendet", // 305
        "Liste &leeren",      // 306
        "Tipp &drucken …",    // 307
        "&Anleitung",         // 308
        "Version %1",         // 309
        "Lizenz: Alle Rechte vorbehalten. Das Programm darf unverändert benutzt und weitergegeben, aber "
        "nicht verkauft werden.",  // 310
        "Webseite des Programms",  // 311
        "Die Anleitung fehlt: %1", // 312
        "Tarvik %1 hat die mitgelieferten Sprachdateien und Skripte erneuert. Ihre geänderten Fassungen "
        "liegen daneben:", // 313

        // The honest numbers in the window: avoiding popular rows, the chance block, randomness.
        "Beliebte Reihen meiden, Beliebtheit höchstens",                                     // 314
        "Vergleich mit Zufallstipps, Wiederholungen:",                                       // 315
        "Ist die Ziehungshistorie zufällig?",                                                // 316
        "Zufall: zufällige Tipps mit gleich vielen Reihen über dieselben Ziehungen, %1-mal", // 317
        "Zufall: %1 zufällige Tipps mit gleich vielen Reihen über dieselben %2 Ziehungen (%3 Reihen, "
        "Glückszahl %4)",                                                       // 318
        "Klasse|Einstellungen|Zufall Mittel|Zufall 95 %|Urteil",                // 319
        "über dem Zufall",                                                      // 320
        "unter dem Zufall",                                                     // 321
        "im Rahmen des Zufalls",                                                // 322
        "irgendein Gewinn",                                                     // 323
        "%1 bis %2",                                                            // 324
        "Es wurden keine Zufallstipps gezogen: Es gibt nichts zu vergleichen.", // 325
        "Die Einstellungen waren besser als der Zufall: %1 Gewinnreihen, mehr als 95 % der Zufallstipps "
        "haben (%2).", // 326
        "Die Einstellungen waren schlechter als der Zufall: %1 Gewinnreihen, weniger als 95 % der "
        "Zufallstipps haben (%2).", // 327
        "Die Einstellungen waren nicht besser als der Zufall: %1 Gewinnreihen, im Rahmen der Zufallstipps "
        "(%2).", // 328
        "Vorsicht: Wer viele Einstellungen ausprobiert, findet allein durch Glück eine, die den Zufall "
        "schlägt; etwa 1 von 40 wertlosen Einstellungen landet über diesem Bereich. Nur ein Ergebnis, das "
        "sich auf späteren Ziehungen hält, bedeutet etwas.",                                     // 329
        "Ist die Ziehungshistorie zufällig? Chi-Quadrat-Tests der Ziehungen von %1",             // 330
        "Test|Chi²|FG|p",                                                                        // 331
        "Häufigkeit der Hauptzahlen",                                                            // 332
        "Häufigkeit der Zusatzzahlen",                                                           // 333
        "Häufigkeit der zweiten Zusatzzahlen",                                                   // 334
        "Abstände zwischen den Ziehungen einer Zahl",                                            // 335
        "Quersummen",                                                                            // 336
        "%1 Ziehungen vom %2 bis %3",                                                            // 337
        "Zu wenige Ziehungen für einen Test.",                                                   // 338
        "Nichts hier weicht stärker vom Zufall ab, als einer von 20 Tests es durch Glück täte.", // 339
        "Der Test „%1“ fällt auf (p = %2); das tut einer von 20 Tests allein durch Glück.",      // 340
        "Die Tests %1 fallen auf (p = %2); das tut einer von 20 Tests allein durch Glück.",      // 341
        "und",                                                                                   // 342
        "Spielbuch",                                                                             // 343
        "Ziehung",                                                                               // 344
        "Reihe",                                                                                 // 345
        "Einsatz",                                                                               // 346
        "Klasse",                                                                                // 347
        "Gewinn",                                                                                // 348
        "noch nicht geprüft",                                                                    // 349
        "Eingesetzt %1, gewonnen %2, Saldo %3 %4",                                               // 350
        "%1 Reihe noch nicht geprüft|%1 Reihen noch nicht geprüft",                              // 351
        "Noch keine gespielte Reihe eingetragen.",                                               // 352
        "Ziehungs&tag:",                                                                         // 353
        "Schein als &gespielt eintragen",                                                        // 354
        "Auswahl ent&fernen …",                                                                  // 355
        "Als &CSV exportieren …",                                                                // 356
        "Der Schein hat keine vollständige Reihe: nichts eingetragen.",                          // 357
        "Für die Ziehung vom %1 eingetragen: %2 × %3 %4.",                                       // 358
        "Die Ziehung ist schon gespeichert: gewonnen %1 %2.",                                    // 359
        "Der %1 liegt vor der ersten Ziehung von %2: nichts eingetragen.",                       // 360
        "Die Reihe %1 passt nicht zur Spielmatrix vom %2 (%3): nichts eingetragen.",             // 361
        "Die ausgewählten Reihen (%1) aus dem Spielbuch entfernen?",                             // 362
        "Saldo im Verlauf (%1)",                                                                 // 363
        "CSV-Datei (date,game,row,cost,class,won)",                                              // 364
        "Spielbuch als CSV exportieren",                                                         // 365
        "Exportiert: %1",                                                                        // 366
        "%1 Reihe entfernt.|%1 Reihen entfernt.",                                                // 367
        "%1 ist kein Ziehungstag von %2. Trotzdem eintragen?",                                   // 368

        // The reports of the other games' backtest and similarity, their import preview, printed ticket,
        // row and wheel problems.
        "Rückblick der Einstellungen für %1 (%2)", // 369
        "Keine Ziehung zum Nachspielen.",          // 370
        "%1 Ziehungen vom %2 bis %3, jede mit dem Tipp verglichen, der aus den Ziehungen davor berechnet "
        "wurde: %4 Reihen",                      // 371
        "Ähnlichkeit der Ziehungen von %1 (%2)", // 372
        "Keine Ziehung zum Vergleichen.",        // 373
        "%1 Ziehungen vom %2 bis %3, jede mit den früheren Ziehungen ab %4 und mit der nächsten Ziehung "
        "verglichen",                                                                             // 374
        "gemeinsam|frühere|Zufall|nächste|Zufall",                                                // 375
        "Paare",                                                                                  // 376
        "Frühere Ziehungen mit %1 oder mehr gemeinsamen Hauptzahlen: %2",                         // 377
        "keine",                                                                                  // 378
        "... und %1 weitere",                                                                     // 379
        "Zeile %1: %2",                                                                           // 380
        "Ziehung am %1, %2",                                                                      // 381
        "Sonntag|Montag|Dienstag|Mittwoch|Donnerstag|Freitag|Samstag",                            // 382
        "„%1“ hat ein Komma ohne Zahl davor",                                                     // 383
        "„%1“ ist keine Zahl",                                                                    // 384
        "%1 liegt nicht zwischen %2 und %3",                                                      // 385
        "%1 ist doppelt gespielt",                                                                // 386
        "%1, wo %2 gespielt werden",                                                              // 387
        "%1 Zahl|%1 Zahlen",                                                                      // 388
        "ein Teilsystem hat Reihen von %1 bis %2 Zahlen, nicht %3",                               // 389
        "ein Teilsystem mit Reihen von %1 Zahlen braucht mindestens %1 Zahlen, nicht %2",         // 390
        "ein Teilsystem nimmt höchstens %1 Zahlen, nicht %2",                                     // 391
        "die Garantie %1 ist keine von 1/1 bis %2/%2",                                            // 392
        "%1 Zahlen haben %2 Teilmengen zu %3, mehr als die %4, die ein Teilsystem abdecken kann", // 393
        "%1 Zahlen brauchen für %3 mindestens %2 Reihen, mehr als die %4, die ein Teilsystem haben darf", // 394
        "%1 ist keine Zahl von 1 bis %2",                                                         // 395
        "%1 ist doppelt angegeben",                                                               // 396
        "die Reihen spielen %1 Bonuszahlen, nicht %2",                                            // 397
        "Bonuszahlen: %1",                                                                        // 398
        "Die Aktualisierung hielt an: keine brauchbare Antwort vom Server ",                      // 399
        "angefragt war die Ziehung vom %1",                                                       // 400
        "die Antwort enthält keine Ziehungszeile",                                                // 401
        "die Aktualisierung dauerte länger als %1 s",                                             // 402
        "%1 ist kein Ziehungstag von %2: nichts eingetragen.",                                    // 403
        "%1 liegt mehr als ein Jahr voraus: nichts eingetragen.",                                 // 404
        "%1 dieser Reihen sind für die Ziehung vom %2 schon eingetragen. Noch einmal eintragen?", // 405
        "Betrag eintragen",                                                                       // 406
        "%1 Gewinn wartet auf seinen Betrag|%1 Gewinne warten auf ihren Betrag",                  // 407
        "Ausgeza&hlten Betrag eintragen …",                                                       // 408
        "Ausgezahlter Betrag für %1 (Ziehung vom %2):",                                           // 409
        "\"%1\" ist kein Betrag: nichts eingetragen.",                                            // 410
        "%1 Kombinationen sind zu viele, um sie hier zu zählen (höchstens %2).",                  // 411
        "Der Schein nimmt %1 der %2 Reihen des Systems; seine Garantie gilt nur für alle zusammen. Trotzdem "
        "die Reihen 1 bis %1 übernehmen? (Drucken behält das ganze System.)",      // 412
        "Diese Spieldateien wurden nicht gelesen und fehlen in der Spielauswahl:", // 413
        "Gewinnklasse %1: %2",                                                     // 414
        " (%1 % mehr)",                                                            // 415
        "Ziehung eingeben …",                                                      // 416
        "Datum (JJJJ-MM-TT) und Zahlen der Ziehung, zum Beispiel %1:",             // 417
        "Die Ziehung wurde nicht gespeichert: %1",                                 // 418
        "Es wurde keine Ziehung eingegeben.",                                      // 419
    };
    // The reference stays valid for the rest of the program because it names the function-local
    // static, so callers may keep it.
    return table;
}

// Starts from a copy of the built-in texts, so the table shows German until a message file is
// loaded. Replacing lines_ later leaves the static defaults untouched, and ReplaceKeepingMissing
// can still read them.
MessageTable::MessageTable() : lines_(defaults()) {}

// Returns the entry by value, so callers hold their own string even if lines_ is replaced
// afterwards. An index at or past lines_.size() gives an empty string rather than failing; this
// happens after Replace with a message file shorter than the table.
std::string MessageTable::at(std::size_t index) const {
    if (index >= lines_.size()) return {};
    const std::string& line = lines_[index];
    // Count characters, not bytes: a UTF-8 sequence is never cut in half.
    std::size_t characters = 0;
    // Worked case with MaxEntryLength 3: in "Ähm!" the Ä takes bytes 0 and 1. The lead bytes at 0,
    // 2 and 3 raise the count to 3, and the lead byte at 4 meets the limit, so substr(0, 4) gives
    // "Ähm".
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The post-increment compares the count of characters seen before this one. The test
        // therefore fires at the lead byte of character MaxEntryLength+1, and substr keeps exactly
        // MaxEntryLength characters; an entry of exactly that length never triggers it and comes
        // back whole.
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80 && characters++ == MaxEntryLength)
            return line.substr(0, i);
    }
    // Entries within the limit come back unchanged, including the empty placeholders at 13, 14,
    // 15, 27 and 44.
    return line;
}

// Replaces every %k with values[k-1] and returns the result, for example fillMessage("%1 von %2",
// {"3", "7"}) gives "3 von 7". Markers run from the highest number down so that %1 is never
// matched inside %10 or %12: with ten values, %10 is filled first, and only then is %1 searched
// for. A marker numbered above values.size() stays in the text as written. A literal "%" followed
// by a space, as in entry 256, is left as it is.
std::string fillMessage(std::string text, const std::vector<std::string>& values) {
    // i-- > 0 walks i from values.size()-1 down to 0 without unsigned wrap-around, and with an
    // empty values list the body never runs, so the text is returned unchanged.
    for (std::size_t i = values.size(); i-- > 0;) {
        // Markers are one-based: values[0] fills %1, values[8] fills %9.
        const std::string mark = "%" + std::to_string(i + 1);
        // The next search starts after the inserted value. This keeps a value such as "50 %1" from
        // being expanded again by the same marker, and stops the loop from running forever when a
        // value contains its own marker. A lower marker handled later can still match inside an
        // earlier inserted value.
        for (auto at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + values[i].size())) {
            // Every occurrence is replaced, so an entry may use one marker twice, as entry 390
            // does with %1.
            text.replace(at, mark.size(), values[i]);
        }
    }
    return text;
}

// Turns a |-separated heading such as entry 319 or 331 into tab-separated columns:
// "Test|Chi²|FG|p" becomes "Test\tChi²\tFG\tp". A heading without bars comes back unchanged.
std::string tableColumns(std::string heading) {
    // A byte-wise replace is enough because '|' is a single ASCII byte and never occurs inside a
    // multi-byte UTF-8 character.
    std::replace(heading.begin(), heading.end(), '|', '\t');
    return heading;
}

// Splits an entry at every '|' and keeps empty pieces. "a||b" gives "a", "" and "b"; a text
// without a bar gives one part; an empty string gives one empty part. The result therefore always
// has at least one element, which countText relies on when it reads form[0]. Entry 382 splits into
// seven weekday names, Sunday at index 0.
std::vector<std::string> entryParts(const std::string& entry) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const auto bar = entry.find('|', start);
        // When no bar remains, npos as the length takes the rest of the string; otherwise the
        // piece runs up to the bar and leaves it out.
        parts.push_back(entry.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        // Skips the bar itself. A bar at the very end leaves start at entry.size(), and substr at
        // that position is still allowed, so the next pass adds an empty last part: "a|" gives "a"
        // and "".
        start = bar + 1;
    }
    return parts;
}

// Picks one of the |-separated word forms of an entry by count and fills %1 with the count in
// decimal. The number of forms chooses the rule: one form serves every count, two forms split
// singular from plural, and three or more use the last-digit rule below. With entry 351, a count
// of 1 gives "1 Reihe noch nicht geprüft" and a count of 4 gives "4 Reihen noch nicht geprüft".
std::string countText(const std::string& forms, std::uint64_t count) {
    const std::vector<std::string> form = entryParts(forms);
    std::size_t which = 0;
    // A single form leaves which at 0, so an entry without bars is used for every count.
    if (form.size() == 2) {
        // Two forms: a count of 1 takes the first, and 0 and every other count take the second, so
        // entry 253 gives "1 Reihe" for 1 and "0 Reihen" for 0.
        which = count == 1 ? 0 : 1;
    } else if (form.size() >= 3) {
        // ones is the last digit, and tens the last two digits rather than the tens digit: for
        // 112, ones is 2 and tens is 12.
        const std::uint64_t ones = count % 10, tens = count % 100;
        // With three or more forms, the first is for counts ending in 1 except 11 (1, 21, 101).
        // The second is for endings 2 to 4 except 12 to 14 (3, 22, 104). The third covers the rest
        // (0, 5, 11, 13, 111, 112). A fourth or later form is never chosen.
        which = ones == 1 && tens != 11 ? 0 : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? 1 : 2;
    }
    // form[which] is always in range: entryParts returns at least one part, and which exceeds 0
    // only when two or three forms exist. The count fills only %1, so a form without %1 shows no
    // number.
    return fillMessage(form[which], {std::to_string(count)});
}

// Takes the loaded lines as they are, with no padding. An index at or past lines.size() then reads
// as empty through at, and lines beyond the built-in table's length stay reachable by index.
void MessageTable::Replace(std::vector<std::string> lines) {
    lines_ = std::move(lines);
}

// Loads a message file but keeps every index below DefaultCount filled. Each index from
// lines.size() up to DefaultCount-1 takes fallback[i] when the fallback has that many entries, and
// the built-in default otherwise. Returns true only when the file was short and padding happened.
// The padding reads defaults()[i] for indices the fallback lacks, so it relies on the built-in
// table having at least DefaultCount entries.
bool MessageTable::ReplaceKeepingMissing(std::vector<std::string> lines,
                                         const std::vector<std::string>& fallback) {
    // Measured before the loop, because the loop brings every short list up to DefaultCount and
    // the length afterwards could no longer tell a short file from a full one.
    const bool isShort = lines.size() < DefaultCount;
    // Worked case: a file of 250 lines with a fallback of 300 gets entries 250 to 299 from the
    // fallback and 300 to DefaultCount-1 from the defaults. A later text therefore shows in the
    // fallback's language where the fallback has it, and in German only beyond that.
    for (std::size_t i = lines.size(); i < DefaultCount; ++i)
        lines.push_back(i < fallback.size() ? fallback[i] : defaults()[i]);
    // The padded list replaces lines_ whole, as in Replace, and the previous contents are
    // discarded.
    lines_ = std::move(lines);
    // A file of DefaultCount lines or more returns false and is kept unchanged, extra lines
    // included.
    return isShort;
}

} // namespace tarvik
