#pragma once

#include "app/MemorySettings.h"
#include "app/Ports.h"
#include "app/TForm3.h"
#include "app/TForm6.h"
#include "app/TVKSForm.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tarvik::test {

// Records what the model shows and asks; answers from queues set up by the test.
class FakeDialogs : public app::Dialogs {
  public:
    std::vector<std::string> messages, errors, questions, inputs, abouts;
    std::deque<bool> yesNoAnswers;        // empty: answer Yes
    std::deque<std::string> inputAnswers; // empty: Cancel (the proposed value)
    std::function<void()> onWindowShown;  // runs while a window is "open"

    void showMessage(const std::string& text) override {
        messages.push_back(text);
        shown();
    }
    void showError(const std::string& text) override {
        errors.push_back(text);
        shown();
    }
    bool askYesNo(const std::string& text, const std::string&) override {
        questions.push_back(text);
        shown();
        if (yesNoAnswers.empty()) return true;
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    std::string inputQuery(const std::string&, const std::string& prompt,
                           const std::string& proposed) override {
        inputs.push_back(prompt);
        shown();
        if (inputAnswers.empty()) return proposed;
        std::string answer = inputAnswers.front();
        inputAnswers.pop_front();
        return answer;
    }
    void showAbout(const std::string& text) override {
        abouts.push_back(text);
        shown();
    }
    // The print preview: the pages shown; the answer says whether the user asked for the text file.
    std::vector<app::PrintPreviewRequest> previews;
    bool previewOpensText = false;
    bool showPrintPreview(const app::PrintPreviewRequest& request) override {
        shown();
        previews.push_back(request);
        return previewOpensText;
    }
    // The click-script dialog: the handler plays the user; without one, Cancel.
    std::function<bool(app::TVKSForm&)> onScriptDialog;
    bool showScriptDialog(app::TVKSForm& form) override {
        shown();
        return onScriptDialog ? onScriptDialog(form) : false;
    }
    // The draw-entry dialog: the handler plays the user; without one, Abort.
    std::function<bool(app::TForm3&)> onDrawEntry;
    bool showDrawEntry(app::TForm3& form) override {
        shown();
        return onDrawEntry ? onDrawEntry(form) : false;
    }
    // The number-selection dialog: the test's handler plays the user; without one, Cancel.
    std::function<app::ModalResult(app::TForm6&)> onNumberSelection;
    int numberSelections = 0;
    app::ModalResult showNumberSelection(app::TForm6& form) override {
        ++numberSelections;
        shown();
        return onNumberSelection ? onNumberSelection(form) : app::ModalResult::Cancel;
    }
    std::deque<std::optional<std::string>> fileAnswers; // empty: cancelled
    std::vector<app::FileDialogRequest> fileRequests;
    std::optional<std::string> chooseSaveFile(const app::FileDialogRequest& request) override {
        return file(request);
    }
    std::optional<std::string> chooseOpenFile(const app::FileDialogRequest& request) override {
        return file(request);
    }

  private:
    std::optional<std::string> file(const app::FileDialogRequest& request) {
        fileRequests.push_back(request);
        if (fileAnswers.empty()) return std::nullopt;
        auto answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
    void shown() {
        if (onWindowShown) onWindowShown();
    }
};

class FakePump : public app::EventPump {
  public:
    int calls = 0;
    std::function<void()> onPump;
    void processEvents() override {
        ++calls;
        if (onPump) onPump();
    }
};

class FakeClock : public app::Clock {
  public:
    std::int32_t day = 46000;
    std::uint64_t tick = 12345;
    std::int32_t today() override { return day; }
    std::uint64_t counter() override { return tick; }
};

class FakeDesktop : public app::Desktop {
  public:
    std::vector<std::string> opened, sounds;
    std::vector<std::pair<std::string, std::vector<std::string>>> started;
    bool opens = true; // false: no program is set up for documents
    bool open(const std::string& what) override {
        opened.push_back(what);
        return opens;
    }
    bool startProgram(const std::string& program, const std::vector<std::string>& args) override {
        started.emplace_back(program, args);
        return true;
    }
    void playSound(const std::string& file) override { sounds.push_back(file); }
};

// Answers from a table of URLs; records every request.
class FakeHttp : public app::HttpClient {
  public:
    std::map<std::string, app::HttpResponse> answers;
    std::vector<app::HttpRequest> requests;
    std::function<void(const app::HttpRequest&)> onRequest;
    app::HttpResponse get(const app::HttpRequest& request) override {
        requests.push_back(request);
        if (onRequest) onRequest(request);
        const auto it = answers.find(request.url);
        if (it != answers.end()) return it->second;
        return app::HttpFailure{app::HttpFailureKind::ConnectionFailed, "Connection refused"};
    }
};

// All fakes together, ready to hand to a model.
struct FakePorts {
    FakeDialogs dialogs;
    FakePump pump;
    FakeClock clock;
    FakeDesktop desktop;
    app::MemorySettings settings;
    FakeHttp http;
    app::MemorySettings helperSettings;
    app::Ports ports() { return {dialogs, pump, clock, desktop, settings, http, helperSettings}; }
};

} // namespace tarvik::test
