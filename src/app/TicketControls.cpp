#include "app/TicketControls.h"

#include "generation/Ticket.h"

namespace tarvik::app {

const std::array<TicketRowControls, TicketRows>& ticketRowControls() {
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

    int r = 0;
    for (const auto& row : ticketRowControls()) {
        ++r;
        c.declare({.name = row.label,
                   .kind = K::Label,
                   .caption = std::to_string(r) + ". Tipp",
                   .hint = lockHint,
                   .fontColor = Color::WindowText});
        for (const char* field : row.numbers)
            c.declare({.name = field, .kind = K::Edit, .tag = 8});
        c.declare({.name = row.powerball, .kind = K::Edit, .tag = 8});
        c.declare({.name = row.extra, .kind = K::Edit, .visible = false});
        c.declare({.name = row.editButton,
                   .kind = K::Button,
                   .hint = (r >= 5 && r <= 8) ? editHintMiddle : editHint});
        c.declare({.name = row.hitLabel, .kind = K::Label});
        c.declare({.name = row.crossSumLabel, .kind = K::Label});
    }
    c.declare({.name = "SpeedButton11", .kind = K::Button, .hint = "Löschen aller Tipps"});
    c.declare({.name = "Edit80", .kind = K::Edit, .caption = "6"});
    c.declare(
        {.name = "UpDown8", .kind = K::UpDown, .value = 6, .minimum = 1, .maximum = 12, .buddy = "Edit80"});

    // The shown draw.
    c.declare({.name = "SpeedButton6", .kind = K::Button, .hint = "vorhergehende Ziehung anzeigen"});
    c.declare({.name = "SpeedButton7", .kind = K::Button, .hint = "nächste Ziehung anzeigen"});
    c.declare({.name = "Label35", .kind = K::Label});
    c.declare({.name = "Label13", .kind = K::Label});
    c.declare({.name = "Losnummer", .kind = K::Label}); // shows a text kept in the settings store
    c.declare({.name = "Label29", .kind = K::Label});
    c.declare({.name = "SpeedButton5",
               .kind = K::Button,
               .hint = "Bewertung des Tipps für die Ziehung des gewählten Datums"});
}

} // namespace tarvik::app
