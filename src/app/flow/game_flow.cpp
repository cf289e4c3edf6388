/*
 * Runs the game as a state machine: OnAwake builds a state for each row of the table, WhenStarted
 * enters the first, and the frame hooks drive whichever is current. Ordinary changes go through
 * ChangeState, which tells listeners of those that succeed; the final one is handed to the machine
 * by QuitGame itself. Restarting and quitting are each guarded by a flag, since requests can come
 * from several places, such as a resume, a crash or the application's own quit.
 */
#include "app/flow/game_flow.h"

#include "app/states/device_setup.h"
#include "app/states/first_party_login.h"
#include "app/states/leaving_states.h"
#include "app/states/load_bundles_state.h"
#include "app/states/loading_states.h"
#include "app/states/login_states.h"
#include "app/states/permission_setup.h"
#include "app/states/play_states.h"
#include "base/globals.h"
#include "engine/loop/loop.h"
#include "model/game/coroutine_manager.h"
#include "model/game/custom_log_handler.h"
#include "model/network/design_loading/download_design_data_state.h"
#include "model/network/login/first_party_account.h"
#include "model/text/lm.h"
#include "view/loading/loading_screen_manager.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using enum GameFlowState;

// Gives the table one function pointer type for all state classes, so the table can be constexpr
// while the states themselves are made later, in OnAwake.
template <class T>
base::Ref<FlowState> MakeState() {
    return base::Make<T>();
}

struct StateRow {
    GameFlowState key;
    base::Ref<FlowState> (*make)();
    float progressMin = 0;
    float progressMax = 1;
};

constexpr StateRow STATES[] = {
    {DEVICE_SETUP, MakeState<DeviceSetup>, 0, 0.01F},
    {PERMISSION_SETUP, MakeState<PermissionSetup>, 0.01F, 0.01F},
    {TERMS_AND_CONDITIONS, MakeState<TermsAndConditions>, 0.01F, 0.02F},
    {SERVER_SELECT, MakeState<ServerSelect>, 0.02F, 0.05F},
    {FIRST_PARTY_LOGIN, MakeState<FirstPartyLogin>, 0.05F, 0.1F},
    {ONLINE_LOGIN, MakeState<OnlineLogin>, 0.1F, 0.2F},
    {LOAD_BUNDLES, MakeState<LoadBundlesState>, 0.2F, 0.4F},
    {DOWNLOAD_DESING_DATA, MakeState<DownloadDesignDataState>, 0.4F, 0.5F},
    {WARMUP_SHADERS, MakeState<WarmUpShaders>, 0.5F, 0.53F},
    {LOAD_MAIN_SCENE, MakeState<LoadMainScene>, 0.53F, 0.7F},
    {LOAD_USER_DATA, MakeState<LoadUserData>, 0.7F, 1},
    {VILLAGE, MakeState<VillageState>},
    {KINGDOM, MakeState<KingdomState>},
    {EXIT_GAME, MakeState<ExitGameState>},
    {RESTART_GAME, MakeState<RestartGameState>},
};

// An empty id makes the English fallback itself the lookup key.
std::string TextOr(std::string_view key, std::string_view fallback) {
    return LM::_(key.empty() ? fallback : key);
}

}  // namespace

GameFlow& GameFlow::Instance() {
    return HasInstance() ? SingleBehaviour::Instance() : base::Global<GameFlow>();
}

void GameFlow::OnAwake() {
    for (const StateRow& row : STATES) {
        base::Ref<FlowState> state = row.make();
        state->GlobalProgressMin = row.progressMin;
        state->GlobalProgressMax = row.progressMax;
        _gameFlowFSM.Add(std::move(state), static_cast<int>(row.key));
    }

    CustomLogHandler::Hook();
    CustomLogHandler::Instance().LogMessageReceived.Add(this, &GameFlow::OnApplicationCrash);

    FirstPartyAccount::ProgressionDeleted().Add(this, &GameFlow::StartNextGameInTheCity);

    engine::LoopEvents& application = engine::Loop::Events();
    application.OnPause.Add(this, &GameFlow::OnApplicationPause);
    application.OnFocus.Add(this, &GameFlow::OnApplicationFocus);
    application.OnQuit.Add(this, &GameFlow::QuitGame);
}

void GameFlow::WhenStarted() {
    LoadingScreenManager::Instance().Init();
    ChangeState(DEVICE_SETUP);
}

void GameFlow::EachFrame() {
    _gameFlowFSM.Update();
    onUpdate.Raise(base::Clock::DeltaTime());
}

void GameFlow::AfterFrame() {
    _gameFlowFSM.AfterFrameUpdate();
}

bool GameFlow::ChangeState(GameFlowState state) {
    // A crash quits from the middle of a state's work, and what is left of that work may still hand over.
    if (_gameExiting) {
        return false;
    }
    // Logged before the change, while CurrentState still names the state being left; a change that
    // the machine then refuses is logged too.
    base::Log::Info("<color=aqua>[GameFlow] state change:</color> {} >> {}", base::EnumName(CurrentState()),
                    base::EnumName(state));
    if (!_gameFlowFSM.ChangeState(static_cast<int>(state))) {
        return false;
    }
    OnStateChangeEvent.Raise(state);
    return true;
}

void GameFlow::ChangeGameState() {
    if (IsInPlayingState()) {
        ChangeState(CurrentState() == VILLAGE ? KINGDOM : VILLAGE);
    }
}

void GameFlow::StartNextGameInTheCity() {
    GameStateToLoad = VILLAGE;
}

// Refuses while a restart is already under way, so a resume behind the restart popup does not
// begin a second one. It also refuses when there is no state or the state itself objects.
bool GameFlow::CanRestart() const {
    const base::Ref<FlowState>& state = _gameFlowFSM.CurrentState();
    return !_gameExiting && !IsRestarting() && state && state->CanRestart();
}

void GameFlow::RestartGame(bool showPopup, std::string_view titleTextId, std::string_view messageTextId,
                           std::string_view labelTextId) {
    if (!CanRestart()) {
        return;
    }
    PaxUIManager::SetUiInteractionEnabled(true);
    _restarting = true;
    base::Log::Info("[GameFlow] RestartGame ");
    // Loading after the restart is then aimed at the same play state, so a restart from KINGDOM
    // leads back to KINGDOM. Outside play the earlier choice stands.
    if (IsInPlayingState()) {
        GameStateToLoad = CurrentState();
    }
    LoadingScreenManager::Instance().ShowRestartScreen();
    applicationRestartEvent.Raise();

    if (showPopup) {
        PaxUIManager::ShowMessage(TextOr(titleTextId, "Connection lost"),
                                  TextOr(messageTextId, "Please restart the game"), TextOr(labelTextId, "Restart"),
                                  base::Bind(this, &GameFlow::StartRestart));
    } else {
        StartRestart();
    }
}

void GameFlow::StartRestart() {
    CoroutineManager::Instance().StartCoroutine(RestartCorutine());
}

base::Task GameFlow::RestartCorutine() {
    // The request may come from inside a state's own update; waiting a frame lets that work return
    // before the machine leaves the state.
    co_await base::NextFrame();
    ChangeState(RESTART_GAME);
    // Once RESTART_GAME is entered, the current state itself makes IsRestarting true, so the flag
    // can be dropped without a gap.
    _restarting = false;
}

bool GameFlow::IsRestarting() const {
    return _restarting || CurrentState() == RESTART_GAME;
}

void GameFlow::OnApplicationPause(bool paused) {
    base::Log::Info("[GameFlow] OnApplicationPause {}", paused ? "True" : "False");
    applicationPauseEvent.Raise(paused);
    if (!paused) {
        RestartGame(false);
    }
}

void GameFlow::OnApplicationFocus(bool hasFocus) {
    base::Log::Info("[GameFlow] OnApplicationFocus {}", hasFocus ? "True" : "False");
    applicationFocusChangeEvent.Raise(hasFocus);
}

void GameFlow::QuitGame() {
    // The flag is set before anything else: a second call, such as the application's quit event
    // after a crash, returns here, and ChangeState refuses further moves.
    if (std::exchange(_gameExiting, true)) {
        return;
    }
    base::Log::Info("[GameFlow] OnApplicationQuit ");
    // This also runs after a crash, when anything may fail; no step may keep the next from saving.
    base::CatchAndLog([] { LoadingScreenManager::Instance().ShowRestartScreen(); });
    base::CatchAndLog([this] { applicationQuitEvent.Raise(); });
    if (HasInstance()) {
        // Goes to the machine directly, since ChangeState already refuses by now.
        base::CatchAndLog([this] { _gameFlowFSM.ChangeState(static_cast<int>(EXIT_GAME)); });
    }
}

void GameFlow::OnApplicationCrash(const std::string& condition, const std::string& stackTrace, base::LogType type) {
    if (!IsCrash(type)) {
        return;
    }
    // Asked for before the listeners run, so the request and its exit status stand even if a
    // listener throws.
    engine::Loop::Quit(CRASH_EXIT_STATUS);
    try {
        applicationCrashEvent.Raise(condition, stackTrace, type);
    } catch (const std::exception& exception) {
        // Logged as a warning, because an error would itself count as a crash and lead back into
        // this handler.
        base::Log::Warning("<color=red> Error in crash handling </color> exeception = {} stack = {}</color>",
                           exception.what(), base::StackTrace());
    }
    QuitGame();
}

GameFlowState GameFlow::CurrentState() const {
    return static_cast<GameFlowState>(_gameFlowFSM.CurrentStateKey());
}

GameFlowState GameFlow::LastState() const {
    return static_cast<GameFlowState>(_gameFlowFSM.OldStateKey());
}

// Falls back to the state's class name when the state gives no details; the result is empty
// without a state.
std::string GameFlow::CurrentStateStatus() const {
    const FlowState* state = _gameFlowFSM.CurrentState().Get();
    if (!state) {
        return {};
    }
    const std::string details = state->StateDetails();
    return details.empty() ? "Loading " + base::ClassName(typeid(*state)) : details;
}

float GameFlow::CurrentStateProgress() const {
    return _gameFlowFSM.CurrentState() ? _gameFlowFSM.CurrentState()->Progress() : 0;
}

int GameFlow::LoadingProgress() const {
    return _gameFlowFSM.CurrentState() ? _gameFlowFSM.CurrentState()->GlobalProgress() : 0;
}

}  // namespace tidecrown
