#pragma once

#include <string>

#include "view/screens/city/buildings/base_building_model.h"

namespace tidecrown {

class HeroData;
class HeroPreset;
class HeroSkillData;

/// The skill tree of one hero preset, shared by the tree and its skill popup: points are assigned on screen first,
/// one at a time, and sent in one request when the popup closes.
class SkillTreeModel final : public BaseBuildingModel {
public:
    using BaseBuildingModel::Init;
    void Init(const std::string& presetId) { InitPreset(presetId); }
    /// Null ends the edit.
    void SelectSkill(const base::Ref<HeroSkillData>& skill);
    /// Never past the skill's last level.
    void AssignPoint();
    /// Sends the level on screen, if points were assigned; with none nothing is sent and neither callback runs.
    void SyncSkill(base::Action<> onSuccess, base::Action<int> onError);
    /// Whether the next level's requirements are met, counting the points assigned on screen.
    [[nodiscard]] bool IsCurrentSkillUnlocked() const;
    [[nodiscard]] bool IsCurrentSkillMastered() const;
    /// The preset's points, less those assigned on screen and not yet sent.
    [[nodiscard]] int GetAvailablePoints() const;

    base::Ref<HeroPreset> heroPreset;
    base::Ref<HeroData> heroData;
    base::Ref<HeroSkillData> selectedSkill;  // that of the open popup
    int skillStartLevel = 0;                 // its saved level when it was selected
    int skillCurrentLevel = 0;               // its level on screen
    /// False while a level is being sent: taps on skills wait for the answer.
    bool CanAssignPointsToSkills = true;

private:
    void InitPreset(const std::string& presetId);
    [[nodiscard]] int SelectedSkillLevels() const;
};

}  // namespace tidecrown
