#pragma once

#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "base/task.h"

namespace tidecrown {

class TileData;

/// Fetches single tiles in batches, one batch at a time and with a pause after each.
class TileRequests final : public base::Object {
public:
    using OnTile = base::Action<const base::Ref<TileData>&>;

    /// The callback gets what stands on the tile; null when that is nothing or the request failed.
    void Fetch(int tileIndex, OnTile callback);
    /// The completion runs when the batch that carries these tiles has ended, well or not.
    void Fetch(const std::vector<int>& tileIndexes, base::Action<> completion);
    void Stop() const { _routine.Stop(); }

private:
    struct Batch {
        base::OrderedMap<int, std::vector<OnTile>> tiles;
        std::vector<base::Action<>> completions;
    };

    void Start();
    base::Task GetTileInfo();
    static void Answer(const Batch& batch);

    Batch _next;
    base::TaskHandle _routine;
};

}  // namespace tidecrown
