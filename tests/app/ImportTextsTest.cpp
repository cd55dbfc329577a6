/*
 * Checks that every refusal the draw importers can produce reads right in three languages: the
 * English text built from the shipped English messages must equal the reason the importer
 * recorded, and the shipped German and French messages must give the expected sentences. One table
 * covers the simple date-and-numbers CSV import, another the result files parsed against a
 * built-in game, and a third test covers the text that describes the column mapping. All messages
 * come from the data folder of the source tree, so editing a shipped message file changes these
 * expectations.
 */
#include "app/ImportTexts.h"

#include "app/Languages.h"
#include "draws/DrawDate.h"
#include "games/Game.h"

#include <gtest/gtest.h>

namespace tarvik::app {
namespace {

// The shipped message files, as a program folder holds them.
MessageTable shipped(const char* code) {
    // Only codes the program ships are passed here, so the language is found and its index goes
    // straight to languageMessages.
    return languageMessages(TARVIK_SOURCE_DIR "/data", languageByCode(code)->index);
}

std::int32_t iso(const char* text) {
    // Turns an ISO date into the serial day the importers compare; only valid dates are passed.
    return *parseIsoDate(text);
}

TEST(ImportTexts, EveryCsvRejectionInGermanAndFrenchAndAsTheEnglishReason) {
    const MessageTable en = shipped("en"), de = shipped("de"), fr = shipped("fr");
    // One stored draw on 1996-05-23: the Conflict case gives that date with other numbers and must
    // be refused against it.
    const DrawList stored = parseDrawCsv("1996-05-23,1,2,3,4,5,6").draws;
    // Each case pairs one input line with the kind it must be refused as and its full German and
    // French sentence; the first line has 1100 characters, past the 1024 limit.
    const struct Case {
        std::string line;
        CsvRejectionKind kind;
        const char* german;
        const char* french;
    } cases[] = {
        {std::string(1100, '1'), CsvRejectionKind::LineTooLong, "die Zeile ist länger als 1024 Zeichen",
         "la ligne dépasse 1024 caractères"},
        {"1996-05-30,1,2,3", CsvRejectionKind::FieldCount,
         "7 Felder erwartet (Datum,n1,n2,n3,n4,n5,Powerball), 4 gefunden",
         "7 champs attendus (date,n1,n2,n3,n4,n5,powerball), 4 trouvés"},
        {"1996-13-01,1,2,3,4,5,6", CsvRejectionKind::InvalidDate,
         "ungültiges Datum \"1996-13-01\" (erwartet: jjjj-mm-tt)",
         "date invalide \"1996-13-01\" (attendu : aaaa-mm-jj)"},
        {"1996-05-22,1,2,3,4,5,6", CsvRejectionKind::BeforeFirstDraw,
         "das Datum \"1996-05-22\" liegt vor der ersten Ziehung (1996-05-23)",
         "la date \"1996-05-22\" précède le premier tirage (1996-05-23)"},
        {"2030-01-01,1,2,3,4,5,6", CsvRejectionKind::AfterToday,
         "das Datum \"2030-01-01\" liegt nach heute (2020-01-01)",
         "la date \"2030-01-01\" est postérieure à aujourd’hui (2020-01-01)"},
        {"1996-05-30,1,2,3,4,46,6", CsvRejectionKind::NotANumber,
         "Zahl \"46\" ist keine ganze Zahl von 1 bis 45",
         "le numéro \"46\" n’est pas un nombre entier de 1 à 45"},
        {"1996-05-30,1,2,3,4,4,6", CsvRejectionKind::NotDistinct,
         "die fünf Hauptzahlen sind nicht verschieden", "les cinq numéros principaux ne sont pas distincts"},
        {"1996-05-23,7,8,9,10,11,12", CsvRejectionKind::Conflict,
         "widerspricht der gespeicherten Ziehung 1996-05-23,1,2,3,4,5,6",
         "contredit le tirage enregistré 1996-05-23,1,2,3,4,5,6"},
    };
    for (const Case& c : cases) {
        // Today is fixed at 2020-01-01, so the 2030 line is refused as AfterToday while the 1996
        // dates pass that check.
        const CsvImport import = importDrawCsv(stored, c.line, iso("2020-01-01"));
        // Each line has exactly one fault, so exactly one rejection is expected.
        ASSERT_EQ(import.rejected.size(), 1u) << c.line;
        const CsvRejection& r = import.rejected.front();
        EXPECT_EQ(r.kind, c.kind) << c.line;
        // The English rendering must equal r.reason word for word, which keeps the importer's
        // reasons and the shipped English messages in step.
        EXPECT_EQ(csvRejectionText(r, en), r.reason);
        EXPECT_EQ(csvRejectionText(r, de), c.german);
        EXPECT_EQ(csvRejectionText(r, fr), c.french);
    }
}

TEST(ImportTexts, EveryResultRefusalInGermanAndFrenchAndAsTheEnglishReason) {
    const MessageTable en = shipped("en"), de = shipped("de"), fr = shipped("fr");
    // ny is the New York open-data header; uk has six Ball columns and a Bonus Ball, which fits
    // uk-lotto but is too many for us-powerball's five main numbers.
    const std::string ny = "\"Draw Date\",\"Winning Numbers\",\"Multiplier\"\n";
    const std::string uk = "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set,Machine\n";
    using K = ResultRefusalKind;
    // Each case gives the game to parse against, the whole file text, the expected kind and both
    // translations. The 2014 PoolOutOfRange case shows that a draw is checked against the matrix
    // of its own date: 36 is refused by the 1 to 35 range in force from 2012-01-18.
    const struct Case {
        const char* game;
        std::string text;
        K kind;
        const char* german;
        const char* french;
    } cases[] = {
        {"us-powerball", "", K::NoHeader, "Zeile 1: unbekanntes Format: die Datei hat keine Kopfzeile",
         "Ligne 1: format inconnu : le fichier n’a pas de ligne d’en-tête"},
        {"us-powerball", "Day,Numbers\n", K::NoDateColumn,
         "Zeile 1: unbekanntes Format: keine Datumsspalte (eine Spalte namens date, draw date oder datum)",
         "Ligne 1: format inconnu : aucune colonne de date (une colonne nommée date, draw date ou datum)"},
        {"us-powerball", "Date,Jackpot\n", K::NoNumberColumns,
         "Zeile 1: unbekanntes Format: keine Spalten für die Zahlen (n1.., ball 1.., number 1.. oder eine "
         "Spalte namens numbers)",
         "Ligne 1: format inconnu : aucune colonne pour les numéros (n1.., ball 1.., number 1.. ou une "
         "colonne nommée numbers)"},
        {"us-powerball", uk, K::TooManyColumns,
         "Zeile 1: unbekanntes Format: 6 Zahlenspalten (Ball 1..Ball 6), wo Powerball (United States) "
         "höchstens 5 zieht: keine Datei dieses Spiels",
         "Ligne 1: format inconnu : 6 colonnes de numéros (Ball 1..Ball 6) alors que Powerball (United "
         "States) en tire au plus 5 : pas un fichier de ce jeu"},
        {"us-powerball", ny + "\"01/04/2020\",\"1 2 3 4 5 6\n", K::QuoteNotClosed,
         "Zeile 2: ein Feld in Anführungszeichen ist nicht geschlossen",
         "Ligne 2: un champ entre guillemets n’est pas fermé"},
        {"us-powerball", ny + "\"13/02/2020\",\"1 2 3 4 5 6\",\n", K::DateUnreadable,
         "Zeile 2 (Draw Date): das Datum \"13/02/2020\" ist nicht lesbar (erwartet: mm/dd/yyyy, yyyy-mm-dd, "
         "dd.mm.yyyy oder dd-Mon-yyyy)",
         "Ligne 2 (Draw Date) : la date \"13/02/2020\" est illisible (attendu : mm/dd/yyyy, yyyy-mm-dd, "
         "dd.mm.yyyy ou dd-Mon-yyyy)"},
        {"us-powerball", ny + "\"01/02/2008\",\"1 2 3 4 5 6\",\n", K::DateBeforeGame,
         "Zeile 2 (Draw Date): das Datum 2008-01-02 liegt vor der ersten Ziehung des Spiels (2009-01-07)",
         "Ligne 2 (Draw Date) : la date 2008-01-02 précède le premier tirage du jeu (2009-01-07)"},
        {"us-powerball", ny + "\"01/04/2020\",\"1 2 x3 4 5 6\",\n", K::NumberUnreadable,
         "Zeile 2 (Winning Numbers): die Zahl \"x3\" ist nicht lesbar",
         "Ligne 2 (Winning Numbers) : le numéro \"x3\" est illisible"},
        {"us-powerball", ny + "\"01/04/2020\",\"1 2 3 4 5\",\n", K::NumbersCount,
         "Zeile 2 (Winning Numbers): 5 Zahlen, wo das Spiel 5 + 1 zieht (5of69+1of26 ab 2015-10-07)",
         "Ligne 2 (Winning Numbers) : 5 numéros alors que le jeu en tire 5 + 1 (5of69+1of26 depuis le "
         "2015-10-07)"},
        {"us-mega-millions", "\"Draw Date\",\"Winning Numbers\",\"Mega Ball\"\n01/03/2020,1 2 3 4 5,\n",
         K::PoolCount,
         "Zeile 2 (Mega Ball): 0 Zahlen „Mega Ball“, wo das Spiel 1 zieht (5of70+1of25 ab 2017-10-31)",
         "Ligne 2 (Mega Ball) : 0 × Mega Ball alors que le jeu en tire 1 (5of70+1of25 depuis le 2017-10-31)"},
        {"de-lotto", "Datum;Zahlen;Zusatzzahl;Superzahl\n04.01.2020;1 2 3 4 5 6;7;3\n", K::NoSuchBonus,
         "Zeile 2 (Zusatzzahl): das Spiel zieht in dieser Spielmatrix keine solche Zahl (6of49+1of0-9 ab "
         "2013-05-04)",
         "Ligne 2 (Zusatzzahl) : le jeu ne tire pas un tel numéro avec cette matrice (6of49+1of0-9 depuis le "
         "2013-05-04)"},
        {"us-powerball", ny + "\"01/04/2020\",\"1 2 3 4 70 6\",\n", K::MainOutOfRange,
         "Zeile 2 (Winning Numbers): Hauptzahl 70 liegt nicht zwischen 1 und 69 (5of69+1of26 ab 2015-10-07)",
         "Ligne 2 (Winning Numbers) : le numéro principal 70 n’est pas entre 1 et 69 (5of69+1of26 depuis le "
         "2015-10-07)"},
        {"us-powerball", ny + "\"01/04/2014\",\"1 2 3 4 5 36\",\n", K::PoolOutOfRange,
         "Zeile 2 (Winning Numbers): Powerball 36 liegt nicht zwischen 1 und 35 (5of59+1of35 ab 2012-01-18)",
         "Ligne 2 (Winning Numbers) : Powerball 36 n’est pas entre 1 et 35 (5of59+1of35 depuis le "
         "2012-01-18)"},
        {"uk-lotto", uk + "10-Sep-2025,1,2,3,4,5,6,6,1,Merlin\n", K::PoolTwice,
         "Zeile 2 (Bonus Ball): Bonus ball 6 ist doppelt gezogen",
         "Ligne 2 (Bonus Ball) : Bonus ball 6 est tiré deux fois"},
        {"us-powerball", ny + "01/04/2020,1 2 3 4 5 6,\n01/04/2020,1 2 3 4 5 7,\n", K::SecondDraw,
         "Zeile 3 (Draw Date): eine zweite Ziehung am 2020-01-04 (Zeile 2: 2020-01-04 1 2 3 4 5 + 6)",
         "Ligne 3 (Draw Date) : un deuxième tirage le 2020-01-04 (ligne 2 : 2020-01-04 1 2 3 4 5 + 6)"},
    };
    for (const Case& c : cases) {
        // latestDate 2026-07-12 lies after every date in the cases, so no refusal comes from a
        // future date.
        const ResultImport result =
            parseResultFile(builtInGame(c.game), c.text, {.latestDate = iso("2026-07-12")});
        ASSERT_EQ(result.refused.size(), 1u) << c.text;
        const ResultRefusal& r = result.refused.front();
        EXPECT_EQ(r.kind, c.kind) << c.text;
        // English is checked with resultRefusalText, the reason alone, while the translations use
        // resultRefusalLine, which adds "Zeile n" or "Ligne n" and the column name where there is
        // one.
        EXPECT_EQ(resultRefusalText(r, en), r.reason);
        EXPECT_EQ(resultRefusalLine(r, de), c.german);
        EXPECT_EQ(resultRefusalLine(r, fr), c.french);
    }
}

TEST(ImportTexts, TheColumnMappingInGermanAndFrenchAndAsTheEnglishOne) {
    const MessageTable en = shipped("en"), de = shipped("de"), fr = shipped("fr");
    // Parsed with default options; a header and one draw line are enough to report the mapping.
    const ResultImport ny =
        parseResultFile(builtInGame("us-mega-millions"),
                        "\"Draw Date\",\"Winning Numbers\",\"Mega Ball\"\n01/03/2020,1 2 3 4 5,6\n");
    // In English the text equals the columns string that the parser stored.
    EXPECT_EQ(resultColumnsText(ny, en), ny.columns);
    // The German names the format, the date column with its month-first order, and the main and
    // bonus columns.
    EXPECT_EQ(resultColumnsText(ny, de),
              "Format New Yorker Open Data; Datum: Draw Date (Monat zuerst); Hauptzahlen: Winning Numbers; "
              "Bonuszahlen: Mega Ball");
    // A header alone is enough: the UK mapping, day first with the range Ball 1..Ball 6, is
    // described even though no draw follows.
    const ResultImport uk =
        parseResultFile(builtInGame("uk-lotto"),
                        "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set,Machine\n");
    EXPECT_EQ(resultColumnsText(uk, en), uk.columns);
    EXPECT_EQ(resultColumnsText(uk, fr), "format Royaume-Uni ; date : DrawDate (jour en premier) ; numéros "
                                         "principaux : Ball 1..Ball 6 ; numéros bonus : Bonus Ball");
}

} // namespace
} // namespace tarvik::app
