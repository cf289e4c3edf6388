/*
 * Shows a building's long description and a table with one row per level. PrepareModel finds the
 * list and the header and counts the columns, so it has to run before InitObjects and
 * OnBuildingUpdate, which use them. The titles are written once, while the rows are rebuilt on
 * every building update.
 */
#include "view/screens/city/buildings/building_info_panel_controller.h"

#include "layouts/BuildingInfoPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/designdata/tables/stats_data.h"
#include "model/game/helpers/utils.h"
#include "model/registry/colors.h"
#include "view/screens/city/level_table.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_BuildingInfoPanel;
using Option = Formatter::ModifierFormatOption;

/// Only a whole value of one of the counted attributes is a plain number.
Option OptionFor(const std::string& key, double value) {
    using enum BuildingsOtherAtrributes;
    // A fraction such as 0.05 is taken as a share, whatever its key.
    if (value != std::floor(value)) {
        return Option::CONVERT_PERCENTAGE;
    }
    // POWERINCREASE is also the fallback, so a key that the enum does not know is shown as a
    // percentage.
    const BuildingsOtherAtrributes attribute = Utils::TryParse(key, POWERINCREASE);
    return attribute == POWERINCREASE || attribute == MARKETTAX ? Option::CONVERT_PERCENTAGE : Option::NONE;
}

// The order must match ValuesOf, extra data first and then modifiers, or the titles would stand
// above the wrong columns.
std::vector<std::string> TitlesOf(const BuildingLevel& level) {
    std::vector<std::string> titles;
    std::ranges::transform(level.extradata.Keys(), std::back_inserter(titles), StatsData::NameOf);
    std::ranges::transform(level.modifiers.Keys(), std::back_inserter(titles), ModifiersData::NameOf);
    return titles;
}

/// Placed by position: every level of a building lists the same keys in the same order.
std::vector<std::string> ValuesOf(const BuildingLevel& level) {
    std::vector<std::string> values;
    for (const auto& [stat, value] : level.extradata) {
        values.push_back(StatsData::Format(value, StatsData::GetStat(stat), OptionFor(stat, value)));
    }
    for (const auto& [id, value] : level.modifiers) {
        values.push_back(ModifiersData::Format(value, Design().modifiersData->FindModifier(id), OptionFor(id, value)));
    }
    return values;
}

}  // namespace

void BuildingInfoPanelController::PrepareModel() {
    BaseBuildingController::PrepareModel();
    _model = GetBuildingModel<BuildingInfoModel>();
    _benefits = Find<ListComponent>(Layout::PATH_BENEFITS);
    _header = Find(Layout::PATH_HEADER);
    // Counted once from the header and used for every row, so that titles and values fill the same
    // number of columns.
    _columnsCount = LevelTable::CountColumns(*_header);
}

void BuildingInfoPanelController::InitObjects() {
    BaseBuildingController::InitObjects();
    BindSection(Layout::PATH_BENE_SPOILER, CELL_TITLE_BENEFITS_LOCALIZATION_KEY, _model->IsBenefitsShown);
    BindSection(Layout::PATH_DESC_SPOILER, CELL_TITLE_INFORMATIONS_LOCALIZATION_KEY_KEY, _model->IsDescriptionShown);
    Find(Layout::PATH_DESC)->SetText(LM::_(_model->BuildingLongDescription()));
    // Level 1 stands for all levels here, so the design data must have one.
    LevelTable::FillRow(*_header, TitlesOf(*_model->DesignData()->GetLevel(1)), _columnsCount);
}

void BuildingInfoPanelController::OnBuildingUpdate() {
    BaseBuildingController::OnBuildingUpdate();
    const int current = _model->BuildingLevel();
    SetTitle(fmt::format("{} {} {}", LM::_("Level"), current, LM::_(_model->BuildingName())));

    _benefits->ClearRows();
    // At level 4 of 10 this lists levels 1 to 5. At level 10 the minimum caps the list at 10, so
    // no level past the last is looked up.
    for (int level = 1; level <= std::min(_model->BuildingMaxLevel(), current + 1); ++level) {
        const ComponentRef row = _benefits->AddRow();
        row->SetColor(level == current ? Colors::ROW_HIGHLIGHT : row->Symbol().color);
        row->GetChild(Layout::LEVEL)->SetText(std::to_string(level));
        LevelTable::FillRow(*row, ValuesOf(*_model->DesignData()->GetLevel(level)), _columnsCount);
    }
}

}  // namespace tidecrown
