/*
 * Checks how single tile requests are gathered into batches and how their callers are answered.
 * The fixture plays the server: each batch sent is recorded and stays pending until Answer puts
 * elements on the map and releases it. Requests made while a batch is out wait for the next one,
 * which leaves after a pause, so the tests run frames to get past it.
 */
#include "model/kingdom/map/tile_requests.h"

#include <gtest/gtest.h>

#include "model/game/coroutine_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "support/test_support.h"

namespace tidecrown {
namespace {

using Tiles = std::vector<int>;

// Holds its own share of the flag, which therefore outlives any growth of the list of batches.
base::Task Pending(std::shared_ptr<bool> answered) {
    co_await base::Until([answered] { return *answered; });
}

/// Batches wait for the test to answer them. An answer puts an element on each tile that it names.
class TileRequestsTest : public testing::Test {
protected:
    struct Request {
        Tiles tiles;
        std::shared_ptr<bool> answered = std::make_shared<bool>(false);
    };

    // Answers the oldest batch still open. The map is filled before the flag is set, because the
    // callers are told what the map holds once the batch completes. With no batch open, at()
    // throws.
    void Answer(const Tiles& filled) {
        for (const int tile : filled) {
            const auto element = base::Make<TileData>();
            element->AddTileIndex(tile);
            map->AddData(element);
        }
        *sent.at(answered++).answered = true;
        test::RunFrames(3);  // well within the pause after a batch
    }

    std::function<void(const base::Ref<TileData>&)> Note(int tile) {
        return [this, tile](const base::Ref<TileData>& element) {
            // Callers may be handed a null element; -1 stands for it.
            heard.emplace_back(tile, element ? element->TileIndex() : -1);
        };
    }

    std::vector<Tiles> Sent() const {
        std::vector<Tiles> batches;
        std::ranges::transform(sent, std::back_inserter(batches), &Request::tiles);
        return batches;
    }

    base::Ref<KingdomMapController> map =
        base::Make<KingdomMapController>(TiledMapData({8, 8}), MapInfo({8, 8}, 25, 0, base::Vec3(0)), 4, 0.0F);
    std::vector<Request> sent;
    size_t answered = 0;
    std::vector<std::pair<int, int>> heard;  // tile, and the tile of what it held or -1
    std::vector<std::string> completed;
    // Takes the map through a function, so a map replaced by a test is picked up. Declared last,
    // because its callbacks use the members above.
    base::Ref<TileRequests> requests = base::Make<TileRequests>(
        [this](const Tiles& tiles) {
            // Recorded before the coroutine starts, which needs the flag of this very entry.
            sent.push_back({tiles});
            return CoroutineManager::Instance().StartCoroutine(Pending(sent.back().answered));
        },
        [this] { return map; });
};

TEST_F(TileRequestsTest, SharesOneBatchAndAnswersEveryCaller) {
    struct Case {
        const char* name;
        Tiles filled;  // by the answer
        std::vector<std::pair<int, int>> heard;
    };
    for (const Case& sample : {
             Case{"answered", {3}, {{3, 3}, {3, 3}, {9, -1}}},
             Case{"failed", {}, {{3, -1}, {3, -1}, {9, -1}}},
         }) {
        SCOPED_TRACE(sample.name);
        // A fresh map, or tile 3 from the first case would already be known in the second.
        map = base::Make<KingdomMapController>(TiledMapData({8, 8}), MapInfo({8, 8}, 25, 0, base::Vec3(0)), 4, 0.0F);
        requests->Fetch(Tiles{7}, {});  // a batch in flight, for the others to wait behind
        requests->Fetch(3, Note(3));
        requests->Fetch(3, Note(3));
        requests->Fetch(9, Note(9));
        requests->Fetch(Tiles{3, 9}, [this] { completed.emplace_back("both"); });
        Answer({});
        test::RunFrames(30);  // past the pause after a batch
        // Tile 3 was asked for three times and tile 9 twice, yet each is sent once.
        ASSERT_EQ(sent.back().tiles, (Tiles{3, 9}));
        Answer(sample.filled);
        // A failed batch still answers everyone, with null elements. The exchange also empties the
        // record for the next case.
        EXPECT_EQ(std::exchange(heard, {}), sample.heard);
        EXPECT_EQ(std::exchange(completed, {}), std::vector<std::string>{"both"});
        test::RunFrames(30);
    }
}

TEST_F(TileRequestsTest, AnswersAtOnceForWhatTheMapHoldsOrCannotHold) {
    const auto element = base::Make<TileData>();
    element->AddTileIndex(5);
    map->AddData(element);
    requests->Fetch(5, Note(5));
    // The map has 64 tiles, numbered 0 to 63, so this is the first index past its end.
    requests->Fetch(64, Note(64));
    requests->Fetch(Tiles{5, -1}, [this] { completed.emplace_back("known"); });
    // No frame has run yet: these answers come from within Fetch itself.
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{5, 5}, {64, -1}}));
    EXPECT_EQ(completed, std::vector<std::string>{"known"});
    test::RunFrames(30);
    EXPECT_TRUE(sent.empty());
}

TEST_F(TileRequestsTest, ACompletionWaitsForTheBatchThatCarriesItsTiles) {
    requests->Fetch(Tiles{1}, [this] { completed.emplace_back("first"); });
    requests->Fetch(Tiles{1, 2}, [this] { completed.emplace_back("second"); });  // while the first is out
    Answer({1});
    // Tile 1 has arrived, but the second caller also needs tile 2 and must go on waiting.
    EXPECT_EQ(completed, std::vector<std::string>{"first"});

    test::RunFrames(30);
    // Tile 1 was not on the map when the second call came, so it travels again with tile 2.
    ASSERT_EQ(Sent(), (std::vector<Tiles>{{1}, {1, 2}}));
    Answer({2});
    EXPECT_EQ(completed, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace tidecrown
