#include <functional>

#include "model/city/building_info.h"
#include "model/city/buildings_manager.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/items/item_types.h"
#include "model/economy/timers/timer_types.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/events/quests/quests_manager.h"
#include "model/network/messages/timer_data.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "view/tutorial/ftue_fixture.h"
#include "view/tutorial/ftue_logic_base.h"
#include "view/tutorial/ftue_steps.h"

namespace tidecrown {
namespace {

using testing::Contains;
using testing::HasSubstr;

/// Reads the parameters of a node as every logic does.
class Probe final : public FTUELogicBase {
public:
    using FTUELogicBase::FTUELogicBase;
    using FTUELogicBase::GetBooleanParameter;
    using FTUELogicBase::GetEnumParameter;
    using FTUELogicBase::GetFloatParameter;
    using FTUELogicBase::GetIntParameter;
    using FTUELogicBase::GetParameter;
    using FTUELogicBase::HasParameter;
};

TEST(FtueLogic, ComparisonSignsCombine) {
    const struct {
        const char* sign;
        double value;
        double observed;
        bool holds;
    } cases[] = {
        {"<=", 5, 5, true}, {"<", 5, 5, false}, {">=", 500, 500, true}, {">", 5, 6, true},  {"<>", 5, 5, false},
        {"<>", 5, 4, true}, {"=", 5, 5, true},  {"", 5, 5, false},      {"x", 5, 5, false},
    };
    for (const auto& [sign, value, observed, holds] : cases) {
        EXPECT_EQ(FTUELogicBase::Comparison(sign, value, observed), holds) << sign << " " << observed;
    }
}

TEST_F(FtueTest, ParametersReadAsTheirTypesOrTheDefault) {
    Start({R"({"steps": [{"id": 1, "nodes": [{"id": 1, "trigger": "GameStat", "params": {
        "Flag": "true", "Yes": "True", "Half": "1,5", "Point": "1.5", "Count": "7", "Bad": "seven",
        "Timer": "building_upgrade", "NoTimer": "sailing", "Empty": "", "Absent": null}}],
        "links": [{"from": 1, "to": 0}]}]})"});
    const auto step = Tutorial().GetNode("A*1").As<FTUEStep>();
    Probe probe(Tutorial(), *step->NodeById(1));

    EXPECT_FALSE(probe.GetBooleanParameter("Flag", true));
    EXPECT_TRUE(probe.GetBooleanParameter("Yes", false));
    EXPECT_TRUE(probe.GetBooleanParameter("Empty", true));
    EXPECT_FLOAT_EQ(probe.GetFloatParameter("Half", 0), 1.5F);
    EXPECT_FLOAT_EQ(probe.GetFloatParameter("Point", 0), 1.5F);
    EXPECT_EQ(probe.GetIntParameter("Count", 0), 7);
    EXPECT_EQ(probe.GetIntParameter("Absent", 3), 3);
    EXPECT_EQ(probe.GetIntParameter("Missing", 4), 4);
    EXPECT_EQ(probe.GetIntParameter("Bad", 9), 9);
    EXPECT_THAT(test::Logged(base::LogType::Warning), Contains(HasSubstr("\"seven\" of Bad is no whole number")));
    EXPECT_EQ(probe.GetEnumParameter<TimerType>("Timer"), TimerType::building_upgrade);
    EXPECT_EQ(probe.GetEnumParameter<TimerType>("NoTimer"), TimerType::NONE);
    EXPECT_EQ(probe.GetEnumParameter<TimerType>("Missing"), TimerType::NONE);
    EXPECT_FALSE(probe.HasParameter("Empty"));
    EXPECT_FALSE(probe.HasParameter("Absent"));
    EXPECT_EQ(probe.GetParameter("flag"), "");
}

/// A step that ends when its one trigger holds.
std::string TriggerStep(const std::string& trigger) {
    return R"({"steps": [{"id": 1, "nodes": [{"id": 1, "trigger": )" + trigger +
           R"(}], "links": [{"from": 1, "to": 0, "toRow": 1}]}]})";
}

base::Ref<BuildingInfo> TownHall(int slot) {
    return base::Make<BuildingInfo>(BuildingId::BLDTOWNHALL, slot, 1);
}

void Built(BuildAction action, BuildEvent event, int slot) {
    Game().buildings->updateDelegate.Raise(TownHall(slot), action, event);
}

void ItemAction(ShopItemAction action) {
    ConsumableManager::OnConsumableAction().Raise("speedup_1m", 1, action, "");
}

void Timer(const std::string& id, const std::string& type, double eta = 4e9) {
    auto timer = base::json::Decode<TimerData>(R"({"name": "x", "eta": 0})");
    timer._id = id;
    timer.name = type + ":task";
    timer.eta = eta;
    Game().timers->CreateTimer(timer);
}

TEST_F(FtueTest, EachTriggerEndsItsStepOnWhatItWaitsForAndNotOnANearMiss) {
    const struct {
        const char* trigger;
        /// Whether the trigger looks once, when its step starts, rather than waiting for news.
        bool looksAtStart;
        std::function<void()> nearMiss;
        std::function<void()> hit;
    } cases[] = {
        {R"j("BuildingConstructed", "params": {"ID": "BLDTOWNHALL", "Slot ID": "3"})j", false,
         [] {
             Built(BuildAction::Upgrade, BuildEvent::End, 3);
             Built(BuildAction::Construct, BuildEvent::Start, 3);
             Built(BuildAction::Construct, BuildEvent::End, 4);
         },
         [] { Built(BuildAction::Construct, BuildEvent::End, 3); }},
        {R"j("BuildingExists", "params": {"Type": "BLDTOWNHALL", "Value (True/False)": "True"})j", true, [] {},
         [] { Game().buildings->SetBuildingOnSlot(1, TownHall(1)); }},
        {R"j("ItemPurchaseEvent")j", false, [] { ItemAction(ShopItemAction::USE); },
         [] { ItemAction(ShopItemAction::BUY); }},
        {R"j("ItemsUsedAmount", "params": {"Type": "speedup", "Comparison (>,<,=)": ">=", "Value": "2"})j", false,
         [] {
             PlayerPrefsManager::SetInt("USE_ITEM_CAT_speedup", 1);
             ItemAction(ShopItemAction::USE);
             PlayerPrefsManager::SetInt("USE_ITEM_CAT_speedup", 2);
             ItemAction(ShopItemAction::BUY);
         },
         [] { ItemAction(ShopItemAction::USE); }},
        {R"j("TroopsExists", "params": {"Type": "inf_1", "Value": "5", "Value (True/False)": "True"})j", true,
         [] { Game().troops->AddTroops({{"inf_1", 4}}, ""); }, [] { Game().troops->AddTroops({{"inf_1", 1}}, ""); }},
        {R"j("UtilityItemExists", "params": {"ID": "speedup_1m", "Value (True/False)": "True"})j", true, [] {},
         [] { Game().consumables->AddConsumable("speedup_1m", 1); }},
        {R"j("IsBooleanPref", "params": {"ID": "seen", "Value (True/False)": "False"})j", true,
         [] { PlayerPrefsManager::SetBool("seen", true); }, [] { PlayerPrefsManager::SetBool("seen", false); }},
        {R"j("TimerStarted", "params": {"Type": "craft"})j", false, [] { Timer("a", "troops_heal"); },
         [] { Timer("b", "craft"); }},
        {R"j("TimerCompleted", "params": {"Type": "craft"})j", false,
         [] {
             Timer("c", "craft");
             Timer("d", "troops_heal");
             Game().timers->CompleteTimer("d");
         },
         [] { Game().timers->CompleteTimer("c"); }},
        {R"j("TimerExists", "params": {"Type": "craft", "Value (True/False)": "True"})j", true,
         [] { Timer("e", "craft", 0); },
         [] {
             Game().timers->CompleteTimer("e");
             Timer("f", "craft");
         }},
        // A step that ends stops the one running, so this trigger is seen at the start of its own.
        {R"j("StepCompleted", "params": {"Target": "B*1", "Value (True/False)": "True"})j", true,
         [] { PlayerPrefsManager::SetString(FTUEManager::KEY_STEPS, "C*1:0"); },
         [] { PlayerPrefsManager::SetString(FTUEManager::KEY_STEPS, "B*1:0"); }},
        {R"j("RewardClaimed")j", false, [] { Game().questsManager->OnQuestsChanged.Raise(); },
         [] { Game().questsManager->OnQuestClaimed.Raise(); }},
    };
    for (const auto& [trigger, looksAtStart, nearMiss, hit] : cases) {
        PlayerPrefsManager::DeleteKey(FTUEManager::KEY_STEPS);
        const std::string graph = TriggerStep(trigger);
        if (looksAtStart) {
            nearMiss();
            Start({graph});
        } else {
            Start({graph});
            nearMiss();
        }
        EXPECT_FALSE(Tutorial().IsStepCompleted("A*1")) << trigger;
        hit();
        if (looksAtStart) {
            Start({graph});
        }
        EXPECT_TRUE(Tutorial().IsStepCompleted("A*1")) << trigger;
    }
}

}  // namespace
}  // namespace tidecrown
