#pragma once

#include <vector>

#include "base/ref.h"

namespace tidecrown {

class AllianceManager;
class AudioManager;
class BaseManager;
class BubbleNotificationManager;
class BuildingsManager;
class CameraManager;
class ChatManager;
class CityFightsManager;
class CityRaiders;
class ConsumableManager;
class CraftingManager;
class EjabberdEventsManager;
class EnergyManager;
class FPAchievementsManager;
class FTUEManager;
class GameEventManager;
class GameLoaderManager;
class GiftManager;
class HeroesManager;
class InputController;
class KingdomManager;
class KingdomScene;
class MailingManager;
class MiscQuestsManager;
class ModifiersManager;
class NotificationManager;
class OnDemandLoadingManager;
class OnlineManager;
class OnlineServicesManager;
class PendingResponseManager;
class QuestsManager;
class RateAppManager;
class ResearchManager;
class ResourcesManager;
class RewardsAnimationManager;
class RewardsManager;
class ShortcutsManager;
class StatisticsManager;
class StoreManager;
class TimedQuestsManager;
class TimedRewardManager;
class TimersManager;
class TrackingManager;
class TroopsManager;
class TutorialState;
class UserManager;
class GameManager;

/// Which managers the program has and the order in which they are made, told to the registry once before the first
/// `Game()`. A manager's constructor may reach any made before it.
struct ManagerRecipe {
    /// The managers that come with the registry.
    void (*makeFirst)(GameManager& game) = nullptr;
    /// The others, after the login.
    void (*makeRest)(GameManager& game) = nullptr;
};

/// The registry of all managers. `online`, `onlineServices` and `tracking` come with it; the others
/// are null until `CreateManagers`, after the login.
class GameManager final : public base::Object {
public:
    /// Makes a registry when there is none.
    static GameManager& Instance();
    static void UseRecipe(const ManagerRecipe& recipe);

    /// Makes a manager and appends it to those that are reset, closed and told of the game data in turn.
    template <class Manager>
    void Make(base::Ref<Manager>& member) {
        member = base::Make<Manager>();
        _managers.emplace_back(member);
    }

    void CreateManagers();
    /// Resets every manager and forgets the registry.
    void Reset();
    void Close();
    void GameDataLoaded();

    /// In creation order.
    [[nodiscard]] const std::vector<base::Ref<BaseManager>>& Managers() const { return _managers; }

    base::Ref<BuildingsManager> buildings;
    base::Ref<CityRaiders> cityRaiders;
    base::Ref<CityFightsManager> cityFights;
    base::Ref<TroopsManager> troops;
    base::Ref<KingdomManager> kingdom;
    base::Ref<KingdomScene> kingdomScene;
    base::Ref<TimersManager> timers;
    base::Ref<ResearchManager> research;
    base::Ref<ChatManager> chat;
    base::Ref<EjabberdEventsManager> ejabberdEvents;
    base::Ref<AllianceManager> alliance;
    base::Ref<ResourcesManager> resources;
    base::Ref<OnlineManager> online;
    base::Ref<MailingManager> mail;
    base::Ref<GameLoaderManager> gameLoader;
    base::Ref<UserManager> user;
    base::Ref<ConsumableManager> consumables;
    base::Ref<NotificationManager> notifications;
    base::Ref<OnlineServicesManager> onlineServices;
    base::Ref<GameEventManager> gameEventManager;
    base::Ref<GiftManager> giftManager;
    base::Ref<QuestsManager> questsManager;
    base::Ref<MiscQuestsManager> miscQuestsManager;
    base::Ref<TimedQuestsManager> cargo;
    base::Ref<InputController> inputController;
    base::Ref<CameraManager> cameraManager;
    base::Ref<CraftingManager> craftingMechanic;
    base::Ref<ModifiersManager> modifiers;
    base::Ref<RewardsManager> rewards;
    base::Ref<RewardsAnimationManager> rewardsAnimations;
    base::Ref<TrackingManager> tracking;
    base::Ref<HeroesManager> heroes;
    base::Ref<ShortcutsManager> shortcuts;
    base::Ref<StatisticsManager> statistics;
    base::Ref<FTUEManager> ftue;
    /// The tutorial as the rest of the game reads it: `ftue` itself.
    base::Ref<TutorialState> tutorial;
    base::Ref<StoreManager> store;
    base::Ref<TimedRewardManager> timedRewards;
    base::Ref<EnergyManager> energy;
    base::Ref<AudioManager> audio;
    base::Ref<BubbleNotificationManager> bubbleNotification;
    base::Ref<RateAppManager> rateApp;
    base::Ref<PendingResponseManager> pendingResponse;
    base::Ref<FPAchievementsManager> achievements;
    base::Ref<OnDemandLoadingManager> OnDemandLoading;

private:
    void Broadcast(void (BaseManager::*operation)());

    std::vector<base::Ref<BaseManager>> _managers;
};

inline GameManager& Game() {
    return GameManager::Instance();
}

}  // namespace tidecrown
