#pragma once

#include "base/task.h"
#include "model/game/flow_state.h"

namespace tidecrown {

/// The last state of a run: closes the managers and the screens, and ends the application.
class ExitGameState final : public FlowState {
public:
    void Enter() override;
};

/// Takes the game back to a clean, logged-out state and into the start-up states again.
class RestartGameState final : public FlowState {
public:
    void Enter() override;

private:
    static base::Task PaxUIFinishedRestarting();
};

}  // namespace tidecrown
