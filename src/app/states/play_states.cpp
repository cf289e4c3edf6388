/*
 * Runs the playing part of the game, in which the city and the sea map share one per-frame update
 * and differ in the scene they open and close. Entering either state first does the common work,
 * which frees memory and, straight after loading, starts the input delay and the timing of the
 * first frame. Each frame then updates the UI, the managers and the input delay in that order, and
 * the sea map updates its scene last. The managers are reached through the shared game object
 * without null checks, so they must exist before the first update.
 */
#include "app/states/play_states.h"

#include "app/flow/game_flow.h"
#include "base/clock.h"
#include "base/globals.h"
#include "base/json/stream.h"
#include "base/log.h"
#include "engine/loop/loop.h"
#include "model/economy/energy_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/statistics_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/events/game_event_manager.h"
#include "model/events/quests/quests_manager.h"
#include "model/events/timed_reward_manager.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_manager.h"
#include "model/network/online_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/chat/chat_manager.h"
#include "model/social/chat/ejabberd_events_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "model/store/online_services_manager.h"
#include "model/tracking/tracking_manager.h"
#include "view/city/city_controller.h"
#include "view/city/raiders/city_fights_manager.h"
#include "view/input/input_controller.h"
#include "view/input/interaction_delay.h"
#include "view/kingdom/kingdom_scene.h"
#include "view/loading/start_pictures.h"
#include "view/rewards/rewards_animation_manager.h"
#include "view/scene/camera_manager.h"
#include "view/ui/layout/shared_pages.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

// The calls run in the order written. Timers move first, and the troops' upkeep for this same
// deltaTime is worked out before the resources update that receives it.
void UpdateManagers(GameManager& game, float deltaTime) {
    game.timers->Update(deltaTime);
    game.resources->Update(deltaTime, game.troops->Upkeep(deltaTime));
    game.chat->Update(deltaTime);
    game.ejabberdEvents->Update(deltaTime);
    game.online->Update();
    game.alliance->Update();
    game.notifications->Update(deltaTime);
    game.tracking->Update(deltaTime);
    // The event manager is ticked only while active; in its other states this loop leaves it
    // alone.
    if (game.gameEventManager->state == GameEventManagerState::Active) {
        game.gameEventManager->UpdateActiveState(deltaTime);
    }
    game.questsManager->Update(deltaTime);
    game.timedRewards->Update();
    game.energy->Update(deltaTime);
    game.inputController->OnUpdate(deltaTime);
    game.cityFights->Update(deltaTime);
    game.onlineServices->Update();
    game.statistics->Update(deltaTime);
    game.cameraManager->Update(deltaTime);
    game.rewardsAnimations->OnUpdate(deltaTime);
}

/// How long a start takes to show the game, for whoever measures it.
base::Task LogFirstDrawnFrame(GameFlowState state) {
    // Everything below waits until the frame has ended, so the logged time includes that frame and
    // the work after the log line does not add to it. The state comes in as a value, so the log
    // names the state that was entered even if the flow has since moved on.
    co_await base::EndOfFrame();
    base::Log::Info("[GameFlow] {} first drawn {:.3f} s after start", base::EnumName(state), base::Clock::RealTime());
    StartPictures::Remember();
    SharedPages::PrepareAhead();
}

}  // namespace

void GameState::Enter() {
    // True only when coming from loading. Switching between city and sea skips this block, so it
    // neither blocks input again nor logs a second start.
    if (GameFlow::Instance().LastState() == GameFlowState::LOAD_USER_DATA) {
        InteractionDelay::Start(INTERRACTION_DELAY);
        CoroutineManager::Instance().StartCoroutine(LogFirstDrawnFrame(GameFlow::Instance().CurrentState()));
    }
    // The city and the sea are never shown together, and each holds tens of megabytes of pictures.
    if (engine::Loop::Exists()) {
        engine::Loop::Current().ReleaseUndrawnPictures();
    }
    // The start read the design data's tables here, megabytes that nothing on this thread reads again.
    base::json::Document::LetGoOfSpareParsers();
}

void GameState::UpdateState(float deltaTime) {
    // The UI goes before the managers, so it shows what they held at the end of the previous
    // frame, and changes it makes are seen by them in this one.
    UI().Update();
    UpdateManagers(Game(), deltaTime);
    InteractionDelay::CountDown(deltaTime);
}

void VillageState::Enter() {
    // The shared part comes first, so pictures no longer drawn are released before the city is
    // entered.
    GameState::Enter();
    CityController::Instance()->EnterCity();
}

void VillageState::Exit() {
    CityController::Instance()->LeaveCity();
}

void KingdomState::Enter() {
    GameState::Enter();
    Game().kingdomScene->EnterKingdom();
}

void KingdomState::UpdateState(float deltaTime) {
    // The scene follows the managers, so it works with the camera and input as already updated for
    // this frame.
    GameState::UpdateState(deltaTime);
    Game().kingdomScene->Update();
}

void KingdomState::Exit() {
    Game().kingdomScene->LeaveKingdom();
}

}  // namespace tidecrown
