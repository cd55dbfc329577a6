#pragma once

#include "support/Python.h"
#include "support/TempDir.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvik::test {

// A child process that serves draws as the configuration says and logs every request; `files`
// serves fixed answers by path, `otherDates` the answer for every date not in `answers` (see
// draw_server.py).
class DrawServer {
  public:
    DrawServer(const TempDir& dir, const QJsonObject& answers, const QJsonObject& files = {},
               const QJsonObject& otherDates = {})
        : log_(dir / "requests.jsonl") {
        const auto config = dir / "server.json";
        QFile file(QString::fromStdString(config.string()));
        file.open(QIODevice::WriteOnly);
        QJsonObject settings{{"answers", answers}, {"files", files}};
        if (!otherDates.isEmpty()) settings["default"] = otherDates;
        file.write(QJsonDocument(settings).toJson());
        file.close();
        process_.start(python(),
                       {TARVIK_TEST_SUPPORT_DIR "/draw_server.py", QString::fromStdString(config.string()),
                        QString::fromStdString(log_.string())});
        process_.waitForReadyRead(10000);
        port_ = process_.readLine().trimmed().toInt();
    }
    ~DrawServer() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

    std::vector<QJsonObject> requests() const {
        std::vector<QJsonObject> lines;
        QFile file(QString::fromStdString(log_.string()));
        if (!file.open(QIODevice::ReadOnly)) return lines;
        while (!file.atEnd())
            lines.push_back(QJsonDocument::fromJson(file.readLine()).object());
        return lines;
    }
    // The dates asked for at the draw path, in order.
    std::vector<std::string> dates() const {
        std::vector<std::string> result;
        for (const auto& r : requests())
            if (r["path"].toString() == "/zahlen/powerball.asp" && !r["query"].toString().contains("final"))
                result.push_back(r["query"].toString().toStdString());
        return result;
    }

  private:
    std::filesystem::path log_;
    QProcess process_;
    int port_ = 0;
};

} // namespace tarvik::test
