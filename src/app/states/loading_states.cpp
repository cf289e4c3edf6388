/*
 * Takes the game from shader preparation through the switch of scenes to the start of play, each
 * state reporting its own progress. WarmUpShaders works a step per update, while the other two
 * start a coroutine that changes the state when it is done. LoadUserData relies on requests made
 * earlier by OnlineLogin and waits for their results.
 */
#include "app/states/loading_states.h"

#include <algorithm>

#include "app/flow/game_flow.h"
#include "app/flow/scene_names.h"
#include "app/manager_recipe.h"
#include "engine/loop/screen.h"
#include "engine/resources/resources.h"
#include "engine/scene/scenes.h"
#include "model/designdata/design_data_manager.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_manager.h"
#include "model/network/login/login_manager.h"
#include "model/network/online_manager.h"
#include "view/content/game_configuration.h"
#include "view/loading/loading_screen_manager.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {

using engine::Scenes;

void WarmUpShaders::Enter() {
    if (!_gameConfig) {
        _gameConfig = engine::Resources::Require<GameConfiguration>(GameConfiguration::RESOURCE_NAME);
    }
    _variantsCount = _gameConfig->safeShaderVariants.size() + _gameConfig->instancingShaderVariants.size();
    // True if there are no variants, or if an earlier pass has prepared them all, since
    // _currentVariant is not reset.
    if (_currentVariant == _variantsCount) {
        GameFlow::Instance().ChangeState(GameFlowState::LOAD_MAIN_SCENE);
    }
}

// One index runs over both lists, the safe ones first. With 3 safe and 2 instancing variants,
// index 3 is the first instancing one, and the state changes once the index reaches 5.
void WarmUpShaders::UpdateState(float /*deltaTime*/) {
    const size_t safeCount = _gameConfig->safeShaderVariants.size();
    if (_currentVariant < safeCount) {
        _gameConfig->safeShaderVariants[_currentVariant].WarmUp();
    } else {
        _gameConfig->instancingShaderVariants.at(_currentVariant - safeCount).WarmUp();
    }
    if (++_currentVariant >= _variantsCount) {
        GameFlow::Instance().ChangeState(GameFlowState::LOAD_MAIN_SCENE);
    }
}

float WarmUpShaders::Progress() const {
    return _variantsCount == 0 ? 1 : static_cast<float>(_currentVariant) / static_cast<float>(_variantsCount);
}

void LoadMainScene::Enter() {
    // The state object may be entered again after a restart, and Progress must not take the
    // earlier load for this one.
    _sceneIsLoaded = false;
    // A popup that is open by now tells why the login data will not come: it must stay.
    if (!UI().IsPopUpOpen()) {
        UI().Close();
    }
    if (Scenes::Active() == MAIN_SCENE) {
        base::Log::Info("Already in main scene, NOT loading");
        GameFlow::Instance().ChangeState(GameFlowState::LOAD_USER_DATA);
    } else {
        CoroutineManager::Instance().StartCoroutine(LoadSceneCoroutine(MAIN_SCENE));
    }
}

base::Task LoadMainScene::LoadSceneCoroutine(std::string sceneName) {
    const double startTime = base::Clock::Time();
    if (!Scenes::IsLoaded(sceneName)) {
        _async = Scenes::LoadInBackground(sceneName, engine::SceneMode::Additive);
        co_await base::AsSoonAs([this] { return _async->IsDone(); });
    }
    _sceneIsLoaded = true;
    _sceneLoadEndTime = base::Clock::Time();
    // Progress divides by this, so the lower bound prevents a division by zero after an instant
    // load and spreads the second half of the bar over at least a second.
    _sceneLoadDuration = std::max(_sceneLoadEndTime - startTime, 1.0);

    LoadingScreenManager::Instance().ShowLoadingScreen();
    if (Scenes::IsLoaded(START_SCENE)) {
        Scenes::Unload(START_SCENE);
    }
    GameFlow::Instance().ChangeState(GameFlowState::LOAD_USER_DATA);
}

// The first half follows the loader: 0.6 loaded gives 0.3, and from 0.8 on it holds at 0.5. The
// second half follows the clock and takes as long as the load did: 2 seconds after a load of 4
// seconds it stands at 0.75.
float LoadMainScene::Progress() const {
    if (_sceneIsLoaded) {
        const double since = (base::Clock::Time() - _sceneLoadEndTime) / _sceneLoadDuration;
        return 0.5F + 0.5F * static_cast<float>(std::min(since, 1.0));
    }
    const float loaded = _async ? _async->Progress() : 0;
    return loaded < 0.8F ? loaded * 0.5F : 0.5F;
}

void LoadUserData::Enter() {
    _currentPhase = 0;
    // An open popup must stay answerable.
    PaxUIManager::SetUiInteractionEnabled(UI().IsPopUpOpen());
    CoroutineManager::Instance().StartCoroutine(ChangeToVillage());
}

// Each phase passed adds a third to Progress. The data awaited first was requested in
// OnlineLogin::OnLoginComplete.
base::Task LoadUserData::ChangeToVillage() {
    co_await base::Until(
        [] { return LoginManager::HasLoginData() && Game().online->LoginManager().RequestsArehandled(); });
    _currentPhase = 1;

    co_await base::Until([] { return Design().allFilesLoaded || Design().hasFileLoadError; });
    // Checked before anything is filled, so an error wins even if allFilesLoaded is set as well.
    if (Design().hasFileLoadError) {
        GameFlow::Instance().RestartGame(true);
        co_return;
    }
    _currentPhase = 2;
    co_await base::NextFrame();
    if (GameFlow::Instance().IsRestarting()) {
        co_return;  // the loading screen would cover the restart popup for good
    }

    UI().ShowHUD();
    // The HUD has just been shown, so the loading screen is moved back on top to cover it while
    // the managers are filled.
    LoadingScreenManager::Instance().SetAsLastSibling();
    InitManagers(LoginManager::LoginData());
    _currentPhase = 3;
    GameFlow::Instance().ChangeState(GameFlow::Instance().GameStateToLoad);
}

void LoadUserData::Exit() {
    LoadingScreenManager::Instance().CloseLoadingScreen();
    engine::Screen::KeepAwake(false);
}

}  // namespace tidecrown
