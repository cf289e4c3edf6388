/*
 * Checks the arithmetic of the map's grid and how the map controller tells listeners what enters
 * and leaves the camera's view. The fixture points a camera at a cell, hands the four corner rays
 * of its view to the map and runs one pass; a listener records the events in order. Most
 * expectations therefore depend on whether a pass came between a change and the check. Further
 * tests cover marches, which belong to two cells at once, and the requests for undiscovered
 * sectors.
 */
#include <gtest/gtest.h>

#include "base/clock.h"
#include "engine/loop/loop.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/map/multi_tile_object.h"
#include "model/kingdom/marches/march_data.h"
#include "model/network/messages/timer_extra_data.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using engine::Vec3;

// Indexes run along the rows: index = row * columns + column, with x following the column and z
// the row. In the last case, 2 rows by 5 columns, index 7 is row 1, column 2. Its middle is x =
// 100 + 2.5 * 25 = 162.5 and z = -50 + 1.5 * 25 = -12.5; the pivot is the corner with the larger x
// and the smaller z. The start's height of 7 is not carried over.
TEST(MapInfo, ConvertsBetweenIndexesCellsAndPoints) {
    struct Case {
        MapCell size;
        Vec3 start;
        int index;
        MapCell cell;
        Vec3 middle;
        Vec3 pivot;
    };
    for (const Case& sample : {
             Case{{512, 512}, Vec3(0), 0, {0, 0}, {12.5F, 0, 12.5F}, {25, 0, 0}},
             Case{{512, 512}, Vec3(0), 513, {1, 1}, {37.5F, 0, 37.5F}, {50, 0, 25}},
             Case{{512, 512}, Vec3(0), 262143, {511, 511}, {12787.5F, 0, 12787.5F}, {12800, 0, 12775}},
             // More columns than rows, and a start away from the origin.
             Case{{2, 5}, {100, 7, -50}, 7, {1, 2}, {162.5F, 0, -12.5F}, {175, 0, -25}},
         }) {
        const MapInfo grid(sample.size, 25, 0, sample.start);
        const MapCell cell = grid.GetCell(sample.index);
        EXPECT_EQ(std::pair(cell.row, cell.column), std::pair(sample.cell.row, sample.cell.column)) << sample.index;
        EXPECT_EQ(grid.GetIndex(cell), sample.index);
        EXPECT_EQ(grid.GetWorldPosition(sample.index), sample.middle) << sample.index;
        EXPECT_EQ(grid.GetVisualPivot(sample.index), sample.pivot) << sample.index;
        EXPECT_EQ(grid.GetIndex(grid.GetWorldPosition(sample.index)), sample.index);
    }
}

TEST(MapInfo, ClampsOnlyWhereAsked) {
    // Four rows and eight columns of 25 units, so the map reaches from 100 to 300 in x and from
    // 100 to 200 in z.
    const MapInfo grid({4, 8}, 25, 0, {100, 0, 100});
    struct Case {
        Vec3 point;
        bool inside;
        MapCell unclamped;
        int clampedIndex;
    };
    for (const Case& sample : {
             Case{{100, 0, 100}, true, {0, 0}, 0},
             Case{{125, 0, 150}, true, {2, 1}, 17},   // on a border, the larger cell
             Case{{300, 0, 200}, true, {4, 8}, 31},   // the far corner still counts as the map's
             Case{{301, 0, 150}, false, {2, 8}, 23},  // beyond the last column
             Case{{99, 0, 99}, false, {-1, -1}, 0},
         }) {
        EXPECT_EQ(grid.IsInside(sample.point), sample.inside) << sample.point.x;
        // The unclamped cell rounds down, so 99 gives -1 and not 0. The index is clamped: the far
        // corner's cell {4, 8} becomes {3, 7}, which is 3 * 8 + 7 = 31.
        const MapCell cell = grid.GetCellUnClamped(sample.point);
        EXPECT_EQ(std::pair(cell.row, cell.column), std::pair(sample.unclamped.row, sample.unclamped.column));
        EXPECT_EQ(grid.GetIndex(sample.point), sample.clampedIndex) << sample.point.x;
    }
}

// Each call makes a new object, so two elements on the same tile can still be told apart.
base::Ref<TileData> ElementOn(int tileIndex) {
    const auto element = base::Make<TileData>();
    element->elementType = MapElementType::NPC;
    element->AddTileIndex(tileIndex);
    return element;
}

/// A small map under the game's camera, which the tests point at one cell or another.
class MapGrid : public testing::Test {
protected:
    static constexpr int SIDE = 64;

    void SetUp() override {
        // Set before the map is built from this terrain; a later test reads the tile back through
        // the map.
        terrain[5] = TileType::LAND;
        map = base::Make<KingdomMapController>(terrain, grid, 16, 0.0F);
        camera = engine::Node::Create("Camera")->Add<engine::Camera>();
        camera->size = 60;
        camera->GetNode().SetLocalEuler({30, -135, 0});
        map->mapElementActivatedEvent.Add(listener.Get(), &Listener::OnActivated);
        map->mapElementDeactiveEvent.Add(listener.Get(), &Listener::OnDeactivated);
        map->undiscoveredSectorsFound.Add(listener.Get(), &Listener::OnSectors);
    }

    void LookAt(MapCell cell) {
        const Vec3 target = grid.GetWorldPosition(grid.GetIndex(cell));
        // Stepping back along the viewing direction keeps the cell's middle in the centre of the
        // picture. Cells far off the map, such as {-400, -400}, serve to look away from
        // everything.
        camera->GetNode().SetPosition(target - camera->GetNode().Forward() * 2000.0F);
        Cull();
    }

    /// One pass of the map over what the camera sees now, as the scene gives it each frame.
    void Cull() {
        MapView view;
        for (const CardinalPoints corner :
             {CardinalPoints::North, CardinalPoints::South, CardinalPoints::East, CardinalPoints::West}) {
            view.corners.at(static_cast<size_t>(corner)) = camera->ViewportRay(MapView::ViewportPoint(corner));
        }
        // The pass works on the view set last, so the view has to be handed over before the
        // update.
        map->SetView(view);
        map->Update();
    }

    struct Listener : base::Object {
        void OnActivated(const base::Ref<TileData>& element) { heard.emplace_back(element->TileIndex(), "shown"); }
        void OnDeactivated(const base::Ref<TileData>& element, bool immediate) {
            // "hidden" is an element that left the view, and "gone" one that was taken off the map
            // or replaced while shown.
            heard.emplace_back(element->TileIndex(), immediate ? "gone" : "hidden");
        }
        void OnSectors(const std::vector<int>& found) { sectors.push_back(found); }

        std::vector<std::pair<int, std::string>> heard;
        std::vector<std::vector<int>> sectors;
    };
    // Empties the record as it reads it, so each check sees only the events since the one before.
    // The calls inside decltype are not evaluated and clear nothing.
    std::vector<std::pair<int, std::string>> Heard() { return std::exchange(listener->heard, {}); }
    void Wait(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            test::RunFrames(1);
            Cull();
        }
    }

    // Members are built in this order and destroyed in reverse: the loop outlives the map and the
    // camera, and the grid exists before near (10 * 64 + 10 = 650) and far (3250) are worked out
    // from it.
    engine::Loop loop;
    const MapInfo grid{{SIDE, SIDE}, 25, 0, Vec3(0)};
    TiledMapData terrain{{SIDE, SIDE}};
    base::Ref<KingdomMapController> map;
    base::Ref<engine::Camera> camera;
    base::Ref<Listener> listener = base::Make<Listener>();
    const int near = grid.GetIndex(MapCell{10, 10});
    const int far = grid.GetIndex(MapCell{50, 50});
};

TEST_F(MapGrid, AnswersNothingOutsideTheMap) {
    // The nearest indexes outside on either side: valid ones run from 0 to 64 * 64 - 1 = 4095.
    for (const int tile : {-1, SIDE * SIDE}) {
        EXPECT_FALSE(map->GetGridElement(tile)) << tile;
        EXPECT_FALSE(map->GetTileData(tile)) << tile;
        EXPECT_FALSE(map->HasTileData(tile)) << tile;
        EXPECT_EQ(map->GetMapElementType(tile), MapElementType::NONE);
        EXPECT_FALSE(map->AcceptsTile(tile));
        map->AddData(ElementOn(tile));
    }
    // The controller answers -1 for a point off the map, where the grid's own GetIndex would clamp
    // it to a border cell.
    EXPECT_EQ(map->GetTileIndex({-1, 0, 10}), -1);
    EXPECT_EQ(map->GetTileType(5), TileType::LAND);
    EXPECT_EQ(map->GetGridElement(5)->tileType, TileType::LAND);
}

TEST_F(MapGrid, AReplacedElementLosesItsViewAndItsRemovalLeavesTheSuccessor) {
    LookAt({10, 10});
    const base::Ref<TileData> first = ElementOn(near);
    const base::Ref<TileData> second = ElementOn(near);
    const base::Ref<TileData> third = ElementOn(near);
    map->AddData(first);
    Cull();
    ASSERT_EQ(Heard(), (decltype(Heard()){{near, "shown"}}));

    map->AddOrReplaceData(second);
    EXPECT_EQ(Heard(), (decltype(Heard()){{near, "gone"}}));
    Cull();  // the emptied cell left the view, and comes back with the next pass
    EXPECT_EQ(Heard(), (decltype(Heard()){{near, "shown"}}));

    // Adding to an occupied cell in view swaps the elements at once, with both events and no pass
    // between them, unlike the replacement above.
    map->AddData(third);
    EXPECT_EQ(Heard(), (decltype(Heard()){{near, "gone"}, {near, "shown"}}));
    // Removal goes by the element and not by its tile, so a late removal of a replaced one must
    // not touch its successor.
    map->RemoveData(first);
    map->RemoveData(second);
    EXPECT_TRUE(map->GetTileData(near) == third);
    EXPECT_TRUE(Heard().empty());

    map->RemoveData(third);
    EXPECT_FALSE(map->HasTileData(near));
    EXPECT_EQ(Heard(), (decltype(Heard()){{near, "gone"}}));
}

TEST_F(MapGrid, ShowsWhatComesIntoViewAndOnlyThat) {
    map->AddData(ElementOn(near));
    map->AddData(ElementOn(far));
    EXPECT_TRUE(Heard().empty());  // nothing is in view before a pass

    LookAt({10, 10});
    EXPECT_EQ(Heard(), (decltype(Heard()){{near, "shown"}}));
    LookAt({10, 10});
    EXPECT_TRUE(Heard().empty());
    LookAt({50, 50});
    // What leaves the view is told before what enters it.
    EXPECT_EQ(Heard(), (decltype(Heard()){{near, "hidden"}, {far, "shown"}}));

    map->RemoveData(map->GetTileData(near));  // out of view: nobody has to hear of it
    EXPECT_TRUE(Heard().empty());
    LookAt({-400, -400});
    EXPECT_EQ(Heard(), (decltype(Heard()){{far, "hidden"}}));
}

TEST_F(MapGrid, WhatComesWhileTheCameraRestsShowsWithTheNextPass) {
    LookAt({10, 10});
    map->AddData(ElementOn(near));
    EXPECT_TRUE(Heard().empty());
    Cull();
    EXPECT_EQ(Heard(), (decltype(Heard()){{near, "shown"}}));
    Cull();
    EXPECT_TRUE(Heard().empty());
    MarchBaseData kwargs;
    kwargs.source_tile_id = far;
    kwargs.dest_tile_id = near + 1;
    const auto march = base::Make<MarchData>(kwargs, "voyage", false, MarchType::ATTACK);
    map->AddMarchData(march);
    Cull();
    // A march is reported under its source tile, so far is heard although only the destination,
    // near + 1, is in view.
    EXPECT_EQ(Heard(), (decltype(Heard()){{far, "shown"}}));
    map->RemoveMarch(march);
    map->RemoveData(map->GetTileData(near));
    EXPECT_EQ(Heard(), (decltype(Heard()){{far, "gone"}, {near, "gone"}}));
    map->AddData(ElementOn(near));
    Cull();
    EXPECT_EQ(Heard(), (decltype(Heard()){{near, "shown"}}));
}

TEST_F(MapGrid, WithoutCullingEverythingIsShownAtOnce) {
    map->AddData(ElementOn(near));
    LookAt({-400, -400});
    // The element is out of view here, so it is this call that shows it, without waiting for a
    // pass.
    map->DisableCulling();
    EXPECT_EQ(Heard(), (decltype(Heard()){{near, "shown"}}));
    map->AddData(ElementOn(far));
    Cull();
    EXPECT_EQ(Heard(), (decltype(Heard()){{far, "shown"}}));

    map->EnableCulling();
    LookAt({50, 50});
    // Only near is hidden. The far element was already shown and is in view, so it is not told
    // again.
    EXPECT_EQ(Heard(), (decltype(Heard()){{near, "hidden"}}));
}

TEST_F(MapGrid, AMarchIsShownWhileEitherEndIsInView) {
    MarchBaseData kwargs;
    kwargs.source_tile_id = near;
    kwargs.dest_tile_id = far;
    const auto march = base::Make<MarchData>(kwargs, "voyage", false, MarchType::ATTACK);
    map->AddMarchData(march);
    EXPECT_FALSE(map->HasTileData(near));  // a march occupies no tile
    EXPECT_EQ(map->GetGridElement(far)->marchesCount(), 1U);

    LookAt({10, 10});
    EXPECT_EQ(Heard(), (decltype(Heard()){{near, "shown"}}));
    // Both ends share one object for the march, so it is active when asked through the far cell,
    // though only the near one is in view.
    EXPECT_TRUE(map->GetGridElement(far)->GetMultiTileObject(*march)->active());
    LookAt({-400, -400});
    EXPECT_EQ(Heard(), (decltype(Heard()){{near, "hidden"}}));

    LookAt({50, 50});
    map->RemoveMarch(march);
    EXPECT_EQ(Heard(), (decltype(Heard()){{near, "shown"}, {near, "gone"}}));
    EXPECT_EQ(map->GetGridElement(near)->marchesCount(), 0U);
    // Removing a march that the cell no longer holds throws, while removing a replaced element is
    // quietly ignored.
    EXPECT_THROW(map->GetGridElement(near)->RemoveMarchData(*march), std::out_of_range);
}

TEST_F(MapGrid, AsksForEachSectorInViewOnceUntilItsFetchFails) {
    LookAt({10, 10});
    ASSERT_EQ(listener->sectors.size(), 1U);
    const std::vector<int> seen = listener->sectors[0];
    EXPECT_TRUE(std::ranges::find(seen, map->GetSector(near)) != seen.end());

    Wait(20);
    EXPECT_EQ(listener->sectors.size(), 1U);  // still being fetched

    // Taking the sectors off the pending list stands for a failed fetch: they are asked for again,
    // in one call with the same list.
    map->RemovePendingSectors(seen);
    Wait(20);
    ASSERT_EQ(listener->sectors.size(), 2U);
    EXPECT_EQ(listener->sectors[1], seen);

    // Discovered sectors are settled, so even an explicit preload of one asks for nothing.
    map->AddDiscovedSectors(seen);
    map->PreloadSector(seen[0]);
    EXPECT_EQ(listener->sectors.size(), 2U);
}

TEST(MultiTileObject, CountsItsCellsInView) {
    MultiTileObject march;
    // Only the first of three activations and the last of three deactivations return true, as
    // those change the state. A braced list is evaluated from left to right, so the calls run in
    // the order written.
    EXPECT_EQ((std::vector{march.ActivateElement(), march.ActivateElement(), march.ActivateElement()}),
              (std::vector{true, false, false}));
    EXPECT_EQ((std::vector{march.DeactivateElement(), march.DeactivateElement()}), (std::vector{false, false}));
    EXPECT_TRUE(march.active());
    EXPECT_TRUE(march.DeactivateElement());
    EXPECT_FALSE(march.active());
}

}  // namespace
}  // namespace tidecrown
