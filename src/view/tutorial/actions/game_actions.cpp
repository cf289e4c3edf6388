/*
 * Carries out the tutorial actions for words, popups, locks, the HUD, simulated taps, quests,
 * scenes and waiting. On reads the step's parameters, does the work and reports completion, at
 * once or on the next frame; the quest reset and the timed wait report it later, from a callback
 * or a coroutine. Off, where there is one, undoes what should not outlast the step. Many actions
 * meet in the tutorial's named locks, and the UI lock must also be passed on to the canvas. A
 * missing target mostly leads to a warning and normal completion, so that the tutorial can go on.
 */
#include <utility>

#include "base/numbers.h"
#include "engine/canvas/canvas.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/types/building_types.h"
#include "model/events/quests/quests_manager.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "view/city/city_controller.h"
#include "view/city/raiders/city_fights_manager.h"
#include "view/city/raiders/npc_city_object.h"
#include "view/city/scene/building_visual.h"
#include "view/city/scene/slot.h"
#include "view/screens/tutorial/ftue_popups.h"
#include "view/tutorial/actions/action_logics.h"
#include "view/tutorial/ftue_manager.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/base_model.h"
#include "view/ui/screens/view_model_table.h"

namespace tidecrown {
namespace {

using P = NodeParameters;

constexpr const char* UI_LOCK = "UI";
constexpr const char* NOTIFICATIONS_LOCK = "Notifications";
constexpr const char* CONTROLLER_LOCK = "Controller";
constexpr const char* HUD_VISIBILITY_LOCK = "Hud_Visibility";
constexpr const char* UI_LOGS_LOCK = "UI_Logs";
// Contains the UI lock too, which is why ToggleInputLogic has to update the canvas after changing
// these.
constexpr const char* INPUT_LOCKS[] = {"UI", "Buildings", "Slots", "NPCs"};

FTUEManager& Tutorial() {
    return *Game().ftue;
}

/// A popup of the tutorial keeps banners away while it is up.
void QuietBanners() {
    Tutorial().AddLock(NOTIFICATIONS_LOCK);
    // The lock comes first, then the banners already there are cleared.
    Game().notifications->RemoveAll();
}

void SetLock(std::string_view lock, bool held) {
    held ? Tutorial().AddLock(lock) : Tutorial().RemoveLock(lock);
    // Only the UI lock has a counterpart on the canvas. The canvas gets what IsLocked answers
    // after the change, not the value asked for, so the two cannot drift apart.
    if (lock == UI_LOCK && UI().Canvas()) {
        UI().CanvasLock(Tutorial().IsLocked(UI_LOCK));
    }
}

}  // namespace

// Texts and popups

void FtueWordsLogic::On() {
    QuietBanners();
    ShowWords();
    // exchange returns the old value, so a second On without an Off between them shows the words
    // again but does not subscribe twice.
    if (!std::exchange(_isSubscribed, true)) {
        UI().OnPanelOpened.Add(this, &FtueWordsLogic::BringBack);
        UI().OnPanelClosed.Add(this, &FtueWordsLogic::BringBack);
    }
    CompleteNextFrame();
}

void FtueWordsLogic::Off() {
    // Unsubscribes only if On had subscribed, and does so before hiding the popup, so that no
    // later panel event brings the words back.
    if (std::exchange(_isSubscribed, false)) {
        UI().OnPanelOpened.Remove(this, &FtueWordsLogic::BringBack);
        UI().OnPanelClosed.Remove(this, &FtueWordsLogic::BringBack);
    }
    // Words meant for the next step stay up, but the notification lock below is released in either
    // case.
    if (!OutlivesTheStep()) {
        UI().HidePopUp(PaxUINames::FTUE_POPUP);
    }
    Tutorial().RemoveLock(NOTIFICATIONS_LOCK);
}

// The popups have all gone by the time a panel is announced.
void FtueWordsLogic::BringBack(const ControllerType&, const std::string&, const ParametersRef&) {
    // Brings the words back only while the step is on, its manager exists and the game is neither
    // restarting nor exiting. A tutorial popup that is already up is left alone.
    if (IsON && Manager() && !Flow().IsRestarting() && !Flow().IsExiting() &&
        !UI().TryGetPopup(PaxUINames::FTUE_POPUP)) {
        ShowWords();
    }
}

void MentorLogic::ShowWords() {
    // The background flag is compared with the exact text "True", so "true" or a missing value
    // counts as false. PARAM_ENABLED goes through the boolean reader instead, with false as its
    // default.
    FtuePopupController::Show(GetParameter(P::PARAM_MESSAGE), true, GetParameter(P::PARAM_NO_BACKGROUND) == "True", {},
                              0, 0, {}, GetBooleanParameter(P::PARAM_ENABLED, false));
}

bool MentorLogic::OutlivesTheStep() const {
    return GetBooleanParameter(P::PARAM_NO_DESTROY, false);
}

void BlackScreenTextLogic::ShowWords() {
    // Unlike the mentor's words, these pass a fixed true as the last argument and do not read
    // PARAM_ENABLED.
    FtuePopupController::Show(GetParameter(P::PARAM_MESSAGE), false, GetParameter(P::PARAM_NO_BACKGROUND) == "True", {},
                              0, 0, {}, true);
}

void TextBoxLogic::ShowWords() {
    // Of the three kinds of words, only this one passes an anchor, offsets and an id; the offsets
    // default to 0.
    FtuePopupController::Show(GetParameter(P::PARAM_MESSAGE), false, GetParameter(P::PARAM_NO_BACKGROUND) == "True",
                              GetParameter(P::PARAM_ANCHOR), GetIntParameter(P::PARAM_OFFSET_LEFT, 0),
                              GetIntParameter(P::PARAM_OFFSET_TOP, 0), GetParameter(P::PARAM_ID),
                              GetBooleanParameter(P::PARAM_ENABLED, false));
}

void CloseUpImageLogic::On() {
    FTUEImagePopupController::Show(GetImageParameter(), GetParameter(P::PARAM_MESSAGE));
    CompleteNextFrame();
}

void CloseUpImageLogic::Off() {
    UI().HidePopUp(PaxUINames::F_T_U_E_IMAGE_POPUP);
}

void OpenPopupLogic::On() {
    // The presets are handed over as text and the index as a number, 0 if absent. Off hides the
    // popup by the same id.
    UI().ShowPopUp(GetParameter(P::PARAM_ID), ControllerParameters::Empty()
                                                  ->AddParameter(P::PARAM_PRESET1, GetParameter(P::PARAM_PRESET1))
                                                  ->AddParameter(P::PARAM_PRESET2, GetParameter(P::PARAM_PRESET2))
                                                  ->AddParameter(P::PARAM_INDEX, GetIntParameter(P::PARAM_INDEX, 0)));
    CompleteNextFrame();
}

void OpenPopupLogic::Off() {
    UI().HidePopUp(GetParameter(P::PARAM_ID));
}

void OpenPanelLogic::On() {
    UI().ShowPanel(GetParameter(P::PARAM_ID), ControllerParameters::Empty());
    CompleteNextFrame();
}

void OpenPanelLogic::Off() {
    // The player may have moved to another panel by now, and closing without this test would shut
    // that one instead.
    if (UI().CurrentUIObject() == GetParameter(P::PARAM_ID)) {
        UI().Close();
    }
}

void CloseUIPanelLogic::On() {
    const std::string type = GetParameter(P::PARAM_TYPE);
    // No type means whatever is open; a named type closes only if it is the current one. The step
    // completes in both cases.
    if (type.empty() || type == UI().CurrentUIObject()) {
        UI().Close();
    }
    CompleteNextFrame();
}

void CloseUIPopupLogic::On() {
    const std::string type = GetParameter(P::PARAM_TYPE);
    // Without a type all popups go, the tutorial's own included.
    type.empty() ? UI().HideAllPopUps() : UI().HidePopUp(type);
    CompleteNextFrame();
}

void ClearModelLogic::On() {
    // Only the names listed in GetViewModelByName are known: BuildingInfoModel, UpgradeModel and
    // WelcomeModel. Another name gives a warning and the step still completes.
    if (const base::Ref<BaseModel> model = GetViewModelByName(GetParameter(P::PARAM_TYPE))) {
        model->Clear();
    } else {
        base::Log::Warning("[FTUE] {}: no view model is named {}", Where(), GetParameter(P::PARAM_TYPE));
    }
    CompleteNextFrame();
}

void DebugLogLogic::On() {
    base::Log::Info(GetParameter(P::PARAM_MESSAGE));
    CompleteNextFrame();
}

// Locks

void AutoLockLogic::On() {
    SetLock(GetParameter(P::PARAM_TYPE), true);
    Complete();
}

void AutoLockLogic::Off() {
    // Releases what On took, so this lock lasts as long as the step; ChangeLockLogic has no Off
    // and its change stays.
    SetLock(GetParameter(P::PARAM_TYPE), false);
}

void ChangeLockLogic::On() {
    // Without PARAM_BOOLEAN the lock is released.
    SetLock(GetParameter(P::PARAM_TYPE), GetBooleanParameter(P::PARAM_BOOLEAN, false));
    Complete();
}

void ToggleInputLogic::On() {
    // True frees the input and so removes the locks, the opposite sense to ChangeLockLogic.
    const bool free = GetBooleanParameter(P::PARAM_BOOLEAN, false);
    for (const char* lock : INPUT_LOCKS) {
        free ? Tutorial().RemoveLock(lock) : Tutorial().AddLock(lock);
    }
    // Done once after the loop, when all four locks have their new state.
    if (UI().Canvas()) {
        UI().CanvasLock(Tutorial().IsLocked(UI_LOCK));
    }
    Complete();
}

void ToggleNotificationLogic::On() {
    // True lets notifications through again; false, also the default, blocks them and clears those
    // present.
    if (GetBooleanParameter(P::PARAM_BOOLEAN, false)) {
        Tutorial().RemoveLock(NOTIFICATIONS_LOCK);
    } else {
        QuietBanners();
    }
    CompleteNextFrame();
}

void ToggleControllerLogic::On() {
    // As authored, true takes the lock.
    GetBooleanParameter(P::PARAM_BOOLEAN, false) ? Tutorial().AddLock(CONTROLLER_LOCK)
                                                 : Tutorial().RemoveLock(CONTROLLER_LOCK);
    Complete();
}

void ToggleUILogsLogic::On() {
    // True allows the logs by removing the lock, so a missing parameter blocks them.
    GetBooleanParameter(P::PARAM_BOOLEAN, false) ? Tutorial().RemoveLock(UI_LOGS_LOCK)
                                                 : Tutorial().AddLock(UI_LOGS_LOCK);
    CompleteNextFrame();
}

// The HUD and preferences

void ToggleQuestBarLogic::On() {
    // The preference is set before the HUD refreshes, so that the refresh comes after the change.
    // With no HUD only the preference is set.
    PlayerPrefsManager::SetBoolToServer(FTUEManager::KEY_HIDE_TO_FTUE, GetBooleanParameter(P::PARAM_BOOLEAN, false));
    if (const base::Ref<BaseHUDController> hud = UI().HUDController()) {
        hud->RefreshQuestBarAndTasks();
    }
    CompleteNextFrame();
}

void HideHUDLogic::On() {
    // The lock is taken unless the step turns this off, whether the HUD is being shown or hidden.
    const bool wantsLock = GetBooleanParameter(P::PARAM_LOCK_HUD, true);
    const bool held = Tutorial().IsLocked(HUD_VISIBILITY_LOCK);
    if (const base::Ref<BaseHUDController> hud = UI().HUDController()) {
        // True shows the HUD despite the action's name; false, the default, hides it.
        hud->SetHUDVisible(GetBooleanParameter(P::PARAM_BOOLEAN, false));
    }
    // The lock is touched only when its state has to change, so repeating the action neither adds
    // it twice nor removes it when it is not held.
    if (wantsLock && !held) {
        Tutorial().AddLock(HUD_VISIBILITY_LOCK);
    } else if (!wantsLock && held) {
        Tutorial().RemoveLock(HUD_VISIBILITY_LOCK);
    }
    CompleteNextFrame();
}

void HideBottomBarLogic::On() {
    if (const base::Ref<BaseHUDController> hud = UI().HUDController()) {
        hud->SetBottomBarVisibility(GetBooleanParameter(P::PARAM_BOOLEAN, false));
    }
    CompleteNextFrame();
}

void SetBooleanPrefLogic::On() {
    // An empty key is skipped without a warning, and the step completes.
    if (const std::string key = GetParameter(P::PARAM_ID); !key.empty()) {
        PlayerPrefsManager::SetBoolToServer(key, GetBooleanParameter(P::PARAM_BOOLEAN, false));
    }
    CompleteNextFrame();
}

// Taps for the player

void ClickSlotLogic::On() {
    const base::Ref<CityController> city = CityController::Instance();
    // No city and no such slot are treated alike. Slot 0 is tried if the parameter is absent.
    if (const base::Ref<Slot> slot = city ? city->GetSlot(GetIntParameter(P::PARAM_ID, 0)) : nullptr) {
        slot->OnTap(true);
    } else {
        base::Log::Warning("[FTUE] {}: there is no slot {}", Where(), GetParameter(P::PARAM_ID));
    }
    CompleteNextFrame();
}

void ClickBuildingLogic::On() {
    std::optional<int> slotNumber;
    // A given slot takes precedence over a building id. With only an id, the first building of
    // that kind in the list supplies the slot: if its slot_id is 7, slot 7 is tapped.
    if (HasParameter(P::PARAM_SLOT_ID)) {
        slotNumber = base::ParseInt(GetParameter(P::PARAM_SLOT_ID));
    } else if (HasParameter(P::PARAM_ID)) {
        const auto buildings = Game().buildings->GetAllBuildingsOfId(GetEnumParameter<BuildingId>(P::PARAM_ID));
        if (!buildings.empty()) {
            slotNumber = buildings.front()->slot_id;
        }
    }
    const base::Ref<CityController> city = CityController::Instance();
    const base::Ref<Slot> slot = city && slotNumber ? city->GetSlot(*slotNumber) : nullptr;
    // The visual is held weakly by the slot, so it may be gone; the lock keeps it alive during the
    // tap.
    if (const base::Ref<BuildingVisual> visual = slot ? slot->buildingVisual.Lock() : nullptr) {
        visual->OnTap(true);
    } else if (HasParameter(P::PARAM_SLOT_ID) || HasParameter(P::PARAM_ID)) {
        base::Log::Warning("[FTUE] {}: there is no such building to tap", Where());
    }
    CompleteNextFrame();
}

void ClickCityNPCLogic::On() {
    // Looks for a raider on the slot, not for the slot itself; an empty one gives a warning.
    if (const base::Ref<NPCCityObject> npc = Game().cityFights->GetNPCAtSlot(GetIntParameter(P::PARAM_SLOT_ID, 0))) {
        npc->OnTap(true);
    } else {
        base::Log::Warning("[FTUE] {}: no raider stands on slot {}", Where(), GetParameter(P::PARAM_SLOT_ID));
    }
    CompleteNextFrame();
}

// Quests

void SelectQuestLogic::On() {
    Game().questsManager->SelectQuest(GetParameter(P::PARAM_ID));
    CompleteNextFrame();
}

void ResetQuestLogic::On() {
    if (const base::Ref<FTUEManager> manager = Manager()) {
        // Completion is left to the coroutine: completing here would let the next step start
        // before the quest is reset.
        manager->StartCoroutine(WaitForQuests(GetParameter(P::PARAM_ID)));
    }
}

// The id is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle.
base::Task ResetQuestLogic::WaitForQuests(std::string questId) {
    // The quests exist only once their first progress has come, some seconds after the login, and a reset of a
    // quest that is not there yet would never answer.
    co_await base::Until([] { return !Game().questsManager->QuestInstanceDataList().empty(); });
    // The step completes when the reset answers, on the frame after.
    Game().questsManager->ResetQuest(questId, Guarded([this](const std::string&) { CompleteNextFrame(); }), {});
}

// Scenes and time

void CinematicsLogic::On() {
    // If the step runs again, the earlier scene is removed first, since _cinematic can track only
    // one clone.
    if (const base::Ref<engine::Node> previous = _cinematic.Lock()) {
        previous->Destroy();
    }
    if (const auto scene = engine::Resources::Load<engine::Node>(GetParameter(P::PARAM_ID))) {
        _cinematic = scene->Clone();
    } else {
        base::Log::Warning("[FTUE] {}: there is no template {}", Where(), GetParameter(P::PARAM_ID));
    }
    // The HUD is hidden even when the template was not found; Off shows it again.
    UI().SetHUDVisible(false);
    UI().SetBottomBarVisible(false);
    CompleteNextFrame();
}

void CinematicsLogic::Off() {
    UI().SetHUDVisible(true);
    if (const base::Ref<engine::Node> scene = _cinematic.Lock()) {
        scene->Destroy();
    }
}

void DarkNPCAnimLogic::On() {
    constexpr const char* NPC_DARK_ID = "NPC_DARK_ID";

    if (const base::Ref<engine::Node> previous = _darkBase.Lock()) {
        previous->Destroy();
    }
    const auto base = engine::Resources::Load<engine::Node>(GetParameter(P::PARAM_NPC_ID));
    // Without a template or a canvas there is nothing to attach to, so the step completes early
    // and does not block the tutorial.
    if (!base || !UI().Canvas()) {
        base::Log::Warning("[FTUE] {}: there is no template {}", Where(), GetParameter(P::PARAM_NPC_ID));
        CompleteNextFrame();
        return;
    }
    const base::Ref<engine::Node> darkBase = base->Clone(&UI().Canvas()->GetNode(), engine::Keep::Local);
    _darkBase = darkBase;
    // With no stored figure the base appears alone and no warning is logged.
    if (const std::optional<std::string> icon = PlayerPrefsManager::GetString(NPC_DARK_ID)) {
        // The path is the prefix from the step joined directly to the stored name: "Dark/" and
        // "Wolf" give "Dark/Wolf", so the prefix must bring its own slash.
        const auto model = engine::Resources::Load<engine::Node>(GetParameter(P::PARAM_VALUE) + *icon);
        const base::Ref<engine::Node> holder = darkBase->Find(GetParameter(P::PARAM_TARGET));
        if (model && holder) {
            // The figure hangs below the base, so destroying the base in Off takes it along.
            _darkModel = model->Clone(holder, engine::Keep::Local);
        } else {
            base::Log::Warning("[FTUE] {}: no figure {} for the raider", Where(), *icon);
        }
    }
    CompleteNextFrame();
}

void DarkNPCAnimLogic::Off() {
    if (const base::Ref<engine::Node> darkBase = _darkBase.Lock()) {
        darkBase->Destroy();
    }
}

void WaitTimeLogic::On() {
    // The handle is kept so that Off can stop the wait; without PARAM_VALUE the wait is 0 seconds.
    _coroutine = CoroutineManager::Instance().StartCoroutine(Wait(GetFloatParameter(P::PARAM_VALUE, 0)));
}

base::Task WaitTimeLogic::Wait(float seconds) {
    co_await base::Seconds(seconds);
    CompleteNextFrame();
}

void WaitTimeLogic::Off() {
    // Stops a wait still pending, which would otherwise complete a step already cleared. Emptying
    // the handle makes a second Off do nothing.
    if (_coroutine) {
        CoroutineManager::Instance().StopCoroutine(_coroutine);
        _coroutine = {};
    }
}

}  // namespace tidecrown
