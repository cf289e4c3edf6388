/*
 * Pairs tables of the design registry with the server path that each table's class declares and
 * with a label for messages. The download state builds this list once, then uses it to read the
 * cache, to request and fill the tables, and to measure progress and completion. Jobs and
 * callbacks keep pointers to its elements, so it must not change while a load can run.
 */
#include "model/network/design_loading/design_data_source.h"

#include "model/designdata/design_data_manager.h"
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

namespace {

// The path comes from the static type of the registry field, so no path is repeated in the list
// below. This needs the full definition of each table class, hence the table headers above.
template <class Table>
DesignDataSource SourceOf(const char* name, const base::Ref<Table>& table) {
    return {name, Table::SERVER_PATH, table};
}

}  // namespace

// The refs are taken at the time of the call, so a load fills the table objects that the registry
// held then. A table without a row here is neither requested nor filled, and completion does not
// wait for it. Cache names are the paths cut at the first dot, so two paths that agree up to there
// would share one cache file.
std::vector<DesignDataSource> DesignDataSources() {
    const DesignDataManager& design = Design();
    // The order settles only which table is asked for first. Tables are filled in the order in
    // which their texts arrive and are parsed, so none may count on an earlier row being filled.
    return {
        SourceOf("Units", design.unitsData),
        SourceOf("Buildings", design.buildingData),
        SourceOf("Researches", design.researchData),
        SourceOf("HCModifiers", design.hcData),
        SourceOf("Consumables", design.consumableItemData),
        SourceOf("Quests", design.questsData),
        SourceOf("Materials", design.materialsData),
        SourceOf("Hero items", design.heroItemsData),
        SourceOf("Gathering", design.gatheringData),
        SourceOf("NPC", design.npcData),
        SourceOf("Crafting lottery weights", design.craftingWeightsData),
        SourceOf("Crafting lottery distances", design.craftingDistancesData),
        SourceOf("Modifiers", design.modifiersData),
        SourceOf("ModifiersDR", design.modifiersDRData),
        SourceOf("Stats", design.stats),
        SourceOf("Lair", design.lairData),
        SourceOf("Chests", design.chestsData),
        SourceOf("Icons", design.icons),
        SourceOf("Shortcuts", design.shortcuts),
        SourceOf("Heroes", design.heroesData),
        SourceOf("Heroes Kin", design.heroesKinData),
        SourceOf("Settings", design.settingsData),
        SourceOf("Timed Quests", design.timedQuestsData),
        SourceOf("Timed Quests Durations", design.timedQuestsDurationData),
        SourceOf("Store Design Data", design.storeData),
        SourceOf("Flame ", design.flameData),
        SourceOf("Alliances", design.alliancesData),
        SourceOf("Push Notifications", design.pushNotificationsData),
        SourceOf("Push Notification Panel", design.pushNotificationPanelData),
        SourceOf("Notifications", design.notifDesignData),
    };
}

}  // namespace tidecrown
