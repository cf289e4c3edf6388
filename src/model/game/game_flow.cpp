/*
 * Gives the game one access point to its flow, which can be exchanged at run time. Until a flow is
 * set, and again after a reset, callers get an idle one that refuses state changes and only
 * handles quitting.
 */
#include "model/game/game_flow.h"

#include <utility>

#include "base/globals.h"

namespace tidecrown {
namespace {

class IdleFlow final : public IGameFlow {
public:
    [[nodiscard]] GameFlowState CurrentState() const override { return NO_STATE; }
    bool ChangeState(GameFlowState /*state*/) override { return false; }
    void ChangeGameState() override {}
    void RestartGame(bool /*showPopup*/, std::string_view /*titleTextId*/, std::string_view /*messageTextId*/,
                     std::string_view /*labelTextId*/) override {}
    [[nodiscard]] bool IsRestarting() const override { return false; }
    void QuitGame() override {
        // The flag is set before the event is raised, so a listener that quits again does not
        // raise it twice.
        if (!std::exchange(_exiting, true)) {
            applicationQuitEvent.Raise();
        }
    }
    [[nodiscard]] bool IsExiting() const override { return _exiting; }
    [[nodiscard]] std::string CurrentStateStatus() const override { return {}; }
    [[nodiscard]] int LoadingProgress() const override { return 0; }

private:
    // No state has this value.
    static constexpr auto NO_STATE = static_cast<GameFlowState>(-1);

    bool _exiting = false;
};

// Holds a function and not a flow, so that each `Flow()` call asks anew for the current object.
IGameFlow& (*currentFlow)() = nullptr;

}  // namespace

IGameFlow& Flow() {
    return currentFlow ? currentFlow() : base::Global<IdleFlow>();
}

void SetFlow(IGameFlow& (*current)()) {
    currentFlow = current;
    base::AtReset([] { currentFlow = nullptr; });
}

}  // namespace tidecrown
