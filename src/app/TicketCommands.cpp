// The ticket: typing, locking, clearing, and scoring it against the shown draw.
#include "app/TForm1.h"

namespace tarvik::app {

// Ticket fields are normalized before they are stored; any other control takes the text as typed.
void TForm1::EditChange(const std::string& control, const std::string& text) {
    if (isTicketField(control)) {
        setTicketField(control, text);
    } else {
        Controls.setCaption(control, text);
    }
}

// Typing never rescores; only leaving a ticket field does, and only while checking is enabled.
void TForm1::EditExit(const std::string& control) {
    if (isTicketField(control) && ticket.CheckEnabled) Komplettcheck();
}

void TForm1::setTicketField(const std::string& field, const std::string& text) {
    Controls.setCaption(field, normalizeTicketField(text));
}

void TForm1::setTicketField(ControlHandle field, const std::string& text) {
    Controls.setCaption(field, normalizeTicketField(text));
}

RowTexts TForm1::rowTexts(int row) const {
    // row is 1-based. The result holds the five numbers at 0..4, the Powerball at 5 and the extra
    // field at 6, which is the layout setRowTexts and Komplettcheck use too.
    const auto& controls = ticket.rows[static_cast<std::size_t>(row - 1)];
    RowTexts texts;
    for (std::size_t k = 0; k < 5; ++k)
        texts[k] = Controls.caption(controls.numbers[k]);
    texts[5] = Controls.caption(controls.powerball);
    texts[6] = Controls.caption(controls.extra);
    return texts;
}

void TForm1::setRowTexts(int row, const RowTexts& texts) {
    const auto& controls = ticket.rows[static_cast<std::size_t>(row - 1)];
    for (std::size_t k = 0; k < 5; ++k)
        setTicketField(controls.numbers[k], texts[k]);
    setTicketField(controls.powerball, texts[5]);
    setTicketField(controls.extra, texts[6]);
}

void TForm1::Label28Click(const std::string& rowLabel) {
    // ticketRowOfControl matches any of a row's controls, not only its label. Names outside the
    // ticket give 0 and are ignored.
    const int row = ticketRowOfControl(rowLabel);
    if (row == 0) return;
    bool& lock = ticket.locked[static_cast<std::size_t>(row - 1)];
    // Each click flips the lock, and red shows a locked row. SpeedButton11Click skips locked rows.
    lock = !lock;
    Controls.setFontColor(rowLabel, lock ? Color::Red : Color::WindowText);
}

void TForm1::SpeedButton11Click() {
    // A control that is already clear is left alone: the similarity analysis clears the ticket
    // once per draw, and all but its first row are clear by then.
    const auto clearField = [this](ControlHandle field) {
        if (Controls.caption(field).empty() && Controls[field].background == Color::Window) return;
        setTicketField(field, "");
        Controls.setBackground(field, Color::Window);
    };
    const auto clearLabel = [this](ControlHandle label) {
        if (!Controls.caption(label).empty()) Controls.setCaption(label, "");
    };
    // Locked rows keep their fields, colours and both labels. Every other row loses its numbers,
    // Powerball, extra field, hit text and cross sum.
    for (int r = 1; r <= TicketRows; ++r) {
        if (rowLocked(r)) continue;
        const auto& row = ticket.rows[static_cast<std::size_t>(r - 1)];
        for (ControlHandle field : row.numbers)
            clearField(field);
        clearField(row.powerball);
        clearField(row.extra);
        clearLabel(row.hitLabel);
        clearLabel(row.crossSumLabel);
    }
}

void TForm1::Zettelcheck(const std::string& n1, const std::string& n2, const std::string& n3,
                         const std::string& n4, const std::string& n5, const std::string& powerball,
                         const std::string& extra) {
    // Scores a single row against the shown draw and stores the result in shown only; the ticket's
    // fields and colours are left as they are.
    const RowCheckResult r =
        tarvik::Zettelcheck({n1, n2, n3, n4, n5, powerball, extra}, shown.ShownDraw.Numbers);
    shown.HitCount = r.HitCount;
    shown.HitFlags = r.HitFlags;
    shown.PowerballHit = r.PowerballHit;
    shown.ExtraHit = r.ExtraHit;
}

void TForm1::Komplettcheck() {
    // The tally is zeroed before the enabled test, so with checking off it stays at zero.
    ticket.HitTally = {};
    if (!ticket.CheckEnabled) return;
    // The fields' texts are read where they are kept, not copied.
    std::array<RowTextViews, TicketRows> rows;
    for (std::size_t r = 0; r < TicketRows; ++r) {
        const auto& controls = ticket.rows[r];
        for (std::size_t k = 0; k < 5; ++k)
            rows[r][k] = Controls.caption(controls.numbers[k]);
        rows[r][5] = Controls.caption(controls.powerball);
        rows[r][6] = Controls.caption(controls.extra);
    }
    const TicketCheckOutcome outcome = checkTicket(rows, shown.ShownDraw.Numbers);

    for (int r = 1; r <= TicketRows; ++r) {
        const auto& controls = ticket.rows[static_cast<std::size_t>(r - 1)];
        const TicketRowOutcome& row = outcome.rows[static_cast<std::size_t>(r - 1)];
        // An abandoned row gets its hit text and field colours reset, but its texts and cross sum
        // stay as they were.
        if (row.abandoned) {
            Controls.setCaption(controls.hitLabel, "");
            for (ControlHandle field : controls.numbers)
                Controls.setBackground(field, Color::Window);
            Controls.setBackground(controls.powerball, Color::Window);
            Controls.setBackground(controls.extra, Color::Window);
            continue;
        }
        Controls.setCaption(controls.crossSumLabel, *row.crossSum);
        for (std::size_t k = 0; k < 5; ++k) {
            // Rewrites each number with the scored text and colours hits lime. The hit sound plays
            // once for each row that asks for it.
            setTicketField(controls.numbers[k], row.texts[k]);
            Controls.setBackground(controls.numbers[k], row.numberLime[k] ? Color::Lime : Color::Window);
        }
        Controls.setCaption(controls.hitLabel, row.hitLabel);
        Controls.setFontColor(controls.hitLabel, row.hitLabelRed ? Color::Red : Color::Black);
        if (row.playSound) ports_.desktop.playSound(files.ProgramFolder + files.HitSound);
        Controls.setBackground(controls.powerball, row.powerballRed ? Color::Red : Color::Window);
    }
    // shown takes the result of the last row that checkTicket reports, if any.
    if (outcome.last) {
        shown.HitCount = outcome.last->HitCount;
        shown.HitFlags = outcome.last->HitFlags;
        shown.PowerballHit = outcome.last->PowerballHit;
        shown.ExtraHit = outcome.last->ExtraHit;
    }
    ticket.HitTally = outcome.HitTally;
}

} // namespace tarvik::app
