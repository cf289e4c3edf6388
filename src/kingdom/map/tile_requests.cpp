/*
 * Collects requests for tiles that the map accepts but holds nothing on, and sends them in batches
 * from a single coroutine. Fetch answers at once when there is nothing to ask; otherwise it adds
 * to _next and makes sure the routine runs. The request is bound to KingdomManager::CacheTileData,
 * and once it has ended Answer reads the tiles back from the map.
 */
#include "kingdom/map/tile_requests.h"

#include "core/coroutine_manager.h"
#include "core/game_manager.h"
#include "kingdom/kingdom_manager.h"
#include "kingdom/map/kingdom_map_controller.h"
#include "network/messages/world_messages.h"
#include "network/requests_manager.h"

namespace tidecrown {
namespace {

constexpr double REQUEST_TILE_INTERVAL = 0.5;  // seconds

bool NeedsFetching(int tileIndex) {
    const KingdomMapController& map = *Game().kingdom->MapController;
    return map.AcceptsTile(tileIndex) && !map.IsTileOcupied(tileIndex);
}

}  // namespace

void TileRequests::Fetch(int tileIndex, OnTile callback) {
    if (!NeedsFetching(tileIndex)) {
        return base::CallIfSet(callback, Game().kingdom->MapController->GetTileData(tileIndex));
    }
    // Callbacks for the same tile share one entry, so a batch asks for that tile once however many
    // wait for it.
    _next.tiles[tileIndex].push_back(std::move(callback));
    Start();
}

void TileRequests::Fetch(const std::vector<int>& tileIndexes, base::Action<> completion) {
    std::vector<int> unknown;
    std::ranges::copy_if(tileIndexes, std::back_inserter(unknown), NeedsFetching);
    if (unknown.empty()) {
        return base::CallIfSet(completion);
    }
    for (const int tile : unknown) {
        // An entry without callbacks is enough to put the tile in the request; callbacks that
        // already wait on it are kept.
        _next.tiles.TryAdd(tile, {});
    }
    _next.completions.push_back(std::move(completion));
    Start();
}

void TileRequests::Start() {
    if (!_routine.IsRunning()) {
        _routine = CoroutineManager::Instance().StartCoroutine(GetTileInfo());
    }
}

base::Task TileRequests::GetTileInfo() {
    // Keeps this object alive while the coroutine is suspended.
    const base::Ref<TileRequests> self(this);
    while (!_next.tiles.empty()) {
        // Emptying _next before the request lets calls made during the wait or the pause gather
        // there for the next turn of the loop.
        const Batch batch = std::exchange(_next, {});
        const base::TaskHandle request = Requests().GetTilesInfo(
            TilesRequestData(batch.tiles.Keys()), base::Bind(Game().kingdom.Get(), &KingdomManager::CacheTileData));
        co_await base::Until([request] { return !request.IsRunning(); });
        Answer(batch);
        co_await base::Seconds(REQUEST_TILE_INTERVAL);
    }
}

void TileRequests::Answer(const Batch& batch) {
    const base::Ref<KingdomMapController> map = Game().kingdom->MapController;
    for (const auto& [tile, callbacks] : batch.tiles) {
        for (const OnTile& callback : callbacks) {
            base::CallIfSet(callback, map->GetTileData(tile));
        }
    }
    // Completions run after the tile callbacks of the same batch.
    for (const base::Action<>& completion : batch.completions) {
        base::CallIfSet(completion);
    }
}

}  // namespace tidecrown
