#pragma once

#include "draws/DrawCsv.h"
#include "draws/DrawDate.h"
#include "draws/DrawRecord.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace tarvik::test {

// A draw record of a date with its eight number bytes.
inline TDrawRecord draw(CivilDate date, std::array<std::uint8_t, 8> numbers) {
    TDrawRecord r;
    r.Date = serialFromCivil(date);
    r.Numbers = numbers;
    return r;
}

// The real history 1996-2013 (876 draws) of the test data.
inline DrawList realHistory() {
    std::ifstream in(TARVIK_TEST_DATA_DIR "/au-powerball-1996-2013.csv");
    std::stringstream csv;
    csv << in.rdbuf();
    return parseDrawCsv(csv.str()).draws;
}

} // namespace tarvik::test
