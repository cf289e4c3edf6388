/*
 * Declares the tutorial's trigger classes through macros that open a class, leave its private
 * section open for the members written below, and close it again. FTUE_TRIGGER adds a subscription
 * flag for classes that listen to events, while FTUE_CHECK leaves it out. The framework drives
 * each class through the protected On() and Off() overrides, and event handlers and remembered
 * state stay private. The macros are undefined at the end, so they do not reach code that includes
 * this header.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

#include "view/tutorial/ftue_logic_base.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {

// Declared only by name, which is enough for the references and base::Ref types used below and
// spares every includer the full headers. Source files that look inside these types must include
// them.
struct BuildingInfo;
class HeroItem;
class HeroPreset;
class RawTile;
class Slot;
class TimerCalv;
struct NPCCityAttackRequestData;
struct NPCCityAttackResponseData;
struct NPCCityPointInfo;
// Scoped enums declared without their values have int as underlying type, so they can be passed by
// value here. The full definitions must keep that underlying type.
enum class BuildAction;
enum class BuildEvent;
enum class BuildingId;
enum class GameFlowState;
enum class MapElementType;
enum class ShopItemAction;

// Every trigger subscribes once however often it is switched on, and unsubscribes the same handlers when it is off.
// It reports only by completing its node, or withdrawing that.

#define FTUE_TRIGGER(Name)                          \
    class Name final : public FTUELogicBase {       \
    public:                                         \
        Name(FTUEManager& manager, FTUENode& node); \
                                                    \
    protected:                                      \
        void On() override;                         \
        void Off() override;                        \
                                                    \
    private:                                        \
        bool _isSubscribed = false;

/// A kind that only looks when it is switched on.
#define FTUE_CHECK(Name)                            \
    class Name final : public FTUELogicBase {       \
    public:                                         \
        Name(FTUEManager& manager, FTUENode& node); \
                                                    \
    protected:                                      \
        void On() override;                         \
        void Off() override;                        \
                                                    \
    private:

// Closes what FTUE_TRIGGER or FTUE_CHECK opened, so each use of those needs exactly one of these.
// Members written before it are private, because both macros end in a private section.
#define FTUE_TRIGGER_END \
    }                    \
    ;

// City input

FTUE_TRIGGER(BuildingSlotClickLogic)
void OnSlotClicked(const base::Ref<Slot>& slot);
FTUE_TRIGGER_END

FTUE_TRIGGER(CityNPCClickLogic)
void OnCityNPCClicked(const NPCCityPointInfo& point);
FTUE_TRIGGER_END

FTUE_TRIGGER(BuildingClickLogic)
void OnBuildingClicked(const base::Ref<BuildingInfo>& info);
bool _locked = false;
std::string _lockedParam;
FTUE_TRIGGER_END

FTUE_TRIGGER(KingdomNPCClickLogic)
void OnMapTileClick(MapElementType type, int tileIndex, const RawTile& tile);
FTUE_TRIGGER_END

// City and map state

FTUE_TRIGGER(PlayerInCityViewLogic)
void OnGameStateChanged(GameFlowState state);
FTUE_TRIGGER_END

FTUE_TRIGGER(PlayerInWorldViewLogic)
void OnGameStateChanged(GameFlowState state);
FTUE_TRIGGER_END

FTUE_TRIGGER(BuildingConstructedLogic)
void OnBuildingUpdate(const base::Ref<BuildingInfo>& building, BuildAction action, BuildEvent event);
// Being optional, these keep "no value" apart from an id of 0.
std::optional<int> _buildingId;
std::optional<int> _slotId;
FTUE_TRIGGER_END

FTUE_CHECK(BuildingExistsLogic)
FTUE_TRIGGER_END

FTUE_CHECK(NPCExistsLogic)
FTUE_TRIGGER_END

FTUE_TRIGGER(NpcDeathLogic)
void OnNpcDeath(const NPCCityAttackRequestData& request, const NPCCityAttackResponseData& response);
int _slotId = 0;
FTUE_TRIGGER_END

// Economy, troops and items

FTUE_TRIGGER(RSSAmountLogic)
void OnResourceChanged(double amount);
std::string type;
std::string comparison;
float value = 0;
FTUE_TRIGGER_END

FTUE_TRIGGER(WoundedTroopsAmountLogic)
void OnTroopsChanged();
std::string comparison;
float value = 0;
FTUE_TRIGGER_END

FTUE_TRIGGER(ItemsUsedAmountLogic)
void OnConsumableAction(const std::string& item, int count, ShopItemAction action, const std::string& timerId);
void Check();
std::string category;
std::string comparison;
float value = 0;
FTUE_TRIGGER_END

FTUE_TRIGGER(ItemPurchaseEventLogic)
void OnConsumableAction(const std::string& item, int count, ShopItemAction action, const std::string& timerId);
FTUE_TRIGGER_END

FTUE_CHECK(TroopsExistsLogic)
FTUE_TRIGGER_END

FTUE_CHECK(UtilityItemExistsLogic)
FTUE_TRIGGER_END

FTUE_CHECK(AbleToCraftItemLogic)
base::Ref<HeroItem> _item;
FTUE_TRIGGER_END

// Heroes

FTUE_TRIGGER(HeroLevelUpLogic)
void OnHeroLevelUp();
FTUE_TRIGGER_END

FTUE_TRIGGER(HeroSelectedLogic)
void OnActiveHeroChanged();
FTUE_TRIGGER_END

FTUE_TRIGGER(SkillPointsAmountLogic)
void OnSkillChanged();
std::string comparison;
float value = 0;
FTUE_TRIGGER_END

// Timers

FTUE_TRIGGER(TimerStartedLogic)
void OnTimerCreate(const base::Ref<TimerCalv>& timer);
FTUE_TRIGGER_END

FTUE_TRIGGER(TimerCompletedLogic)
void OnTimerComplete(const base::Ref<TimerCalv>& timer);
FTUE_TRIGGER_END

FTUE_CHECK(TimerExistsLogic)
FTUE_TRIGGER_END

// Alliance and chat

FTUE_TRIGGER(AllianceHelpReqAmountLogic)
void CalcHelpRequests();
std::string comparison;
float value = 0;
FTUE_TRIGGER_END

FTUE_CHECK(CurrentChatRoomLogic)
std::string _type;
bool _equalsLogic = false;
FTUE_TRIGGER_END

// Quests

FTUE_TRIGGER(RewardClaimedLogic)
void OnQuestClaimed();
FTUE_TRIGGER_END

FTUE_CHECK(ThereAreCargoQuestsLogic)
FTUE_TRIGGER_END

// Tutorial and preferences

FTUE_TRIGGER(StepCompletedLogic)
void OnNodeStateChanged();
FTUE_TRIGGER_END

FTUE_CHECK(IsBooleanPrefLogic)
FTUE_TRIGGER_END

FTUE_CHECK(AutoTriggerLogic)
FTUE_TRIGGER_END

// Screens and widgets

FTUE_TRIGGER(UIObjectClickLogic)
void OnUIEvent(const base::Ref<PaxEventBase>& event, const base::Ref<BaseComponent>& widget);
void OnButtonPressed(const base::Ref<ButtonComponent>& button);
void OnSpoilerPressed(const base::Ref<SpoilerComponent>& spoiler);
// Takes the closing of panels and of popups alike, which is possible because both events have the
// same signature.
void OnUIObjectClosed(const ControllerType& type, const std::string& name, const ParametersRef& parameters);
// Decides for all three click handlers whether the widget is the one the node waits for.
void CheckObject(const BaseComponent& widget);
// Null until a click has matched. Afterwards it holds the controller that was on top at that
// moment, whose type decides which closing withdraws the completion.
base::Ref<BaseController> _controller;
FTUE_TRIGGER_END

FTUE_TRIGGER(UIPanelOpenLogic)
void OnPanelOpened(const ControllerType& type, const std::string& name, const ParametersRef& parameters);
// Withdraws the completion when a panel that passes both filters closes, so the node stays
// complete only while that panel is showing.
void OnPanelClosed(const ControllerType& type, const std::string& name, const ParametersRef& parameters);
// Matched as a part of the controller's class name, whereas _type must equal the UI object's name.
// Both are reloaded by On(), and an empty string means no restriction.
std::string _controller;
std::string _type;
FTUE_TRIGGER_END

FTUE_TRIGGER(UIPanelClosedLogic)
void OnPanelClosed(const ControllerType& type, const std::string& name, const ParametersRef& parameters);
// Withdraws the completion, as the counterpart of the closing handler above.
void OnPanelOpened(const ControllerType& type, const std::string& name, const ParametersRef& parameters);
// Also selects the mode: empty means that no panel at all may be open, while a name means that
// this one panel must close.
std::string _type;
// Consulted only when _type is set.
std::string _controller;
FTUE_TRIGGER_END

FTUE_TRIGGER(UIPopupOpenLogic)
void OnPopupOpened(const ControllerType& type, const std::string& name, const ParametersRef& parameters);
void OnPopupClosed(const ControllerType& type, const std::string& name, const ParametersRef& parameters);
// Shared by both handlers and by the search through the popups that are already open.
[[nodiscard]] bool IsTargetPopup(const ControllerType& type, const std::string& name) const;
std::string _type;
std::string _controller;
FTUE_TRIGGER_END

FTUE_TRIGGER(UIPopupClosedLogic)
void OnPopupClosed(const ControllerType& type, const std::string& name, const ParametersRef& parameters);
void OnPopupOpened(const ControllerType& type, const std::string& name, const ParametersRef& parameters);
// Empty means waiting until no popup is left open; a name means waiting for that popup alone.
std::string _type;
std::string _controller;
FTUE_TRIGGER_END

FTUE_TRIGGER(SliderValueLogic)
void OnSliderValueChanged(const base::Ref<SliderComponent>& slider, float newValue, float newFraction);
// Each of the three flags records whether its parameter was given, because the defaults beside
// them are also values that a slider can really have.
bool idSet = false;
std::string id;
bool percentSet = false;
// Held as a fraction, so a parameter of 50 is stored as 0.5.
float percent = 0;
bool valueSet = false;
// Compared with the slider's plain value, not with its fraction.
float value = 0;
FTUE_TRIGGER_END

FTUE_TRIGGER(ReportOpenLogic)
void OnPanelOpened(const ControllerType& type, const std::string& name, const ParametersRef& parameters);
FTUE_TRIGGER_END

FTUE_TRIGGER(SendMarchOpenedLogic)
void OnPanelOpened(const ControllerType& type, const std::string& name, const ParametersRef& parameters);
// Empty means that opening the march screen is enough, whatever the target tile is.
std::string _tileType;
// The number that belongs to _tileType, or -1 if the enum has no such name. It has a meaning only
// while _tileType is not empty.
int _mapElementType = 0;
FTUE_TRIGGER_END

FTUE_TRIGGER(UnclaimedRewardLogic)
void OnPanelOpened(const ControllerType& type, const std::string& name, const ParametersRef& parameters);
void OnPanelClosed(const ControllerType& type, const std::string& name, const ParametersRef& parameters);
// Subscribed only while the quest panel is open and its rewards were not yet in the wanted state,
// unlike the panel handlers, which stay from On() to Off().
void OnQuestsChanged();
void Test();
bool _hasQuests = false;
// The state the node waits for: true for rewards still to be claimed, false for none left.
bool _shouldRewardsExist = false;
bool _hasUnclaimedRewards = false;
// Tracks the quest subscription separately from _isSubscribed, because the two begin and end at
// different times. Off() and the closing of the panel both have to clear it together with the
// handler.
bool _watchesQuests = false;
FTUE_TRIGGER_END

FTUE_TRIGGER(IsPlayerProfileLogic)
void OnPanelOpened(const ControllerType& type, const std::string& name, const ParametersRef& parameters);
void OnPanelClosed(const ControllerType& type, const std::string& name, const ParametersRef& parameters);
// True waits for the player's own profile, false for another player's.
bool _conditionShouldBeTrue = false;
bool _isPlayer = false;
FTUE_TRIGGER_END

FTUE_TRIGGER(MapPopupOpenLogic)
void OnPopupOpened(const ControllerType& type, const std::string& name, const ParametersRef& parameters);
void OnPopupClosed(const ControllerType& type, const std::string& name, const ParametersRef& parameters);
// The three readers share one signature so that _dataType can point to them. They only set _user
// and _enemy; the decision is left to OnPopupOpened().
void PlayerBaseValues(const ParametersRef& parameters);
void AnchorageValues(const ParametersRef& parameters);
void GatheringValues(const ParametersRef& parameters);
// Hides the free function of the same name in the source file and adds the demand that there is a
// type at all.
[[nodiscard]] bool PassesController(const ControllerType& type) const;
std::string _controller;
// Has a say only while _user is true; for a tile without an owner it is not consulted.
bool _enemy = false;
bool _user = false;
// Keyed by full controller class name. The values are pointers to members, so each call needs an
// object, as in (this->*reader)(parameters).
std::map<std::string, void (MapPopupOpenLogic::*)(const ParametersRef&)> _dataType;
FTUE_TRIGGER_END

#undef FTUE_TRIGGER
#undef FTUE_CHECK
#undef FTUE_TRIGGER_END

}  // namespace tidecrown
