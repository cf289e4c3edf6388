/*
 * Fills a building's info panel with a table of what its levels give, one row per level and one
 * column per stat or modifier. PrepareModel finds the list and counts the header's columns,
 * InitObjects writes the titles, and OnBuildingUpdate rebuilds the rows. Titles and values both go
 * through FillRow, which matches them by position alone, so TitlesOf and ValuesOf must walk the
 * level's data in the same order.
 */
#include "screens/city/buildings/building_info_panel_controller.h"

#include "base/text.h"
#include "content/registry/colors.h"
#include "core/helpers/utils.h"
#include "designdata/design_data_manager.h"
#include "designdata/tables/buildings_data.h"
#include "designdata/tables/modifiers_data.h"
#include "designdata/tables/stats_data.h"
#include "engine/canvas/rect_transform.h"
#include "layouts/BuildingInfoPanel.h"
#include "ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_BuildingInfoPanel;
using Option = Formatter::ModifierFormatOption;

/// Only a whole value of one of the counted attributes is a plain number.
Option OptionFor(const std::string& key, double value) {
    using enum BuildingsOtherAtrributes;
    // A fraction such as 0.25 is a percentage whatever its key, so the key is looked at only for
    // whole values.
    if (value != std::floor(value)) {
        return Option::CONVERT_PERCENTAGE;
    }
    // POWERINCREASE doubles as the fallback for a key that names no attribute, which puts unknown
    // keys on the percentage side.
    const BuildingsOtherAtrributes attribute = Utils::TryParse(key, POWERINCREASE);
    return attribute == POWERINCREASE || attribute == MARKETTAX ? Option::CONVERT_PERCENTAGE : Option::NONE;
}

// Extra data comes first and modifiers second, as in ValuesOf; changing one order alone would put
// values under the wrong titles.
std::vector<std::string> TitlesOf(const BuildingLevel& level) {
    std::vector<std::string> titles;
    std::ranges::transform(level.extradata.Keys(), std::back_inserter(titles), LM::Stat);
    std::ranges::transform(level.modifiers.Keys(), std::back_inserter(titles), LM::Modifier);
    return titles;
}

/// Placed by position: every level of a building lists the same keys in the same order.
std::vector<std::string> ValuesOf(const BuildingLevel& level) {
    std::vector<std::string> values;
    for (const auto& [stat, value] : level.extradata) {
        values.push_back(Formatter::FormatModifier(value, StatsData::GetStat(stat), OptionFor(stat, value)));
    }
    for (const auto& [id, value] : level.modifiers) {
        values.push_back(
            Formatter::FormatModifier(value, Design().modifiersData->FindModifier(id), OptionFor(id, value)));
    }
    return values;
}

/// Stretches a cell between two shares of what is left of its row after `margin`, however wide the row is.
void SpanCell(engine::RectTransform& cell, float from, float to, float margin) {
    // The left edge lands at margin + from * (width - margin). In a row 500 wide with a margin of
    // 100, a cell from 0.25 to 0.5 runs from 125 + 75 = 200 to 250 + 50 = 300, a quarter of the
    // remaining 400.
    cell.SetAnchors({from, 0}, {to, 1});
    cell.SetOffsets({margin * (1 - from), 0}, {margin * (1 - to), 0});
}

}  // namespace

void BuildingInfoPanelController::PrepareModel() {
    BaseBuildingController::PrepareModel();
    _model = GetBuildingModel<BuildingInfoModel>();
    _benefits = Find<ListComponent>(Layout::PATH_BENEFITS);
    _header = Find(Layout::PATH_HEADER);
    // Counted once on the header and then used for the benefit rows too, so a row needs the same
    // numbered column cells. FillRow depends on this count, so it has to be set before InitObjects
    // writes the titles.
    _columnsCount = static_cast<int>(std::ranges::count_if(
        _header->Children(), [](const ComponentRef& cell) { return base::Contains(cell->ID(), COLUMN); }));
}

void BuildingInfoPanelController::InitObjects() {
    BaseBuildingController::InitObjects();
    BindSection(Layout::PATH_BENE_SPOILER, CELL_TITLE_BENEFITS_LOCALIZATION_KEY, _model->IsBenefitsShown);
    BindSection(Layout::PATH_DESC_SPOILER, CELL_TITLE_INFORMATIONS_LOCALIZATION_KEY_KEY, _model->IsDescriptionShown);
    Find(Layout::PATH_DESC)->SetText(LM::_(_model->BuildingLongDescription()));
    // Level 1 stands for all levels here, and it is dereferenced unchecked, so the design data
    // must contain it.
    FillRow(*_header, TitlesOf(*_model->DesignData()->GetLevel(1)));
}

void BuildingInfoPanelController::OnBuildingUpdate() {
    BaseBuildingController::OnBuildingUpdate();
    const int current = _model->BuildingLevel();
    SetTitle(fmt::format("{} {} {}", LM::_("Level"), current, LM::_(_model->BuildingName())));

    // This runs on each update, and without the clearing the new rows would pile up under the old
    // ones.
    _benefits->ClearRows();
    // Shows the levels up to the next one: at level 4 of 10 the rows are 1 to 5, and at level 10
    // they stop at 10.
    for (int level = 1; level <= std::min(_model->BuildingMaxLevel(), current + 1); ++level) {
        const ComponentRef row = _benefits->AddRow();
        row->SetColor(level == current ? Colors::ROW_HIGHLIGHT : row->Symbol().color);
        row->GetChild(Layout::LEVEL)->SetText(std::to_string(level));
        FillRow(*row, ValuesOf(*_model->DesignData()->GetLevel(level)));
    }
}

void BuildingInfoPanelController::FillRow(BaseComponent& row, const std::vector<std::string>& cells) const {
    // Cells beyond the layout's columns are dropped.
    const int used = std::min(static_cast<int>(cells.size()), _columnsCount);
    const float levelWidth = row.GetChild(Layout::LEVEL)->Symbol().size.x;
    for (int index = 0; index < _columnsCount; ++index) {
        // Column cells are numbered from 1 in the layout, while the index starts at 0.
        const ComponentRef cell = row.GetChild(fmt::format("{}{}", COLUMN, index + 1));
        // A column without a value is blanked, so that no placeholder text from the layout shows,
        // and keeps its place.
        cell->SetText(index < used ? cells[index] : "");
        if (index < used) {
            // Only the used columns share the width: with 2 values in 4 columns each takes half.
            // The division is reached only when at least one column is used.
            const float share = 1.0F / static_cast<float>(used);
            const float from = share * static_cast<float>(index);
            SpanCell(cell->GetRect(), from, from + share, levelWidth);
        }
    }
}

}  // namespace tidecrown
