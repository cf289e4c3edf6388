/*
 * Builds the player's heroes and presets from the login record, then keeps them in step with play.
 * Init reads the design tables, so these must be loaded before it. After GameDataLoaded has
 * subscribed, a shard update runs through CheckLevelUp, which pays for levels and unlocks heroes
 * and presets; a broken item leaves the presets; and the end of a raider battle brings the leader
 * home. The first preset gained in play becomes the leader, and later changes of leader go through
 * the server.
 */
#include "model/economy/heroes/heroes_manager.h"

#include "base/log.h"
#include "base/text.h"
#include "model/city/city_raiders.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/resources/resources_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/hero_messages.h"
#include "model/network/requests_manager.h"

namespace tidecrown {

namespace {

/// Removing a lower level would renumber the player's own.
void AddLevelsUpTo(std::vector<HeroSkillLevelId>& used, const Hero& hero, const SkillLevels& skills) {
    // A skill at level 3 yields three ids, for levels 1, 2 and 3; one at level 0 yields none.
    for (const auto& [code, reached] : skills) {
        for (int level = 1; level <= reached; ++level) {
            used.push_back({hero.heroData->hero_id, code, level});
        }
    }
}

/// The name of the first level that lies outside the hero's table, or none. What the player uses is counted level by
/// level, so that a level out of range would count to the billions.
std::optional<std::string> LevelOutOfRange(const HeroData& data, const HeroResponseData& response) {
    if (response.level < 0 || response.level > std::ssize(data.levels)) {
        return fmt::format("level ({}, where the table has 0 to {})", response.level, data.levels.size());
    }
    // A team skill goes with the hero's level, a skill of a preset with its own.
    const auto skillOutOfRange = [&data](std::string_view field, const SkillLevels& skills,
                                         bool team) -> std::optional<std::string> {
        for (const auto& [code, level] : skills) {
            const base::Ref<HeroSkillData> skill = data.skills.ValueOr(code);
            // A preset's skill that the hero's table lacks has a limit of 0, so any level above 0
            // refuses it. A team skill is held to the hero's table instead: with 20 hero levels,
            // 15 passes even if the skill has only 10 rows.
            const std::int64_t most = team ? std::ssize(data.levels) : skill ? std::ssize(skill->levels) : 0;
            if (level < 0 || level > most) {
                return fmt::format("{}.{} ({}, where the table has 0 to {})", field, base::LogExcerpt(code), level,
                                   most);
            }
        }
        return std::nullopt;
    };
    if (auto field = skillOutOfRange("team_skills", response.team_skills, true)) {
        return field;
    }
    for (const auto& [presetId, preset] : response.presets) {
        if (auto field = skillOutOfRange(fmt::format("presets.{}.skill_tree", base::LogExcerpt(presetId)),
                                         preset.skill_tree, false)) {
            return field;
        }
    }
    return std::nullopt;
}

}  // namespace

void HeroesManager::Init(const base::OrderedMap<std::string, HeroResponseData>& loginHeroes) {
    // Presets name their support heroes, so every hero comes first.
    for (const auto& [heroId, response] : loginHeroes) {
        if (const base::Ref<HeroData> heroData = Design().heroesData->GetHeroData(heroId)) {
            // One bad number drops the whole hero, not just the field, but the rest of the login
            // goes on. Support slots that name a dropped hero become null.
            if (const std::optional<std::string> field = LevelOutOfRange(*heroData, response)) {
                base::Log::Warning("The player's hero {} refused: {} out of range", heroId, *field);
                continue;
            }
            heroes[heroId] = base::Make<Hero>(heroData, response);
        } else {
            base::Log::Warning("The heroes table lacks the player's hero {}", heroId);
        }
    }
    for (const auto& [heroId, hero] : heroes) {
        // This pass walks the accepted heroes, so a refused one brings no presets and cannot
        // become the leader.
        const HeroResponseData& response = loginHeroes.at(heroId);
        for (const auto& [presetId, preset] : response.presets) {
            presets[presetId] = base::Make<HeroPreset>(presetId, hero, preset);
        }
        if (response.is_active) {
            // The presets must be stored by now, since the active one is looked up among them. It
            // is set directly, not through SetActivePreset, so that a login does not announce a
            // first leader.
            activePreset = GetPreset(response.active_preset);
            if (response.status.status) {
                HeroLeftCity();
            }
        }
    }
}

// Every subscription made here has its counterpart in Reset; a new one needs the same, or the
// listener would outlast the reset.
void HeroesManager::GameDataLoaded() {
    Game().resources->SubscribeToAnyShardUpdates(this, &HeroesManager::OnShardUpdated);
    Game().craftingMechanic->SubscribeToBreakAndCraft(this, &HeroesManager::OnItemBreak);
    Game().cityRaiders->OnCityNpcBattleEnd.Add(this, &HeroesManager::OnNpcBattleEnded);
}

void HeroesManager::Reset() {
    Game().resources->UnSubscribeToAnyShardUpdates(this, &HeroesManager::OnShardUpdated);
    Game().craftingMechanic->UnsbscribeToBreakAndCraft(this, &HeroesManager::OnItemBreak);
    Game().cityRaiders->OnCityNpcBattleEnd.RemoveAll(this);
}

int HeroesManager::GetHeroLevel(const HeroData& heroData) const {
    const base::Ref<Hero> hero = GetHero(heroData.hero_id);
    return hero ? hero->level : 0;
}

std::vector<base::Ref<HeroData>> HeroesManager::GetUnlockedHeroes() const {
    std::vector<base::Ref<HeroData>> unlocked = Design().heroesData->heroes.Values();
    std::erase_if(unlocked, [this](const auto& heroData) { return !heroes.contains(heroData->hero_id); });
    return unlocked;
}

void HeroesManager::HeroLeftCity() {
    // The flag changes before the event, so that listeners who ask IsHeroInCity get the new
    // answer. HeroReturned keeps the same order.
    _heroInCity = false;
    onHeroJoinedMarch.Raise();
}

void HeroesManager::HeroReturned() {
    _heroInCity = true;
    onHeroReturned.Raise();
}

void HeroesManager::SetCityLeader(const base::Ref<HeroPreset>& preset,
                                  base::Action<const HeroSetLeaderResponseData&> onSuccess, base::Action<int> onError) {
    // The new leader is in place before the caller's callback, and the listeners come last.
    auto onLeaderSet = [this, preset, onSuccess = std::move(onSuccess)](const HeroSetLeaderResponseData& response) {
        SetActivePreset(preset);
        base::CallIfSet(onSuccess, response);
        _onActivePresetChanged.Raise(preset);
    };
    // Choosing the present leader sends no request: the callback runs at once with an empty
    // response, and the listeners are told as well. A caller must therefore be ready for its
    // callback before this method returns.
    if (preset == activePreset) {
        onLeaderSet({});
    } else {
        Requests().SetCityLeader({.hero_id = preset->hero->type, .preset_id = preset->presetId},
                                 Guarded(std::move(onLeaderSet)), onError);
    }
}

void HeroesManager::SetActivePreset(const base::Ref<HeroPreset>& preset) {
    // The exchange hands back the previous leader, so the event is raised only if there was none;
    // a change from one leader to another does not raise it.
    if (!std::exchange(activePreset, preset)) {
        onHeroAvilablityChanged.Raise();
    }
}

// Gathers the skills bought in the presets and the heroes' team skills. Ids can repeat: two
// presets with the same skill at 2 and 3 both list levels 1 and 2.
std::vector<HeroSkillLevelId> HeroesManager::GetUsedDesignDatIds(std::type_identity<HeroData>) const {
    std::vector<HeroSkillLevelId> used;
    for (const auto& [presetId, preset] : presets) {
        AddLevelsUpTo(used, *preset->hero, preset->skillTree);
    }
    for (const auto& [heroId, hero] : heroes) {
        AddLevelsUpTo(used, *hero, hero->teamSkills);
    }
    return used;
}

void HeroesManager::OnShardUpdated(const std::string& shardId, int amount) {
    for (const auto& [heroId, heroData] : Design().heroesData->heroes) {
        // A hero without a shard in the table cannot level up this way and is skipped.
        if (heroData->shard && heroData->shard->shard_id == shardId) {
            CheckLevelUp(heroData, amount);
        }
    }
}

// The shards are the total held, not the gain. With 50 shards and prices of 10, 30 and 40, a hero
// not yet owned reaches level 2: 50 leaves 40, then 10, which is short of 40. The level is read
// afresh on each pass, and the loop also ends when the table has no further row.
void HeroesManager::CheckLevelUp(const base::Ref<HeroData>& heroData, int shards) {
    for (int next = GetHeroLevel(*heroData) + 1; heroData->levels.contains(next); next = GetHeroLevel(*heroData) + 1) {
        const int price = heroData->GetRequirements(next);
        if (shards < price) {
            return;
        }
        shards -= price;
        Game().resources->SetShards(heroData->shard->shard_id, shards);

        // Stays 0 for an unlock: the points of level 1 are added to the hero by its constructor
        // and are not reported in the event.
        int pointsGranted = 0;
        if (next == 1) {
            UnlockHero(heroData);
        } else {
            pointsGranted = LevelUpHero(GetHero(heroData->hero_id));
        }
        _onHeroLevelUp.Raise(heroData, next, shards, pointsGranted);
        _onHeroLevelUpOneParameter.Raise(heroData);
    }
}

void HeroesManager::UnlockHero(const base::Ref<HeroData>& heroData) {
    const auto hero = base::Make<Hero>(heroData);
    // Has to be read before the hero's presets are added, or the first preset could not be told
    // from a later one.
    const bool firstPresets = presets.empty();
    heroes[heroData->hero_id] = hero;
    AddUnlockedPresets(hero);
    if (firstPresets && !presets.empty()) {
        SetActivePreset(presets.begin()->second);
    }
}

int HeroesManager::LevelUpHero(const base::Ref<Hero>& hero) {
    // The level must rise first, because AddUnlockedPresets reads the row of the hero's present
    // level. Listeners to the gained level then find the new presets in place.
    const int pointsGranted = hero->LevelUp();
    AddUnlockedPresets(hero);
    onLevelGained.Raise(hero);
    return pointsGranted;
}

/// Those of the hero's present level.
void HeroesManager::AddUnlockedPresets(const base::Ref<Hero>& hero) {
    // A row's unlocks can hold other things too, so only texts containing the marker count. For a
    // hero with the id "X", "PRESET_X_2" matches, and that whole text becomes the preset's id.
    const std::string marker = "PRESET_" + hero->heroData->hero_id;
    for (const std::string& unlock : hero->heroData->levels.at(hero->level)->unlocks) {
        if (base::Contains(unlock, marker)) {
            presets.TryAdd(unlock, base::Make<HeroPreset>(unlock, hero));
        }
    }
}

void HeroesManager::OnItemBreak(const std::string& slotType, const std::string& instanceId) {
    // The same item can sit in several presets, so the search does not stop at the first match. A
    // slot type that loses its last item keeps an empty entry, which reads as nothing equipped.
    for (const auto& [presetId, preset] : presets) {
        if (auto* cells = preset->equipmetLayout.Find(slotType)) {
            cells->EraseIf([&](const std::string&, const std::string& equipped) { return equipped == instanceId; });
        }
    }
}

void HeroesManager::OnNpcBattleEnded(const NPCCityAttackRequestData& request, const NPCCityAttackResponseData&) {
    // The outcome of the battle plays no part: the leader comes home whenever the attack was sent
    // with the hero.
    if (request.with_hero) {
        HeroReturned();
    }
}

}  // namespace tidecrown
