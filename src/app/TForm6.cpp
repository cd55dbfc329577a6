/*
 * Runs the number-selection dialog's logic without a toolkit: box visibility follows maxNumber,
 * one button and a timer run the animated random pick, and the ticked boxes feed the wheel-class
 * choice and the list files. Methods that change what is shown end with changed(), so the window's
 * onChanged callback can redraw. The random pick is a small state machine on timerRunning and
 * pickStep. BitBtn4Click starts it, fixes one more slot per click, and stops it after the last
 * slot, while Timer1Timer redraws the unfixed slots on each tick in between.
 */
#include "app/TForm6.h"

#include "draws/FileError.h"
#include "i18n/TextCodec.h"
#include "output/FileAccess.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarvik::app {

// Boxes above maxNumber are hidden; index 0 is never touched.
void TForm6::FormShow() {
    for (int i = 1; i <= 59; ++i)
        boxes[static_cast<std::size_t>(i)].visible = i <= maxNumber;
    changed();
}

// Only boxes up to maxNumber are unticked, so hidden higher boxes keep their tick state.
void TForm6::untickAll() {
    for (int i = 1; i <= maxNumber; ++i)
        boxes[static_cast<std::size_t>(i)].checked = false;
}

// Uses the fixed range 1..45 whatever maxNumber is.
void TForm6::resetColours() {
    for (int i = 1; i <= 45; ++i)
        boxes[static_cast<std::size_t>(i)].yellow = false;
}

// With pickCount 5: click 1 starts at step 1, clicks 2 to 5 raise pickStep to 2..5, and click 6
// finds pickStep equal to pickCount and stops, keeping the last tick's draw in the final slot.
void TForm6::BitBtn4Click() {
    if (!timerRunning) {
        for (int i = 1; i <= maxNumber; ++i) {
            boxes[static_cast<std::size_t>(i)].checked = false;
            boxes[static_cast<std::size_t>(i)].yellow = false;
        }
        FormShow();
        picked = {};
        pickStep = 1;
        timerRunning = true;
    } else if (pickStep < pickCount) {
        ++pickStep; // the number shown in the current slot becomes fixed
    } else {
        timerRunning = false;
        randomCaption = idleCaption;
        pickStep = 1;
    }
    changed();
}

void TForm6::Timer1Timer() {
    if (!timerRunning) return;
    randomCaption = std::to_string(pickStep) + " " + runningSuffix;
    for (int i = 1; i <= maxNumber; ++i) {
        boxes[static_cast<std::size_t>(i)].checked = false;
        boxes[static_cast<std::size_t>(i)].yellow = false;
    }
    // Fixed slots (below pickStep) are ticked first, so the draws below skip their numbers; the 26
    // bound keeps k inside picked.
    for (int k = 1; k < pickStep && k <= 26; ++k) {
        Box& box = boxes[static_cast<std::size_t>(picked[static_cast<std::size_t>(k)])];
        box.checked = true;
        box.yellow = true;
    }
    // A pick needs as many free numbers as slots; the dialog never asks for more than it shows.
    const int slots = std::min(pickCount, std::min(26, maxNumber));
    // Each open slot draws until it hits an unticked box, and then ticks it, so no number repeats
    // within a pick. Capping slots at maxNumber makes sure a free box exists; for example,
    // pickCount 5 and maxNumber 45 give 5 slots.
    for (int k = pickStep; k <= slots; ++k) {
        int b = 0;
        do {
            b = rng_.Random(maxNumber) + 1;
        } while (boxes[static_cast<std::size_t>(b)].checked);
        picked[static_cast<std::size_t>(k)] = b;
        boxes[static_cast<std::size_t>(b)].checked = true;
        boxes[static_cast<std::size_t>(b)].yellow = true;
    }
    changed();
}

// Stops the pick mid-run; the boxes keep their last ticks and colours.
void TForm6::FormClose() {
    timerRunning = false;
    randomCaption = idleCaption;
    pickStep = 1;
    changed();
}

std::vector<int> TForm6::tickedNumbers() const {
    std::vector<int> numbers;
    for (int i = 1; i <= maxNumber; ++i)
        if (boxes[static_cast<std::size_t>(i)].checked) numbers.push_back(i);
    return numbers;
}

std::vector<WheelClass> TForm6::offeredWheelClasses() const {
    return sensibleWheelClasses(static_cast<int>(tickedNumbers().size()));
}

std::string TForm6::wheelClassText(WheelClass g) const {
    return std::to_string(g.t) + wheelSeparator + std::to_string(g.m);
}

// Returns nullopt when no class is offered for the current ticked count.
std::optional<WheelClass> TForm6::chosenWheelClass() const {
    const auto offered = offeredWheelClasses();
    if (offered.empty()) return std::nullopt;
    if (std::find(offered.begin(), offered.end(), wheelChoice) != offered.end()) return wheelChoice;
    return offered.front();
}

// Covers boxes 1..45 only, whatever maxNumber is; setList mirrors this range.
NumberList TForm6::list() const {
    NumberList l;
    for (int i = 1; i <= 45; ++i) {
        l.ticked[static_cast<std::size_t>(i)] = boxes[static_cast<std::size_t>(i)].checked;
        l.weights[static_cast<std::size_t>(i)] = boxes[static_cast<std::size_t>(i)].weight;
    }
    return l;
}

void TForm6::setList(const NumberList& l) {
    for (int i = 1; i <= 45; ++i) {
        boxes[static_cast<std::size_t>(i)].checked = l.ticked[static_cast<std::size_t>(i)];
        boxes[static_cast<std::size_t>(i)].weight = l.weights[static_cast<std::size_t>(i)];
    }
    changed();
}

void TForm6::saveList(const std::string& path) {
    // The boxes are updated from l before the write, so a write that throws still leaves the
    // adjusted weights shown.
    NumberList l = list();
    const std::string bytes = formatNumberListFile(l);
    setList(l); // ticked boxes without a weight now show 1
    writeFileReplacing(path, bytes);
}

void TForm6::loadList(const std::string& path) {
    // An open failure throws before any box changes. The parse starts from the current boxes' list
    // and is then applied as a whole.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError(path, "open", lastSystemError());
    std::stringstream bytes;
    bytes << in.rdbuf();
    NumberList l = list();
    parseNumberListFile(text::decodeFile(bytes.str()), l);
    setList(l);
}

} // namespace tarvik::app
