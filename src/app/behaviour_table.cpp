/*
 * Ties the names that scenes and templates carry to the C++ classes that implement them.
 * AddGameBehaviours takes the current table, fills in the core behaviours, lets the city and
 * kingdom modules add their own, and then adds the remaining screen, store and reward behaviours.
 * The strings are the keys of the lookup, so they belong to the scene data and not to the class
 * names.
 */
#include "app/behaviour_table.h"

#include "app/flow/game_flow.h"
#include "engine/scene/behaviour_table.h"
#include "view/city/city_behaviours.h"
#include "view/content/audio_access.h"
#include "view/content/localization_loader.h"
#include "view/kingdom/kingdom_behaviours.h"
#include "view/loading/loading_screen.h"
#include "view/rewards/item_animation.h"
#include "view/scene/logs_handler.h"
#include "view/screens/hud/hard_currency_visual.h"
#include "view/screens/hud/warning_frame_visual.h"
#include "view/screens/hud/xp_consumable_item.h"
#include "view/store/support/web_view_manager.h"
#include "view/ui/components/display/stars_rate.h"
#include "view/ui/components/material_variants.h"
#include "view/visuals/p_fireworks_caller.h"
#include "view/visuals/visual_object.h"

namespace tidecrown {
namespace {

void AddCoreBehaviours(engine::BehaviourTable& table) {
    table.Add<CustomRenderer>("CustomRenderer");
    table.Add<GameFlow>("GameFlow");
    table.Add<HardResetSaveButton>("HardResetSaveButton");
    table.Add<LoadingScreen>("LoadingScreen");
    // The key differs from the class here: data that names "LocalizationManager" gets a
    // LocalizationLoader. Renaming the class must leave the string alone.
    table.Add<LocalizationLoader>("LocalizationManager");
    table.Add<LogsHandler>("LogsHandler");
    table.Add<PFireworksCaller>("PFireworksCaller");
    table.Add<VisualEventClick>("VisualEventClick");
    table.Add<VisualObject>("VisualObject");
}

}  // namespace

void AddGameBehaviours() {
    // The table is looked up at the time of the call, so the loop that is to use these names must
    // already be in place.
    engine::BehaviourTable& table = engine::BehaviourTable::Current();
    AddCoreBehaviours(table);
    AddCityBehaviours(table);
    AddKingdomBehaviours(table);
    table.Add<AudioAccess>("AudioAccess");
    table.Add<HardCurrencyVisual>("HardCurrencyVisual");
    table.Add<ItemAnimation>("ItemAnimation");
    table.Add<RewardAnimEvents>("RewardAnimEvents");
    table.Add<NavBarScript>("NavBarScript");
    table.Add<StarsRate>("StarsRate");
    table.Add<WarningFrameVisual>("WarningFrameVisual");
    table.Add<WebViewObject>("WebViewObject");
    table.Add<XPConsumableItem>("XPConsumableItem");
}

}  // namespace tidecrown
