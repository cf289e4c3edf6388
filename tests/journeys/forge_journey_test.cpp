/*
 * Plays the forge's screens through simulated taps and compares what they show with the crafting
 * manager's inventories and the player stored by the sandbox. The fixture writes a stored player
 * and relaunches the game before a test begins; tests that need other stocks edit it again and
 * relaunch once more. Taps then lead from the forge's menu to the slot types, the list of pieces,
 * the choice of materials and the crafting panel. The free helpers read whichever screen or popup
 * is current when they are called, so a wait for the right screen has to come before them.
 */
#include <gmock/gmock.h>

#include "base/text.h"
#include "layouts/ChoicePopUp.h"
#include "layouts/ConfirmationPopup.h"
#include "layouts/CraftPopup.h"
#include "layouts/CraftedEquipmentPanel.h"
#include "layouts/CraftingListPanel.h"
#include "layouts/CraftingPanel.h"
#include "layouts/EquipmentsPanel.h"
#include "layouts/ForgePanel.h"
#include "layouts/HUD.h"
#include "layouts/IngredientsPanel.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/hc_intervals_data.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/types/loots.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/resources/rss.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "support/banners.h"
#include "support/player.h"
#include "view/screens/crafting/crafting_model.h"
#include "view/screens/hud/task_component.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// The city slot of the forge; it has to agree with the slot given to BLDFORGE in SMITHY, because
// OpenForge finds the building by this number.
constexpr int FORGE = 3;

constexpr const char* BRONZE_HELMET = "GEAR_BRONZE_HELMET";
constexpr const char* BRONZE = "MAT_BRONZE";
// The slot in which the choice of materials for the bronze helmet shows its bronze; the taps that
// change the bronze's rarity are built on this path.
constexpr const char* SLOT_OF_BRONZE = "Root/IngredientsSlotsContainer/IngredientSlot1";

/// A forge of level 1, silver for a few crafts and no gold; a new player's materials, at level 1, and one bronze
/// of level 2.
constexpr const char* SMITHY = R"({"resources": {"Resource4": 1000, "hard_currency": 0},
    "buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 3}, {"slot": 3, "code": "BLDFORGE", "level": 1}],
    "materials": {"MAT_BRONZE": {"2": 1}}})";

// Looks the path up on the current controller at the moment of the call, so the same path can give
// another element, or none, after a change of screen. Popups are read with Popped instead.
base::Ref<BaseComponent> Element(std::string_view path) {
    return UI().CurrentController()->Find(path);
}

/// The visible cells of the crafted equipment, each with the piece it shows.
std::vector<std::pair<ComponentRef, ItemInstance>> CraftedCells() {
    // A row holds several cells, hence the inner loop. Hidden cells and cells that carry no object
    // are passed over before the parameter is read, so each entry pairs a cell on show with a real
    // piece.
    std::vector<std::pair<ComponentRef, ItemInstance>> cells;
    const auto rows = Element(CNST_EquipmentsPanel::PATH_INGREDIENTS_LIST).As<ListComponent>();
    for (int index = 0; index < rows->Count(); ++index) {
        for (const ComponentRef& cell : rows->GetRow(index)->GetChildren()) {
            if (cell->IsVisible() && cell->HasParameter(BaseController::PARAMETER_NAME_OBJECT_1)) {
                cells.emplace_back(cell,
                                   cell->GetCustomParameter<ItemInstance>(BaseController::PARAMETER_NAME_OBJECT_1));
            }
        }
    }
    return cells;
}

// Counts by the piece's code, not by its instance, so two helmets of one kind give 2 whatever
// their rarities.
int CellsShowing(std::string_view code) {
    return static_cast<int>(
        std::ranges::count(CraftedCells(), code, [](const auto& cell) { return cell.second.code; }));
}

/// In the newest popup.
base::Ref<BaseComponent> Popped(std::string_view path) {
    // The popup opened last stands at the back of the list. One has to be open, since back() has
    // no meaning on an empty list.
    return UI().CurrentPopUps().back()->Find(path);
}

// A material that the inventory does not hold gives a null here and counts as 0, so tests can ask
// for it without checking first.
int Owned(const std::string& material, int level) {
    const auto* counts = Game().craftingMechanic->MaterialsInventory().Find(material);
    return counts ? counts->ValueOr(level) : 0;
}

// Asks the inventory for helmets, so the code of a piece of another type gives 0. Pieces of
// different rarities are added together.
int CraftedOf(std::string_view code) {
    const std::vector<ItemInstance> helmets = Game().craftingMechanic->GetItemsInventoryByType("Helmet");
    return static_cast<int>(std::ranges::count(helmets, code, &ItemInstance::code));
}

// Keeps the order of the buttons. On the tabs of chances the first text belongs to rarity 1, so
// front() reads "100%" when nothing but the lowest rarity can result.
std::vector<std::string> TabTexts(std::string_view tabs) {
    std::vector<std::string> texts;
    for (const ButtonRef& tab : Element(tabs).As<TabGroupComponent>()->ButtonList()) {
        texts.push_back(tab->GetText());
    }
    return texts;
}

/// What the rows of a list are called, one after the other.
std::string TitlesOf(std::string_view list) {
    // Joining the titles lets one comparison check the rows, their order and their number
    // together.
    const auto rows = Element(list).As<ListComponent>();
    std::vector<std::string> titles;
    for (int index = 0; index < rows->Count(); ++index) {
        titles.push_back(rows->GetRow(index)->Find("TitleText")->GetText());
    }
    return base::Join(titles, ", ");
}

/// The part of the cell whose title reads so.
base::Ref<BaseComponent> CellOf(std::string_view list, std::string_view title, std::string_view part) {
    // Compares titles exactly, takes the first match and looks the part up below that row. A
    // missing title throws with the list's path in the message, because callers go straight on to
    // use the part.
    const auto cells = Element(list).As<ListComponent>();
    for (int index = 0; index < cells->Count(); ++index) {
        const ComponentRef cell = cells->GetRow(index);
        if (cell->Find("ItemTop/TitleText")->GetText() == title) {
            return cell->Find(part);
        }
    }
    throw std::runtime_error(fmt::format("no cell of {} is called {}", list, title));
}

// Holds a sandbox and a player for each test; the Open methods build on one another, each going
// one stage deeper into the forge from where the previous one ends.
class ForgeJourney : public testing::Test {
protected:
    // The edit changes the stored player and not the running game, so the relaunch has to follow
    // for the new stocks and buildings to be loaded.
    ForgeJourney() {
        sandbox.EditPlayer(SMITHY);
        player.Relaunch();
    }

    /// As the forge's function button does.
    void OpenForge() {
        UI().ShowPanel(PaxUINames::WELCOME_PANEL, ControllerParameters::Empty()->AddParameter(
                                                      "BuildingData", Game().buildings->GetBuildingAtSlot(FORGE)));
        // The function buttons belong to the welcome panel, so "Craft" can be tapped once that
        // panel is up and not before.
        player.WaitForScreen(PaxUINames::WELCOME_PANEL);
        player.TapText("Craft");
        player.WaitForScreen(PaxUINames::FORGE_PANEL);
    }

    // Goes through the forge's menu to the pieces of one slot type; `type` is the title shown on
    // the row, such as "Helmet".
    void OpenList(std::string_view type) {
        OpenForge();
        player.TapText("Crafting");
        // The slot types replace the menu's rows inside the same forge panel. Waiting for the
        // screen would return at once, so the wait is for the text of the new row.
        player.WaitUntil([&] { return player.Sees(type); }, "the slot types");
        player.TapText(type);
        player.WaitForScreen(PaxUINames::CRAFTING_LIST_PANEL);
    }

    /// From the forge's menu to the choice of materials for the piece.
    void OpenLottery(std::string_view type, std::string_view piece) {
        // `piece` is the title in the list and not the code of the design tables. Its craft button
        // has to be enabled for the tap to lead on, so the stocks and the hero's level must
        // suffice.
        OpenList(type);
        player.TapNode(&CellOf(CNST_CraftingListPanel::PATH_CELL_LIST, piece, "ItemTop/CraftButton")->GetNode());
        player.WaitForScreen(PaxUINames::CRAFTING_LOTTERY_PANEL);
    }

    // The sandbox is declared first because the player is constructed from it; members are built
    // in this order and destroyed in the reverse one.
    test::Sandbox sandbox;
    test::Player player{sandbox};
};

// Walks down to the list of helmets as a player with a hero of level 1, and compares a piece that
// can be crafted with one that cannot.
TEST_F(ForgeJourney, TheForgeLeadsThroughTheSlotTypesToWhatEachPieceNeeds) {
    OpenForge();
    EXPECT_EQ(TitlesOf(CNST_ForgePanel::PATH_FORGE_LIST), "Crafting, Materials, Crafted Equipment");
    EXPECT_FALSE(Element(CNST_ForgePanel::PATH_TASK_CONTAINER)->IsVisible()) << "nothing is being crafted";
    player.TapText("Crafting");
    // The title and the rows checked next belong to the same panel as before, so the wait is for a
    // row that the first menu lacks.
    player.WaitUntil([&] { return player.Sees("Helmet"); }, "the slot types");
    EXPECT_EQ(player.TextOf(CNST_ForgePanel::PATH_TITLE_TEXT), "Crafting");
    EXPECT_EQ(TitlesOf(CNST_ForgePanel::PATH_FORGE_LIST), "Helmet, Armor, Feet, Weapon, Accessory");
    player.Screenshot("slot_types");

    player.TapText("Helmet");
    player.WaitForScreen(PaxUINames::CRAFTING_LIST_PANEL);
    using List = CNST_CraftingListPanel;
    EXPECT_EQ(player.TextOf(List::PATH_TYPE_HEADING), "Helmet");
    const auto craftable = CellOf(List::PATH_CELL_LIST, "Bronze Helmet", "ItemTop/CraftButton").As<ButtonComponent>();
    const auto tooHigh = CellOf(List::PATH_CELL_LIST, "Coral Crown", "ItemTop/CraftButton").As<ButtonComponent>();
    EXPECT_TRUE(craftable->GetEnabledState());
    EXPECT_FALSE(tooHigh->GetEnabledState()) << "it needs a hero of level 3 and materials of level 2";
    EXPECT_FALSE(CellOf(List::PATH_CELL_LIST, "Coral Crown", "ReqContent")->IsVisible()) << "the folds start closed";

    // Opening the fold brings out the requirement rows. The hero stands at level 1 and the crown
    // asks for 3, hence "1/3".
    player.TapNode(&CellOf(List::PATH_CELL_LIST, "Coral Crown", "RequirementsSpoiler")->GetNode());
    const std::string needs = player.TextOf(List::PATH_CELL_LIST);
    EXPECT_THAT(needs, HasSubstr("Hero level 1/3"));
    // Row 0 of the requirements is the hero's level; the row offers no button for it.
    EXPECT_FALSE(CellOf(List::PATH_CELL_LIST, "Coral Crown", "ReqContent")
                     .As<ListComponent>()
                     ->GetRow(0)
                     ->Find("Action")
                     ->IsVisible());
    player.TapNode(&CellOf(List::PATH_CELL_LIST, "Bronze Helmet", "StatsSpoiler")->GetNode());
    // The tab selected at first is the likeliest rarity: 91.7% for rarity 1 against 8.3% for
    // rarity 2 selects index 0. The two shares add up to 100%, so the other rarities cannot
    // result.
    const auto tabs = CellOf(List::PATH_CELL_LIST, "Bronze Helmet", "VGroup/StatsTabs").As<TabGroupComponent>();
    EXPECT_EQ(tabs->CurrentSelection(), tabs->ButtonList().at(0)) << "one bronze of level 2 among level 1";
    EXPECT_EQ(tabs->ButtonList().at(0)->GetText(), "91.7%");
    EXPECT_EQ(tabs->ButtonList().at(1)->GetText(), "8.3%");
    player.Screenshot("crafting_list");
}

// Crafts one helmet with silver and waits for it, then relaunches with gold to buy the second at
// once. The second part counts on the helmet made in the first.
TEST_F(ForgeJourney, ACraftChosenOnTheLotteryRunsItsTimeAndASecondIsBoughtWithExactlyItsGold) {
    OpenLottery("Helmet", "Bronze Helmet");
    constexpr const char* CHANCES = "Root/Stats/StatsTabs";
    EXPECT_THAT(TabTexts(CHANCES), testing::ElementsAre("91.7%", "8.3%", "0%", "0%", "0%", "0%"))
        << "the best bronze owned, of level 2, is chosen first";
    // Steps the bronze from level 2, chosen at the start, down to level 1. With all materials at
    // level 1 no higher rarity can result, so the first tab turns to 100%.
    player.Tap(fmt::format("{}/ArrowDown/CraftArrowDown", SLOT_OF_BRONZE));
    player.WaitUntil([&] { return TabTexts(CHANCES).front() == "100%"; }, "the chances of bronze of level 1");
    player.Screenshot("lottery");

    player.Tap("Root/BottomBarContainer/CraftBar/NextButton");
    player.WaitForScreen(PaxUINames::CRAFTING_PANEL);
    using Panel = CNST_CraftingPanel;
    EXPECT_EQ(player.TextOf(Panel::PATH_RESOURCE4), "300");
    // Silver and bronze are noted before the craft starts, so that the checks behind the tap
    // measure exactly what it took: 300 silver and one bronze of level 1.
    const double silver = RSS::Cur(RSS::RESOURCE4);
    const int bronze = Owned(BRONZE, 1);
    player.Screenshot("crafting_panel");
    player.Tap(Panel::PATH_BUTTON_UPGRADE);
    // No wait stands between the tap and these checks, so they rely on Tap returning after the
    // craft has been accepted and paid.
    EXPECT_EQ(RSS::Cur(RSS::RESOURCE4), silver - 300);
    EXPECT_EQ(Owned(BRONZE, 1), bronze - 1);
    EXPECT_EQ(Owned(BRONZE, 2), 1) << "the bronze of level 2 was not chosen";
    EXPECT_TRUE(Element(Panel::PATH_TASK_CONTAINER)->IsVisible());
    // The running task takes the place of the craft bar, which keeps a second craft of this piece
    // from being started here.
    EXPECT_FALSE(Element(Panel::PATH_CRAFT_BAR)->IsVisible());
    const auto hudTasks = UI().HUDController()->Find<ListComponent>(CNST_HUD::PATH_HUDROOT_TASKS_SCROLLVIEW_TASKS);
    // The HUD's list can hold rows that are no tasks and tasks without a timer, so both are ruled
    // out before the timer's type is read.
    const auto isCraft = [](const ComponentRef& row) {
        const auto task = row.As<TaskComponent>();
        return task && task->Timer() && task->Timer()->timerType() == TimerType::craft;
    };
    // Other tasks may stand in the HUD's list too, so the craft is accepted in whichever row it
    // appears.
    bool inHud = false;
    for (int index = 0; index < hudTasks->Count(); ++index) {
        inHud = inHud || isCraft(hudTasks->GetRow(index));
    }
    EXPECT_TRUE(inHud) << "the HUD lists the craft";
    player.Screenshot("crafting");

    // While the craft runs the way back skips the choice of its materials, and the forge's screens show it.
    player.PressBack();
    player.WaitForScreen(PaxUINames::CRAFTING_LIST_PANEL);
    EXPECT_TRUE(Element(CNST_CraftingListPanel::PATH_TASK_CONTAINER)->IsVisible());
    player.Screenshot("crafting_list_while_crafting");
    // The list still leads to the choice of materials during the craft. The panel behind it is
    // where the running craft shows, by its missing craft bar.
    player.TapNode(&CellOf(CNST_CraftingListPanel::PATH_CELL_LIST, "Bronze Helmet", "ItemTop/CraftButton")->GetNode());
    player.WaitForScreen(PaxUINames::CRAFTING_LOTTERY_PANEL);
    player.Tap("Root/BottomBarContainer/CraftBar/NextButton");
    player.WaitForScreen(PaxUINames::CRAFTING_PANEL);
    EXPECT_FALSE(Element(Panel::PATH_CRAFT_BAR)->IsVisible()) << "the same piece is being crafted";

    player.LetTimePass(30s);
    // Nothing is tapped after the 30 seconds: the end of the craft itself brings the player back
    // to the forge, with its first menu and not the slot types.
    player.WaitForScreen(PaxUINames::FORGE_PANEL);
    EXPECT_EQ(TitlesOf(CNST_ForgePanel::PATH_FORGE_LIST), "Crafting, Materials, Crafted Equipment");
    // The manager's inventory is checked first and the cells of the list after it, so a failure
    // tells whether the piece or its display is missing.
    EXPECT_EQ(CraftedOf(BRONZE_HELMET), 1);
    player.TapText("Crafted Equipment");
    player.WaitForScreen(PaxUINames::EQUIPMENTS_PANEL);
    EXPECT_EQ(CellsShowing(BRONZE_HELMET), 1);

    // The base duration is priced, and the stocks cover the cost.
    const int price = HCCalc::_(Design().heroItemsData->heroItems.at(BRONZE_HELMET)->construction_time);
    // Gives exactly the price in gold, so a cost higher by one would disable the button. The
    // doubled braces are fmt's way of writing single ones. The edit leaves the rest of the stored
    // player in place, so the first helmet is still there.
    sandbox.EditPlayer(fmt::format(R"({{"resources": {{"hard_currency": {}}}}})", price));
    player.Relaunch();
    OpenLottery("Helmet", "Bronze Helmet");
    player.Tap("Root/BottomBarContainer/CraftBar/NextButton");
    player.WaitForScreen(PaxUINames::CRAFTING_PANEL);
    EXPECT_EQ(player.TextOf(Panel::PATH_HARD_CURRENCY), std::to_string(price));
    // An assertion and not an expectation, because the purchase below makes no sense with the
    // button disabled.
    ASSERT_TRUE(Element(Panel::PATH_BUTTON_INSTANT).As<ButtonComponent>()->GetEnabledState())
        << "exactly the price is enough";
    // Created after the first craft has ended, since the count of 1 is meant for the bought helmet
    // alone.
    test::Banners banners;
    player.Tap(Panel::PATH_BUTTON_INSTANT);
    // Spending gold asks for a confirmation; the right button goes ahead with the purchase.
    player.Tap(CNST_ConfirmationPopup::PATH_BUTTON_RIGHT);
    player.WaitForScreen(PaxUINames::FORGE_PANEL);
    player.Screenshot("crafted_at_once");
    EXPECT_EQ(banners.Count("Crafting Complete"), 1) << testing::PrintToString(banners.shown);
    // One helmet came from the timed craft and one from the purchase.
    EXPECT_EQ(CraftedOf(BRONZE_HELMET), 2);
    // The gold was set to the price, so a remainder of 0 means that the price shown is the one
    // that was charged.
    EXPECT_EQ(RSS::CurHC(), 0);
    // A bought craft must leave no timer running, or the forge would go on showing a craft in
    // progress.
    EXPECT_FALSE(Game().timers->HasTimerTypeOf(TimerOwner::my_user, TimerType::craft));
}

// Follows one choice of rarity through the popup, the crafting panel and back, then has the server
// refuse the craft.
TEST_F(ForgeJourney, ARarityPickedInThePopupIsTheOneThatGoesOnAndARefusedCraftFreesTheButtons) {
    OpenLottery("Helmet", "Bronze Helmet");
    player.Tap(fmt::format("{}/ArrowDown/CraftArrowDown", SLOT_OF_BRONZE));
    player.WaitUntil([&] { return TabTexts("Root/Stats/StatsTabs").front() == "100%"; }, "bronze of level 1");
    // Opens the bronze's details and from there its popup, checking on the way which level the
    // slot stands at. An ASSERT that fails inside the lambda ends the lambda, not the test.
    const auto openInfo = [&](std::string_view level) {
        player.Tap(fmt::format("{}/Scrollview", SLOT_OF_BRONZE));
        ASSERT_TRUE(Element("Root/HoverPopup/HoverItem")->IsVisible());
        EXPECT_EQ(player.TextOf("Root/HoverPopup/HoverItem/IngredientLevel"), level);
        player.Screenshot("lottery_frame");
        player.Tap("Root/HoverPopup/HoverItem/InfoButton");
        player.WaitForScreen(PaxUINames::CRAFT_POPUP);
    };
    // Closed without a choice, the popup leaves the best rarity chosen, and the slot and the chances say so.
    openInfo("Lv.: 1");
    // The slot stood at level 1 before the popup opened. Cancelling puts it back to the best
    // bronze owned, level 2, and the chances return to 91.7% and 8.3%.
    player.Tap(CNST_CraftPopup::PATH_CANCEL_BUTTON);
    EXPECT_THAT(TabTexts("Root/Stats/StatsTabs"), testing::ElementsAre("91.7%", "8.3%", "0%", "0%", "0%", "0%"));
    // The slot counts from the best rarity owned downwards: index 0 is the bronze of level 2,
    // index 1 the bronze of level 1.
    EXPECT_EQ(Element(fmt::format("{}/Scrollview", SLOT_OF_BRONZE)).As<ScrollListComponent>()->GetNextIndex(0), 0);

    openInfo("Lv.: 2");
    EXPECT_EQ(player.TextOf(CNST_CraftPopup::PATH_USE_BUTTON), "Use");
    player.Screenshot("material_info");
    // Row 0 of the popup's list is level 1, the rarity that the slot does not choose by itself, so
    // a choice that got lost would show in the chances.
    player.TapNode(&Popped(CNST_CraftPopup::PATH_LEVEL_LIST).As<ListComponent>()->GetRow(0)->GetNode());
    player.Tap(CNST_CraftPopup::PATH_USE_BUTTON);
    EXPECT_FALSE(player.IsOpen(PaxUINames::CRAFT_POPUP));
    EXPECT_EQ(TabTexts("Root/Stats/StatsTabs").front(), "100%") << "the rarity picked";

    player.Tap("Root/BottomBarContainer/CraftBar/NextButton");
    player.WaitForScreen(PaxUINames::CRAFTING_PANEL);
    // The set maps a material's code to the rarity chosen, not to an amount; 1 means bronze of
    // level 1.
    EXPECT_EQ(BaseController::GetModel<CraftingModel>()->materialsSet.at(BRONZE), 1) << "the set shown goes on";
    player.PressBack();
    // With no craft running, the way back leads to the choice of materials; during a craft it goes
    // to the list of pieces instead.
    player.WaitForScreen(PaxUINames::CRAFTING_LOTTERY_PANEL);
    // Gives the slots a second to settle, so that a late return to the best rarity would be caught
    // by the checks below.
    player.Wait(1s);
    EXPECT_EQ(TabTexts("Root/Stats/StatsTabs").front(), "100%") << "the choice is restored";
    player.Screenshot("lottery_restored");
    EXPECT_EQ(Element(fmt::format("{}/Scrollview", SLOT_OF_BRONZE)).As<ScrollListComponent>()->GetNextIndex(0), 1);
    player.Tap("Root/BottomBarContainer/CraftBar/NextButton");
    player.WaitForScreen(PaxUINames::CRAFTING_PANEL);
    // The craft's request is answered with a 400. The button has to become usable again and the
    // five bronzes of level 1 must still be there, for a refused craft costs nothing.
    sandbox.Force({.path = "/crafting/craft", .code = 400});
    player.Tap(CNST_CraftingPanel::PATH_BUTTON_UPGRADE);
    EXPECT_TRUE(Element(CNST_CraftingPanel::PATH_BUTTON_UPGRADE).As<ButtonComponent>()->GetEnabledState());
    EXPECT_FALSE(Element(CNST_CraftingPanel::PATH_BUTTON_INSTANT).As<ButtonComponent>()->GetEnabledState())
        << "no gold";
    EXPECT_EQ(Owned(BRONZE, 1), 5);

    // A set with a material owned at no rarity cannot be crafted.
    UI().ShowPanel(
        PaxUINames::CRAFTING_PANEL,
        ControllerParameters::Empty()
            ->AddParameter("Item", Design().heroItemsData->heroItems.at(BRONZE_HELMET))
            ->AddParameter("MaterialsSet",
                           base::OrderedMap<std::string, int>{
                               {"MAT_BRONZE", 1}, {"MAT_CYPRESS", 0}, {"MAT_LEATHER", 1}, {"MAT_LINEN", 1}}));
    // The crafting panel is already the current screen, so waiting for its name would prove
    // nothing; the hidden bar shows that the new set has arrived. Cypress at rarity 0 is the
    // material owned at no rarity.
    player.WaitUntil([&] { return !Element(CNST_CraftingPanel::PATH_BOTTOM_BAR_CONTAINER)->IsVisible(); },
                     "the craft bar hidden");
    const auto tabs = Element(CNST_CraftingPanel::PATH_STATS_TABS).As<TabGroupComponent>();
    // No rarity is likelier than another here, and a tie selects the last tab. With unequal
    // chances the likeliest one is selected.
    EXPECT_EQ(tabs->CurrentSelection(), tabs->ButtonList().back()) << "of equal chances the highest rarity";
}

// Covers two gaps in the data: a player without a leading hero, and a modifier whose name the stat
// tables do not know.
TEST_F(ForgeJourney, WithoutALeaderOrWithAStatThatTheTablesLackThePiecesStillShow) {
    // The key "odd" becomes the instance id of the piece, by which GetItem finds it further down.
    sandbox.EditPlayer(R"({"leader": "", "leader_preset": "",
        "gear": {"odd": {"code": "GEAR_BRONZE_HELMET", "rarity": 1}}})");
    player.Relaunch();
    OpenList("Helmet");
    const auto craft = CellOf(CNST_CraftingListPanel::PATH_CELL_LIST, "Bronze Helmet", "ItemTop/CraftButton");
    EXPECT_FALSE(craft.As<ButtonComponent>()->GetEnabledState()) << "no hero of level 1 leads";
    const auto requirements = CellOf(CNST_CraftingListPanel::PATH_CELL_LIST, "Bronze Helmet", "ReqContent");
    // Without a leader the hero's level counts as 0, so even a piece that asks for level 1 stays
    // out of reach.
    EXPECT_EQ(requirements.As<ListComponent>()->GetRow(0)->Find("Name")->GetText(), "Hero level 0/1");

    // This refers to the design data that the game itself reads, so the added modifier reaches the
    // panel without a relaunch. It is taken out again once the panel has drawn its table, to keep
    // it from the tests that follow.
    const base::Ref<HeroItemLevel> level = Design().heroItemsData->heroItems.at(BRONZE_HELMET)->levels.front();
    level->modifiers["NO_SUCH_STAT"] = 0.05F;
    UI().ShowNextPanel(PaxUINames::CRAFTED_EQUIPMENT_PANEL,
                       ControllerParameters::Empty()->AddParameter("item", *Game().craftingMechanic->GetItem("odd")));
    player.WaitForScreen(PaxUINames::CRAFTED_EQUIPMENT_PANEL);
    level->modifiers.erase("NO_SUCH_STAT");
    // A stat without an entry in the tables is shown by its bare code.
    EXPECT_THAT(player.TextOf(CNST_CraftedEquipmentPanel::PATH_TABLE_LIST), HasSubstr("NO_SUCH_STAT"));
}

/// The materials panel's cell of a material at one rarity; null when none shows it.
base::Ref<BaseComponent> MaterialCell(const std::string& code, int rarity) {
    // Code and rarity both have to match, because one material fills a separate cell for each
    // rarity. The search runs over the screen as it is now, so a cell found before a merge should
    // be looked up again after it.
    const auto rows = Element(CNST_IngredientsPanel::PATH_MATERIAL_ROWS).As<ListComponent>();
    for (int index = 0; index < rows->Count(); ++index) {
        for (const ComponentRef& cell : rows->GetRow(index)->GetChildren()) {
            if (cell->IsVisible() && cell->HasParameter(BaseController::PARAMETER_NAME_OBJECT_1)) {
                const auto pair =
                    cell->GetCustomParameter<CraftingCodeRarityPair>(BaseController::PARAMETER_NAME_OBJECT_1);
                if (pair.code == code && pair.rarity == rarity) {
                    return cell;
                }
            }
        }
    }
    return nullptr;
}

// Covers the materials panel and then the crafted equipment: pearls are merged until too few are
// left, and a spare helmet is broken up.
TEST_F(ForgeJourney, MaterialsMergeUntilNoMergeIsLeftAndABrokenPieceLeavesTheLists) {
    sandbox.EditPlayer(R"({"materials": {"MAT_PEARL": {"1": 9}},
        "gear": {"spare": {"code": "GEAR_BRONZE_HELMET", "rarity": 2}}})");
    player.Relaunch();
    OpenForge();
    player.TapText("Materials");
    player.WaitForScreen(PaxUINames::INGREDIENTS_PANEL);
    // Looked at from here, the popup has nothing to pick.
    player.TapNode(&MaterialCell("MAT_PEARL", 1)->GetNode());
    player.Screenshot("material_frame");
    player.Tap(CNST_IngredientsPanel::PATH_INFO_BUTTON);
    player.WaitForScreen(PaxUINames::CRAFT_POPUP);
    // The same popup serves several ends. Opened from the choice of materials its button reads
    // "Use"; opened from the materials panel's details it reads "OK" and closes the popup.
    EXPECT_EQ(player.TextOf(CNST_CraftPopup::PATH_USE_BUTTON), "OK");
    player.Tap(CNST_CraftPopup::PATH_USE_BUTTON);
    EXPECT_FALSE(player.IsOpen(PaxUINames::CRAFT_POPUP));

    player.TapNode(&MaterialCell("MAT_PEARL", 1)->GetNode());
    player.Tap(CNST_IngredientsPanel::PATH_MERGE_BUTTON);
    player.WaitForScreen(PaxUINames::CRAFT_POPUP);
    using Popup = CNST_CraftPopup;
    // Looks the button up again at each call, so the loop reads its present state and not one from
    // before the last merge.
    const auto merge = [&] { return Popped(Popup::PATH_USE_BUTTON).As<ButtonComponent>(); };
    int merges = 0;
    // Four pearls make one of the next level: 9 become 5 and then 1, with 2 of level 2 gained. The
    // limit of 5 ends the loop if the button stays enabled, and the count then fails.
    while (merge()->GetEnabledState() && merges < 5) {
        player.Tap(Popup::PATH_USE_BUTTON);
        ++merges;
    }
    EXPECT_EQ(merges, 2) << "nine of level 1 make two of level 2 and leave one";
    player.Screenshot("merged");
    EXPECT_FALSE(Popped(Popup::PATH_SPINNER).As<SpinnerComponent>()->IsPlayingAnimation());
    EXPECT_FALSE(merge()->GetEnabledState());
    EXPECT_FALSE(Popped(Popup::PATH_FRAME)->IsVisible()) << "no rarity has four to merge";
    // The counts are taken from the stored player, so the popup is compared with what the server
    // holds after the merges.
    const base::json::Value server = sandbox.StoredPlayer()["materials"]["MAT_PEARL"];
    const auto levels = Popped(Popup::PATH_LEVEL_LIST).As<ListComponent>();
    for (int level = 1; level <= 6; ++level) {
        // The stored player may have no entry for a level, which stands for 0. Levels count from 1
        // and rows from 0, hence the level - 1 below.
        const base::json::Value* count = server.Find(std::to_string(level));
        EXPECT_EQ(levels->GetRow(level - 1)->Find("IngredientLabel")->GetText(),
                  std::to_string(count ? count->AsInt64() : 0))
            << level;
    }
    player.Tap(Popup::PATH_CANCEL_BUTTON);
    // Asserted first because the cell is used directly on the next line and would be null if the
    // panel had not taken up the merge.
    ASSERT_TRUE(MaterialCell("MAT_PEARL", 2));
    EXPECT_EQ(MaterialCell("MAT_PEARL", 2)->Find("IngredientLabel/Text")->GetText(), "2");
    EXPECT_EQ(MaterialCell("MAT_PEARL", 1)->Find("IngredientLabel/Text")->GetText(), "1");
    player.Screenshot("materials");

    player.PressBack();
    player.WaitForScreen(PaxUINames::FORGE_PANEL);
    player.TapText("Crafted Equipment");
    player.WaitForScreen(PaxUINames::EQUIPMENTS_PANEL);
    // Finds the piece by its instance id, which names this one helmet. Each call reads the list
    // anew, so the same lambda serves before and after the piece is broken.
    const auto spareCell = [] {
        const auto cells = CraftedCells();
        const auto found =
            std::ranges::find(cells, std::string("spare"), [](const auto& cell) { return cell.second.instance_id; });
        return found == cells.end() ? nullptr : found->first;
    };
    ASSERT_TRUE(spareCell());
    player.TapNode(&spareCell()->GetNode());
    player.WaitForScreen(PaxUINames::CRAFTED_EQUIPMENT_PANEL);
    // The level in the title is the rarity given to the spare piece above, 2.
    EXPECT_EQ(player.TextOf(CNST_CraftedEquipmentPanel::PATH_TITLE_TEXT), "Bronze Helmet Lv. 2");
    EXPECT_THAT(player.TextOf(CNST_CraftedEquipmentPanel::PATH_TABLE_LIST), HasSubstr("+2 %"));
    player.Screenshot("crafted_equipment");
    player.Tap(CNST_CraftedEquipmentPanel::PATH_BREAK_BUTTON);
    // Breaking a piece asks first, and the right button agrees. The panel of the broken piece then
    // gives way to the list by itself.
    player.Tap(CNST_ChoicePopUp::PATH_BUTTON_RIGHT);
    player.WaitForScreen(PaxUINames::EQUIPMENTS_PANEL);
    EXPECT_FALSE(spareCell()) << "the list no longer shows it";
    EXPECT_FALSE(Game().craftingMechanic->GetItem("spare"));
    EXPECT_EQ(CraftedOf(BRONZE_HELMET), 0);
    const base::json::Value stored = sandbox.StoredPlayer();
    // The materials gained by breaking are not written down here; instead the game's count for
    // each stored material and level has to equal the server's. The levels are text keys in the
    // JSON, hence the stoi.
    for (const auto& [code, counts] : stored.At("materials").AsObject()) {
        for (const auto& [level, count] : counts.AsObject()) {
            EXPECT_EQ(Owned(code, std::stoi(level)), count.AsInt64()) << code << " " << level;
        }
    }
}

// Fills the materials panel so that the pearls come to lie low on it, then checks that the details
// stay inside the visible part of the list.
TEST_F(ForgeJourney, TheDetailsOfAMaterialNearTheBottomOpenWhereTheyCanBeSeenWhole) {
    std::vector<std::string> materials;
    for (const char* code : {"MAT_BRONZE", "MAT_CYPRESS", "MAT_LEATHER", "MAT_LINEN", "MAT_OBSIDIAN", "MAT_PEARL"}) {
        // One of each of six levels for six materials gives 36 kinds to show, with the pearls
        // listed last.
        materials.push_back(fmt::format(R"("{}": {{"1": 1, "2": 1, "3": 1, "4": 1, "5": 1, "6": 1}})", code));
    }
    sandbox.EditPlayer(fmt::format(R"({{"materials": {{{}}}}})", base::Join(materials, ", ")));
    player.Relaunch();
    OpenForge();
    player.TapText("Materials");
    player.WaitForScreen(PaxUINames::INGREDIENTS_PANEL);
    player.TapNode(&MaterialCell("MAT_PEARL", 1)->GetNode());
    player.WaitUntil([] { return Element(CNST_IngredientsPanel::PATH_HOVER_ITEM)->IsVisible(); }, "the details");
    // The three rectangles are in screen pixels with y growing upwards, so Min().y is a lower edge
    // and Max().y an upper one. One pixel of slack allows for rounding.
    const engine::Rect view = Element(CNST_IngredientsPanel::PATH_SCROLLVIEW)->GetRect().ScreenRect();
    const engine::Rect details = Element(CNST_IngredientsPanel::PATH_HOVER_ITEM)->GetRect().ScreenRect();
    const engine::Rect cell = MaterialCell("MAT_PEARL", 1)->GetRect().ScreenRect();
    EXPECT_GE(details.Min().y, view.Min().y - 1);
    EXPECT_LE(details.Max().y, view.Max().y + 1);
    EXPECT_NEAR(details.Center().x, cell.Center().x, 1) << "over the cell";
    player.Screenshot("material_frame_at_the_bottom");
}

}  // namespace
}  // namespace tidecrown
