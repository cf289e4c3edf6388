/*
 * Shows the armies reinforcing the player's port, a row for each that has arrived and a table of
 * troops by unit, and lets the player dismiss one or all. The reinforcement controller supplies
 * the armies: OnArmies puts them in the model and ConfigureArmy redraws from there, while a change
 * at the port's tile only asks for them again. The layout is that of the attack rally panel, so
 * InitObjects hides the parts not wanted here. A separate helper moves the group and the header's
 * pieces as the player scrolls.
 */
#include "view/screens/kingdom/rallies/reinforce_panel_controller.h"

#include <algorithm>

#include "engine/canvas/layout/layout.h"
#include "layouts/AttackRallyPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/icons_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/march_messages.h"
#include "model/network/requests_manager.h"
#include "model/registry/registered_icons.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/components/lists/scrollview_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_AttackRallyPanel;

void SetY(BaseComponent& element, float y) {
    engine::RectTransform& rect = element.GetRect();
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
}

std::string UnitName(const std::string& code) {
    const base::Ref<UnitData> unit = Design().unitsData->GetUnitData(code);
    return unit ? unit->GetLocalizedName() : code;  // an unknown unit shows its code
}

void AddSummaryRow(ListComponent& table, const std::string& code, int count) {
    const ComponentRef row = table.AddRow();
    row->Find("Column1")->SetText(UnitName(code));
    row->Find("Column2")->SetText(std::to_string(count));
}

}  // namespace

// Spends scrolling first on moving the group from initialVg towards initialHeader, and only what
// is left over on the content. The sum of content and vg stays the same, so the list does not jump
// when one takes over from the other.
ReinforcePanelScrollHelper::Placement ReinforcePanelScrollHelper::Place(float content, float vg, float initialVg,
                                                                        float initialHeader) {
    const float offset = content + vg - initialVg;
    // With initialVg -300 and initialHeader -100, content 50 and vg -300 give offset 50, so the
    // group goes to -250, the content back to 0 and the header shift is 50. From there content 250
    // gives offset 300: the group stops at -100, the content keeps 100 and the shift is 200. The
    // outer max holds the group at -300 when the content is pulled below 0.
    const float placed = std::max(std::min(initialHeader, initialVg + offset), initialVg);
    return {.vg = placed, .content = offset - placed + initialVg, .header = std::max(0.0F, placed - initialVg)};
}

void ReinforcePanelScrollHelper::Init(const ComponentRef& panelRoot) {
    root = panelRoot;
    scrollViewComponent = panelRoot->Find<ScrollviewComponent>(Layout::PATH_SCROLLVIEW);
    vgComponent = panelRoot->Find(Layout::PATH_V_G);
    headerContainer = panelRoot->Find(Layout::PATH_HEADER_CONTAINER);
    header = panelRoot->Find(Layout::PATH_HEADER);
    // Measured before the listener is added, because these are the resting positions and a scroll
    // event would already move the pieces.
    MeasurePositions();
    scrollViewComponent.Lock()->Scroll().OnValueChanged.Add(this, [this](engine::Vec2) { OnScrollviewValueChanged(); });
}

void ReinforcePanelScrollHelper::MeasurePositions() {
    if (const ComponentRef container = headerContainer.Lock()) {
        initialHeaderContainerPositionY = container->GetRect().AnchoredPosition().y;
    }
    if (const ComponentRef group = vgComponent.Lock()) {
        initialVGPositonY = group->GetRect().AnchoredPosition().y;
    }
    // Cleared so that measuring again does not list the same children twice.
    maskedPositions.clear();
    for (const base::Weak<BaseComponent>& mask : {headerContainer, header}) {
        if (const ComponentRef masked = mask.Lock()) {
            for (const ComponentRef& child : masked->Children()) {
                maskedPositions.emplace_back(child, child->GetRect().AnchoredPosition().y);
            }
        }
    }
}

void ReinforcePanelScrollHelper::Destroy() {
    if (const auto scroll = scrollViewComponent.Lock()) {
        scroll->Scroll().OnValueChanged.RemoveAll(this);
    }
    // Without a root, OnScrollviewValueChanged returns before it moves anything.
    root = nullptr;
}

void ReinforcePanelScrollHelper::OnScrollviewValueChanged() {
    const auto scroll = scrollViewComponent.Lock();
    const ComponentRef group = vgComponent.Lock();
    if (!root.Lock() || !scroll || !group) {
        return;
    }
    engine::RectTransform& content = scroll->Content();
    const Placement placed = Place(content.AnchoredPosition().y, group->GetRect().AnchoredPosition().y,
                                   initialVGPositonY, initialHeaderContainerPositionY);
    SetY(*group, placed.vg);
    // Place returns the same values when given its own result, so a further change event raised by
    // this move settles at once: content 0 with vg -250 again gives 0 and -250.
    content.SetAnchoredPosition({content.AnchoredPosition().x, placed.content});
    for (const auto& [piece, y] : maskedPositions) {
        if (const ComponentRef shown = piece.Lock()) {
            // The shift is added to the resting position and not to the current one, so repeated
            // events do not pile up: a piece resting at 40 with a shift of 50 is at 90 every time.
            SetY(*shown, y + placed.header);
        }
    }
}

void ReinforcePanelController::PrepareModel() {
    BaseBuildingController::PrepareModel();
    model = GetBuildingModel<ReinforceModel>();
}

void ReinforcePanelController::InitObjects() {
    BaseBuildingController::InitObjects();
    vg = Find(Layout::PATH_V_G);
    // The layout is brought up to date first, because the height read below becomes the panel size
    // that the scroll view is later fitted to.
    engine::Layout::RebuildNow(RootComponent()->GetRect());
    model->SetPanelSize(vg->GetRect().Height());
    for (const char* path :
         {Layout::PATH_PLAYER1_ICON, Layout::PATH_PLAYER2_ICON, Layout::PATH_FLAG_ICON1, Layout::PATH_FLAG_ICON2,
          Layout::PATH_HEADER_CONTAINER, Layout::PATH_PLAYER_CELL, Layout::PATH_TASK, Layout::PATH_TASK_NOT_JOINED,
          Layout::PATH_EMPTY_SLOTS_LIST, Layout::PATH_INFO_RALLY, Layout::PATH_ALL_REINFORCING_TROOPS}) {
        Find(path)->Hide();
    }
    sumUpContainer = Find<SpoilerComponent>(Layout::PATH_SUM_UP_CONTAINER);
    // Folding or unfolding this block changes the height of the group, so the scroll view is
    // fitted again.
    sumUpContainer->SubscribeOnPressEvent(SpoilerComponent::SpoilerPressedDelegate(Guarded([this](bool) {
        Find<ScrollviewComponent>(Layout::PATH_SCROLLVIEW)->SetHeightByComponents(vg, model->panelSize);
    })));
    scrollListVg = Find(Layout::PATH_ROOT_CONTAINER_VG_SCROLLVIEW_VG);
    memberList = Find<ListComponent>(Layout::PATH_MEMBERS_LIST);
    slotsList = Find<ListComponent>(Layout::PATH_EMPTY_SLOTS_LIST);
    totalTroopsList = Find<ListComponent>(Layout::PATH_TABLE_LIST);
    bottomBlock = Find(Layout::PATH_BOTTOM_BLOCK);
    // Draws once from what the model already holds, as the armies are asked for only further down.
    // It uses the lists and the bottom block found above, so it cannot come before them.
    ConfigureArmy();
    Find(Layout::PATH_RALLY_MEMBERS_HEADER)->SetText(LM::_("MARCH_REINFORCERS"));
    Find<ButtonComponent>(Layout::PATH_DISMISS_ALL_BUTTON)->SubscribeOnPressEvent(this, [this] {
        // The keys are read at the press, so this covers the armies the model holds at that
        // moment, including those still on their way.
        Dismiss(model->armyData.Keys());
    });
    Find(Layout::PATH_TITLE_TEXT)->SetText(LM::_("REPORT_REINFORCING_TROOPS"));

    KingdomReinforceController& reinforcements = *Game().kingdom->ReinforceController;
    reinforcements.onGetArmyActionSucces.Add(this, &ReinforcePanelController::OnArmies);
    // The tile is remembered so that Destroy unsubscribes from the same one, even if the player's
    // port has a different tile by then.
    _villageTile = Game().user->tileIndex();
    reinforcements.SubscribeForTileArmiesUpdates(_villageTile, this, &ReinforcePanelController::OnTileArmiesUpdated);
    // Asked for after OnArmies has been added, so that the answer finds its listener.
    reinforcements.GetReinforceArmy();

    scrollHelper = base::Make<ReinforcePanelScrollHelper>();
    scrollHelper->Init(RootComponent());
    if (const base::Ref<IconData> banner = Design().icons->GetIcon(RegisteredIcons::REINFORCE_BANNER)) {
        Find(Layout::PATH_IMAGE)->SetImage(banner->GetIconConfig());
    }
}

void ReinforcePanelController::Destroy() {
    BaseBuildingController::Destroy();
    KingdomReinforceController& reinforcements = *Game().kingdom->ReinforceController;
    reinforcements.onGetArmyActionSucces.Remove(this, &ReinforcePanelController::OnArmies);
    reinforcements.UnsubscribeForTileArmiesUpdates(_villageTile, this, &ReinforcePanelController::OnTileArmiesUpdated);
    if (scrollHelper) {
        scrollHelper->Destroy();
        scrollHelper = nullptr;
    }
}

void ReinforcePanelController::OnArmies(const ArmyGroup::Armies& armies) {
    model->SetArmyData(armies);
    ConfigureArmy();
}

void ReinforcePanelController::OnTileArmiesUpdated() {
    Game().kingdom->ReinforceController->GetReinforceArmy();
}

// Redraws everything from the model, clearing both lists first, so it can be repeated after any
// change.
void ReinforcePanelController::ConfigureArmy() {
    const bool troops = model->ThereAreTroops();
    const bool inAlliance = Game().user->IsInAlliance();
    const ComponentRef text = Find(Layout::PATH_TEXT_CONTAINER);
    // Having no alliance comes before having no troops: a player who lacks both is told about the
    // alliance.
    text->Find("Text")->SetText(!inAlliance ? LM::_("ALLIANCE_NOT_IN_ALLIANCE")
                                : !troops   ? LM::_("ALLIANCE_NO_REINFORCEMENTS")
                                            : std::string());
    text->SetVisible(!inAlliance || !troops);
    // While a reinforcement is still on its way the panel stays shown, with the armies that have arrived.
    Find(Layout::PATH_CONTAINER)->SetVisible(troops && inAlliance);
    bottomBlock->SetVisible(troops && inAlliance);

    memberList->ClearRows();
    for (const auto& [userId, army] : model->armyData) {
        if (!army->GetTimer()) {  // still on its way
            AddMemberRow(userId, *army);
        }
    }
    Find(Layout::PATH_TOTAL_TEXT)->SetText(LM::_("PRG_TOTAL"));
    totalTroopsList->ClearRows();
    int total = 0;
    base::OrderedMap<std::string, int> perUnit;
    // The sums take in armies with a timer too, unlike the rows above. With 100 troops arrived and
    // 50 still at sea, the rows show 100 and the total reads 150.
    for (const auto& [userId, army] : model->armyData) {
        if (army->troops) {
            for (const auto& [code, count] : *army->troops) {
                // Units are added up across armies: 30 and 20 of the same unit make a single row
                // of 50.
                perUnit[code] += count;
                total += count;
            }
        }
    }
    for (const auto& [code, count] : perUnit) {
        AddSummaryRow(*totalTroopsList, code, count);
    }
    Find(Layout::PATH_NUMBER_JOINED_TROOPS)->SetText(std::to_string(total));
    // The rows have changed the group's height, so its layout is rebuilt before the scroll view is
    // fitted to it.
    vg->RebuildLayout();
    Find<ScrollviewComponent>(Layout::PATH_SCROLLVIEW)->SetHeightByComponents(vg, model->panelSize);
}

void ReinforcePanelController::AddMemberRow(const std::string& userId, const ArmyData& army) {
    const ComponentRef row = memberList->AddRow();
    const ComponentRef cell = row->Find("TaskPlayerContainer");
    cell->Find("Task")->Hide();
    const auto cancel = cell->Find<ButtonComponent>("Rallied/ButtonCancel");
    cancel->SetCustomParameter(PARAMETER_NAME_STRING_1, userId);
    // The id is copied into the callback, since a press comes long after this call's reference has
    // ended. Only this one army is dismissed.
    cancel->SubscribeOnPressEvent(this, [this, userId] { Dismiss({userId}); });
    cell->Find("Column1")->SetText(LM::_("REPORT_TROOPS_NO_DOTS"));
    cell->Find("Column2")->SetText(std::to_string(army.GetTotalTroops()));
    cell->Find("Rallied/PlayerNameRallied")->SetText(Game().kingdom->GetUserData(userId)->FullName());
    cell->Find("Rallied/RalliedText")->SetText(LM::_("SAIL_RALLIED"));
    cell->Find("TaskIcon/PlayerIcon/PlayerAvatar")->SetImage(Sprites::CHAT_AVATAR);
    cell->SubscribeToClick(this, [this] { RootComponent()->RebuildLayout(); });
    const auto table = row->Find<ListComponent>("TableList");
    table->ClearRows();
    // An army may come without its troops listed by unit. Its row then shows the total with an
    // empty table.
    if (army.troops) {
        for (const auto& [code, count] : *army.troops) {
            AddSummaryRow(*table, code, count);
        }
    }
}

void ReinforcePanelController::Dismiss(const std::vector<std::string>& userIds) {
    // With nobody to dismiss no request is sent, as when the button for all is pressed with no
    // armies in the model.
    if (userIds.empty()) {
        return;
    }
    Requests().ReinfoceDismiss({.reinforcing_user_ids = userIds},
                               Guarded([this](const std::string&) { ConfigureArmy(); }));
}

}  // namespace tidecrown
