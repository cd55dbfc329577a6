#pragma once

#include "draws/DrawFile.h"
#include "engine/GameBacktest.h"
#include "evaluation/OddsReport.h"
#include "evaluation/TicketOdds.h"
#include "games/Game.h"
#include "games/Randomness.h"
#include "generation/Coverage.h"
#include "generation/GenerationSettings.h"
#include "generation/Wheel.h"
#include "i18n/MessageTable.h"

#include <memory>
#include <stop_token>
#include <string>
#include <vector>

namespace tarvik::app {

class TForm1;

// What the filter coverage is computed from: the draws, the analysis dates and the settings as the
// window stands. Equal inputs give equal results, so the window recomputes only when one changes.
struct CoverageInput {
    std::shared_ptr<const DrawList> draws;
    double startDate = 0;
    double endDate = 0;
    TGenerationSettings settings;
};
CoverageInput coverageInput(TForm1& form);
bool sameCoverageInput(const CoverageInput& a, const CoverageInput& b);
// A stop asked for through `stop` ends the count early, with an incomplete result.
FilterCoverage computeCoverage(const CoverageInput& input, std::stop_token stop = {});

// One line per active filter, then the total: "...: behält 18,2 % aller Kombinationen; hätte 17,6 %
// der 812 echten Ziehungen behalten".
std::vector<std::string> coverageLines(const FilterCoverage& coverage, const TGenerationSettings& s,
                                       const MessageTable& messages);
// A share in percent with one decimal; 0 of nothing is 0.
double coverageShare(std::uint64_t kept, std::uint64_t total);

// The ticket's complete rows (five different numbers 1..45 and a Powerball 1..45); others are left out.
std::vector<OddsRow> ticketOddsRows(const TForm1& form);
using tarvik::oddsLines;

// ", best known: 68" where the table knows the best wheel's size, with " (2,9 % more)" where the wheel
// found has more rows; else nothing.
std::string wheelBestKnownText(const MessageTable& messages, const WheelResult& search);

// What the ticket's complete rows return on average in the original game, and how popular each
// is, in the language of the messages: the ticket's line, the break-even jackpot, a line per row.
// The prizes, the jackpot and the rows sold are those of the game's prize table (changed by the
// player's prizes file in `folder`, whose fault becomes the only line); the newest of `draws`
// counts for the popularity of playing it again. Nothing for a ticket without a complete row.
std::vector<std::string> ticketValueLines(const std::vector<OddsRow>& rows, const std::string& folder,
                                          const DrawList& draws, const MessageTable& messages);

// The same for the rows of any game's newest era; `last` is its newest draw, if any. Nothing for a
// game whose prizes are not known.
std::vector<std::string> gameTicketValueLines(const Game& game, const std::vector<GameRow>& rows,
                                              const std::string& folder, const GameDraw* last,
                                              const MessageTable& messages);

// The chance comparison's and the randomness report's words in the language of the messages.
ChanceTexts chanceTexts(const MessageTable& messages);
RandomnessTexts randomnessTexts(const MessageTable& messages);

// "Is the history random?": the heading, then the chi-square table and the plain sentence over
// the draws of the game's newest era among `draws`, in the language of the messages. Throws
// std::runtime_error when none of them belongs to that era.
std::vector<std::string> randomnessReport(const Game& game, std::span<const GameDraw> draws,
                                          const MessageTable& messages);

} // namespace tarvik::app
