/*
 * Holds the player's and the alliance's cargo quests in two separate maps, with events about
 * collecting and offloading. The maps are public, and TimedQuestModel fills them directly. The
 * methods report their names through NotBuiltYet and do not read the maps.
 */
#pragma once

#include <string>

#include "base/event.h"
#include "base/log.h"
#include "base/ordered_map.h"
#include "core/base_manager.h"
#include "designdata/types/quest_types.h"

namespace tidecrown {

class CargoQuestInstanceItem;
class TimerCalv;
struct OffloadExtraData;
struct TimedQuestsCollectResponseData;
struct TimedQuestsGetResponseData;

class TimedQuestsManager final : public BaseManager {
public:
    /// By the text of the index.
    using CargoQuests = base::OrderedMap<std::string, base::Ref<CargoQuestInstanceItem>>;

    void Init(const TimedQuestsGetResponseData& /*data*/) { NotBuiltYet("TimedQuestsManager::Init"); }
    void UpdateCargoQuests() { NotBuiltYet("TimedQuestsManager::UpdateCargoQuests"); }
    [[nodiscard]] int GetCargoQuestsNumber(CargoType /*type*/, CargoState /*state*/) const {
        NotBuiltYet("TimedQuestsManager::GetCargoQuestsNumber");
        return 0;
    }
    [[nodiscard]] bool ThereAreCargoQuests() const {
        NotBuiltYet("TimedQuestsManager::ThereAreCargoQuests");
        return false;
    }
    // Null stands for no matching cargo, so callers must check the result.
    [[nodiscard]] base::Ref<CargoQuestInstanceItem> GetOffloadedQuestItemFrom(const TimerCalv& /*timer*/) const {
        NotBuiltYet("TimedQuestsManager::GetOffloadedQuestItemFrom");
        return nullptr;
    }

    // The same key can be in both maps, since each numbers its own cargo; look in the map that
    // fits the cargo type. TimedQuestModel does not replace a key that is already present.
    CargoQuests addedCargoQuests;
    CargoQuests addedAllianceCargoQuests;

    // The response is passed by reference, so a listener that needs it later should keep a copy.
    base::Event<const TimedQuestsCollectResponseData&> OnCargoCollected;
    base::Event<> OnOffloadStarted;
    base::Event<const OffloadExtraData&> OnOffloadTimerEnded;
};

}  // namespace tidecrown
