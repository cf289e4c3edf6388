/*
 * Fills one list with either the forge's menu or the slot types of equipment, and opens the screen
 * behind the pressed row. InitObjects chooses the page by the previous breadcrumb. Both pages
 * build their rows with AddRow, which stores the target in the row itself, so that the press
 * handlers need no index or lookup.
 */
#include "view/screens/crafting/forge_panel_controller.h"

#include "layouts/ForgePanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/icons_data.h"
#include "model/registry/registered_icons.h"
#include "view/screens/crafting/crafting_list_panel_controller.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_ForgePanel;

// A missing icon becomes a null sprite configuration, which AddRow hands on to SetImage.
const SpriteConfig* SpriteOf(const base::Ref<IconData>& icon) {
    return icon ? icon->GetIconConfig() : nullptr;
}

}  // namespace

// Read by index together with fields and panels, so the three arrays must keep the same order and
// length.
const std::array<const RegisteredIcons::IconConfig*, 3> ForgePanelController::panelsIcons = {
    &RegisteredIcons::CRAFTING, &RegisteredIcons::CRAFTING_INCREDIENTS, &RegisteredIcons::CRAFTED_EQUIPMENTS};

void ForgePanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    SetTitle(LM::_("bldForgeName"));
    list = Find<ListComponent>(Layout::PATH_FORGE_LIST);
    CraftingListPanelController::SetTask(Find<TaskComponent>(Layout::PATH_TASK),
                                         base::Bind(this, &ForgePanelController::OnTaskStateChanged));
    // Called once by hand to place the list for the present state; later calls come from the task.
    OnTaskStateChanged();
    // The menu's first entry opens "ForgePanel", this same screen. Its own type as the previous
    // step therefore means that the player has chosen crafting.
    if (GetPrevBreadcrumbUIObject() == UIObjectType()) {
        ShowItemTypes();
    } else {
        ShowMenu();
    }
}

void ForgePanelController::ShowItemTypes() {
    SetTitle(LM::_("PRG_CRAFTING"));
    const HeroItemsData& items = *Design().heroItemsData;
    for (const std::string& type : items.OrderedTypes()) {
        // The type serves twice: as the text key of the title and as the target that OnTypePressed
        // passes on.
        AddRow(LM::_(type), SpriteOf(items.GetIconByOrderedType(type)), type)
            .As<ButtonComponent>()
            ->SubscribeOnPressEvent(this, &ForgePanelController::OnTypePressed);
    }
}

void ForgePanelController::ShowMenu() {
    for (size_t index = 0; index < fields.size(); ++index) {
        AddRow(LM::_(fields.at(index)), SpriteOf(Design().icons->GetIcon(*panelsIcons.at(index))), panels.at(index))
            .As<ButtonComponent>()
            ->SubscribeOnPressEvent(this, &ForgePanelController::OnEntryPressed);
    }
}

ComponentRef ForgePanelController::AddRow(std::string_view title, const SpriteConfig* icon, std::string_view target) {
    const ComponentRef row = list->AddRow();
    row->SetCustomParameter(PARAMETER_NAME_STRING_1, std::string(target));
    row->Find(Layout::TITLE_TEXT)->SetText(title);
    row->Find(Layout::ITEM_ICON)->SetImage(icon);
    // Keeps the arrow from catching touches meant for the row beneath it.
    row->Find(Layout::ARROW_RIGHT)->SetRaycastTarget(false);
    return row;
}

// The stored target is a slot type here, but the name of a screen in OnEntryPressed.
void ForgePanelController::OnTypePressed(const base::Ref<ButtonComponent>& row) {
    CallNextPanel(PaxUINames::CRAFTING_LIST_PANEL, ControllerParameters::Empty()->AddParameter(
                                                       CraftingListPanelController::TYPE,
                                                       row->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1)));
}

void ForgePanelController::OnEntryPressed(const base::Ref<ButtonComponent>& row) {
    CallNextPanel(row->GetCustomParameter<std::string>(PARAMETER_NAME_STRING_1), ControllerParameters::Empty());
}

void ForgePanelController::OnTaskStateChanged() {
    CraftingListPanelController::PlaceBelowTask(Find<TaskComponent>(Layout::PATH_TASK),
                                                *Find(Layout::PATH_TASK_CONTAINER), *list);
}

}  // namespace tidecrown
