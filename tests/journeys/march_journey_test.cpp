/*
 * Plays one player's fleets on the kingdom map, from the popup of a tile to the return home:
 * anchoring, gathering, attacking raiders and ports, scouting, and teleporting the port itself.
 * The usual path taps a tile, checks the popup, picks troops on the send screen and lets time run
 * with SailUntil until the model reports the state needed. Results are then read from the screens,
 * from Me() and Game(), and from the requests that the sandbox logged. Where the client has to
 * start from an edited player, the edit comes before a relaunch. One journey leaves the map aside
 * and goes through the raiders' design data and pictures.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/text.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "journeys/kingdom_journey.h"
#include "layouts/DeployedTroops.h"
#include "layouts/GetUseItemPopup.h"
#include "layouts/HUD.h"
#include "layouts/HallOfHeroes.h"
#include "layouts/IncomingMarches.h"
#include "layouts/InputPopup.h"
#include "layouts/MapPopup.h"
#include "layouts/NpcPopup.h"
#include "layouts/SendMarch.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/chests_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/map_data.h"
#include "model/designdata/tables/quests_data.h"
#include "model/economy/energy_manager.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/troops/troops.h"
#include "model/economy/troops/troops_manager.h"
#include "model/kingdom/tiles/encamp_data.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/network/local_config.h"
#include "model/network/messages/report_messages.h"
#include "model/registry/fonts.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/mail/mailing_manager.h"
#include "model/text/formatter.h"
#include "model/text/lm.h"
#include "platform/device.h"
#include "view/kingdom/kingdom_scene.h"
#include "view/kingdom/kingdom_visual_objects.h"
#include "view/kingdom/npc/npc_visual_data.h"
#include "view/screens/kingdom/marches/march_popup_controller.h"
#include "view/ui/components/base_component.h"
#include "view/ui/components/controls/button_component.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/screens/base_controller.h"

namespace tidecrown {
namespace {

// The step in tile index from one row of the map to the next, so adding it keeps the column: from
// a home at 1000, three rows on is 1000 + 3 * 512 = 2536.
constexpr int ROW = 512;

// Holds what the journeys below share for looking at popups and for the walk through the send
// screen. Popups are read from the UI's current list, whose last entry is the newest.
class MarchJourney : public KingdomJourney {
protected:
    static bool PopupOpen(std::string_view controller) {
        // Compares whole type names across the open popups, so the one asked for need not be on
        // top. An empty list gives false.
        return std::ranges::any_of(UI().CurrentPopUps(), [&](const base::Ref<BaseController>& popup) {
            return popup->Type().Name() == controller;
        });
    }

    /// Whether the newest popup shows that element of its own.
    static bool Shown(std::string_view path) { return UI().CurrentPopUps().back()->Find(path)->IsVisible(); }

    /// The names of the heroes whom players lead: those whose shards unlock them.
    static std::vector<std::string> PlayableHeroes() {
        std::vector<std::string> names;
        for (const auto& [code, hero] : Design().heroesData->heroes) {
            // A hero without a shard, such as a raider's own captain, stands in the same table and
            // has to be left out here.
            if (hero->shard) {
                names.push_back(hero->GetName());
            }
        }
        return names;
    }

    /// Chooses the troops with the quick select button and sails.
    void QuickSelectAndSail() {
        // The screen must already be on its way, since this waits for it and does not open it. The
        // closing Settle gives the order time to go out before callers look at the logged requests
        // or the marches.
        player.WaitForScreen(PaxUINames::SEND_MARCH);
        player.Tap(CNST_SendMarch::PATH_QUICK_SELECT_BUTTON);
        player.Tap(CNST_SendMarch::PATH_SAIL_BUTTON);
        player.Settle();
    }
};

TEST_F(MarchJourney, TheOpenSeaOffersAnchoringAndLandOnlyItsInformation) {
    const int home = Game().user->tileIndex();
    TapClearTile(player, home + 4 * ROW, TileType::LAND);
    ASSERT_TRUE(PopupOpen("EmptyTilePopupController"));
    EXPECT_TRUE(player.Sees("LAND"));
    EXPECT_FALSE(player.Sees("Anchor"));
    player.Tap(CNST_MapPopup::PATH_EMPTY_TILE);
    EXPECT_TRUE(player.Sees("neither teleport your city"));
    UI().Close();

    // The index is taken from the result, as the clear tile found need not be the one asked for;
    // the anchored fleet is looked up under it later.
    const int sea = TapClearTile(player, home + 3 * ROW, TileType::SEA);
    ASSERT_TRUE(PopupOpen("EmptyTilePopupController"));
    EXPECT_TRUE(player.Sees("Teleport"));
    // Counted before sailing and compared twice: fewer units while the fleet is out, and the same
    // number once it is home, so anchoring costs no troops.
    const int before = Troops::UnitsInBarracks();
    player.TapText("Anchor");
    EXPECT_FALSE(PopupOpen("EmptyTilePopupController"));
    QuickSelectAndSail();
    ASSERT_TRUE(Me().HasAnyMarches());
    EXPECT_LT(Troops::UnitsInBarracks(), before);
    const test::LoggedRequest sent = sandbox.Requests("/marches/encamping").back();
    for (const auto& [code, count] : base::json::FromValue<TroopTable>(sent.body.At("troops"))) {
        // A troop type of which none were chosen must stay out of the request, not be sent with a
        // count of 0.
        EXPECT_GT(count, 0) << code;
    }
    UI().ShowPanel(PaxUINames::DEPLOYED_TROOPS, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::DEPLOYED_TROOPS);
    player.WaitForText("Occupying");
    EXPECT_TRUE(player.Find(CNST_DeployedTroops::PATH_TASK_TIME)) << "the countdown";
    EXPECT_FALSE(player.Find(CNST_DeployedTroops::PATH_BUTTON_CANCEL)) << "a moving fleet cannot be called back";

    SailUntil([] { return Me().HasEncampments(); });
    EXPECT_TRUE(Me().encampments.contains(sea));
    player.WaitForText("Anchored");
    player.Tap(CNST_DeployedTroops::PATH_MARCH_ICON);
    player.WaitUntil([] { return PopupOpen("AnchoragePopupController"); }, "the fleet's popup");
    EXPECT_TRUE(player.Sees("Fleet anchored"));

    UI().ShowPanel(PaxUINames::DEPLOYED_TROOPS, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::DEPLOYED_TROOPS);
    player.WaitForText("Anchored");
    player.Tap(CNST_DeployedTroops::PATH_BUTTON_CANCEL);
    player.TapText("Yes");
    // The way home is announced by a pushed event, which may take a moment.
    for (int second = 0; second < 30 && !player.Sees("Returning"); ++second) {
        player.LetTimePass(1s);
    }
    // The loop above gives up after 30 rounds of one second, so whether the text came has to be
    // checked here.
    ASSERT_TRUE(player.Sees("Returning"));
    EXPECT_FALSE(Me().HasEncampments());
    SailUntil([] { return !Me().HasAnyMarches(); });
    EXPECT_EQ(Troops::UnitsInBarracks(), before);
}

TEST_F(MarchJourney, AGatheredSpotCountsDownAndItsFleetBringsTheResourcesHome) {
    // A quick spot of marble, so that a few seconds show in its count, and a quest asks for its marble.
    constexpr const char* MARBLE = "Resource1";
    // Stays null until the search calls back, which may happen after the call has returned; hence
    // the wait below before it is used.
    base::Ref<TileData> found;
    Map().FindClosestTileData(
        [](const base::Ref<TileData>& tile) {
            const auto gathering = tile.As<GatherData>();
            // Tiles of other kinds turn null in the cast, so that test has to come first.
            return gathering && gathering->resource == MARBLE && gathering->level == 1 &&
                   gathering->GetGatherSpeed() >= 1;
        },
        [&](const base::Ref<TileData>& tile) { found = tile; }, 60);
    player.WaitUntil([&] { return static_cast<bool>(found); }, "a resource spot");
    const int spot = found->TileIndex();
    TapTile(spot);
    ASSERT_TRUE(PopupOpen("GatheringPopupController"));
    EXPECT_EQ(player.TextOf(CNST_MapPopup::PATH_SECOND_LINE),
              Formatter::FormatResourceAmount(Map().GetTileData<GatherData>(spot)->amount, 999))
        << "as an occupied spot counts down";
    player.TapText("Gather");
    player.WaitForScreen(PaxUINames::SEND_MARCH);
    // A gathering fleet shows all four read-outs of the bottom bar, side by side.
    const std::string_view readouts[] = {
        CNST_SendMarch::PATH_LOAD_TEXT_CONTAINER, CNST_SendMarch::PATH_GATHER_TIMER_CONTAINER,
        CNST_SendMarch::PATH_TROOPS_SELECTED_CONTAINER, CNST_SendMarch::PATH_MARCH_TIMER_CONTAINER};
    for (size_t i = 0; i < std::size(readouts); ++i) {
        ASSERT_TRUE(player.Find(readouts[i])) << readouts[i];
        const engine::Rect one = engine::RectTransform::Of(*player.Find(readouts[i])).ScreenRect();
        // Starting at i + 1 compares each pair once, six for the four read-outs, and never a
        // read-out with itself.
        for (size_t j = i + 1; j < std::size(readouts); ++j) {
            EXPECT_FALSE(one.Overlaps(engine::RectTransform::Of(*player.Find(readouts[j])).ScreenRect()))
                << readouts[i] << " and " << readouts[j];
        }
    }
    // The banner of the chosen troops is never an empty band.
    player.Screenshot("send_march_nothing_chosen");
    EXPECT_TRUE(player.Sees(LM::_("SEND_MARCH_CHOSEN_HINT")));
    player.Tap(CNST_SendMarch::PATH_QUICK_SELECT_BUTTON);
    EXPECT_FALSE(player.Sees(LM::_("SEND_MARCH_CHOSEN_HINT")));
    player.Screenshot("send_march_to_gather");
    // Kept as text, exactly as shown, because the deployed list has to repeat it after a slash: a
    // load shown as 340 calls for a line that ends in "/340".
    const std::string carried = player.TextOf(CNST_SendMarch::PATH_LOAD_TEXT);
    player.Tap(CNST_SendMarch::PATH_SAIL_BUTTON);
    player.Settle();
    ASSERT_TRUE(Me().HasAnyMarches());
    EXPECT_TRUE(Game().kingdomScene->VisualObjects->TryGetMarchView(Me().marches.begin()->first)) << "the fleet at sea";
    UI().ShowPanel(PaxUINames::DEPLOYED_TROOPS, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::DEPLOYED_TROOPS);
    player.WaitForText("Gathering");
    UI().Close();
    SailUntil([] { return Me().HasGatheringMarches(); });
    // The list counts up to what the fleet was said to carry when it sailed.
    UI().ShowPanel(PaxUINames::DEPLOYED_TROOPS, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::DEPLOYED_TROOPS);
    player.WaitUntil([&] { return player.TextOf(CNST_DeployedTroops::PATH_TARGET_TYPE).ends_with("/" + carried); },
                     "the load that was sent");
    UI().Close();

    TapTile(spot);
    ASSERT_TRUE(PopupOpen("GatheringPopupController"));
    const std::string before = player.TextOf(CNST_MapPopup::PATH_SECOND_LINE);
    // The search asked for a gather speed of at least 1 so that the count has visibly moved after
    // this short wait.
    player.Wait(3s);
    EXPECT_NE(player.TextOf(CNST_MapPopup::PATH_SECOND_LINE), before);

    // The number of reports before the fleet is called back lets the wait below tell a new report
    // from older ones.
    const size_t reports = Game().mail->reportsData.size();
    player.TapText("Call back");
    player.WaitUntil([] { return !Me().HasGatheringMarches(); }, "the fleet to weigh anchor");
    EXPECT_FALSE(PopupOpen("GatheringPopupController"));
    // The marble that comes home completes what earlier fleets gathered for the quest.
    constexpr const char* QUEST = "GATHER_Resource1_500";
    // The goal is read from the design table and the player is put one short of it: with a goal of
    // 500 the stored count is 499, so a single unit of marble completes the quest. The edit is
    // made while the fleet is still on its way, so that its unloading is what tips the count.
    const int needed = Design().questsData->GetQuestById(QUEST)->ProgressDestination;
    sandbox.EditPlayer(fmt::format(R"({{"events": {{"quests": {{"gathered": {{"{}": {}}}}}}}}})", MARBLE, needed - 1));
    JudgeQuests();
    SailUntil([] { return !Me().HasAnyMarches(); });
    // The report may come in later than the fleet, so it gets a wait of its own.
    SailUntil([&] { return Game().mail->reportsData.size() > reports; });
    EXPECT_TRUE(std::ranges::any_of(
        Game().mail->reportsData, [](const auto& entry) { return entry.second->ReportType() == ReportType::GATHER; }));
    WaitUntilClaimable(QUEST);

    // A single troop carries less than one unit of gold: the load shows 0 and nothing sails.
    base::Ref<TileData> gold;
    Map().FindClosestTileData(
        [](const base::Ref<TileData>& tile) {
            const auto gathering = tile.As<GatherData>();
            return gathering && gathering->resource == "hard_currency" && gathering->GetGatherSpeed() > 0;
        },
        [&](const base::Ref<TileData>& tile) { gold = tile; }, 60);
    player.WaitUntil([&] { return static_cast<bool>(gold); }, "a gold spot");
    UI().ShowPanel(PaxUINames::SEND_MARCH, ControllerParameters::Empty()
                                               ->AddParameter("TileData", gold->TileIndex())
                                               ->AddParameter("TileType", MarchType::GATHER_OUTWARD));
    player.WaitForScreen(PaxUINames::SEND_MARCH);
    const ComponentRef row = UI().CurrentController()->Find<ListComponent>(CNST_SendMarch::PATH_TROOPS)->GetRow(0);
    player.TapNode(&row->Find("Amount")->GetNode());
    player.TypeInto(CNST_InputPopup::PATH_QUEUED_TEXT, "1");
    player.PressEnter();
    player.Settle();
    // Makes sure that the typed figure took effect; otherwise the load of 0 below could simply be
    // that of an empty choice.
    ASSERT_EQ(row->Find("Amount/QueuedText")->GetText(), "1");
    EXPECT_EQ(player.TextOf(CNST_SendMarch::PATH_LOAD_TEXT), "0");
    EXPECT_FALSE(player.Find(CNST_SendMarch::PATH_SAIL_BUTTON)->Get<ButtonComponent>()->GetEnabledState());

    // A unit of silver takes two of load: the list counts up to the silver that the hold takes, as the fleet was told.
    UI().Close();
    base::Ref<TileData> silver;
    Map().FindClosestTileData(
        [](const base::Ref<TileData>& tile) {
            const auto gathering = tile.As<GatherData>();
            // A load value above 1 is what makes the amount of silver differ from the load.
            // OwnerUser is a weak reference, so an empty lock means that the spot has no owner.
            return gathering && gathering->resource == "Resource4" && gathering->GetLoadValue() > 1 &&
                   !gathering->OwnerUser.Lock();
        },
        [&](const base::Ref<TileData>& tile) { silver = tile; }, 60);
    player.WaitUntil([&] { return static_cast<bool>(silver); }, "a silver spot");
    TapTile(silver->TileIndex());
    player.TapText("Gather");
    player.WaitForScreen(PaxUINames::SEND_MARCH);
    player.Tap(CNST_SendMarch::PATH_QUICK_SELECT_BUTTON);
    // This figure is in silver and not in load: a hold of 300 at two per unit shows 150, and the
    // deployed list has to end in "/150" rather than "/300".
    const std::string silverCarried = player.TextOf(CNST_SendMarch::PATH_LOAD_TEXT);
    player.Tap(CNST_SendMarch::PATH_SAIL_BUTTON);
    player.Settle();
    SailUntil([] { return Me().HasGatheringMarches(); });
    UI().ShowPanel(PaxUINames::DEPLOYED_TROOPS, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::DEPLOYED_TROOPS);
    player.WaitUntil(
        [&] { return player.TextOf(CNST_DeployedTroops::PATH_TARGET_TYPE).ends_with("/" + silverCarried); },
        "the silver that was sent");
    UI().Close();
}

TEST_F(MarchJourney, AStrongRaidersTroopsAreCountedWithSeparators) {
    const int raider = Closest<NPCData>(1);
    const auto seen = Map().GetTileData(raider, MapElementType::NPC).As<NPCData>();
    ASSERT_TRUE(seen);
    // As strong as the raiders of the far seas.
    Design().npcData->GetNPCData(seen->code, seen->level)->troops_json = {{"HOPLITE_T1", 1400}, {"ARCHER_T1", 700}};
    // The table entry is changed before the tap, so that the popup finds the larger crews when it
    // opens. The entry goes by code and level, so other raiders of the same kind share the change.
    TapTile(raider);
    ASSERT_TRUE(PopupOpen("NPCMapPopupController"));
    player.Tap(CNST_NpcPopup::PATH_TROOPSS);
    const auto rows = UI().CurrentPopUps().back()->Find<ListComponent>(CNST_NpcPopup::PATH_TABLE_LIST);
    ASSERT_EQ(rows->Count(), 2);
    EXPECT_EQ(rows->GetRow(0)->Find("Column2")->GetText(), "1,400");
    EXPECT_EQ(rows->GetRow(1)->Find("Column2")->GetText(), "700");
    // The total is 1,400 + 700 = 2,100, grouped like the first row, while the 700 stays without a
    // separator.
    EXPECT_EQ(player.TextOf(CNST_NpcPopup::PATH_TOTAL_NUMBER), "2,100");
    player.Screenshot("a strong raider's troops");
}

TEST_F(MarchJourney, ARaiderShowsItsTabsAndCostsEnergyToAttackWithTheCaptain) {
    // From the second town hall on, a fleet against a raider holds fewer troops than the town hall's other fleets.
    sandbox.EditPlayer(R"({"buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 2}]})");
    player.Relaunch();
    OpenMap();
    const int raider = Closest<NPCData>(1);
    TapTile(raider);
    ASSERT_TRUE(PopupOpen("NPCMapPopupController"));
    // A raider sails under a name of its own, never under that of a hero whom players lead.
    const std::string name = player.TextOf(CNST_NpcPopup::PATH_POPUP_NAME);
    EXPECT_TRUE(name.starts_with("Lv. 1 ")) << name;
    for (const std::string& hero : PlayableHeroes()) {
        // The space before the hero keeps a longer name that merely ends in the same letters from
        // counting as that hero.
        EXPECT_FALSE(name.ends_with(" " + hero)) << name;
    }
    EXPECT_TRUE(Shown(CNST_NpcPopup::PATH_REWARDS_TAB_CONTENT));
    player.Tap(CNST_NpcPopup::PATH_TROOPSS);
    EXPECT_TRUE(Shown(CNST_NpcPopup::PATH_TROOPS_TAB_CONTENT));
    EXPECT_FALSE(Shown(CNST_NpcPopup::PATH_REWARDS_TAB_CONTENT));
    EXPECT_NE(player.TextOf(CNST_NpcPopup::PATH_TOTAL_NUMBER), "0");
    player.Tap(CNST_NpcPopup::PATH_EQUIPMENT);
    EXPECT_TRUE(Shown(CNST_NpcPopup::PATH_EQUIPMENT_TAB_CONTENT));
    EXPECT_FALSE(Shown(CNST_NpcPopup::PATH_TROOPS_TAB_CONTENT));

    // An energy price is measured against the energy, which the resource stocks do not hold.
    const auto priceShort = [](const char* price) {
        // A price that the player cannot pay is drawn in another colour than its font's own, so
        // any difference from the font's configured colour is read as short.
        const auto amount = UI().CurrentPopUps().back()->Find(price)->GetChild("Amount");
        const FontConfiguration* normal = amount->Symbol().font;
        return amount->FindComponent<engine::Text>()->GetColor() != normal->ColorConfiguration()->Color();
    };
    EXPECT_FALSE(priceShort(CNST_NpcPopup::PATH_RESOURCE6));
    EXPECT_FALSE(priceShort(CNST_NpcPopup::PATH_RESOURCE_RIGHT_NUMBER));

    const int energy = Game().energy->EnergyCurrentValue();
    player.Tap(CNST_NpcPopup::PATH_ATTACK_BUTTON);
    player.WaitForScreen(PaxUINames::SEND_MARCH);
    EXPECT_EQ(player.TextOf(CNST_SendMarch::PATH_TROOPS_SELECTED_TEXT), " 0/650") << "not the 680 of other fleets";
    player.Tap(CNST_SendMarch::PATH_QUICK_SELECT_BUTTON);
    // The captain has to be home at this point, or his absence after sailing would not show that
    // he left with this fleet.
    ASSERT_TRUE(Game().heroes->IsHeroInCity());
    player.Tap(CNST_SendMarch::PATH_SAIL_BUTTON);
    player.Settle();
    ASSERT_TRUE(Me().HasAnyMarches());
    EXPECT_TRUE(sandbox.Requests("/marches/attack").back().body.At("with_hero").AsBool());
    EXPECT_LT(Game().energy->EnergyCurrentValue(), energy);
    EXPECT_FALSE(Game().heroes->IsHeroInCity());
    SailUntil([] { return !Me().HasAnyMarches(); });
    // The captain's return is awaited apart from the end of the march, since the two may reach the
    // client at different moments.
    player.WaitUntil([] { return Game().heroes->IsHeroInCity(); }, "the captain home");

    // Without the energy the popup says so and nothing sails.
    sandbox.EditPlayer(R"({"energy": 0, "heroes": {"Artemis": {"level": 1, "presets": {"PRESET_Artemis_1": {}}},
                                                     "Perseus": {"level": 1, "presets": {"PRESET_Perseus_1": {}}},
                                                     "Poseidon": {"level": 1, "presets": {"PRESET_Poseidon_1": {}}}}})");
    player.Relaunch();
    // With every hero of the game in hand, the hall lists them all and no raider among them.
    player.Tap(CNST_HUD::PATH_PLAYER_IMAGE);
    player.WaitForScreen(PaxUINames::HALL_OF_HEROES);
    const auto rows = UI().CurrentController()->Find<ListComponent>(CNST_HallOfHeroes::PATH_CELL_LIST);
    std::vector<std::string> listed;
    for (int row = 0; row < rows->Count(); ++row) {
        const std::string title = rows->GetRow(row)->Find("SpoilerHero/ItemTop/TitleText")->GetText();
        // Keeps the last word: "Lv. 1 Perseus" gives "Perseus". Without a space rfind gives npos,
        // which becomes 0 when 1 is added, so the whole title stays. This relies on heroes' names
        // being a single word.
        listed.push_back(title.substr(title.rfind(' ') + 1));
    }
    EXPECT_THAT(listed, testing::UnorderedElementsAreArray(PlayableHeroes()));
    UI().Close();
    OpenMap();
    // The log still holds the earlier attack, so the check at the end is that the number has not
    // grown, not that it is zero.
    const size_t attacks = sandbox.Requests("/marches/attack").size();
    const int next = Closest<NPCData>(2);
    TapTile(next);
    ASSERT_TRUE(PopupOpen("NPCMapPopupController"));
    EXPECT_TRUE(priceShort(CNST_NpcPopup::PATH_RESOURCE_RIGHT_NUMBER));
    player.Tap(CNST_NpcPopup::PATH_ATTACK_BUTTON);
    EXPECT_FALSE(PopupOpen("NPCMapPopupController"));
    player.WaitForText("Not enough energy");
    EXPECT_FALSE(player.IsOpen(PaxUINames::SEND_MARCH));
    EXPECT_EQ(sandbox.Requests("/marches/attack").size(), attacks);
}

/// The pictures that a figure's template draws, in the world or on a screen.
std::set<std::string> PicturesOf(const base::Ref<engine::Node>& figure) {
    std::set<std::string> pictures;
    // No figure gives an empty set, so a captain without pictures fails the count of four in the
    // journey below instead of ending the run here.
    if (!figure) {
        return pictures;
    }
    for (const auto& sprite : figure->GetAllInChildren<engine::SpriteRenderer>(engine::Search::All)) {
        // A renderer without a sprite adds an empty name. As the names form a set, several such
        // renderers count as one picture.
        pictures.insert(sprite->GetSprite() ? sprite->GetSprite()->Name() : "");
    }
    for (const auto& image : figure->GetAllInChildren<engine::Image>(engine::Search::All)) {
        pictures.insert(image->GetSprite() ? image->GetSprite()->Name() : "");
    }
    return pictures;
}

TEST_F(MarchJourney, EveryRaiderCaptainLooksLikeNoHeroAndDropsOnlyWhatAPlayerCanOwn) {
    std::map<std::string, std::set<std::string>> heroes;  // a playable hero's pictures, by code
    std::set<std::string> heroPortraits;
    for (const auto& [code, hero] : Design().heroesData->heroes) {
        if (hero->shard) {
            heroes[code] = PicturesOf(NPCVisualData::GetHeroVisualObject(code, LODLevelMask::LOD0));
            // Joins the pictures of the world figure with those of the screen figure; a name found
            // in both is kept once.
            heroes[code].merge(PicturesOf(NPCVisualData::GetHeroUIVisualObject(code)));
            heroPortraits.insert({hero->portrait_icon_key, hero->artwork_key});
        }
    }
    std::set<std::string> captains;
    for (const auto& raider : Design().npcData->npcData) {
        SCOPED_TRACE(raider->id);
        const base::Ref<ChestData> chest = Design().chestsData->GetChestById(raider->chest_id);
        ASSERT_TRUE(chest);
        for (const auto& [name, set] : chest->content) {
            // A set without shards yields an empty table here, so its loop does not run. The shard
            // keys are looked up as hero codes, and the hero found must have a shard of his own to
            // count as one that a player can own.
            for (const auto& [shard, amount] : set.Content.ValueOr("Shards")) {
                const base::Ref<HeroData> owner = Design().heroesData->GetHeroData(shard);
                EXPECT_TRUE(owner && owner->shard) << shard << " can never be owned";
            }
        }
        // Chests are checked above for every raider, looks once per captain. The order of the two
        // tests matters: a playable hero's code stops at the first and never enters captains, so
        // the final count of 4 covers just those who are not playable. For a code seen before,
        // insert reports false and the raider is passed over.
        if (heroes.contains(raider->code) || !captains.insert(raider->code).second) {
            continue;  // a hero's own shade, as the tutorial's raider is
        }
        const base::Ref<HeroData> captain = Design().heroesData->GetHeroData(raider->code);
        ASSERT_TRUE(captain);
        EXPECT_FALSE(heroPortraits.contains(captain->portrait_icon_key));
        EXPECT_FALSE(heroPortraits.contains(captain->artwork_key));
        std::set<std::string> figure = PicturesOf(NPCVisualData::GetHeroVisualObject(raider->code, LODLevelMask::LOD0));
        figure.merge(PicturesOf(NPCVisualData::GetHeroUIVisualObject(raider->code)));
        // A picture used twice, or in both the world and the screen figure, counts once and would
        // leave fewer than four.
        EXPECT_EQ(figure.size(), 4U) << "a body, a weapon, a shield and a standing figure";
        for (const auto& [hero, pictures] : heroes) {
            for (const std::string& picture : figure) {
                EXPECT_FALSE(pictures.contains(picture)) << picture << " is " << hero << "'s";
            }
        }
    }
    EXPECT_EQ(captains.size(), 4U);
}

TEST_F(MarchJourney, ThePortTeleportsToTheOpenSeaWithTheItemOnlyWhileNoFleetIsOut) {
    sandbox.EditPlayer(R"({"items": {"ITM_TP_ADVANCED": 1}})");
    player.Relaunch();
    OpenMap();
    const int home = Game().user->tileIndex();
    // Both attempts go through the same steps with the item, so what differs between them is
    // whether a fleet is out.
    const auto useTheItem = [&] {
        player.WaitForScreen(PaxUINames::GET_USE_ITEM_POPUP);
        EXPECT_EQ(player.TextOf(CNST_GetUseItemPopup::PATH_O_K_BUTTON), "Use");
        player.Tap(CNST_GetUseItemPopup::PATH_O_K_BUTTON);
    };
    Send(Closest<NPCData>(1), MarchType::ATTACK, MapElementType::NPC);
    TapClearTile(player, home + 3 * ROW, TileType::SEA);
    player.TapText("Teleport");
    EXPECT_FALSE(PopupOpen("EmptyTilePopupController")) << "every screen closes first";
    player.TapText("Confirm");
    useTheItem();
    player.WaitForText("when your units are moving");
    // The refusal has to come before any request goes out, which leaves the one item for the
    // second attempt.
    EXPECT_TRUE(sandbox.Requests("/world/teleport").empty());
    // The first step back takes away the refusal and the second the item's popup, so that the next
    // tap reaches the map.
    player.PressBack();
    EXPECT_TRUE(player.IsOpen(PaxUINames::GET_USE_ITEM_POPUP)) << "a refusal leaves the item's popup as it was";
    player.PressBack();

    SailUntil([] { return !Me().HasAnyMarches(); });
    const int sea = TapClearTile(player, home + 3 * ROW, TileType::SEA);
    player.TapText("Teleport");
    player.TapText("Confirm");
    useTheItem();
    player.WaitUntil([&] { return Game().user->tileIndex() == sea; }, "the port to move");
    EXPECT_EQ(Game().kingdom->GetUserIdByTile(sea), Me().UserId);
    const auto items = base::json::FromValue<base::OrderedMap<std::string, int>>(sandbox.StoredPlayer().At("items"));
    // ValueOr gives 0 for a key that is not there, so the check holds whether the used item is
    // kept at 0 or dropped from the table.
    EXPECT_EQ(items.ValueOr("ITM_TP_ADVANCED"), 0) << "the item is used";
}

TEST_F(MarchJourney, AScoutedPortIsAttackedAndItsOwnerFollowsTheFleetFromHerIncomingList) {
    const std::string circe = sandbox.AddPlayer("Circe");
    sandbox.EditPlayer(R"({"researches": {"RSCH_SCOUTING": 1}, "buildings": [
        {"slot": 0, "code": "BLDTOWNHALL", "level": 1}, {"slot": 2, "code": "BLDACADEMY", "level": 1}]})");
    const std::string herPhone = "0000000000000000000000000000c12d";
    // The stored device id is the phone's id followed by the user identifier. This ties the phone
    // to Circe, so that the game runs as her once the player moves to it.
    sandbox.EditPlayer(
        fmt::format(R"({{"account": {{"device_id": "{}"}}}})", herPhone + LocalConfig::USER_IDENTIFIER()), circe);
    // Far enough off for the fleet to be at sea still when she looks.
    const int port = FreeTileFrom(Game().user->tileIndex() + 30 * ROW, TileType::SEA);
    // Her port is moved before the relaunch, so that the map loads it in its new place.
    sandbox.Act(circe, "/world/teleport", fmt::format(R"({{"maptile_id": {}}})", port));
    player.Relaunch();
    OpenMap();
    player.WaitUntil([&] { return Game().kingdom->GetUserIdByTile(port) == circe; }, "Circe's port");

    TapTile(port);
    ASSERT_TRUE(PopupOpen("PlayerBasePopupController"));
    player.TapText("Scout");
    player.WaitUntil([] { return PopupOpen("ScoutPopupController"); }, "the scout order");
    player.Tap(CNST_MapPopup::PATH_BUTTON);
    ASSERT_EQ(sandbox.Requests("/marches/scout").size(), 1U);

    TapTile(port);
    player.TapText("Attack");
    QuickSelectAndSail();
    ASSERT_EQ(sandbox.Requests("/marches/attack").size(), 1U);
    // Read while this phone is still the player's; after the move Me() stands for Circe.
    const std::string me = Me().FullName();

    const std::string myPhone = platform::Device::UniqueId();
    player.MoveToDevice(herPhone);
    player.WaitUntil([] { return Game().kingdom->IsSectorPreloaded; }, "the home sector");
    ASSERT_EQ(Game().user->serverUserId(), circe);
    UI().ShowPanel(PaxUINames::INCOMING_MARCHES, ControllerParameters::Empty());
    player.WaitForScreen(PaxUINames::INCOMING_MARCHES);
    player.WaitForText("Attacking your port");
    EXPECT_TRUE(player.Sees("Enemy"));
    std::vector<std::string> lookedUp;
    for (const test::LoggedRequest& lookup : sandbox.Requests("/marches/get_enemy_march_troops")) {
        lookedUp.push_back(lookup.body.At("task_id").AsString());
    }
    // With no fleets in the table the loop below would check nothing and pass.
    ASSERT_FALSE(Me().incomingMarches.empty());
    for (const auto& [timerId, coming] : Me().incomingMarches) {
        EXPECT_THAT(lookedUp, testing::Contains(timerId)) << "the crews of each fleet that comes at her are counted";
    }
    // The attacker's name stays hidden until the row is tapped, so it must be absent here and
    // appear after the tap.
    EXPECT_FALSE(player.Sees(me));
    player.Tap(CNST_IncomingMarches::PATH_MARCH_CELL);
    player.WaitForText(me);

    player.Tap(CNST_IncomingMarches::PATH_MARCH_ICON);
    player.WaitForScreen(PaxUINames::MARCH_POPUP);
    EXPECT_TRUE(KingdomCamera::Instance()->IsFollowingTarget());
    // No tap closes the popup here: it has to go by itself as the fleet sails on.
    SailUntil([] { return !UI().IsPanelOfTypeOpen<MarchPopupController>(); });
    player.MoveToDevice(myPhone);
}

TEST_F(MarchJourney, APortTellsOfItsOwnersAllianceAndShowsItsOwnersOwnCaptain) {
    Game().alliance->CreateAlliance({"Argonauts", "We row", "ARG", "OPEN", {}, "Onward", ""});
    player.Settle();
    ASSERT_TRUE(Game().user->IsInAlliance());
    const auto portOf = [this](std::string_view name) {
        base::Ref<TileData> found;
        const auto owned = [name](const base::Ref<TileData>& tile) {
            // Tiles that are not villages get no owner, and the test for null comes before the
            // name is read.
            const base::Ref<UserData> owner =
                tile.As<VillageData>() ? Game().kingdom->GetUserByTile(tile->TileIndex()) : nullptr;
            return owner && base::Contains(owner->FullName(), name);
        };
        Map().FindClosestTileData(owned, [&](const base::Ref<TileData>& tile) { found = tile; }, 60);
        player.WaitUntil([&] { return static_cast<bool>(found); }, name);
        return found->TileIndex();
    };
    const auto popupShows = [](std::string_view path) { return UI().CurrentPopUps().back()->Find(path); };
    const auto portrait = [&] {
        // Sprites are compared by address, so two popups count as showing the same face when they
        // hold the same sprite object, whatever its name.
        return popupShows(CNST_MapPopup::PATH_ICON_RIGHT)->FindComponent<engine::Image>()->GetSprite().Get();
    };

    std::set<const engine::Sprite*> portraits;
    TapTile(Game().user->tileIndex());
    ASSERT_TRUE(PopupOpen("PlayerBasePopupController"));
    EXPECT_EQ(popupShows(CNST_MapPopup::PATH_SECOND_LINE)->GetText(), "Argonauts");
    portraits.insert(portrait());
    // Closing the popup first keeps the next look at the newest popup from finding this one.
    UI().HideAllPopUps();

    // She sails in no alliance, and the line says so of her, not of the player.
    TapTile(portOf("Kallisto"));
    ASSERT_TRUE(PopupOpen("PlayerBasePopupController"));
    player.Screenshot("a port of no alliance");
    EXPECT_EQ(popupShows(CNST_MapPopup::PATH_SECOND_LINE)->GetText(), "Not in an alliance");
    portraits.insert(portrait());
    UI().HideAllPopUps();

    TapTile(portOf("Nausicaa"));
    ASSERT_TRUE(PopupOpen("PlayerBasePopupController"));
    EXPECT_NE(popupShows(CNST_MapPopup::PATH_SECOND_LINE)->GetText(), "Not in an alliance");
    portraits.insert(portrait());
    // The set keeps equal pointers once, so three entries mean that no two of the three popups
    // showed the same sprite.
    EXPECT_EQ(portraits.size(), 3U) << "each captain has a face of its own";
}

}  // namespace
}  // namespace tidecrown
