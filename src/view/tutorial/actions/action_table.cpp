/*
 * Ties the name of each action kind to a function that makes its logic object, so that a tutorial
 * step described by text can be turned into code. The names are the class names from the action
 * header with "Ftue.Action." in front, and the 40 rows match the 40 classes declared there. A new
 * action needs its class in that header, a body for its methods and a row here; without the row,
 * nothing in this table leads to it.
 */
#include "view/tutorial/actions/action_logics.h"
#include "view/tutorial/ftue_logic_tables.h"

namespace tidecrown {

/// Every action kind, 500 to 539.
const LogicTable& ActionLogicTable() {
    // Built on the first call and shared by later ones; C++ guarantees that this happens once even
    // if several threads arrive together. The rows hold functions, so no action object is created
    // by building the table. A class named in a row must suit MakeLogic, which the compiler checks
    // here.
    static const LogicTable table = {
        {"Ftue.Action.MentorLogic", MakeLogic<MentorLogic>},
        {"Ftue.Action.UIObjectHighlightLogic", MakeLogic<UIObjectHighlightLogic>},
        {"Ftue.Action.CameraAtGameObjectLogic", MakeLogic<CameraAtGameObjectLogic>},
        {"Ftue.Action.CloseUpImageLogic", MakeLogic<CloseUpImageLogic>},
        {"Ftue.Action.BlackScreenTextLogic", MakeLogic<BlackScreenTextLogic>},
        {"Ftue.Action.OpenPopupLogic", MakeLogic<OpenPopupLogic>},
        {"Ftue.Action.GameObjectHighlightLogic", MakeLogic<GameObjectHighlightLogic>},
        {"Ftue.Action.UIListScrollLogic", MakeLogic<UIListScrollLogic>},
        {"Ftue.Action.OpenPanelLogic", MakeLogic<OpenPanelLogic>},
        {"Ftue.Action.SwipeAnimLogic", MakeLogic<SwipeAnimLogic>},
        {"Ftue.Action.AutoLockLogic", MakeLogic<AutoLockLogic>},
        {"Ftue.Action.NPCSpawnLogic", MakeLogic<NPCSpawnLogic>},
        {"Ftue.Action.NPCRemoveLogic", MakeLogic<NPCRemoveLogic>},
        {"Ftue.Action.ToggleSpawnLogic", MakeLogic<ToggleSpawnLogic>},
        {"Ftue.Action.BuildingRemoveLogic", MakeLogic<BuildingRemoveLogic>},
        {"Ftue.Action.CloseUIPanelLogic", MakeLogic<CloseUIPanelLogic>},
        {"Ftue.Action.CloseUIPopupLogic", MakeLogic<CloseUIPopupLogic>},
        {"Ftue.Action.SelectQuestLogic", MakeLogic<SelectQuestLogic>},
        {"Ftue.Action.ResetQuestLogic", MakeLogic<ResetQuestLogic>},
        {"Ftue.Action.ClickSlotLogic", MakeLogic<ClickSlotLogic>},
        {"Ftue.Action.DebugLogLogic", MakeLogic<DebugLogLogic>},
        {"Ftue.Action.ClickBuildingLogic", MakeLogic<ClickBuildingLogic>},
        {"Ftue.Action.ClickCityNPCLogic", MakeLogic<ClickCityNPCLogic>},
        {"Ftue.Action.UIArrowHighlightLogic", MakeLogic<UIArrowHighlightLogic>},
        {"Ftue.Action.ToggleQuestBarLogic", MakeLogic<ToggleQuestBarLogic>},
        {"Ftue.Action.ToggleInputLogic", MakeLogic<ToggleInputLogic>},
        {"Ftue.Action.TextBoxLogic", MakeLogic<TextBoxLogic>},
        {"Ftue.Action.ClearModelLogic", MakeLogic<ClearModelLogic>},
        {"Ftue.Action.ChangeLockLogic", MakeLogic<ChangeLockLogic>},
        {"Ftue.Action.HideHUDLogic", MakeLogic<HideHUDLogic>},
        {"Ftue.Action.HideBottomBarLogic", MakeLogic<HideBottomBarLogic>},
        {"Ftue.Action.GrantRSSLogic", MakeLogic<GrantRSSLogic>},
        {"Ftue.Action.CinematicsLogic", MakeLogic<CinematicsLogic>},
        {"Ftue.Action.ToggleNotificationLogic", MakeLogic<ToggleNotificationLogic>},
        {"Ftue.Action.DarkNPCAnimLogic", MakeLogic<DarkNPCAnimLogic>},
        {"Ftue.Action.ToggleControllerLogic", MakeLogic<ToggleControllerLogic>},
        {"Ftue.Action.ToggleUIListScrollLogic", MakeLogic<ToggleUIListScrollLogic>},
        {"Ftue.Action.WaitTimeLogic", MakeLogic<WaitTimeLogic>},
        {"Ftue.Action.ToggleUILogsLogic", MakeLogic<ToggleUILogsLogic>},
        {"Ftue.Action.SetBooleanPrefLogic", MakeLogic<SetBooleanPrefLogic>},
    };
    // The reference stays valid after the call because the table is static, and callers cannot
    // change it.
    return table;
}

}  // namespace tidecrown
