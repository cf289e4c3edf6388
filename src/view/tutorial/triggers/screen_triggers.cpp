/*
 * Lets tutorial nodes wait for something on screen: a widget click, a panel or popup opening or
 * closing, a slider value, a battle report or a map popup of a given kind. On() subscribes
 * handlers to the events of UI(); the handlers compare each event with the node's parameters, then
 * call SetCompleted() or, in some classes, RevokeCompleted(). Except for clicks and sliders, On()
 * ends by running the check on the screen as it stands, so that a panel opened earlier can still
 * count. That step must stay last, after any fields it uses are loaded. Off() removes the same
 * handlers.
 */
#include "base/text.h"
#include "model/events/quests/quests_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/tiles/tile_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/kingdom/users/user_listeners.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/map_types.h"
#include "model/network/messages/world_items.h"
#include "model/social/alliance/alliance_manager.h"
#include "view/screens/mail/reports/battle_report_model.h"
#include "view/tutorial/ftue_steps.h"
#include "view/tutorial/triggers/trigger_logics.h"
#include "view/ui/components/base_component.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/components/controls/slider_component.h"
#include "view/ui/components/controls/spoiler_component.h"
#include "view/ui/components/pax_event.h"
#include "view/ui/screens/base_controller.h"

namespace tidecrown {
namespace {

using P = NodeParameters;

// These three are compared with the UI object name that panel events carry, and must match it in
// full.
constexpr const char* QUESTS_PANEL = "QuestsPanel";
constexpr const char* BATTLE_REPORT = "BattleReport";
constexpr const char* PUBLIC_PROFILE = "PublicProfilePanel";
// Compared with the controller's class name, not with the UI object name, so it belongs to the
// type argument of a panel event.
constexpr const char* SEND_MARCH = "SendMarchController";

/// A class's simple name holds the filter; no class never passes a filter.
bool PassesController(std::string_view filter, const ControllerType& type) {
    // An empty filter accepts even an empty type. Otherwise the type is tested before Name() is
    // asked of it, and the match is a case-sensitive substring: the filter "Gathering" accepts
    // "GatheringPopupController".
    return filter.empty() || (type && type.Name().find(filter) != std::string::npos);
}

// Unlike the controller filter, this one needs the whole name: "Quests" does not accept
// "QuestsPanel". An empty filter accepts every name.
bool PassesType(std::string_view filter, std::string_view name) {
    return filter.empty() || filter == name;
}

}  // namespace

// Defines the constructors that only hand manager and node to the base. SliderValueLogic and
// MapPopupOpenLogic have more to set up, so theirs are written out below.
#define PLAIN_CONSTRUCTOR(Name) \
    Name::Name(FTUEManager& manager, FTUENode& node) : FTUELogicBase(manager, node) {}

PLAIN_CONSTRUCTOR(UIObjectClickLogic)
PLAIN_CONSTRUCTOR(UIPanelOpenLogic)
PLAIN_CONSTRUCTOR(UIPanelClosedLogic)
PLAIN_CONSTRUCTOR(UIPopupOpenLogic)
PLAIN_CONSTRUCTOR(UIPopupClosedLogic)
PLAIN_CONSTRUCTOR(ReportOpenLogic)
PLAIN_CONSTRUCTOR(SendMarchOpenedLogic)
PLAIN_CONSTRUCTOR(UnclaimedRewardLogic)
PLAIN_CONSTRUCTOR(IsPlayerProfileLogic)
#undef PLAIN_CONSTRUCTOR

void UIObjectClickLogic::On() {
    // There is no look at the current screen here, because a past click leaves nothing to look up.
    // Only clicks made after this call can complete the node.
    if (!_isSubscribed) {
        _isSubscribed = true;
        UI().OnUIEvent.Add(this, &UIObjectClickLogic::OnUIEvent);
        UI().OnButtonPressed.Add(this, &UIObjectClickLogic::OnButtonPressed);
        UI().OnSpoilerPressed.Add(this, &UIObjectClickLogic::OnSpoilerPressed);
        // Popups and panels share one close handler, since the controller remembered at the click
        // is compared by type with whatever closes.
        UI().OnPopupClosed.Add(this, &UIObjectClickLogic::OnUIObjectClosed);
        UI().OnPanelClosed.Add(this, &UIObjectClickLogic::OnUIObjectClosed);
    }
}

void UIObjectClickLogic::Off() {
    // The flag makes a second Off(), or an Off() without an On(), do nothing. The removals must
    // mirror the additions in On(): a handler added there but left out here would go on firing
    // while the trigger is off.
    if (_isSubscribed) {
        _isSubscribed = false;
        UI().OnUIEvent.Remove(this, &UIObjectClickLogic::OnUIEvent);
        UI().OnButtonPressed.Remove(this, &UIObjectClickLogic::OnButtonPressed);
        UI().OnSpoilerPressed.Remove(this, &UIObjectClickLogic::OnSpoilerPressed);
        UI().OnPopupClosed.Remove(this, &UIObjectClickLogic::OnUIObjectClosed);
        UI().OnPanelClosed.Remove(this, &UIObjectClickLogic::OnUIObjectClosed);
    }
}

void UIObjectClickLogic::OnButtonPressed(const base::Ref<ButtonComponent>& button) {
    base::Log::Info("UIButton click: {} {}", button->ID(), button->GetNode().Name());
    CheckObject(*button);
}

void UIObjectClickLogic::OnSpoilerPressed(const base::Ref<SpoilerComponent>& spoiler) {
    base::Log::Info("UISpoiler click: {} {}", spoiler->ID(), spoiler->GetNode().Name());
    CheckObject(*spoiler);
}

void UIObjectClickLogic::OnUIEvent(const base::Ref<PaxEventBase>& event, const base::Ref<BaseComponent>& widget) {
    // typeid on a reference to a polymorphic class yields the dynamic type, so the log names the
    // concrete event and not the base.
    const PaxEventBase& component = *event;
    base::Log::Info("UIEvent: {} {} {} {}", widget->ID(), widget->GetNode().Name(), GetParameter(P::PARAM_ID),
                    base::ClassName(typeid(component)));
    // Other kinds of UI event also arrive here; they are logged but must not count as a click.
    if (event.As<PaxEventPointerClickHandler>()) {
        CheckObject(*widget);
    }
}

// Common end of the three click paths. The widget's node name must equal PARAM_ID exactly; the
// parameter is read at the click and not stored in On().
void UIObjectClickLogic::CheckObject(const BaseComponent& widget) {
    if (widget.GetNode().Name() != GetParameter(P::PARAM_ID)) {
        return;
    }
    SetCompleted();
    // Keeps the controller that is on top at the time of the click, so that OnUIObjectClosed() can
    // withdraw the completion when it closes.
    _controller = TopScreen();
}

void UIObjectClickLogic::OnUIObjectClosed(const ControllerType& type, const std::string& /*name*/,
                                          const ParametersRef& /*parameters*/) {
    // Until a click has matched, _controller is null and closings are ignored. The comparison is
    // by type and not by instance, so closing another screen of the same type withdraws the
    // completion too.
    if (_controller && type == _controller->Type()) {
        RevokeCompleted();
    }
}

void UIPanelOpenLogic::On() {
    // The filters are read on every On(), before subscribing, so that neither a real event nor the
    // replay below meets values from an earlier activation.
    _type = GetParameter(P::PARAM_TYPE);
    _controller = GetParameter(P::PARAM_CONTROLLER);
    if (!_isSubscribed) {
        _isSubscribed = true;
        UI().OnPanelOpened.Add(this, &UIPanelOpenLogic::OnPanelOpened);
        UI().OnPanelClosed.Add(this, &UIPanelOpenLogic::OnPanelClosed);
    }
    // Replays the current panel as if it had just opened. Without this, a node switched on while
    // its panel is already showing would wait for the next opening.
    OnPanelOpened(UI().CurrentControllerType(), UI().CurrentUIObject(), UI().CurrentParameters());
}

void UIPanelOpenLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        UI().OnPanelOpened.Remove(this, &UIPanelOpenLogic::OnPanelOpened);
        UI().OnPanelClosed.Remove(this, &UIPanelOpenLogic::OnPanelClosed);
    }
}

void UIPanelOpenLogic::OnPanelOpened(const ControllerType& type, const std::string& name, const ParametersRef&) {
    // Both filters must pass, and an empty one does not restrict. With PARAM_TYPE "QuestsPanel"
    // and no controller, only the name decides.
    if (PassesType(_type, name) && PassesController(_controller, type)) {
        SetCompleted();
    }
}

void UIPanelOpenLogic::OnPanelClosed(const ControllerType& type, const std::string& name, const ParametersRef&) {
    // Uses the same test as the opening, so closing an unrelated panel leaves the completion in
    // place.
    if (PassesType(_type, name) && PassesController(_controller, type)) {
        RevokeCompleted();
    }
}

void UIPanelClosedLogic::On() {
    _type = GetParameter(P::PARAM_TYPE);
    _controller = GetParameter(P::PARAM_CONTROLLER);
    if (!_isSubscribed) {
        _isSubscribed = true;
        UI().OnPanelClosed.Add(this, &UIPanelClosedLogic::OnPanelClosed);
        UI().OnPanelOpened.Add(this, &UIPanelClosedLogic::OnPanelOpened);
    }
    // A made-up closing with no type and no name. If _type is empty, the arguments are not looked
    // at and the node completes when no panel is open. If _type is set, the empty name cannot
    // equal it, so the node waits for a real closing: a panel that was never open does not count
    // as closed.
    OnPanelClosed(ControllerType(), {}, nullptr);
}

void UIPanelClosedLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        UI().OnPanelClosed.Remove(this, &UIPanelClosedLogic::OnPanelClosed);
        UI().OnPanelOpened.Remove(this, &UIPanelClosedLogic::OnPanelOpened);
    }
}

void UIPanelClosedLogic::OnPanelClosed(const ControllerType& type, const std::string& name, const ParametersRef&) {
    // Two meanings in one condition. Without a _type it asks whether no panel is open at all, and
    // the controller filter plays no part. With a _type it asks whether the panel that closed is
    // the one named, whatever else is open.
    if (_type.empty() ? !UI().IsPanelOpen() : name == _type && PassesController(_controller, type)) {
        SetCompleted();
    }
}

void UIPanelClosedLogic::OnPanelOpened(const ControllerType& type, const std::string& name, const ParametersRef&) {
    // Mirror of OnPanelClosed(): without a _type, an open panel of whatever kind withdraws the
    // completion; with one, only the named panel does.
    if (_type.empty()) {
        if (UI().IsPanelOpen()) {
            RevokeCompleted();
        }
    } else if (name == _type && (_controller.empty() || PassesController(_controller, type))) {
        RevokeCompleted();
    }
}

void UIPopupOpenLogic::On() {
    _type = GetParameter(P::PARAM_TYPE);
    _controller = GetParameter(P::PARAM_CONTROLLER);
    if (!_isSubscribed) {
        _isSubscribed = true;
        UI().OnPopupOpened.Add(this, &UIPopupOpenLogic::OnPopupOpened);
        UI().OnPopupClosed.Add(this, &UIPopupOpenLogic::OnPopupClosed);
    }
    // Several popups can be open at once, so the whole list is searched and not just one current
    // object. The loop runs over a copy, so a change to the manager's list during the walk cannot
    // invalidate the iterators. One match is enough.
    for (const base::Ref<BaseController>& popup : std::vector(UI().CurrentPopUps())) {
        if (IsTargetPopup(popup->Type(), popup->UIObjectType())) {
            SetCompleted();
            break;
        }
    }
}

void UIPopupOpenLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        UI().OnPopupOpened.Remove(this, &UIPopupOpenLogic::OnPopupOpened);
        UI().OnPopupClosed.Remove(this, &UIPopupOpenLogic::OnPopupClosed);
    }
}

// Single test for the search in On() and for both handlers, so that what completes the node and
// what withdraws it cannot drift apart.
bool UIPopupOpenLogic::IsTargetPopup(const ControllerType& type, const std::string& name) const {
    return PassesType(_type, name) && PassesController(_controller, type);
}

void UIPopupOpenLogic::OnPopupOpened(const ControllerType& type, const std::string& name, const ParametersRef&) {
    if (IsTargetPopup(type, name)) {
        SetCompleted();
    }
}

void UIPopupOpenLogic::OnPopupClosed(const ControllerType& type, const std::string& name, const ParametersRef&) {
    if (IsTargetPopup(type, name)) {
        RevokeCompleted();
    }
}

void UIPopupClosedLogic::On() {
    _type = GetParameter(P::PARAM_TYPE);
    _controller = GetParameter(P::PARAM_CONTROLLER);
    if (!_isSubscribed) {
        _isSubscribed = true;
        UI().OnPopupClosed.Add(this, &UIPopupClosedLogic::OnPopupClosed);
        UI().OnPopupOpened.Add(this, &UIPopupClosedLogic::OnPopupOpened);
    }
    // Same made-up closing as for panels: it can complete the node only when _type is empty and no
    // popup is open. A named popup has to close while the trigger is on.
    OnPopupClosed(ControllerType(), {}, nullptr);
}

void UIPopupClosedLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        UI().OnPopupClosed.Remove(this, &UIPopupClosedLogic::OnPopupClosed);
        UI().OnPopupOpened.Remove(this, &UIPopupClosedLogic::OnPopupOpened);
    }
}

void UIPopupClosedLogic::OnPopupClosed(const ControllerType& type, const std::string& name, const ParametersRef&) {
    // With no _type, closing one of two open popups is not enough, because IsPopUpOpen() must be
    // false. With a _type, that popup's closing is enough even if others stay open.
    if (_type.empty() ? !UI().IsPopUpOpen() : name == _type && PassesController(_controller, type)) {
        SetCompleted();
    }
}

void UIPopupClosedLogic::OnPopupOpened(const ControllerType& type, const std::string& name, const ParametersRef&) {
    // Without a _type, the manager's state is asked and the event's own arguments are ignored;
    // with one, only the named popup withdraws the completion.
    if (_type.empty()) {
        if (UI().IsPopUpOpen()) {
            RevokeCompleted();
        }
    } else if (name == _type && (_controller.empty() || PassesController(_controller, type))) {
        RevokeCompleted();
    }
}

// The parameters are read once, at construction, and not on each On() as in the panel and popup
// triggers. Later changes to the node's parameters are not picked up.
SliderValueLogic::SliderValueLogic(FTUEManager& manager, FTUENode& node) : FTUELogicBase(manager, node) {
    constexpr float PERCENT = 100;

    // Asks the graph node for the raw parameter, so that a missing id is told apart from an id
    // that is an empty string.
    idSet = GraphNode().parameters.GetParameter(P::PARAM_ID) != nullptr;
    id = GetParameter(P::PARAM_ID);
    percentSet = HasParameter(P::PARAM_PERCENT);
    // Turns the percentage into the fraction that the slider event reports: 25 becomes 0.25. The
    // default of 0 is harmless because percentSet keeps it out of the comparison when the
    // parameter is absent.
    percent = GetFloatParameter(P::PARAM_PERCENT, 0) / PERCENT;
    valueSet = HasParameter(P::PARAM_VALUE);
    value = GetFloatParameter(P::PARAM_VALUE, 0);
}

void SliderValueLogic::On() {
    // The slider's present position is not examined; a value has to change while the trigger is
    // on.
    if (!_isSubscribed) {
        _isSubscribed = true;
        UI().OnSliderValueChanged.Add(this, &SliderValueLogic::OnSliderValueChanged);
    }
}

void SliderValueLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        UI().OnSliderValueChanged.Remove(this, &SliderValueLogic::OnSliderValueChanged);
    }
}

void SliderValueLogic::OnSliderValueChanged(const base::Ref<SliderComponent>& slider, float newValue,
                                            float newFraction) {
    // The conditions are alternatives, and one match completes the node. Each counts only if its
    // parameter was given, so a slider moved to 0 does not match an absent percent or value. Both
    // numbers are compared as exact floats, without tolerance.
    if ((idSet && id == slider->GetNode().Name()) || (percentSet && percent == newFraction) ||
        (valueSet && value == newValue)) {
        SetCompleted();
    }
}

void ReportOpenLogic::On() {
    if (!_isSubscribed) {
        _isSubscribed = true;
        UI().OnPanelOpened.Add(this, &ReportOpenLogic::OnPanelOpened);
    }
    // Covers a report that was already open when the node was switched on.
    OnPanelOpened(UI().CurrentControllerType(), UI().CurrentUIObject(), UI().CurrentParameters());
}

void ReportOpenLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        UI().OnPanelOpened.Remove(this, &ReportOpenLogic::OnPanelOpened);
    }
}

void ReportOpenLogic::OnPanelOpened(const ControllerType&, const std::string& name, const ParametersRef&) {
    if (name != BATTLE_REPORT) {
        return;
    }
    // The event only says that a report panel opened; the result, target and losses come from the
    // model. It is fetched after the name check because other panels have no use for it.
    const base::Ref<BattleReportModel> report = UI().GetModel<BattleReportModel>();
    // The parameter is upper-cased before the comparison, so its letter case does not matter. An
    // empty parameter accepts every result.
    if (const std::string type = GetParameter(P::PARAM_TYPE);
        !type.empty() && base::EnumName(report->GetResult()) != base::ToUpper(type)) {
        return;
    }
    // The report's target type is cast to MapElementType to get its name, then compared like the
    // result above.
    if (const std::string target = GetParameter(P::PARAM_TARGET);
        !target.empty() &&
        base::EnumName(static_cast<MapElementType>(report->GetTargetTileType())) != base::ToUpper(target)) {
        return;
    }
    // When PARAM_BOOLEAN is true, a battle in which all troops were lost does not count. When it
    // is absent or false, losses are ignored.
    if (GetBooleanParameter(P::PARAM_BOOLEAN, false) && report->AllTroopsLost()) {
        return;
    }
    SetCompleted();
}

void SendMarchOpenedLogic::On() {
    _tileType = GetParameter(P::PARAM_TILE_TYPE);
    if (!_tileType.empty()) {
        // A name that is not in the enum table becomes -1, so the number left from an earlier On()
        // cannot be matched by mistake.
        _mapElementType = base::EnumTableOf<MapElementType>().ValueOf(_tileType).value_or(-1);
    }
    if (!_isSubscribed) {
        _isSubscribed = true;
        UI().OnPanelOpened.Add(this, &SendMarchOpenedLogic::OnPanelOpened);
    }
    // Must follow the lookup above, because the handler compares against _mapElementType.
    OnPanelOpened(UI().CurrentControllerType(), UI().CurrentUIObject(), UI().CurrentParameters());
}

void SendMarchOpenedLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        UI().OnPanelOpened.Remove(this, &SendMarchOpenedLogic::OnPanelOpened);
    }
}

void SendMarchOpenedLogic::OnPanelOpened(const ControllerType& type, const std::string&, const ParametersRef&) {
    // Key of the integer parameter that is passed to the map controller as the tile's index.
    constexpr const char* TILE_DATA = "TileData";

    if (type.Name() != SEND_MARCH) {
        return;
    }
    // Without a tile type, opening the march screen is all that is asked, and _mapElementType is
    // not consulted.
    if (_tileType.empty()) {
        SetCompleted();
        return;
    }
    const ParametersRef parameters = UI().CurrentParameters();
    // The kingdom and its map controller can be null, and the panel can come without a tile. Each
    // case leaves the node waiting.
    if (!parameters->HasInteger(TILE_DATA) || !Game().kingdom || !Game().kingdom->MapController) {
        return;
    }
    const base::Ref<TileData> tile = Game().kingdom->MapController->GetTileData(parameters->GetInteger(TILE_DATA));
    // The lookup result can be null, so it is tested before its type is compared.
    if (tile && static_cast<int>(tile->elementType) == _mapElementType) {
        SetCompleted();
    }
}

void UnclaimedRewardLogic::On() {
    if (!_isSubscribed) {
        _isSubscribed = true;
        UI().OnPanelOpened.Add(this, &UnclaimedRewardLogic::OnPanelOpened);
        UI().OnPanelClosed.Add(this, &UnclaimedRewardLogic::OnPanelClosed);
    }
    // Has to be set before the replay below, which compares against it. If the parameter is
    // missing, the node waits for there to be no unclaimed rewards.
    _shouldRewardsExist = GetBooleanParameter(P::PARAM_BOOLEAN, false);
    OnPanelOpened(UI().CurrentControllerType(), UI().CurrentUIObject(), UI().CurrentParameters());
}

void UnclaimedRewardLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        UI().OnPanelOpened.Remove(this, &UnclaimedRewardLogic::OnPanelOpened);
        UI().OnPanelClosed.Remove(this, &UnclaimedRewardLogic::OnPanelClosed);
    }
    // A switched-off trigger must not go on listening, and must never listen twice.
    if (_watchesQuests) {
        _watchesQuests = false;
        Game().questsManager->OnQuestsChanged.Remove(this, &UnclaimedRewardLogic::OnQuestsChanged);
    }
}

// Asks the quests manager afresh at every quest change, so the answer does not rest on what was
// true when the panel opened.
void UnclaimedRewardLogic::Test() {
    _hasUnclaimedRewards = Game().questsManager->HasUnclaimedRewards();
    if (_hasUnclaimedRewards == _shouldRewardsExist) {
        SetCompleted();
    }
}

void UnclaimedRewardLogic::OnPanelOpened(const ControllerType&, const std::string& name, const ParametersRef&) {
    if (name != QUESTS_PANEL) {
        return;
    }
    // If the state already fits, the node completes and no quest listener is added. Otherwise the
    // trigger watches the quests while the panel is open: with PARAM_BOOLEAN false and one reward
    // waiting, claiming it can complete the node through OnQuestsChanged().
    _hasUnclaimedRewards = Game().questsManager->HasUnclaimedRewards();
    if (_hasUnclaimedRewards == _shouldRewardsExist) {
        SetCompleted();
    } else if (!_watchesQuests) {
        // The flag prevents a second subscription when the panel is reported open again, for
        // example by the replay in On().
        _watchesQuests = true;
        Game().questsManager->OnQuestsChanged.Add(this, &UnclaimedRewardLogic::OnQuestsChanged);
    }
}

void UnclaimedRewardLogic::OnQuestsChanged() {
    Test();
}

void UnclaimedRewardLogic::OnPanelClosed(const ControllerType&, const std::string& name, const ParametersRef&) {
    // Closing the panel only ends the watch on quests. It does not withdraw a completion.
    if (name == QUESTS_PANEL && _watchesQuests) {
        _watchesQuests = false;
        Game().questsManager->OnQuestsChanged.Remove(this, &UnclaimedRewardLogic::OnQuestsChanged);
    }
}

void IsPlayerProfileLogic::On() {
    // Loaded before the replay below. A missing parameter means that the node waits for somebody
    // else's profile.
    _conditionShouldBeTrue = GetBooleanParameter(P::PARAM_BOOLEAN, false);
    if (!_isSubscribed) {
        _isSubscribed = true;
        UI().OnPanelOpened.Add(this, &IsPlayerProfileLogic::OnPanelOpened);
        UI().OnPanelClosed.Add(this, &IsPlayerProfileLogic::OnPanelClosed);
    }
    OnPanelOpened(UI().CurrentControllerType(), UI().CurrentUIObject(), UI().CurrentParameters());
}

void IsPlayerProfileLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        UI().OnPanelOpened.Remove(this, &IsPlayerProfileLogic::OnPanelOpened);
        UI().OnPanelClosed.Remove(this, &IsPlayerProfileLogic::OnPanelClosed);
    }
}

void IsPlayerProfileLogic::OnPanelOpened(const ControllerType&, const std::string& name,
                                         const ParametersRef& parameters) {
    constexpr const char* PLAYER_ID = "PlayerId";

    // The id travels in the event's parameters, which may be null or lack it. Without an id nobody
    // can be compared, so the event is ignored.
    if (name != PUBLIC_PROFILE || !parameters || !parameters->HasString(PLAYER_ID)) {
        return;
    }
    _isPlayer = Game().user->IsPlayer(parameters->GetString(PLAYER_ID));
    if (_isPlayer == _conditionShouldBeTrue) {
        SetCompleted();
    }
}

// Neither type nor name is looked at: whichever panel closes, the completion is withdrawn.
void IsPlayerProfileLogic::OnPanelClosed(const ControllerType&, const std::string&, const ParametersRef&) {
    RevokeCompleted();
}

// The table maps a controller's full class name to the member that reads owner and hostility from
// that popup's parameters. A new kind of map popup needs a reader with the same signature that
// sets _user and _enemy, and an entry here.
MapPopupOpenLogic::MapPopupOpenLogic(FTUEManager& manager, FTUENode& node)
    : FTUELogicBase(manager, node),
      _dataType{{"PlayerBasePopupController", &MapPopupOpenLogic::PlayerBaseValues},
                {"AnchoragePopupController", &MapPopupOpenLogic::AnchorageValues},
                {"GatheringPopupController", &MapPopupOpenLogic::GatheringValues}} {}

void MapPopupOpenLogic::On() {
    _controller = GetParameter(P::PARAM_CONTROLLER);
    if (!_isSubscribed) {
        _isSubscribed = true;
        UI().OnPopupOpened.Add(this, &MapPopupOpenLogic::OnPopupOpened);
        UI().OnPopupClosed.Add(this, &MapPopupOpenLogic::OnPopupClosed);
    }
    OnPopupOpened(UI().CurrentControllerType(), UI().CurrentUIObject(), UI().CurrentParameters());
}

void MapPopupOpenLogic::Off() {
    if (_isSubscribed) {
        _isSubscribed = false;
        UI().OnPopupOpened.Remove(this, &MapPopupOpenLogic::OnPopupOpened);
        UI().OnPopupClosed.Remove(this, &MapPopupOpenLogic::OnPopupClosed);
    }
}

// Stricter than the free function of the same name: an empty type fails even if the filter is
// empty. The qualifier is needed because the member's name hides the free one inside the class.
bool MapPopupOpenLogic::PassesController(const ControllerType& type) const {
    return type && tidecrown::PassesController(_controller, type);
}

void MapPopupOpenLogic::OnPopupOpened(const ControllerType& type, const std::string&, const ParametersRef& parameters) {
    if (!PassesController(type)) {
        return;
    }
    // The filter accepts part of a class name, but this lookup needs all of it. The reader runs
    // first because the decision below depends on the flags it sets.
    if (const auto reader = _dataType.find(type.Name()); reader != _dataType.end() && parameters) {
        (this->*reader->second)(parameters);
    }
    // For an owned tile, PARAM_ENEMY must be given and equal the owner's hostility; PARAM_USER is
    // not consulted. For a tile without an owner, the node completes unless PARAM_USER asks for
    // one. An occupied gathering spot whose owner is hostile thus completes a node with
    // PARAM_ENEMY true.
    if (_user) {
        if (HasParameter(P::PARAM_ENEMY) && GetBooleanParameter(P::PARAM_ENEMY, false) == _enemy) {
            SetCompleted();
        }
    } else if (!GetBooleanParameter(P::PARAM_USER, false)) {
        SetCompleted();
    }
}

void MapPopupOpenLogic::OnPopupClosed(const ControllerType& type, const std::string&, const ParametersRef&) {
    if (PassesController(type)) {
        RevokeCompleted();
    }
}

void MapPopupOpenLogic::PlayerBaseValues(const ParametersRef& parameters) {
    const auto village = parameters->GetObject<TileResponseData<VillageItem>>("data");
    _user = true;
    const std::string own = Game().user->userData ? Game().user->userData->AllianceTag : std::string();
    // False when the data, the user info or the tag is missing. In that case the next line stops
    // at its first operand and does not follow a null pointer.
    const bool tagged = village && village->TileUserInfo && !village->TileUserInfo->alliance_tag.empty();
    // A base without a tag counts as hostile. With own tag "ABC", a base tagged "ABC" is not
    // hostile and one tagged "XYZ" is.
    _enemy = !tagged || village->TileUserInfo->alliance_tag != own;
}

void MapPopupOpenLogic::AnchorageValues(const ParametersRef& parameters) {
    const auto camp = parameters->GetObject<TileResponseData<EncampmentItem>>("data");
    // Set before the data is tested, so this popup counts as owned even when it carries no data.
    _user = true;
    if (!camp) {
        return;
    }
    // Ownership is settled by user id before the alliances are compared, so the player's own camp
    // is not judged by its tag.
    if (camp->Item.user_id == Game().user->serverUserId()) {
        _enemy = false;
    } else if (Game().alliance->IsInAlliance()) {
        // Missing user info becomes an empty tag, which differs from the alliance's own tag unless
        // that is empty as well.
        const std::string tag = camp->TileUserInfo ? camp->TileUserInfo->alliance_tag : std::string();
        if (Game().alliance->UserAlliance()->Tag() != tag) {
            _enemy = true;
        }
    }
}

void MapPopupOpenLogic::GatheringValues(const ParametersRef& parameters) {
    constexpr const char* TILE_INDEX = "tileIndex";

    // Both flags are cleared first, so every early return below leaves the spot as one without an
    // owner.
    _user = false;
    _enemy = false;
    if (!parameters->HasInteger(TILE_INDEX) || !Game().kingdom || !Game().kingdom->MapController) {
        return;
    }
    const base::Ref<TileData> spot =
        Game().kingdom->MapController->GetTileData(parameters->GetInteger(TILE_INDEX), MapElementType::GATHERING);
    const auto item = parameters->GetObject<TileResponseData<GatheringItem>>("data");
    // The tile's owner and the popup's user info must both be present before the spot counts as
    // occupied. Hostility comes from the owner's status here, not from an alliance tag.
    if (spot && spot->OwnerUser && item && item->TileUserInfo) {
        _user = true;
        _enemy = spot->OwnerUser->Status() == UserStatus::Enemy;
    }
}

}  // namespace tidecrown
