/*
 * Declares the translatable texts of three dialogs, each into its own ControlSet, with default
 * captions and hints. The same component names carry different texts per dialog; BitBtn1 and
 * BitBtn2 swap roles between Form3 and Form6. This is why each dialog needs a separate set, since
 * declare throws on a repeated name.
 */
#include "app/DialogControls.h"

namespace tarvik::app {

void declareForm3Controls(ControlSet& c) {
    c.declare({.name = "Label1", .kind = ControlKind::Label, .caption = "PB:"});
    // Label2 starts hidden; only its text is kept here.
    c.declare({.name = "Label2", .kind = ControlKind::Label, .caption = "PP:", .visible = false});
    c.declare({.name = "BitBtn2", .kind = ControlKind::Button, .caption = "OK"});
    c.declare({.name = "BitBtn1", .kind = ControlKind::Button, .caption = "Abbrechen"});
}

void declareForm6Controls(ControlSet& c) {
    c.declare({.name = "BitBtn1", .kind = ControlKind::Button, .caption = "OK"});
    c.declare({.name = "BitBtn2", .kind = ControlKind::Button, .caption = "Abbrechen"});
    c.declare({.name = "BitBtn3", .kind = ControlKind::Button, .caption = "&Rechnen"});
    c.declare({.name = "BitBtn4", .kind = ControlKind::Button, .caption = "&Zufall"});
    // Of the Form6 buttons, only BitBtn5 has a hint.
    c.declare({.name = "BitBtn5",
               .kind = ControlKind::Button,
               .caption = "&Teilsystem",
               .hint = "Die wenigsten Reihen mit den gewählten Zahlen, die die gewählte Garantie sichern"});
    c.declare({.name = "SpeedButton1", .kind = ControlKind::Button, .hint = "Speichern der Liste"});
    c.declare({.name = "SpeedButton2", .kind = ControlKind::Button, .hint = "Laden der Liste"});
}

// ShowPassword is a check box, so it carries a checked state besides its caption.
void declareVKSFormControls(ControlSet& c) {
    c.declare({.name = "Label1", .kind = ControlKind::Label, .caption = "Velmoras Click-Script File"});
    c.declare({.name = "BitBtn1", .kind = ControlKind::Button, .hint = "Script-Datei auswählen"});
    c.declare({.name = "Label2", .kind = ControlKind::Label, .caption = "Parameter "});
    c.declare({.name = "ShowPassword", .kind = ControlKind::CheckBox, .caption = "anzeigen"});
    c.declare({.name = "BitBtn3", .kind = ControlKind::Button, .caption = "Abbrechen"});
    c.declare({.name = "BitBtn2", .kind = ControlKind::Button, .caption = "OK"});
}

} // namespace tarvik::app
