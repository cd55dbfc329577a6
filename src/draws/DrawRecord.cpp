/*
 * Converts a draw record to and from its 32-byte stored form, writing the date's bits lowest byte
 * first so that the layout is the same on any byte order, and sorts its main numbers.
 */
#include "draws/DrawRecord.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tarvik {

void TDrawRecord::encode(std::uint8_t* out) const {
    const auto bits = std::bit_cast<std::uint64_t>(Date);
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    std::memcpy(out + 8, Numbers.data(), Numbers.size());
    std::memcpy(out + 16, Reserved.data(), Reserved.size());
}

TDrawRecord TDrawRecord::decode(const std::uint8_t* in) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    TDrawRecord record;
    record.Date = std::bit_cast<double>(bits);
    std::memcpy(record.Numbers.data(), in + 8, record.Numbers.size());
    std::memcpy(record.Reserved.data(), in + 16, record.Reserved.size());
    return record;
}

void sortMainNumbers(TDrawRecord& record) {
    // Only positions 1 to 5 are sorted; the Powerball and the values after it keep their places.
    std::sort(record.Numbers.begin(), record.Numbers.begin() + 5);
}

} // namespace tarvik
