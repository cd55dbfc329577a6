#pragma once

#include "app/Ports.h"

#include <deque>
#include <functional>
#include <iosfwd>
#include <string>

namespace tarvik::app {

// The ports of a run without a display: messages go to the error stream, questions
// are answered Yes, input windows keep their proposed value, nothing is opened or played.
class HeadlessDialogs : public Dialogs {
  public:
    explicit HeadlessDialogs(std::ostream& err) : err_(err) {}
    std::deque<std::string> inputAnswers; // answers to input windows; none: the proposed value
    std::string lastShown;                // the last message or error shown
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    bool askYesNo(const std::string& text, const std::string& caption) override;
    std::string inputQuery(const std::string& caption, const std::string& prompt,
                           const std::string& proposed) override;
    void showAbout(const std::string& text) override;
    ModalResult showNumberSelection(TForm6& form) override;
    bool showDrawEntry(TForm3&) override { return false; }
    bool showScriptDialog(TVKSForm&) override { return false; }
    std::optional<std::string> chooseSaveFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> chooseOpenFile(const FileDialogRequest&) override { return std::nullopt; }
    bool showPrintPreview(const PrintPreviewRequest&) override { return false; }

  private:
    std::ostream& err_;
};

class HeadlessPump : public EventPump {
  public:
    void processEvents() override {}
};

class HeadlessDesktop : public Desktop {
  public:
    bool open(const std::string&) override { return true; } // nothing is shown
    bool startProgram(const std::string&, const std::vector<std::string>&) override { return false; }
    void playSound(const std::string&) override {}
};

class HeadlessClock : public Clock {
  public:
    explicit HeadlessClock(int today) : today_(today) {}
    std::int32_t today() override { return today_; }
    std::uint64_t counter() override;

  private:
    int today_;
};

// For runs without a network: every request fails.
class NoHttp : public HttpClient {
  public:
    HttpResponse get(const HttpRequest&) override {
        return HttpFailure{HttpFailureKind::ConnectionFailed, "no network access"};
    }
};

} // namespace tarvik::app
