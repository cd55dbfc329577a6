#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarvik {

// One stored draw: 32 bytes, little-endian on every platform.
//   0..7   Date: IEEE 754 double, days since 30 December 1899
//   8..15  Numbers, positions 1..8: five main numbers, the sixth-number slot (0),
//          the Powerball, an extra value
//   16..31 Reserved, never interpreted
struct TDrawRecord {
    static constexpr std::size_t Size = 32;
    static constexpr int PowerballPosition = 7;

    double Date = 0.0;
    std::array<std::uint8_t, 8> Numbers{};
    std::array<std::uint8_t, 16> Reserved{};

    // Positions are 1-based, as everywhere in the program.
    std::uint8_t number(int position) const { return Numbers[static_cast<std::size_t>(position - 1)]; }
    void setNumber(int position, std::uint8_t value) {
        Numbers[static_cast<std::size_t>(position - 1)] = value;
    }
    std::uint8_t powerball() const { return number(PowerballPosition); }

    void encode(std::uint8_t* out) const;
    static TDrawRecord decode(const std::uint8_t* in);

    friend bool operator==(const TDrawRecord&, const TDrawRecord&) = default;
};

// Puts the five main numbers (positions 1..5) in ascending order.
void sortMainNumbers(TDrawRecord& record);

} // namespace tarvik
