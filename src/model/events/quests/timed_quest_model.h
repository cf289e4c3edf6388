#pragma once

#include <string>

#include "base/event.h"
#include "base/ordered_map.h"
#include "base/ref.h"
#include "model/designdata/types/quest_types.h"

namespace tidecrown {

class ButtonComponent;
class CargoQuestInstanceItem;
struct BuildingInfo;
struct CargoQuestItem;
struct TimedQuestsGetResponseData;

/// The view model of the cargo quests: it fills the cargo manager's lists from the server's offer, counts the
/// ship's slots and asks for a new offer when the rule allows it.
class TimedQuestModel final : public base::Object {
public:
    static constexpr const char* SLOTS = "PROP_CARGO_SLOTS";

    /// Offers still waiting are dropped first, since the server may have replaced them; unloading and
    /// collectable cargo keep their entries.
    void InitQuestsLists(const TimedQuestsGetResponseData& data);
    /// Unless the index is listed already. A status or an index that the lists cannot hold is left out.
    void AddQuest(const CargoQuestItem& quest, CargoType type, const std::string& index);
    /// Reloads both lists from the server.
    void GetCurrentQuests();
    /// `button` is the chance button that asked, which stops loading when the rule refuses.
    void RefreshCurrentQuests(const base::Ref<ButtonComponent>& button, CargoType type);
    /// Allowed while a slot is free or an offer waits.
    [[nodiscard]] bool IsRefreshPosible(CargoType type) const;
    /// 1 without a ship; a ship built after login counts.
    [[nodiscard]] int GetSlots() const;
    /// The highest cargo ship, or null.
    [[nodiscard]] base::Ref<BuildingInfo> buildingInfo() const;

    base::Event<> OnQuestsReceived;
    /// With the button that asked for it.
    base::Event<const base::Ref<ButtonComponent>&> OnQuestsRefreshed;

private:
    using CargoQuests = base::OrderedMap<std::string, base::Ref<CargoQuestInstanceItem>>;

    [[nodiscard]] CargoQuests* ListOf(CargoType type) const;
    static void DropOffers(CargoQuests& list);
    void AddAll(const base::OrderedMap<std::string, CargoQuestItem>& offer, CargoType type, bool track);
};

}  // namespace tidecrown
