#pragma once

#include <vector>

#include "base/listeners.h"
#include "model/network/messages/map_types.h"

namespace tidecrown {

class TileData;
class UserData;

class ITileDataListener {
public:
    virtual void OnTileIndexChanged(TileData& element, int newIndex, int oldIndex) = 0;

protected:
    ~ITileDataListener() = default;
};

/// The base of every thing on the map: it covers tiles and may have an owner.
class TileData : public base::Object {
public:
    [[nodiscard]] virtual int TileIndex() const { return Item(0); }
    virtual void SetTileIndex(int index) { SetItem(0, index); }
    /// The element leaves the map.
    virtual void UnInit() {}

    /// The covered tiles, by position. A write tells the listeners, even of an equal index.
    [[nodiscard]] int Item(size_t position) const { return _tileIndexes.at(position); }
    void SetItem(size_t position, int index) {
        const int old = std::exchange(_tileIndexes.at(position), index);
        const base::Ref<TileData> self(this);
        _listeners.Notify(&ITileDataListener::OnTileIndexChanged, std::ref(*self), index, old);
    }
    [[nodiscard]] size_t TileCount() const { return _tileIndexes.size(); }
    void AddTileIndex(int index) { _tileIndexes.push_back(index); }

    void SubscribeForTileChange(base::WeakInterface<ITileDataListener> listener) {
        _listeners.Add(std::move(listener));
    }
    void UnSubscritbeForTileChange(const ITileDataListener* listener) { _listeners.Remove(listener); }

    MapElementType elementType = MapElementType::NONE;
    /// Who owns or occupies the element. The user's record holds its elements, not the other way round.
    base::Weak<UserData> OwnerUser;

private:
    std::vector<int> _tileIndexes;
    base::ListenerList<ITileDataListener> _listeners;
};

}  // namespace tidecrown
