#pragma once

#include <functional>
#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "base/task.h"

namespace tidecrown {

class KingdomMapController;
class TileData;

/// Fetches single tiles in batches, one batch at a time and with a pause after each. Tiles that hold something are
/// never asked for.
class TileRequests final : public base::Object {
public:
    using OnTile = base::Action<const base::Ref<TileData>&>;
    /// Asks for the tiles and puts the answer on the map; the task ends with the request, well or not.
    using Sender = std::function<base::TaskHandle(const std::vector<int>& tileIndexes)>;
    /// The map of the moment, which a new login replaces.
    using MapSource = std::function<base::Ref<KingdomMapController>()>;

    TileRequests(Sender send, MapSource map) : _send(std::move(send)), _map(std::move(map)) {}

    /// The callback gets what stands on the tile; null when that is nothing or the request failed.
    void Fetch(int tileIndex, OnTile callback);
    /// The completion runs when the batch that carries these tiles has ended, well or not.
    void Fetch(const std::vector<int>& tileIndexes, base::Action<> completion);
    void Stop() const { tileDataUpdateCoroutine.Stop(); }

private:
    /// What one request carries.
    struct Batch {
        base::OrderedMap<int, std::vector<OnTile>> tileDataRequestQueue;  // with the callbacks of each tile
        std::vector<base::Action<>> onTileDataRetrieved;
    };

    [[nodiscard]] bool NeedsFetching(int tileIndex) const;
    void Start();
    base::Task GetTileInfo();
    void Answer(const Batch& batch) const;

    Sender _send;
    MapSource _map;
    Batch _next;
    base::TaskHandle tileDataUpdateCoroutine;
};

}  // namespace tidecrown
