#pragma once

#include "app/Controls.h"
#include "generation/NumberList.h"
#include "generation/Random.h"
#include "generation/Wheel.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvik::app {

enum class ModalResult { Ok, Cancel, Retry, Wheel };

// The number-selection dialog without a toolkit: 59 numbered boxes (45 in use) with tick state,
// colour and weight, the list and row modes' buttons, and the animated random pick that a 25 ms
// timer drives. The window's dialog shows this state and forwards clicks and timer ticks.
class TForm6 {
  public:
    struct Box {
        bool checked = false;
        bool yellow = false;
        bool visible = true;
        std::string weight; // shown as the box's hint
    };

    explicit TForm6(RandomGenerator& rng) : rng_(rng) {}

    std::array<Box, 60> boxes; // 1..59
    // The list's title as designed, in German, until a row edit gives it the message entry's.
    static constexpr const char* DesignCaption = "Welche Zahlen für die Berechnung";
    std::string caption = DesignCaption;
    int pickCount = 5;
    int maxNumber = 45;
    int pickStep = 1;
    std::array<int, 27> picked{}; // slots 1..26
    std::string idleCaption = "Zufall";
    std::string runningSuffix = "Stop";
    std::string randomCaption = "&Zufall"; // BitBtn4
    bool retryVisible = true;              // BitBtn3 "&Rechnen"
    bool randomVisible = false;            // BitBtn4
    bool timerRunning = false;             // Timer1, 25 ms
    // The wheel (row mode): BitBtn5 closes the dialog with ModalResult::Wheel for the ticked
    // numbers and the guarantee chosen from the classes offered for them.
    bool wheelVisible = false;
    std::string wheelSeparator = " bei "; // between t and m in the offered classes ("3 bei 4")
    WheelClass wheelChoice{3, 4};
    const ControlSet* texts = nullptr; // the dialog's captions and hints in the current language
    // The list files' dialogs, in the current language.
    std::string listSaveTitle = "Speichern der Liste";
    std::string listLoadTitle = "Laden der Liste";
    std::string listFilter = "Werteliste";

    void FormShow();     // boxes 1..maxNumber visible, the others hidden
    void BitBtn4Click(); // the random pick: start, fix the next slot, or finish
    void Timer1Timer();  // one step of the animation
    void FormClose();    // closing in any way ends the animation
    void resetColours(); // boxes 1..45 back to the normal colour
    void untickAll();

    std::vector<int> tickedNumbers() const; // 1..maxNumber, ascending
    std::vector<WheelClass> offeredWheelClasses() const;
    std::string wheelClassText(WheelClass g) const;
    // The chosen class when it is offered for the ticked numbers, else the first one offered.
    std::optional<WheelClass> chosenWheelClass() const;

    NumberList list() const;
    void setList(const NumberList& list);
    // A list file: SpeedButton1 (save) and SpeedButton2 (load). Throw FileError.
    void saveList(const std::string& path);
    void loadList(const std::string& path);

    std::function<void()> onChanged;

  private:
    void changed() {
        if (onChanged) onChanged();
    }
    RandomGenerator& rng_;
};

} // namespace tarvik::app
