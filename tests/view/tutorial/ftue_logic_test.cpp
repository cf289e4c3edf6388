/*
 * Checks how the tutorial's logic compares numbers, reads the parameters of a node and ends a step
 * when its trigger holds. Small helpers raise the managers' events or change their state, and a
 * table pairs triggers with a near miss and a hit made from them. For a row, a scenario of one
 * step is started; its step A*1 must be open after the near miss and completed after the hit. The
 * managers live for the whole test, so what one row adds is still there for the rows below it.
 */
#include <functional>

#include "engine/resources/resources.h"
#include "engine/scene/behaviour_table.h"
#include "engine/scene/node.h"
#include "model/city/building_info.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/materials_data.h"
#include "model/designdata/types/item_types.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/heroes/hero.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops_manager.h"
#include "model/events/quests/quests_manager.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/game/game_flow.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/cargo_quest_item.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/hero_messages.h"
#include "model/network/messages/map_types.h"
#include "model/network/messages/raw_tile.h"
#include "model/network/messages/timer_data.h"
#include "model/network/messages/timer_types.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/social/chat/chat_helper.h"
#include "model/social/chat/chat_manager.h"
#include "support/content_folders.h"
#include "support/design_data.h"
#include "view/city/city_behaviours.h"
#include "view/city/city_controller.h"
#include "view/city/raiders/battle_slot.h"
#include "view/city/raiders/city_fights_manager.h"
#include "view/screens/mail/reports/battle_report_model.h"
#include "view/tutorial/ftue_fixture.h"
#include "view/tutorial/ftue_logic_base.h"
#include "view/tutorial/ftue_steps.h"
#include "view/ui/screens/pax_ui_manager.h"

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
    // A row reads as observed, sign, value: ">" with 5 and 6 asks whether 6 > 5. Signs join by
    // "or", so "<>" means unequal: it holds for 4 against 5 and fails for 5 against 5. An empty or
    // unknown sign does not hold even for equal numbers.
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
    // A step's full id is the scenario's name, an asterisk and the step's number, so this is step
    // 1 of the first graph.
    const auto step = Tutorial().GetNode("A*1").As<FTUEStep>();
    Probe probe(Tutorial(), *step->NodeById(1));

    // The case counts: "true" reads as false even though the default is true, and "True" reads as
    // true. An empty text gives the default.
    EXPECT_FALSE(probe.GetBooleanParameter("Flag", true));
    EXPECT_TRUE(probe.GetBooleanParameter("Yes", false));
    EXPECT_TRUE(probe.GetBooleanParameter("Empty", true));
    // Comma and point both serve as the decimal mark.
    EXPECT_FLOAT_EQ(probe.GetFloatParameter("Half", 0), 1.5F);
    EXPECT_FLOAT_EQ(probe.GetFloatParameter("Point", 0), 1.5F);
    EXPECT_EQ(probe.GetIntParameter("Count", 0), 7);
    // A null in the graph reads like a parameter that is not there, so the default is returned for
    // both.
    EXPECT_EQ(probe.GetIntParameter("Absent", 3), 3);
    EXPECT_EQ(probe.GetIntParameter("Missing", 4), 4);
    // Text that is no number gives the default too, but leaves a warning that names the value and
    // the parameter.
    EXPECT_EQ(probe.GetIntParameter("Bad", 9), 9);
    EXPECT_THAT(test::Logged(base::LogType::Warning), Contains(HasSubstr("\"seven\" of Bad is no whole number")));
    EXPECT_EQ(probe.GetEnumParameter<TimerType>("Timer"), TimerType::building_upgrade);
    // An enum has no default to pass: an unknown name and a missing parameter both give NONE.
    EXPECT_EQ(probe.GetEnumParameter<TimerType>("NoTimer"), TimerType::NONE);
    EXPECT_EQ(probe.GetEnumParameter<TimerType>("Missing"), TimerType::NONE);
    // A parameter that is present but empty or null does not count as had.
    EXPECT_FALSE(probe.HasParameter("Empty"));
    EXPECT_FALSE(probe.HasParameter("Absent"));
    // Names are matched by case, so "flag" does not find "Flag" and comes back as empty text.
    EXPECT_EQ(probe.GetParameter("flag"), "");
}

/// A step that ends when its one trigger holds.
std::string TriggerStep(const std::string& trigger) {
    // The argument is put straight after the "trigger" key. It therefore starts with the quoted
    // kind and may go on with a "params" member of the same node. The link enters the root at row
    // 1, the one that ends the step.
    return R"({"steps": [{"id": 1, "nodes": [{"id": 1, "trigger": )" + trigger +
           R"(}], "links": [{"from": 1, "to": 0, "toRow": 1}]}]})";
}

base::Ref<BuildingInfo> TownHall(int slot) {
    return base::Make<BuildingInfo>(BuildingId::BLDTOWNHALL, slot, 1);
}

void Clicked(BuildingId kind, int slot) {
    // The click goes through the city's instance, so a CityController must exist before this is
    // called.
    CityController::Instance()->SendBuildingClicked(base::Make<BuildingInfo>(kind, slot, 1));
}

void RaiderClicked(int slot) {
    Game().cityFights->SendCityNPCClicked({.slot_id = slot, .level = 1, .type = "Hector"});
}

/// A raider lands on the city's battle slot of that number, for its figure to stand on.
void RaiderLands(int slot) {
    Game().cityFights->SpawnNPC({.slot_id = slot, .level = 1, .type = "Hector"}, false);
}

void MapClicked(MapElementType type, std::string_view level, std::string_view code) {
    Game().kingdom->MapController->SendMapClickEvent(type, 0, RawTile{{"level", level}, {"code", code}});
}

/// The report that the screen manager's model holds as its screen opens: failed, against a tile of that kind.
void ReportOpened(std::string_view screen, MapElementType target) {
    const auto report = base::Make<ReportResponseData>();
    report->data.result = BattleReportModel::FAILURE;
    report->data.target.wio_type = static_cast<int>(target);
    // The report is put into the model before the event is raised, because the event itself
    // carries no report.
    UI().GetModel<BattleReportModel>()->battleReport = report;
    UI().OnPanelOpened.Raise(ControllerType(), std::string(screen), nullptr);
}

/// A preset of a hero who has earned skill points and spent some of them in it.
void Preset(const std::string& id, int earned, int spent, int level = 0) {
    // The points earned belong to the hero and the points spent to the preset, and what counts is
    // the difference over the presets. Preset "a" with 3 earned and 2 spent has 1 free, short of
    // the 2 that SkillPointsAmount asks for; "b" with 1 and 0 adds the second.
    const auto hero =
        base::Make<Hero>(base::Make<HeroData>(), HeroResponseData{.level = level, .skill_points = earned});
    const auto preset = base::Make<HeroPreset>(id, hero);
    preset->skillTree["HERO_SKILL"] = spent;
    Game().heroes->presets[id] = preset;
    // Raised last, so that a listener finds the preset already in place.
    Game().heroes->OnSkillPointAssigned(nullptr, spent);
}

ParametersRef Profile(const std::string& playerId) {
    return ControllerParameters::Empty()->AddParameter("PlayerId", playerId);
}

void Built(BuildAction action, BuildEvent event, int slot) {
    // Raises the news alone and puts no building on the slot; the BuildingExists row has to set
    // one itself.
    Game().buildings->updateDelegate.Raise(TownHall(slot), action, event);
}

void ItemAction(ShopItemAction action) {
    ConsumableManager::OnConsumableAction().Raise("speedup_1m", 1, action, "");
}

// The default eta lies far ahead, so the timer keeps running. An eta of 0 makes one whose time has
// passed.
void Timer(const std::string& id, const std::string& type, double eta = 4e9) {
    auto timer = base::json::Decode<TimerData>(R"({"name": "x", "eta": 0})");
    timer._id = id;
    // The part before the colon is the type that the timer triggers compare, so "craft" becomes
    // "craft:task".
    timer.name = type + ":task";
    timer.eta = eta;
    Game().timers->CreateTimer(timer);
}

TEST_F(FtueTest, EachTriggerEndsItsStepOnWhatItWaitsForAndNotOnANearMiss) {
    // A near miss may go part of the way, so that the hit adds just what is lacking: 4 troops and
    // then 1 make the 5 asked for. For SliderValue the fraction decides: a value of 50 at 0.6
    // misses, while a value of 1 at 0.5 is the 50 percent wanted.
    const struct {
        const char* trigger;
        /// Whether the trigger looks once, when its step starts, rather than waiting for news.
        bool looksAtStart;
        // Runs before the hit and must leave the step open.
        std::function<void()> nearMiss;
        std::function<void()> hit;
    } cases[] = {
        {R"j("BuildingConstructed", "params": {"ID": "BLDTOWNHALL", "Slot ID": "3"})j", false,
         [] {
             // Each of the three is wrong in one thing: the action, the event, then the slot.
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
             // The number of uses is read from this saved count, and the event makes the trigger
             // look. One use is short of 2; then the count is right, but a purchase is not a use.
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
             // Both timers run before one of them is completed, so the near miss differs by type
             // alone. Timer "c" stays running for the hit.
             Timer("c", "craft");
             Timer("d", "troops_heal");
             Game().timers->CompleteTimer("d");
         },
         [] { Game().timers->CompleteTimer("c"); }},
        {R"j("TimerExists", "params": {"Type": "craft", "Value (True/False)": "True"})j", true,
         [] { Timer("e", "craft", 0); },
         [] {
             // The timer whose time has passed did not count as existing. It is completed before
             // one that still runs is created.
             Game().timers->CompleteTimer("e");
             Timer("f", "craft");
         }},
        // A step that ends stops the one running, so this trigger is seen at the start of its own.
        {R"j("StepCompleted", "params": {"Target": "B*1", "Value (True/False)": "True"})j", true,
         [] { PlayerPrefsManager::SetString(FTUEManager::KEY_STEPS, "C*1:0"); },
         [] { PlayerPrefsManager::SetString(FTUEManager::KEY_STEPS, "B*1:0"); }},
        {R"j("RewardClaimed")j", false, [] { Game().questsManager->OnQuestsChanged.Raise(); },
         [] { Game().questsManager->OnQuestClaimed.Raise(); }},
        // City and sea map input.
        {R"j("BuildingClick", "params": {"ID": "BLDFARM", "Slot ID": "5"})j", false,
         [] {
             // The right slot with another building, then the right building on another slot.
             Clicked(BuildingId::BLDTOWNHALL, 5);
             Clicked(BuildingId::BLDFARM, 4);
         },
         [] { Clicked(BuildingId::BLDFARM, 5); }},
        {R"j("CityNPCClick", "params": {"Slot ID": "2"})j", false, [] { RaiderClicked(3); }, [] { RaiderClicked(2); }},
        {R"j("NPCExists", "params": {"Slot ID": "2", "Value (True/False)": "True"})j", true, [] { RaiderLands(1); },
         [] { RaiderLands(2); }},
        {R"j("KingdomNPCClick", "params": {"Level": "2", "ID": "Hector"})j", false,
         [] {
             // Wrong in turn are the level, the raider and the kind of map element. The ID is
             // looked for inside the tile's code: "Hector" is part of "NPC_Hector_2".
             MapClicked(MapElementType::NPC, "1", "NPC_Hector_1");
             MapClicked(MapElementType::NPC, "2", "NPC_Perseus_2");
             MapClicked(MapElementType::GATHERING, "2", "NPC_Hector_2");
         },
         [] { MapClicked(MapElementType::NPC, "2", "NPC_Hector_2"); }},
        {R"j("PlayerInCityView")j", false, [] { Flow().OnStateChangeEvent.Raise(GameFlowState::KINGDOM); },
         [] { Flow().OnStateChangeEvent.Raise(GameFlowState::VILLAGE); }},
        // Screens, by name and by the controller's class.
        {R"j("UIPanelClosed", "params": {"Type": "QuestsPanel", "Controller": "Quests"})j", false,
         [] {
             // The Type is the screen's name and the Controller a part of the class name: "Quests"
             // is found in QuestsPanelController. The second event has the right screen, but
             // RewardsController lacks that part.
             UI().OnPanelClosed.Raise(ControllerType("MailPanelController"), "MailPanel", nullptr);
             UI().OnPanelClosed.Raise(ControllerType("RewardsController"), "QuestsPanel", nullptr);
         },
         [] { UI().OnPanelClosed.Raise(ControllerType("QuestsPanelController"), "QuestsPanel", nullptr); }},
        {R"j("UIPopupOpen", "params": {"Type": "NpcPopup", "Controller": "NPC"})j", false,
         [] {
             // The right popup without a controller's name, then a fitting controller under
             // another popup's name. Both conditions must hold in the same event.
             UI().OnPopupOpened.Raise(ControllerType(), "NpcPopup", nullptr);
             UI().OnPopupOpened.Raise(ControllerType("NPCCityPopupController"), "MessagePopUp", nullptr);
         },
         [] { UI().OnPopupOpened.Raise(ControllerType("NPCCityPopupController"), "NpcPopup", nullptr); }},
        {R"j("UIPopupClosed", "params": {"Type": "NpcPopup"})j", false,
         [] { UI().OnPopupClosed.Raise(ControllerType("NPCCityPopupController"), "MessagePopUp", nullptr); },
         [] { UI().OnPopupClosed.Raise(ControllerType(), "NpcPopup", nullptr); }},
        {R"j("SliderValue", "params": {"Percent": "50"})j", false,
         [] { UI().OnSliderValueChanged.Raise(nullptr, 50, 0.6F); },
         [] { UI().OnSliderValueChanged.Raise(nullptr, 1, 0.5F); }},
        {R"j("ReportOpen", "params": {"Type": "failed", "Target": "npc"})j", false,
         [] {
             // The right target on another screen, then the right screen with another target. The
             // result is a failure both times, so it is not what keeps the step open.
             ReportOpened("MailPanel", MapElementType::NPC);
             ReportOpened("BattleReport", MapElementType::GATHERING);
         },
         [] { ReportOpened("BattleReport", MapElementType::NPC); }},
        {R"j("SendMarchOpened")j", false,
         [] { UI().OnPanelOpened.Raise(ControllerType("SendUnitsController"), "SendUnits", nullptr); },
         [] { UI().OnPanelOpened.Raise(ControllerType("SendMarchController"), "SendMarch", nullptr); }},
        {R"j("UnclaimedReward", "params": {"Value (True/False)": "False"})j", false,
         [] { UI().OnPanelOpened.Raise(ControllerType("MailPanelController"), "MailPanel", nullptr); },
         [] { UI().OnPanelOpened.Raise(ControllerType("QuestsPanelController"), "QuestsPanel", nullptr); }},
        {R"j("IsPlayerProfile", "params": {"Value (True/False)": "True"})j", false,
         [] {
             // Another player on the right screen, then the player's own id on a screen of another
             // name.
             UI().OnPanelOpened.Raise(ControllerType(), "PublicProfilePanel", Profile("circe"));
             UI().OnPanelOpened.Raise(ControllerType(), "PlayerProfile", Profile("me"));
         },
         [] { UI().OnPanelOpened.Raise(ControllerType(), "PublicProfilePanel", Profile("me")); }},
        {R"j("MapPopupOpen", "params": {"Controller": "Npc"})j", false,
         [] {
             // This trigger goes by the controller: the popup's name alone is not enough, and
             // EmptyTilePopupController has no "Npc" in it.
             UI().OnPopupOpened.Raise(ControllerType(), "NpcPopup", nullptr);
             UI().OnPopupOpened.Raise(ControllerType("EmptyTilePopupController"), "EmptyTilePopup", nullptr);
         },
         [] { UI().OnPopupOpened.Raise(ControllerType("NpcPopupController"), "NpcPopup", nullptr); }},
        {R"j("SkillPointsAmount", "params": {"Comparison (>,<,=)": ">=", "Value": "2"})j", false,
         [] { Preset("a", 3, 2); }, [] { Preset("b", 1, 0); }},
        // What the trigger finds when it is switched on.
        {R"j("AbleToCraftItem", "params": {"ID": "ITM_HELM"})j", true,
         [] {
             // The hero's level of 2 meets the recipe's hero_level, so the step waits for the
             // bronze alone.
             Preset("c", 0, 0, 2);
             // The HeroLevelUp row further down hands this active preset to SetCityLeader, so that
             // row depends on this one having run.
             Game().heroes->activePreset = Game().heroes->presets.at("c");
             Game().craftingMechanic->AddMaterial("bronze", 1, 3);
         },
         [] { Game().craftingMechanic->AddMaterial("bronze", 2, 1); }},
        // The city's leader stays: no request goes out.
        {R"j("HeroLevelUp")j", false,
         [] {
             // Nine shards are one short of the ten that the heroes table below asks for. The
             // other two calls change the hero's points and the leader, which are no rise in level
             // either. The hit brings the tenth shard.
             Game().resources->AddShards("Ajax", 9);
             Game().heroes->OnSkillPointAssigned(nullptr, 1);
             Game().heroes->SetCityLeader(Game().heroes->activePreset, {}, {});
         },
         [] { Game().resources->AddShards("Ajax", 1); }},
        {R"j("CurrentChatRoom", "params": {"Type": "Alliance", "Value (True/False)": "True"})j", true,
         [] { Game().chat->SetSelectedRoom(ChatHelper::GetChatRoomIdByChatTab(ChatTab::Global)); },
         [] { Game().chat->SetSelectedRoom(ChatHelper::GetChatRoomIdByChatTab(ChatTab::Alliance)); }},
        {R"j("ThereAreCargoQuests")j", true,
         [] { Game().cargo->addedAllianceCargoQuests["1"] = base::Make<CargoQuestInstanceItem>(); },
         [] { Game().cargo->addedCargoQuests["2"] = base::Make<CargoQuestInstanceItem>(); }},
    };
    // The city with its battle slots, the sea map, the player, a hero who rises with shards and the forge's recipe
    // that the rows above come from.
    test::LoadTable(*Design().materialsData, R"({"bronze": {"code": "bronze"}})");
    test::LoadTable(*Design().heroItemsData,
                    R"({"ITM_HELM": {"code": "ITM_HELM", "hero_level": 2, "materials": {"bronze": 2}}})");
    // The requirement of 10 goes with the 9 and 1 shards of the HeroLevelUp row; change them
    // together.
    test::LoadTable(*Design().heroesData, R"({"Ajax": {"hero_id": "Ajax", "shard": {"shard_id": "Ajax"},
        "levels": {"1": {"requirements": {"Ajax": 10}}}}})");
    // Comes after the heroes table is loaded, as the manager is told here that the game's data is
    // ready.
    Game().heroes->GameDataLoaded();
    engine::Resources::Mount(test::AllResources());
    AddCityBehaviours(engine::BehaviourTable::Current());
    // Clicked() reaches this controller through CityController::Instance().
    const auto city = engine::Node::Create("City")->Add<CityController>();
    // Slots 0 to 2 are enough for the raiders, which land on 1 and 2. Slot 3 is only clicked, and
    // nothing has to stand on it.
    for (int slot = 0; slot < 3; ++slot) {
        const auto place = engine::Node::Create(fmt::format("Battle{}", slot))->Add<BattleSlot>();
        place->slot_id = slot;
        // Both figures hang under the slot's own node, as its children.
        place->npc = engine::Node::Create("Raider", &place->GetNode());
        place->player = engine::Node::Create("Hero", &place->GetNode());
        city->npcSlots.emplace_back(place);
    }
    // MapClicked() sends its events through this controller, so it must be set before the rows
    // run.
    Game().kingdom->MapController =
        base::Make<KingdomMapController>(TiledMapData({8, 8}), MapInfo({8, 8}, 25, 0, base::Vec3(0)), 4, 0.0F);
    // The same id that FtueTest::SetUp gives the preferences; the IsPlayerProfile row takes "me"
    // for the player.
    Game().user->Hold(base::Make<UserData>("me"));
    for (const auto& [trigger, looksAtStart, nearMiss, hit] : cases) {
        // The rows share the step id A*1. Without this, the progress saved by one row would show
        // the step of the next as completed from the start.
        PlayerPrefsManager::DeleteKey(FTUEManager::KEY_STEPS);
        const std::string graph = TriggerStep(trigger);
        // A trigger that looks once must find the near miss already there when its step starts.
        // One that waits for news must be listening first, or the near miss would pass unheard and
        // prove nothing.
        if (looksAtStart) {
            nearMiss();
            Start({graph});
        } else {
            Start({graph});
            nearMiss();
        }
        EXPECT_FALSE(Tutorial().IsStepCompleted("A*1")) << trigger;
        hit();
        // Starting again makes the trigger look anew, now at what the hit left. The saved progress
        // is not deleted in between, because the StepCompleted row writes its B*1 there.
        if (looksAtStart) {
            Start({graph});
        }
        EXPECT_TRUE(Tutorial().IsStepCompleted("A*1")) << trigger;
    }
}

}  // namespace
}  // namespace tidecrown
