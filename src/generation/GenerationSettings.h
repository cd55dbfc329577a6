#pragma once

namespace tarvik {

enum class PowerballMode { Random, Rarest, LongestOverdue };

// Every option of the ticket computation, with the defaults of a fresh installation. The window
// shows each field in one control (see the settings table of the main window model); the
// computation takes a fresh copy from the controls whenever it has processed window events, so a
// change made while it runs takes effect for the candidates tested after it.
struct TGenerationSettings {
    // Statistic preferences.
    bool preferFrequent = false;    // CheckBox2
    int frequentPercent = 30;       // UpDown12, 5..75
    bool preferRare = false;        // CheckBox14
    int rarePercent = 20;           // UpDown14, 5..75
    bool preferOverdue = true;      // CheckBox10
    int overduePercent = 30;        // UpDown13, 5..75
    bool preferPairs = false;       // CheckBox1
    bool preferRarePairs = false;   // CheckBox11
    bool preferTriples = false;     // CheckBox6
    bool preferRareTriples = false; // CheckBox12
    bool preferQuads = false;       // CheckBox7
    bool preferRareQuads = false;   // CheckBox13
    bool preferNeighbours = false;  // CheckBox19

    // Ticket optimisation.
    bool limitMaxOverlap = true;     // CheckBox3
    int maxOverlap = 2;              // UpDown3, 0..5
    bool limitMinOverlap = true;     // CheckBox24
    int minOverlap = 1;              // UpDown9, 0..5
    bool overlapPerRow = true;       // CheckBox27
    bool noHistoryHit = true;        // CheckBox9
    int historyHitSize = 4;          // UpDown6, 3..7 (3..5 without the Powerball in the overlap)
    bool noRecentHit = true;         // CheckBox28
    int recentHitSize = 3;           // UpDown17, 2..6
    int recentDraws = 60;            // UpDown18, 4..128
    bool limitLastDraw = true;       // CheckBox4
    int maxLastDraw = 0;             // UpDown4, 0..5
    bool limitSecondLastDraw = true; // CheckBox5
    int maxSecondLastDraw = 0;       // UpDown5, 0..5
    bool limitThirdLastDraw = true;  // CheckBox23
    int maxThirdLastDraw = 0;        // UpDown11, 0..5
    bool powerballInOverlap = true;  // CheckBox31
    bool avoidMonths = false;        // CheckBox29
    bool weakenDays = false;         // CheckBox30
    // Rows that many other players choose too (a popularity above the limit, 1 for an average row)
    // are refused, so that a win is shared with fewer of them.
    bool avoidPopular = false; // CheckBox32
    int popularityLimit = 10;  // UpDown20, 1..10000

    // Mathematical conditions.
    int crossSumMin = 50;     // UpDown1, 21..279
    int crossSumMax = 200;    // UpDown2, 21..239
    bool minPrimesOn = false; // CheckBox22
    int minPrimes = 2;        // UpDown10, 0..6
    bool minEvenOn = false;   // CheckBox25
    int minEven = 2;          // UpDown15, 0..6
    bool minOddOn = false;    // CheckBox26
    int minOdd = 2;           // UpDown16, 0..6
    bool forcePair = false;   // CheckBox8
    bool noGroups = true;     // CheckBox18

    // Powerball.
    PowerballMode powerballMode = PowerballMode::Random; // RadioButton1..3
    bool powerballNotRecent = true;                      // CheckBox16
    int powerballRecentDraws = 15;                       // UpDown19, 1..25

    // General.
    bool onlyPreferred = false;  // CheckBox15
    bool showNumberList = false; // CheckBox20
    int runLimitThousands = 50;  // UpDown7, 1..30000

    bool operator==(const TGenerationSettings&) const = default;
};

} // namespace tarvik
