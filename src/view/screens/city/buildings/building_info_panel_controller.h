#pragma once

#include "view/screens/city/buildings/base_building_controller.h"

namespace tidecrown {

class ListComponent;

/// Which sections of the information panel are unfolded.
class BuildingInfoModel final : public BaseBuildingModel {
public:
    bool IsDescriptionShown = true;
    bool IsBenefitsShown = true;
};

/// A building's long description, and a table of what each level gives, up to the next one.
class BuildingInfoPanelController final : public BaseBuildingController {
public:
    static constexpr const char* CELL_TITLE_INFORMATIONS_LOCALIZATION_KEY_KEY = "CellTitleInformations";
    static constexpr const char* CELL_TITLE_BENEFITS_LOCALIZATION_KEY = "CellTitleBenefits";

    void PrepareModel() override;
    void InitObjects() override;

private:
    void OnBuildingUpdate() override;
    int _columnsCount = 0;
    base::Ref<BaseComponent> _header;
    base::Ref<ListComponent> _benefits;
    base::Ref<BuildingInfoModel> _model;
};

}  // namespace tidecrown
