/*
 * Builds the shared frame of the map tile popups and runs its lifetime. PrepareModel gathers the
 * children of the content group into _toHide, InitObjects wires the taps, and a derived popup then
 * claims parts through GetCustomContent or the button and info helpers. FinishInit hides whatever
 * was not claimed, so it has to come after the claims. Sections registered with AddToExpandables
 * open one at a time: ShowExpandables closes them all before it opens the one asked for.
 */
#include "view/screens/kingdom/popups/map_popup_controller.h"

#include <cmath>

#include "engine/canvas/layout/layout.h"
#include "layouts/MapPopup.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/game/tutorial_state.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/kingdom_user_action_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/screens/hud/hud_controller.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_MapPopup;

constexpr const char* SHARE_CONTROLLER = "ShareReportsAndLocationPanel";
constexpr const char* TUTORIAL_LOCK = "Controller";
constexpr const char* INFORMATION = "Information";

// Zero when there is no HUDController, so AdjustPosition then measures against the full screen
// height.
float BottomBarHeight() {
    const auto hud = UI().HUDController().As<HUDController>();
    return hud ? hud->BottomBarHeight() : 0;
}

}  // namespace

// The empty result for other tiles is what InitializeInfo tests: it then claims no section and
// leaves the info button unwired.
std::optional<std::string> MapPopupModel::GetInfoDescription(TileType tileType) {
    switch (tileType) {
        case TileType::SEA:
            return LM::_("On the open sea you can freely sail, anchor, or teleport your city.");
        case TileType::LAND:
            return LM::_(
                "Your flying ship can cross over land but you can’t anchor there, neither teleport your city.");
        case TileType::SARGASSO:
            return LM::_(
                "In the sargasso battle zone, ships are slowed down, peace shields are nullified, and defeated "
                "cities randomly teleported.");
        default:
            return std::nullopt;
    }
}

void MapPopupController::PrepareModel() {
    BasePopUpController::PrepareModel();
    model = GetModel<MapPopupModel>();
    _popupContent = Find(Layout::PATH_V_GROUP);
    for (const ComponentRef& child : _popupContent->Children()) {
        _toHide[child->ID()] = child;
    }
    UI().OnPanelOpened.Add(this, &MapPopupController::OnPanelOpened);
}

void MapPopupController::InitObjects() {
    BasePopUpController::InitObjects();
    // This runs before the claims below, while _toHide still holds all the children. Once
    // GetCustomContent has erased the title or the bottom part, the loop would miss it.
    for (const auto& [id, element] : _toHide) {
        element->SubscribeToClick(this, &MapPopupController::OnDoNothingTap);
    }
    // The frame between the parts swallows taps too: only a tap beside the popup closes it.
    _popupContent->SubscribeToClick(this, &MapPopupController::OnDoNothingTap);
    _titleBar = GetCustomContent(Layout::MESSAGE_POPUP_TITLE);
    _bottomBg = GetCustomContent(Layout::BOTTOM_CONTAINER);
    Find(Layout::PATH_PIN_ICON)->Hide();
    Find<ButtonComponent>(Layout::PATH_SHARE_ICON)->SubscribeOnPressEvent(this, &MapPopupController::Share);
    const ComponentRef root = RootComponent();
    root->SetTransparency(0);
    root->SubscribeToClick(this, &MapPopupController::Close);
    _initialPos = _popupContent->GetRect().AnchoredPosition();
}

void MapPopupController::Destroy() {
    UI().OnPanelOpened.Remove(this, &MapPopupController::OnPanelOpened);
    BasePopUpController::Destroy();
}

void MapPopupController::OnButtonClose() {
    Close();
}

bool MapPopupController::IsOpen() const {
    return std::ranges::any_of(UI().CurrentPopUps(),
                               [this](const base::Ref<BaseController>& popup) { return popup == this; });
}

// HidePopupAt wants a position, so the popup looks itself up first. The return follows at once,
// because the loop must not go on over a list that has just lost an entry.
void MapPopupController::Close() {
    const auto& popups = UI().CurrentPopUps();
    for (size_t index = 0; index < popups.size(); ++index) {
        if (popups[index] == this) {
            UI().HidePopupAt(static_cast<int>(index));
            return;
        }
    }
}

void MapPopupController::OnPanelOpened(const ControllerType& /*type*/, const std::string& name,
                                       const ParametersRef& /*parameters*/) {
    if (name != PaxUINames::H_U_D) {
        Close();
    }
}

// Claims a part for the popup: once out of _toHide, it escapes the hiding in FinishInit. It is not
// shown here, which is why the button helpers call Show themselves.
ComponentRef MapPopupController::GetCustomContent(std::string_view name) {
    const ComponentRef element = _popupContent->GetChild(name);
    _toHide.erase(name);
    return element;
}

// Old press handlers are cleared first, so setting a button again replaces its action instead of
// adding a second one to the same press.
void MapPopupController::SetButton(const ComponentRef& button, std::string_view textKey, const Press& action) {
    const auto pressed = button.As<ButtonComponent>();
    pressed->ClearButtonEvents();
    pressed->StopLoading();
    pressed->SubscribeOnPressEvent(this, [action] { action(); });
    pressed->SetText(LM::_(textKey));
}

void MapPopupController::SetButton(const ComponentRef& button, std::string_view textKey,
                                   const PressWithButton& action) {
    const auto pressed = button.As<ButtonComponent>();
    pressed->ClearButtonEvents();
    pressed->StopLoading();
    pressed->SubscribeOnPressEvent(this, [action](const ButtonRef& which) { action(which); });
    pressed->SetText(LM::_(textKey));
}

void MapPopupController::AddOneButton(std::string_view textKey, Press action) {
    SetButton(Find(Layout::PATH_BUTTON), textKey, action);
    GetCustomContent(Layout::ONE_BUTTON_CONTAINER)->Show();
}

void MapPopupController::AddOneButton(std::string_view textKey, PressWithButton action) {
    SetButton(Find(Layout::PATH_BUTTON), textKey, action);
    GetCustomContent(Layout::ONE_BUTTON_CONTAINER)->Show();
}

void MapPopupController::AddTwoButtons(std::string_view leftKey, Press leftAction, std::string_view rightKey,
                                       Press rightAction) {
    SetButton(Find(Layout::PATH_BUTTON1), leftKey, leftAction);
    SetButton(Find(Layout::PATH_BUTTON2), rightKey, rightAction);
    GetCustomContent(Layout::TWO_BUTTONS_CONTAINER)->Show();
}

void MapPopupController::AddTwoButtons(std::string_view leftKey, PressWithButton leftAction, std::string_view rightKey,
                                       PressWithButton rightAction) {
    SetButton(Find(Layout::PATH_BUTTON1), leftKey, leftAction);
    SetButton(Find(Layout::PATH_BUTTON2), rightKey, rightAction);
    GetCustomContent(Layout::TWO_BUTTONS_CONTAINER)->Show();
}

// Undoes the claim made by AddOneButton without hiding anything yet: the container goes only at
// the next FinishInit.
void MapPopupController::RemoveOneButton() {
    if (!_toHide.contains(Layout::ONE_BUTTON_CONTAINER)) {
        _toHide[Layout::ONE_BUTTON_CONTAINER] = Find(Layout::PATH_ONE_BUTTON_CONTAINER);
    }
}

void MapPopupController::SetEnableStateForFirstButton(bool enabled) {
    Find<ButtonComponent>(Layout::PATH_BUTTON1)->SetEnabled(enabled);
}

void MapPopupController::SetEnableStateForSecondButton(bool enabled) {
    Find<ButtonComponent>(Layout::PATH_BUTTON2)->SetEnabled(enabled);
}

// Names other than Button and Button1 all fall through to the second of the two buttons, so a
// misspelt name relabels that one.
void MapPopupController::ToggleButtonText(std::string_view buttonName, std::string_view textKey) {
    const char* path = buttonName == "Button"    ? Layout::PATH_BUTTON
                       : buttonName == "Button1" ? Layout::PATH_BUTTON1
                                                 : Layout::PATH_BUTTON2;
    Find(path)->SetText(LM::_(textKey));
}

void MapPopupController::InitializeInfo(const base::Ref<ButtonComponent>& infoButton,
                                        const std::optional<std::string>& description) {
    if (!description || description->empty()) {
        return;
    }
    _infoTitle = GetCustomContent(Layout::TITLE);
    _infoTitle->SetText(INFORMATION);
    _infoDescription = GetCustomContent(Layout::DESCRIPTION);
    _infoDescription->SetText(*description);
    // Both are hidden from the start because ShowExpandables reads the current visibility to
    // choose between opening and closing: a visible title would make the first press close the
    // section.
    _infoTitle->Hide();
    _infoDescription->Hide();
    AddToExpandables({_infoTitle, _infoDescription});
    _infoButton = infoButton;
    // OnShowInfo is virtual, so the press reaches a derived popup's override where there is one.
    _infoButton->SubscribeOnPressEvent(this, &MapPopupController::OnShowInfo);
}

void MapPopupController::OnShowInfo() {
    if (_infoTitle) {
        ShowExpandables({_infoTitle, _infoDescription});
    }
}

void MapPopupController::AddToExpandables(const std::vector<ComponentRef>& elements) {
    _expandables.insert(_expandables.end(), elements.begin(), elements.end());
}

// Toggles one section and closes the others. The first element stands for its group, and its state
// is read before the loop hides everything, or the section could never be closed again. With info
// open and troops requested, wasVisible is false: info is hidden and troops appear. A second
// request for troops hides them.
void MapPopupController::ShowExpandables(const std::vector<ComponentRef>& elements) {
    if (elements.empty()) {
        return;
    }
    const bool wasVisible = elements.front()->IsVisible();
    for (const ComponentRef& element : _expandables) {
        element->Hide();
    }
    float extraSize = 0;
    for (const ComponentRef& element : elements) {
        element->SetVisible(!wasVisible);
        extraSize += element->GetRect().Height();
    }
    // AdjustPosition reads the content's height, so the layout has to be brought up to date first.
    _popupContent->RebuildLayout();
    engine::Layout::RebuildNow(_popupContent->GetRect());
    AdjustPosition(extraSize, !wasVisible);
}

// When a section closes, extraSize plays no part and the frame returns to _initialPos. For an
// opening one, take a screen of 1000, a height of 900, a y of -100 and a bar of 80: need is 1080,
// so y becomes _initialPos.y + 80.
void MapPopupController::AdjustPosition(float extraSize, bool visible) {
    const ComponentRef root = RootComponent();
    if (!visible) {
        _popupContent->GetRect().SetAnchoredPosition(_initialPos);
        root->GetNode().MoveToFirst();
        return;
    }
    const float screenHeight = root->GetRect().Height();
    const float height = _popupContent->GetRect().Height();
    const float y = _popupContent->GetRect().AnchoredPosition().y;
    const float need = height + std::abs(y) + BottomBarHeight();
    if (need + extraSize > screenHeight) {
        _popupContent->GetRect().SetAnchoredPosition({_initialPos.x, _initialPos.y + std::abs(need - screenHeight)});
        root->GetNode().MoveToLast();
    }
}

void MapPopupController::SetTitle(std::string_view text) {
    Find(Layout::PATH_POPUP_NAME)->SetText(text);
}

// Runs after the popup has made its claims. _toHide is not emptied, so a second run also hides a
// container that RemoveOneButton has put back.
void MapPopupController::FinishInit() {
    for (const auto& [id, element] : _toHide) {
        element->Hide();
    }
    _popupContent->RebuildLayout();
}

void MapPopupController::Share() {
    UI().ShowPopUp(PaxUINames::SHARE_REPORTS_AND_LOCATION, ControllerType(SHARE_CONTROLLER),
                   ControllerParameters::Empty()->AddParameter(PARAM_TILE_INDEX, model->TileIndex), true);
}

ParametersRef MapPopupController::ReturnBag() const {
    return ControllerParameters::Empty()
        ->AddParameter(PREVIOUS_PARAMETERS, Parameters())
        ->AddParameter(PREVIOUS_POPUP, PaxUINames::MAP_POPUP)
        ->AddParameter(PREVIOUS_CONTROLLER_TYPE, Type());
}

void MapPopupController::FocusOnTile(int tileIndex) {
    if (Flow().CurrentState() != GameFlowState::KINGDOM) {
        Flow().ChangeGameState();
    }
    // The flag is cleared before the camera moves, so one setting gives at most one jump. On the
    // player's own tile nothing moves and the flag stays set.
    if (model->FocusOnPlayer && tileIndex != Game().user->tileIndex()) {
        model->FocusOnPlayer = false;
        if (const base::Ref<KingdomCamera> camera = KingdomCamera::Instance()) {
            camera->GoTo(Game().kingdom->MapController->mapInfo.GetWorldPosition(tileIndex));
        }
    }
}

const SpriteConfig* MapPopupController::HeroIcon(std::string_view heroId) {
    const base::Ref<HeroData> hero = heroId.empty() ? nullptr : Design().heroesData->GetHeroData(heroId);
    return hero ? hero->GetIcon() : Sprites::CHAT_AVATAR;
}

void MapPopupController::ShowProfile(const std::string& userId) {
    UI().ShowPanel(PaxUINames::PUBLIC_PROFILE_PANEL, ControllerParameters::Empty()->AddParameter("PlayerId", userId));
}

void MapPopupController::DestinationGone() {
    Close();
    PaxUIManager::ShowLocalizedMessage(KingdomUserActionManager::UNABLE_PERFORM_LK,
                                       KingdomUserActionManager::CHECK_DESTINATION_LK);
}

bool MapPopupController::TutorialLocked() {
    return Game().tutorial->IsLocked(TUTORIAL_LOCK);
}

// The table is built on the first call only, so later calls just toggle the section, whatever
// their armyId. If no army is found, no rows are added.
void MapPopupController::SeeTroops(const std::string& armyId) {
    if (!_table) {
        _troopsButtonLabel = Find(Layout::PATH_BUTTON1)->GetText();
        _tableTitle = GetCustomContent(Layout::TABLE_TILE);
        _tableTitle->SetText(LM::_("Troops details"));
        _table = GetCustomContent(Layout::TABLE);
        _tableTitle->Hide();
        _table->Hide();
        AddToExpandables({_tableTitle, _table});
        const auto rows = Find<ListComponent>(Layout::PATH_TABLE_LIST);
        if (const MarchingTroops* army = Game().troops->GetMarchingTroopsByArmyId(armyId)) {
            for (const auto& [code, count] : army->troops.alive) {
                const ComponentRef row = rows->AddRow();
                const base::Ref<UnitData> unit = Design().unitsData->GetUnitData(code);
                row->Find("Column1")->SetText(unit ? unit->GetLocalizedName() : code);
                row->Find("Column2")->SetText(std::to_string(count));
            }
        }
    }
    // Flag, label and visibility have to turn together. The table begins hidden with showsTroops
    // false, so the first press gives true, the hide label and an open table; the second reverses
    // all three.
    showsTroops = !showsTroops;
    ToggleButtonText("Button1", showsTroops ? "UIButtonHideTroops" : "UIButtonViewTroops");
    ShowExpandables({_tableTitle, _table});
}

// Needed because opening another section hides the table without touching showsTroops. Left at
// true, the flag would turn false on the next press, and the button would offer to view troops
// that had just appeared.
void MapPopupController::RestoreTroopsButton(std::string_view label) {
    ToggleButtonText("Button1", label);
    showsTroops = false;
}

}  // namespace tidecrown
