#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/tracking/base_track_event.h"
#include "model/tracking/running/running_track_events.h"
#include "model/tracking/track_event_data.h"

namespace tidecrown {

class TimerCalv;
struct AllianceHelpData;
struct ItemInstance;
struct NormalCraftingRequestData;
enum class ShopItemAction;

struct CraftingTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(CraftingTrackEventData);

    TrackText Set_name;
    TrackText Crafting_id;
    TrackText Object_type;
    TrackText Object_name;
    int Object_rarity = 0;
    TrackText Action_type = "Recipe";
    TrackText Ingredient1;
    int Ingredient1_rarity = 0;
    TrackText Ingredient2;
    int Ingredient2_rarity = 0;
    TrackText Ingredient3;
    int Ingredient3_rarity = 0;
    TrackText Ingredient4;
    int Ingredient4_rarity = 0;
    int Instant_craft = 0;
    int Best_ingredients = 1;
    int Armory_level = 0;
    int Speedup_used = 0;
    int Total_speedup_time = 0;
    std::int64_t Crafting_time = 0;
    int Crafting_duration = 0;
    int Help_used = 0;
    int Help_received = 0;

    /// The first four materials of a recipe, with their levels.
    void SetIngredients(const NormalCraftingRequestData& request);
    /// Cleared when the player holds one of the ingredients at a better rarity.
    void SetBestIngredients();
};
JSON_DERIVED_FIELDS(CraftingTrackEventData, SimpleTrackEventData, Set_name, Crafting_id, Object_type, Object_name,
                    Object_rarity, Action_type, Ingredient1, Ingredient1_rarity, Ingredient2, Ingredient2_rarity,
                    Ingredient3, Ingredient3_rarity, Ingredient4, Ingredient4_rarity, Instant_craft, Best_ingredients,
                    Armory_level, Speedup_used, Total_speedup_time, Crafting_time, Crafting_duration, Help_used,
                    Help_received);

/// The highest level of the player's forges; 0 without one.
[[nodiscard]] int ArmoryLevel();

/// Each hero item that a crafting of this run makes, with its recipe and what was spent on its timer.
class CraftingTrackEvent final : public BaseTrackEvent, public RunningJobCounters {
public:
    void SetHelpRequested(const std::string& timerId) { RunningJobCounters::SetHelpRequested(craftingTimer, timerId); }

    std::unique_ptr<CraftingTrackEventData> data;
    base::Ref<TimerCalv> craftingTimer;

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    void OnItemCrafted(const std::optional<NormalCraftingRequestData>& request, const ItemInstance& item,
                       bool fromTimer);
    void OnTimerStart(const base::Ref<TimerCalv>& timer);
    void OnConsumable(const std::string& itemCode, int count, ShopItemAction action, const std::string& timerId);
    void OnHelp(const AllianceHelpData& help, const std::string& helperId);
};

}  // namespace tidecrown
