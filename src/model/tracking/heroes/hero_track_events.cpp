/*
 * Reports what hero presets wear, which skill points are assigned and which support heroes stand
 * in the active preset. The equipment and support senders listen for a change of the active preset
 * and can also be called directly with an action; the skill sender has direct calls only. An
 * equipment record draws a new saved id, and boost and support records read the current one to
 * refer to it, so the equipment record has to come first. Where a hero or preset is missing, names
 * fall back to "-".
 */
#include "model/tracking/heroes/hero_track_events.h"

#include <array>
#include <utility>

#include "base/numbers.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/economy/heroes/hero.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/hero_messages.h"
#include "model/network/messages/item_instance.h"
#include "model/text/lm.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {
namespace {

// Both the preset's hero and that hero's design data may be null, so each is checked before the
// name key is read.
std::string HeroNameKey(const HeroPreset& preset) {
    return preset.hero && preset.hero->heroData ? preset.hero->heroData->name_loc_key : "-";
}

// A template, so one body serves both equipment and support records; Data only needs the three
// Bonus_ fields.
template <class Data>
void FillBoost(Data& data, const std::string& code, double value) {
    data.Bonus_formula = code;
    data.Bonus_amount = BoostAmountText(value);
    data.Bonus_category = std::string(base::EnumName(Game().tracking->BonusCategoryOf(code)));
}

}  // namespace

// Equipment

void HeroEquipmentEvent::OnInit() {
    Game().heroes->SubscribeToActivePresetChanged(this, &HeroEquipmentEvent::OnActiveHeroChange);
}

void HeroEquipmentEvent::OnUninit() {
    if (Game().heroes) {
        Game().heroes->UnsubscribeToActivePresetChanged(this, &HeroEquipmentEvent::OnActiveHeroChange);
    }
}

void HeroEquipmentEvent::OnActiveHeroChange(const base::Ref<HeroPreset>& preset) {
    // Without a preset there is nothing to describe, so no record is sent and no id is drawn.
    if (preset) {
        TrackHeroEquipment(preset->presetId, HeroEquipmentAction::Active_hero_change);
    }
}

void HeroEquipmentEvent::TrackHeroEquipment(const std::string& presetId, HeroEquipmentAction action) {
    // A fresh payload each time keeps items of the previous preset from carrying over, because
    // FindEventInfo does not write the fields of an empty slot.
    data = std::make_unique<HeroEquipmentEventData>();
    FindEventInfo(presetId, action);
    // SendEvent takes ownership of what it is given, so it gets a copy and data stays with this
    // object. The boosts go last, since they read the id that FindEventInfo has just drawn.
    SendEvent(std::make_unique<HeroEquipmentEventData>(*data));
    SendEquipmentBoostsEvent();
}

void HeroEquipmentEvent::FindEventInfo(const std::string& presetId, HeroEquipmentAction action) {
    const HeroesManager& heroes = *Game().heroes;
    const base::Ref<HeroPreset> preset = heroes.GetPreset(presetId);
    data->Action = std::string(base::EnumName(action));
    struct Slot {
        SlotType type;
        const char* cell;
        TrackText HeroEquipmentEventData::* name;
        int HeroEquipmentEventData::* rarity;
    };
    // Ties each slot and cell to the payload members that receive its name and rarity, through
    // pointers to members. The two accessories share a slot type and differ only by cell: "0"
    // fills Accessory1 and "1" fills Accessory2.
    static constexpr std::array<Slot, 6> SLOTS = {{
        {SlotType::Helmet, "0", &HeroEquipmentEventData::Helmet, &HeroEquipmentEventData::Helmet_rarity},
        {SlotType::Armor, "0", &HeroEquipmentEventData::Body_armor, &HeroEquipmentEventData::Body_armor_rarity},
        {SlotType::Feet, "0", &HeroEquipmentEventData::Footwear, &HeroEquipmentEventData::Footwear_rarity},
        {SlotType::Weapon, "0", &HeroEquipmentEventData::Weapon, &HeroEquipmentEventData::Weapon_rarity},
        {SlotType::Accessory, "0", &HeroEquipmentEventData::Accessory1, &HeroEquipmentEventData::Accessory1_rarity},
        {SlotType::Accessory, "1", &HeroEquipmentEventData::Accessory2, &HeroEquipmentEventData::Accessory2_rarity},
    }};
    if (preset) {
        for (const Slot& slot : SLOTS) {
            const std::optional<ItemInstance> item = preset->GetHeroItemBySlot(base::EnumName(slot.type), slot.cell);
            if (!item) {
                continue;
            }
            const base::Ref<HeroItem> design = item->HeroItem();
            // An item without design data is still reported, under its raw code.
            const std::string key = design ? design->lirra_key : item->code;
            // The second accessory goes out as the player reads it.
            (*data).*slot.name = slot.name == &HeroEquipmentEventData::Accessory2 ? LM::_(key) : key;
            (*data).*slot.rarity = item->Rarity();
        }
    }
    data->Equipment_id = NextId(HERO_EQUIPMENT_ID, saved().heroEquipmentId);
    data->Hero_name = preset ? HeroNameKey(*preset) : "-";
    // The conditional binds last, so the whole chain decides: 1 needs a known preset, an active
    // preset and equal ids.
    data->Is_main_hero = preset && heroes.activePreset && heroes.activePreset->presetId == presetId ? 1 : 0;
}

void HeroEquipmentEvent::SendEquipmentBoostsEvent() const {
    const std::string equipmentId = CurrentId(HERO_EQUIPMENT_ID, saved().heroEquipmentId);
    const base::Ref<HeroPreset> active = Game().heroes->activePreset;
    // Starts true, so a missing active preset, a layout without slots and slots without cells all
    // count as wearing nothing. One filled slot turns it false for good.
    bool empty = true;
    if (active) {
        for (const auto& [slot, cells] : active->equipmetLayout) {
            empty = empty && cells.empty();
        }
    }
    // A single record of dashes tells that nothing is worn. The return also guards the loop below,
    // which uses active without a null check.
    if (empty) {
        auto record = std::make_unique<EquipmentBoostsTrackEventData>();
        record->Equipment_id = equipmentId;
        record->Bonus_formula = "-";
        record->Bonus_amount = "-";
        record->Bonus_category = "-";
        SendEvent(std::move(record));
        return;
    }
    // These are the active preset's modifiers, even if the equipment record just sent described
    // another preset.
    for (const auto& [code, value] : active->GetEquipmentModifiers()) {
        auto record = std::make_unique<EquipmentBoostsTrackEventData>();
        record->Equipment_id = equipmentId;
        FillBoost(*record, code, value);
        SendEvent(std::move(record));
    }
}

// Skills

void HeroSkillsTrackEvent::TrackHeroSkillEvent(const AssignedSkillPoint& point) {
    // Plain pointers are enough, as point keeps its references for the whole call. Either may be
    // null, and the fields below then fall back or keep their defaults.
    const HeroData* hero = point.hero.Get();
    const HeroSkillData* skill = point.skill.Get();
    auto data = std::make_unique<HeroSkillsTrackEventData>();
    data->Hero_skill_id = NextId(HERO_SKILL_ID, saved().heroSkillId);
    data->Hero_level = point.preset ? point.preset->GetHeroLevel() : 0;
    data->Hero_name = hero ? hero->name_loc_key : "-";
    data->Hero_type = hero ? hero->kin : "-";
    const int level = point.level;
    data->Skill_level_reached = level;
    if (skill) {
        data->Skill_name = skill->name_loc_key;
        data->Total_bonus = skill->GetSkillLevelStat(level);
        // Points are paid in the hero's own currency, named after the hero.
        const base::Ref<HeroSkillLevelData> cost = skill->GetLevel(level);
        if (cost && hero) {
            // The cost is looked up under the hero's id plus a suffix: an id of HECTOR gives
            // HECTOR_SKILL_POINT. A level without that entry counts as 0 points.
            data->Skill_points_invested = base::ToInt(cost->cost_json.ValueOr(hero->hero_id + "_SKILL_POINT", 0));
        }
    }
    data->Skill_points_remaining = point.pointsRemaining;
    // The point carries the hero's design data, while the points gained belong to the player's own
    // hero, found by id. If the player has none, the total is 0.
    const base::Ref<Hero> owned = hero ? Game().heroes->GetHero(hero->hero_id) : nullptr;
    data->Total_skill_points_gained = owned ? owned->skillPoints : 0;
    SendEvent(std::move(data));
}

// Support heroes

void HeroSupportTrackEvent::OnInit() {
    Game().heroes->SubscribeToActivePresetChanged(this, &HeroSupportTrackEvent::OnActiveHeroChange);
}

void HeroSupportTrackEvent::OnUninit() {
    if (Game().heroes) {
        Game().heroes->UnsubscribeToActivePresetChanged(this, &HeroSupportTrackEvent::OnActiveHeroChange);
    }
}

void HeroSupportTrackEvent::OnActiveHeroChange(const base::Ref<HeroPreset>& /*preset*/) {
    // The empty request names no hero, so the records keep Active_hero_change as their action.
    TrackHeroSupportEvent(HeroSupportRequestData{}, HeroEquipmentAction::Active_hero_change);
}

void HeroSupportTrackEvent::TrackHeroSupportEvent(const HeroSupportRequestData& request, HeroEquipmentAction action) {
    // The new hero wins when its id is present and not empty; otherwise the other id is used. This
    // is a reference into request, not a copy, so it is valid only as long as request is.
    const std::optional<std::string>& heroId = request.new_support_hero_id && !request.new_support_hero_id->empty()
                                                   ? request.new_support_hero_id
                                                   : request.support_hero_id;
    const base::Ref<HeroData> requested =
        heroId && !heroId->empty() ? Design().heroesData->GetHeroData(*heroId) : nullptr;
    const std::string equipmentId = CurrentId(HERO_EQUIPMENT_ID, saved().heroEquipmentId);
    const base::Ref<HeroPreset> active = Game().heroes->activePreset;
    bool anySupport = false;
    if (active) {
        for (const auto& [slot, hero] : active->supportHeroes) {
            anySupport = anySupport || hero;
        }
    }
    // With no support hero left, one record of dashes is sent. It still names the requested hero
    // if there is one, so removing the last support hero tells who it was.
    if (!anySupport) {
        auto record = std::make_unique<HeroSupportTrackEventData>();
        record->Support_hero_id = NextId(HERO_SUPPORT_ID, saved().heroSupportId);
        record->Equipment_id = equipmentId;
        record->Hero_name = requested ? requested->name_loc_key : "-";
        record->Bonus_formula = "-";
        record->Bonus_amount = "-";
        record->Bonus_category = "-";
        record->Action = std::string(base::EnumName(action));
        SendEvent(std::move(record));
        return;
    }
    // The preset cannot be null here, because anySupport becomes true only inside the check of
    // active.
    for (const auto& [nameKey, modifiers] : active->GetSupportHeroesModifiers()) {
        // Drawn once per support hero, so the records of that hero's modifiers share it.
        const std::string supportId = NextId(HERO_SUPPORT_ID, saved().heroSupportId);
        std::string heroAction(base::EnumName(action));
        // Only the requested hero keeps the caller's action. If the request is about hero A and
        // the preset also holds B, records of A carry that action and those of B say Active. When
        // no requested hero is found, all keep the caller's action.
        if (action != HeroEquipmentAction::Active_hero_change && requested && requested->name_loc_key != nameKey) {
            heroAction = base::EnumName(HeroEquipmentAction::Active);
        }
        for (const auto& [code, value] : modifiers) {
            // A modifier of 0 adds nothing and is left out, so a hero whose modifiers are all 0
            // sends no record.
            if (value == 0) {
                continue;
            }
            auto record = std::make_unique<HeroSupportTrackEventData>();
            record->Support_hero_id = supportId;
            record->Equipment_id = equipmentId;
            record->Hero_name = nameKey;
            record->Action = heroAction;
            FillBoost(*record, code, value);
            SendEvent(std::move(record));
        }
    }
}

}  // namespace tidecrown
