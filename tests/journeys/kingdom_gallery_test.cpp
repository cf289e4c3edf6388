#include <thread>

#include <fmt/format.h>

#include "app/flow/game_flow.h"
#include "base/clock.h"
#include "base/files.h"
#include "engine/animation/animator.h"
#include "engine/loop/loop.h"
#include "engine/loop/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/program.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/text/world_text.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/generation/map_generator.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/kingdom_user_action_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/tiles/encamp_data.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/tiles/npc_data.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/march_messages.h"
#include "model/network/messages/timer_extra_data.h"
#include "platform/folders.h"
#include "support/display.h"
#include "support/peopled_world.h"
#include "support/pixels.h"
#include "support/player.h"
#include "support/ui_stage.h"
#include "view/kingdom/bookmarks/bookmark_controller.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/kingdom/camera/kingdom_zoom_controller.h"
#include "view/kingdom/kingdom_fx_manager.h"
#include "view/kingdom/kingdom_scene.h"
#include "view/kingdom/kingdom_visual_data.h"
#include "view/kingdom/kingdom_visual_objects.h"
#include "view/kingdom/map_design.h"
#include "view/kingdom/march/march_objects.h"
#include "view/kingdom/march/march_visual_info.h"
#include "view/kingdom/march/ship_visual_data.h"
#include "view/kingdom/npc/npc_objects.h"
#include "view/kingdom/sea_layers.h"
#include "view/kingdom/sites/encampment_visuals.h"
#include "view/kingdom/sites/gather_visual_data.h"
#include "view/kingdom/village/village_objects.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {
namespace {

using namespace std::chrono_literals;

constexpr int MOST_DRAW_CALLS = 60;

/// The sea map, with elements that the test puts on it.
class KingdomGallery : public testing::Test, protected test::PeopledSea {
protected:
    KingdomGallery() {
        GameFlow::Instance().ChangeGameState();
        player.WaitUntilPlaying();
    }

    static KingdomMapController& Map() { return *Game().kingdom->MapController; }
    static KingdomVisualObjects& Views() { return *Game().kingdomScene->VisualObjects; }

    template <class T>
    static size_t Shown() {
        return engine::Node::FindInScenes("Kingdom")->GetAllInChildren<T>().size();
    }

    void Show(std::string_view name, float zoom) {
        KingdomCamera::Instance()->SetZoom(zoom);
        player.Wait(500ms);
        EXPECT_LE(engine::Loop::Current().MeasureDrawing().drawCalls, MOST_DRAW_CALLS) << name;
        if (!test::GalleryFolder().empty()) {
            engine::Loop::Current().SaveScreenshot(test::GalleryFolder() / fmt::format("Kingdom_{}.png", name));
        }
    }

    test::Sandbox sandbox;
    test::Player player{sandbox, {.drawn = !test::GalleryFolder().empty()}};
    base::Ref<VillageData> home = Game().user->userData->village;
};

TEST_F(KingdomGallery, HomeWatersAtEveryZoom) {
    Show("new_markers", 1200);
    const size_t bookmarks = Shown<KingdomVillageBookmark>();
    Show("new_home", 170);
    const size_t ports = Shown<VillageMapObject>();
    EXPECT_GT(ports, 1U) << "the server's neighbours";

    const auto ally = AddPort(SeaNear(-3, -2), "Nausicaa", UserStatus::Allied, 12);
    const auto enemy = AddPort(SeaNear(4, 3), "Idomeneus", UserStatus::Enemy, 31);
    ally->SetShieldActive(true);
    AddPort(SeaNear(-6, -8), "Thalassa", UserStatus::Enemy, 7)->SetVillageState(BattleState::DEFEAT);
    AddRaider(SeaNear(2, -1), "Skiron", 1);
    AddRaider(SeaNear(-5, -3), "Periphetes", 4);
    AddSpot(SeaNear(0, 2), "Resource1", {}, home->OwnerUser);
    AddSpot(SeaNear(-2, -5), "Resource3");
    AddSpot(SeaNear(4, 6), "Resource4", "LAIR_Skiron_1");
    AddSpot(SeaNear(7, 5), "hard_currency");
    AddMarch(*home, enemy->TileIndex(), MarchType::ATTACK);
    AddMarch(*ally, SeaNear(-2, -7), MarchType::RALLY_ATTACK);
    AddMarch(*enemy, SeaNear(7, 1), MarchType::SCOUT);

    Show("near", 90);
    Show("home", 170);
    EXPECT_EQ(Shown<VillageMapObject>(), ports + 3);
    EXPECT_EQ(Shown<ShipObject>(), 3U);
    EXPECT_EQ(Shown<MarchLineObject>(), 2U) << "a scout draws no route";
    Show("waters", 420);
    Show("markers", 1200);
    EXPECT_EQ(Shown<VillageMapObject>() + Shown<ShipObject>(), 0U);
    EXPECT_EQ(Shown<KingdomVillageBookmark>(), bookmarks + 3);
    Show("kingdom", 2600);
    EXPECT_EQ(Shown<KingdomVillageBookmark>(), 2U) << "enemies that leave us alone have none";
}

TEST_F(KingdomGallery, ACrowdedSeaGetsItsViewsTwentyAFrame) {
    player.Wait(1s);
    const size_t raiders = Shown<NPCMapObject>();
    for (int count = 0; count < 45; ++count) {
        AddRaider(SeaNear(count / 7 - 3, count % 7 - 3), "Skiron", 1);
    }
    for (const size_t shown : {20U, 40U, 45U}) {
        player.Step();
        EXPECT_EQ(Shown<NPCMapObject>(), raiders + shown);
    }
    Crowd(2000, 300);
    Show("crowded", 170);
    Show("crowded_wide", 350);
}

TEST_F(KingdomGallery, AHeroDuelsWithARaiderAsTheShipComesIn) {
    const int tile = AddRaider(SeaNear(1, 1), "Skiron", 1)->TileIndex();
    player.Wait(200ms);
    const auto march = AddMarch(*home, tile, MarchType::ATTACK);
    march->heroType = "Artemis";
    timers.back()->SetEndTime(TimersManager::ServerTime() + 2);
    Views().TryGetMarchView(march->timerId)->UpdatePosition(*timers.back());
    Game().kingdomScene->FXManager->Teleport(home->TileIndex());
    Show("duel", 90);
    EXPECT_EQ(Shown<NPCMapAnimation>() + Shown<TeleportFX>(), 2U);

    Views().RemoveView(march);
    player.WaitUntil([] { return Shown<NPCMapAnimation>() + Shown<TeleportFX>() == 0; },
                     "the duel and the teleport to end");
}

TEST_F(KingdomGallery, AnAttackedRaiderDuelsWithTheHeroAndFalls) {
    base::Ref<TileData> raider;
    const auto weakest = [](const base::Ref<TileData>& tile) {
        return tile.As<NPCData>() && tile.As<NPCData>()->level == 1;
    };
    Map().FindClosestTileData(weakest, [&](const base::Ref<TileData>& tile) { raider = tile; }, 60);
    player.WaitUntil([&] { return static_cast<bool>(raider); }, "a raider");
    const int tile = raider->TileIndex();
    KingdomCamera::Instance()->GoTo(Map().mapInfo.GetWorldPosition(tile));
    KingdomCamera::Instance()->SetZoom(90);
    const MarchRequestData fleet{.dest_tile_id = tile,
                                 .troops = {{"HOPLITE_T1", 60}, {"ARCHER_T1", 40}},
                                 .with_hero = true,
                                 .dest_kingdom_id = Game().user->KingdomId()};
    Game().kingdom->UserActionController->SendMarch(fleet, MarchType::ATTACK, MapElementType::NPC, {}, {});
    player.Settle();

    const auto duel = [] {
        const auto stages = engine::Node::FindInScenes("Kingdom")->GetAllInChildren<NPCMapAnimation>();
        return stages.empty() ? nullptr : stages.front()->GetNode().Get<engine::Animator>();
    };
    for (int step = 0; step < 2400 && !duel(); ++step) {
        player.Step(0.25);
    }
    ASSERT_TRUE(duel()) << "the ship draws near";
    player.Wait(1s);
    Show("duel", 90);
    player.WaitUntil([&] { return duel() && duel()->IsInState(NPCMapObject::ANIMATION_NPC_LOSS); }, "the fall");
    player.Wait(600ms);
    Show("raider_falls", 90);
    EXPECT_EQ(Map().GetMapElementType(tile), MapElementType::NPC) << "the raider stays until it has fallen";
    player.WaitUntil([&] { return Map().GetMapElementType(tile) == MapElementType::GATHERING; }, "the lair");
    EXPECT_FALSE(duel());
    Show("lair", 90);
}

TEST_F(KingdomGallery, AMarkerShowsARequestThatIsStillHeld) {
    BookmarkController& markers = BookmarkController::Instance();
    const int tile = SeaNear(1, 1);
    const auto ask = [&](BookmarkType type) {
        return markers.AddBookmark(tile, {type, UserStatus::Player, ZoomLevelMask::VISUAL}, ZoomLevelMask::VISUAL);
    };
    const BookmarkData source = ask(BookmarkType::RallySource);
    ask(BookmarkType::RallySource);
    const BookmarkData destination = ask(BookmarkType::RallyDestination);
    markers.RemoveBookmark(tile, destination);
    markers.RemoveBookmark(tile, source);
    EXPECT_EQ(markers.ShownOn(tile), source);
    markers.RemoveBookmark(tile, source);
    EXPECT_FALSE(markers.ShownOn(tile));
}

TEST_F(KingdomGallery, ATapAsksAboutItsTileAndTheWheelStepsOnce) {
    std::vector<int> clicked;
    Map().OnMapTileClick.Add([&](MapElementType, int tile, const RawTile&) { clicked.push_back(tile); });
    player.TapWorld(Map().mapInfo.GetWorldPosition(home->TileIndex()));
    player.Settle();
    EXPECT_EQ(clicked, std::vector{home->TileIndex()});
    UI().HideAllPopUps();  // the port's popup takes the wheel while it is open

    player.TurnWheel(engine::Vec2(engine::Screen::Size()) / 2.0F, -1);
    player.Wait(2s);
    EXPECT_NEAR(KingdomCamera::Instance()->CameraZoom(), 170 * 1.2F, 1);
}

/// What the renderers below a node draw on the screen, or would draw if those that are off were on; none when nothing
/// of it is drawn.
std::optional<engine::Rect> DrawnRect(const engine::Node& node, const engine::Camera& camera, bool orWouldBe = false) {
    if (!node.IsActiveInScene()) {
        return std::nullopt;
    }
    std::optional<engine::Rect> drawn;
    for (const base::Ref<engine::Renderer>& renderer : node.GetAllInChildren<engine::Renderer>()) {
        if (!renderer->IsEnabled() && !orWouldBe) {
            continue;
        }
        const engine::Bounds bounds = renderer->LocalBounds();
        engine::Vec2 low(std::numeric_limits<float>::max());
        engine::Vec2 high(std::numeric_limits<float>::lowest());
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 local =
                bounds.Min() + bounds.size * engine::Vec3(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1);
            const engine::Vec2 seen(camera.WorldToScreen(renderer->GetNode().ToWorld(local)));
            low = glm::min(low, seen);
            high = glm::max(high, seen);
        }
        if (drawn) {
            low = glm::min(low, drawn->Min());
            high = glm::max(high, drawn->Max());
        }
        drawn = engine::Rect::FromCorners(low, high);
    }
    return drawn;
}

/// Whether any of it is on the screen; what is out of sight gives way to nothing.
bool InSight(const std::optional<engine::Rect>& rect, const engine::Camera& camera) {
    const engine::Vec2 screen(camera.PixelSize());
    return rect && rect->Overlaps(engine::Rect::FromCorners(engine::Vec2(0), screen));
}

TEST_F(KingdomGallery, LabelsGiveWayToEachOther) {
    // A crowded strait: ports one and two tiles apart, whose long names reach over each other, the player's own name
    // grown by its alliance's tag, and a fleet that passes the player's own port.
    home->OwnerUser->ChangeAllianceTag("OAR");
    AddPort(SeaNear(2, 1), "Polyxena of the Long Oars", UserStatus::Enemy, 9);
    AddPort(SeaNear(2, 2), "Hermione the Far-Sailing", UserStatus::Allied, 4);
    AddPort(SeaNear(3, 1), "Andromache of Thebes", UserStatus::Enemy, 15);
    AddPort(SeaNear(0, -2), "Penelope", UserStatus::Enemy, 3);
    AddPort(SeaNear(-1, 0), "Nikandros", UserStatus::Allied, 8);
    AddMarch(*AddPort(SeaNear(-1, -5), "Laertes the Wanderer", UserStatus::Enemy, 6), SeaNear(1, 5), MarchType::ATTACK);
    const engine::Camera& camera = *KingdomCamera::Instance()->mainCamera;
    const engine::Node& sea = *engine::Node::FindInScenes("Kingdom");
    // Checks that no drawn label covers another on the screen. Gives the number of ports' labels on the map, and of
    // those shown on the screen.
    const auto expectNoneCovered = [&] {
        std::vector<engine::Rect> shown;
        const auto expectFree = [&](const engine::Node& label) {
            const std::optional<engine::Rect> rect = DrawnRect(label, camera);
            if (!InSight(rect, camera)) {
                return;
            }
            for (const engine::Rect& other : shown) {
                EXPECT_FALSE(rect->Overlaps(other)) << label.Name() << " covers another label";
            }
            shown.push_back(*rect);
        };
        size_t ports = 0;
        for (const auto& label : sea.GetAllInChildren<KingdomVillageHUD>()) {
            const std::optional<engine::Rect> reach = label->ScreenRect(camera);
            ports += reach.has_value();
            if (label->IsShown()) {
                // What a label gives way by is all that it draws: the plate, the name and the level's badge.
                const std::optional<engine::Rect> drawn = DrawnRect(label->GetNode(), camera);
                if (!reach || !drawn) {
                    ADD_FAILURE() << label->GetNode().Name() << " is shown off the map";
                    continue;
                }
                EXPECT_LE(reach->x, drawn->x + 1);
                EXPECT_GE(reach->Max().x, drawn->Max().x - 1);
                EXPECT_LE(reach->y, drawn->y + 1);
                EXPECT_GE(reach->Max().y, drawn->Max().y - 1);
                expectFree(label->GetNode());
            }
        }
        const size_t portsShown = shown.size();
        // A ship's name also keeps off the ports' pictures, which it would hide.
        std::vector<engine::Rect> pictures;
        for (const auto& port : sea.GetAllInChildren<VillageMapObject>()) {
            if (const std::optional<engine::Rect> picture = DrawnRect(port->GetNode(), camera);
                InSight(picture, camera)) {
                pictures.push_back(*picture);
            }
        }
        for (const auto& label : sea.GetAllInChildren<KingdomMarchHUD>()) {
            expectFree(label->GetNode());
            if (const std::optional<engine::Rect> name = DrawnRect(label->GetNode(), camera); InSight(name, camera)) {
                for (const engine::Rect& picture : pictures) {
                    EXPECT_FALSE(name->Overlaps(picture)) << label->GetNode().Name() << " covers a port";
                }
            }
        }
        return std::pair(ports, portsShown);
    };
    // From the nearest zoom to the farthest that shows names and back: a zoom shows the same names whichever zoom the
    // camera comes from.
    std::map<float, std::vector<std::string>> named;
    for (const float zoom : {60.0F, 170.0F, 260.0F, 350.0F, 260.0F, 170.0F, 60.0F}) {
        SCOPED_TRACE(zoom);
        Show(fmt::format("labels_{}", zoom), zoom);
        const auto [ports, portsShown] = expectNoneCovered();
        EXPECT_GT(portsShown, 1U) << "the neighbours' names";
        if (zoom > 60) {
            EXPECT_LT(portsShown, ports) << "some give way";
        }
        std::vector<std::string> names;
        for (const auto& label : sea.GetAllInChildren<KingdomVillageHUD>()) {
            if (label->IsShown()) {
                names.push_back(label->GetNode().GetAllInChildren<engine::WorldText>().at(0)->GetText());
            }
        }
        std::ranges::sort(names);
        if (const auto [first, added] = named.emplace(zoom, names); !added) {
            EXPECT_EQ(names, first->second);
        }
    }

    // The player's fleet sets out: from the first frame that it is drawn, its name gives way to its port's.
    KingdomCamera::Instance()->SetZoom(170);
    player.Wait(500ms);
    AddVoyage(*home, SeaNear(3, 3), 60, 0);
    const auto ownFleet = [&] {
        return std::ranges::any_of(sea.GetAllInChildren<KingdomMarchHUD>(), [&](const auto& label) {
            return label->GetNode()
                       .template GetAllInChildren<engine::WorldText>(engine::Search::All)
                       .at(0)
                       ->GetText() == home->OwnerUser->FullName();
        });
    };
    player.WaitUntil(ownFleet, "the player's fleet");
    for (int frame = 0; frame < 10; ++frame) {
        SCOPED_TRACE(frame);
        expectNoneCovered();
        player.Step();
    }
}

TEST_F(KingdomGallery, AShipsNameShowsAtASeaTickOnceItHasSailedClearWhileTheCameraRests) {
    // Between two of the sea's ticks nothing sails, so the names give way only at the ticks; the fleet that leaves the
    // player's port sails out from under its port's name while the camera rests, and its own name shows once it is
    // clear.
    KingdomCamera::Instance()->SetZoom(170);
    player.Wait(500ms);
    AddVoyage(*home, SeaNear(4, 4), 20, 0);
    const auto ownName = [&]() -> base::Ref<engine::WorldText> {
        for (const auto& label : engine::Node::FindInScenes("Kingdom")->GetAllInChildren<KingdomMarchHUD>()) {
            const auto text = label->GetNode().GetAllInChildren<engine::WorldText>(engine::Search::All).at(0);
            if (text->GetText() == home->OwnerUser->FullName()) {
                return text;
            }
        }
        return nullptr;
    };
    player.WaitUntil([&] { return ownName() && !ownName()->IsEnabled(); }, "the fleet's name under its port's");
    player.WaitUntil([&] { return ownName() && ownName()->IsEnabled(); }, "the fleet's name clear of its port's");
}

TEST_F(KingdomGallery, NamesGiveWayAnewAsAPanTakesThemIntoSightAndOutOfIt) {
    // A crowded strait, which a pan takes across the screen and beyond its edge, a step a frame: a name that comes into
    // sight, or whose neighbour leaves it, gives way or shows in that frame.
    AddPort(SeaNear(2, 1), "Polyxena of the Long Oars", UserStatus::Enemy, 9);
    AddPort(SeaNear(2, 2), "Hermione the Far-Sailing", UserStatus::Allied, 4);
    AddPort(SeaNear(3, 1), "Andromache of Thebes", UserStatus::Enemy, 15);
    AddPort(SeaNear(1, 2), "Penelope", UserStatus::Enemy, 3);
    AddPort(SeaNear(-1, 0), "Nikandros", UserStatus::Allied, 8);
    const engine::Camera& camera = *KingdomCamera::Instance()->mainCamera;
    const engine::Node& sea = *engine::Node::FindInScenes("Kingdom");
    KingdomCamera::Instance()->SetZoom(170);
    player.Wait(500ms);
    const engine::Vec3 start = Map().mapInfo.GetWorldPosition(home->TileIndex());
    size_t hidden = 0;
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step);
        KingdomCamera::Instance()->GoTo(start + engine::Vec3(8.0F * static_cast<float>(step), 0, 0));
        player.Step();
        std::vector<engine::Rect> shownNames;
        std::vector<engine::Rect> hiddenNames;
        for (const auto& label : sea.GetAllInChildren<KingdomVillageHUD>()) {
            if (const std::optional<engine::Rect> rect = label->ScreenRect(camera); InSight(rect, camera)) {
                (label->IsShown() ? shownNames : hiddenNames).push_back(*rect);
            }
        }
        const auto overlapsAShownOne = [&](const engine::Rect& rect) {
            return std::ranges::count_if(shownNames, [&](const engine::Rect& other) { return rect.Overlaps(other); });
        };
        for (const engine::Rect& name : shownNames) {
            EXPECT_EQ(overlapsAShownOne(name), 1) << "a name covers another";
        }
        for (const engine::Rect& name : hiddenNames) {
            EXPECT_GT(overlapsAShownOne(name), 0) << "a name gives way to nothing in sight";
        }
        hidden += hiddenNames.size();
    }
    EXPECT_GT(hidden, 0U) << "some give way";
}

/// The badges of raiders, spots and encampments on the map.
std::vector<base::Ref<engine::Node>> Badges(const engine::Node& sea) {
    std::vector<base::Ref<engine::Node>> badges;
    for (const auto& raider : sea.GetAllInChildren<KingdomNPCHUD>()) {
        badges.push_back(raider->GetNode().Find("View/Size"));
    }
    for (const auto& spot : sea.GetAllInChildren<GatherMapObject>()) {
        badges.push_back(spot->GetNode().Find("View/Badge"));
    }
    for (const auto& flag : sea.GetAllInChildren<KingdomEncampHUD>()) {
        badges.push_back(flag->GetNode().Find("View/Size"));
    }
    std::erase_if(badges, [](const base::Ref<engine::Node>& badge) { return !badge || !badge->IsActiveInScene(); });
    return badges;
}

TEST_F(KingdomGallery, LabelsAndBadgesGiveWay) {
    // Raiders, a locked one among them, spots, a lair and an encampment in among ports and a fleet, so close that the
    // long names reach over their badges at every zoom that shows names.
    const auto polyxena = AddPort(SeaNear(2, 1), "Polyxena of the Long Oars", UserStatus::Enemy, 9);
    AddPort(SeaNear(-1, 2), "Hermione the Far-Sailing", UserStatus::Allied, 4);
    AddMarch(*AddPort(SeaNear(-2, -4), "Laertes the Wanderer", UserStatus::Enemy, 6), SeaNear(3, 3), MarchType::ATTACK);
    AddRaider(SeaNear(2, -1), "Skiron", 30);
    AddRaider(SeaNear(0, 2), "Periphetes", 1);
    AddRaider(SeaNear(1, -1), "Skiron", 2);
    AddSpot(SeaNear(3, 2), "Resource1");
    AddSpot(SeaNear(-1, -1), "Resource4", "LAIR_Skiron_1");
    AddSpot(SeaNear(1, 1), "Resource3", {}, home->OwnerUser);
    Map().AddData(base::Make<EncampData>(polyxena->OwnerUser.Lock(), SeaNear(2, 3), "anchored", false));
    const engine::Camera& camera = *KingdomCamera::Instance()->mainCamera;
    const engine::Node& sea = *engine::Node::FindInScenes("Kingdom");
    // Checks that no shown name claims a part of the screen that a shown badge draws, and that a badge gives way to a
    // port's name alone. Gives the names shown on the screen and the number of badges shown there.
    const auto check = [&] {
        std::vector<std::string> names;
        std::vector<engine::Rect> ports;
        std::vector<engine::Rect> ships;
        for (const auto& label : sea.GetAllInChildren<KingdomVillageHUD>()) {
            if (const std::optional<engine::Rect> claimed = label->ScreenRect(camera);
                InSight(claimed, camera) && label->IsShown()) {
                ports.push_back(*claimed);
                names.push_back(label->GetNode().GetAllInChildren<engine::WorldText>().at(0)->GetText());
            }
        }
        for (const auto& label : sea.GetAllInChildren<KingdomMarchHUD>()) {
            if (InSight(DrawnRect(label->GetNode(), camera), camera)) {
                ships.push_back(label->ScreenRect(camera).value());
                names.push_back(label->GetNode().GetAllInChildren<engine::WorldText>().at(0)->GetText());
            }
        }
        const auto overlapsAny = [](const engine::Rect& rect, const std::vector<engine::Rect>& others) {
            return std::ranges::any_of(others, [&](const engine::Rect& other) { return rect.Overlaps(other); });
        };
        size_t badgesShown = 0;
        for (const base::Ref<engine::Node>& badge : Badges(sea)) {
            const std::optional<engine::Rect> place = DrawnRect(*badge, camera, true);
            if (!InSight(place, camera)) {
                continue;
            }
            if (const std::optional<engine::Rect> drawn = DrawnRect(*badge, camera)) {
                ++badgesShown;
                EXPECT_FALSE(overlapsAny(*drawn, ports)) << "a badge lies over a port's name";
                EXPECT_FALSE(overlapsAny(*drawn, ships)) << "a badge lies over a ship's name";
            } else {
                EXPECT_TRUE(overlapsAny(*place, ports)) << "a badge gives way to no port's name";
            }
        }
        std::ranges::sort(names);
        return std::pair(names, badgesShown);
    };
    for (const float zoom : {60.0F, 170.0F, 260.0F, 350.0F}) {
        SCOPED_TRACE(zoom);
        Show(fmt::format("badges_{}", zoom), zoom);
        const auto shown = check();
        EXPECT_GT(shown.first.size(), 1U) << "names";
        EXPECT_GT(shown.second, 3U) << "badges";
        // While the camera rests, nothing comes and goes.
        for (int frame = 0; frame < 5; ++frame) {
            player.Step();
            EXPECT_EQ(check(), shown) << "frame " << frame;
        }
    }
    // An encampment's flag is a badge like the others, not a banner over the sea.
    const auto height = [&](const auto& owner) {
        const auto drawn = DrawnRect(*owner->GetNode().Find("View/Size"), camera, true);
        return drawn ? drawn->height : 0;
    };
    const float raider = height(sea.GetAllInChildren<KingdomNPCHUD>().at(0));
    EXPECT_GT(raider, 0);
    EXPECT_LE(height(sea.GetAllInChildren<KingdomEncampHUD>().at(0)), raider * 1.5F);
}

TEST_F(KingdomGallery, ABadgeThatGrowsUnderAPortsNameGivesWayAtTheSeasNextTickWhileThePanGoesOn) {
    // Between two ticks a pan moves the screen alone, and the badges keep the places that the last tick measured; a
    // raider's badge that grows over the player's own name is measured again at the next tick and gives way to it.
    AddRaider(SeaNear(1, 1), "Skiron", 1);
    const engine::Camera& camera = *KingdomCamera::Instance()->mainCamera;
    const engine::Node& sea = *engine::Node::FindInScenes("Kingdom");
    KingdomCamera::Instance()->SetZoom(170);
    player.Wait(500ms);
    const auto ownName = [&] {
        for (const auto& label : sea.GetAllInChildren<KingdomVillageHUD>()) {
            const auto texts = label->GetNode().GetAllInChildren<engine::WorldText>();
            if (!texts.empty() && texts.front()->GetText().find(home->OwnerUser->FullName()) != std::string::npos) {
                return label->ScreenRect(camera);
            }
        }
        return std::optional<engine::Rect>();
    };
    ASSERT_TRUE(InSight(ownName(), camera)) << "the player's own name";
    const auto apart = [&](const engine::Node& badge) {
        return glm::length(DrawnRect(badge, camera)->Center() - ownName()->Center());
    };
    // The badge that grows is one with a text to grow: a spot's badge may show its picture alone.
    base::Ref<engine::Node> nearest;
    for (const base::Ref<engine::Node>& badge : Badges(sea)) {
        if (InSight(DrawnRect(*badge, camera), camera) && !badge->GetAllInChildren<engine::WorldText>().empty() &&
            (!nearest || apart(*badge) < apart(*nearest))) {
            nearest = badge;
        }
    }
    ASSERT_TRUE(nearest) << "a badge shown beside the player's port";
    const engine::Vec3 start = camera.GetNode().Position();
    const std::int64_t grownAt = SeaTick();
    std::string grown;
    for (int line = 0; line < 12; ++line) {
        grown += "99999999999999999999999999999999\n";
    }
    nearest->GetAllInChildren<engine::WorldText>().at(0)->SetText(grown);
    for (int step = 1; SeaTick() < grownAt + 2; ++step) {
        KingdomCamera::Instance()->GoTo(start + engine::Vec3(0.5F * static_cast<float>(step), 0, 0));
        player.Step();
    }
    const std::optional<engine::Rect> name = ownName();
    ASSERT_TRUE(InSight(name, camera)) << "the player's own name";
    const std::optional<engine::Rect> place = DrawnRect(*nearest, camera, true);
    ASSERT_TRUE(place && place->Overlaps(*name)) << "the grown badge reaches over the player's name";
    EXPECT_FALSE(DrawnRect(*nearest, camera)) << "the grown badge gives way";
}

/// The sea map, drawn whether or not a gallery is asked for.
class RouteJourney : public testing::Test, protected test::PeopledSea {
protected:
    RouteJourney() {
        GameFlow::Instance().ChangeGameState();
        player.WaitUntilPlaying();
    }

    /// Moves the camera a hair's breadth since the last frame, or back, so that the routes show their strips, as
    /// they do in a frame in which the camera moves.
    static void NudgeTheCamera(float by) {
        engine::Camera& camera = *KingdomCamera::Instance()->mainCamera;
        camera.GetNode().SetPosition(camera.GetNode().Position() + engine::Vec3(by, 0, 0));
        MarchLineObject::FollowTheCamera(camera);
    }

    /// The screen once no picture that it draws is still on its way to the device, so that two screenshots apart
    /// differ only by what the journey changed between them.
    static engine::Bitmap SteadyScreenshot() {
        engine::Bitmap shown = engine::Loop::Current().Screenshot();
        for (int tries = 0; tries < 100; ++tries) {
            while (engine::PictureDecoder::IsBusy()) {
                std::this_thread::sleep_for(5ms);
            }
            engine::Bitmap again = engine::Loop::Current().Screenshot();
            if (test::Compare(shown, again).largest == 0) {
                break;
            }
            shown = std::move(again);
        }
        return shown;
    }

    test::Sandbox sandbox;
    test::Player player{sandbox, {.drawn = true}};
};

TEST_F(RouteJourney, ARouteIsAsWideAsItsArrowsAndShowsWhatAWiderStripShowed) {
    const base::Ref<VillageData> home = Game().user->userData->village;
    const auto enemy = AddPort(SeaNear(6, 5), "Idomeneus", UserStatus::Enemy, 31);
    AddMarch(*home, enemy->TileIndex(), MarchType::ATTACK);
    AddMarch(*enemy, SeaNear(-6, 4), MarchType::ATTACK);
    AddMarch(*home, SeaNear(-5, -6), MarchType::RALLY_ATTACK);
    for (const float zoom : {90.0F, 170.0F, 350.0F}) {
        SCOPED_TRACE(zoom);
        KingdomCamera::Instance()->SetZoom(zoom);
        player.Wait(400ms);  // short of the rest after which the routes are drawn as their arrows
        NudgeTheCamera(0.01F);
        const auto lines = engine::Node::FindInScenes("Kingdom")->GetAllInChildren<MarchLineObject>();
        ASSERT_EQ(lines.size(), 3U);
        std::vector<base::Ref<engine::MeshRenderer>> strips;
        std::vector<base::Ref<engine::Mesh>> drawn;
        for (const auto& line : lines) {
            strips.push_back(line->GetNode().GetAllInChildren<engine::MeshRenderer>().at(0));
            drawn.push_back(strips.back()->GetMesh());
            EXPECT_FLOAT_EQ(2 * std::abs(drawn.back()->Vertices().front().position.x), RouteArrowsWidth(zoom));
        }
        // The strip as it was drawn at every zoom: as wide as the arrows may ever be.
        const auto widen = [&] {
            for (size_t at = 0; at < strips.size(); ++at) {
                std::vector<engine::Vertex> corners = drawn[at]->Vertices();
                const float width = 2 * std::abs(corners.front().position.x);
                for (engine::Vertex& corner : corners) {
                    corner.position.x *= 30 / width;
                    corner.uv2.x *= 30 / width;
                }
                strips[at]->SetMesh(base::Make<engine::Mesh>(std::move(corners), drawn[at]->Triangles()));
            }
        };
        // The two pictures are compared once the narrow strips, drawn again after the wide ones, show what they
        // showed, so that nothing else that changed between them (a page of pictures or texts arriving on a busy
        // machine) reads as the routes' difference.
        std::optional<test::PixelDifference> difference;
        for (int tries = 0; tries < 5 && !difference; ++tries) {
            const engine::Bitmap narrow = SteadyScreenshot();
            widen();
            const engine::Bitmap wide = SteadyScreenshot();
            for (size_t at = 0; at < strips.size(); ++at) {
                strips[at]->SetMesh(drawn[at]);
            }
            if (test::Compare(narrow, SteadyScreenshot()).largest == 0) {
                difference = test::Compare(narrow, wide);
            }
        }
        ASSERT_TRUE(difference) << "the screen without the wide strips never showed the same twice";
        // Where the arrows are, the texture is read a hair's breadth apart from the corners of the other strip: up to
        // 19 in a channel at the far zoom, where the port, read half a level sharper than a pixel's span, lies about
        // the sea, against the whole arrow a clipped strip would lose.
        EXPECT_LE(difference->largest, 20);
        NudgeTheCamera(-0.01F);
    }
}

TEST_F(RouteJourney, ARestingCameraShowsAFleetsRouteAsItsArrowsInSight) {
    const base::Ref<VillageData> home = Game().user->userData->village;
    const auto enemy = AddPort(SeaNear(6, 5), "Idomeneus", UserStatus::Enemy, 31);
    AddMarch(*home, enemy->TileIndex(), MarchType::ATTACK);
    AddMarch(*enemy, SeaNear(-6, 4), MarchType::GATHER_OUTWARD);
    AddMarch(*home, SeaNear(-40, -38), MarchType::ATTACK);  // on far beyond the view
    AddMarch(*home, SeaNear(-5, -6), MarchType::RALLY_ATTACK);
    const auto routes = [] { return engine::Node::FindInScenes("Kingdom")->GetAllInChildren<MarchLineObject>(); };
    // The share of its strip that a route draws, from the place on the strip at each corner.
    const auto drawnShare = [](const MarchLineObject& route, float width) {
        const auto strip = route.GetNode().GetAllInChildren<engine::MeshRenderer>().at(0);
        const std::vector<engine::Vertex>& corners = strip->GetMesh()->Vertices();
        const std::vector<std::uint32_t>& triangles = strip->GetMesh()->Triangles();
        float area = 0;
        for (size_t at = 0; at < triangles.size(); at += 3) {
            const engine::Vec2 a = corners[triangles[at]].uv2;
            const engine::Vec2 b = corners[triangles[at + 1]].uv2 - a;
            const engine::Vec2 c = corners[triangles[at + 2]].uv2 - a;
            area += std::abs(b.x * c.y - b.y * c.x) / 2;
        }
        return area / (width * strip->GetNode().LocalScale().y);
    };
    for (const float zoom : {90.0F, 170.0F, 350.0F}) {
        SCOPED_TRACE(zoom);
        KingdomCamera::Instance()->SetZoom(zoom);
        const float width = RouteArrowsWidth(zoom);
        for (int tick = 0; tick < 3; ++tick) {
            player.Wait(tick == 0 ? 1s : 200ms);  // the camera comes to rest, then the arrows sail on
            std::vector<float> shares;
            for (const auto& route : routes()) {
                shares.push_back(route->Pieced() ? drawnShare(*route, width) : 1);
            }
            // The long route draws only what lies in sight, and the rally's two chevrons fill their picture.
            std::ranges::sort(shares);
            ASSERT_EQ(shares.size(), 4U);
            EXPECT_LT(shares[0], 0.35F);
            EXPECT_LT(shares[2], 0.6F);
            EXPECT_EQ(shares[3], 1);
            const engine::Bitmap pieces = engine::Loop::Current().Screenshot();
            // Each route's whole strip, as a moving camera shows it, in place of what it shows now; its pieces are
            // given back after, since a route builds them again only once its arrows step.
            std::vector<std::pair<base::Ref<engine::MeshRenderer>, base::Ref<engine::Mesh>>> shown;
            for (const auto& route : routes()) {
                const auto strip = route->GetNode().GetAllInChildren<engine::MeshRenderer>().at(0);
                shown.emplace_back(strip, strip->GetMesh());
                const float length = strip->GetNode().LocalScale().y;
                std::vector<engine::Vertex> corners;
                for (const engine::Vec2 corner : {engine::Vec2(-0.5F, 0), {-0.5F, 1}, {0.5F, 1}, {0.5F, 0}}) {
                    corners.push_back(
                        {{corner.x * width, corner.y - 0.5F, 0}, corner, {}, corner * engine::Vec2(width, length)});
                }
                strip->SetMesh(base::Make<engine::Mesh>(
                    std::move(corners), std::vector(engine::QUAD_TRIANGLES.begin(), engine::QUAD_TRIANGLES.end())));
            }
            // Read a hair's breadth apart, where a pixel lies on the edge of a piece.
            EXPECT_LE(test::Compare(pieces, engine::Loop::Current().Screenshot()).largest, 6) << "tick " << tick;
            for (auto& [strip, mesh] : shown) {
                strip->SetMesh(std::move(mesh));
            }
        }
    }
    // Their shader reads the arrows' picture at its own size alone.
    EXPECT_TRUE(engine::Resources::Require<engine::Texture>("Map/Textures/march")->HeldWithoutLevels());
}

TEST_F(RouteJourney, ARestingRouteTakesNewPiecesAtEachStepOfItsArrowsAndAtOnceOnceItChangesBetweenThem) {
    const base::Ref<VillageData> home = Game().user->userData->village;
    AddMarch(*home, AddPort(SeaNear(6, 5), "Idomeneus", UserStatus::Enemy, 31)->TileIndex(), MarchType::ATTACK);
    KingdomCamera::Instance()->SetZoom(170);
    player.Wait(1s);
    const base::Ref<MarchLineObject> route =
        engine::Node::FindInScenes("Kingdom")->GetAllInChildren<MarchLineObject>().at(0);
    const base::Ref<engine::MeshRenderer> strip = route->GetNode().GetAllInChildren<engine::MeshRenderer>().at(0);
    ASSERT_TRUE(route->Pieced());
    const double step = strip->GetMaterial()->GetShader()->TimeStep();
    ASSERT_GT(step, 0);
    int steps = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const float time = engine::Program::TimeInSteps(step);
        const base::Ref<engine::Mesh> shown = strip->GetMesh();
        player.Step();
        const bool stepped = engine::Program::TimeInSteps(step) != time;
        EXPECT_EQ(strip->GetMesh() != shown, stepped) << "frame " << frame;
        steps += stepped ? 1 : 0;
        if (stepped && steps == 2) {
            // Laid anew just after a step, it is pieced again in the next frame, long before the arrows step on.
            const float steppedTo = engine::Program::TimeInSteps(step);
            const engine::Vec3 middle = route->GetNode().Position();
            route->UpdateTrajectory(middle - engine::Vec3(2, 0, 1), middle + engine::Vec3(2, 0, 1));
            ASSERT_FALSE(route->Pieced());
            player.Step();
            ++frame;
            ASSERT_EQ(engine::Program::TimeInSteps(step), steppedTo) << "the arrows stepped";
            EXPECT_TRUE(route->Pieced());
        }
    }
    EXPECT_GE(steps, 4);
}

/// The ocean reads its chart of the land only where the zoom shows the land, and each pixel is still what the shader
/// that reads it everywhere gives.
class OceanJourney : public RouteJourney {
protected:
    static engine::Bitmap DrawnReadingTheChartEverywhere() {
        const auto ocean = engine::Resources::Require<engine::Material>("Map/Materials/Ocean");
        const bool land = ocean->HasKeyword("_LAND");
        ocean->EnableKeyword("_LAND");
        engine::Bitmap drawn = engine::Loop::Current().Screenshot();
        ocean->SetKeyword("_LAND", land);
        return drawn;
    }
};

TEST_F(OceanJourney, DrawsWhatTheShaderThatReadsTheChartEverywhereDrawsAndTheLandFromTheFirstFrameThatShowsIt) {
    for (const float zoom : {90.0F, 170.0F, 1200.0F, 2600.0F, 420.0F}) {
        KingdomCamera::Instance()->SetZoom(zoom);
        for (const auto wait : {0ms, 500ms}) {
            player.Wait(wait);
            player.Step();
            EXPECT_EQ(test::Compare(engine::Loop::Current().Screenshot(), DrawnReadingTheChartEverywhere()).pixels, 0)
                << "zoom " << zoom << ", after " << wait.count() << " ms";
        }
    }
}

TEST_F(OceanJourney, HomeWatersAtRestChangeOnlyAtTheSeasFiveTicksASecond) {
    KingdomCamera::Instance()->SetZoom(170);
    player.Wait(500ms);
    engine::Bitmap shown = engine::Loop::Current().Screenshot();
    int changes = 0;
    for (int frame = 0; frame < 30; ++frame) {
        player.Step();
        engine::Bitmap next = engine::Loop::Current().Screenshot();
        changes += test::Compare(shown, next).pixels > 0 ? 1 : 0;
        shown = std::move(next);
    }
    // A second's frames hold five ticks, give or take one at its ends.
    EXPECT_GE(changes, 4);
    EXPECT_LE(changes, 6);
}

TEST_F(OceanJourney, FromWhereItsSwellIsGoneTheSeaDrawsWhatTheShaderWithItsSwellDraws) {
    const auto ocean = engine::Resources::Require<engine::Material>("Map/Materials/Ocean");
    for (const float zoom : {880.0F, 900.0F, 1200.0F, 2600.0F}) {
        SCOPED_TRACE(zoom);
        KingdomCamera::Instance()->SetZoom(zoom);
        player.Wait(1s);
        EXPECT_EQ(ocean->HasKeyword("_STILL"), zoom >= 900);
        const engine::Bitmap still = engine::Loop::Current().Screenshot();
        ocean->DisableKeyword("_STILL");
        EXPECT_EQ(test::Compare(still, engine::Loop::Current().Screenshot()).pixels, 0);
        ocean->SetKeyword("_STILL", zoom >= 900);
    }
}

TEST_F(OceanJourney, AStepOfTheFarSeaRedrawsOnlyWhereItsCloudsDriftAndShowsAllThatChanged) {
    engine::Loop& loop = engine::Loop::Current();
    engine::Node& clouds = engine::Node::FindInScenes("Kingdom")->GetAllInChildren<CloudRenderer>().at(0)->GetNode();
    for (const float zoom : {1200.0F, 2600.0F}) {
        KingdomCamera::Instance()->SetZoom(zoom);
        for (const bool clouded : {true, false}) {
            SCOPED_TRACE(fmt::format("zoom {}{}", zoom, clouded ? "" : ", no clouds"));
            clouds.SetActive(clouded);
            player.Wait(1s);
            // The first frame after the camera moved is drawn whole, and so is the next, which learns the cells again.
            static_cast<void>(loop.MeasureDrawing());
            static_cast<void>(loop.MeasureDrawing());
            engine::Bitmap shown = loop.Screenshot();
            float mostRedrawn = 0;
            // Frames between the steps, at them, and frames that miss steps, as a busy machine's do.
            for (const auto wait : {33ms, 200ms, 200ms, 500ms, 700ms}) {
                player.Wait(wait);
                const std::vector<engine::Rect> redrawn = loop.MeasureDrawing().redrawn;
                engine::Bitmap next = loop.Screenshot();
                int outside = 0;
                for (int row = 0; row < next.size.y; ++row) {
                    for (int column = 0; column < next.size.x; ++column) {
                        const size_t at = static_cast<size_t>(row * next.size.x + column);
                        const engine::Vec2 centre(static_cast<float>(column) + 0.5F,
                                                  static_cast<float>(next.size.y - row) - 0.5F);
                        const auto holds = [&](const engine::Rect& rectangle) { return rectangle.Contains(centre); };
                        outside += next.pixels[at] != shown.pixels[at] && std::ranges::none_of(redrawn, holds) ? 1 : 0;
                    }
                }
                EXPECT_EQ(outside, 0) << "after " << wait.count() << " ms";
                float area = 0;
                for (const engine::Rect& rectangle : redrawn) {
                    area += rectangle.width * rectangle.height;
                }
                mostRedrawn = std::max(mostRedrawn, area / static_cast<float>(next.pixels.size()));
                shown = std::move(next);
            }
            // The sea reads no time from this zoom on. At 1200 the islands' surf steps with it, and a few clouds lie in
            // the view; at 2600 the sea draws the islands itself, and many clouds lie in the view.
            if (zoom == 1200) {
                EXPECT_GT(mostRedrawn, 0);
                EXPECT_LT(mostRedrawn, clouded ? 0.95F : 0.6F);
            } else if (!clouded) {
                EXPECT_EQ(mostRedrawn, 0);
            }
        }
    }
}

TEST_F(RouteJourney, AShipSailsOnAtTheSeasTicksAndInEveryFrameWhileTheCameraFollowsIt) {
    KingdomCamera::Instance()->SetZoom(90);
    player.Wait(500ms);
    AddVoyage(*Game().user->userData->village, SeaNear(4, 4), 20, 0);
    const base::Ref<engine::Node> sea = engine::Node::FindInScenes("Kingdom");
    player.WaitUntil([&] { return !sea->GetAllInChildren<ShipObject>().empty(); }, "the fleet's ship");
    const base::Ref<engine::Node> ship = &sea->GetAllInChildren<ShipObject>().at(0)->GetNode();
    player.Step();  // a new ship is placed where its timer has it at its first update, whatever the tick
    const auto frameMoves = [&] {
        const engine::Vec3 before = ship->Position();
        const std::int64_t tick = SeaTick();
        player.Step();
        return std::pair(ship->Position() != before, SeaTick() != tick);
    };
    int moves = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const auto [moved, ticked] = frameMoves();
        EXPECT_TRUE(ticked || !moved) << "moved between ticks, frame " << frame;
        moves += moved ? 1 : 0;
    }
    // A second holds five ticks, and the ship sails several pixels a tick at this zoom.
    EXPECT_GE(moves, 4);
    KingdomCamera::Instance()->FollowTarget(ship);
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_TRUE(frameMoves().first) << "followed, frame " << frame;
    }
}

TEST_F(RouteJourney, AZoomBetweenTheSeasTicksPlacesAShipWhereItsTimerHasItThen) {
    KingdomCamera::Instance()->SetZoom(90);
    player.Wait(500ms);
    const base::Ref<TimerCalv> timer = AddVoyage(*Game().user->userData->village, SeaNear(4, 4), 20, 0);
    const base::Ref<engine::Node> sea = engine::Node::FindInScenes("Kingdom");
    player.WaitUntil([&] { return !sea->GetAllInChildren<ShipObject>().empty(); }, "the fleet's ship");
    // Late in a tick, when the ship has sailed on for most of it since the tick placed it.
    const std::int64_t before = SeaTick();
    player.WaitUntil([&] { return SeaTick() != before; }, "a tick");
    const std::int64_t tick = SeaTick();
    while (base::Clock::Time() * SEA_TICKS - static_cast<double>(tick) < 0.6) {
        player.Step();
    }
    const float zoomedAt = timer->GetRelativeProgress();
    KingdomCamera::Instance()->SetZoom(400);  // past the names' layer: every view is placed anew
    player.Step();
    ASSERT_EQ(SeaTick(), tick) << "the zoom fell between two ticks";
    const base::Ref<engine::Node> ship = &sea->GetAllInChildren<ShipObject>().at(0)->GetNode();
    const engine::Vec3 placed = ship->Position();
    // A ship that the camera follows is placed where its timer has it in every frame: two such frames give the
    // line that it sails along, and where on it the progress at the zoom lies.
    KingdomCamera::Instance()->FollowTarget(ship);
    player.Step();
    const auto [first, firstAt] = std::pair(ship->Position(), timer->GetRelativeProgress());
    player.Step();
    const auto [second, secondAt] = std::pair(ship->Position(), timer->GetRelativeProgress());
    ASSERT_GT(secondAt, firstAt);
    const engine::Vec3 expected = first + (second - first) * ((zoomedAt - firstAt) / (secondAt - firstAt));
    EXPECT_LT(glm::distance(placed, expected), 0.1F * glm::distance(first, second));
}

/// A fleet bound for a raider, sent just after a tick of the sea, begins its duel in the frame in which its timer comes
/// within 3 s of the end, whichever frame of the sea's ticks that is.
void ExpectADuelAtThreeSecondsLeft(test::PeopledSea& sea, test::Player& player) {
    const int tile = test::PeopledSea::AddRaider(test::PeopledSea::SeaNear(1, 1), "Skiron", 1)->TileIndex();
    KingdomCamera::Instance()->SetZoom(90);
    player.Wait(500ms);
    const std::int64_t before = SeaTick();
    player.WaitUntil([&] { return SeaTick() != before; }, "a tick");
    // Its last 3 s begin half way through a tick of the sea, at 5 a second of the game's clock.
    const base::Ref<TimerCalv> timer = sea.AddVoyage(*Game().user->userData->village, tile, 4.1, 0, "Artemis");
    const auto duels = [] { return engine::Node::FindInScenes("Kingdom")->GetAllInChildren<NPCMapAnimation>().size(); };
    for (int frame = 0; frame < 300 && timer->TimeLeft() > 2.9; ++frame) {
        player.Step();
        const double left = timer->TimeLeft();
        if (left > 3.02) {
            EXPECT_EQ(duels(), 0U) << left << " s left";
        } else if (left < 2.98) {
            EXPECT_EQ(duels(), 1U) << left << " s left";
        }
    }
    EXPECT_LE(timer->TimeLeft(), 2.9);
}

TEST_F(RouteJourney, AFleetAboutToArriveBeginsItsDuelInTheFrameItComesWithinThreeSecondsBetweenTheTicks) {
    ExpectADuelAtThreeSecondsLeft(*this, player);
}

TEST_F(RouteJourney, AFleetBeginsItsDuelByItsTimerThoughTheGamesClockRunsSlowerThanTheTimers) {
    // The timers follow the device's clock and the sea's ticks the game's, which the developer tools can slow: a tick
    // then comes every 0.8 s of the timers'.
    base::Clock::SetTimeScale(0.25F);
    ExpectADuelAtThreeSecondsLeft(*this, player);
    base::Clock::SetTimeScale(1);
}

TEST_F(KingdomGallery, TheSandboxAndTheLayoutsAgreeWithTheSavedMap) {
    const auto design = engine::Resources::Require<MapDesign>("Map/MapDesign");
    const auto map = design->LoadMap();
    EXPECT_TRUE(MapGenerator::GenerateServerBitMapJSON(*map) ==
                base::ReadFile(platform::Folders::Installation() / "sandbox/map.json"));
    for (const SerializableIslandData& island : std::span(map->Islands).first(40)) {
        const IslandDetail& kind = design->kingdomVisualData->islandsData.at(static_cast<size_t>(island.prefabId));
        EXPECT_EQ(MapDesign::LoadInsladLayoutInfo(kind).value().size(), island.tileIndexes.size());
    }
}

/// The sea drawn into a window, where each frame is drawn again only where it changed.
class SeaInAWindowJourney : public testing::Test, protected test::PeopledSea {
protected:
    SeaInAWindowJourney() {
        GameFlow::Instance().ChangeGameState();
        player.WaitUntilPlaying();
    }

    test::Display display;
    test::Sandbox sandbox;
    test::Player player{sandbox, {.window = true}};
};

TEST_F(SeaInAWindowJourney, ACrowdedSeaOverItsOpaqueOceanShowsWhatItShowsOverTheCamerasClearing) {
    ASSERT_FALSE(display.Missing()) << *display.Missing();
    Crowd(200, 120, true);
    KingdomCamera::Instance()->SetZoom(170);
    player.Wait(1s);
    engine::Loop& loop = engine::Loop::Current();
    // The same sea but for the word that lets it hide what lies under it, which is then cleared first.
    const auto ocean = engine::Resources::Require<engine::Material>("Map/Materials/Ocean");
    const base::Ref<engine::Shader> opaque = ocean->GetShader();
    ASSERT_TRUE(opaque->Opaque());
    std::string code = opaque->FragmentCode() + "\n#vertex" + opaque->VertexCode();
    code.replace(code.find("#pragma opaque"), std::string_view("#pragma opaque").size(), "");
    const auto cleared = base::Make<engine::Shader>("Map/Ocean over its clearing", code);
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        player.Wait(70ms);
        const engine::Bitmap shown = loop.ShownPicture();
        ocean->SetShader(cleared);
        loop.Step(0);
        EXPECT_FALSE(loop.LastDrawn().redrawn.empty());
        EXPECT_EQ(test::Compare(shown, loop.ShownPicture()).pixels, 0);
        ocean->SetShader(opaque);
    }
}

TEST_F(SeaInAWindowJourney, ACrowdedSeaDrawnWhereItChangedIsTheSameBitsAsDrawnWholeInTheWindow) {
    ASSERT_FALSE(display.Missing()) << *display.Missing();
    Crowd(200, 120, true);
    KingdomCamera::Instance()->SetZoom(170);
    player.Wait(1s);
    engine::Loop& loop = engine::Loop::Current();
    // Against the window drawn whole: a picture drawn elsewhere, in another framebuffer, may differ by a level here
    // and there, which says nothing of drawing in part.
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        player.Wait(70ms);
        const engine::Bitmap shown = loop.ShownPicture();
        loop.RedrawAll();
        loop.Step(0);
        EXPECT_EQ(test::Compare(shown, loop.ShownPicture()).pixels, 0);
    }
}

}  // namespace
}  // namespace tidecrown
