/*
 * Creates the full set of balance tables and empties them between loads. The constructor makes
 * each table once and the pointers never change afterwards, so a load has to refill the same
 * objects through `Init`. `Reset` lowers the two flags and then clears the listed tables in place.
 * Code that kept a reference to a table therefore still has the right one after a reset, though
 * not the rows it saw there.
 */
#include "model/designdata/design_data_manager.h"

#include "base/globals.h"
#include "model/designdata/tables/alliances_data.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/cargo_quests_data.h"
#include "model/designdata/tables/chests_data.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/crafting_lottery_data.h"
#include "model/designdata/tables/flame_data.h"
#include "model/designdata/tables/hc_intervals_data.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/icons_data.h"
#include "model/designdata/tables/map_data.h"
#include "model/designdata/tables/materials_data.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/designdata/tables/notifications_data.h"
#include "model/designdata/tables/quests_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/designdata/tables/settings_data.h"
#include "model/designdata/tables/shortcuts_data.h"
#include "model/designdata/tables/stats_data.h"
#include "model/designdata/tables/store_data.h"
#include "model/designdata/tables/units_data.h"

namespace tidecrown {

// Members are initialised in the order of their declaration in the header, whatever the order
// here, so the two lists are kept alike. The pointers are const, so this is the one place where
// they can be set.
DesignDataManager::DesignDataManager()
    : unitsData(base::Make<UnitsData>()),
      researchData(base::Make<ResearchesData>()),
      buildingData(base::Make<BuildingsData>()),
      hcData(base::Make<HCIntervalsData>()),
      consumableItemData(base::Make<ConsumableItemsData>()),
      questsData(base::Make<QuestsData>()),
      materialsData(base::Make<MaterialsData>()),
      gatheringData(base::Make<GatheringData>()),
      npcData(base::Make<NPCDesignData>()),
      heroItemsData(base::Make<HeroItemsData>()),
      craftingDistancesData(base::Make<CraftingLotteryDistances>()),
      craftingWeightsData(base::Make<CraftingLotteryWeights>()),
      modifiersData(base::Make<ModifiersData>()),
      modifiersDRData(base::Make<ModifiersDRData>()),
      stats(base::Make<StatsData>()),
      icons(base::Make<IconsData>()),
      chestsData(base::Make<ChestsDesignData>()),
      lairData(base::Make<LairDesignData>()),
      heroesData(base::Make<HeroesDesignData>()),
      heroesKinData(base::Make<HeroesKinDesignData>()),
      shortcuts(base::Make<ShortcutsData>()),
      settingsData(base::Make<SettingsData>()),
      timedQuestsData(base::Make<TimedQuestsQuestData>()),
      timedQuestsDurationData(base::Make<TimedQuestsDurationsData>()),
      storeData(base::Make<StoreData>()),
      flameData(base::Make<FlameData>()),
      alliancesData(base::Make<AlliancesDesignData>()),
      pushNotificationsData(base::Make<PushNotificationsData>()),
      pushNotificationPanelData(base::Make<PushNotificationPanelData>()),
      notifDesignData(base::Make<NotificationDesignData>()) {}

DesignDataManager& DesignDataManager::Instance() {
    return base::Global<DesignDataManager>();
}

void DesignDataManager::Reset() {
    // The flags drop before any table is touched, so code that runs during the clearing already
    // sees the tables as not loaded.
    allFilesLoaded = false;
    hasFileLoadError = false;
    // The common base lets one loop clear tables of different row types. Left out are
    // `modifiersDRData`, `chestsData`, `heroesData`, `heroesKinData`, `storeData`, `flameData`,
    // `alliancesData`, `pushNotificationsData` and `pushNotificationPanelData`, which go on giving
    // their old rows until their next `Init`. A table added to the class keeps its rows too unless
    // it is listed here.
    const base::Ref<DesignDataBase> tables[] = {
        unitsData,       researchData,        buildingData,          hcData,          consumableItemData,
        questsData,      materialsData,       gatheringData,         npcData,         heroItemsData,
        modifiersData,   craftingWeightsData, craftingDistancesData, stats,           icons,
        lairData,        shortcuts,           settingsData,          timedQuestsData, timedQuestsDurationData,
        notifDesignData,
    };
    for (const base::Ref<DesignDataBase>& table : tables) {
        table->Reset();
    }
}

}  // namespace tidecrown
