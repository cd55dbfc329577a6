#include "app/TicketControls.h"

#include "generation/Ticket.h"

namespace tarvik::app {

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
