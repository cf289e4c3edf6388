/*
 * Plays the hero screens as a player would and checks both what is drawn and what the client's
 * model holds. A test usually patches the stored player, relaunches so that the client loads the
 * patch, and then taps its way through the hall, the hero panel, the equipment and support lists
 * or the tutorial's popup. The fixture's lookups start from the current controller, so the
 * matching screen has to be open before they are used. Refused or delayed answers are forced by
 * request path, and a second relaunch shows whether a result was kept outside the client's memory.
 */
#include <gmock/gmock.h>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "layouts/BoostStatsPanel.h"
#include "layouts/HUD.h"
#include "layouts/HallOfHeroes.h"
#include "layouts/HeroEquipment.h"
#include "layouts/HeroPanel.h"
#include "layouts/HeroSupportList.h"
#include "layouts/MessagePopUp.h"
#include "layouts/SelectHeroPopup.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/designdata/tables/icons_data.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/kingdom/marches/march_data.h"
#include "model/network/messages/timer_extra_data.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "support/player.h"
#include "view/content/sprite_assets.h"
#include "view/screens/heroes/boost_stats_panel_controller.h"
#include "view/tutorial/ftue_manager.h"
#include "view/tutorial/ftue_steps.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;

// These are preset ids, not hero ids. The hall's rows carry them as node names and GetPreset takes
// them, while GetHero, PortraitOf and TeamSkillOf want the bare hero id, such as "Artemis".
constexpr const char* HECTOR = "PRESET_Hector_1";
constexpr const char* ARTEMIS = "PRESET_Artemis_1";

/// Hector leads; Artemis has a preset of her own and Perseus could support either.
constexpr const char* THREE_HEROES = R"({"heroes": {
    "Artemis": {"level": 2, "presets": {"PRESET_Artemis_1": {}}},
    "Perseus": {"level": 1, "presets": {"PRESET_Perseus_1": {}}}}})";

// Reads the Image on the element itself, not on its children, and uses it without a check, so the
// element must exist and carry one.
base::Ref<engine::Sprite> SpriteOf(const base::Ref<BaseComponent>& element) {
    return element->FindComponent<engine::Image>()->GetSprite();
}

// Gets the sprite from the icon path in the design data, independently of the screen, which lets
// it stand as the expected side against SpriteOf.
base::Ref<engine::Sprite> PortraitOf(std::string_view heroId) {
    return SpriteAssets::GetSprite(Design().heroesData->GetHeroData(heroId)->GetIcon()->Path());
}

// GoogleTest builds a new fixture for each test, so a test starts with its own sandbox and player.
// The lookups are static because they go through UI() and Game(), not through the two members.
class HeroesJourney : public testing::Test {
protected:
    // The patch is written before the relaunch, because the client that is already running has
    // loaded the earlier record. A patch is merged into the stored player: THREE_HEROES names two
    // heroes, yet the hall then shows three, Hector among them. A null takes an entry out.
    void StartWith(std::string_view patch) {
        sandbox.EditPlayer(patch);
        player.Relaunch();
    }

    // Looked up again on each call, so the rows are those shown now, also after a change of leader
    // has reordered them.
    static base::Ref<ListComponent> Rows() {
        return UI().CurrentController()->Find<ListComponent>(CNST_HallOfHeroes::PATH_CELL_LIST);
    }
    static base::Ref<BaseComponent> Row(int index) { return Rows()->GetRow(index); }
    // The index is a place in the list, not a preset. Before the change of leader in the first
    // test, 1 is Artemis; after it, 1 is the old leader.
    static base::Ref<ButtonComponent> SetLeaderButton(int index) {
        return Row(index)->Find<ButtonComponent>("ButtonBar/SetLeaderButton");
    }

    // Needs the HUD in reach of a tap. Waiting for the screen matters, since Rows() would
    // otherwise search whichever controller is current at that moment.
    void OpenTheHall() {
        player.Tap(CNST_HUD::PATH_PLAYER_IMAGE);
        player.WaitForScreen(PaxUINames::HALL_OF_HEROES);
    }

    /// The figure stands on the background, which holds nothing else.
    static std::string FigureOf() {
        const auto& figures = UI().CurrentController()->Find(CNST_HallOfHeroes::PATH_HERO_BACKGROUND)->GetNode();
        // The names are joined without a separator, so callers look for a hero's name inside the
        // result rather than compare the whole.
        std::string names;
        for (const auto& figure : figures.Children()) {
            if (!figure->Name().starts_with('#')) {  // the background's own picture
                names += figure->Name();
            }
        }
        return names;
    }

    // Row 0 belongs to the leader, whose row the hall puts first. The panel that opens is
    // therefore that of the active preset, which is HECTOR in the tests that come this way.
    void OpenTheLeadersPanel() {
        OpenTheHall();
        player.TapNode(&Row(0)->Find("ButtonBar/ManageButton")->GetNode());
        player.WaitForScreen(PaxUINames::HERO_PANEL);
    }

    // Starts from the open hero panel. The cell is the same slot that WornHelmet reads from the
    // model, "Helmet" at index "0".
    void OpenTheHelmetCell() {
        player.Tap(CNST_HeroPanel::PATH_HELMET_0_CELL);
        player.WaitForScreen(PaxUINames::HERO_EQUIPMENT);
    }

    /// The candidates, in the order of the grid.
    static std::vector<base::Ref<BaseComponent>> Candidates() {
        std::vector<base::Ref<BaseComponent>> cells;
        const auto grid = UI().CurrentController()->Find<ListComponent>(CNST_HeroEquipment::PATH_EQUIPMENT_LIST);
        // A row of this list holds several cells, so the grid is flattened row by row, and at(0)
        // is the first cell of the first row.
        for (int row = 0; row < grid->Count(); ++row) {
            for (const ComponentRef& cell : grid->GetRow(row)->GetChildren()) {
                // Hidden cells are left out, which makes size() the number of pieces offered and
                // not the number of cells the grid has built.
                if (cell->IsVisible()) {
                    cells.push_back(cell);
                }
            }
        }
        return cells;
    }

    // Counts from 0 in the stat table beside the grid. Which stat stands in a row follows from the
    // table's own order, so a caller has to know it; the gear test reads armour at 1.
    static base::Ref<BaseComponent> StatRow(int index) {
        return UI().CurrentController()->Find<ListComponent>(CNST_HeroEquipment::PATH_TABLE_LIST)->GetRow(index);
    }

    // Asks for the enabled state, not for visibility: with nothing chosen, or with the worn piece
    // chosen, the button is disabled.
    static bool CanEquip() {
        return UI()
            .CurrentController()
            ->Find<ButtonComponent>(CNST_HeroEquipment::PATH_EQUIP_BUTTON)
            ->GetEnabledState();
    }

    // Reads the model, so it works with no screen open, as right after a relaunch. The result is
    // the instance id, the key under "gear" in a patch such as "strong", because two helmets can
    // share one code.
    static std::string WornHelmet() {
        const std::optional<ItemInstance> helmet = Game().heroes->GetPreset(HECTOR)->GetHeroItemBySlot("Helmet", "0");
        return helmet ? helmet->instance_id : "";
    }

    // The rows are named after the hero id. A hero who is not offered gives nullptr, which the
    // tests use as an answer in itself, so check for it before going on to the row's children.
    // Search again after an add or a switch, since heroes then move in and out of the list.
    static base::Ref<BaseComponent> Candidate(std::string_view heroId) {
        const auto list = UI().CurrentController()->Find<ListComponent>(CNST_HeroSupportList::PATH_CELL_LIST);
        for (int i = 0; i < list->Count(); ++i) {
            if (list->GetRow(i)->GetNode().Name() == heroId) {
                return list->GetRow(i);
            }
        }
        return nullptr;
    }

    // Candidate rows and the selected cell have the same inner layout, so one path serves both.
    static std::string ButtonOf(const base::Ref<BaseComponent>& widget) {
        return widget->Find("ItemTop/Button")->GetText();
    }

    /// What a supporter's team skill brings at its level, kin apart.
    static double TeamSkillOf(std::string_view heroId, std::string_view modifier) {
        const base::Ref<Hero> hero = Game().heroes->GetHero(heroId);
        // Takes the first team skill, so the hero must have one. The level is the one held in that
        // skill, which is not the hero's own level.
        const auto& [skill, level] = *hero->teamSkills.begin();
        return hero->heroData->GetHeroSkill(skill)->GetLevel(level)->modifiers.at(std::string(modifier));
    }

    // Members are built in the order of declaration and destroyed in reverse, so the sandbox
    // exists before the player that is given it and outlives that player.
    test::Sandbox sandbox;
    test::Player player{sandbox};
};

// Follows one change of leader through the model, the hall's order, the figure and the HUD's
// portrait, first refused and then granted.
TEST_F(HeroesJourney, AnotherPresetLeadsFromTheHallAndStillDoesAfterARelaunch) {
    StartWith(THREE_HEROES);
    OpenTheHall();
    // Asserted rather than expected, because the lines below index into the rows.
    ASSERT_EQ(Rows()->Count(), 3);
    EXPECT_EQ(Row(0)->GetNode().Name(), HECTOR);
    EXPECT_TRUE(Row(0)->Find<SpoilerComponent>("SpoilerHero")->IsShown());
    EXPECT_FALSE(Row(1)->Find<SpoilerComponent>("SpoilerHero")->IsShown());
    // The leader's own row shows a text in the place of the button.
    EXPECT_FALSE(SetLeaderButton(0)->IsVisible());
    EXPECT_TRUE(Row(0)->Find("ButtonBar/LeaderText")->IsVisible());
    EXPECT_THAT(FigureOf(), testing::HasSubstr("Hector"));

    // The server refuses while the leader is at sea; the button works again afterwards.
    sandbox.Force({.path = "/heroes/set_city_leader", .code = 10006});
    // The forced refusal is used up by this one request: the same tap further down succeeds though
    // the faults were not cleared in between.
    player.TapNode(&SetLeaderButton(1)->GetNode());
    player.WaitForText("Wait until the leader is home");
    player.Tap(CNST_MessagePopUp::PATH_MAIN_BUTTON);
    EXPECT_EQ(Game().heroes->activePreset->presetId, HECTOR);
    EXPECT_TRUE(SetLeaderButton(1)->GetEnabledState());

    // Index 1 is still Artemis here, since the refusal moved no row.
    player.TapNode(&SetLeaderButton(1)->GetNode());
    EXPECT_EQ(Game().heroes->activePreset->presetId, ARTEMIS);
    EXPECT_EQ(Row(0)->GetNode().Name(), ARTEMIS) << "the new leader's row comes first";
    EXPECT_TRUE(Row(0)->Find<SpoilerComponent>("SpoilerHero")->IsShown());
    EXPECT_FALSE(Row(1)->Find<SpoilerComponent>("SpoilerHero")->IsShown());
    EXPECT_TRUE(SetLeaderButton(1)->IsVisible()) << "the old leader can lead again";
    EXPECT_FALSE(SetLeaderButton(0)->IsVisible());
    EXPECT_THAT(FigureOf(), testing::HasSubstr("Artemis"));
    // The portrait is looked up through HUDController because the hall is still the current
    // controller.
    EXPECT_EQ(SpriteOf(UI().HUDController()->Find(CNST_HUD::PATH_PLAYER_IMAGE)), PortraitOf("Artemis"));

    // The new process has no memory of the tap, so the leader it reports must come from the stored
    // player.
    player.Relaunch();
    EXPECT_EQ(Game().heroes->activePreset->presetId, ARTEMIS);
    EXPECT_EQ(SpriteOf(UI().HUDController()->Find(CNST_HUD::PATH_PLAYER_IMAGE)), PortraitOf("Artemis"));
    OpenTheHall();
    EXPECT_EQ(Row(0)->GetNode().Name(), ARTEMIS);
}

// The leader is put to sea through the stored hero's march fields, without a march being sent from
// the client.
TEST_F(HeroesJourney, WhileTheLeaderIsAtSeaNoOtherPresetCanLead) {
    StartWith(R"({"heroes": {"Hector": {"march_id": "away", "march_type": "attack"},
        "Artemis": {"level": 2, "presets": {"PRESET_Artemis_1": {}}}}})");
    EXPECT_FALSE(Game().heroes->IsHeroInCity());
    OpenTheHall();
    ASSERT_EQ(Rows()->Count(), 2);
    // The button stays in view and is disabled, unlike on the leader's own row, where it is
    // hidden.
    EXPECT_TRUE(SetLeaderButton(1)->IsVisible());
    EXPECT_FALSE(SetLeaderButton(1)->GetEnabledState());

    // A march that ends brings the leader home, and the buttons follow.
    Game().heroes->HeroReturned();
    // The event is raised by hand, and after HeroReturned, so that a listener which asks the model
    // on hearing it finds the leader at home.
    Game().kingdom->MarchController->marchCompletedEvent.Raise(
        base::Make<MarchData>(MarchBaseData{}, "elsewhere", true, MarchType::ATTACK));
    EXPECT_TRUE(SetLeaderButton(1)->GetEnabledState());
}

// Runs on the sandbox's default player, whose leader is Hector, so no patch is needed.
TEST_F(HeroesJourney, ShardsThatRaiseTheHeroShowWhatIsLeftAgainstTheNextLevel) {
    OpenTheLeadersPanel();
    const HeroData& hector = *Game().heroes->GetHero("Hector")->heroData;
    // Copied before the shards arrive, because the hero's level changes under the test.
    const int level = Game().heroes->GetHero("Hector")->level;
    // Shards already held count towards the level, so they are taken off what is added. If the
    // next level asks for 10 and 4 are held, 10 - 4 + 2 = 8 are added; of the resulting 12 the
    // level uses up 10, and 2 are left.
    const int held = Game().resources->GetShards("Hector");
    // Enough for the next level, and two more.
    Game().resources->AddShards("Hector", hector.GetRequirements(level + 1) - held + 2);
    // Lets the rise in level and the panel's redraw happen before the texts are read.
    player.Settle();
    EXPECT_EQ(player.TextOf(CNST_HeroPanel::PATH_HERO_TEXT), fmt::format("Lv. {} Hector", level + 1));
    // The hero now stands at level + 1, so the remainder is measured against the requirement of
    // level + 2.
    EXPECT_EQ(player.TextOf(CNST_HeroPanel::PATH_TASK_TEXT),
              fmt::format("Shards 2 / {}", hector.GetRequirements(level + 2)));
}

TEST_F(HeroesJourney, APlayerWithoutAHeroFindsAnEmptyHall) {
    StartWith(R"({"heroes": {"Hector": null}, "leader": "", "leader_preset": ""})");
    // The way in is still the HUD's portrait, which has to answer a tap without a leader too.
    OpenTheHall();
    EXPECT_EQ(Rows()->Count(), 0);
    EXPECT_EQ(FigureOf(), "");
}

// One story in order: an empty slot, a first helmet, a comparison, a swap and a relaunch. Each
// part relies on what the one before it left in the slot.
TEST_F(HeroesJourney, GearIsWornThenSwappedAfterAComparisonAndStaysOn) {
    // The keys are instance ids of the player's choosing, while the codes name the design. The
    // sandals are there to be filtered out of the helmet cell.
    StartWith(R"({"gear": {"strong": {"code": "GEAR_BRONZE_HELMET", "rarity": 3},
        "weak": {"code": "GEAR_BRONZE_HELMET", "rarity": 1}, "sandals": {"code": "GEAR_LEATHER_SANDALS", "rarity": 2}}})");
    OpenTheLeadersPanel();
    EXPECT_TRUE(UI().CurrentController()->Find(CNST_HeroPanel::PATH_HELMET_0_CELL)->GetChild("AddItem")->IsVisible());
    OpenTheHelmetCell();
    // This cell stands for the worn piece, so it is hidden while the slot is empty. Later it is
    // tapped to choose that piece.
    EXPECT_FALSE(UI().CurrentController()->Find(CNST_HeroEquipment::PATH_EQUIPMENT_TOP)->IsVisible());
    ASSERT_EQ(Candidates().size(), 2) << "the helmets only";
    EXPECT_FALSE(CanEquip()) << "nothing is chosen yet";

    // The first candidate is "strong", of rarity 3, as the check of WornHelmet below confirms.
    player.TapNode(&Candidates().at(0)->GetNode());
    EXPECT_TRUE(CanEquip());
    player.Tap(CNST_HeroEquipment::PATH_EQUIP_BUTTON);
    // A granted equip leads back to the hero panel, so this wait also ensures that the answer is
    // in before the model is read.
    player.WaitForScreen(PaxUINames::HERO_PANEL);
    EXPECT_EQ(WornHelmet(), "strong");
    const ComponentRef helmetCell = UI().CurrentController()->Find(CNST_HeroPanel::PATH_HELMET_0_CELL);
    EXPECT_TRUE(helmetCell->GetChild("ItemIcon")->IsVisible());
    EXPECT_FALSE(helmetCell->GetChild("AddItem")->IsVisible());

    OpenTheHelmetCell();
    // With "strong" on the hero, the one candidate left at index 0 is "weak".
    ASSERT_EQ(Candidates().size(), 1) << "the worn helmet is no candidate";
    player.TapNode(&Candidates().at(0)->GetNode());
    // Tapped once a candidate is chosen, since the column read next compares two pieces.
    player.Tap(CNST_HeroEquipment::PATH_TOGGLE_TEXTURE);
    // The weaker helmet's armour, against the worn one's, is a loss.
    const ComponentRef armour = StatRow(1)->GetChild("Column2");
    // The sign is that of the candidate minus the worn piece: changing a rarity 3 helmet for a
    // rarity 1 one loses armour, hence the minus and the red.
    EXPECT_EQ(armour->GetText(), "-2 %");
    EXPECT_EQ(armour->FindComponent<engine::Text>()->GetColor(), Colors::RED->Color());

    // Choosing the worn piece leaves nothing to equip.
    player.Tap(CNST_HeroEquipment::PATH_EQUIPMENT_TOP);
    EXPECT_FALSE(CanEquip());
    // The candidate has to be chosen again, because the tap on the worn piece replaced the choice.
    player.TapNode(&Candidates().at(0)->GetNode());
    player.Tap(CNST_HeroEquipment::PATH_EQUIP_BUTTON);
    player.WaitForScreen(PaxUINames::HERO_PANEL);
    EXPECT_EQ(WornHelmet(), "weak");

    player.Relaunch();
    EXPECT_EQ(WornHelmet(), "weak");
    OpenTheLeadersPanel();
    EXPECT_TRUE(UI().CurrentController()->Find(CNST_HeroPanel::PATH_HELMET_0_CELL)->GetChild("ItemIcon")->IsVisible());
}

// The equipment screen stays open throughout, so the grid has to take the new pieces in without
// being reopened.
TEST_F(HeroesJourney, GearThatArrivesWhileTheCellIsOpenJoinsTheGridWhole) {
    StartWith(R"({"gear": {"old": {"code": "GEAR_BRONZE_HELMET", "rarity": 1}}})");
    OpenTheLeadersPanel();
    OpenTheHelmetCell();
    ASSERT_EQ(Candidates().size(), 1);
    // As a finished craft brings them.
    Game().craftingMechanic->AddItem({"new1", "GEAR_BRONZE_HELMET", 2}, true);
    // Another code, but it fits the same slot, so it counts as a helmet: one old piece and two new
    // ones make three.
    Game().craftingMechanic->AddItem({"new2", "GEAR_CORAL_CROWN", 3}, true);
    player.Settle();
    EXPECT_EQ(Candidates().size(), 3);
}

TEST_F(HeroesJourney, AnEquipAnsweredAfterThePlayerLeftStillDressesThePreset) {
    StartWith(R"({"gear": {"helmet": {"code": "GEAR_BRONZE_HELMET", "rarity": 2}}})");
    OpenTheLeadersPanel();
    OpenTheHelmetCell();
    // Set before the tap, so that the request is caught and kept without an answer.
    sandbox.Force({.path = "/heroes/equip", .hold = true});
    player.TapNode(&Candidates().at(0)->GetNode());
    player.Tap(CNST_HeroEquipment::PATH_EQUIP_BUTTON);
    // The request must have reached the sandbox before the screen closes; otherwise the test would
    // not cover an answer that comes in late.
    player.WaitUntil([&] { return sandbox.HeldRequests() == 1; }, "the equip on its way");
    UI().Close();
    // Lets the held request go. Its answer now arrives with the equipment screen gone, and the
    // model must take it in all the same.
    sandbox.ClearFaults();
    player.Settle();
    EXPECT_EQ(WornHelmet(), "helmet");
}

// A swap is two requests, first an unequip and then an equip. Refusing the second alone leaves the
// hero with neither helmet.
TEST_F(HeroesJourney, AFailedEquipAfterASwapLeavesTheSlotEmptyAndTheButtonLive) {
    StartWith(R"({"gear": {"strong": {"code": "GEAR_BRONZE_HELMET", "rarity": 3},
        "weak": {"code": "GEAR_BRONZE_HELMET", "rarity": 1}},
        "heroes": {"Hector": {"presets": {"PRESET_Hector_1": {"equipment": {"Helmet": {"0": "strong"}}}}}}})");
    OpenTheLeadersPanel();
    OpenTheHelmetCell();
    // Names the equip path alone, so the unequip before it goes through.
    sandbox.Force({.path = "/heroes/equip", .code = 10006});
    player.TapNode(&Candidates().at(0)->GetNode());
    player.Tap(CNST_HeroEquipment::PATH_EQUIP_BUTTON);
    // A refusal keeps the player on this screen, where the press can be repeated.
    EXPECT_EQ(UI().CurrentController()->UIObjectType(), PaxUINames::HERO_EQUIPMENT);
    EXPECT_TRUE(CanEquip());
    EXPECT_EQ(WornHelmet(), "");

    // The next press only equips: there is nothing left to take off.
    sandbox.ClearRequests();
    // The candidate is not tapped again, so the choice must have survived the refusal. The request
    // log was emptied just before, which keeps the first press's unequip out of the check below.
    player.Tap(CNST_HeroEquipment::PATH_EQUIP_BUTTON);
    player.WaitForScreen(PaxUINames::HERO_PANEL);
    EXPECT_THAT(sandbox.Requests("/heroes/unequip"), testing::IsEmpty());
    EXPECT_EQ(WornHelmet(), "weak");
}

// The label on a hero's button tells the state of the slot: "Add" while it is free, "Switch" on
// the others once it is taken, and "Remove" on the hero who holds it.
TEST_F(HeroesJourney, ASupportHeroIsAddedThenSwitchedAndItsScaledBonusCountsForThePreset) {
    StartWith(R"({"heroes": {"Artemis": {"level": 2, "presets": {"PRESET_Artemis_1": {}}},
        "Perseus": {"level": 3, "presets": {"PRESET_Perseus_1": {}}}}})");
    OpenTheLeadersPanel();
    player.Tap(CNST_HeroPanel::PATH_SUPPORT_0_CELL);
    player.WaitForScreen(PaxUINames::HERO_SUPPORT_LIST);
    EXPECT_FALSE(UI().CurrentController()->Find(CNST_HeroSupportList::PATH_SELECTED_CELL)->IsVisible());
    // Asserted because the rows are used below without further checks.
    ASSERT_TRUE(Candidate("Artemis") && Candidate("Perseus"));
    EXPECT_FALSE(Candidate("Hector")) << "the leader cannot support itself";
    EXPECT_EQ(ButtonOf(Candidate("Artemis")), "Add");

    // Hector's kin favours Perseus's: double the team skill.
    const ComponentRef perseus = Candidate("Perseus");
    EXPECT_EQ(perseus->Find("ItemTop/BonusText")->GetText(), "Double bonus");
    EXPECT_EQ(perseus->Find("ItemTop/BonusText")->FindComponent<engine::Text>()->GetColor(), Colors::WIN->Color());
    // TeamSkillOf gives the plain value from the design data, so the kin's doubling is applied
    // here: a skill worth 4 is expected as 8. The same number is looked for again in the boosts
    // panel at the end.
    const double doubled = 2 * TeamSkillOf("Perseus", "TROOP_ATK");
    EXPECT_EQ(perseus->Find<ListComponent>("TableList")->GetRow(0)->GetChild("Column2")->GetText(),
              Formatter::FormatStatDelta(doubled));
    EXPECT_EQ(Candidate("Artemis")->Find("ItemTop/BonusText")->GetText(), "Normal bonus");

    // A refusal gives the buttons back.
    sandbox.Force({.path = "/heroes/add_support_hero", .code = 10006});
    player.TapNode(&Candidate("Artemis")->Find("ItemTop/Button")->GetNode());
    // Both rows are checked, not just the tapped one, since a button left disabled on Perseus
    // would stop the switch further down.
    EXPECT_TRUE(Candidate("Artemis")->Find<ButtonComponent>("ItemTop/Button")->GetEnabledState());
    EXPECT_TRUE(Candidate("Perseus")->Find<ButtonComponent>("ItemTop/Button")->GetEnabledState());

    // The refusal is spent, so the same tap now goes through.
    player.TapNode(&Candidate("Artemis")->Find("ItemTop/Button")->GetNode());
    const ComponentRef selected = UI().CurrentController()->Find(CNST_HeroSupportList::PATH_SELECTED_CELL);
    ASSERT_TRUE(selected->IsVisible());
    EXPECT_EQ(ButtonOf(selected), "Remove");
    // The chosen hero leaves the list for the selected cell.
    EXPECT_FALSE(Candidate("Artemis"));
    EXPECT_EQ(ButtonOf(Candidate("Perseus")), "Switch");

    player.TapNode(&Candidate("Perseus")->Find("ItemTop/Button")->GetNode());
    // Compares with the model's own hero, so the slot must refer to Perseus himself and not merely
    // show his name.
    EXPECT_EQ(Game().heroes->GetPreset(HECTOR)->GetSupportHero("0"), Game().heroes->GetHero("Perseus"));
    EXPECT_EQ(ButtonOf(Candidate("Artemis")), "Switch") << "the one switched out is a candidate again";

    player.PressBack();
    player.WaitForScreen(PaxUINames::HERO_PANEL);
    const ComponentRef cell = UI().CurrentController()->Find(CNST_HeroPanel::PATH_SUPPORT_0_CELL);
    EXPECT_EQ(SpriteOf(cell->GetChild("SupportItem")), PortraitOf("Perseus"));
    EXPECT_FALSE(cell->GetChild("AddItem")->IsVisible());

    player.Tap(CNST_HeroPanel::PATH_HERO_BOOSTS_BUTTON);
    player.WaitForScreen(PaxUINames::BOOST_STATS_PANEL);
    // The rows are nodes named after their modifier, so one is found by code at whatever depth it
    // sits.
    const auto& rows = UI().CurrentController()->Find(CNST_BoostStatsPanel::PATH_V_GROUP)->GetNode();
    const base::Ref<engine::Node> attack = rows.FindDescendant("TROOP_ATK");
    ASSERT_TRUE(attack) << "the HERO tab lists what the support hero brings";
    // The expected text is built from the number with RowValue and Format instead of being written
    // out, so the check is on the doubled value arriving here and not on its formatting.
    EXPECT_EQ(attack->Get<BaseComponent>()->GetChild("Column2")->GetText(),
              ModifiersData::Format(BoostStatsPanelController::RowValue("TROOP_ATK", doubled),
                                    Design().modifiersData->FindModifier("TROOP_ATK"),
                                    Formatter::ModifierFormatOption::ADD_POLARITY));
}

// Opens the boosts for a preset that does not lead. Hector is without the crown, so a panel that
// counted the leader's boosts would have no such row.
TEST_F(HeroesJourney, AnotherPresetsBoostsCountWhatOnlyItBrings) {
    StartWith(R"({"gear": {"crown": {"code": "GEAR_CORAL_CROWN", "rarity": 6}},
        "heroes": {"Artemis": {"level": 3, "presets": {"PRESET_Artemis_1": {"equipment": {"Helmet": {"0": "crown"}}}}}}})");
    const base::Ref<HeroPreset> artemis = Game().heroes->GetPreset(ARTEMIS);
    const double crown = artemis->GetAllModifiers().at("RESEARCH_TIME");
    // The panel is opened directly, and the "preset" parameter tells it whose boosts to list.
    UI().ShowPanel(PaxUINames::BOOST_STATS_PANEL, ControllerParameters::Empty()->AddParameter("preset", artemis));
    player.WaitForScreen(PaxUINames::BOOST_STATS_PANEL);
    const auto& rows = UI().CurrentController()->Find(CNST_BoostStatsPanel::PATH_V_GROUP)->GetNode();
    const base::Ref<engine::Node> research = rows.FindDescendant("RESEARCH_TIME");
    ASSERT_TRUE(research) << "the crown's boost, which the leader lacks";
    const std::string expected = ModifiersData::Format(BoostStatsPanelController::RowValue("RESEARCH_TIME", crown),
                                                       Design().modifiersData->FindModifier("RESEARCH_TIME"),
                                                       Formatter::ModifierFormatOption::ADD_POLARITY);
    EXPECT_EQ(research->Get<BaseComponent>()->GetChild("Column2")->GetText(), expected);
    // Guards the check above: if the crown's value were formatted just like zero, a row that
    // counted nothing would match as well.
    EXPECT_NE(expected, ModifiersData::Format(0, Design().modifiersData->FindModifier("RESEARCH_TIME"),
                                              Formatter::ModifierFormatOption::ADD_POLARITY));
}

TEST_F(HeroesJourney, TheTutorialsLeaderIsChosenOnTheCarouselAndTheTutorialGoesOn) {
    StartWith(THREE_HEROES);
    // The first five steps are behind the player; the choice of the leader comes next.
    PlayerPrefsManager::SetStringToServer("FTUESteps",
                                          "FirstCity*1:0;FirstCity*2:0;FirstCity*3:0;FirstCity*4:0;FirstCity*5:0");
    // The relaunch below loads what the server has, so the saved progress must have been sent
    // first; otherwise the tutorial would resume at an earlier step.
    player.WaitUntil([&] { return !sandbox.Requests("/backup/save").empty(); }, "the progress kept on the server");
    player.Relaunch();
    player.WaitForScreen(PaxUINames::SELECT_HERO_POPUP);
    // Goes through TryGetPopup because this is a popup and not the current screen. Each call
    // searches again, so the helpers need the popup to be open.
    const auto element = [](const char* path) { return UI().TryGetPopup(PaxUINames::SELECT_HERO_POPUP)->Find(path); };
    const auto tap = [&](const char* path) { player.TapNode(&element(path)->GetNode()); };
    const auto perks = [&] { return element(CNST_SelectHeroPopup::PATH_PERKS_TEXT)->GetText(); };
    const auto descriptionOf = [](std::string_view heroId) {
        return LM::_(Design().heroesData->GetHeroData(heroId)->description_loc_key);
    };
    const auto shown = [&](const char* arrow) { return element(arrow)->IsVisible(); };
    // The carousel runs Artemis, Hector, Perseus and opens on the first of them, although Hector
    // leads. The description tells which hero is in view.
    EXPECT_EQ(perks(), descriptionOf("Artemis"));
    EXPECT_FALSE(shown(CNST_SelectHeroPopup::PATH_LEFT_ARROW_BUTTON)) << "the carousel does not wrap";
    tap(CNST_SelectHeroPopup::PATH_RIGHT_ARROW_BUTTON);
    EXPECT_EQ(perks(), descriptionOf("Hector"));
    EXPECT_TRUE(shown(CNST_SelectHeroPopup::PATH_LEFT_ARROW_BUTTON));
    tap(CNST_SelectHeroPopup::PATH_RIGHT_ARROW_BUTTON);
    EXPECT_EQ(perks(), descriptionOf("Perseus"));
    EXPECT_FALSE(shown(CNST_SelectHeroPopup::PATH_RIGHT_ARROW_BUTTON));

    // Refused while the server will not have it; the popup stays, even against the back key.
    sandbox.Force({.path = "/heroes/set_city_leader", .code = 10006});
    tap(CNST_SelectHeroPopup::PATH_SELECT_BUTTON);
    // Perseus is in view, but the refusal leaves Hector leading.
    EXPECT_EQ(Game().heroes->activePreset->presetId, HECTOR);
    EXPECT_TRUE(element(CNST_SelectHeroPopup::PATH_SELECT_BUTTON).As<ButtonComponent>()->GetEnabledState());
    // The first press brings up the offer to quit on top of the popup, and the second one puts
    // that offer away.
    player.PressBack();
    EXPECT_TRUE(player.IsOpen(PaxUINames::SELECT_HERO_POPUP));
    player.PressBack();  // the tutorial's offer to quit goes again

    // The carousel has stayed on Perseus, so no arrow is needed before trying again.
    tap(CNST_SelectHeroPopup::PATH_SELECT_BUTTON);
    EXPECT_EQ(Game().heroes->activePreset->presetId, "PRESET_Perseus_1");
    player.WaitUntil(
        [] {
            const base::Ref<FTUEBaseStep>& step = Game().ftue->CurrentNode();
            // The current step may be null for a while, so it is checked before its ID is read.
            return step && step->ID == "FirstCity*6";
        },
        "the next step");
    // Waited for separately, since the next step may begin before the popup has gone.
    player.WaitUntil([&] { return !player.IsOpen(PaxUINames::SELECT_HERO_POPUP); }, "the choice to close");
    player.Relaunch();
    EXPECT_EQ(Game().heroes->activePreset->presetId, "PRESET_Perseus_1");
}

}  // namespace
}  // namespace tidecrown
