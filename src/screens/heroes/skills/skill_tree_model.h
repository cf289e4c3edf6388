#pragma once

#include "screens/city/buildings/base_building_model.h"

namespace tidecrown {

class HeroData;
class HeroPreset;
class HeroSkillData;

/// The skill tree of one hero preset, shared by the tree and its skill popup: points are assigned on screen first
/// and sent in one request when the popup closes.
class SkillTreeModel final : public BaseBuildingModel {
public:
    /// The preset's points, less those assigned on screen and not yet sent.
    [[nodiscard]] int GetAvailablePoints() const;

    base::Ref<HeroPreset> heroPreset;
    base::Ref<HeroData> heroData;
    base::Ref<HeroSkillData> selectedSkill;  // that of the open popup
    int skillStartLevel = 0;                 // its saved level when it was selected
    int skillCurrentLevel = 0;               // its level on screen
};

}  // namespace tidecrown
