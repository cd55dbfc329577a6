// The long commands of the games other than the original one: the computation, the wheel search
// and the backtest run as the window runs its own analyses.
#include "app/SettingsControls.h"
#include "app/TForm1.h"

namespace tarvik::app {

// Window events processed now and then; the stop asked through the analyses' stop control.
class TForm1::GameCommandEvents final : public GameComputationEvents {
  public:
    explicit GameCommandEvents(TForm1& form) : form_(form) {}
    // Window events are pumped before the stop flag is read, so a click on the stop control made
    // since the last poll is handled and seen in this same poll.
    bool stopRequested() override {
        form_.pumpEvents(false);
        return form_.longCommand_.stopRequested(LongCommand::Analysis);
    }

  private:
    TForm1& form_;
};

GameComputeSettings TForm1::gameComputeSettings() const {
    // UpDown7's value is multiplied by 1000 and UpDown21's value is truncated to an int.
    return {readGenerationSettings(Controls), Controls.value("UpDown8"), Controls.value("UpDown7") * 1000,
            static_cast<int>(Controls.value("UpDown21"))};
}

// The stop button is shown and the pump marked busy before the scope begins. The cleanup undoes
// both when the returned scope ends, so each caller keeps the scope alive for the whole command.
LongCommandScope TForm1::beginGameCommand() {
    Controls.setVisible("BitBtn20", true);
    ports_.pump.setBusy(true);
    return beginLongCommand(LongCommand::Analysis, [this] {
        Controls.setVisible("BitBtn20", false);
        ports_.pump.setBusy(false);
    });
}

GameComputationResult TForm1::GameComputeClick(GameSession& session, std::uint32_t seed) {
    const LongCommandScope command = beginGameCommand();
    GameCommandEvents events(*this);
    GameComputationResult result = session.computeTicket(gameComputeSettings(), seed, events, Messages);
    // Any status other than Complete is reported as an incomplete computation.
    setStatus(1, Messages.Get(result.status == GameComputationStatus::Complete ? Msg::ComputationDone
                                                                               : Msg::ComputationIncomplete));
    return result;
}

GameWheel TForm1::GameWheelClick(GameSession& session, const std::string& numbers, const std::string& bonus,
                                 WheelClass guarantee, std::uint64_t seed) {
    const LongCommandScope command = beginGameCommand();
    GameCommandEvents events(*this);
    WheelOptions search;
    search.seed = seed;
    // Each poll of the wheel search goes through events.stopRequested, and so also pumps the
    // window. The reference capture stays valid because the search ends inside this call.
    search.poll = [&events] { return events.stopRequested(); };
    return session.wheel(numbers, bonus, guarantee, search, Messages);
}

GameReport TForm1::GameBacktestClick(GameSession& session, std::int32_t from, std::uint32_t seed) {
    const LongCommandScope command = beginGameCommand();
    GameCommandEvents events(*this);
    GameReport report = session.backtest(from, seed, gameComputeSettings(), events, Messages);
    // The report is rendered in the current messages and kept as the last report before it is
    // returned.
    analyses.lastReport = report(Messages);
    return report;
}

} // namespace tarvik::app
