#pragma once

#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

namespace tarvik::test {

// The Python the test servers run with: the one on the path, else the system's.
inline QString python() {
    const QString onPath = QStandardPaths::findExecutable("python3");
    return onPath.isEmpty() ? QString("/usr/bin/python3") : onPath;
}

} // namespace tarvik::test
