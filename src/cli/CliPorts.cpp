/*
 * Dialogs and a clock for running without a window. Messages and errors are written to the error
 * stream and remembered in lastShown. Every yes/no question is answered yes, and input queries
 * consume the queued inputAnswers in order, then return the proposed value. The number selection
 * returns Ok with the list left as it was built.
 */
#include "cli/CliPorts.h"

#include "app/TForm6.h"

#include <chrono>
#include <ostream>

namespace tarvik::cli {

void CliDialogs::showMessage(const std::string& text) {
    lastShown = text;
    err_ << text << '\n';
}

void CliDialogs::showError(const std::string& text) {
    lastShown = text;
    err_ << "error: " << text << '\n';
}

bool CliDialogs::askYesNo(const std::string&, const std::string&) {
    return true;
}

std::string CliDialogs::inputQuery(const std::string&, const std::string&, const std::string& proposed) {
    // With no queued answer left, the dialog's own proposed value is taken, as if the user
    // accepted it.
    if (inputAnswers.empty()) return proposed;
    std::string answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

void CliDialogs::showAbout(const std::string&) {}

app::ModalResult CliDialogs::showNumberSelection(app::TForm6&) {
    return app::ModalResult::Ok; // the list as built
}

std::uint64_t CliClock::counter() {
    // The count of steady_clock ticks: it never goes back, but its unit is the implementation's
    // tick, not a fixed one.
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace tarvik::cli
