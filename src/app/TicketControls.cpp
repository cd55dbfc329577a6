/*
 * Maps the twelve ticket rows to their control names and declares the ticket page's controls.
 * ticketRowControls holds the single table that the lookups, the declarations and the text reading
 * all walk, so a row's names change in one place. ticketRowOfControl and isTicketField search it
 * linearly by name. declareTicketControls gives each row's fields their stored places and hints,
 * and ticketFieldTexts reads the fields row by row into TicketTexts.
 */
#include "app/TicketControls.h"

#include "app/SettingsControls.h"
#include "generation/SettingsTable.h"
#include "generation/Ticket.h"

namespace tarvik::app {

const std::array<TicketRowControls, TicketRows>& ticketRowControls() {
    // Built once on first use and returned by reference. The entries are in row order 1..12, but
    // the names do not follow one numbering (row 7 starts at Edit43 and row 8's Powerball is
    // Edit54), so names cannot be computed from the row number.
    static const std::array<TicketRowControls, TicketRows> rows = {{
        {"Label28",
         {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"},
         "Edit6",
         "Edit93",
         "Tipp1Edit",
         "Label22",
         "Label36"},
        {"Label30",
         {"Edit7", "Edit8", "Edit9", "Edit10", "Edit11"},
         "Edit12",
         "Edit94",
         "Tipp2Edit",
         "Label23",
         "Label37"},
        {"Label31",
         {"Edit13", "Edit14", "Edit15", "Edit16", "Edit17"},
         "Edit18",
         "Edit95",
         "Tipp3Edit",
         "Label24",
         "Label38"},
        {"Label32",
         {"Edit19", "Edit20", "Edit21", "Edit22", "Edit23"},
         "Edit24",
         "Edit96",
         "Tipp4Edit",
         "Label25",
         "Label39"},
        {"Label33",
         {"Edit25", "Edit26", "Edit27", "Edit28", "Edit29"},
         "Edit30",
         "Edit97",
         "Tipp5Edit",
         "Label26",
         "Label40"},
        {"Label34",
         {"Edit31", "Edit32", "Edit33", "Edit34", "Edit35"},
         "Edit36",
         "Edit98",
         "Tipp6Edit",
         "Label27",
         "Label41"},
        {"Label46",
         {"Edit43", "Edit44", "Edit45", "Edit46", "Edit47"},
         "Edit48",
         "Edit99",
         "Tipp7Edit",
         "Label45",
         "Label49"},
        {"Label48",
         {"Edit49", "Edit50", "Edit51", "Edit52", "Edit53"},
         "Edit54",
         "Edit100",
         "Tipp8Edit",
         "Label47",
         "Label50"},
        {"Label62",
         {"Edit56", "Edit57", "Edit58", "Edit59", "Edit60"},
         "Edit61",
         "Edit101",
         "Tipp9Edit",
         "Label65",
         "Label67"},
        {"Label61",
         {"Edit62", "Edit63", "Edit64", "Edit65", "Edit66"},
         "Edit67",
         "Edit102",
         "Tipp10Edit",
         "Label66",
         "Label68"},
        {"Label63",
         {"Edit68", "Edit69", "Edit70", "Edit71", "Edit72"},
         "Edit73",
         "Edit103",
         "Tipp11Edit",
         "Label69",
         "Label71"},
        {"Label64",
         {"Edit74", "Edit75", "Edit76", "Edit77", "Edit78"},
         "Edit79",
         "Edit104",
         "Tipp12Edit",
         "Label70",
         "Label72"},
    }};
    return rows;
}

// Checks all seven kinds of a row's controls, including the edit button and both labels. The first
// match gives its 1-based row, and a name in no row gives 0.
int ticketRowOfControl(std::string_view name) {
    const auto& rows = ticketRowControls();
    for (int r = 0; r < TicketRows; ++r) {
        const auto& row = rows[static_cast<std::size_t>(r)];
        for (const char* n : row.numbers)
            if (name == n) return r + 1;
        for (const char* n :
             {row.label, row.powerball, row.extra, row.editButton, row.hitLabel, row.crossSumLabel})
            if (name == n) return r + 1;
    }
    return 0;
}

// Only the five numbers, the Powerball and the extra field count; labels and the edit button do
// not.
bool isTicketField(std::string_view name) {
    for (const auto& row : ticketRowControls()) {
        for (const char* n : row.numbers)
            if (name == n) return true;
        if (name == row.powerball || name == row.extra) return true;
    }
    return false;
}

void declareTicketControls(ControlSet& c) {
    using K = ControlKind;
    const char* lockHint = "Ist \"Tipp\" rot, wird diese Reihe nicht neu berechnet!";
    const char* editHint = "Klicken Sie hier um den Tipp zu ändern oder per Zufallsgenerator erzeugen wollen";
    const char* editHintMiddle =
        "Klicken Sie hier um Tipp 1 mit dem Tippformular zu ändern oder per Zufallsgenerator erzeugen wollen";

    // The ticket is stored row by row, each row's numbers and Powerball, then the hidden fields
    // of all rows.
    const auto field = [](const char* name, int place) {
        return StoredAs{name, 2, StoredKind::Field, place};
    };
    // r counts rows from 1 as the table is walked, and both the captions and the stored places
    // depend on it.
    int r = 0;
    for (const auto& row : ticketRowControls()) {
        ++r;
        c.declare({.name = row.label,
                   .kind = K::Label,
                   .caption = std::to_string(r) + ". Tipp",
                   .hint = lockHint,
                   .fontColor = Color::WindowText,
                   .statusHint = true});
        // Each row takes six consecutive stored places from TicketFields: the five numbers, then
        // the Powerball. For example, row 3 uses TicketFields+12 to TicketFields+17. The extra
        // fields are stored apart, at HiddenFields + r.
        const int first = storedOrder::TicketFields + 6 * (r - 1);
        for (int k = 0; k < 5; ++k) {
            const char* number = row.numbers[static_cast<std::size_t>(k)];
            c.declare({.name = number, .kind = K::Edit, .tag = 8, .stored = field(number, first + k)});
        }
        c.declare(
            {.name = row.powerball, .kind = K::Edit, .tag = 8, .stored = field(row.powerball, first + 5)});
        c.declare({.name = row.extra,
                   .kind = K::Edit,
                   .visible = false,
                   .stored = field(row.extra, storedOrder::HiddenFields + r)});
        c.declare({.name = row.editButton,
                   .kind = K::Button,
                   .hint = (r >= 5 && r <= 8) ? editHintMiddle : editHint,
                   .offWhileBusy = true,
                   .statusHint = true});
        c.declare({.name = row.hitLabel, .kind = K::Label});
        c.declare({.name = row.crossSumLabel, .kind = K::Label});
    }
    c.declare({.name = "SpeedButton11",
               .kind = K::Button,
               .hint = "Löschen aller Tipps",
               .offWhileBusy = true,
               .statusHint = true});
    // The rows-to-compute spin takes its default and range from the settings table. Edit80 shows
    // the same default as its starting caption, so spin and buddy agree before anything is loaded.
    const SettingDefinition& rows = *settingByKey("UpDown8");
    c.declare({.name = "Edit80", .kind = K::Edit, .caption = std::to_string(rows.defaultValue())});
    c.declare({.name = "UpDown8",
               .kind = K::UpDown,
               .value = rows.defaultValue(),
               .minimum = rows.minimum,
               .maximum = rows.maximum,
               .buddy = "Edit80",
               .stored = storedSpin("UpDown8")});

    // The shown draw.
    c.declare({.name = "SpeedButton6",
               .kind = K::Button,
               .hint = "vorhergehende Ziehung anzeigen",
               .offWhileBusy = true,
               .statusHint = true});
    c.declare({.name = "SpeedButton7",
               .kind = K::Button,
               .hint = "nächste Ziehung anzeigen",
               .offWhileBusy = true,
               .statusHint = true});
    c.declare({.name = "Label35", .kind = K::Label});
    c.declare({.name = "Label13", .kind = K::Label});
    // Shows a text kept in the settings store, which the program only reads.
    c.declare({.name = "Losnummer",
               .kind = K::Label,
               .stored = {"Losnummer", 0, StoredKind::Text, storedOrder::Losnummer, false}});
    c.declare({.name = "Label29", .kind = K::Label});
    c.declare({.name = "SpeedButton5",
               .kind = K::Button,
               .hint = "Bewertung des Tipps für die Ziehung des gewählten Datums",
               .offWhileBusy = true,
               .statusHint = true});
}

// Uses the same per-row layout as TForm1::rowTexts: numbers at 0..4, the Powerball at 5 and the
// extra field at 6.
TicketTexts ticketFieldTexts(const ControlSet& controls) {
    TicketTexts rows;
    for (std::size_t r = 0; r < TicketRows; ++r) {
        const TicketRowControls& names = ticketRowControls()[r];
        for (std::size_t k = 0; k < 5; ++k)
            rows[r][k] = controls.caption(names.numbers[k]);
        rows[r][5] = controls.caption(names.powerball);
        rows[r][6] = controls.caption(names.extra);
    }
    return rows;
}

} // namespace tarvik::app
