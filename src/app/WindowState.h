#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tarvik::app {

// The window's own state: its size (restored and saved only in the normal state), the page in
// front, the chosen language, and how often long loops let it process its events.
struct WindowState {
    int Width = 0; // 0: the design size
    int Height = 0;
    bool NormalState = true;
    std::string ActivePage = "TabSheet1"; // PageControl1's pages by name
    std::int32_t LanguageIndex = 0;
    int pumpIntervalMs = 10; // long loops process window events at most this often
};

// What the model tells the window (or the command line) that shows it. Each may be left empty.
struct WindowHooks {
    std::function<void(int panel)> onStatusChanged;
    std::function<void()> onChartChanged;
    std::function<void(int languageIndex)> onLanguageApplied; // the toolkit's own texts follow
    std::function<void(const std::string& page)> onPageChanged;
    std::function<void()> onCloseRequested; // asks the window to close (the menu entry)
    std::function<void(const std::string& drawLine)> onDrawStored; // each draw the update stores
    std::function<void(const std::string& file)> onTicketFileUsed; // a ticket file saved or loaded
    std::function<void()> onLedgerChecked; // the ledger was checked against newly stored draws
};

} // namespace tarvik::app
