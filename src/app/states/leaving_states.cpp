/*
 * Holds the two ways out of a running game: ending the application, and resetting it for another
 * pass through the start-up states. Both depend on their order, since services, screens and
 * managers may still be in use while others close.
 */
#include "app/states/leaving_states.h"

#include "app/flow/game_flow.h"
#include "app/flow/scene_names.h"
#include "engine/loop/loop.h"
#include "engine/scene/scenes.h"
#include "model/designdata/design_data_manager.h"
#include "model/events/bubble_notification_manager.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_manager.h"
#include "model/game/restart_manager.h"
#include "model/store/services/vanto_services_manager.h"
#include "view/scene/pool_manager.h"
#include "view/tutorial/ftue_manager.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {

void ExitGameState::Enter() {
    VantoServicesManager& services = VantoServicesManager::Instance();
    // Started first so that it runs while the game closes; the services are destroyed only after
    // the wait below.
    services.StartFlushUnsendEvents();
    // Whatever fails here, the flush that runs meanwhile must be waited for.
    base::CatchAndLog([] { Game().Close(); });
    base::CatchAndLog([] { UI().Close(); });
    services.WaitForUnsendEventsFlush();
    services.Destroy();
    engine::Loop::Quit();
}

void RestartGameState::Enter() {
    if (Game().ftue) {
        Game().ftue->Reset();
    }
    UI().Reset();
    if (Game().bubbleNotification) {
        Game().bubbleNotification->Reset();
    }
    CoroutineManager::Instance().StopAllCoroutines();
    // Started after StopAllCoroutines, which would otherwise stop this one as well.
    CoroutineManager::Instance().StartCoroutine(PaxUIFinishedRestarting());
}

base::Task RestartGameState::PaxUIFinishedRestarting() {
    // The screens that were just closed may use the managers until they are gone.
    co_await base::NextFrame();
    co_await base::NextFrame();

    RestartManager::Instance().Reset();
    Game().Reset();
    Design().Reset();
    // If the main scene is active it is kept, and LoadMainScene then finds it and skips the
    // loading.
    if (engine::Scenes::Active() == START_SCENE) {
        PoolManager::Instance().Clear();
        engine::Scenes::Load(START_SCENE);
    }
    // ServerSelect::NextState sets this to FIRST_PARTY_LOGIN, so a later restart passes over the
    // terms and the server choice.
    GameFlow::Instance().ChangeState(GameFlow::Instance().GameStateToRestart);
}

}  // namespace tidecrown
