/*
 * Runs two views of a research: a popup with its state and actions, and an information panel with
 * a table of levels. The popup reads the research from its parameters, subscribes to research
 * events and draws itself once through InitPopUp. The panel finds its table and counts the columns
 * in PrepareModel, writes the header in InitObjects, and rebuilds the rows on each building
 * update. Header and rows choose their text by the same split into binary, scouting and modifier
 * researches, so a change to one needs the same change in the other.
 */
#include "view/screens/city/research/research_screens.h"

#include "engine/canvas/layout/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "layouts/ResearchInfoPanel.h"
#include "layouts/ResearchPopUp.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/designdata/types/research_types.h"
#include "model/economy/research/research_manager.h"
#include "model/game/game_manager.h"
#include "model/registry/colors.h"
#include "model/text/formatter.h"
#include "view/screens/city/level_table.h"
#include "view/screens/city/research/research_cells.h"
#include "view/screens/city/research/research_model.h"
#include "view/ui/layout/pax_symbol.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Option = Formatter::ModifierFormatOption;

bool IsScouting(const ResearchData& research) {
    return research.code == base::EnumName(ResearchIds::RSCH_SCOUTING);
}

/// "Tier 2" for a research that unlocks a unit.
TextParameters UnitTier(const ResearchData& research) {
    const base::Ref<UnitData> unit = Design().unitsData->GetUnitDependendOnResearch(research.code);
    return unit ? TextParameters{{"{0}", unit->tier}} : TextParameters{};
}

}  // namespace

// The popup

void ResearchPopUpController::InitObjects() {
    using Layout = CNST_ResearchPopUp;

    BasePopUpController::InitObjects();
    // Must be set before InitPopUp, which dereferences it.
    _research = Parameters()->GetObject<ResearchData>(PARAM_RESEARCH);
    Find(Layout::PATH_ROOT)->SetRaycastTarget(true)->SubscribeToClick(this, &ResearchPopUpController::OnClosePopUp);
    // The container takes clicks with a handler that does nothing, so a click on the popup's
    // content is not treated as one on the root, which closes it.
    Find(Layout::PATH_CONTAINER)->SetRaycastTarget(true)->SubscribeToClick(this, &ResearchPopUpController::OnDoNothing);
    Find<ButtonComponent>(Layout::PATH_BUTTON_INFO)
        ->SubscribeOnPressEvent(this, &ResearchPopUpController::OnButtonInfo);
    Find<ButtonComponent>(Layout::PATH_BUTTON_RESEARCH)
        ->SubscribeOnPressEvent(this, &ResearchPopUpController::OnButtonResearch);
    Game().research->onResearchEvent.Add(this, &ResearchPopUpController::OnResearch);
    InitPopUp();
}

void ResearchPopUpController::Destroy() {
    BasePopUpController::Destroy();
    if (Game().research) {  // a restart drops the managers first
        Game().research->onResearchEvent.Remove(this, &ResearchPopUpController::OnResearch);
    }
}

void ResearchPopUpController::InitPopUp() {
    using Layout = CNST_ResearchPopUp;

    const ResearchManager& manager = *Game().research;
    const bool unlocked = manager.IsResearchUnlocked(*_research);
    const bool mastered = manager.IsResearchMastered(*_research);
    const int level = manager.GetResearchLevel(_research->code);
    const std::string name = _research->GetName();

    Find(Layout::PATH_RESEARCH_BAR_MASTERED)->SetVisible(mastered);
    Find(Layout::PATH_ROOT_CONTAINER_POPUPCONTAINER_MASTERED)->SetVisible(mastered);
    Find(Layout::PATH_BUTTON_CONTAINER)->SetVisible(!mastered);
    Find(Layout::PATH_RESEARCH_BAR)->SetVisible(!mastered);
    Find(Layout::PATH_TEXT)->SetText(name);
    Find(Layout::PATH_DESC)->SetText(_research->GetDescription());
    Find(Layout::PATH_BUTTON_RESEARCH)->SetText(LM::_("ButtonResearch"));

    const std::string levelText = LM::_("Level");
    const auto stats = [&](std::string left, std::string right) {
        Find(Layout::PATH_LEFT)->SetText(left);
        Find(Layout::PATH_RIGHT)->SetText(right);
    };
    // Scouting at level 0 reads as a lock and later shows stats, even if IsBinary holds for it, so
    // both scouting tests come before the plain binary case. A mastered binary research gets no
    // new texts.
    if (IsScouting(*_research) && level == 0) {
        stats(LM::_("Locked"), LM::_("Unlocked"));
    } else if (IsScouting(*_research) || !_research->IsBinary()) {
        stats(_research->GetStat(level, levelText), _research->GetStat(level + 1, levelText));
    } else if (!mastered) {
        stats(LM::_("Locked"), LM::_("Unlocked"));
    }
    ResearchCells::DrawInPopup(
        *Find(Layout::PATH_RESEARCH),
        {.icon = _research->GetIcon(), .title = name, .level = level, .locked = !unlocked, .mastered = mastered});
}

// The action is copied out of the parameters before the popup is hidden, because this controller
// and its parameters may not outlast that call. It runs last, so whatever it opens comes up after
// the popup has gone. An unset action is skipped.
void ResearchPopUpController::CloseAndRun(const char* action) {
    const base::Action<> next = Parameters()->GetObject<base::Action<>>(action);
    UI().HidePopUp<ResearchPopUpController>();
    base::CallIfSet(next);
}

// The information panel

void ResearchInfoPanelController::PrepareModel() {
    using Layout = CNST_ResearchInfoPanel;

    BaseBuildingController::PrepareModel();
    _model = GetBuildingModel<ResearchModel>();
    _research = Parameters()->GetObject<ResearchData>(PARAM_RESEARCH);
    _benefits = Find<ListComponent>(Layout::PATH_BENEFITS);
    _header = Find(Layout::PATH_HEADER);
    // Needed before the first ResizeColumns, which limits its count by this number.
    _columnsCount = LevelTable::CountColumns(*_header);
}

void ResearchInfoPanelController::InitObjects() {
    using Layout = CNST_ResearchInfoPanel;

    BaseBuildingController::InitObjects();
    BindCityWindow();
    BindSection(Layout::PATH_DESC_SPOILER, INFORMATION_LOCALIZATION_KEY, _model->IsDescriptionShown);
    BindSection(Layout::PATH_BENE_SPOILER, BENEFITS_LOCALIZATION_KEY, _model->IsBenefitsShown);
    Game().research->onResearchEvent.Add(this, &ResearchInfoPanelController::OnResearch);

    const base::Ref<ResearchLevel> first = _research->GetFirstLevel();
    // The first level stands for the whole research when the header is laid out. At least one
    // column is kept, so a level without modifiers still has room for its text.
    ResizeColumns(*_header, std::max(static_cast<int>(first->modifiers.size()), 1));
    Find(Layout::PATH_DESC)->SetText(LM::_(first->long_description, UnitTier(*_research)));
    std::vector<std::string> titles;
    if (_research->IsBinary()) {
        titles.push_back(_research->GetName());
    } else if (IsScouting(*_research)) {
        titles.push_back(LM::_(BENEFITS_LOCALIZATION_KEY));
    } else {
        // Titles follow the key order of the first level's modifiers, and PopulateLevels fills
        // cells in each level's own order, so columns match as long as the levels list the same
        // modifiers alike.
        std::ranges::transform(first->modifiers.Keys(), std::back_inserter(titles), ModifiersData::NameOf);
    }
    if (titles.empty()) {
        titles.push_back(LM::_("Action"));
    }
    // Every column is written, and those beyond the titles are blanked: 2 titles in 4 columns
    // leave the last two empty.
    for (int index = 0; index < _columnsCount; ++index) {
        _header->GetChild(ROW_COLUMN + std::to_string(index + 1))
            ->SetText(index < std::ssize(titles) ? titles[index] : "");
    }
}

void ResearchInfoPanelController::Destroy() {
    BaseBuildingController::Destroy();
    // The research manager may already be gone at this point, and its event with it.
    if (Game().research) {
        Game().research->onResearchEvent.Remove(this, &ResearchInfoPanelController::OnResearch);
    }
}

void ResearchInfoPanelController::OnBuildingUpdate() {
    BaseBuildingController::OnBuildingUpdate();
    PopulateLevels();
}

void ResearchInfoPanelController::PopulateLevels() {
    _benefits->ClearRows();
    SetTitle(_research->GetName());
    const int current = Game().research->GetResearchLevel(_research->code);
    // Shows the levels reached and one more: at level 3 of 10 the rows are 1 to 4, and at level 10
    // the maximum stops the list at 10.
    for (int level = 1; level <= std::min(_research->MaxLevel(), current + 1); ++level) {
        const ComponentRef row = _benefits->AddRow();
        row->GetChild(LevelTable::LEVEL)->SetText(std::to_string(level));
        // At level 0 no row is highlighted, since rows start at 1. The others take the colour from
        // their own symbol.
        row->SetColor(level == current ? Colors::ROW_HIGHLIGHT : row->Symbol().color);
        const base::Ref<ResearchLevel> record = _research->GetLevel(level);
        // A level without a record keeps its row with number and colour, and the remaining steps,
        // which read the record, are skipped.
        if (!record) {
            continue;
        }
        ResizeColumns(*row, std::max(static_cast<int>(record->modifiers.size()), 1));
        std::vector<std::string> cells;
        if (_research->IsBinary()) {
            cells.push_back(LM::_("Unlocked"));
        } else if (IsScouting(*_research)) {
            cells.push_back(LM::_(record->description));
        } else {
            for (const auto& [id, value] : record->modifiers) {
                cells.push_back(
                    ModifiersData::Format(value, Design().modifiersData->FindModifier(id),
                                          Formatter::IsPercentage(value) ? Option::CONVERT_PERCENTAGE : Option::NONE));
            }
        }
        // Reached by a non-binary, non-scouting level without modifiers, which then shows its
        // general info in the first column.
        if (cells.empty()) {
            cells.push_back(LM::_(record->Info()));
        }
        for (int index = 0; index < _columnsCount; ++index) {
            row->GetChild(ROW_COLUMN + std::to_string(index + 1))
                ->SetText(index < std::ssize(cells) ? cells[index] : "");
        }
        if (IsScouting(*_research)) {
            // The height measured next depends on the text just set and on the column width, so
            // the layout is rebuilt at once instead of waiting for a later pass.
            engine::Layout::RebuildNow(row->GetRect());
            AdaptRowHeight(*row);
        }
    }
}

// Prepares the first columns for text and spreads them over the row. The count is cut to the
// columns that exist: 5 modifiers in a table of 3 use 3.
void ResearchInfoPanelController::ResizeColumns(BaseComponent& row, int count) {
    const int used = std::min(count, _columnsCount);
    for (int index = 0; index < used; ++index) {
        const ComponentRef cell = row.GetChild(ROW_COLUMN + std::to_string(index + 1));
        cell->SetTextBestFit(true)->SetTextHorizontalOverflow(engine::HorizontalWrap::Wrap);
        if (cell->Symbol().font) {
            // The symbol's font size caps the best fit, so text can shrink to fit its cell but not
            // grow past the designed size.
            cell->SetTextFitMax(cell->Symbol().font->FontSize());
        }
    }
    LevelTable::SpanColumns(row, used);
}

// Grows a row whose text is taller than it. The first column alone is measured, which suffices
// because a scouting row has a single cell of text.
void ResearchInfoPanelController::AdaptRowHeight(BaseComponent& row) {
    auto* text = row.GetChild("Column1")->FindComponent<engine::Text>();
    const float rowHeight = row.GetRect().Height();
    // A missing text component counts as height 0, so the row keeps its size.
    const float textHeight = text ? text->PreferredHeight() : 0;
    if (textHeight <= rowHeight) {
        return;
    }
    // The new height is the sum of both: a row of 40 with text of 60 becomes 100. It is set as the
    // layout minimum as well as the size, so that a later layout pass respects it.
    row.GetNode().GetOrAdd<engine::LayoutElement>()->SetMinHeight(rowHeight + textHeight);
    row.GetRect().SetSize(engine::VERTICAL, rowHeight + textHeight);
    if (const ComponentRef border = row.TryGetChild("Border")) {
        // The border moves down by the text height, which is exactly what the row gained, and so
        // keeps its place relative to the lower edge.
        border->GetRect().SetAnchoredPosition(border->GetRect().AnchoredPosition() - engine::Vec2(0, textHeight));
    }
}

}  // namespace tidecrown
