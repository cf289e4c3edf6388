/*
 * Wires the game's managers together in two stages. GameManagerRecipe hands out the functions that
 * create them, with the view's managers slotted in between the model's at fixed places.
 * InitManagers then feeds the login response to the managers in a set order and announces that the
 * game data is loaded. Creation must be finished by then, because the Init calls go straight
 * through the pointers in the shared GameManager without checking them.
 */
#include "app/manager_recipe.h"

#include "app/action_handler_table.h"
#include "base/globals.h"
#include "model/assembly/model_managers.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_resolver.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/energy_manager.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/modifiers/modifiers_manager.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/rewards/rewards_manager.h"
#include "model/economy/shortcuts_manager.h"
#include "model/economy/statistics_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/events/bubble_notification_manager.h"
#include "model/events/fp_achievements_manager.h"
#include "model/events/game_event_manager.h"
#include "model/events/gift_manager.h"
#include "model/events/quests/misc_quests_manager.h"
#include "model/events/quests/quests_manager.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/events/rate_app_manager.h"
#include "model/events/timed_reward_manager.h"
#include "model/game/game_loader_manager.h"
#include "model/game/game_manager.h"
#include "model/game/player_record.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/network/messages/login_messages.h"
#include "model/network/online_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/chat/chat_manager.h"
#include "model/social/chat/ejabberd_events_manager.h"
#include "model/social/mail/mailing_manager.h"
#include "model/store/store_manager.h"
#include "model/tracking/tracking_manager.h"
#include "view/audio/audio_manager.h"
#include "view/city/city_controller.h"
#include "view/city/raiders/city_fights_manager.h"
#include "view/content/on_demand_loading_manager.h"
#include "view/guidance/quest_guidance.h"
#include "view/input/input_controller.h"
#include "view/kingdom/kingdom_scene.h"
#include "view/rewards/rewards_animation_manager.h"
#include "view/scene/camera_manager.h"
#include "view/tutorial/ftue_manager.h"

namespace tidecrown {
namespace {

// Kept as a global because the listener is a plain function, with no object of its own in which to
// hold the id.
struct SectorSubscription {
    base::ListenerId id = base::ListenerId::None;
};

void ResolveDesignData() {
    DesignDataResolver::Resolve();
    // Unsubscribes itself, so that a later preload does not resolve the data again.
    Game().kingdom->OnSectorPreloaded.Remove(base::Global<SectorSubscription>().id);
}

/// Now, or as soon as the player's map sector has been preloaded.
void ResolveDesignDataOnceTheSectorIsIn(KingdomManager& kingdom) {
    // Checked first, because a sector that is already in may not announce itself again, and the
    // listener would then wait for nothing.
    if (kingdom.IsSectorPreloaded) {
        ResolveDesignData();
    } else {
        base::Global<SectorSubscription>().id = kingdom.OnSectorPreloaded.Add(&ResolveDesignData);
    }
}

void MakeFirst(GameManager& game) {
    // Has to come first: the next line reaches through game.online, which must exist by then.
    MakeFirstModelManagers(game);
    AddActionHandlers(game.online->Handlers());
}

/// The input, the scenes, the screens' cameras, the tutorial and the sound, each beside the model's managers that it
/// follows.
constexpr ManagerPlaces VIEW_MANAGERS{
    .first = [](GameManager& game) { game.Make(game.inputController); },
    .afterCityRaiders = [](GameManager& game) { game.Make(game.cityFights); },
    .afterKingdom = [](GameManager& game) { game.Make(game.kingdomScene); },
    .afterQuests = [](GameManager& game) { game.questsManager->SetGuidance(base::Make<QuestGuidance>()); },
    .afterRewards = [](GameManager& game) { game.Make(game.rewardsAnimations); },
    .afterNotifications = [](GameManager& game) { game.Make(game.cameraManager); },
    .tutorial =
        [](GameManager& game) {
            game.Make(game.ftue);
            // One object under two members: code that reads game.tutorial gets the same manager,
            // and no second one is made.
            game.tutorial = game.ftue;
        },
    .afterEnergy = [](GameManager& game) { game.Make(game.audio); },
    .last = [](GameManager& game) { game.Make(game.OnDemandLoading); },
};

// The view's callbacks run at their places within the model's own sequence, so each finds the
// managers it follows already made. The callback after the quests, for example, can call
// SetGuidance on questsManager because that exists by then.
void MakeRest(GameManager& game) {
    MakeModelManagers(game, VIEW_MANAGERS);
}

void InitPlayer(GameManager& game, const LoginDataResponse& userData) {
    game.shortcuts->Init();
    game.inputController->Init();
    game.user->Init(PlayerLoginOf(userData.user, userData.village));
    game.heroes->Init(userData.heroes.heroes);
    game.chat->Init(userData.chat_server, userData.server_name, userData.user);
    game.ejabberdEvents->Init(userData.notification_server, userData.server_name, userData.user);
    game.alliance->Init();
    game.timedRewards->Init(userData.village.timed_rewards);
}

// Runs after InitPlayer, so these managers can read the user and the heroes, and before
// InitActivities, whose managers can in turn read the buildings, resources and troops.
void InitPossessions(GameManager& game, const LoginDataResponse& userData) {
    CityController::Instance()->Init();
    game.buildings->Init(userData.buildings);
    game.cityFights->Init(userData.NPCCity);
    game.resources->Init(userData.village.resources, userData.heroes.shards, userData.village.protected_resources);
    // The troops and the base power are handed over before Init, so that Init finds them in place.
    game.troops->UpdateTroops(userData.troops);
    game.troops->SetBasePower(userData.village.power);
    game.troops->Init();
    game.research->Init(userData.researches);
    game.consumables->Init(userData.inventoryItems);
    game.rewards->Init();
    game.rewardsAnimations->Init();
    game.craftingMechanic->Init(userData.craftingInventory);
}

void InitActivities(GameManager& game, const LoginDataResponse& userData) {
    game.timers->Init(userData.singleplayer_tasks);
    // The gifts from the login enter through the manager's success handler, in place of an Init
    // call.
    game.giftManager->OnGetAllGiftsSuccess(userData.gifts);
    game.questsManager->Init(userData.questCompleted);
    game.miscQuestsManager->Init();
    game.kingdom->Init(userData.rallies, userData.multiplayer_tasks);
    game.modifiers->UpdateModifiers(userData.modifiersValues, true);
    game.statistics->Init(userData.statistics);
    game.cargo->Init(userData.timedQuests);
    game.store->Init(userData.brackwell_config);
    game.achievements->Init();
    game.mail->Init(userData.reports, userData.inboxMails, userData.outboxMails, userData.savedMails);
    game.gameEventManager->Init(userData.events, userData.eventLaunches);
    game.energy->Init(userData.village.energy);
}

// These take nothing from the login response and run last, when the managers set up before them
// can be read.
void InitObservers(GameManager& game) {
    game.ftue->Init();
    game.bubbleNotification->Init();
    game.tracking->Init();
    game.rateApp->Init();
}

}  // namespace

const ManagerRecipe& GameManagerRecipe() {
    // Static, so the reference handed out stays valid after the call.
    static constexpr ManagerRecipe RECIPE{.makeFirst = MakeFirst, .makeRest = MakeRest};
    return RECIPE;
}

void InitManagers(const LoginDataResponse& userData) {
    // The order matters throughout: a manager's Init may read any that came before it.
    GameManager& game = Game();
    InitPlayer(game, userData);
    InitPossessions(game, userData);
    InitActivities(game, userData);
    InitObservers(game);
    // Left until after the Inits, because it resolves the data at once when the sector is already
    // in.
    ResolveDesignDataOnceTheSectorIsIn(*game.kingdom);

    // If the sector is still on its way, this event and the call after it go out before the design
    // data is resolved, so listeners cannot count on that data yet.
    game.gameLoader->onInitEvent.Raise();
    game.GameDataLoaded();
}

}  // namespace tidecrown
