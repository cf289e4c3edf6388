#include <gmock/gmock.h>

#include "core/game_manager.h"
#include "designdata/design_data_manager.h"
#include "designdata/tables/heroes_data.h"
#include "designdata/tables/icons_data.h"
#include "economy/heroes/hero_preset.h"
#include "economy/heroes/heroes_manager.h"
#include "economy/troops/march_data.h"
#include "engine/canvas/image.h"
#include "kingdom/kingdom_manager.h"
#include "kingdom/marches/kingdom_marches_controller.h"
#include "layouts/HUD.h"
#include "layouts/HallOfHeroes.h"
#include "layouts/MessagePopUp.h"
#include "network/messages/timer_extra_data.h"
#include "support/player.h"
#include "ui/screens/base_controller.h"
#include "ui/widgets.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;

constexpr const char* HECTOR = "PRESET_Hector_1";
constexpr const char* ARTEMIS = "PRESET_Artemis_1";

/// Hector leads; Artemis has a preset of her own and Perseus could support either.
constexpr const char* THREE_HEROES = R"({"heroes": {
    "Artemis": {"level": 2, "presets": {"PRESET_Artemis_1": {}}},
    "Perseus": {"level": 1, "presets": {"PRESET_Perseus_1": {}}}}})";

base::Ref<engine::Sprite> SpriteOf(const base::Ref<BaseComponent>& element) {
    return element->FindComponent<engine::Image>()->GetSprite();
}

base::Ref<engine::Sprite> PortraitOf(std::string_view heroId) {
    return Sprites::GetSprite(Design().heroesData->GetHeroData(heroId)->GetIcon()->Path());
}

class HeroesJourney : public testing::Test {
protected:
    void StartWith(std::string_view patch) {
        sandbox.EditPlayer(patch);
        player.Relaunch();
    }

    static base::Ref<ListComponent> Rows() {
        return UI().CurrentController()->Find<ListComponent>(CNST_HallOfHeroes::PATH_CELL_LIST);
    }
    static base::Ref<BaseComponent> Row(int index) { return Rows()->GetRow(index); }
    static base::Ref<ButtonComponent> SetLeaderButton(int index) {
        return Row(index)->Find<ButtonComponent>("ButtonBar/SetLeaderButton");
    }

    void OpenTheHall() {
        player.Tap(CNST_HUD::PATH_PLAYER_IMAGE);
        player.WaitForScreen(PaxUINames::HALL_OF_HEROES);
    }

    /// The figure stands on the background, which holds nothing else.
    static std::string FigureOf() {
        const auto& figures = UI().CurrentController()->Find(CNST_HallOfHeroes::PATH_HERO_BACKGROUND)->GetNode();
        std::string names;
        for (const auto& figure : figures.Children()) {
            names += figure->Name() + " ";
        }
        return names;
    }

    test::Sandbox sandbox;
    test::Player player{sandbox};
};

TEST_F(HeroesJourney, AnotherPresetLeadsFromTheHallAndStillDoesAfterARelaunch) {
    StartWith(THREE_HEROES);
    OpenTheHall();
    ASSERT_EQ(Rows()->Count(), 3);
    EXPECT_EQ(Row(0)->GetNode().Name(), HECTOR);
    EXPECT_TRUE(Row(0)->Find<SpoilerComponent>("SpoilerHero")->IsShown());
    EXPECT_FALSE(Row(1)->Find<SpoilerComponent>("SpoilerHero")->IsShown());
    EXPECT_FALSE(SetLeaderButton(0)->IsVisible());
    EXPECT_TRUE(Row(0)->Find("ButtonBar/LeaderText")->IsVisible());
    EXPECT_THAT(FigureOf(), testing::HasSubstr("Hector"));

    // The server refuses while the leader is at sea; the button works again afterwards.
    sandbox.Force({.path = "/heroes/set_city_leader", .code = 10006});
    player.TapNode(&SetLeaderButton(1)->GetNode());
    player.WaitForText("Wait until the leader is home");
    player.Tap(CNST_MessagePopUp::PATH_MAIN_BUTTON);
    EXPECT_EQ(Game().heroes->activePreset->presetId, HECTOR);
    EXPECT_TRUE(SetLeaderButton(1)->GetEnabledState());

    player.TapNode(&SetLeaderButton(1)->GetNode());
    EXPECT_EQ(Game().heroes->activePreset->presetId, ARTEMIS);
    EXPECT_EQ(Row(0)->GetNode().Name(), ARTEMIS) << "the new leader's row comes first";
    EXPECT_TRUE(Row(0)->Find<SpoilerComponent>("SpoilerHero")->IsShown());
    EXPECT_FALSE(Row(1)->Find<SpoilerComponent>("SpoilerHero")->IsShown());
    EXPECT_TRUE(SetLeaderButton(1)->IsVisible()) << "the old leader can lead again";
    EXPECT_FALSE(SetLeaderButton(0)->IsVisible());
    EXPECT_THAT(FigureOf(), testing::HasSubstr("Artemis"));
    EXPECT_EQ(SpriteOf(UI().HUDController()->Find(CNST_HUD::PATH_PLAYER_IMAGE)), PortraitOf("Artemis"));

    player.Relaunch();
    EXPECT_EQ(Game().heroes->activePreset->presetId, ARTEMIS);
    EXPECT_EQ(SpriteOf(UI().HUDController()->Find(CNST_HUD::PATH_PLAYER_IMAGE)), PortraitOf("Artemis"));
    OpenTheHall();
    EXPECT_EQ(Row(0)->GetNode().Name(), ARTEMIS);
}

TEST_F(HeroesJourney, WhileTheLeaderIsAtSeaNoOtherPresetCanLead) {
    StartWith(R"({"heroes": {"Hector": {"march_id": "away", "march_type": "attack"},
        "Artemis": {"level": 2, "presets": {"PRESET_Artemis_1": {}}}}})");
    EXPECT_FALSE(Game().heroes->IsHeroInCity());
    OpenTheHall();
    ASSERT_EQ(Rows()->Count(), 2);
    EXPECT_TRUE(SetLeaderButton(1)->IsVisible());
    EXPECT_FALSE(SetLeaderButton(1)->GetEnabledState());

    // A march that ends brings the leader home, and the buttons follow.
    Game().heroes->HeroReturned();
    Game().kingdom->MarchController->marchCompletedEvent.Raise(
        base::Make<MarchData>(MarchBaseData{}, "elsewhere", true, MarchType::ATTACK));
    EXPECT_TRUE(SetLeaderButton(1)->GetEnabledState());
}

}  // namespace
}  // namespace tidecrown
