#pragma once

#include "app/Controls.h"

#include <string>
#include <vector>

namespace tarvik::app {

// The click-script dialog's fields: the chosen script (with the scripts of the script folder to
// pick from), where its file browser starts, and the helper program's four parameters.
struct TVKSForm {
    std::string caption = "Script für Zahlenübergabe auswählen!";
    std::string scriptField;          // LabeledEdit1
    std::vector<std::string> scripts; // its drop-down list
    std::string browseFolder;
    std::string zahl1;                 // LabeledEdit2
    std::string zahl2;                 // LabeledEdit3
    std::string text1;                 // LabeledEdit4, a login name
    std::string text2;                 // LabeledEdit5, a password
    const ControlSet* texts = nullptr; // the dialog's captions and hints in the current language
};

} // namespace tarvik::app
