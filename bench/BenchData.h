#pragma once

#include "draws/DrawCsv.h"

#include <fstream>
#include <sstream>

namespace tarvik::bench {

// The real history 1996-2013, read once.
inline const DrawList& realDraws() {
    static const DrawList draws = [] {
        std::ifstream in(TARVIK_TEST_DATA_DIR "/au-powerball-1996-2013.csv");
        std::stringstream text;
        text << in.rdbuf();
        return parseDrawCsv(text.str()).draws;
    }();
    return draws;
}

} // namespace tarvik::bench
