/*
 * Drops withdrawn rows from six tables but spares those still in use. A table lists its withdrawn
 * ids, the game managers that are clients of that table strike out the ids their state names, and
 * the table removes what is left. Managers must hold their state before this runs, or rows they
 * need will go.
 */
#include "model/designdata/design_data_resolver.h"

#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/quests_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/game/base_manager.h"
#include "model/game/game_manager.h"

namespace tidecrown {

namespace {

template <class TData, class TId>
void Prune(IDesignDataCollection<TData, TId>& table) {
    std::vector<TId> unused = table.GetNotAvailabledDesignDataIdList();
    if (unused.empty()) {
        return;
    }
    for (const base::Ref<BaseManager>& manager : Game().Managers()) {
        if (const auto* client = dynamic_cast<const IDesignDataClient<TData, TId>*>(manager.Get())) {
            for (const TId& used : client->GetUsedDesignDatIds({})) {
                // With A, B and C withdrawn and a manager naming B twice, the first erase leaves A
                // and C and the second finds nothing.
                std::erase(unused, used);
            }
        }
    }
    for (const TId& id : unused) {
        table.RemoveDesignData(id);
    }
}

}  // namespace

void DesignDataResolver::Resolve() {
    Prune(*Design().unitsData);
    Prune(*Design().researchData);
    Prune(*Design().buildingData);
    Prune(*Design().consumableItemData);
    Prune(*Design().questsData);
    Prune(*Design().heroesData);
}

}  // namespace tidecrown
