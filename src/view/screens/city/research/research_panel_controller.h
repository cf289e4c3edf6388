#pragma once

#include "view/screens/city/buildings/base_building_controller.h"

namespace tidecrown {

class ButtonComponent;
class ListComponent;
class ResearchData;
class ResearchModel;
class TaskComponent;

/// The next level of one research: its stat now and after, what it needs, with a way to each, what it
/// gives, and a research over time or at once for gold.
class ResearchPanelController final : public BaseBuildingController {
public:
    /// A `ResearchData`.
    static constexpr const char* PARAM_RESEARCH = "Research";
    /// The level of this research that the screen behind needs. Reaching it at once leads back there.
    static constexpr const char* PARAM_RESEARCH_DEPENDENCY = "ResearchDependency";

    static constexpr const char* REQUIREMENTS_LOCALIZATION_KEY = "CellTitleRequirements";
    static constexpr const char* REWARDS_LOCALIZATION_KEY = "CellTitleRewards";

    /// The bag that opens the panel on a research, from a screen of the academy.
    [[nodiscard]] static ParametersRef ResearchParameters(const base::Ref<BuildingInfo>& academy,
                                                          const base::Ref<ResearchData>& research);

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void UpdateResearch();
    void UpdateResearchTime();
    void UpdateRewards();
    void UpdateRequirements();
    void AddRequirement(ListComponent& list, const std::string& key, double value, bool& allMet);
    void UpdateButtonResearch();
    [[nodiscard]] bool IsSameResearchRunning() const;

    void OnButtonInfo();
    void OnButtonResearch();
    void OnButtonInstant();
    void OnProceedInstant();
    void OnResearchedAtOnce(int level);
    void OnButtonFind(const std::string& key, int level);
    void OnButtonSpeedUpReq();

    base::Ref<TaskComponent> _task;
    base::Ref<BaseComponent> _vgroup;
    base::Ref<BaseComponent> _upgradeBar;
    base::Ref<BaseComponent> _resourcesBar;
    base::Ref<SpoilerComponent> _spoilerReq;
    base::Ref<SpoilerComponent> _spoilerRew;
    base::Ref<ButtonComponent> _buttonResearch;
    base::Ref<ButtonComponent> _buttonInstant;
    base::Ref<ResearchModel> _model;
};

}  // namespace tidecrown
