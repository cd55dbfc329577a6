// The ticket computation: the selection pool, the row search with its filters and relaxations,
// and the Powerball rule, on explicit inputs.
#include "engine/TicketComputation.h"

#include "games/Game.h"
#include "games/Popularity.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>

namespace tarvik {

std::array<RecentDraw, 3> recentDrawsAt(const DrawList& draws, std::int32_t at, const RecentDraw& shown) {
    // The shown draw, then one step back twice; a step below the first draw stays on it.
    std::array<RecentDraw, 3> recent{};
    recent[0] = shown;
    std::int32_t index = at;
    for (std::size_t k = 1; k < recent.size(); ++k) {
        index = index - 1 < 1 ? 0 : index - 1;
        if (draws.empty()) continue;
        const auto last = static_cast<std::int32_t>(draws.size() - 1);
        const TDrawRecord& record = draws[static_cast<std::size_t>(std::clamp(index, 0, last))];
        for (std::size_t i = 0; i < 5; ++i)
            recent[k].numbers[i] = record.Numbers[i];
        recent[k].powerball = record.Numbers[6];
    }
    return recent;
}

void Relaxation::applyTo(TGenerationSettings& settings) const {
    if (forcePairOff) settings.forcePair = false;
    if (historyHitSize) settings.historyHitSize = *historyHitSize;
    if (maxLastDraw) settings.maxLastDraw = *maxLastDraw;
    if (maxSecondLastDraw) settings.maxSecondLastDraw = *maxSecondLastDraw;
}

PowerballPick choosePowerballIn(ComputationCaches& caches, const std::shared_ptr<const DrawList>& draws,
                                const AnalysisWindow& window, const TGenerationSettings& settings,
                                const MessageTable& messages, RandomGenerator& rng) {
    PowerballStatistics& cache = caches.powerball;
    if (draws != cache.draws || window.start != cache.window.start || window.end != cache.window.end) {
        cache.draws = draws;
        cache.window = window;
        const StatResult overdue = caches.carried.powerballOverdue(draws, window.start, window.end, messages);
        cache.frequency = caches.carried.powerballFrequency(draws, window.start, window.end, messages);
        std::array<int, 45> overdueValues{}, frequencyValues{};
        for (std::size_t k = 0; k < 45; ++k) {
            overdueValues[k] = static_cast<int>(std::nearbyint(overdue.Bars[k].Y));
            frequencyValues[k] = static_cast<int>(std::nearbyint(cache.frequency.Bars[k].Y));
        }
        cache.chooser = PowerballChooser(overdueValues, frequencyValues);
        cache.onChart = false;
    }
    PowerballPick pick;
    // The chart ends with the Powerball frequency, as the two statistics leave it.
    pick.showFrequency = !cache.onChart;
    cache.onChart = true;
    pick.powerball = cache.chooser.choose(settings.powerballMode, settings.powerballNotRecent,
                                          settings.powerballRecentDraws, rng);
    return pick;
}

namespace {

// One computation: the inputs, what it found so far and where it reports.
class TicketSearch {
  public:
    TicketSearch(const ComputationInput& input, ComputationCaches& caches, RandomGenerator& rng,
                 ComputationEvents& events)
        : input_(input), caches_(caches), rng_(rng), events_(events), messages_(*input.messages),
          settings_(input.settings), filterEnd_(input.filterEnd) {
        result_.runLimit = input.runLimit;
    }

    ComputationResult run() {
        pool_ = buildSelectionPool(settings_, input_.recent, messages_, poolCallbacks());
        if (settings_.showNumberList && !events_.numberList(pool_)) {
            result_.declined = true;
            return result_;
        }
        events_.searchStarting();
        poolUsable_ = pool_.distinctNumbers() >= 5;
        caches_.powerball.onChart = false;
        for (int r = 1; r <= TicketRows; ++r) {
            const auto index = static_cast<std::size_t>(r - 1);
            CandidateRow row;
            int extra = 0;
            const bool locked = input_.locked[index].has_value();
            if (locked) {
                row.numbers = input_.locked[index]->numbers;
                row.powerball = input_.locked[index]->powerball;
                extra = input_.locked[index]->extra;
            } else {
                row = searchRow(r);
            }
            result_.rows[index] = row;
            result_.extras[index] = extra;
            events_.rowFinished(r, row, extra, locked);
            earlier_[index] = row.numbers;
            events_.idle(runs_);
        }
        result_.runs = runs_;
        return result_;
    }

  private:
    // The statistics the pool is built from, run over the chosen window.
    PoolCallbacks poolCallbacks() {
        PoolCallbacks callbacks;
        callbacks.status = [this](const std::string& text) { events_.status(text); };
        callbacks.statistic = [this](PoolStatistic which) {
            const auto& window = input_.window;
            StatResult result;
            std::optional<std::array<std::uint8_t, 8>> lastCounted;
            ComputationStatistic shown = ComputationStatistic::Distribution;
            bool keepsEnd = true;
            switch (which) {
            case PoolStatistic::Pairs:
            case PoolStatistic::Triples:
            case PoolStatistic::Quadruples: {
                const GroupKind kind = which == PoolStatistic::Pairs     ? GroupKind::Pairs
                                       : which == PoolStatistic::Triples ? GroupKind::Triples
                                                                         : GroupKind::Quadruples;
                GroupStatResult group =
                    groupStatistic(kind, *input_.draws, window.start, window.end, messages_);
                lastCounted = group.LastCountedNumbers;
                result = std::move(group);
                shown = which == PoolStatistic::Pairs     ? ComputationStatistic::Pairs
                        : which == PoolStatistic::Triples ? ComputationStatistic::Triples
                                                          : ComputationStatistic::Quadruples;
                keepsEnd = which != PoolStatistic::Pairs;
                break;
            }
            case PoolStatistic::Distribution:
                result =
                    caches_.carried.numberDistribution(input_.draws, window.start, window.end, messages_);
                break;
            case PoolStatistic::Overdue:
                result = caches_.carried.overdueNumbers(input_.draws, window.start, window.end, messages_);
                shown = ComputationStatistic::Overdue;
                break;
            }
            events_.statistic(shown, result, window, lastCounted);
            result_.startLeft = window.start;
            if (keepsEnd) result_.endLeft = filterEnd_ = window.end;
            std::vector<double> values;
            values.reserve(result.Bars.size());
            for (const auto& bar : result.Bars)
                values.push_back(bar.Y);
            return values;
        };
        return callbacks;
    }

    CandidateRow searchRow(int row) {
        const std::int32_t limit = input_.runLimit;
        const bool searched = row == 1 || (runs_ < limit && row - 1 < input_.rowsToCompute);
        const int every = std::max(1, events_.idleEvery());
        bool complete = false;
        CandidateRow candidate;
        while (searched && !complete && runs_ < limit) {
            if (events_.stopRequested()) break;
            // The settings are read again whenever the user may have changed them, or the search did.
            bool reread = runs_ % every == 0 && events_.idle(runs_);
            if (events_.stopRequested()) break;
            ++runs_;
            reread = relax(row) || reread;
            if (reread)
                if (auto current = events_.currentSettings()) settings_ = *current;
            if (!poolUsable_) {
                // Fewer than five different numbers can never make a row: as if the limit were reached.
                runs_ = limit;
                break;
            }
            const auto drawn = drawCandidate();
            if (!drawn) break; // a candidate without its Powerball is never a row
            candidate = *drawn;
            events_.candidate(row, candidate, runs_);
            const RowFilterContext context{
                std::span<const std::array<int, 5>>(earlier_.data(), static_cast<std::size_t>(row - 1)),
                {input_.recent[0].numbers, input_.recent[1].numbers, input_.recent[2].numbers},
                *input_.history,
                input_.window.start,
                filterEnd_};
            complete = passesRowFilters(candidate, context, settings_) && notTooPopular(candidate);
        }
        if (runs_ >= limit) complete = false;
        if (!complete) candidate = CandidateRow{};
        std::sort(candidate.numbers.begin(), candidate.numbers.end());
        return candidate;
    }

    // The popularity limit the search keeps now: the caller's, else the settings' when they ask for one.
    double popularityLimit() const {
        if (input_.popularityLimit > 0) return input_.popularityLimit;
        return settings_.avoidPopular ? settings_.popularityLimit : 0.0;
    }

    // Off, nothing is computed (and no random number drawn), so a ticket stays what it was.
    bool notTooPopular(const CandidateRow& candidate) const {
        const double limit = popularityLimit();
        if (limit <= 0) return true;
        const GameRow row{{candidate.numbers.begin(), candidate.numbers.end()}, {candidate.powerball}};
        // The draw of the end date stands for the last draw, which players like to play again.
        const RecentDraw& shown = input_.recent[0];
        GameDraw last;
        last.mainCount = 5;
        last.bonusCount = 1;
        for (std::size_t k = 0; k < 5; ++k)
            last.main[k] = static_cast<std::uint8_t>(std::clamp(shown.numbers[k], 0, 255));
        last.bonus[0] = static_cast<std::uint8_t>(std::clamp(shown.powerball, 0, 255));
        return rowPopularity(originalGame().newestEra(), row, &last) <= limit;
    }

    // True when the run loosened a filter (or reached one of the points where it may).
    bool relax(int row) {
        const std::int32_t limit = input_.runLimit;
        Relaxation relaxation;
        bool changed = false;
        if (runs_ == limit / 2) {
            relaxation.forcePairOff = true;
            changed = true;
        }
        if (row >= 3) {
            if (runs_ == limit - 20000) relaxation.historyHitSize = 6;
            if (runs_ == limit - 10000) {
                relaxation.maxSecondLastDraw = 2;
                if (row != 8) relaxation.maxLastDraw = 1;
            }
            if (runs_ == limit - 5000) {
                if (row != 8) relaxation.maxSecondLastDraw = 3;
                relaxation.maxLastDraw = 2;
            }
            changed = changed || runs_ == limit - 20000 || runs_ == limit - 10000 || runs_ == limit - 5000;
        }
        if (changed) {
            relaxation.applyTo(settings_);
            events_.relaxed(relaxation, runs_);
        }
        return changed;
    }

    // Five different numbers from the pool, then the Powerball by the Powerball rule; none when
    // the computation was stopped in between.
    std::optional<CandidateRow> drawCandidate() {
        // The numbers taken are bits of a set over every entry value; read back, they come ascending.
        const auto size = static_cast<std::int32_t>(pool_.entries.size());
        std::array<std::uint64_t, 4> taken{};
        CandidateRow candidate;
        for (int filled = 0; filled < 5;) {
            const std::uint8_t number = pool_.entries[static_cast<std::size_t>(rng_.Random(size))];
            std::uint64_t& word = taken[number >> 6];
            const std::uint64_t bit = std::uint64_t{1} << (number & 63);
            if ((word & bit) != 0) continue;
            word |= bit;
            candidate.crossSum += number;
            ++filled;
        }
        if (events_.stopRequested()) return std::nullopt;
        std::size_t k = 0;
        for (std::size_t w = 0; w < taken.size(); ++w)
            for (std::uint64_t bits = taken[w]; bits != 0; bits &= bits - 1)
                candidate.numbers[k++] = static_cast<int>(w * 64) + std::countr_zero(bits);
        const PowerballPick pick =
            choosePowerballIn(caches_, input_.draws, input_.window, settings_, messages_, rng_);
        if (pick.showFrequency)
            events_.statistic(ComputationStatistic::PowerballFrequency, caches_.powerball.frequency,
                              input_.window, std::nullopt);
        result_.startLeft = input_.window.start;
        candidate.powerball = pick.powerball;
        return candidate;
    }

    const ComputationInput& input_;
    ComputationCaches& caches_;
    RandomGenerator& rng_;
    ComputationEvents& events_;
    const MessageTable& messages_;
    TGenerationSettings settings_; // the settings as the search uses them now
    double filterEnd_;             // the history filters' end date, as the statistics leave it
    TSelectionPool pool_;
    bool poolUsable_ = false;
    std::int32_t runs_ = 0;
    std::array<std::array<int, 5>, TicketRows> earlier_{}; // the rows finished so far
    ComputationResult result_;
};

} // namespace

ComputationResult computeTicket(const ComputationInput& input, ComputationCaches& caches,
                                RandomGenerator& rng, ComputationEvents& events) {
    return TicketSearch(input, caches, rng, events).run();
}

} // namespace tarvik
