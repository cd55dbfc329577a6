/*
 * Implements the display-free dialog and clock ports: messages and errors go to the given error
 * stream and are remembered in lastShown, queued input answers are used in order, and the counter
 * reads the steady clock.
 */
#include "app/HeadlessPorts.h"

#include "app/TForm6.h"

#include <chrono>
#include <ostream>

namespace tarvik::app {

void HeadlessDialogs::showMessage(const std::string& text) {
    lastShown = text;
    err_ << text << '\n';
}

void HeadlessDialogs::showError(const std::string& text) {
    lastShown = text;
    err_ << "error: " << text << '\n';
}

bool HeadlessDialogs::askYesNo(const std::string&, const std::string&) {
    return true;
}

std::string HeadlessDialogs::inputQuery(const std::string&, const std::string&, const std::string& proposed) {
    // Queued answers are used first in, first out, one per call; once the queue is empty, every
    // call returns the proposed text.
    if (inputAnswers.empty()) return proposed;
    std::string answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

void HeadlessDialogs::showAbout(const std::string&) {}

ModalResult HeadlessDialogs::showNumberSelection(TForm6&) {
    return ModalResult::Ok; // the list as built
}

std::uint64_t HeadlessClock::counter() {
    // Raw ticks since the steady clock's epoch; only differences between readings carry meaning.
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace tarvik::app
