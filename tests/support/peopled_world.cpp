/*
 * Fills the sea map of a running game with ports, raiders, gathering spots and marches, without a
 * server. Positions come from SeaNear, which searches from the player's port, and map elements are
 * completed before they are added to the map. Marches come in two forms: AddMarch builds the march
 * and its ship directly and keeps the timer here, while AddVoyage submits just a timer to the
 * game's manager. Crowd combines these into a large, repeatable scene.
 */
#include "support/peopled_world.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/tiles/npc_data.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/timer_extra_data.h"
#include "view/kingdom/kingdom_scene.h"
#include "view/kingdom/kingdom_visual_objects.h"
#include "view/kingdom/march/march_visual_info.h"

namespace test {
namespace {

using namespace tidecrown;

// Tiles are numbered row by row, so going one row down adds this much to an index.
constexpr int ROW = 512;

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

KingdomMapController& Map() {
    return *Game().kingdom->MapController;
}

// Needs the kingdom scene, so AddMarch cannot be used with the model alone.
KingdomVisualObjects& Views() {
    return *Game().kingdomScene->VisualObjects;
}

}  // namespace

std::string FullCity(int level) {
    std::vector<std::string> buildings;
    for (const std::string_view entry : FULL_CITY) {
        // The slot is the number of buildings written so far, which makes the order of FULL_CITY
        // significant. At level 5, the first entry becomes BLDTOWNHALL in slot 0 at level 5, and
        // "GYMNOS*" becomes BLDGYMNOS in slot 6 at level 1. Without a star, find gives npos and
        // the whole name is kept.
        buildings.push_back(fmt::format(R"({{"slot": {}, "code": "BLD{}", "level": {}}})", buildings.size(),
                                        entry.substr(0, entry.find('*')), entry.ends_with('*') ? 1 : level));
    }
    return fmt::format(R"({{"buildings": [{}]}})", fmt::join(buildings, ","));
}

int PeopledSea::SeaNear(int rows, int columns) {
    // Negative offsets go the other way: 2 rows and -3 columns start 2 * 512 - 3 = 1021 tiles
    // after the port.
    int tile = Game().user->tileIndex() + rows * ROW + columns;
    // Steps over land and occupied tiles one index at a time, running on into the next row if need
    // be. It expects free sea somewhere ahead. An element has to be added before the next search,
    // or both get the same tile.
    while (Map().GetTileType(tile) != TileType::SEA || Map().GetTileData(tile)) {
        ++tile;
    }
    return tile;
}

base::Ref<VillageData> PeopledSea::AddPort(int tile, const std::string& name, UserStatus status, int level) {
    // The name serves as the user's id as well, so give each port its own.
    const auto user = Game().kingdom->GetUserData(name);
    user->UserName = name;
    user->SetStatus(status);
    user->village = base::Make<VillageData>(tile, user);
    // The level and the owner's status are set before AddData, so the map receives a finished
    // port.
    user->village->SetVillageLevel(level);
    Map().AddData(user->village);
    return user->village;
}

base::Ref<NPCData> PeopledSea::AddRaider(int tile, std::string code, int level) {
    const auto raider = base::Make<NPCData>();
    raider->AddTileIndex(tile);
    raider->code = std::move(code);
    raider->level = level;
    Map().AddData(raider);
    return raider;
}

base::Ref<GatherData> PeopledSea::AddSpot(int tile, std::string resource, std::string lair,
                                          base::Weak<UserData> occupant) {
    const auto spot = base::Make<GatherData>();
    spot->AddTileIndex(tile);
    spot->resource = std::move(resource);
    // Spots are all of level 2; a test that needs another changes it on the returned spot.
    spot->level = 2;
    spot->lairID = std::move(lair);
    spot->OwnerUser = std::move(occupant);
    Map().AddData(spot);
    return spot;
}

base::Ref<MarchData> PeopledSea::AddMarch(const TileData& port, int tile, MarchType type, double seconds) {
    TimerData timer;
    timer._id = fmt::format("march{}", ++_marches);
    timer.name = "march:attack";
    timer.user_id = "stranger";
    // Starts half the duration in the past: with 600 seconds at server time 1000, the march runs
    // from 700 to 1300.
    timer.created_at = TimersManager::ServerTime() - seconds / 2;
    timer.eta = timer.created_at + seconds;
    // This timer is not given to the game's TimersManager, so frames do not advance it through
    // that. Keep this object for as long as its marches are in use.
    timers.push_back(base::Make<TimerCalv>(timer));

    MarchBaseData route;
    route.source_tile_id = port.TileIndex();
    route.dest_tile_id = tile;
    const auto march = base::Make<MarchData>(route, timer._id, false, type);
    march->OwnerUser = port.OwnerUser;
    // The last argument is true for a port of any status but Enemy.
    Views().CreateMarchVisual(march, port.OwnerUser->Status() != UserStatus::Enemy);
    // Brings the timer up to date without letting time pass, then places the ship accordingly. The
    // view is found by the timer's id, which the march shares, and it exists only once
    // CreateMarchVisual has run.
    timers.back()->UpdateTimer(0);
    Views().TryGetMarchView(timer._id)->UpdatePosition(*timers.back());
    return march;
}

base::Ref<TimerCalv> PeopledSea::AddVoyage(const TileData& port, int tile, double seconds, double done,
                                           const std::string& hero) {
    TimerData timer;
    timer._id = fmt::format("voyage{}", ++_marches);
    timer.name = "march:attack";
    timer.user_id = port.OwnerUser->UserId;
    // With 600 seconds and 0.25 done, the voyage began 150 seconds ago and has 450 left.
    timer.created_at = TimersManager::ServerTime() - seconds * done;
    timer.eta = timer.created_at + seconds;
    // The route travels as JSON in the timer, since no MarchData is made here. The port's owner is
    // the timer's user, unlike in AddMarch.
    timer.kwargs =
        fmt::format(R"({{"source_tile_id":{},"dest_tile_id":{},"hero_type":"{}"}})", port.TileIndex(), tile, hero);
    return Game().timers->CreateTimer(timer);
}

void PeopledSea::Crowd(int spots, int marches, bool reportedMarches) {
    for (int count = 0; count < spots; ++count) {
        // A grid of 45 columns, 3 tiles apart, from -66 to 66. Spot 46 aims at row -63 and column
        // -63, before SeaNear moves it to free sea.
        AddSpot(SeaNear(count / 45 * 3 - 66, count % 45 * 3 - 66), "Resource2");
    }
    for (int count = 0; count < marches; ++count) {
        // Ports stand 5 tiles apart, 17 to a row, from column -42 to 38. Each third one is allied,
        // starting with the first, and levels run from 0 to 39 and then repeat.
        const auto port = AddPort(SeaNear(count / 17 * 5 - 42, count % 17 * 5 - 42), fmt::format("Port {}", count),
                                  count % 3 == 0 ? UserStatus::Allied : UserStatus::Enemy, count % 40);
        // Targets lie within 11 rows and 9 columns of the player's port. As 23 and 19 share no
        // factor, the pairs of offsets repeat only after 437 marches, which spreads the routes
        // out.
        const int tile = SeaNear(count % 23 - 11, count % 19 - 9);
        if (reportedMarches) {
            AddVoyage(*port, tile);
        } else {
            AddMarch(*port, tile, MarchType::ATTACK);
        }
    }
}

}  // namespace test
