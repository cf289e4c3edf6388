#include "model/game/game_manager.h"

#include "base/globals.h"
#include "model/city/buildings_manager.h"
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
#include "model/events/fp_achievements_manager.h"
#include "model/events/game_event_manager.h"
#include "model/events/gift_manager.h"
#include "model/events/quests/misc_quests_manager.h"
#include "model/events/quests/quests_manager.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/events/rate_app_manager.h"
#include "model/events/timed_reward_manager.h"
#include "model/game/game_loader_manager.h"
#include "model/game/on_demand_loading_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/pending_response_manager.h"
#include "model/network/online_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/chat/chat_manager.h"
#include "model/social/chat/ejabberd_events_manager.h"
#include "model/social/mail/mailing_manager.h"
#include "model/social/notifications/bubble_notification_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "model/store/online_services_manager.h"
#include "model/store/store_manager.h"
#include "model/tracking/tracking_manager.h"
#include "view/city/camera/camera_manager.h"
#include "view/city/raiders/npc_city_mechanic.h"
#include "view/content/audio_manager.h"
#include "view/input/input_controller.h"
#include "view/rewards/rewards_animation_manager.h"
#include "view/tutorial/ftue_manager.h"

namespace tidecrown {
namespace {

struct CurrentRegistry {
    base::Ref<GameManager> instance;
};

}  // namespace

GameManager& GameManager::Instance() {
    base::Ref<GameManager>& instance = base::Global<CurrentRegistry>().instance;
    if (!instance) {
        // Stored first, so that the managers can reach the registry while they are made.
        instance = base::Make<GameManager>();
        instance->CreateManager(instance->online);
        instance->CreateManager(instance->onlineServices);
        instance->CreateManager(instance->tracking);
    }
    return *instance;
}

template <class Manager>
void GameManager::CreateManager(base::Ref<Manager>& member) {
    member = base::Make<Manager>();
    _managers.emplace_back(member);
}

void GameManager::CreateManagers() {
    CreateManager(inputController);
    CreateManager(timers);
    CreateManager(buildings);
    CreateManager(NPCCityMechanic);
    CreateManager(troops);
    CreateManager(kingdom);
    CreateManager(user);
    CreateManager(research);
    CreateManager(alliance);
    CreateManager(modifiers);
    CreateManager(resources);
    CreateManager(mail);
    CreateManager(consumables);
    CreateManager(heroes);
    CreateManager(chat);
    CreateManager(ejabberdEvents);
    CreateManager(gameLoader);
    CreateManager(gameEventManager);
    CreateManager(giftManager);
    CreateManager(questsManager);
    CreateManager(miscQuestsManager);
    CreateManager(cargo);
    CreateManager(rewards);
    CreateManager(rewardsAnimations);
    CreateManager(notifications);
    CreateManager(cameraManager);
    CreateManager(craftingMechanic);
    CreateManager(shortcuts);
    CreateManager(statistics);
    CreateManager(bubbleNotification);
    CreateManager(ftue);
    CreateManager(store);
    CreateManager(timedRewards);
    CreateManager(energy);
    CreateManager(audio);
    CreateManager(rateApp);
    CreateManager(pendingResponse);
    CreateManager(achievements);
    CreateManager(OnDemandLoading);
}

void GameManager::Reset() {
    Broadcast(&BaseManager::Reset);
    // Only now: a manager's reset may still need the others.
    for (const base::Ref<BaseManager>& manager : _managers) {
        manager->MarkDestroyed();
    }
    MarkDestroyed();
    base::Global<CurrentRegistry>().instance = nullptr;
}

void GameManager::Close() {
    Broadcast(&BaseManager::Close);
}

void GameManager::GameDataLoaded() {
    Broadcast(&BaseManager::GameDataLoaded);
}

void GameManager::Broadcast(void (BaseManager::*operation)()) {
    for (const base::Ref<BaseManager>& manager : _managers) {
        (*manager.*operation)();
    }
}

}  // namespace tidecrown
