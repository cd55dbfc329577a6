#include "generation/Ticket.h"

#include "i18n/Formats.h"

namespace tarvik {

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

std::string normalizeTicketField(std::string_view text) {
    const auto value = formats::parseWholeNumber(text);
    if (!value || *value < 1 || *value > 45) return {};
    return std::to_string(*value);
}

} // namespace tarvik
