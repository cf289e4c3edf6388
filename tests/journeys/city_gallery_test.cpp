#include <fmt/format.h>
#include <fmt/ranges.h>

#include "city/camera/village_camera.h"
#include "engine/loop/loop.h"
#include "support/player.h"
#include "support/ui_stage.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;

constexpr int MOST_DRAW_CALLS = 60;
constexpr float WIDEST_ZOOM = 180;

/// By slot. Those with a star have one level only.
constexpr std::string_view FULL_CITY[] = {"TOWNHALL",
                                          "WALL",
                                          "ACADEMY",
                                          "FORGE",
                                          "STOREHOUSE",
                                          "MARKETPLACE",
                                          "GYMNOS*",
                                          "EMBASSY",
                                          "HALLOFWAR",
                                          "LIGHTHOUSE*",
                                          "BLACKMARKETSHIP",
                                          "GIFTSHIP*",
                                          "ITEMSHOP*",
                                          "EVENTSBUILDING*",
                                          "HOURLYGIFT*",
                                          "BARRACKS",
                                          "VILLA",
                                          "HOSPITAL",
                                          "VILLA",
                                          "VILLA",
                                          "BARRACKS",
                                          "HOSPITAL",
                                          "VILLA",
                                          "LOGGINGCAMP",
                                          "MINE",
                                          "FARM",
                                          "FARM",
                                          "MINE",
                                          "LOGGINGCAMP",
                                          "FARM",
                                          "FARM",
                                          "MINE",
                                          "LOGGINGCAMP",
                                          "FARM",
                                          "FARM"};

std::string CityOfLevel(int level) {
    std::vector<std::string> buildings;
    for (const std::string_view entry : FULL_CITY) {
        buildings.push_back(fmt::format(R"({{"slot": {}, "code": "BLD{}", "level": {}}})", buildings.size(),
                                        entry.substr(0, entry.find('*')), entry.ends_with('*') ? 1 : level));
    }
    return fmt::format(R"({{"buildings": [{}]}})", fmt::join(buildings, ","));
}

class CityGallery : public testing::Test {
protected:
    void Show(std::string_view name) {
        player.Wait(1s);
        EXPECT_LE(engine::Loop::Current().MeasureDrawing().drawCalls, MOST_DRAW_CALLS) << name;
        if (!test::GalleryFolder().empty()) {
            engine::Loop::Current().SaveScreenshot(test::GalleryFolder() / fmt::format("City_{}.png", name));
        }
    }

    test::Sandbox sandbox;
    test::Player player{sandbox, {.drawn = !test::GalleryFolder().empty()}};
};

TEST_F(CityGallery, ANewPlayersCity) {
    Show("new");
}

TEST_F(CityGallery, AFullCityInEachRangeOfLevels) {
    for (const int level : {3, 8, 15}) {
        sandbox.EditPlayer(CityOfLevel(level));
        player.Relaunch();
        Show(fmt::format("level_{}", level));
    }
    VillageCamera::Instance()->SetZoom(WIDEST_ZOOM);
    Show("island");
}

}  // namespace
}  // namespace tidecrown
