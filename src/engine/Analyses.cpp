// The analyses over the history: the replay of the settings over past draws and the similarity of
// draws with the earlier and the next ones, on explicit inputs.
#include "engine/Analyses.h"

#include "evaluation/Chance.h"
#include "evaluation/DrawSimilarity.h"
#include "evaluation/OddsReport.h"
#include "evaluation/TicketCheck.h"
#include "i18n/Formats.h"

#include <algorithm>
#include <optional>

namespace tarvik {

namespace {

// Checks the ticket against a draw as the ticket check does: each complete row's numbers are
// written back in ascending order. Returns the check.
TicketCheckOutcome checkTicketRows(TicketTexts& ticket, const DrawNumbers& draw) {
    TicketCheckOutcome outcome = checkTicket(ticket, draw);
    for (std::size_t r = 0; r < TicketRows; ++r) {
        if (outcome.rows[r].abandoned) continue;
        for (std::size_t k = 0; k < 5; ++k)
            ticket[r][k] = outcome.rows[r].texts[k];
    }
    return outcome;
}

// The rows a computation wrote into the ticket.
TicketTexts computedTicket(const ComputationResult& result) {
    TicketTexts ticket;
    for (std::size_t r = 0; r < TicketRows; ++r)
        ticket[r] = fieldTexts(result.rows[r].numbers, result.rows[r].powerball, result.extras[r]);
    return ticket;
}

// The draws after `date`: on a sorted history, those after its upper bound.
long long drawsAfter(const DrawList& draws, bool sorted, double date) {
    if (sorted)
        return draws.end() - std::upper_bound(draws.begin(), draws.end(), date,
                                              [](double d, const TDrawRecord& r) { return d < r.Date; });
    return std::count_if(draws.begin(), draws.end(), [&](const TDrawRecord& r) { return r.Date > date; });
}

// A pass's computation events, passed on to the caller's sink; a group statistic's last counted
// draw also lands in the replay's shown draw, as it lands on display.
class PassEvents final : public ComputationEvents {
  public:
    PassEvents(ComputationEvents& sink, DisplayedDraw& shown) : sink_(sink), shown_(shown) {}

    void status(const std::string& text) override { sink_.status(text); }
    void statistic(ComputationStatistic which, const StatResult& result, const AnalysisWindow& window,
                   const std::optional<std::array<std::uint8_t, 8>>& lastCounted) override {
        sink_.statistic(which, result, window, lastCounted);
        if (lastCounted)
            for (std::size_t i = 0; i < shown_.numbers.size(); ++i)
                shown_.numbers[i] = (*lastCounted)[i];
    }
    bool numberList(TSelectionPool& pool) override { return sink_.numberList(pool); }
    int idleEvery() const override { return sink_.idleEvery(); }
    bool idle(std::int32_t runs) override { return sink_.idle(runs); }
    bool stopRequested() override { return sink_.stopRequested(); }
    std::optional<TGenerationSettings> currentSettings() override { return sink_.currentSettings(); }
    void relaxed(const Relaxation& relaxation, std::int32_t runs) override {
        sink_.relaxed(relaxation, runs);
    }
    void searchStarting() override { sink_.searchStarting(); }
    void candidate(int row, const CandidateRow& candidate, std::int32_t runs) override {
        sink_.candidate(row, candidate, runs);
    }
    void rowFinished(int row, const CandidateRow& result, int extra, bool locked) override {
        sink_.rowFinished(row, result, extra, locked);
    }

  private:
    ComputationEvents& sink_;
    DisplayedDraw& shown_;
};

// One replay: the inputs, the state the passes carry from one to the next, and where it reports.
class Replay {
  public:
    Replay(const BacktestInput& input, ComputationCaches& caches, RandomGenerator& rng,
           BacktestEvents& events)
        : input_(input), draws_(*input.computation.draws), caches_(caches), rng_(rng), events_(events),
          sorted_(caches.carried.sortedSnapshot(input.computation.draws)), pass_(input.computation),
          filterEnd_(input.computation.filterEnd), shown_(input.shown), end_(input.end) {
        outcome_.ticket = input.ticket;
    }

    BacktestOutcome run() {
        double previous = input_.today;
        double current = input_.from;
        const long long estimate = drawsAfter(draws_, sorted_, input_.from) + 1;
        // Every pass moves on by at least one draw: more passes than draws cannot be.
        const auto passLimit = static_cast<long long>(draws_.size()) + 1;
        BacktestTally& tally = outcome_.tally;
        while (previous != current && !events_.stopRequested() && tally.passes < passLimit) {
            previous = current;
            computePass();
            end_.setDay(end_.day + 7);
            const DrawNumbers drawn = lookUp().numbers;
            const HitTallyTable checked = checkRows(last_->rows, drawn).tally;
            ++tally.passes;
            int rows = 0;
            for (std::size_t h = 0; h < 6; ++h)
                for (std::size_t c = 0; c < 3; ++c) {
                    tally.sums[h][c] += checked[h][c];
                    rows += checked[h][c];
                }
            outcome_.checked.push_back({drawn, rows});
            current = end_.day;
            events_.passFinished(tally.passes, estimate);
        }
        // The ticket's texts are made once, from the last pass's rows, as its check leaves them.
        if (last_) {
            outcome_.ticket = computedTicket(*last_);
            checkTicketRows(outcome_.ticket, shown_.numbers);
        }
        outcome_.report =
            backtestReport(tally, pass_.rowsToCompute, outcome_.ticket, *input_.computation.messages);
        return std::move(outcome_);
    }

  private:
    // Looks up the end date's draw and shows it.
    const DisplayedDraw& lookUp() {
        const double target = end_.day;
        const DrawLookup lookup = lookUpDraw(draws_, sorted_, target);
        showLookedUpDraw(draws_, lookup, shown_, end_);
        events_.drawLookedUp(target, lookup);
        return shown_;
    }

    // The ticket for the end date's draw, from the lucky number.
    void computePass() {
        rng_.seed = static_cast<std::uint32_t>(input_.lucky);
        ComputationEvents& sink = events_.passStarting(outcome_.tally.passes + 1);
        lookUp();
        RecentDraw last;
        for (std::size_t k = 0; k < 5; ++k)
            last.numbers[k] = shown_.numbers[k];
        last.powerball = shown_.numbers[6];
        pass_.recent = recentDrawsAt(draws_, shown_.index, last);
        pass_.window = {input_.computation.window.start, static_cast<double>(end_.day)};
        pass_.filterEnd = filterEnd_;
        events_.computationStarting(pass_);
        pass_.settings.showNumberList = false; // the passes run without the player
        PassEvents passEvents(sink, shown_);
        const ComputationResult result = computeTicket(pass_, caches_, rng_, passEvents);
        if (result.endLeft) filterEnd_ = *result.endLeft;
        last_ = result;
        events_.passComputed(result);
    }

    const BacktestInput& input_;
    const DrawList& draws_;
    ComputationCaches& caches_;
    RandomGenerator& rng_;
    BacktestEvents& events_;
    const bool sorted_;
    ComputationInput pass_; // the inputs of the pass that runs
    double filterEnd_;      // the history filters' end date, as the last pass's statistics left it
    DisplayedDraw shown_;
    EndDatePicker end_;
    std::optional<ComputationResult> last_; // the last pass's computation: the ticket's rows
    BacktestOutcome outcome_;
};

// One similarity analysis: the draw on display, the ticket with row 1, and the counts.
class Similarity {
  public:
    Similarity(const SimilarityInput& input, CarriedStatistics& carried, SimilarityEvents& events)
        : input_(input), draws_(*input.draws), events_(events), sorted_(carried.sortedSnapshot(input.draws)),
          shown_(input.shown), end_(input.end), hitCount_(input.hitCount) {
        // The fields' numbers: a field that holds none counts as 0.
        const auto number = [](const std::string& text) {
            return formats::parseWholeNumber(normalizeTicketField(text)).value_or(0);
        };
        for (std::size_t r = 0; r < TicketRows; ++r) {
            for (std::size_t k = 0; k < 5; ++k)
                rows_[r].numbers[k] = number(input.ticket[r][k]);
            rows_[r].powerball = number(input.ticket[r][5]);
        }
    }

    SimilarityOutcome run() {
        double until = input_.until;
        // Every step shows the next draw: more steps than draws cannot be.
        std::size_t steps = 0;
        const std::size_t stepLimit = draws_.size() + 1;
        while (shown_.date < until && !events_.stopRequested() && steps++ < stepLimit) {
            showAsFirstRow(until);
            if (!compareEarlierDraws()) return std::move(outcome_); // no report
            if (!draws_.empty()) until = draws_.back().Date;
            stepToNextDraw();
            count(outcome_.next);
        }
        outcome_.completed = true;
        outcome_.report = similarityReport(outcome_.earlier, outcome_.next, *input_.messages);
        return std::move(outcome_);
    }

  private:
    void count(HitCounts& counts) const {
        if (hitCount_ >= 0 && hitCount_ <= 6) ++counts[static_cast<std::size_t>(hitCount_)];
    }

    // The ticket's unlocked rows are cleared, and row 1 takes the shown draw's numbers.
    void showAsFirstRow(double until) {
        for (std::size_t r = 0; r < TicketRows; ++r)
            if (!input_.locked[r]) rows_[r] = CandidateRow{};
        std::array<int, 5> numbers{};
        for (std::size_t k = 0; k < 5; ++k)
            numbers[k] = shown_.numbers[k];
        first_ = fieldTexts(numbers, shown_.numbers[6], shown_.numbers[7]);
        for (std::size_t k = 0; k < 5; ++k)
            rows_[0].numbers[k] = formats::parseWholeNumber(first_[k]).value_or(0);
        rows_[0].powerball = formats::parseWholeNumber(first_[5]).value_or(0);
        events_.stepStarting(shown_, first_, until);
    }

    // Row 1 against the draws of the window: the shared numbers of each are counted, and a draw
    // that reaches the threshold is reported. The last draw of the window stays on display with
    // its check. False when the caller ended the analysis at a hit.
    bool compareEarlierDraws() {
        const AnalysisWindow window{input_.window.start, static_cast<double>(end_.day)};
        const RowTexts& row = first_;
        const std::array<std::string_view, 7> texts{row[0], row[1], row[2], row[3], row[4], row[5], row[6]};
        std::optional<RowCheckResult> checked; // the check of the draw compared last
        const auto check = [&](const TDrawRecord& record) {
            shown_.load(record);
            checked = Zettelcheck(texts, shown_.numbers);
            hitCount_ = checked->HitCount;
            count(outcome_.earlier);
            return checked->HitCount < input_.threshold || events_.hitReached(record, *checked);
        };
        const std::array<std::string_view, 5> mainTexts{row[0], row[1], row[2], row[3], row[4]};
        const std::uint64_t rowBits = rowMask(mainTexts);
        if (!sorted_ || rowBits == 0) {
            for (const TDrawRecord& record : draws_) {
                if (!(window.start <= record.Date && record.Date < window.end)) continue;
                if (!check(record)) return false;
            }
            if (checked) events_.earlierDrawsChecked(shown_, *checked);
            return true;
        }
        // Plain rows and draws are compared on bit masks; the others go through the check.
        if (masks_.empty() && !draws_.empty()) masks_ = drawMasks(draws_);
        const auto byDate = [](const TDrawRecord& r, double date) { return r.Date < date; };
        const auto first = static_cast<std::size_t>(
            std::lower_bound(draws_.begin(), draws_.end(), window.start, byDate) - draws_.begin());
        const auto last = static_cast<std::size_t>(
            std::lower_bound(draws_.begin(), draws_.end(), window.end, byDate) - draws_.begin());
        for (std::size_t i = first; i < last; ++i) {
            i = tallySharedNumbers(masks_, i, last, rowBits, input_.threshold, outcome_.earlier);
            if (i == last) break;
            if (!check(draws_[i])) return false;
        }
        if (first < last) {
            // The last draw of the window as the check leaves it, without counting it again.
            shown_.load(draws_[last - 1]);
            const RowCheckResult result = Zettelcheck(texts, shown_.numbers);
            hitCount_ = result.HitCount;
            events_.earlierDrawsChecked(shown_, result);
        }
        return true;
    }

    // The next draw (the last one stays) is shown, the end date moves to it, and the ticket is
    // checked against it.
    void stepToNextDraw() {
        ++shown_.index;
        if (draws_.empty()) {
            shown_.load(TDrawRecord{.Date = static_cast<double>(FirstDrawSerial)});
        } else {
            shown_.index = std::clamp(shown_.index, 0, static_cast<std::int32_t>(draws_.size() - 1));
            shown_.load(draws_[static_cast<std::size_t>(shown_.index)]);
        }
        shown_.numbers[5] = 0;
        end_.set(shown_.date);
        if (const auto hits = checkRows(rows_, shown_.numbers).lastHits) hitCount_ = *hits;
        events_.stepped(shown_);
    }

    const SimilarityInput& input_;
    const DrawList& draws_;
    SimilarityEvents& events_;
    const bool sorted_;
    DisplayedDraw shown_;
    EndDatePicker end_;
    std::array<CandidateRow, TicketRows> rows_{}; // the ticket's numbers; 0 for an empty field
    RowTexts first_;                              // row 1's fields: the draw compared
    std::int32_t hitCount_;
    std::vector<std::uint64_t> masks_; // the draws' main numbers as bit masks, made when first needed
    SimilarityOutcome outcome_;
};

// "Ziehungen: 5mit je 6Tipp => 30 Reihen": the line's template takes the passes, the rows per pass
// and all rows as numbers (%1 to %3) and with the word for rows in its number (%4, %5), and the
// entries the German table composes the line of (%6 to %9). A table without the template (written
// before it) composes the line as the German one does.
std::string passesLine(long long passes, long long rows, const MessageTable& messages) {
    const std::string count = messages.Get(Msg::RowCount);
    std::string line = messages.Get(Msg::BacktestPassesLine);
    if (line.empty()) line = MessageTable::defaults()[static_cast<std::size_t>(Msg::BacktestPassesLine)];
    return fillMessage(line,
                       {std::to_string(passes), std::to_string(rows), std::to_string(passes * rows),
                        countText(count, static_cast<std::uint64_t>(rows)),
                        countText(count, static_cast<std::uint64_t>(passes * rows)), messages.Get(Msg::Draws),
                        messages.Get(Msg::WithEach), messages.Get(Msg::Row), messages.Get(Msg::Rows)});
}

} // namespace

BacktestOutcome replaySettings(const BacktestInput& input, ComputationCaches& caches, RandomGenerator& rng,
                               BacktestEvents& events) {
    return Replay(input, caches, rng, events).run();
}

std::vector<std::string> backtestReport(const BacktestTally& tally, std::int32_t rowsPerPass,
                                        const TicketTexts& ticket, const MessageTable& messages) {
    const long long rows = rowsPerPass;
    std::vector<std::string> lines = {messages.Get(Msg::BacktestReportTitle), "",
                                      messages.Get(Msg::CountWithout) + " " + messages.Get(Msg::Powerball) +
                                          "\t1x " + messages.Get(Msg::Powerball)};
    for (std::size_t h = 0; h < 6; ++h)
        lines.push_back(std::to_string(h) + "x\t=> " + std::to_string(tally.sums[h][0]) + "\t\t=> " +
                        std::to_string(tally.sums[h][1]));
    lines.push_back("");
    lines.push_back(passesLine(tally.passes, rows, messages));
    const auto chance = expectedByChance(messages, tally.passes * rows);
    lines.insert(lines.end(), chance.begin(), chance.end());
    // Beside what chance gives many rows: the true odds of the ticket the last pass computed.
    const auto odds = oddsLines(ticketOdds(ticketOddsRows(ticket)), messages);
    lines.push_back("");
    lines.insert(lines.end(), odds.begin(), odds.end());
    return lines;
}

SimilarityOutcome compareDraws(const SimilarityInput& input, CarriedStatistics& carried,
                               SimilarityEvents& events) {
    return Similarity(input, carried, events).run();
}

std::vector<std::string> similarityReport(const HitCounts& earlier, const HitCounts& next,
                                          const MessageTable& messages) {
    std::vector<std::string> lines = {messages.Get(Msg::SimilarityEarlierTitle)};
    for (std::size_t h = 0; h < 6; ++h)
        lines.push_back(std::to_string(h) + "    =>" + std::to_string(earlier[h]));
    lines.push_back(" ");
    lines.push_back(messages.Get(Msg::SimilarityNextTitle));
    for (std::size_t h = 0; h < 6; ++h)
        lines.push_back(std::to_string(h) + "    =>" + std::to_string(next[h]));
    return lines;
}

} // namespace tarvik
