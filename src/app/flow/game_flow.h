#pragma once

#include <string>
#include <string_view>

#include "app/flow/flow_state.h"
#include "app/flow/game_flow_state.h"
#include "base/event.h"
#include "base/log.h"
#include "model/game/singleton.h"

namespace tidecrown {

/// Walks the game from device set-up to play, hears the application's life-cycle, and holds the two
/// ways out of play: the restart and the quit.
class GameFlow final : public SingleBehaviour<GameFlow> {
public:
    static constexpr int CRASH_EXIT_STATUS = 1;

    /// Without a start scene this is an idle flow: it is in no state and refuses restarts.
    static GameFlow& Instance();

    /// False when that state is current, or the game is quitting.
    bool ChangeState(GameFlowState state);
    /// Between the city and the sea map; nothing in any other state.
    void ChangeGameState();

    /// Logs in anew, after a message when `showPopup` is set. Empty keys give the connection-lost texts.
    /// Does nothing during another restart, or in a state that refuses it.
    void RestartGame(bool showPopup, std::string_view titleTextId = {}, std::string_view messageTextId = {},
                     std::string_view labelTextId = {});
    [[nodiscard]] bool IsRestarting() const;

    void QuitGame();
    /// From the quit on.
    [[nodiscard]] bool IsExiting() const { return _gameExiting; }
    /// Ends the game in order for an error or an exception, and ignores any other message.
    void OnApplicationCrash(const std::string& condition, const std::string& stackTrace, base::LogType type);

    [[nodiscard]] GameFlowState CurrentState() const;
    [[nodiscard]] GameFlowState LastState() const;
    [[nodiscard]] bool IsInPlayingState() const { return IsPlayState(CurrentState()); }
    /// Never, while frames run: a paused application gets none.
    [[nodiscard]] bool ApplicationIsPaused() const { return false; }
    /// The key of the text under the loading bar.
    [[nodiscard]] std::string CurrentStateStatus() const;
    [[nodiscard]] float CurrentStateProgress() const;
    /// From 0 to 100.
    [[nodiscard]] int LoadingProgress() const;

    void CreateDebugMenu() {}

    /// The play state that loading ends in.
    GameFlowState GameStateToLoad = GameFlowState::VILLAGE;
    /// Where a restart takes up the start-up states.
    GameFlowState GameStateToRestart = GameFlowState::SERVER_SELECT;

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
    base::Event<float> onUpdate;

private:
    void OnAwake() override;
    void WhenStarted() override;
    void EachFrame() override;
    void AfterFrame() override;

    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool hasFocus);
    [[nodiscard]] bool CanRestart() const;
    void StartRestart();
    base::Task RestartCorutine();

    StateMachine<FlowState> _gameFlowFSM;
    bool _gameExiting = false;
    bool _restarting = false;  // from the accepted request until `RESTART_GAME` is entered
};

}  // namespace tidecrown
