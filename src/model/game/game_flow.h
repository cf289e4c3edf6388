#pragma once

#include <string>
#include <string_view>

#include "base/event.h"
#include "base/log.h"
#include "model/game/game_flow_state.h"

namespace tidecrown {

/// The game's walk from start-up to play and out again, as the rest of the game sees it: the state, the
/// application's life-cycle, and the requests to restart or to quit.
class IGameFlow {
public:
    virtual ~IGameFlow() = default;

    [[nodiscard]] virtual GameFlowState CurrentState() const = 0;
    [[nodiscard]] bool IsInPlayingState() const { return IsPlayState(CurrentState()); }
    /// False when that state is current, or the game is quitting.
    virtual bool ChangeState(GameFlowState state) = 0;
    /// Between the city and the sea map; nothing in any other state.
    virtual void ChangeGameState() = 0;

    /// Logs in anew, after a message when `showPopup` is set. Empty keys give the connection-lost texts.
    /// Does nothing during another restart, or in a state that refuses it.
    virtual void RestartGame(bool showPopup, std::string_view titleTextId = {}, std::string_view messageTextId = {},
                             std::string_view labelTextId = {}) = 0;
    [[nodiscard]] virtual bool IsRestarting() const = 0;

    virtual void QuitGame() = 0;
    /// From the quit on.
    [[nodiscard]] virtual bool IsExiting() const = 0;
    /// Never, while frames run: a paused application gets none.
    [[nodiscard]] bool ApplicationIsPaused() const { return false; }

    /// The key of the text under the loading bar.
    [[nodiscard]] virtual std::string CurrentStateStatus() const = 0;
    /// From 0 to 100.
    [[nodiscard]] virtual int LoadingProgress() const = 0;

    using StateChangeEvent = base::Event<GameFlowState>;
    /// Raised after the state's `Enter`, so a state that hands over at once is announced after the next.
    StateChangeEvent OnStateChangeEvent;
    base::Event<bool> applicationFocusChangeEvent;
    /// True when paused, false when resumed.
    base::Event<bool> applicationPauseEvent;
    base::Event<> applicationQuitEvent;
    base::Event<> applicationRestartEvent;
    /// Message, stack trace and type.
    base::Event<const std::string&, const std::string&, base::LogType> applicationCrashEvent;
    /// Each frame, with its length in seconds.
    base::Event<float> onUpdate;
};

/// The flow of this run. Without one, a flow that is in no state, refuses every change and restart, and on a
/// quit only tells its listeners.
IGameFlow& Flow();
/// Names the function that gives the flow, for the rest of the run.
void SetFlow(IGameFlow& (*current)());

}  // namespace tidecrown
