/*
 * Builds a map from a controller's type name to a function that puts the game into a state worth
 * showing and then opens that screen. The Add functions only register these openers; the work
 * happens when one is called with a player and a sandbox. Where a screen needs more than the city
 * already has, helpers edit the stored player or act on the sandbox, let the client relaunch or
 * settle, and return the object to show. Some helpers first look whether their work is done,
 * because one sandbox can serve many openers in turn.
 */
#include "journeys/screen_openers.h"

#include "layouts/GalleryControls.h"
#include "layouts/SendMarch.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/icons_data.h"
#include "model/designdata/tables/map_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/marches/units_context.h"
#include "model/kingdom/rallies/kingdom_rallies_controller.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/tiles/npc_data.h"
#include "model/network/login/first_party_account.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/city_messages.h"
#include "model/network/messages/report_messages.h"
#include "model/network/requests_manager.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/chat/chat_manager.h"
#include "model/social/mail/mailing_manager.h"
#include "platform/preferences.h"
#include "support/player.h"
#include "view/city/camera/village_camera.h"
#include "view/city/city_controller.h"
#include "view/city/scene/slot.h"
#include "view/screens/alliance/attack_rally_panel_controller.h"
#include "view/screens/alliance/base_alliance_controller.h"
#include "view/screens/alliance/member_list_controller.h"
#include "view/screens/city/research/research_panel_controller.h"
#include "view/screens/heroes/hero_equipment_controller.h"
#include "view/screens/hud/account/change_username_popup_controller.h"
#include "view/screens/kingdom/marches/send_march_controller.h"
#include "view/screens/kingdom/marches/start_rally_popup_controller.h"
#include "view/screens/kingdom/popups/anchorage_popup_controller.h"
#include "view/screens/kingdom/popups/empty_tile_popups.h"
#include "view/screens/kingdom/popups/gathering_popup_controller.h"
#include "view/screens/kingdom/popups/npc_popup_controller.h"
#include "view/screens/kingdom/popups/player_base_popup_controller.h"
#include "view/screens/kingdom/rallies/reinforce_panel_controller.h"
#include "view/screens/kingdom/rallies/reinforce_send_rss_controller.h"
#include "view/screens/tutorial/ftue_popups.h"
#include "view/ui/popups/confirmation_popup_controller.h"
#include "view/ui/popups/input_popup_controller.h"
#include "view/ui/popups/message_popups.h"
#include "view/ui/widgets.h"

namespace test {
namespace {

using namespace tidecrown;

void AddAccountScreens(ScreenOpeners& openers) {
    openers["ChangeUsernamePopupController"] = [](Player&, Sandbox&) {
        ChangeUsernamePopupController::ShowPopup(3, 12, {});
    };
    openers["WarningPopUpController"] = [](Player&, Sandbox&) {
        // The city that a new game would replace, as the last login on this device left it.
        platform::Preferences::SetString(FirstPartyAccount::LAST_USER_NAME, "Thalassa");
        platform::Preferences::SetString(FirstPartyAccount::LAST_USER_LVL, "7");
        platform::Preferences::SetString(FirstPartyAccount::LAST_USER_DATE, "12/24/2026");
        // The three preferences are written before the popup is shown, so that it can find them
        // when it opens. The opener does not clear them, so they stay set afterwards.
        UI().ShowPopUp(PaxUINames::WARNING_POP_UP, ControllerParameters::Empty());
    };
    openers["MaintenancePopupController"] = [](Player&, Sandbox&) {
        UI().ShowPopUp(
            PaxUINames::MAINTENANCE_POPUP,
            ControllerParameters::Empty()->AddParameter("ETA", 1500.0F)->AddBoolParameter("NEW_TIMER", false));
    };
}

void AddCommonPopups(ScreenOpeners& openers) {
    openers["MessagePopUpController"] = [](Player&, Sandbox&) {
        PaxUIManager::ShowMessage("Fair winds", "Your fleet has come home with a full hold.");
    };
    openers["ChoicePopUpController"] = [](Player&, Sandbox&) {
        // Both buttons get a null callback: the popup is opened to be looked at, and nothing here
        // depends on the answer.
        PaxUIManager::ShowChoice("Set sail?",
                                 "Attacking another city lowers your shield. Any player will be able to scout and "
                                 "attack your city until you raise a new one.",
                                 "Stay", nullptr, "Sail", nullptr);
    };
    openers["QuitAppPopupController"] = [](Player&, Sandbox&) { QuitAppPopupController::Show(false); };
    openers["LoadingVeilController"] = [](Player& player, Sandbox&) { UI().ShowLoadingVeil(&player); };
    openers["ProtectRssPopupController"] = [](Player&, Sandbox&) {
        using Popup = ProtectRssPopupController;
        UI().ShowPopUp(PaxUINames::PROTECT_RSS_POPUP,
                       ControllerParameters::Empty()
                           ->AddParameter(Popup::PARAM_TITLE, "The vault")
                           ->AddParameter(Popup::PARAM_CONTENT1, "What lies in the vault is safe from raiders.")
                           ->AddParameter(Popup::PARAM_CONTENT2, "Upgrade it to protect more of every resource.")
                           ->AddParameter(Popup::PARAM_ICON, Sprites::PaxMock));
    };
    openers["ConfirmationPopupController"] = [](Player&, Sandbox&) {
        using Popup = ConfirmationPopupController;
        // The keys carry their braces, exactly as the placeholders stand in the text. A
        // placeholder without an entry here would stay on the screen as, say, {Currency}, which
        // the gallery test reports as an unfinished text. The price is a number while the other
        // two values are strings.
        const TextParameters values = {{"{ItemName}", "a shield"}, {"{ItemPrice}", 500}, {"{Currency}", "Gold"}};
        UI().ShowPopUp(PaxUINames::CONFIRMATION_POPUP,
                       ControllerParameters::Empty()
                           ->AddParameter(Popup::PARAM_TEXT, values)
                           ->AddParameter(Popup::CONFIRM_TYPE, ConfirmationType::consumable));
    };
    // Where a player meets it: the amount of a troop in a fleet that is being sent.
    openers["InputPopupController"] = [](Player& player, Sandbox& sandbox) {
        // Reuses the opener of another screen by building the map afresh and taking one entry from
        // it. This does not recurse, because building the map runs none of the openers. at()
        // throws for a name that is not registered, so renaming the key SendMarchController has to
        // be matched here.
        GameScreenOpeners().at("SendMarchController")(player, sandbox);
        // The panel has to be the current controller before the list is looked up in it; without
        // the wait, the lookup could run on the screen that was there before.
        player.WaitForScreen(PaxUINames::SEND_MARCH);
        // Taps the amount in the first row, so the city needs at least one kind of troop to send.
        const auto troops = UI().CurrentController()->Find<ListComponent>(CNST_SendMarch::PATH_TROOPS);
        player.TapNode(&troops->GetRow(0)->Find("Amount")->GetNode());
    };
}

/// Brings the camera to where a tap on the slot would.
base::Ref<Slot> FocusOnSlot(Player& player, int index) {
    const base::Ref<Slot> slot = CityController::Instance()->GetSlot(index);
    bool hasArrived = false;
    // The callback writes to a local variable by reference, so the function has to stay here until
    // the camera has arrived. The wait also means that callers show their panel over a camera at
    // rest.
    VillageCamera::Instance()->FocusAt(slot->GetNode().Position(), true, [&] { hasArrived = true; });
    player.WaitUntil([&] { return hasArrived; }, "the camera");
    return slot;
}

/// Keeps the city as it stands, with one building more and the player's patch, and logs in again.
void Build(Player& player, Sandbox& sandbox, int slot, std::string_view code, std::string_view patch = "{}") {
    // Starts the list with the new building and appends the others after it. Doubled braces are
    // literal ones for fmt: slot 16 with BLDHOSPITAL gives {"slot": 16, "code": "BLDHOSPITAL",
    // "level": 1}. The new building is put in at level 1.
    std::string buildings = fmt::format(R"({{"slot": {}, "code": "{}", "level": 1}})", slot, code);
    for (int other = 0; other < 64; ++other) {
        // Copies what the client knows of slots 0 to 63. The target slot is left out, so that it
        // stands in the list just once and the new building takes the place of one that was there.
        // A city with slots from 64 upwards would need a higher bound.
        if (const auto building = Game().buildings->GetBuildingAtSlot(other); building && other != slot) {
            buildings += fmt::format(R"(, {{"slot": {}, "code": "{}", "level": {}}})", other,
                                     base::EnumName(building->building_code), building->level);
        }
    }
    sandbox.EditPlayer(fmt::format(R"({{"buildings": [{}]}})", buildings), Game().user->serverUserId());
    // The patch goes in as a second edit, after the buildings and before the relaunch, so that a
    // single login brings both to the client. With the default "{}" it holds no fields to change.
    sandbox.EditPlayer(patch, Game().user->serverUserId());
    // After this the caller has to look up its buildings in the model again; the new one is not
    // known to the client before the login.
    player.Relaunch();
}

void AddBuildingScreens(ScreenOpeners& openers) {
    constexpr int EMPTY_PLOT = 16;
    // These three panels take the same parameter, the town hall, so one loop registers them. The
    // key comes from the controller type that belongs to the screen name, which keeps it equal to
    // the name the gallery test searches for. The lambda captures the pointer `panel` by value, as
    // the loop variable is gone by the time the opener runs.
    for (const char* panel : {PaxUINames::WELCOME_PANEL, PaxUINames::UPGRADE_PANEL, PaxUINames::BUILDING_INFO_PANEL}) {
        openers[ControllerType::OfScreen(panel).Name()] = [panel](Player& player, Sandbox&) {
            // Looked up when the opener runs, not when it is registered: the model may have been
            // loaded anew in between by the relaunch of another opener.
            const auto townHall = Game().buildings->GetUniqueBuilding(BuildingId::BLDTOWNHALL);
            FocusOnSlot(player, townHall->slot_id);
            UI().ShowPanel(panel, ControllerParameters::Empty()->AddParameter("BuildingData", townHall));
        };
    }
    openers["ChooseBuildingPanelController"] = [](Player& player, Sandbox&) {
        const base::Ref<Slot> slot = FocusOnSlot(player, EMPTY_PLOT);
        UI().ShowPanel(PaxUINames::CHOOSE_BUILDING_PANEL, ControllerParameters::Empty()->AddParameter("Slot", slot));
    };
    // A few troops chosen, with a locked kind below them.
    openers["BarracksPanelController"] = [](Player& player, Sandbox&) {
        const auto barracks = Game().buildings->GetUniqueBuilding(BuildingId::BLDBARRACKS);
        FocusOnSlot(player, barracks->slot_id);
        UI().ShowPanel(PaxUINames::BARRACKS_PANEL,
                       ControllerParameters::Empty()->AddParameter("BuildingData", barracks));
        // The rows and their sliders are reached through the current controller, so the panel has
        // to be open before the slider can be moved.
        player.WaitForScreen(PaxUINames::BARRACKS_PANEL);
        const auto troops =
            UI().CurrentController()->Find<ListComponent>("Root/Container/ScrollviewContainer/Scrollview/Troops");
        troops->GetRow(0)->Find<SliderComponent>("Slider")->SetValue(12);
    };
    // Wounded of two kinds, some of them chosen.
    openers["HospitalPanelController"] = [](Player& player, Sandbox& sandbox) {
        Build(player, sandbox, 16, "BLDHOSPITAL", R"({"troops": {"injured": {"HOPLITE_T1": 120, "ARCHER_T1": 45}}})");
        // Has to come after Build, since the hospital enters the client's model with the relaunch
        // in there.
        const auto hospital = Game().buildings->GetUniqueBuilding(BuildingId::BLDHOSPITAL);
        FocusOnSlot(player, hospital->slot_id);
        UI().ShowPanel(PaxUINames::HOSPITAL_PANEL,
                       ControllerParameters::Empty()->AddParameter("BuildingData", hospital));
        player.WaitForScreen(PaxUINames::HOSPITAL_PANEL);
        const auto troops =
            UI().CurrentController()->Find<ListComponent>("Root/Container/ScrollviewContainer/Scrollview/Troops");
        // 30 is less than both 120 and 45, so whichever kind stands in the first row, a part of
        // its wounded is chosen and a part is left.
        troops->GetRow(0)->Find<SliderComponent>("Slider")->SetValue(30);
    };
    // As the barracks opens it, with the troops at home to dismiss.
    openers["TroopsInfoPopupController"] = [](Player&, Sandbox&) {
        UI().ShowPopUp(PaxUINames::TROOPS_INFO_POPUP,
                       ControllerParameters::Empty()
                           ->AddParameter("Unit", Design().unitsData->GetUnitData("HOPLITE_T1"))
                           ->AddParameter("Context", base::Make<UnitsContext>(true, true))
                           ->AddBoolParameter("Dismiss", true));
    };
    // A chest and a speed-up won in an event.
    openers["RewardShipPanelController"] = [](Player& player, Sandbox& sandbox) {
        // Both gifts come from the same launch of one event, at milestones 0 and 1, and are
        // unclaimed. They differ in category, a chest and a shop item, and in amount, 1 and 2, so
        // the panel gets two different kinds of row to draw.
        sandbox.EditPlayer(R"({"events": {"gifts": [
            {"_id": "g1", "claimed": false, "event_launch_id": "solo_builders_0",
             "event_name": "EVENT_NAME_solo_builders", "milestone": 0, "rank": 5, "category": "chest",
             "type": "ITM_CHEST_SUPPLIES", "amount": 1},
            {"_id": "g2", "claimed": false, "event_launch_id": "solo_builders_0",
             "event_name": "EVENT_NAME_solo_builders", "milestone": 1, "rank": 0, "category": "shop_item",
             "type": "ITM_SPEEDUP_5M", "amount": 2}]}})",
                           Game().user->serverUserId());
        // The edit changes the player stored in the sandbox; the client reads it at the next
        // login, so the panel must not be opened before that.
        player.Relaunch();
        UI().ShowPanel(PaxUINames::REWARD_SHIP_PANEL, ControllerParameters::Empty());
    };
    openers["CityStatsDetailsPanelController"] = [](Player&, Sandbox&) {
        UI().ShowPanel(PaxUINames::CITY_STATS_DETAILS_PANEL,
                       ControllerParameters::Empty()->AddParameter("Resource", "Resource3"));
    };
    openers["VaultPanelController"] = [](Player&, Sandbox&) {
        UI().ShowPanel(PaxUINames::VAULT_PANEL, ControllerParameters::Empty());
    };
    openers["SpeedUpPanelController"] = [](Player& player, Sandbox&) {
        // The panel needs a running job to speed up, so an upgrade of the town hall is started
        // first. The response is ignored, because the result is read from the timers below.
        Requests().SendConstructAction({.building_code = BuildingId::BLDTOWNHALL, .isUpgrade = true},
                                       [](const BuildResponseData&) {});
        player.Settle();
        // Settling comes first so that the answer to the request can reach the timers. at(0)
        // relies on a building upgrade being in the list by then and takes the first one if there
        // are more.
        const auto job = Game().timers->GetTimersByType(TimerOwner::my_user, {TimerType::building_upgrade}).at(0);
        UI().ShowPanel(PaxUINames::SPEED_UP_PANEL, ControllerParameters::Empty()->AddParameter("TaskData", job));
    };
}

/// The player's academy, built at once with a few researches done, so that its trees have something to show.
base::Ref<BuildingInfo> Academy(Player& player, Sandbox& sandbox) {
    // An academy of level 1 or above is used as it stands, so just the first caller pays for the
    // edit and the relaunch. The researches further down are therefore not written again for the
    // openers that follow.
    if (const auto academy = Game().buildings->GetBuildingWithLevelOrAbove(BuildingId::BLDACADEMY, 1)) {
        return academy;
    }
    // Starts from the stored list and appends to it, so the buildings already in the city go back
    // with the patch. Build reaches the same end from the client's model instead.
    base::json::Value buildings = sandbox.StoredPlayer().At("buildings");
    base::json::Value academy;
    academy["slot"] = 2;
    academy["code"] = "BLDACADEMY";
    academy["level"] = 3;
    buildings.AsArray().push_back(academy);
    base::json::Value patch;
    patch["buildings"] = buildings;
    // Indexing creates the missing objects on the way, so `patch` grows a researches object with
    // three entries. RSCH_SCOUTING is also the research that the info panel below shows, so that
    // panel has progress to display.
    patch["researches"]["RSCH_SCOUTING"] = 3;
    patch["researches"]["RSCH_UNLOCK_MELEETIER2"] = 1;
    patch["researches"]["RSCH_UNLOCK_RANGETIER2"] = 1;
    sandbox.EditPlayer(base::json::Encode(patch));
    player.Relaunch();
    // Asked again after the login, because the first lookup found nothing and the academy is part
    // of the newly loaded model.
    return Game().buildings->GetBuildingWithLevelOrAbove(BuildingId::BLDACADEMY, 1);
}

void AddResearchScreens(ScreenOpeners& openers) {
    // Takes the design data at the time of the call. The lambda captures nothing, so copies of it
    // can be kept by the openers.
    const auto research = [](const char* code) { return Design().researchData->GetResearchData(code); };
    // Makes an opener for a panel that shows a single research. The inner lambda captures by
    // value, since it is stored in the map and outlives this function; references to `screen`,
    // `code` or `research` would dangle. `screen` and `code` are bare pointers, so they have to
    // point to constants or literals that live as long as the program.
    const auto onResearch = [research](const char* screen, const char* code) {
        return [screen, code, research](Player& player, Sandbox& sandbox) {
            const base::Ref<BuildingInfo> academy = Academy(player, sandbox);
            FocusOnSlot(player, academy->slot_id);
            UI().ShowPanel(screen, ResearchPanelController::ResearchParameters(academy, research(code)));
        };
    };
    openers["ResearchPanelController"] = onResearch(PaxUINames::RESEARCH_PANEL, "RSCH_TROOPATTACK");
    openers["ResearchInfoPanelController"] = onResearch(PaxUINames::RESEARCH_INFO_PANEL, "RSCH_SCOUTING");
    openers["ResearchListPanelController"] = [](Player& player, Sandbox& sandbox) {
        // Arguments are evaluated before the call, so a relaunch inside Academy is over by the
        // time the panel is shown.
        UI().ShowPanel(PaxUINames::RESEARCH_LIST_PANEL,
                       ControllerParameters::Empty()->AddParameter("BuildingData", Academy(player, sandbox)));
    };
    // The tree with the most rows, some researched, under a research that is under way.
    openers["ResearchTreePanelController"] = [](Player& player, Sandbox& sandbox) {
        const base::Ref<BuildingInfo> academy = Academy(player, sandbox);
        // Comes after Academy, because a relaunch would otherwise fall between the start of the
        // research and the panel. The response callback is empty; settling gives the client time
        // to take in the new state before the tree is drawn.
        Requests().ResearchAction({.research_type = "RSCH_TROOPATTACK"}, [](const auto&) {});
        player.Settle();
        UI().ShowPanel(PaxUINames::RESEARCH_TREE_PANEL, ControllerParameters::Empty()
                                                            ->AddParameter("BuildingData", academy)
                                                            ->AddParameter("Category", "treeCombat"));
    };
    // The first hero's tree with a skill learnt, and the popup of a skill that needs it.
    openers["SkillTreePanelController"] = [](Player& player, Sandbox&) {
        const base::Ref<HeroPreset> preset = Game().heroes->activePreset;
        // Learns the skill just when the tree is still empty. This opener can run twice on the
        // same player, once for its own screen and once through SkillPopupController, and the
        // second run leaves the tree as it is.
        if (preset->skillTree.empty()) {
            preset->SyncSkill(preset->hero->heroData->GetHeroSkill("Hector_MELEE_ATK"), 2, {}, {});
            player.Settle();
        }
        UI().ShowPanel(PaxUINames::SKILL_TREE_PANEL,
                       ControllerParameters::Empty()->AddParameter("PRESET_ID", preset->presetId));
    };
    openers["SkillPopupController"] = [](Player& player, Sandbox& sandbox) {
        // The popup is reached as a player reaches it, by a tap in the tree. The tree's own opener
        // also sees to the skill Hector_MELEE_ATK, so that the tapped one has what it needs.
        GameScreenOpeners().at("SkillTreePanelController")(player, sandbox);
        player.WaitForScreen(PaxUINames::SKILL_TREE_PANEL);
        const auto list = UI().CurrentController()->Find("Root/ScrollviewContainer/Scrollview/VGroup/List");
        // The node of a skill is found by the skill's code, at whatever depth it lies under the
        // list.
        player.TapNode(list->GetNode().FindDescendant("Hector_TROOP_ATK"));
    };
    openers["ResearchPopUpController"] = [research](Player&, Sandbox&) {
        UI().ShowPopUp(PaxUINames::RESEARCH_POP_UP,
                       ControllerParameters::Empty()->AddParameter("Research", research("RSCH_TROOPHP")));
    };
}

/// The player leads an alliance of two, whose other member is named Circe.
base::Ref<MemberData> AllyOf(Player& player, Sandbox& sandbox) {
    // The alliance is founded once and shared by the openers that need an ally. The order inside
    // matters: the alliance must have reached the client before its id can go into Circe's
    // request, and the client must settle again before she can be found among its members.
    if (!Game().alliance->IsInAlliance()) {
        Game().alliance->CreateAlliance({"Argonauts", "We row", "ARG", "OPEN", {}, "Onward", ""});
        player.Settle();
        const std::string circe = sandbox.AddPlayer("Circe");
        // Circe has no client of her own, so the sandbox acts in her name. The id is a string and
        // stands in quotes within the body; with an id of c7 the request reads {"clan_id":"c7"}.
        sandbox.Act(circe, "/clans/smart_join",
                    fmt::format(R"({{"clan_id":"{}"}})", Game().alliance->UserAlliance()->id));
        player.Settle();
    }
    const base::Ref<AllianceData> alliance = Game().alliance->UserAlliance();
    // The result is dereferenced at once, so this relies on Circe being in the member list, which
    // the settling after her request is there for. The name must match the one given to AddPlayer.
    return *std::ranges::find_if(alliance->members, [](const auto& member) { return member->name == "Circe"; });
}

/// Hector leads in his first preset, with gear and a support hero; Artemis and Perseus have presets of their own.
base::Ref<HeroPreset> StockTheHeroes(Player& player, Sandbox& sandbox) {
    // Perseus serves as the mark that the heroes are stocked: if he is there, the edit and the
    // relaunch are skipped.
    if (!Game().heroes->GetHero("Perseus")) {
        // Hector wears gear1 to gear3, and gear4 and gear5 stay unworn. gear4 has the same code as
        // the worn gear1 but rarity 1 instead of 3, which gives the equipment screen a weaker
        // helmet to compare. The slot keys "0" and "1" are strings, and the openers below pass
        // them in the same form.
        sandbox.EditPlayer(R"({"heroes": {
            "Hector": {"level": 4, "presets": {"PRESET_Hector_1": {"supporters": {"0": "Artemis"},
                "equipment": {"Helmet": {"0": "gear1"}, "Weapon": {"0": "gear2"}, "Accessory": {"1": "gear3"}}}}},
            "Artemis": {"level": 2, "presets": {"PRESET_Artemis_1": {}}},
            "Perseus": {"level": 1, "presets": {"PRESET_Perseus_1": {}}}},
            "gear": {"gear1": {"code": "GEAR_BRONZE_HELMET", "rarity": 3}, "gear2": {"code": "GEAR_ASH_SPEAR", "rarity": 5},
                "gear3": {"code": "GEAR_OLIVE_WREATH", "rarity": 2}, "gear4": {"code": "GEAR_BRONZE_HELMET", "rarity": 1},
                "gear5": {"code": "GEAR_CORAL_CROWN", "rarity": 4}}})");
        player.Relaunch();
    }
    // Read after the relaunch, so the preset belongs to the model that the screens will show.
    return Game().heroes->activePreset;
}

void AddHeroScreens(ScreenOpeners& openers) {
    openers["HallOfHeroesController"] = [](Player& player, Sandbox& sandbox) {
        StockTheHeroes(player, sandbox);
        UI().ShowPanel(PaxUINames::HALL_OF_HEROES, ControllerParameters::Empty());
    };
    openers["HeroPanelController"] = [](Player& player, Sandbox& sandbox) {
        const base::Ref<HeroPreset> preset = StockTheHeroes(player, sandbox);
        UI().ShowPanel(PaxUINames::HERO_PANEL, ControllerParameters::Empty()
                                                   ->AddParameter("HeroId", preset->hero->type)
                                                   ->AddParameter("PresetId", preset->presetId));
    };
    // The worn helmet against a weaker one, compared.
    openers["HeroEquipmentController"] = [](Player& player, Sandbox& sandbox) {
        const base::Ref<HeroPreset> preset = StockTheHeroes(player, sandbox);
        // Set on the shared model before the panel is shown, so that the panel finds comparison
        // switched on from the start. The opener does not switch it off again.
        UI().GetModel<HeroEquipmentModel>()->isComparationOn = true;
        // Helmet and "0" name the slot in which StockTheHeroes put gear1. Another slot would have
        // no worn helmet to set against the one tapped below.
        UI().ShowPanel(PaxUINames::HERO_EQUIPMENT, ControllerParameters::Empty()
                                                       ->AddParameter("HeroId", preset->hero->type)
                                                       ->AddParameter("PresetId", preset->presetId)
                                                       ->AddParameter("Type", "Helmet")
                                                       ->AddParameter("SlotIndex", "0"));
        player.WaitForScreen(PaxUINames::HERO_EQUIPMENT);
        const auto grid = UI().CurrentController()->Find<ListComponent>("Root/VG/Scrollview/EquipmentList");
        player.TapNode(&grid->GetRow(0)->GetChild("EquipmentItem1")->GetNode());
    };
    openers["HeroSupportListController"] = [](Player& player, Sandbox& sandbox) {
        const base::Ref<HeroPreset> preset = StockTheHeroes(player, sandbox);
        // "0" is the slot that holds Artemis in the stocked preset, so the list opens for a slot
        // that is already taken.
        UI().ShowPanel(
            PaxUINames::HERO_SUPPORT_LIST,
            ControllerParameters::Empty()->AddParameter("PresetId", preset->presetId)->AddParameter("SlotId", "0"));
    };
    openers["BoostStatsPanelController"] = [](Player& player, Sandbox& sandbox) {
        const base::Ref<HeroPreset> preset = StockTheHeroes(player, sandbox);
        UI().ShowPanel(PaxUINames::BOOST_STATS_PANEL, ControllerParameters::Empty()->AddParameter("preset", preset));
    };
    openers["SelectHeroPopupController"] = [](Player& player, Sandbox& sandbox) {
        StockTheHeroes(player, sandbox);
        UI().ShowPopUp(PaxUINames::SELECT_HERO_POPUP, ControllerParameters::Empty()->AddParameter("Index", 1));
    };
    openers["EquipmentsPanelController"] = [](Player& player, Sandbox& sandbox) {
        StockTheHeroes(player, sandbox);
        UI().ShowPanel(PaxUINames::EQUIPMENTS_PANEL, ControllerParameters::Empty());
    };
}

void AddAllianceScreens(ScreenOpeners& openers) {
    // A cargo of marble for Circe.
    openers["TradingPostController"] = [](Player& player, Sandbox& sandbox) {
        // Build comes before AllyOf, because it relaunches the client. The ally is then taken from
        // the model that stays in use while the panel is open.
        Build(player, sandbox, 10, "BLDMARKETPLACE");
        UI().ShowPanel(PaxUINames::TRADING_POST,
                       ControllerParameters::Empty()->AddParameter("UserId", AllyOf(player, sandbox)->user_id));
        player.WaitForScreen(PaxUINames::TRADING_POST);
        UI().CurrentController()
            ->Find<ListComponent>("Root/Container/Scrollview/Troops")
            ->GetRow(0)
            ->Find<SliderComponent>("Slider")
            ->SetValue(1200);
    };
    openers["ApplyPopupController"] = [](Player&, Sandbox&) {
        // The id and the name go in as plain parameters, so this opener looks up no alliance and
        // works whether or not the player is in one.
        UI().ShowPopUp(
            PaxUINames::APPLY_POPUP,
            ControllerParameters::Empty()->AddParameter("allianceId", "c1")->AddParameter("allianceName", "Sirens"));
    };
    openers["EditRankPopupController"] = [](Player& player, Sandbox& sandbox) {
        UI().ShowPopUp(PaxUINames::EDIT_RANK_POPUP,
                       ControllerParameters::Empty()->AddParameter("userID", AllyOf(player, sandbox)->user_id));
    };
    openers["ContactOptionsPopupController"] = [](Player& player, Sandbox& sandbox) {
        const base::Ref<MemberData> ally = AllyOf(player, sandbox);
        // The tag in the name is written out by hand and equals the ARG that AllyOf gives to the
        // alliance; a change there has to be made here too. Id and hero come from the member
        // itself.
        UI().ShowPopUp(PaxUINames::CONTACT_OPTIONS_POPUP, ControllerParameters::Empty()
                                                              ->AddParameter("playerName", "[ARG]Circe")
                                                              ->AddParameter("playerId", ally->user_id)
                                                              ->AddParameter("heroId", ally->hero_id));
    };
    openers["PrivateChatPanelController"] = [](Player& player, Sandbox& sandbox) {
        const base::Ref<MemberData> ally = AllyOf(player, sandbox);
        // Sent before the panel opens, so that the conversation has a message in it. Settling lets
        // the message go through first.
        Game().chat->SendPrivateChatMessage(ally->user_id, "Shall we sail at dawn?", ally->name, ally->hero_id);
        player.Settle();
        UI().ShowPanel(
            PaxUINames::PRIVATE_CHAT_PANEL,
            ControllerParameters::Empty()->AddParameter("userId", ally->user_id)->AddParameter("userName", ally->name));
    };
    openers["AllianceProfileController"] = [](Player& player, Sandbox& sandbox) {
        // Called for its effect alone: it makes sure that the alliance exists before UserAlliance
        // is read for the parameter.
        AllyOf(player, sandbox);
        UI().ShowPanel(PaxUINames::ALLIANCE_PROFILE,
                       ControllerParameters::Empty()->AddParameter(BaseAllianceController::PARAM_ALLIANCE_DATA,
                                                                   Game().alliance->UserAlliance()));
    };
    openers["PublicProfilePanelController"] = [](Player& player, Sandbox& sandbox) {
        UI().ShowPanel(PaxUINames::PUBLIC_PROFILE_PANEL,
                       ControllerParameters::Empty()->AddParameter("PlayerId", AllyOf(player, sandbox)->user_id));
    };
    openers["AttackRallyPanelController"] = [](Player& player, Sandbox& sandbox) {
        AllyOf(player, sandbox);
        // A copy of its own, which stays valid across the relaunch below; the waits and the last
        // lookup still use it.
        const std::string self = Game().user->serverUserId();
        // Puts the hall of war into the stored player before the rally is asked for. There is no
        // login in between, so the client learns of these buildings together with the rally at the
        // relaunch.
        sandbox.EditPlayer(R"({"buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 5},
            {"slot": 8, "code": "BLDHALLOFWAR", "level": 1}]})",
                           self);
        base::Ref<TileData> raider;
        // The search hands its result to a callback, which may come later, so the opener waits
        // until `raider` is set. The filter takes raiders of level 1 and no others, which keeps
        // the ten hoplites sent below a plausible force.
        Game().kingdom->MapController->FindClosestTileData(
            [](const base::Ref<TileData>& tile) { return tile.As<NPCData>() && tile.As<NPCData>()->level == 1; },
            [&](const base::Ref<TileData>& tile) { raider = tile; }, 60);
        player.WaitUntil([&] { return static_cast<bool>(raider); }, "a raider");
        // The rally is created by a request in the player's name instead of through the client's
        // screens. Kingdom and tile are numbers in the body, so they stand without quotes, unlike
        // the alliance id in AllyOf.
        const base::json::Value created = sandbox.Act(
            self, "/marches/rally/create",
            fmt::format(R"({{"dest_kingdom_id":{},"dest_tile_id":{},"troops":{{"HOPLITE_T1":10}},"waiting_time":0}})",
                        Game().user->KingdomId(), raider->TileIndex()));
        // Compares the encoded JSON, so the number 0 passes, while the string "0" would be encoded
        // with its quotes and fail. A failed check prints the whole answer but does not stop the
        // opener, which goes on to wait for the rally.
        EXPECT_EQ(base::json::Encode(created.At("code")), "0") << base::json::Encode(created);
        player.Relaunch();  // the client learns of its rallies at the login
        player.WaitUntil([&] { return static_cast<bool>(Game().kingdom->RallyController->GetRallyByOwner(self)); },
                         "the rally");
        AttackRallyPanelController::Show(Game().kingdom->RallyController->GetRallyByOwner(self)->rally_id);
    };
    openers["MemberListPopupController"] = [](Player& player, Sandbox& sandbox) {
        const base::Ref<MemberData> ally = AllyOf(player, sandbox);
        MemberListPopupController::Show(2, Game().alliance->UserAlliance()->id, ally, {}, {});
    };
}

/// A report of each kind, as the sandbox writes them, about the player's own march.
base::Ref<ReportResponseData> SampleReport(std::string_view type, std::string_view result, std::string_view data) {
    // The data is formatted twice over, in order. First it serves as a format string with the
    // player's id as argument 0: doubled braces become single ones and {0} becomes the id, so with
    // an id of p1 "winners": ["{0}"] turns into "winners": ["p1"]. The result is then inserted
    // into the outer text as a plain value, and its braces are not read again. fmt::runtime is
    // needed because the string is not known at compile time.
    const std::string me = Game().user->serverUserId();
    // The data follows the result inside the same object, so it must be a list of members without
    // braces around it. It must not be empty either, as the comma before it would then leave
    // invalid JSON.
    const std::string text = fmt::format(R"({{"_id": "sample", "user_id": "{}", "type": "{}", "created": 1790000000,
        "data": {{"result": "{}", {}}}}})",
                                         me, type, result, fmt::format(fmt::runtime(std::string(data)), me));
    return base::Make<ReportResponseData>(base::json::Decode<ReportResponseData>(text));
}

void OpenReport(std::string_view screen, const base::Ref<ReportResponseData>& report) {
    // The sample text has no field for this, so it is set here, on the object itself and before
    // the panel gets it. The same object is the report to show and the single entry of the list,
    // so the two cannot differ.
    report->reportInfoType = ScoutReportInfoType::SUCCESSFUL;
    UI().ShowPanel(screen, ControllerParameters::Empty()
                               ->AddParameter("reportData", report)
                               ->AddParameter("listReportsData", std::vector{report}));
}

void AddMailScreens(ScreenOpeners& openers) {
    openers["BattleReportController"] = [](Player&, Sandbox&) {
        // The numbers add up on both sides. The attacker starts with 60 + 40 = 100 troops, loses
        // 12 + 3 = 15 and has 10 injured, which leaves 75. The defender's 50 are all gone, 30 lost
        // and 20 injured, which fits the victory. The player's id fills {0} as attacker and as
        // winner, while circe is written out as the defender.
        OpenReport(PaxUINames::BATTLE_REPORT,
                   SampleReport("march:attack", "victory", R"("target": {{"maptile_id": 5000, "wio_type": 1,
                       "details": {{"user_name": "Circe", "level": 3}}}},
                     "info": {{"main_defender_user_id": "circe", "winners": ["{0}"],
                       "attackers": [{{"user_id": "{0}", "user_name": "Hector", "hero_id": "Hector",
                         "initial_troops": {{"HOPLITE_T1": 60, "ARCHER_T1": 40}},
                         "lost_troops": {{"HOPLITE_T1": 12, "ARCHER_T1": 3}}, "injured_troops": {{"HOPLITE_T1": 10}},
                         "loots": {{"Resources": {{"Resource1": 1500, "Resource2": 820}}}}}}],
                       "defenders": [{{"user_id": "circe", "user_name": "Circe",
                         "initial_troops": {{"HOPLITE_T1": 50}}, "lost_troops": {{"HOPLITE_T1": 30}},
                         "injured_troops": {{"HOPLITE_T1": 20}}}}],
                       "main_attacker_has_hero": true}})"));
    };
    openers["ScoutReportController"] = [](Player&, Sandbox&) {
        // The count of 1234 is the sum of the two kinds, 1200 + 34, so keep them in step when
        // changing one. Resource3 is 0, which shows how the report presents an empty store, and
        // BLDFARM appears twice with different levels and slots.
        OpenReport(PaxUINames::SCOUT_REPORT,
                   SampleReport("march:scout", "success", R"("target": {{"maptile_id": 5000, "wio_type": 1,
                       "details": {{"user_name": "Circe", "level": 3}}}},
                     "info": {{"report_owner_username": "Hector", "main_defender_hero_id": "Hector",
                       "hero_available": true, "is_troops_count_accurate": false,
                       "defending_troops": {{"troops_count": 1234, "troops_codes": {{"HOPLITE_T1": 1200,
                         "ARCHER_T1": 34}}}},
                       "resources": {{"Resource1": 5400, "Resource2": 300, "Resource3": 0, "Resource4": 12000}},
                       "buildings": [{{"slot_id": 0, "level": 3, "code": "BLDTOWNHALL"}},
                         {{"slot_id": 8, "level": 2, "code": "BLDFARM"}}, {{"slot_id": 9, "level": 1,
                         "code": "BLDFARM"}}]}})"));
    };
    openers["GatheringReportController"] = [](Player&, Sandbox&) {
        // The details of the target name a resource and its level here, where the battle and scout
        // reports name a player. Resource1 stands both as the code of the spot and as the loot, so
        // the two parts of the report agree.
        OpenReport(PaxUINames::GATHERING_REPORT,
                   SampleReport("gather:gather_static", "success", R"("target": {{"maptile_id": 5000, "wio_type": 4,
                       "details": {{"code": "Resource1", "level": 2}}}},
                     "info": {{"report_owner_username": "Hector",
                       "loots": {{"Resources": {{"Resource1": 2400}}}}}})"));
    };
    openers["MessageReceivedController"] = [](Player& player, Sandbox& sandbox) {
        const std::string me = Game().user->serverUserId();
        // The mail comes from a second player, added on the spot and acted for by the sandbox. The
        // destinations are a list of pairs, with the player's id as the first item of the pair.
        sandbox.Act(sandbox.AddPlayer("Nestor"), "/mailbox/send_mail",
                    fmt::format(R"({{"destinations": [["{}", ""]], "subject": "Fair winds|Artemis",
                                   "content": "The wind has turned. Sail at dawn, and bring the good amphorae."}})",
                                me));
        sandbox.AwaitEvents();
        // begin() on an empty inbox has no element to read, so the mail must have arrived in the
        // client's model before its id is taken for the panel.
        player.WaitUntil([] { return !Game().mail->Inbox.mails.empty(); }, "the mail");
        UI().ShowPanel(PaxUINames::MESSAGE_RECEIVED,
                       ControllerParameters::Empty()
                           ->AddParameter("messageId", Game().mail->Inbox.mails.begin()->first)
                           ->AddParameter("MailTabSelection", MailTabs::InboxTab)
                           ->AddParameter("messageList", 1)
                           ->AddParameter("messageIndex", 0));
    };
    openers["ShieldReportController"] = [](Player&, Sandbox&) {
        // This data has no {0} in it. The id is still passed to the formatting, and fmt ignores
        // arguments that a format string does not use.
        OpenReport(PaxUINames::SHIELD_REPORT,
                   SampleReport("shield:shield", "success", R"("info": {{"status": 0, "shield_length": 28800}})"));
    };
}

void AddTutorialPopups(ScreenOpeners& openers) {
    openers["FtuePopupController"] = [](Player&, Sandbox&) {
        FtuePopupController::Show("FTUE_WELCOME", true, false, {}, 0, 0);
    };
    openers["FTUEImagePopupController"] = [](Player&, Sandbox&) {
        // Takes whichever icon comes first, so the design data has to contain at least one.
        FTUEImagePopupController::Show(Design().icons->GetAllIcons().front(), "FTUE_RAIDER");
    };
    openers["HighlightPopupController"] = [](Player& player, Sandbox&) {
        HighlightPopupController::Show("PlayerImage", false, false, 0, 0, 0, 0, true, 0, 0);
        player.Step();
    };
}

}  // namespace

// Stands outside the unnamed namespace, unlike the other groups defined here, so it has external
// linkage and can be called on its own from another file.
void AddKingdomScreens(ScreenOpeners& openers) {
    // The sum is 1536. With 512 tiles to a row, adding it to a tile index goes three rows on and
    // keeps the column: 5000 becomes 6536. Being constexpr, the value can be used in the lambdas
    // below without a capture, which matters because they outlive this function.
    constexpr int ROWS_AWAY = 3 * 512;
    openers["EmptyTilePopupController"] = [](Player&, Sandbox&) {
        EmptyTilePopupController::Show(TileType::SEA, Game().user->tileIndex() + ROWS_AWAY);
    };
    openers["ScoutPopupController"] = [](Player& player, Sandbox&) {
        // The popup is about the player's own tile, so the sector around it has to be loaded
        // before the popup asks for that tile.
        player.WaitUntil([] { return Game().kingdom->IsSectorPreloaded; }, "the home sector");
        // The controller type is named along with the layout, so that the general map popup comes
        // up with the scout controller behind it.
        UI().ShowPopUp(PaxUINames::MAP_POPUP, ControllerType::Of<ScoutPopupController>(),
                       ControllerParameters::Empty()
                           ->AddParameter(MapPopupController::PARAM_TILE_INDEX, Game().user->tileIndex())
                           ->AddParameter(MapPopupController::PARAM_MAP_ELEMENT, 1),
                       false);
    };
    openers["PlayerBasePopupController"] = [](Player&, Sandbox&) {
        // Filled in by hand instead of being fetched from the map. The item carries the owner's
        // name itself, so no separate user info goes with it, and its tile index is the one passed
        // to Show.
        VillageItem port;
        port.user_id = Game().user->serverUserId();
        port.user_name = "Captain";
        port.townhall_level = 3;
        port.power = 1200;
        port.maptile_id = Game().user->tileIndex();
        PlayerBasePopupController::Show({.Item = port, .TileUserInfo = std::nullopt}, port.maptile_id);
    };
    openers["AnchoragePopupController"] = [](Player&, Sandbox&) {
        EncampmentItem camp;
        camp.user_id = Game().user->serverUserId();
        // Just the user id is set on the encampment, so here the owner's name travels in the
        // separate user info, unlike in the port above.
        TileUserInfoResponse owner;
        owner.user_name = "Captain";
        AnchoragePopupController::Show({.Item = camp, .TileUserInfo = owner}, Game().user->tileIndex() + ROWS_AWAY);
    };
    openers["GatheringPopupController"] = [](Player& player, Sandbox&) {
        base::Ref<TileData> found;
        Game().kingdom->MapController->FindClosestTileData(
            [](const base::Ref<TileData>& tile) { return static_cast<bool>(tile.As<GatherData>()); },
            [&](const base::Ref<TileData>& tile) { found = tile; }, 60);
        // `found` is dereferenced right after this, so the wait is what guards against a null tile
        // while the search is still under way.
        player.WaitUntil([&] { return static_cast<bool>(found); }, "a resource spot");
        GatheringItem item;
        // Taken from the tile that was found, so the popup's amount agrees with the map.
        item.amount = found.As<GatherData>()->amount;
        GatheringPopupController::Show({.Item = item, .TileUserInfo = std::nullopt}, found->TileIndex());
    };
    openers["StartRallyPopupController"] = [](Player&, Sandbox&) {
        StartRallyPopupController::Show(Game().user->tileIndex());
    };
    openers["NPCMapPopupController"] = [](Player& player, Sandbox&) {
        base::Ref<TileData> found;
        // Accepts a raider of any level, since the popup just describes it; the rally opener
        // insists on level 1. Tile, level and code are then copied from the tile, so the item
        // matches the place it is shown for.
        Game().kingdom->MapController->FindClosestTileData(
            [](const base::Ref<TileData>& tile) { return static_cast<bool>(tile.As<NPCData>()); },
            [&](const base::Ref<TileData>& tile) { found = tile; }, 60);
        player.WaitUntil([&] { return static_cast<bool>(found); }, "a raider");
        NPCItem item;
        item.maptile_id = found->TileIndex();
        item.level = found.As<NPCData>()->level;
        item.code = found.As<NPCData>()->code;
        NPCPopupController::Show({.Item = item, .TileUserInfo = std::nullopt}, found->TileIndex());
    };
    openers["NPCCityPopupController"] = [](Player&, Sandbox&) {
        // Uses the first raider of the design data, which must not be empty, and so needs no
        // search on the map and no wait.
        const base::Ref<NPCInfo> raider = Design().npcData->npcData.front();
        // Goes to the same class as the map popup above; the argument's type, a point in the city
        // instead of a map item, selects the other overload of Show.
        NPCPopupController::Show(NPCCityPointInfo{.slot_id = 1, .level = raider->level, .type = raider->code});
    };
    openers["ReinforceSendRssController"] = [](Player&, Sandbox&) {
        UI().ShowPanel(PaxUINames::REINFORCE_SEND_RSS, ControllerParameters::Empty()->AddBoolParameter(
                                                           ReinforceSendRssController::PARAM_IS_REINFORCE, true));
    };
    openers["ReinforcePanelController"] = [](Player&, Sandbox&) {
        const auto townHall = Game().buildings->GetUniqueBuilding(BuildingId::BLDTOWNHALL);
        // Borrows the layout of the attack rally panel. The controller type must be given, because
        // the layout's name alone does not say which of the two controllers is meant.
        UI().ShowPanel(PaxUINames::ATTACK_RALLY_PANEL, ControllerType::Of<ReinforcePanelController>(),
                       ControllerParameters::Empty()->AddParameter("BuildingData", townHall));
    };
    openers["SendMarchController"] = [](Player&, Sandbox&) {
        // This layout serves two openers, this one and the attack in the city below, so each names
        // its controller. The InputPopupController opener relies on this one as well and expects
        // the troops list in the panel.
        UI().ShowPanel(PaxUINames::SEND_MARCH, ControllerType::Of<SendMarchController>(),
                       ControllerParameters::Empty()
                           ->AddParameter(SendMarchController::PARAM_TILE_DATA, Game().user->tileIndex() + ROWS_AWAY)
                           ->AddParameter(SendMarchController::PARAM_TILE_TYPE, MarchType::ENCAMP_OUTWARD));
    };
    openers["SendCityAttackController"] = [](Player&, Sandbox&) {
        const base::Ref<NPCInfo> raider = Design().npcData->npcData.front();
        // The target comes as a point in the city, where SendMarchController gets a tile index.
        // The key for the march type is shared by both controllers.
        UI().ShowPanel(PaxUINames::SEND_MARCH, ControllerType::Of<SendCityAttackController>(),
                       ControllerParameters::Empty()
                           ->AddParameter(SendCityAttackController::PARAM_NPC_DATA,
                                          NPCCityPointInfo{.slot_id = 1, .level = raider->level, .type = raider->code})
                           ->AddParameter(SendMarchController::PARAM_TILE_TYPE, MarchType::ATTACK));
    };
}

// Builds a new map on every call, which is cheap enough for openers to call it for a single entry,
// and touches neither the game nor the sandbox. The groups assign by key, so if two of them used
// the same name, the later call would silently replace the earlier opener; otherwise their order
// does not matter.
ScreenOpeners GameScreenOpeners() {
    ScreenOpeners openers;
    AddKingdomScreens(openers);
    AddAccountScreens(openers);
    AddAllianceScreens(openers);
    AddBuildingScreens(openers);
    AddResearchScreens(openers);
    AddCommonPopups(openers);
    AddTutorialPopups(openers);
    AddMailScreens(openers);
    AddHeroScreens(openers);
    AddShopScreens(openers);
    AddCraftingScreens(openers);
    AddHudScreens(openers);
    AddEventScreens(openers);
    return openers;
}

}  // namespace test
