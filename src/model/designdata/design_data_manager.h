/*
 * Gathers the balance tables behind one object, reached through `Design()`, with two flags about
 * the state of their loading. The tables are only declared here, so a source file that reads one
 * must include that table's own header as well. Each table member is a fixed pointer to a
 * changeable table: loading, resetting and pruning alter the contents, never the pointer.
 */
#pragma once

#include "base/ref.h"

namespace tidecrown {

class AlliancesDesignData;
class BuildingsData;
class ChestsDesignData;
class ConsumableItemsData;
class CraftingLotteryDistances;
class CraftingLotteryWeights;
class FlameData;
class GatheringData;
class HCIntervalsData;
class HeroItemsData;
class HeroesDesignData;
class HeroesKinDesignData;
class IconsData;
class LairDesignData;
class MaterialsData;
class ModifiersDRData;
class ModifiersData;
class NPCDesignData;
class NotificationDesignData;
class PushNotificationPanelData;
class PushNotificationsData;
class QuestsData;
class ResearchesData;
class SettingsData;
class ShortcutsData;
class StatsData;
class StoreData;
class TimedQuestsDurationsData;
class TimedQuestsQuestData;
class UnitsData;

/// Every balance table. The tables live as long as the application and each load refills them; they are
/// meant to be read once `allFilesLoaded` is set. Main thread only.
class DesignDataManager {
public:
    DesignDataManager();
    static DesignDataManager& Instance();

    /// Clears both flags and empties most tables. The others keep their rows until they are loaded again.
    void Reset();

    // `Design()` hands out the tables whether or not this is set, so a reader that may run early
    // has to test it first.
    bool allFilesLoaded = false;
    // Lowered together with `allFilesLoaded`, so a failure noted before a `Reset` does not count
    // against the load after it.
    bool hasFileLoadError = false;

    // `DesignDataResolver` can take withdrawn rows out of this table, and likewise out of
    // `researchData`, `buildingData`, `consumableItemData`, `questsData` and `heroesData`, so an
    // id found before it runs may be missing afterwards.
    const base::Ref<UnitsData> unitsData;
    const base::Ref<ResearchesData> researchData;
    const base::Ref<BuildingsData> buildingData;
    const base::Ref<HCIntervalsData> hcData;
    const base::Ref<ConsumableItemsData> consumableItemData;
    const base::Ref<QuestsData> questsData;
    const base::Ref<MaterialsData> materialsData;
    const base::Ref<GatheringData> gatheringData;
    const base::Ref<NPCDesignData> npcData;
    const base::Ref<HeroItemsData> heroItemsData;
    const base::Ref<CraftingLotteryDistances> craftingDistancesData;
    const base::Ref<CraftingLotteryWeights> craftingWeightsData;
    const base::Ref<ModifiersData> modifiersData;
    const base::Ref<ModifiersDRData> modifiersDRData;
    const base::Ref<StatsData> stats;
    const base::Ref<IconsData> icons;
    const base::Ref<ChestsDesignData> chestsData;
    const base::Ref<LairDesignData> lairData;
    const base::Ref<HeroesDesignData> heroesData;
    const base::Ref<HeroesKinDesignData> heroesKinData;
    const base::Ref<ShortcutsData> shortcuts;
    const base::Ref<SettingsData> settingsData;
    const base::Ref<TimedQuestsQuestData> timedQuestsData;
    const base::Ref<TimedQuestsDurationsData> timedQuestsDurationData;
    const base::Ref<StoreData> storeData;
    const base::Ref<FlameData> flameData;
    const base::Ref<AlliancesDesignData> alliancesData;
    const base::Ref<PushNotificationsData> pushNotificationsData;
    const base::Ref<PushNotificationPanelData> pushNotificationPanelData;
    const base::Ref<NotificationDesignData> notifDesignData;
};

// `inline` lets several source files include this definition without a clash at link time.
inline DesignDataManager& Design() {
    return DesignDataManager::Instance();
}

}  // namespace tidecrown
