/*
 * Queues tiles whose content is unknown and fetches them in batches from a single coroutine. Fetch
 * either answers at once or adds to the next batch and starts the coroutine if it is idle. Once a
 * request ends, the callers are answered from the map, where the sender has put the result.
 */
#include "model/kingdom/map/tile_requests.h"

#include "model/game/coroutine_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"

namespace tidecrown {
namespace {

constexpr double REQUEST_TILE_INTERVAL = 0.5;  // seconds

}  // namespace

// A tile that the map does not accept needs no fetching either, so its callback gets null at once.
bool TileRequests::NeedsFetching(int tileIndex) const {
    const base::Ref<KingdomMapController> map = _map();
    return map->AcceptsTile(tileIndex) && !map->HasTileData(tileIndex);
}

void TileRequests::Fetch(int tileIndex, OnTile callback) {
    if (!NeedsFetching(tileIndex)) {
        return base::CallIfSet(callback, _map()->GetTileData(tileIndex));
    }
    // Callers that wait for the same tile share one key in the request, each with its own
    // callback.
    _next.tileDataRequestQueue[tileIndex].push_back(std::move(callback));
    Start();
}

void TileRequests::Fetch(const std::vector<int>& tileIndexes, base::Action<> completion) {
    std::vector<int> unknown;
    std::ranges::copy_if(tileIndexes, std::back_inserter(unknown), [this](int tile) { return NeedsFetching(tile); });
    if (unknown.empty()) {
        return base::CallIfSet(completion);
    }
    for (const int tile : unknown) {
        // The key alone has the tile asked for; the completion waits for the batch and not for a
        // single tile.
        _next.tileDataRequestQueue.TryAdd(tile, {});
    }
    _next.onTileDataRetrieved.push_back(std::move(completion));
    Start();
}

void TileRequests::Start() {
    if (!tileDataUpdateCoroutine.IsRunning()) {
        tileDataUpdateCoroutine = CoroutineManager::Instance().StartCoroutine(GetTileInfo());
    }
}

base::Task TileRequests::GetTileInfo() {
    // The coroutine's own reference keeps this object alive while it is suspended.
    const base::Ref<TileRequests> self(this);
    while (!_next.tileDataRequestQueue.empty()) {
        // Emptying the queue before sending lets tiles that are asked for during the request or
        // the pause gather for the next round of the loop.
        const Batch batch = std::exchange(_next, {});
        const base::TaskHandle request = _send(batch.tileDataRequestQueue.Keys());
        co_await base::Until([request] { return !request.IsRunning(); });
        Answer(batch);
        co_await base::Seconds(REQUEST_TILE_INTERVAL);
    }
}

void TileRequests::Answer(const Batch& batch) const {
    // The map is looked up again after the wait, since a login may have replaced it meanwhile.
    // Completions run after the callbacks of all tiles in the batch.
    const base::Ref<KingdomMapController> map = _map();
    for (const auto& [tile, callbacks] : batch.tileDataRequestQueue) {
        for (const OnTile& callback : callbacks) {
            base::CallIfSet(callback, map->GetTileData(tile));
        }
    }
    for (const base::Action<>& completion : batch.onTileDataRetrieved) {
        base::CallIfSet(completion);
    }
}

}  // namespace tidecrown
