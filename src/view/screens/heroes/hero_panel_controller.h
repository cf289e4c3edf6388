#pragma once

#include "engine/math.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace engine {
class Node;
}

namespace tidecrown {

class HeroData;
class HeroPreset;

/// One preset of a hero: its figure amid its six gear cells, its two support heroes, and the shards towards the
/// hero's next level. The cells lead to the equipment and support screens, which rebuild this one on the way back.
class HeroPanelController final : public BreadcrumbsController {
public:
    static constexpr const char* HERO_MANAGE_LOCALIZATION_KEY = "HERO_MANAGE";
    static constexpr const char* PARAM_HERO_ID = "HeroId";
    static constexpr const char* PARAM_PRESET_ID = "PresetId";
    /// Of the figures on the hero screens.
    static constexpr engine::Vec2 CHARACTER_SCALE{0.65F, 0.65F};

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

    /// The shards shown against the next level's need, for a hero who has `shards` and needs `required`.
    [[nodiscard]] static int ShardsShown(int shards, int required) {
        return shards < required ? shards : shards - required;
    }

private:
    [[nodiscard]] base::Ref<HeroPreset> Preset() const;
    void SetHeroText(int level);
    void EquipSupportHeroes();
    void EquipItem();
    void UpdateProgressBar(const HeroData& heroData, int level, int shards);
    void OnShardUpdate(const std::string& shardId, int total);
    void SetupHero();
    void OnEquipItem(const base::Ref<BaseComponent>& cell);
    void OnEquipSupportHero(const base::Ref<BaseComponent>& cell);
    void OnSkillTreeButton();
    void OnHeroBoostsButton();
    void OnSaveButton();

    std::string _presetId;
    std::string _heroId;
    base::Ref<BaseComponent> _equipment;
    base::Ref<engine::Node> _character;
};

}  // namespace tidecrown
