#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "model/designdata/design_data_client.h"
#include "model/economy/heroes/hero_equipment_action.h"
#include "model/game/base_manager.h"

namespace tidecrown {

class Hero;
class HeroPreset;
class HeroSkillData;
struct HeroResponseData;
struct HeroSupportRequestData;
struct HeroSetLeaderResponseData;
struct NPCCityAttackRequestData;
struct NPCCityAttackResponseData;

/// The player's heroes and their presets, who leads the city, and whether the leader is at home.
/// Heroes unlock and level up as their shards arrive; the server follows the same rule, unasked.
class HeroesManager final : public BaseManager, public IDesignDataClient<HeroData, HeroSkillLevelId> {
public:
    void Init(const base::OrderedMap<std::string, HeroResponseData>& loginHeroes);
    void GameDataLoaded() override;
    void Reset() override;

    /// Null for an id that the player does not own.
    [[nodiscard]] base::Ref<Hero> GetHero(std::string_view heroId) const { return heroes.ValueOr(heroId); }
    [[nodiscard]] base::Ref<HeroPreset> GetPreset(std::string_view presetId) const { return presets.ValueOr(presetId); }
    /// 0 for a hero whom the player does not own.
    [[nodiscard]] int GetHeroLevel(const HeroData& heroData) const;
    /// In the order of the heroes table.
    [[nodiscard]] std::vector<base::Ref<HeroData>> GetUnlockedHeroes() const;

    [[nodiscard]] bool HasHero() const { return static_cast<bool>(activePreset); }
    [[nodiscard]] bool IsHeroInCity() const { return _heroInCity; }
    void HeroLeftCity();
    void HeroReturned();

    void SetCityLeader(const base::Ref<HeroPreset>& preset, base::Action<const HeroSetLeaderResponseData&> onSuccess,
                       base::Action<int> onError);
    void OnSkillPointAssigned(const base::Ref<HeroSkillData>& skill, int level) const {
        OnSkillPointUpdate.Raise(skill, level);
    }

    std::vector<HeroSkillLevelId> GetUsedDesignDatIds(std::type_identity<HeroData>) const override;

    /// The listener receives the new active preset.
    auto SubscribeToActivePresetChanged(auto... listener) { return _onActivePresetChanged.Add(listener...); }
    void UnsubscribeToActivePresetChanged(auto... listener) { _onActivePresetChanged.Remove(listener...); }
    auto SubscribeToSkillPointAssigned(auto... listener) { return OnSkillPointUpdate.Add(listener...); }
    void UnsubscribeFromSkillPointAssigned(auto... listener) { OnSkillPointUpdate.Remove(listener...); }

    /// Raised once for each level. A listener takes the hero's row, alone or followed by the new level, the shards
    /// left and the skill points granted; those that take all four are called first.
    template <class Owner, class Listener>
    auto SubscribeToHeroLevelUp(Owner* owner, Listener listener) {
        return LevelUpEventFor<Owner, Listener>().Add(owner, listener);
    }
    template <class Owner, class Method>
    void UnsubscribeFromHeroLevelUp(Owner* owner, Method method) {
        LevelUpEventFor<Owner, Method>().Remove(owner, method);
    }

    base::OrderedMap<std::string, base::Ref<Hero>> heroes;
    base::OrderedMap<std::string, base::Ref<HeroPreset>> presets;
    /// That of the city's leader; null until the player has a hero.
    base::Ref<HeroPreset> activePreset;

    base::Event<> onHeroJoinedMarch;
    base::Event<> onHeroReturned;
    /// The city has its first leader.
    base::Event<> onHeroAvilablityChanged;
    base::Event<const base::Ref<HeroSkillData>&, int> OnSkillPointUpdate;
    /// An owned hero has gained a level, before the level-up events above are raised.
    base::Event<const base::Ref<Hero>&> onLevelGained;
    /// The server has agreed to a preset's new support hero; the request names the hero that the change concerns.
    base::Event<const HeroSupportRequestData&, HeroEquipmentAction> onSupportHeroChanged;

private:
    template <class Owner, class Listener>
    auto& LevelUpEventFor() {
        using Row = const base::Ref<HeroData>&;
        if constexpr (std::is_invocable_v<Listener, Owner*, Row, int, int, int> ||
                      std::is_invocable_v<Listener, Row, int, int, int>) {
            return _onHeroLevelUp;
        } else {
            return _onHeroLevelUpOneParameter;
        }
    }

    void OnShardUpdated(const std::string& shardId, int amount);
    void CheckLevelUp(const base::Ref<HeroData>& heroData, int shards);
    void UnlockHero(const base::Ref<HeroData>& heroData);
    int LevelUpHero(const base::Ref<Hero>& hero);
    void AddUnlockedPresets(const base::Ref<Hero>& hero);
    void SetActivePreset(const base::Ref<HeroPreset>& preset);
    void OnItemBreak(const std::string& slotType, const std::string& instanceId);
    void OnNpcBattleEnded(const NPCCityAttackRequestData& request, const NPCCityAttackResponseData& response);

    bool _heroInCity = true;
    base::Event<const base::Ref<HeroPreset>&> _onActivePresetChanged;
    base::Event<const base::Ref<HeroData>&, int, int, int> _onHeroLevelUp;
    base::Event<const base::Ref<HeroData>&> _onHeroLevelUpOneParameter;
};

}  // namespace tidecrown
