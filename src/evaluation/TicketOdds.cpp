#include "evaluation/TicketOdds.h"

#include "stats/Binomial.h"
#include "stats/Popcount.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <tuple>
#include <vector>

namespace tarvik {
namespace {

std::uint64_t bitOf(int number) {
    return std::uint64_t{1} << number;
}

// The classes that need the Powerball, by main hits; the others are 5, 4 and 3 without it.
constexpr std::array<std::pair<int, HitClass>, 6> WithPowerball = {{{5, HitClass::FivePB},
                                                                    {4, HitClass::FourPB},
                                                                    {3, HitClass::ThreePB},
                                                                    {2, HitClass::TwoPB},
                                                                    {1, HitClass::OnePB},
                                                                    {0, HitClass::PBOnly}}};
constexpr std::array<std::pair<int, HitClass>, 3> WithoutPowerball = {
    {{5, HitClass::Five}, {4, HitClass::Four}, {3, HitClass::Three}}};

// Exact count over all main draws. A draw's hits depend only on which of the rows' numbers it
// holds: the draws are visited as the sets of at most five of those numbers, each weighted by the
// ways to fill the rest of the draw with numbers no row holds. For each set the rows are grouped by
// their main hits, and the Powerballs of each group decide for how many of the 45 Powerballs some
// row lands in a class.
class ExactCount {
  public:
    explicit ExactCount(std::span<const OddsRow> rows) {
        std::uint64_t used = 0;
        for (const OddsRow& row : rows) {
            std::uint64_t mask = 0;
            for (int n : row.numbers)
                mask |= bitOf(n);
            masks_.push_back(mask);
            powerballs_.push_back(bitOf(row.powerball));
            used |= mask;
        }
        for (int n = 1; n <= 45; ++n)
            if ((used & bitOf(n)) != 0) numbers_.push_back(n);
        const int others = 45 - static_cast<int>(numbers_.size());
        for (int s = 0; s <= 5; ++s)
            weights_[static_cast<std::size_t>(s)] = binomial(others, 5 - s);
    }

    std::array<std::uint64_t, HitClassCount> counts() {
        visit(0, 0, 0);
        return counts_;
    }

  private:
    void visit(std::size_t from, int size, std::uint64_t draw) {
        if (const std::uint64_t weight = weights_[static_cast<std::size_t>(size)]; weight != 0)
            add(draw, weight);
        if (size == 5) return;
        for (std::size_t j = from; j < numbers_.size(); ++j)
            visit(j + 1, size + 1, draw | bitOf(numbers_[j]));
    }

    TARVIK_POPCOUNT_DISPATCH
    void add(std::uint64_t draw, std::uint64_t weight) {
        std::array<std::uint64_t, 6> byHits{};
        for (std::size_t i = 0; i < masks_.size(); ++i)
            byHits[static_cast<std::size_t>(std::popcount(masks_[i] & draw))] |= powerballs_[i];
        for (const auto& [hits, cls] : WithPowerball)
            counts_[static_cast<std::size_t>(cls)] +=
                weight * static_cast<std::uint64_t>(std::popcount(byHits[static_cast<std::size_t>(hits)]));
        for (const auto& [hits, cls] : WithoutPowerball) {
            // Some row misses the Powerball unless every row of the group has the drawn one.
            const int distinct = std::popcount(byHits[static_cast<std::size_t>(hits)]);
            counts_[static_cast<std::size_t>(cls)] += weight * (distinct == 0 ? 0 : distinct == 1 ? 44 : 45);
        }
    }

    std::vector<std::uint64_t> masks_, powerballs_;
    std::vector<int> numbers_; // the numbers some row holds, ascending
    std::array<std::uint64_t, 6> weights_{};
    std::array<std::uint64_t, HitClassCount> counts_{};
};

// One row's outcomes per class: main hits from the hypergeometric count, times 1 or 44 Powerballs.
std::array<std::uint64_t, HitClassCount> oneRowCounts() {
    std::array<std::uint64_t, HitClassCount> counts{};
    const auto mains = [](int hits) { return binomial(5, hits) * binomial(40, 5 - hits); };
    for (const auto& [hits, cls] : WithPowerball)
        counts[static_cast<std::size_t>(cls)] = mains(hits);
    for (const auto& [hits, cls] : WithoutPowerball)
        counts[static_cast<std::size_t>(cls)] = mains(hits) * 44;
    return counts;
}

// Nearest whole number of num/den, halves to the even neighbour.
std::uint64_t roundedQuotient(std::uint64_t num, std::uint64_t den) {
    const std::uint64_t q = num / den;
    const std::uint64_t r = num % den;
    if (2 * r > den || (2 * r == den && q % 2 == 1)) return q + 1;
    return q;
}

} // namespace

const char* hitClassName(HitClass c) {
    static constexpr std::array<const char*, HitClassCount> names = {"5+PB", "5",    "4+PB", "4", "3+PB",
                                                                     "3",    "2+PB", "1+PB", "PB"};
    return names[static_cast<std::size_t>(c)];
}

double ClassOdds::probability() const {
    const double p = static_cast<double>(favourable) / static_cast<double>(total);
    if (independentRows == 0) return p;
    return -std::expm1(static_cast<double>(independentRows) * std::log1p(-p));
}

std::optional<std::uint64_t> ClassOdds::oneIn() const {
    if (favourable == 0) return std::nullopt;
    if (independentRows == 0) return roundedQuotient(total, favourable);
    return static_cast<std::uint64_t>(std::nearbyint(1.0 / probability()));
}

std::string ClassOdds::fraction() const {
    const std::uint64_t g = std::gcd(favourable, total);
    const std::string single =
        favourable == 0 ? "0" : std::to_string(favourable / g) + "/" + std::to_string(total / g);
    if (independentRows == 0 || favourable == 0) return single;
    return "1-(1-" + single + ")^" + std::to_string(independentRows);
}

std::optional<OddsRow> makeOddsRow(const std::array<int, 5>& numbers, int powerball) {
    std::uint64_t mask = 0;
    for (int n : numbers) {
        if (n < 1 || n > 45 || (mask & bitOf(n)) != 0) return std::nullopt;
        mask |= bitOf(n);
    }
    if (powerball < 1 || powerball > 45) return std::nullopt;
    OddsRow row{numbers, powerball};
    std::sort(row.numbers.begin(), row.numbers.end());
    return row;
}

TicketOdds ticketOdds(std::span<const OddsRow> givenRows, std::size_t exactLimit) {
    TicketOdds odds;
    odds.rows = std::max<std::size_t>(givenRows.size(), 1);
    // A row played twice wins nothing more often: identical rows count once.
    std::vector<OddsRow> distinct(givenRows.begin(), givenRows.end());
    for (OddsRow& row : distinct)
        std::sort(row.numbers.begin(), row.numbers.end());
    const auto key = [](const OddsRow& row) { return std::tie(row.numbers, row.powerball); };
    std::sort(distinct.begin(), distinct.end(),
              [&](const OddsRow& a, const OddsRow& b) { return key(a) < key(b); });
    distinct.erase(std::unique(distinct.begin(), distinct.end(),
                               [&](const OddsRow& a, const OddsRow& b) { return key(a) == key(b); }),
                   distinct.end());
    const std::span<const OddsRow> rows(distinct);
    if (rows.size() <= 1) {
        const auto counts = oneRowCounts();
        for (std::size_t k = 0; k < HitClassCount; ++k)
            odds.classes[k].favourable = counts[k];
        return odds;
    }
    if (rows.size() > exactLimit) {
        odds.independent = true;
        const auto counts = oneRowCounts();
        for (std::size_t k = 0; k < HitClassCount; ++k) {
            odds.classes[k].favourable = counts[k];
            odds.classes[k].independentRows = rows.size();
        }
        return odds;
    }
    const auto counts = ExactCount(rows).counts();
    for (std::size_t k = 0; k < HitClassCount; ++k)
        odds.classes[k].favourable = counts[k];
    return odds;
}

} // namespace tarvik
