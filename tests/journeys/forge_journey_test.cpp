#include <gmock/gmock.h>

#include "base/text.h"
#include "city/buildings/buildings_manager.h"
#include "core/game_manager.h"
#include "economy/crafting/crafting_manager.h"
#include "layouts/CraftingListPanel.h"
#include "layouts/ForgePanel.h"
#include "support/player.h"
#include "ui/screens/base_controller.h"
#include "ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

constexpr int FORGE = 3;

/// A forge of level 1, silver for a few crafts and no gold; the materials are a new player's, at level 1.
constexpr const char* SMITHY = R"({"resources": {"Resource4": 1000, "hard_currency": 0},
    "buildings": [{"slot": 0, "code": "BLDTOWNHALL", "level": 3}, {"slot": 3, "code": "BLDFORGE", "level": 1}]})";

base::Ref<BaseComponent> Element(std::string_view path) {
    return UI().CurrentController()->Find(path);
}

/// What the rows of a list are called, one after the other.
std::string TitlesOf(std::string_view list) {
    const auto rows = Element(list).As<ListComponent>();
    std::vector<std::string> titles;
    for (int index = 0; index < rows->Count(); ++index) {
        titles.push_back(rows->GetRow(index)->Find("TitleText")->GetText());
    }
    return base::Join(titles, ", ");
}

/// The part of the cell whose title reads so.
base::Ref<BaseComponent> CellOf(std::string_view list, std::string_view title, std::string_view part) {
    const auto cells = Element(list).As<ListComponent>();
    for (int index = 0; index < cells->Count(); ++index) {
        const ComponentRef cell = cells->GetRow(index);
        if (cell->Find("ItemTop/TitleText")->GetText() == title) {
            return cell->Find(part);
        }
    }
    throw std::runtime_error(fmt::format("no cell of {} is called {}", list, title));
}

class ForgeJourney : public testing::Test {
protected:
    ForgeJourney() {
        sandbox.EditPlayer(SMITHY);
        player.Relaunch();
    }

    /// As the forge's function button does.
    void OpenForge() {
        UI().ShowPanel(PaxUINames::WELCOME_PANEL, ControllerParameters::Empty()->AddParameter(
                                                      "BuildingData", Game().buildings->GetBuildingAtSlot(FORGE)));
        player.WaitForScreen(PaxUINames::WELCOME_PANEL);
        player.TapText("Craft");
        player.WaitForScreen(PaxUINames::FORGE_PANEL);
    }

    void OpenList(std::string_view type) {
        OpenForge();
        player.TapText("Crafting");
        player.WaitUntil([&] { return player.Sees(type); }, "the slot types");
        player.TapText(type);
        player.WaitForScreen(PaxUINames::CRAFTING_LIST_PANEL);
    }

    test::Sandbox sandbox;
    test::Player player{sandbox};
};

TEST_F(ForgeJourney, TheForgeLeadsThroughTheSlotTypesToWhatEachPieceNeeds) {
    OpenForge();
    EXPECT_EQ(TitlesOf(CNST_ForgePanel::PATH_FORGE_LIST), "Crafting, Materials, Crafted Equipment");
    EXPECT_FALSE(Element(CNST_ForgePanel::PATH_TASK_CONTAINER)->IsVisible()) << "nothing is being crafted";
    player.TapText("Crafting");
    player.WaitUntil([&] { return player.Sees("Helmet"); }, "the slot types");
    EXPECT_EQ(player.TextOf(CNST_ForgePanel::PATH_TITLE_TEXT), "Crafting");
    EXPECT_EQ(TitlesOf(CNST_ForgePanel::PATH_FORGE_LIST), "Helmet, Armor, Feet, Weapon, Accessory");

    player.TapText("Helmet");
    player.WaitForScreen(PaxUINames::CRAFTING_LIST_PANEL);
    using List = CNST_CraftingListPanel;
    EXPECT_EQ(player.TextOf(List::PATH_TYPE_HEADING), "Helmet");
    const auto craftable = CellOf(List::PATH_CELL_LIST, "Bronze Helmet", "ItemTop/CraftButton").As<ButtonComponent>();
    const auto tooHigh = CellOf(List::PATH_CELL_LIST, "Coral Crown", "ItemTop/CraftButton").As<ButtonComponent>();
    EXPECT_TRUE(craftable->GetEnabledState());
    EXPECT_FALSE(tooHigh->GetEnabledState()) << "it needs a hero of level 3 and materials of level 2";
    EXPECT_FALSE(CellOf(List::PATH_CELL_LIST, "Coral Crown", "ReqContent")->IsVisible()) << "the folds start closed";

    player.TapNode(&CellOf(List::PATH_CELL_LIST, "Coral Crown", "RequirementsSpoiler")->GetNode());
    const std::string needs = player.TextOf(List::PATH_CELL_LIST);
    EXPECT_THAT(needs, HasSubstr("Hero level 1/3"));
    EXPECT_FALSE(CellOf(List::PATH_CELL_LIST, "Coral Crown", "ReqContent")
                     .As<ListComponent>()
                     ->GetRow(0)
                     ->Find("Action")
                     ->IsVisible());
    player.TapNode(&CellOf(List::PATH_CELL_LIST, "Bronze Helmet", "StatsSpoiler")->GetNode());
    const auto tabs = CellOf(List::PATH_CELL_LIST, "Bronze Helmet", "VGroup/StatsTabs").As<TabGroupComponent>();
    EXPECT_EQ(tabs->CurrentSelection(), tabs->ButtonList().at(0)) << "level 1 materials make level 1 likeliest";
    EXPECT_EQ(tabs->ButtonList().at(0)->GetText(), "100%");
    EXPECT_EQ(tabs->ButtonList().at(1)->GetText(), "0%");
    player.Screenshot("crafting_list");
}

}  // namespace
}  // namespace tidecrown
