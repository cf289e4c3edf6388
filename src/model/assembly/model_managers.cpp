/*
 * Builds the game's managers in a fixed order and then connects their events.
 * MakeFirstModelManagers has to run first, since the wiring uses game.tracking, which is made
 * there. MakeModelManagers makes the rest, calling the program's own functions at the given places
 * in between, and wires at the very end, when both sides of each connection exist. A new manager
 * belongs after those that its constructor uses.
 */
#include "model/assembly/model_managers.h"

#include "model/city/buildings_manager.h"
#include "model/city/city_raiders.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/economy_state_changes.h"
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
#include "model/game/tutorial_state.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/pending_response_manager.h"
#include "model/network/online_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/chat/chat_manager.h"
#include "model/social/chat/ejabberd_events_manager.h"
#include "model/social/mail/mailing_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "model/store/online_services_manager.h"
#include "model/store/store_manager.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {
namespace {

void MakeAt(ManagerPlaces::Make place, GameManager& game) {
    if (place) {
        place(game);
    }
}

/// Listeners that a manager may not set up itself, as it may not name the manager whose event it hears.
void WireListeners(GameManager& game) {
    // The kingdom manager is made before the alliance manager, so its constructor could not reach
    // it; it gets the reference here.
    game.kingdom->SetAlliance(game.alliance);
    game.alliance->OnAllianceDataReset.Add(game.cargo.Get(), &TimedQuestsManager::ForgetAllianceQuests);
    game.alliance->OnPlayersAllianceChanged.Add(game.cargo.Get(), &TimedQuestsManager::UpdateCargoQuests);
    // Mail has two report events: this one feeds the analytics, while onReportAdded below feeds
    // the resources and the statistics.
    game.mail->onReportFiled.Add(game.tracking.Get(), &TrackingManager::OnReportAdded);
    game.gameEventManager->OnGameEventInit.Add(game.tracking.Get(), &TrackingManager::OnEventStart);
    game.rateApp->OnRateAppAnswered.Add(game.tracking.Get(), &TrackingManager::OnRateApp);
    // Here tracking is the source, not the hearer. It is among the first managers made and
    // achievements among the last, so the two can only be joined once both stand.
    game.tracking->OnInstantTroopsEvent.Add(game.achievements.Get(), &FPAchievementsManager::OnInstantTroopsEvent);
    // The notifications ask for a rarity through this function instead of naming the cargo
    // manager. The weak reference keeps the function from owning that manager; once it is gone,
    // the answer is nullopt.
    game.notifications->SetCargoRarity(
        [cargo = base::Weak<TimedQuestsManager>(game.cargo.Get())](const TimerCalv& timer) {
            return cargo ? cargo->OffloadedRarity(timer) : std::nullopt;
        });
    game.craftingMechanic->onCraftedAtOnce.Add(game.notifications.Get(), &NotificationManager::AnnounceCraftedAtOnce);
    game.resources->onHardCurrencySpent.Add(game.tracking.Get(), &TrackingManager::OnHardCurrencySpent);
    game.heroes->onLevelGained.Add(game.tracking.Get(), &TrackingManager::OnHeroLevelGained);
    game.heroes->onSupportHeroChanged.Add(game.tracking.Get(), &TrackingManager::SendSupportHeroEvent);
    game.mail->onReportAdded.Add(game.resources.Get(), &ResourcesManager::OnReportAdded);
    game.mail->onReportAdded.Add(game.statistics.Get(), &StatisticsManager::UpdateStatisticFromReport);
    game.statistics->onPowerAdded.Add(game.alliance.Get(), &AllianceManager::AddPlayersPower);
}

}  // namespace

void MakeFirstModelManagers(GameManager& game) {
    game.Make(game.online);
    // Handed over before the next manager is made; the connection owns the object from here on.
    game.online->SetStateChanges(std::make_unique<EconomyStateChanges>());
    game.Make(game.onlineServices);
    game.Make(game.tracking);
}

void MakeModelManagers(GameManager& game, const ManagerPlaces& places) {
    // Runs before the timers but after the three managers of MakeFirstModelManagers, so the
    // function given may already use those.
    MakeAt(places.first, game);
    game.Make(game.timers);
    game.Make(game.buildings);
    game.Make(game.cityRaiders);
    MakeAt(places.afterCityRaiders, game);
    game.Make(game.troops);
    game.Make(game.kingdom);
    MakeAt(places.afterKingdom, game);
    game.Make(game.user);
    game.Make(game.research);
    game.Make(game.alliance);
    game.Make(game.modifiers);
    game.Make(game.resources);
    game.Make(game.mail);
    game.Make(game.consumables);
    game.Make(game.heroes);
    game.Make(game.chat);
    game.Make(game.ejabberdEvents);
    game.Make(game.gameLoader);
    game.Make(game.gameEventManager);
    game.Make(game.giftManager);
    game.Make(game.questsManager);
    MakeAt(places.afterQuests, game);
    game.Make(game.miscQuestsManager);
    game.Make(game.cargo);
    game.Make(game.rewards);
    MakeAt(places.afterRewards, game);
    game.Make(game.notifications);
    MakeAt(places.afterNotifications, game);
    game.Make(game.craftingMechanic);
    game.Make(game.shortcuts);
    game.Make(game.statistics);
    game.Make(game.bubbleNotification);
    // The one place that replaces a manager of the model instead of adding to them. The function
    // given must fill game.tutorial itself, since the plain state is made only in the other
    // branch.
    if (places.tutorial) {
        places.tutorial(game);
    } else {
        game.Make(game.tutorial);
    }
    game.Make(game.store);
    game.Make(game.timedRewards);
    game.Make(game.energy);
    MakeAt(places.afterEnergy, game);
    game.Make(game.rateApp);
    game.Make(game.pendingResponse);
    game.Make(game.achievements);
    MakeAt(places.last, game);
    // Has to stay behind every Make: it dereferences managers down to game.achievements, made just
    // above, and an earlier call would meet references that are still empty.
    WireListeners(game);
}

}  // namespace tidecrown
