#pragma once

#include <QString>

namespace tarvik::test {

// The mnemonic character of a caption ("&&" is a plain "&"), lower case; empty when none.
inline QString mnemonic(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return caption[i + 1].toLower();
        ++i;
    }
    return {};
}

} // namespace tarvik::test
