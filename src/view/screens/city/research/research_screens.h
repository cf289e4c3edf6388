#pragma once

#include "view/screens/city/buildings/base_building_controller.h"

namespace tidecrown {

class ListComponent;
class ResearchData;
class ResearchModel;
struct ResearchEventArgs;

/// A tapped research of a tree: its name, description, state and stats, and the ways on that its opener
/// hands in. Each closes the popup first.
class ResearchPopUpController final : public BasePopUpController {
public:
    /// A `ResearchData`.
    static constexpr const char* PARAM_RESEARCH = "Research";
    /// Actions, run after the popup has closed: by the information button, the research button and a tap beside.
    static constexpr const char* PARAM_INFO_ACTION = "InfoAction";
    static constexpr const char* PARAM_RESEARCH_ACTION = "ResearchAction";
    static constexpr const char* PARAM_CLOSE_ACTION = "CloseAction";

    void InitObjects() override;
    void Destroy() override;

private:
    void InitPopUp();
    void OnResearch(const ResearchEventArgs& /*args*/, bool /*instant*/, const std::string& /*timerId*/) {
        InitPopUp();
    }
    void CloseAndRun(const char* action);
    void OnButtonInfo() { CloseAndRun(PARAM_INFO_ACTION); }
    void OnButtonResearch() { CloseAndRun(PARAM_RESEARCH_ACTION); }
    void OnClosePopUp() { CloseAndRun(PARAM_CLOSE_ACTION); }

    base::Ref<ResearchData> _research;
};

/// A research's long description, and a table of what each level gives up to the player's next one.
class ResearchInfoPanelController final : public BaseBuildingController {
public:
    static constexpr const char* INFORMATION_LOCALIZATION_KEY = "CRAFT_INFORMATION";
    static constexpr const char* BENEFITS_LOCALIZATION_KEY = "CellTitleBenefits";
    /// A `ResearchData`.
    static constexpr const char* PARAM_RESEARCH = "Research";
    static constexpr const char* ROW_COLUMN = "Column";

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void OnBuildingUpdate() override;
    void OnResearch(const ResearchEventArgs& /*args*/, bool /*instant*/, const std::string& /*timerId*/) {
        PopulateLevels();
    }
    void PopulateLevels();
    /// The first `count` value cells share the row; a level with more than the layout holds loses the rest.
    void ResizeColumns(BaseComponent& row, int count);
    /// Makes room for a long first cell.
    static void AdaptRowHeight(BaseComponent& row);

    int _columnsCount = 0;
    base::Ref<BaseComponent> _header;
    base::Ref<ListComponent> _benefits;
    base::Ref<ResearchModel> _model;
    base::Ref<ResearchData> _research;
};

}  // namespace tidecrown
