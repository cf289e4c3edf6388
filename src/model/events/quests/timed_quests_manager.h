#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "model/designdata/types/loots.h"
#include "model/designdata/types/quest_types.h"
#include "model/events/quests/quest_instance_data.h"
#include "model/game/base_manager.h"
#include "model/network/messages/cargo_quest_item.h"

namespace tidecrown {

class TimerCalv;
struct BuildingInfo;
struct OffloadExtraData;
struct TimedQuestsCollectResponseData;
struct TimedQuestsGetResponseData;

/// The cargo ship's deliveries, the player's and the alliance's: offered, unloading, to collect.
class TimedQuestsManager final : public BaseManager {
public:
    /// By the text of the index.
    using CargoQuests = base::OrderedMap<std::string, base::Ref<CargoQuestInstanceItem>>;

    static constexpr const char* SLOTS = "PROP_CARGO_SLOTS";

    void Init(const TimedQuestsGetResponseData& data);
    void Reset() override;

    /// Offers still waiting are dropped first, since the server may have replaced them; unloading and
    /// collectable cargo keep their entries.
    void InitQuestsLists(const TimedQuestsGetResponseData& data);
    /// Unless the index is listed already. A status or an index that the lists cannot hold is left out.
    void AddQuest(const CargoQuestItem& quest, CargoType type, const std::string& index);
    /// Reloads both lists from the server.
    void GetCurrentQuests();
    /// Asks for a new offer of that type in place of the offers that wait; `onRefreshed` follows the new lists.
    /// The caller checks `IsRefreshPosible` first.
    void RefreshCurrentQuests(CargoType type, const base::Action<>& onRefreshed);
    /// Allowed while a slot is free or an offer waits.
    [[nodiscard]] bool IsRefreshPosible(CargoType type) const;
    /// 1 without a ship; a ship built after login counts.
    [[nodiscard]] int GetSlots() const;
    /// The highest cargo ship, or null.
    [[nodiscard]] base::Ref<BuildingInfo> CargoShip() const;

    [[nodiscard]] bool ThereAreCargoQuests() const { return !addedCargoQuests.empty(); }
    /// Asks for the offer again; cargoes already listed stay as they are.
    void UpdateCargoQuests();
    /// Drops the alliance's offers, as the player's alliance is forgotten.
    void ForgetAllianceQuests() { addedAllianceCargoQuests.clear(); }
    [[nodiscard]] int GetCargoQuestsNumber(CargoType type, CargoState state) const;
    /// The cargo that an unloading timer is about; null for any other timer.
    [[nodiscard]] base::Ref<CargoQuestInstanceItem> GetOffloadedQuestItemFrom(const TimerCalv& timer) const;
    /// The rarity of that cargo, for its banner; none for any other timer.
    [[nodiscard]] std::optional<int> OffloadedRarity(const TimerCalv& timer) const;
    /// `onClaimed` gets the reward, which the caller hands on to the player.
    void ClaimCargoQuest(const base::Ref<CargoQuestInstanceItem>& quest,
                         const base::Action<const Loots&>& onClaimed = {});

    CargoQuests addedCargoQuests;
    CargoQuests addedAllianceCargoQuests;

    base::Event<const TimedQuestsCollectResponseData&> OnCargoCollected;
    base::Event<const OffloadExtraData&> OnOffloadTimerEnded;
    base::Event<> OnOffloadStarted;
    base::Event<> OnChanceTimerRefreshed;
    base::Event<const CargoQuestItem&, QuestStatus, CargoType> OnCargoQuestTrack;
    /// The lists were filled again from the server's offer.
    base::Event<> OnQuestsReceived;
    /// A new offer of one type took the place of the offers that waited.
    base::Event<> OnQuestsRefreshed;

private:
    struct ClaimedTimedQuestInfo {
        base::Ref<CargoQuestInstanceItem> Quest;
        base::Action<const Loots&> ClaimedSuccesfulEvent;
    };

    void OnCargoTimerFinish(const base::Ref<TimerCalv>& timer);
    [[nodiscard]] CargoQuests* ListOf(const TimerCalv& timer);
    [[nodiscard]] CargoQuests* ListOf(CargoType type);
    [[nodiscard]] const CargoQuests* ListOf(CargoType type) const;
    static void DropOffers(CargoQuests& list);
    void AddAll(const base::OrderedMap<std::string, CargoQuestItem>& offer, CargoType type, bool track);
    void AdvanceQuestClaimQueue();
    void OnClaimQuestSuccess(const TimedQuestsCollectResponseData& answer);
    void OnClaimQuestFail(int code);
    void RemoveClaimedQuest(const CargoQuestInstanceItem& quest, const std::string& key);

    std::vector<ClaimedTimedQuestInfo> claimCargoQueue;
    std::optional<ClaimedTimedQuestInfo> curentClaimedCargo;
};

}  // namespace tidecrown
