#pragma once

#include <string>
#include <string_view>

#include "engine/scene/single_behaviour.h"
#include "model/game/flow_state.h"
#include "model/game/game_flow.h"

namespace tidecrown {

/// Walks the game from device set-up to play, hears the application's life-cycle, and holds the two
/// ways out of play: the restart and the quit.
class GameFlow final : public engine::SingleBehaviour<GameFlow>, public IGameFlow {
public:
    static constexpr int CRASH_EXIT_STATUS = 1;

    /// Without a start scene this is an idle flow: it is in no state and refuses restarts.
    static GameFlow& Instance();

    bool ChangeState(GameFlowState state) override;
    void ChangeGameState() override;

    void RestartGame(bool showPopup, std::string_view titleTextId = {}, std::string_view messageTextId = {},
                     std::string_view labelTextId = {}) override;
    [[nodiscard]] bool IsRestarting() const override;

    void QuitGame() override;
    [[nodiscard]] bool IsExiting() const override { return _gameExiting; }
    /// Ends the game in order for an error or an exception, and ignores any other message.
    void OnApplicationCrash(const std::string& condition, const std::string& stackTrace, base::LogType type);

    [[nodiscard]] GameFlowState CurrentState() const override;
    [[nodiscard]] GameFlowState LastState() const;
    [[nodiscard]] std::string CurrentStateStatus() const override;
    [[nodiscard]] float CurrentStateProgress() const;
    [[nodiscard]] int LoadingProgress() const override;

    void CreateDebugMenu() {}

    /// The play state that loading ends in.
    GameFlowState GameStateToLoad = GameFlowState::VILLAGE;
    /// Where a restart takes up the start-up states.
    GameFlowState GameStateToRestart = GameFlowState::SERVER_SELECT;

private:
    void OnAwake() override;
    void WhenStarted() override;
    void EachFrame() override;
    void AfterFrame() override;

    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool hasFocus);
    void StartNextGameInTheCity();
    [[nodiscard]] bool CanRestart() const;
    void StartRestart();
    base::Task RestartCorutine();

    StateMachine<FlowState> _gameFlowFSM;
    bool _gameExiting = false;
    bool _restarting = false;  // from the accepted request until `RESTART_GAME` is entered
};

}  // namespace tidecrown
