/*
 * Pairs the name of a trigger logic with the MakeLogic instantiation for its class, so that code
 * holding only the text can obtain the matching logic. The caller gets a shared, read-only table
 * from TriggerLogicTable and picks an entry by its name; the table itself decides nothing about
 * when a trigger fires. It is filled on the first call and stays the same from then on.
 */
#include "view/tutorial/ftue_logic_tables.h"
#include "view/tutorial/triggers/trigger_logics.h"

namespace tidecrown {

/// Every trigger kind but `GameStat`, which stays on stand-by.
const LogicTable& TriggerLogicTable() {
    // A function-local static is initialised once, on the first call, even when several threads
    // arrive together, so no other static object has to be set up before it. In each row the text
    // is "Ftue.Trigger." followed by the exact class name in the template argument, as with
    // HeroSelectedLogic. The two are tied by spelling alone: the compiler checks the class but not
    // the text, so renaming a class leaves its text as it was.
    static const LogicTable table = {
        {"Ftue.Trigger.UIObjectClickLogic", MakeLogic<UIObjectClickLogic>},
        {"Ftue.Trigger.UIPanelOpenLogic", MakeLogic<UIPanelOpenLogic>},
        {"Ftue.Trigger.BuildingSlotClickLogic", MakeLogic<BuildingSlotClickLogic>},
        {"Ftue.Trigger.CityNPCClickLogic", MakeLogic<CityNPCClickLogic>},
        {"Ftue.Trigger.PlayerInCityViewLogic", MakeLogic<PlayerInCityViewLogic>},
        {"Ftue.Trigger.HeroSelectedLogic", MakeLogic<HeroSelectedLogic>},
        {"Ftue.Trigger.UIPanelClosedLogic", MakeLogic<UIPanelClosedLogic>},
        {"Ftue.Trigger.UIPopupOpenLogic", MakeLogic<UIPopupOpenLogic>},
        {"Ftue.Trigger.TimerStartedLogic", MakeLogic<TimerStartedLogic>},
        {"Ftue.Trigger.SliderValueLogic", MakeLogic<SliderValueLogic>},
        {"Ftue.Trigger.TimerCompletedLogic", MakeLogic<TimerCompletedLogic>},
        {"Ftue.Trigger.BuildingClickLogic", MakeLogic<BuildingClickLogic>},
        {"Ftue.Trigger.RSSAmountLogic", MakeLogic<RSSAmountLogic>},
        {"Ftue.Trigger.HeroLevelUpLogic", MakeLogic<HeroLevelUpLogic>},
        {"Ftue.Trigger.WoundedTroopsAmountLogic", MakeLogic<WoundedTroopsAmountLogic>},
        {"Ftue.Trigger.AllianceHelpReqAmountLogic", MakeLogic<AllianceHelpReqAmountLogic>},
        {"Ftue.Trigger.SkillPointsAmountLogic", MakeLogic<SkillPointsAmountLogic>},
        {"Ftue.Trigger.ItemsUsedAmountLogic", MakeLogic<ItemsUsedAmountLogic>},
        {"Ftue.Trigger.ItemPurchaseEventLogic", MakeLogic<ItemPurchaseEventLogic>},
        {"Ftue.Trigger.BuildingConstructedLogic", MakeLogic<BuildingConstructedLogic>},
        {"Ftue.Trigger.BuildingExistsLogic", MakeLogic<BuildingExistsLogic>},
        {"Ftue.Trigger.AutoTriggerLogic", MakeLogic<AutoTriggerLogic>},
        {"Ftue.Trigger.TimerExistsLogic", MakeLogic<TimerExistsLogic>},
        {"Ftue.Trigger.PlayerInWorldViewLogic", MakeLogic<PlayerInWorldViewLogic>},
        {"Ftue.Trigger.TroopsExistsLogic", MakeLogic<TroopsExistsLogic>},
        {"Ftue.Trigger.ReportOpenLogic", MakeLogic<ReportOpenLogic>},
        {"Ftue.Trigger.UIPopupClosedLogic", MakeLogic<UIPopupClosedLogic>},
        {"Ftue.Trigger.KingdomNPCClickLogic", MakeLogic<KingdomNPCClickLogic>},
        {"Ftue.Trigger.SendMarchOpenedLogic", MakeLogic<SendMarchOpenedLogic>},
        {"Ftue.Trigger.StepCompletedLogic", MakeLogic<StepCompletedLogic>},
        {"Ftue.Trigger.UnclaimedRewardLogic", MakeLogic<UnclaimedRewardLogic>},
        {"Ftue.Trigger.NpcDeathLogic", MakeLogic<NpcDeathLogic>},
        {"Ftue.Trigger.NPCExistsLogic", MakeLogic<NPCExistsLogic>},
        {"Ftue.Trigger.UtilityItemExistsLogic", MakeLogic<UtilityItemExistsLogic>},
        {"Ftue.Trigger.IsPlayerProfileLogic", MakeLogic<IsPlayerProfileLogic>},
        {"Ftue.Trigger.IsBooleanPrefLogic", MakeLogic<IsBooleanPrefLogic>},
        {"Ftue.Trigger.MapPopupOpenLogic", MakeLogic<MapPopupOpenLogic>},
        {"Ftue.Trigger.AbleToCraftItemLogic", MakeLogic<AbleToCraftItemLogic>},
        {"Ftue.Trigger.CurrentChatRoomLogic", MakeLogic<CurrentChatRoomLogic>},
        {"Ftue.Trigger.ThereAreCargoQuestsLogic", MakeLogic<ThereAreCargoQuestsLogic>},
        {"Ftue.Trigger.RewardClaimedLogic", MakeLogic<RewardClaimedLogic>},
    };
    // The reference stays valid after the call because the table has static storage, so callers
    // may keep it and need not copy the table.
    return table;
}

}  // namespace tidecrown
