/*
 * Works out what one preset gives its hero and carries changes to the server and back. A change of
 * bought skills or support heroes goes out as a request, and the maps are written in the callback
 * that takes the answer; equipment is written directly. The queries compute from those maps, the
 * hero's current state and the design tables when they are called, so no cached total has to be
 * refreshed after a change. Events about support heroes and assigned points are raised on the
 * heroes manager, while the reset of the skill tree has an event of its own here.
 */
#include "model/economy/heroes/hero_preset.h"

#include <algorithm>

#include "base/numbers.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/hero_messages.h"
#include "model/network/requests_manager.h"
#include "model/text/lm.h"

namespace tidecrown {

namespace {

// Takes the rows to be numbered from 1 without gaps, so that their count is also the last level.
int MaxLevelOf(const HeroSkillData& skill) {
    return static_cast<int>(skill.levels.size());
}

/// A team skill follows its hero's level, which can pass the skill's last row.
void AddSkillModifiers(ModifierValues& totals, const HeroData& hero, const SkillLevels& skills, double factor) {
    for (const auto& [code, level] : skills) {
        const base::Ref<HeroSkillData> skill = hero.GetHeroSkill(code);
        // With 10 rows, a team skill at level 12 gives the modifiers of row 10. A code that the
        // hero's table lacks, or a level without a row, adds nothing.
        if (const auto row = skill ? skill->GetLevel(std::min(level, MaxLevelOf(*skill))) : nullptr) {
            AddModifierValues(totals, row->modifiers, factor);
        }
    }
}

}  // namespace

HeroPreset::HeroPreset(std::string id, base::Ref<Hero> owner) : presetId(std::move(id)), hero(std::move(owner)) {}

HeroPreset::HeroPreset(std::string id, base::Ref<Hero> owner, const HeroPresetResponseData& response)
    : presetId(std::move(id)),
      hero(std::move(owner)),
      skillTree(response.skill_tree),
      equipmetLayout(response.equipment.layout) {
    for (const auto& [slot, heroId] : response.support_heroes) {
        supportHeroes[slot] = Game().heroes->GetHero(heroId);
    }
}

bool HeroPreset::activePreset() const {
    return Game().heroes->activePreset == this;
}

// A skill costs one point per level: 10 points earned, with skills at 3 and 2, leave 5. The earned
// total belongs to the hero, so spending here takes nothing from the hero's other presets.
int HeroPreset::GetAvailablePoints() const {
    int points = hero->skillPoints;
    for (const auto& [code, level] : skillTree) {
        points -= level;
    }
    return points;
}

// A level bought in this preset comes before the hero's team skill of the same code; a skill found
// in neither is at 0.
int HeroPreset::GetSkillLevel(const HeroSkillData& skill) const {
    return skillTree.ValueOr(skill.code, hero->teamSkills.ValueOr(skill.code));
}

// With 5 rows, a skill at level 3 gives row 4, and one at level 5 stays at row 5 because the sum
// of 6 is capped.
base::Ref<HeroSkillLevelData> HeroPreset::GetNextSkillLevel(const HeroSkillData& skill) const {
    return skill.GetLevel(std::min(GetSkillLevel(skill) + 1, MaxLevelOf(skill)));
}

bool HeroPreset::IsSkillMastered(const HeroSkillData& skill) const {
    return GetSkillLevel(skill) == MaxLevelOf(skill);
}

// Concerns the next level, not the skill as a whole: a skill that already has levels is locked
// again while its next row asks for something that is missing.
bool HeroPreset::IsSkillUnlocked(const HeroSkillData& skill) const {
    return GetMissingDependencies(skill).empty();
}

base::OrderedMap<std::string, int> HeroPreset::GetMissingDependencies(const HeroSkillData& skill) const {
    base::OrderedMap<std::string, int> missing;
    const base::Ref<HeroSkillLevelData> next = GetNextSkillLevel(skill);
    // A key is either the hero's own id, which asks for a hero level, or the code of another of
    // the hero's skills. If that skill must be at 3 and is at 2, its name is listed with 3. A key
    // that matches neither is passed over.
    for (const auto& [key, required] : next->extradata) {
        if (key == skill.hero_id) {
            if (GetHeroLevel() < required) {
                missing[LM::_("HERO_LEVEL_SKILL")] = required;
            }
        } else if (const auto other = hero->heroData->GetHeroSkill(key); other && GetSkillLevel(*other) < required) {
            missing[other->GetName()] = required;
        }
    }
    return missing;
}

void HeroPreset::SyncSkill(const base::Ref<HeroSkillData>& skill, int targetLevel,
                           base::Action<const UpgradeHeroSkillResponseData&> onSuccess, OnError onError) {
    // The target is the level to end at, not a number of steps. It is stored before the caller's
    // callback runs, so that the callback already reads the new level and the points left.
    auto onBought = [this, skill, targetLevel,
                     onSuccess = std::move(onSuccess)](const UpgradeHeroSkillResponseData& response) {
        AssignPoint(skill, targetLevel);
        base::CallIfSet(onSuccess, response);
    };
    Requests().UpgradeSkill(
        {.hero_id = hero->type, .preset_id = presetId, .skill_id = skill->code, .level = targetLevel},
        Guarded(std::move(onBought)), onError);
}

// Changes only the local tree and tells the listeners; the request to the server is SyncSkill's
// part. The level replaces the old one and is not added to it.
void HeroPreset::AssignPoint(const base::Ref<HeroSkillData>& skill, int level) {
    skillTree[skill->code] = level;
    Game().heroes->OnSkillPointAssigned(skill, level);
}

void HeroPreset::ResetSkilltree(OnError onError) {
    auto onReset = [this](const ResetHeroSkillsResponseData& response) {
        // Cleared before the event, so that listeners already see the points as free again. The
        // hero's team skills are kept elsewhere and stay.
        skillTree.clear();
        OnSkillTreeResetSucces.Raise(response);
    };
    Requests().ResetHeroSkills({.hero_id = hero->type, .preset_id = presetId}, Guarded(onReset), onError);
}

// Turns the slot's text into the index that the server expects: "2" becomes 2. The fields for the
// support heroes are left for the caller to fill, since adding, removing and swapping use them
// differently.
std::optional<HeroSupportRequestData> HeroPreset::SupportRequest(std::string_view slot) const {
    const std::optional<int> index = base::ParseInt(slot);
    if (!index) {
        return std::nullopt;
    }
    return HeroSupportRequestData{.hero_id = hero->heroData->hero_id, .preset_id = presetId, .slot_cell_index = *index};
}

void HeroPreset::AddSupportHero(const base::Ref<Hero>& newHero, const std::string& slot, base::Action<> onSuccess,
                                OnError onError) {
    std::optional<HeroSupportRequestData> request = SupportRequest(slot);
    const bool alreadySupports = std::ranges::count(supportHeroes.Values(), newHero) > 0;
    if (!request || (GetSupportHero(slot) && alreadySupports)) {
        base::CallIfSet(onError, REFUSED);
        return;
    }
    request->support_hero_id = newHero->heroData->hero_id;
    // The answer comes after this method has returned, so the callback holds copies of the
    // request, the slot and the hero. The map is written first, and both the caller's callback and
    // the listeners find the new hero in place.
    auto onAdded = [=, this](const HeroSupportResponseData&) {
        supportHeroes[slot] = newHero;
        base::CallIfSet(onSuccess);
        Game().heroes->onSupportHeroChanged.Raise(*request, HeroEquipmentAction::Add);
    };
    Requests().AddSupportHero(*request, Guarded(std::move(onAdded)), onError);
}

void HeroPreset::RemoveSupportHero(const std::string& slot, base::Action<> onSuccess, OnError onError) {
    const std::optional<HeroSupportRequestData> request = SupportRequest(slot);
    const base::Ref<Hero> leaving = GetSupportHero(slot);
    if (!request || !leaving) {
        base::CallIfSet(onError, REFUSED);
        return;
    }
    // The request that was sent names only the slot, so the copy for the listeners adds the hero
    // who leaves. Unlike adding and swapping, the event comes before the map changes: listeners
    // can still find that hero in the slot, while the caller's callback runs after the slot is
    // gone.
    auto onRemoved = [=, this](const HeroSupportResponseData&) {
        HeroSupportRequestData tracked = *request;
        tracked.support_hero_id = leaving->heroData->hero_id;
        Game().heroes->onSupportHeroChanged.Raise(tracked, HeroEquipmentAction::Remove);
        supportHeroes.erase(slot);
        base::CallIfSet(onSuccess);
    };
    Requests().RemoveSupportHero(*request, Guarded(std::move(onRemoved)), onError);
}

void HeroPreset::SwapSupportHero(const base::Ref<Hero>& newHero, const std::string& slot, base::Action<> onSuccess,
                                 OnError onError) {
    std::optional<HeroSupportRequestData> request = SupportRequest(slot);
    if (!request || !GetSupportHero(slot)) {
        base::CallIfSet(onError, REFUSED);
        return;
    }
    // The newcomer goes into the field for a new support hero, not the one that AddSupportHero
    // fills. A listener to the shared event must therefore look at the action to know which field
    // to read.
    request->new_support_hero_id = newHero->heroData->hero_id;
    auto onSwapped = [=, this](const HeroSupportResponseData&) {
        supportHeroes[slot] = newHero;
        base::CallIfSet(onSuccess);
        Game().heroes->onSupportHeroChanged.Raise(*request, HeroEquipmentAction::Swap);
    };
    Requests().SwitchSupportHero(*request, Guarded(std::move(onSwapped)), onError);
}

// The layout holds only instance ids, so the item itself is fetched from the crafting manager at
// each call. An unknown slot type or an empty cell gives none.
std::optional<ItemInstance> HeroPreset::GetHeroItemBySlot(std::string_view slotType, std::string_view cellIndex) const {
    const auto* cells = equipmetLayout.Find(slotType);
    const std::string* instanceId = cells ? cells->Find(cellIndex) : nullptr;
    return instanceId ? Game().craftingMechanic->GetItem(*instanceId) : std::nullopt;
}

// A slot type with nothing equipped gives an empty list.
std::vector<std::string> HeroPreset::GetItemsBySlotType(std::string_view slotType) const {
    return equipmetLayout.ValueOr(slotType).Values();
}

// Makes the slot type's entry if it is the first item there, and replaces whatever the cell held.
void HeroPreset::EquipItem(const ItemInstance& item, const std::string& slotType, const std::string& cellIndex) {
    equipmetLayout[slotType][cellIndex] = item.instance_id;
}

void HeroPreset::UnequipItem(const ItemInstance& item, std::string_view slotType, std::string_view cellIndex) {
    if (auto* cells = equipmetLayout.Find(item.HeroItem()->slot)) {
        cells->erase(cellIndex);
        if (cells->empty()) {
            equipmetLayout.erase(slotType);
        }
    }
}

ModifierValues HeroPreset::GetEquipmentModifiers() const {
    ModifierValues totals;
    for (const auto& [slotType, cells] : equipmetLayout) {
        for (const auto& [cell, instanceId] : cells) {
            const std::optional<ItemInstance> item = Game().craftingMechanic->GetItem(instanceId);
            // An id without an item, or an item without a level row, is skipped, so the other
            // equipment still counts.
            if (const base::Ref<HeroItemLevel> level = item ? item->ItemLevel() : nullptr) {
                AddModifierValues(totals, level->modifiers);
            }
        }
    }
    return totals;
}

base::OrderedMap<std::string, ModifierValues> HeroPreset::GetSupportHeroesModifiers() const {
    base::OrderedMap<std::string, ModifierValues> totals;
    for (const auto& [slot, supporter] : supportHeroes) {
        if (supporter) {
            // The entry is made even if the supporter adds no modifiers, so a filled slot still
            // shows up in the result under the hero's name.
            AddSupportModifiers(totals[supporter->heroData->name_loc_key], *supporter);
        }
    }
    return totals;
}

// Bought skills count in full, with a factor of 1, while supporters go through the same scaling as
// in GetSupportHeroesModifiers, which keeps the two results in agreement.
ModifierValues HeroPreset::GetAllModifiers() const {
    ModifierValues totals = GetEquipmentModifiers();
    AddSkillModifiers(totals, *hero->heroData, skillTree, 1);
    for (const auto& [slot, supporter] : supportHeroes) {
        if (supporter) {
            AddSupportModifiers(totals, *supporter);
        }
    }
    return totals;
}

void HeroPreset::AddSupportModifiers(ModifierValues& totals, const Hero& supporter) const {
    // The factor is looked up from the kin of the preset's hero towards that of the supporter, so
    // the order matters. A factor of 0.5 halves what the supporter's team skills add; without a
    // row for the hero's kin they count in full.
    const base::Ref<HeroKin> kin = Design().heroesKinData->GetKin(hero->heroData->kin);
    const float factor = kin ? kin->GetCompatibilityFactor(supporter.heroData->kin) : 1;
    AddSkillModifiers(totals, *supporter.heroData, supporter.teamSkills, factor);
}

}  // namespace tidecrown
